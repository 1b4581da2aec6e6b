#include "FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <optional>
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

// The file a save writes, beside its target: unnamed where the system allows
// it, so that a killed save leaves nothing behind, otherwise under a short
// temporary name. It is created with 0666 and the kernel cuts that by the
// process's mask, as for any new file (the mask is never touched: another
// thread's files would take whatever it held meanwhile). It is locked before
// anyone could see it, and removed unless it is put in place.
class TempFile {
public:
    explicit TempFile(const QByteArray &folder) : m_folder(folder)
    {
        // An unnamed file is given its name through /proc, as Qt's own are.
        if (::access("/proc/self/fd", X_OK) == 0)
            m_fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (m_fd < 0)
            m_fd = makeNamed([](const QByteArray &name) {
                return ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
            });
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            close();
            unlinkName();
        }
    }
    ~TempFile()
    {
        close();
        unlinkName();
    }
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;

    int handle() const { return m_fd; }
    // Its temporary name; empty while it is unnamed.
    const QByteArray &name() const { return m_name; }

    // Renames the written file into place, giving an unnamed one its name
    // first; it stays open and locked throughout, so that no cleaning of
    // debris can take it.
    bool putInPlace(const QByteArray &target)
    {
        if (m_name.isEmpty()) {
            const QByteArray link = "/proc/self/fd/" + QByteArray::number(m_fd);
            const int linked = makeNamed([&](const QByteArray &name) {
                return ::linkat(AT_FDCWD, link.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0
                           ? m_fd
                           : -1;
            });
            if (linked < 0)
                return false;
        }
        if (::rename(m_name.constData(), target.constData()) != 0)
            return false;
        m_name.clear();   // it has become the target
        return true;
    }

private:
    // Makes a file of a fresh temporary name by the call given, trying other
    // names while the name is taken; the handle, or -1.
    template <class Make>
    int makeNamed(Make &&make)
    {
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray name = m_folder + '/' + kTempPrefix.toLatin1();
            for (int k = 0; k < 6; ++k)
                name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
            const int fd = make(name);
            if (fd >= 0) {
                m_name = name;
                return fd;
            }
            if (errno != EEXIST)
                return -1;
        }
        return -1;
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    void unlinkName()
    {
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
        m_name.clear();
    }

    QByteArray m_folder;
    QByteArray m_name;   // empty while the file is unnamed
    int m_fd = -1;
};

// The folder a save renames its file into, held open from before the file is
// written, so that a folder that cannot be opened fails the save while the
// file that was there still stands. Without the right to read the folder
// (one that may only be written and searched) it cannot be opened, nor
// synced: the save goes on without.
class Folder {
public:
    explicit Folder(const QByteArray &path)
        : m_fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
          m_usable(m_fd >= 0 || errno == EACCES || errno == EPERM)
    {
    }
    ~Folder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    bool usable() const { return m_usable; }

    // Syncs the folder after a rename into it: until then the rename may live
    // in memory only, and a power cut brings the old file back. A file system
    // that cannot sync a folder says so (EINVAL and the like) and is no fault;
    // an I/O error is, though the new file stands in place by then: the save
    // is not known to outlive a power cut, and is reported as failed.
    bool sync() const
    {
        if (m_fd < 0)
            return true;
        int result;
        do
            result = ::fsync(m_fd);
        while (result != 0 && errno == EINTR);
        return result == 0 || errno == EINVAL || errno == EROFS || errno == EBADF || errno == ENOTSUP ||
               errno == ENOSYS;
    }

private:
    const int m_fd;
    const bool m_usable;
};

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

struct FileAside::Files {
    Files(const QString &path, const QString &target, const QString &folder)
        : path(path), target(QFile::encodeName(target)), folder(QFile::encodeName(folder))
    {
    }
    QString path;
    QByteArray target;   // a symbolic link's target
    Folder folder;
    std::optional<TempFile> temp;
};

FileAside::FileAside(const QString &path)
{
    if (!MayReplaceFile(path))
        return;
    const QString target = resolvedTarget(path);
    const QString folder = QFileInfo(target).absolutePath();
    auto files = std::make_unique<Files>(path, target, folder);
    if (!files->folder.usable())
        return;
    removeDebris(folder);
    files->temp.emplace(QFile::encodeName(folder));
    if (files->temp->handle() < 0)
        return;
    m_files = std::move(files);
}

FileAside::~FileAside() = default;

QString FileAside::name() const
{
    if (!m_files)
        return {};
    return m_files->temp->name().isEmpty()
               ? QStringLiteral("/proc/self/fd/%1").arg(m_files->temp->handle())
               : QFile::decodeName(m_files->temp->name());
}

std::optional<QByteArray> FileAside::contents() const
{
    if (!m_files)
        return std::nullopt;
    struct stat st {};
    if (::fstat(m_files->temp->handle(), &st) != 0)
        return std::nullopt;
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(m_files->temp->handle(), bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        done += n;
    }
    return bytes;
}

bool FileAside::write(const QByteArray &bytes)
{
    if (!m_files || ::ftruncate(m_files->temp->handle(), 0) != 0)
        return false;
    const char *data = bytes.constData();
    qint64 left = bytes.size(), at = 0;
    while (left > 0) {
        const ssize_t n = ::pwrite(m_files->temp->handle(), data, size_t(left), off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        at += n;
        left -= n;
    }
    m_size = bytes.size();
    return true;
}

bool FileAside::putInPlace()
{
    const std::unique_ptr<Files> files = std::move(m_files);   // done with, whatever comes
    if (!files || m_size < 0 || !MayReplaceFile(files->path))
        return false;
    const int fd = files->temp->handle();
    // A replaced file keeps its permissions, and only those: the saver owns
    // the new file, and a set-user-ID or set-group-ID bit would hand the
    // saver's rights to whoever runs it.
    struct stat old {};
    if (::stat(files->target.constData(), &old) == 0 && ::fchmod(fd, old.st_mode & 0777) != 0)
        return false;
    struct stat written {};
    if (::fsync(fd) != 0 || ::fstat(fd, &written) != 0 || written.st_size != m_size)
        return false;
    return files->temp->putInPlace(files->target) && files->folder.sync();
}

bool ReplaceFile(const QString &path, const QByteArray &bytes)
{
    FileAside aside(path);
    return aside.write(bytes) && aside.putInPlace();
}

} // namespace qv
