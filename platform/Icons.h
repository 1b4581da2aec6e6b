#pragma once
// The program's own pictures: the toolbar's buttons, the main window's and the
// forms' icons. They are compiled in and decoded straight from their pixel
// tables, so showing them never goes through the image-format plug-ins.

#include <QIcon>
#include <QString>

namespace qv {

// The picture of the given name ("new", "open", …, "app", "form"); an empty
// icon for a name the program has no picture of.
QIcon programIcon(const QString &name);

} // namespace qv
