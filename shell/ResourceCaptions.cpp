#include "ResourceCaptions.h"

#include "NumberText.h"
#include "StringTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>

namespace qv {

void setControlType(QObject *control, const char *typeName)
{
    control->setProperty("ControlType", QString::fromLatin1(typeName));
}

void setTag(QObject *object, const QString &tag) { object->setProperty("Tag", tag); }

QString tagOf(const QObject *object) { return object->property("Tag").toString(); }

namespace {

// string (text as a whole number), or nothing when either step fails
std::optional<QString> stringFor(const QString &numericText)
{
    const auto id = wholeNumber(numericText);
    if (!id)
        return std::nullopt;
    return LoadResString(*id);
}

// The leading number of the text as a positive 16-bit string id, else 0.
int leadingId(const QString &text)
{
    const auto n = toInt16(leadingNumber(text));
    return n ? *n : 0;
}

bool setCaption(QObject *control, const QString &text)
{
    if (auto *a = qobject_cast<QAction *>(control)) {
        a->setText(text);
    } else if (auto *b = qobject_cast<QAbstractButton *>(control)) {
        b->setText(text);
    } else if (auto *l = qobject_cast<QLabel *>(control)) {
        l->setText(text);
    } else if (auto *g = qobject_cast<QGroupBox *>(control)) {
        g->setTitle(text);
    } else {
        return false;   // the control has no caption
    }
    return true;
}

QString toolTipOf(const QObject *control)
{
    if (auto *a = qobject_cast<const QAction *>(control))
        return a->property("ToolTipText").toString();
    if (auto *w = qobject_cast<const QWidget *>(control))
        return w->toolTip();
    return {};
}

void setToolTipOf(QObject *control, const QString &text)
{
    if (auto *a = qobject_cast<QAction *>(control)) {
        a->setProperty("ToolTipText", text);
        a->setToolTip(text);
    } else if (auto *w = qobject_cast<QWidget *>(control)) {
        w->setToolTip(text);
    }
}

void applyToMenu(QAction *item)
{
    if (item->isSeparator())
        return;   // "-" is not a number
    if (auto s = stringFor(item->text()))
        item->setText(*s);
}

void applyToToolbar(QToolBar *bar)
{
    for (QAction *button : bar->actions()) {
        if (button->isSeparator())
            continue;
        if (auto s = stringFor(toolTipOf(button)))
            setToolTipOf(button, *s);
    }
}

void applyToTabStrip(QTabBar *tabs)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (auto s = stringFor(tabs->tabData(i).toString()))
            tabs->setTabText(i, *s);
        if (auto s = stringFor(tabs->tabToolTip(i)))
            tabs->setTabToolTip(i, *s);
    }
}

void applyToListView(QTreeWidget *view)
{
    QTreeWidgetItem *header = view->headerItem();
    for (int c = 0; header && c < header->columnCount(); ++c) {
        if (auto s = stringFor(header->data(c, Qt::UserRole).toString()))
            header->setText(c, *s);
    }
}

void applyToOther(QObject *control)
{
    if (const int n = leadingId(tagOf(control)); n > 0) {
        if (auto s = LoadResString(n))
            setCaption(control, *s);
    }
    if (const int n = leadingId(toolTipOf(control)); n > 0) {
        if (auto s = LoadResString(n))
            setToolTipOf(control, *s);
    }
}

} // namespace

void ApplyResourceCaptions(QWidget *window, const QList<QObject *> &controls)
{
    if (auto s = stringFor(tagOf(window)))
        window->setWindowTitle(*s);

    // The font name and size would come from strings 20 and 21, which the table
    // does not hold: the window keeps its font. Every control takes it whole,
    // whatever font the desktop gives its class (tool buttons, status bars,
    // labels), and so does what it holds. A menu item has no font to set: the
    // menus keep the desktop's menu font.
    QFont windowFont = window->font();
    windowFont.setResolveMask(QFont::AllPropertiesResolved);
    for (QObject *control : controls) {
        if (auto *w = qobject_cast<QWidget *>(control))
            w->setFont(windowFont);
        const QString t = control->property("ControlType").toString();
        if (t == u"Label") {
            if (auto s = stringFor(tagOf(control)))
                setCaption(control, *s);
        } else if (t == u"Menu") {
            if (auto *a = qobject_cast<QAction *>(control))
                applyToMenu(a);
        } else if (t == u"TabStrip") {
            if (auto *tabs = qobject_cast<QTabBar *>(control))
                applyToTabStrip(tabs);
        } else if (t == u"Toolbar") {
            if (auto *bar = qobject_cast<QToolBar *>(control))
                applyToToolbar(bar);
        } else if (t == u"ListView") {
            if (auto *view = qobject_cast<QTreeWidget *>(control))
                applyToListView(view);
        } else {
            applyToOther(control);
        }
    }
}

} // namespace qv
