#include "FileReplace.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

// The temporary files of a save: short names, so that any target name the
// file system accepts can be saved beside, and held under a lock while the save
// runs, so that the debris of a save that was killed can be told apart.
const QString kTempPrefix = QStringLiteral(".qvsave-");

// A temporary file younger than this may belong to a save that has made it
// and not locked it yet (on a network file system that gap can be long): it
// is never taken for debris.
constexpr time_t kDebrisAge = 60;

// Removes the temporary files that killed saves left in a folder: those no
// running save holds, and that were last written a minute ago or more. Only
// regular files go; anything else of such a name (a named pipe, a device, a
// folder) is left alone, and opening one never waits.
void removeDebris(const QString &folder)
{
    const time_t now = ::time(nullptr);
    const QByteArray dirPath = QFile::encodeName(folder);
    DIR *dir = ::opendir(dirPath.constData());
    if (!dir)
        return;
    const QByteArray prefix = kTempPrefix.toLatin1();
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        const QByteArray path = dirPath + '/' + entry->d_name;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= kDebrisAge &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

// The file a save replaces: a symbolic link's target (the link stays).
QString resolvedTarget(const QString &path)
{
    QFileInfo info(path);
    struct stat st {};
    if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return info.absoluteFilePath();
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

// The permissions of a new file: what the process's mask leaves of 0666.
mode_t newFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }();
    return mode;
}

} // namespace

bool MayReplaceFile(const QString &path)
{
    // No file name holds a NUL: the system would take the name as cut there.
    if (path.contains(QChar(0)))
        return false;
    const QString target = resolvedTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat st {};
    // Read-only by its mode, or not writable for this user (the mode counts
    // for an administrator too); a named pipe, a device or a folder is no file
    // to replace.
    if (::stat(targetName.constData(), &st) == 0 &&
        (!S_ISREG(st.st_mode) || !(st.st_mode & 0222) || ::access(targetName.constData(), W_OK) != 0))
        return false;
    return ::access(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), W_OK | X_OK) == 0;
}

bool ReplaceFile(const QString &path, const QByteArray &bytes)
{
    if (!MayReplaceFile(path))
        return false;
    const QString target = resolvedTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    const QString folder = QFileInfo(target).absolutePath();
    removeDebris(folder);
    QTemporaryFile temp(folder + u'/' + kTempPrefix + QStringLiteral("XXXXXX"));
    if (!temp.open() || ::flock(temp.handle(), LOCK_EX | LOCK_NB) != 0)
        return false;
    // The file gets the permissions a newly created file would have, or the old file's.
    ::fchmod(temp.handle(), exists ? (old.st_mode & 07777) : newFileMode());
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(temp.handle(), data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    struct stat written {};
    if (::fsync(temp.handle()) != 0 || ::fstat(temp.handle(), &written) != 0 || written.st_size != bytes.size())
        return false;
    // Renamed while still open and locked: no cleaning of debris can take it.
    if (::rename(QFile::encodeName(temp.fileName()).constData(), targetName.constData()) != 0)
        return false;
    temp.setAutoRemove(false);   // it has become the target
    temp.close();
    return true;
}

} // namespace qv
