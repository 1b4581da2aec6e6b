#pragma once
// The one way text enters an editor of the program. Typing, the paste keys
// (ctrl+v and shift+Insert the clipboard, ctrl+shift+Insert the selection),
// the middle button (the selection), the context menu's 粘贴, a drop and an
// input method's commit each offer their text to the editor's owner, which
// says what of it goes in and puts that in as one edit, which one undo takes
// back. A disabled or read-only editor takes nothing by any way. In a
// one-line editor a line break (CR LF) is one character to every key, click
// and input method: the cursor and the ends of the selection never stand
// between its halves, and what a key takes away takes both. The
// toolkit never puts in a text the owner has not admitted, and never reads
// the clipboard itself: its own paste reads the first format of the
// clipboard's data, which an X clipboard nobody owns lacks, and ends the
// program; its own drop reads rich text in a plain-text box.

#include "Services.h"

#include <QInputMethodEvent>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QContextMenuEvent;
class QDropEvent;
class QInputMethodEvent;
class QKeyEvent;
class QLineEdit;
class QPoint;
class QTextEdit;
class QWidget;

namespace qv {

// The text cut to at most `room` characters, never between the CR and the LF
// of a line break, nor between the halves of a character beyond the BMP.
QString fitted(QString text, qsizetype room);

class TextEntry final : public QObject {
public:
    // The owner of an editor: what of a text it takes, and how it puts it in.
    class Target {
    public:
        Target() = default;
        Target(const Target &) = delete;
        Target &operator=(const Target &) = delete;
        // Its editors take nothing more and tell it nothing more: an owner's
        // own part goes before the editor it holds, which still takes events
        // as it goes (the end of a composition as the focus leaves it).
        virtual ~Target();
        // Whether a paste or a drop brings it rich text (HTML) beside the text.
        virtual bool rich() const { return false; }
        // What of `text` would go in place of the editor's selection, in the
        // editor's own form; empty when nothing would.
        virtual QString admitted(const QString &text) const = 0;
        // The same where `replaced`, text of the editor beside the selection,
        // goes too (an input method's commit that replaces what it composed
        // before): it counts as room, as the selection does.
        virtual QString admittedOver(const QString &text, const QString &replaced) const
        {
            Q_UNUSED(replaced);
            return admitted(text);
        }
        // Puts in, at the cursor and in place of the selection, what it admits
        // of the content, as one edit. Whether all of it went in.
        virtual bool insert(const ClipboardContent &content) = 0;
        // An input method composes a text in the editor, from its first
        // composed character to its commit or its end: the editor takes the
        // selection away as it begins, and the composition is one change.
        virtual void composing(bool on) { Q_UNUSED(on); }

    private:
        friend class TextEntry;
        std::vector<TextEntry *> m_entries;
    };

    // A target that takes nothing: a read-only editor's.
    static Target &readOnly();

    // Commits what an input method composes in the focused editor: the input
    // method is asked, as the toolkit asks it before the focus moves, and
    // what it commits or drops is its own affair; a composition it leaves
    // shown, or that it cannot be asked for (just after a menu closes, the
    // toolkit has no focus object to give its answer to), goes in as shown.
    // All of it has gone in by the time this returns.
    static void commitComposition();

    // The entry lives as long as the editor; the target must live as long.
    // Without a clipboard there is nothing to paste.
    static void install(QLineEdit *editor, Target &target, std::shared_ptr<Clipboard> clipboard);
    static void install(QTextEdit *editor, Target &target, std::shared_ptr<Clipboard> clipboard);

    ~TextEntry() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TextEntry(QWidget *editor, QLineEdit *line, QTextEdit *text, Target &target, std::shared_ptr<Clipboard> clipboard);
    bool keyPressed(QKeyEvent *key);
    // Takes away the line break a Delete or Backspace would take half of, as
    // a selection; whether it did (else the key is the editor's own).
    bool tookLineBreak(const QKeyEvent *key);
    // The one way in for an input method's event from outside: at once, or,
    // where it comes in the middle of a change, once the change is over.
    void take(QInputMethodEvent *event);
    // The one check of an input method's event: what of its commit the owner
    // admits, over the range it names made whole; then delivered.
    void composed(QInputMethodEvent *event);
    // The one-line editor's cursor and selection kept sound after every move
    // and every change: inside the text, a selection with the cursor at one
    // of its ends, neither standing inside a character (a line break is one).
    void keepLineBreaksWhole();
    // After a redo: the cursor inside the text and at an end of the selection.
    void keepCursorInText();
    // The cursor off the inside of a character, to the edge nearer the
    // pointer where the pointer moved it, else on the way it was going; the
    // other end of a selection widens it.
    void keepCharactersWhole();
    // The multi-line editor's cursor and the other end of its selection off
    // the inside of a character beyond the BMP.
    void keepTextCursorWhole();
    // Hands a pointer's event to the one-line editor itself, the pointer
    // known while the editor moves its cursor.
    void pointed(QEvent *event, int x);
    // The edge of the line break around `at` nearer to `x`, across the
    // one-line editor.
    int nearerEdge(int at, int x) const;
    // The range an input method's commit replaces, as the editor is to be
    // given it: the range the input method names, counted from the cursor in
    // the text the editor holds once it has taken the selection away, cut to
    // that text and widened outward to whole characters (a one-line editor's
    // line break is one). An empty range inside a character stands before it.
    struct Replaced {
        int start = 0;
        int length = 0;
        QString text;   // in the editor's own form
    };
    Replaced replacedBy(qsizetype start, qsizetype length) const;
    // Hands an input method's event to the editor itself, and keeps account
    // of the composition it shows: tells the target when one begins and when
    // it is over, and the input method when it ended with nothing committed.
    void deliver(QInputMethodEvent *event);
    // Shows the editor a composition (or none) with nothing else of an
    // input method's event: the entry lifts a composition off the text and
    // puts it back, the input method none the wiser.
    void show(const QString &preedit, const QList<QInputMethodEvent::Attribute> &attributes);
    // A change the entry itself makes to the editor (moving its cursor off
    // the inside of a character, taking a line break away for a key, a key
    // acting on the text with a composition lifted off it). The toolkit may
    // ask the input method to commit meanwhile, and the common ones do so at
    // once, in the middle of the change: such an event waits, and once the
    // change is over, it and all that waited take the one way in, in the
    // order they came.
    template <typename Change>
    void changing(Change &&change);
    // The events that waited, each through the one check in turn, in a loop
    // that ends: what an input method sends in answer to their delivery
    // waits its turn in the same loop, up to kMostWaiting in all.
    void deliverWaiting();
    // At a point of the widget that takes the mouse, when the middle button pastes.
    void paste(Clipboard::Mode mode, const QPoint *at = nullptr);
    // The one-line editor's cursor where a pointer points.
    void pointTo(QPoint at);
    void put(const ClipboardContent &content);
    void drop(QDropEvent *event);
    void showMenu(QObject *watched, const QContextMenuEvent *event);
    // Whether the editor takes text now: enabled and not read only.
    bool takesText() const;

    QWidget *m_editor;
    QLineEdit *m_line;
    QTextEdit *m_text;
    QWidget *m_mouseTarget;   // the line editor, or the text editor's viewport
    Target *m_target;   // none once the owner has gone
    std::shared_ptr<Clipboard> m_clipboard;
    // Input-method events handed to the editor within one another (the
    // editor asks the input method things as it takes one, which may answer
    // at once, as the toolkit's own delivery has it), up to so many; a
    // deeper one waits.
    static constexpr int kMostNested = 4;
    // The events that may wait and be delivered in one loop; past them, an
    // input method that keeps answering what it is asked with more is
    // heard no more until the loop is over.
    static constexpr int kMostWaiting = 64;

    QEvent *m_delivered = nullptr;   // the event the entry hands the editor itself
    int m_busy = 0;                  // the entry's own changes under way
    int m_nested = 0;                // input-method events being delivered
    bool m_replaying = false;
    std::vector<std::unique_ptr<QInputMethodEvent>> m_waiting;   // came mid-change; nothing until one does
    bool m_composing = false;
    // The composition the editor shows, its Selection left out.
    QString m_preedit;
    QList<QInputMethodEvent::Attribute> m_preeditAttributes;
    int m_cursorWas = 0;   // the editor's cursor after its last move
    std::optional<int> m_pointer;   // across the one-line editor, while the pointer moves its cursor
    bool m_snapping = false;
};

} // namespace qv
