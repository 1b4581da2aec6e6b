#pragma once
// Numeric design captions and tips replaced by texts of the string table.
//
// A window's controls carry two dynamic properties: "ControlType" (the type name
// the routine dispatches on: "Label", "Menu", "TabStrip", "Toolbar", "ListView",
// or any other) and "Tag". A tab's Tag is its tab data; a list view column's Tag
// is its header item's data.

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace qv {

void setControlType(QObject *control, const char *typeName);
void setTag(QObject *object, const QString &tag);
QString tagOf(const QObject *object);

// Every step stands alone: one that fails (a missing string, a text that is not
// a number, an object without the property) is skipped silently. Each control
// that has a font takes the window's.
void ApplyResourceCaptions(QWidget *window, const QList<QObject *> &controls);

} // namespace qv
