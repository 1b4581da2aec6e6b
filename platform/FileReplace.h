#pragma once
// Replacing a file safely: the way a save puts the filing file in place, and the
// printed PDF too.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace qv {

// Puts the bytes in place of the file at path as a save does (the printed PDF
// too): written beside it and renamed into place only when whole, through a
// symbolic link to its target, never over a read-only file or one that is not
// a regular file. A replaced file keeps its permission bits (0777), a new one
// gets what the process's mask leaves of 0666; either belongs to the saver.
// The folder is synced after the rename, so that the new file outlives a power
// cut (where the file system can sync a folder). False when the file could not
// be replaced, the file that was there standing as it was; false too when the
// folder's sync met an I/O error, the new file standing in place but not known
// to be on the disk.
bool ReplaceFile(const QString &path, const QByteArray &bytes);
// A file written beside the file at path, as a save writes the filing file,
// and put in its place only when whole (as ReplaceFile puts its bytes). It is
// unnamed where the system allows it, so that a process killed meanwhile
// leaves nothing behind; otherwise it has a short temporary name, held under
// a lock while it lives, that the next save or print into the folder removes
// once it is a minute old. Making it removes such files left by killed saves
// and prints. Nothing is made where a save may not replace the file.
class FileAside {
public:
    explicit FileAside(const QString &path);
    ~FileAside();
    FileAside(const FileAside &) = delete;
    FileAside &operator=(const FileAside &) = delete;

    bool isValid() const { return m_files != nullptr; }
    // A name by which this process may open it while it lives, for a writer
    // that takes only names.
    QString name() const;
    // What it holds; nothing when it cannot be read whole.
    std::optional<QByteArray> contents() const;
    // Makes it hold the bytes, and only those.
    bool write(const QByteArray &bytes);
    // Puts what write last gave it in place of the file, as ReplaceFile
    // puts its bytes, with the same answer. Either way it is done with.
    bool putInPlace();

private:
    struct Files;
    std::unique_ptr<Files> m_files;
    qint64 m_size = -1;
};

// Whether a save may put a file at path, looking only at names: none holding a
// NUL; where a file stands (a symbolic link's target), a regular file that may
// be written; in a folder that may be written.
bool MayReplaceFile(const QString &path);

} // namespace qv
