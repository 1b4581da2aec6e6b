#pragma once
// Text put into the program's boxes and text windows as a user puts it: the
// program with the system's clipboard and a selection of its own, what the
// clipboard holds for a row, and every way of pasting.

#include "ApplicationForm.h"
#include "Startup.h"
#include "TestEditing.h"
#include "TestPrinting.h"
#include "TestProgram.h"
#include "TestServices.h"
#include "frmMain.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>
#include <utility>

namespace qv::test {

// A control's name as the tables give it: "TextSQR(0)".
inline QString nameOf(const Control *c)
{
    if (!c)
        return QStringLiteral("(none)");
    return c->Index() >= 0 ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name();
}

// Ticks every check box that can be ticked, again and again, until every
// choice that enables others has done so.
inline void tickEverything(ApplicationForm &form)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (Control *c : form.Controls()) {
            auto *box = dynamic_cast<CheckBox *>(c);
            if (box && box->Enabled() && box->Value() != 1) {
                box->setValue(1);
                changed = true;
            }
        }
    }
}

// Shows the page a control stands on.
inline void selectPageOf(ApplicationForm &form, const Control *c)
{
    for (int i = 0; i < form.pageCount(); ++i) {
        if (form.page(i)->widget()->isAncestorOf(c->widget()))
            form.tbsOptions()->setCurrentIndex(i);
    }
}

// Where an editor takes the mouse: a text editor's viewport, a line editor itself.
inline QWidget *mouseTarget(QWidget *editor)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(editor);
    return area ? area->viewport() : editor;
}

// Drops data on an editor (at its top left corner), as a drag that offers to
// copy or move it does: entering, moving, dropping. The action the drop is
// answered with; none where it is refused.
inline Qt::DropAction dropOn(QWidget *editor, const QMimeData &data, QPoint at = QPoint(2, 2))
{
    QWidget *w = mouseTarget(editor);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(w, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

// The program with the system's clipboard, as a user has it, and a selection
// of its own that differs from the clipboard.
struct ProgramWithClipboard : Program {
    std::shared_ptr<OffscreenClipboard> clipboard;
    ProgramWithClipboard() : ProgramWithClipboard(std::make_shared<OffscreenClipboard>()) {}

private:
    explicit ProgramWithClipboard(std::shared_ptr<OffscreenClipboard> own)
        : Program([&own](Services &services) { services.clipboard = own; }), clipboard(std::move(own))
    {
        if (!activate(main.get()))
            qFatal("the main window does not become active");
    }
};

// What the system's clipboard holds when a paste asks for it.
// AsCopied leaves the clipboard as a copy in the program left it.
enum class Held { Nothing, OwnerGone, Text, Image, AsCopied };

// The texts a row offers: on the clipboard, and in the selection (only where
// the clipboard holds a text too).
struct Offer {
    Held held;
    QString text;
    QString selection;
};

inline void hold(OffscreenClipboard &into, const Offer &offer)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    into.selection = offer.held == Held::Text ? offer.selection : QString();
    if (offer.held == Held::AsCopied)
        return;
    if (offer.held == Held::Nothing) {
        clipboard->clear();
        return;
    }
    // Data of no format at all is what X hands over when nothing owns the
    // clipboard: nothing was copied, or the program that copied has ended.
    auto *data = new QMimeData;
    if (offer.held == Held::Text)
        data->setText(offer.text);
    else if (offer.held == Held::Image)
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
    clipboard->setMimeData(data);
}

enum class Way { CtrlV, ShiftInsert, CtrlShiftInsert, MiddleButton, ContextMenu };
constexpr Way kWays[] = {Way::CtrlV, Way::ShiftInsert, Way::CtrlShiftInsert, Way::MiddleButton, Way::ContextMenu};

inline const char *nameOf(Way way)
{
    switch (way) {
    case Way::CtrlV:
        return "ctrl+v";
    case Way::ShiftInsert:
        return "shift+Insert";
    case Way::CtrlShiftInsert:
        return "ctrl+shift+Insert";
    case Way::MiddleButton:
        return "middle button";
    case Way::ContextMenu:
        return "context menu";
    }
    return "";
}

// The ways that paste the selection rather than the clipboard.
inline bool pastesSelection(Way way) { return way == Way::CtrlShiftInsert || way == Way::MiddleButton; }

// The context menu a user opens on an editor at its top left corner, and its
// paste item, found by the text the editors give it in the program's
// language; none when no menu opens.
inline std::pair<QMenu *, QAction *> openContextMenu(QWidget *editor)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(editor);
    QWidget *mouse = area ? area->viewport() : editor;
    const QPoint corner(2, 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, corner, mouse->mapToGlobal(corner));
    QApplication::sendEvent(mouse, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu)
        return {};
    const QStringList captions{QLineEdit::tr("&Paste"), QCoreApplication::translate("QWidgetTextControl", "&Paste")};
    QAction *item = nullptr;
    for (QAction *a : menu->actions()) {
        if (captions.contains(a->text().section(u'\t', 0, 0)))
            item = a;
    }
    return {menu, item};
}

// Pastes into an editor as a user does, the middle button at its top left
// corner. The context menu opens on what the row offers: its paste item is
// enabled only for a text, asks the clipboard once, and pastes what it saw
// even when the program that copied ends while the menu is open.
inline void pasteBy(Way way, QWidget *editor, OffscreenClipboard &clipboard, const Offer &offer)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(editor);
    QWidget *mouse = area ? area->viewport() : editor;
    hold(clipboard, offer);
    switch (way) {
    case Way::CtrlV:
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::ShiftInsert:
        QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Way::CtrlShiftInsert:
        QTest::keyClick(editor, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case Way::MiddleButton:
        QTest::mouseClick(mouse, Qt::MiddleButton, {}, QPoint(2, 2));
        break;
    case Way::ContextMenu: {
        const int asked = clipboard.asked;
        const auto [menu, item] = openContextMenu(editor);
        QVERIFY(menu);
        const bool readOnly = area ? static_cast<QTextEdit *>(editor)->isReadOnly() : false;
        const bool enabled = item && item->isEnabled();
        if (offer.held != Held::AsCopied)
            hold(clipboard, {Held::OwnerGone, {}, {}});
        if (enabled)
            item->trigger();
        menu->close();
        if (readOnly) {
            QVERIFY2(!item, "a read-only editor offers no paste");
        } else {
            QVERIFY2(item, "the menu's paste item");
            QCOMPARE(enabled, offer.held == Held::Text || offer.held == Held::AsCopied);
        }
        QCOMPARE(clipboard.asked - asked, readOnly ? 0 : 1);
        break;
    }
    }
}


} // namespace qv::test
