#pragma once
// Replacing a file safely: the way a save puts the filing file in place, and the
// printed PDF too.

#include <QByteArray>
#include <QString>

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
// Whether a save may put a file at path, looking only at names: none holding a
// NUL; where a file stands (a symbolic link's target), a regular file that may
// be written; in a folder that may be written.
bool MayReplaceFile(const QString &path);

} // namespace qv
