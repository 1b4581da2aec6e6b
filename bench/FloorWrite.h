#pragma once
// The floor of putting a file in place safely, as plain as it can be: the
// bytes written to a temporary file beside it, the file synced, renamed over
// the target, and the folder synced, so that the new file outlives a power
// cut. These are the syncs a save makes; a floor without them would time the
// page cache alone.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace bench {

inline void syncFolderOf(const QString &path)
{
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || ::fsync(dir) != 0)
        std::abort();
    ::close(dir);
}

// A file that is already written (a PDF a printer wrote) synced, renamed over
// the target and its folder synced.
inline void floorPutInPlace(const QString &written, const QString &path)
{
    const int fd = ::open(QFile::encodeName(written).constData(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()) != 0)
        std::abort();
    syncFolderOf(path);
}

inline void floorWrite(const QString &path, const QByteArray &bytes)
{
    const QByteArray temp = QFile::encodeName(path + QStringLiteral(".floor"));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) != 0)
        std::abort();
    syncFolderOf(path);
}

} // namespace bench
