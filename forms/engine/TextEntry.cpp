#include "TextEntry.h"

#include "LineBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include <algorithm>

namespace qv {

namespace {

// Whether a place between two characters of a text falls inside one: between
// the halves of a character beyond the BMP, or, where `lineBreaks`, between
// the CR and the LF of a line break.
bool insideCharacter(QChar before, QChar after, bool lineBreaks)
{
    return (before.isHighSurrogate() && after.isLowSurrogate()) || (lineBreaks && before == u'\r' && after == u'\n');
}

bool insideCharacter(QStringView text, qsizetype at)
{
    return at > 0 && at < text.size() && insideCharacter(text[at - 1], text[at], true);
}

} // namespace

QString fitted(QString text, qsizetype room)
{
    if (text.size() <= room)
        return text;
    qsizetype n = qMax(qsizetype(0), room);
    if (insideCharacter(text, n))
        --n;
    text.truncate(n);
    return text;
}

namespace {

// Whether a key press is typing: the text a text editor of the toolkit puts
// in for it. A tab moves the focus or is the editor's own business.
bool isTyping(const QKeyEvent *key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    // Control and control+shift are commands; AltGr (control+alt) types.
    if (key->modifiers() == Qt::ControlModifier || key->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

QString withAccelerator(const QString &caption, QKeySequence::StandardKey key)
{
    return caption + u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

TextEntry::TextEntry(QWidget *editor, QLineEdit *line, QTextEdit *text, Target &target,
                     std::shared_ptr<Clipboard> clipboard)
    : QObject(editor), m_editor(editor), m_line(line), m_text(text),
      m_mouseTarget(text ? text->viewport() : editor), m_target(&target), m_clipboard(std::move(clipboard))
{
    target.m_entries.push_back(this);
    editor->installEventFilter(this);
    if (m_mouseTarget != editor)
        m_mouseTarget->installEventFilter(this);
    if (m_line) {
        // Every move of the cursor or the selection, by a key, the mouse, an
        // input method, an undo or the code, passes here as it happens: also
        // the selection a key makes before it takes it away (ctrl+Delete),
        // and what a redo restores with the text alone.
        connect(m_line, &QLineEdit::cursorPositionChanged, this, &TextEntry::keepLineBreaksWhole);
        connect(m_line, &QLineEdit::selectionChanged, this, &TextEntry::keepLineBreaksWhole);
        connect(m_line, &QLineEdit::textChanged, this, &TextEntry::keepLineBreaksWhole);
    } else {
        // Keys and the mouse move by whole characters; an input method's
        // selection may name any place.
        connect(m_text, &QTextEdit::cursorPositionChanged, this, &TextEntry::keepTextCursorWhole);
        connect(m_text, &QTextEdit::selectionChanged, this, &TextEntry::keepTextCursorWhole);
    }
}

TextEntry::~TextEntry()
{
    if (m_target)
        std::erase(m_target->m_entries, this);
}

TextEntry::Target::~Target()
{
    for (TextEntry *entry : m_entries)
        entry->m_target = nullptr;
}

void TextEntry::install(QLineEdit *editor, Target &target, std::shared_ptr<Clipboard> clipboard)
{
    new TextEntry(editor, editor, nullptr, target, std::move(clipboard));
}

void TextEntry::install(QTextEdit *editor, Target &target, std::shared_ptr<Clipboard> clipboard)
{
    new TextEntry(editor, nullptr, editor, target, std::move(clipboard));
}

TextEntry::Target &TextEntry::readOnly()
{
    struct Nothing final : Target {
        QString admitted(const QString &) const override { return {}; }
        bool insert(const ClipboardContent &) override { return false; }
    };
    static Nothing nothing;
    return nothing;
}

bool TextEntry::takesText() const
{
    return m_target && m_editor->isEnabled() && !(m_line ? m_line->isReadOnly() : m_text->isReadOnly());
}

bool TextEntry::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched == m_editor && keyPressed(static_cast<QKeyEvent *>(event));
    case QEvent::InputMethod:
        // Every input method's event takes the one way in but the one the
        // entry hands the editor itself, once it has taken that way.
        if (watched != m_editor || event == m_delivered)
            return false;
        take(static_cast<QInputMethodEvent *>(event));
        return true;
    case QEvent::FocusOut: {
        // (An editor whose owner has gone is going too: nothing to keep.)
        if (watched != m_editor || !m_composing || !m_target)
            return false;
        // A menu, a popup or another window takes the focus for a while and
        // gives it back: the toolkit asks the input method nothing, and the
        // composition goes on. Elsewhere the toolkit asked it to commit
        // before the focus moved; a composition still shown is one it
        // dropped, and the editor drops it too.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
            reason != Qt::ActiveWindowFocusReason) {
            QInputMethodEvent ended;
            deliver(&ended);
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        // The middle button pastes the selection where it is released; a
        // disabled editor takes no click at all.
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched != m_mouseTarget)
            return false;
        const QPoint at = mouse->position().toPoint();
        if (mouse->button() == Qt::MiddleButton && event->type() != QEvent::MouseMove) {
            if (!m_editor->isEnabled())
                return false;
            if (event->type() == QEvent::MouseButtonRelease && m_mouseTarget->rect().contains(at))
                paste(Clipboard::Mode::Selection, &at);
            return true;
        }
        if (!m_line || !m_editor->isEnabled())
            return false;
        pointed(event, at.x());
        return true;
    }
    case QEvent::ContextMenu:
        if (!m_editor->isEnabled())
            return false;   // a disabled editor shows no menu
        showMenu(watched, static_cast<const QContextMenuEvent *>(event));
        return true;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The editor shows where a text it takes would go; it takes none
        // while disabled or read only.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (watched != m_mouseTarget)
            return false;
        const QMimeData *data = drag->mimeData();
        if (takesText() && data && (data->hasText() || (m_target->rich() && data->hasHtml()))) {
            // The editor shows the drop where the drop will put it.
            if (!m_line)
                return false;
            pointed(event, drag->position().toPoint().x());
            return true;
        }
        drag->ignore();
        return true;
    }
    case QEvent::Drop:
        if (watched != m_mouseTarget)
            return false;
        drop(static_cast<QDropEvent *>(event));
        return true;
    default:
        return false;
    }
}

template <typename Change>
void TextEntry::changing(Change &&change)
{
    {
        QScopedValueRollback busy(m_busy, m_busy + 1);
        change();
    }
    // What came meanwhile goes in now, where the change left the cursor.
    deliverWaiting();
}

namespace {

// Whether a key takes text away: a character, a word, the rest of a line or
// the selection (cut), the way each editor has it.
bool takesTextAway(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace || key->matches(QKeySequence::Cut) ||
           key->matches(QKeySequence::DeleteStartOfWord) || key->matches(QKeySequence::DeleteEndOfWord) ||
           key->matches(QKeySequence::DeleteEndOfLine) || key->matches(QKeySequence::DeleteCompleteLine);
}

} // namespace

bool TextEntry::keyPressed(QKeyEvent *key)
{
    // ctrl+shift+Insert pastes the selection, as on X whatever the key scheme.
    if (key->key() == Qt::Key_Insert && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
        paste(Clipboard::Mode::Selection);
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        paste(Clipboard::Mode::Clipboard);
        return true;
    }
    if (!takesText())
        return false;   // the editor's own business: moving, selecting, copying
    if (takesTextAway(key)) {
        if (!m_composing)
            return tookLineBreak(key);
        // The editors measure what such a key takes in a text that holds the
        // composition at the cursor (a Delete takes as many characters of the
        // text as the composition's first character has), and a word key
        // moving the cursor has the input method commit into what it then
        // takes away. So the composition is lifted off the text for the key
        // and put back at the cursor after it, the input method none the
        // wiser: the key takes whole characters of the text as it stands,
        // and the composition goes on.
        const QString preedit = m_preedit;
        const QList<QInputMethodEvent::Attribute> attributes = m_preeditAttributes;
        changing([&] {
            // An input method's selection: the key takes it (a cut copies it
            // first), as it would with nothing composed. Lifting the
            // composition would take it away unseen, as the editors take a
            // selection away when a composition changes.
            if (m_line ? m_line->hasSelectedText() : m_text->textCursor().hasSelection()) {
                if (key->matches(QKeySequence::Cut))
                    m_line ? m_line->cut() : m_text->cut();
                else if (m_line)
                    m_line->del();
                else
                    m_text->textCursor().removeSelectedText();
                return;
            }
            show({}, {});
            // The editor's own handling, with no filter between (this one
            // would take the key again).
            if (!tookLineBreak(key))
                static_cast<QObject *>(m_editor)->event(key);
            show(preedit, attributes);
        });
        return true;
    }
    QString offered;
    if (m_text && key->matches(QKeySequence::InsertParagraphSeparator))
        offered = QStringLiteral("\n");
    else if (m_text && key->matches(QKeySequence::InsertLineSeparator))
        offered = QString(QChar(QChar::LineSeparator));
    else if (isTyping(key))
        offered = key->text();
    else
        return false;
    // What the owner admits as it is, the editor types itself.
    const QString admitted = m_target->admitted(offered);
    if (admitted == offered)
        return false;
    if (!admitted.isEmpty())
        m_target->insert({offered, {}});
    return true;
}

bool TextEntry::tookLineBreak(const QKeyEvent *key)
{
    const bool forward = key->matches(QKeySequence::Delete);
    const bool back = key->matches(QKeySequence::Backspace) ||
                      (key->key() == Qt::Key_Backspace && !(key->modifiers() & ~Qt::ShiftModifier));
    if (!m_line || !(forward || back) || m_line->hasSelectedText())
        return false;
    // The character the key takes, where it is half a line break, is
    // selected: the selection takes all of the line break, and the key the
    // selection. Elsewhere the editor takes it, one undo step with the keys
    // before.
    const int at = m_line->cursorPosition();
    if (!withinLineBreak(m_line->text(), forward ? at + 1 : at - 1))
        return false;
    changing([&] {
        m_line->setSelection(at, forward ? 1 : -1);
        m_line->del();
    });
    return true;
}

void TextEntry::take(QInputMethodEvent *event)
{
    if (m_busy || m_nested >= kMostNested) {
        // It comes in the middle of a change: it waits, a copy of it, as far
        // as there is room.
        if (m_waiting.size() < size_t(kMostWaiting)) {
            auto waiting = std::make_unique<QInputMethodEvent>(event->preeditString(), event->attributes());
            waiting->setCommitString(event->commitString(), event->replacementStart(), event->replacementLength());
            m_waiting.push_back(std::move(waiting));
        }
        event->ignore();
        return;
    }
    composed(event);
}

void TextEntry::composed(QInputMethodEvent *event)
{
    if (!takesText()) {
        event->ignore();
        return;
    }
    const QString commit = event->commitString();
    // Whatever range the input method names, the editor is given one it
    // can take as it is; what it replaces counts as room.
    Replaced range = replacedBy(event->replacementStart(), event->replacementLength());
    const QString admitted = commit.isEmpty() ? commit : m_target->admittedOver(commit, range.text);
    if (!commit.isEmpty() && admitted.isEmpty())
        range = {};   // a commit that brings nothing takes nothing away
    if (admitted == commit && range.start == event->replacementStart() &&
        range.length == event->replacementLength()) {
        deliver(event);
        return;
    }
    // The commit as admitted, with the rest of the composition as it came.
    QInputMethodEvent resent(event->preeditString(), event->attributes());
    resent.setCommitString(admitted, range.start, range.length);
    deliver(&resent);
    event->setAccepted(resent.isAccepted());
}

TextEntry::Replaced TextEntry::replacedBy(qsizetype start, qsizetype length) const
{
    // The editor takes the selection away first, and counts the range from
    // where the cursor is then, in the text left.
    qsizetype at, selected, size;
    QString line;
    const QTextDocument *doc = m_text ? m_text->document() : nullptr;
    if (m_line) {
        line = m_line->text();
        at = m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
        selected = m_line->selectionLength();
        size = line.size() - selected;
    } else {
        const QTextCursor cursor = m_text->textCursor();
        at = cursor.selectionStart();
        selected = cursor.selectionEnd() - at;
        size = doc->characterCount() - 1 - selected;
    }
    // A character of the text left, and whether a place of it falls inside one.
    const auto charAt = [&](qsizetype i) {
        const qsizetype j = i < at ? i : i + selected;
        return m_line ? line.at(j) : doc->characterAt(int(j));
    };
    const auto inside = [&](qsizetype i) {
        return i > 0 && i < size && insideCharacter(charAt(i - 1), charAt(i), m_line != nullptr);
    };
    // The range named, as far as it lies in the text: a range wholly before
    // the text stands at its start, one wholly past it at its end. (64 bits:
    // the input method's numbers may be anything.)
    const qsizetype begin = at + start;
    qsizetype from = std::clamp(begin, qsizetype(0), size);
    qsizetype to = std::clamp(begin + qMax(length, qsizetype(0)), from, size);
    const bool empty = from == to;
    if (inside(from))
        --from;
    if (empty)
        to = from;
    else if (inside(to))
        ++to;
    // The text replaced: before the selection and after it.
    const auto between = [&](qsizetype a, qsizetype b) {
        if (a >= b)
            return QString();
        if (m_line)
            return line.mid(a, b - a);
        QTextCursor c(m_text->document());
        c.setPosition(int(a));
        c.setPosition(int(b), QTextCursor::KeepAnchor);
        return c.selection().toPlainText();
    };
    return {int(from - at), int(to - from),
            between(from, qMin(to, at)) + between(qMax(from, at) + selected, qMax(to, at) + selected)};
}

void TextEntry::deliver(QInputMethodEvent *event)
{
    const bool composing = !event->preeditString().isEmpty();
    const bool cancelled =
        m_composing && !composing && event->commitString().isEmpty() && event->replacementLength() == 0;
    {
        QScopedValueRollback nested(m_nested, m_nested + 1);
        if (composing && !m_composing) {
            m_composing = true;
            if (m_target)
                m_target->composing(true);
        }
        {
            QScopedValueRollback<QEvent *> delivered(m_delivered, event);
            QCoreApplication::sendEvent(m_editor, event);
        }
        m_preedit = event->preeditString();
        m_preeditAttributes.clear();
        if (composing) {
            for (const QInputMethodEvent::Attribute &a : event->attributes()) {
                if (a.type != QInputMethodEvent::Selection)
                    m_preeditAttributes << a;
            }
        }
        if (!composing && m_composing) {
            m_composing = false;
            if (m_target)
                m_target->composing(false);
        }
        // A composition ended with nothing committed (Escape, its last letter
        // erased) is over for the input method too: the toolkit's IBus plugin
        // keeps its last composed text after the input method hid it, and
        // commits it when the toolkit next asks (the focus moving, a window
        // opening), bringing back what the user cancelled.
        if (cancelled && QGuiApplication::focusObject() == m_editor)
            QGuiApplication::inputMethod()->reset();
    }
    deliverWaiting();
}

void TextEntry::show(const QString &preedit, const QList<QInputMethodEvent::Attribute> &attributes)
{
    QInputMethodEvent event(preedit, attributes);
    QScopedValueRollback<QEvent *> delivered(m_delivered, &event);
    QCoreApplication::sendEvent(m_editor, &event);
}

void TextEntry::deliverWaiting()
{
    // Only the outermost change or delivery, never within another: the
    // events go one after another, however many their deliveries provoke.
    if (m_busy || m_nested || m_replaying || m_waiting.empty())
        return;
    QScopedValueRollback replaying(m_replaying, true);
    for (size_t i = 0; i < m_waiting.size(); ++i) {
        const std::unique_ptr<QInputMethodEvent> event = std::move(m_waiting[i]);
        composed(event.get());
    }
    // Nothing is kept once no event waits.
    std::vector<std::unique_ptr<QInputMethodEvent>>().swap(m_waiting);
}

void TextEntry::commitComposition()
{
    QWidget *focused = QApplication::focusWidget();
    TextEntry *entry = nullptr;
    for (QObject *child : focused ? focused->children() : QObjectList()) {
        if (auto *e = dynamic_cast<TextEntry *>(child); e && e->m_composing && e->m_target)
            entry = e;
    }
    // The input method answers the focus object. Just after a menu closes
    // there is none (the window has not been made active again yet), and
    // the toolkit's plugins then drop what they compose without a word.
    if (!entry || QGuiApplication::focusObject() == entry->m_editor)
        QGuiApplication::inputMethod()->commit();
    if (entry && entry->m_composing) {
        // What the input method could not commit, or left shown, goes in as
        // shown, and the input method keeps nothing of it.
        QInputMethodEvent committed;
        committed.setCommitString(entry->m_preedit);
        entry->take(&committed);
        QGuiApplication::inputMethod()->reset();
    }
}

void TextEntry::pointed(QEvent *event, int x)
{
    // The editor's own handling, with no other filter between (there is none).
    QScopedValueRollback pointer(m_pointer, std::optional(x));
    static_cast<QObject *>(m_line)->event(event);
}

int TextEntry::nearerEdge(int at, int x) const
{
    // The line break shows as two spaces, and the editor puts a pointer over
    // the inner halves of both between them: the strip of the pointer's
    // position, by the editor's own reckoning, has the spaces' outer edges
    // at the same distance beyond its ends.
    const auto atX = [this](int px) { return m_line->cursorPositionAt(QPoint(px, 0)); };
    int left = x, right = x;
    while (atX(left - 1) == at)
        --left;
    while (atX(right + 1) == at)
        ++right;
    return x - left <= right - x ? at - 1 : at + 1;
}

void TextEntry::keepLineBreaksWhole()
{
    // Each move made here changes the cursor or the selection again, which
    // calls this again: that call has nothing left to do.
    if (m_snapping)
        return;
    changing([this] {
        QScopedValueRollback snapping(m_snapping, true);
        keepCursorInText();
        keepCharactersWhole();
        m_cursorWas = m_line->cursorPosition();
    });
}

void TextEntry::keepCursorInText()
{
    // Qt 6.4's redo restores a selection beginning before the text, its
    // cursor at neither end, which the next key takes as it would a
    // selection: the user sees the cursor alone, where it stands.
    const auto size = int(m_line->text().size());
    const int cursor = m_line->cursorPosition();
    if (m_line->hasSelectedText()) {
        const int start = m_line->selectionStart();
        const int end = start + m_line->selectionLength();
        if (start < 0 || end > size || (cursor != start && cursor != end))
            m_line->setCursorPosition(std::clamp(cursor, 0, size));
    } else if (cursor < 0 || cursor > size) {
        m_line->setCursorPosition(std::clamp(cursor, 0, size));
    }
}

void TextEntry::keepCharactersWhole()
{
    const QString text = m_line->text();
    const int cursor = m_line->cursorPosition();
    // Where a pointer put the cursor inside a line break, to the edge nearer
    // the pointer (it shows as two spaces); else the way it went, or, where
    // it stayed (the text changed around it), on.
    const auto off = [&](int at) {
        if (m_pointer && withinLineBreak(text, at))
            return nearerEdge(at, *m_pointer);
        return cursor < m_cursorWas ? at - 1 : at + 1;
    };
    if (m_line->hasSelectedText()) {
        // The cursor's end goes off as above, so that shift+arrows step over
        // a line break both ways; the other end widens the selection.
        const int start = m_line->selectionStart();
        const int end = start + m_line->selectionLength();
        const bool cursorAtStart = cursor == start;
        int anchor = cursorAtStart ? end : start;
        int to = cursor;
        if (insideCharacter(text, to))
            to = off(to);
        if (insideCharacter(text, anchor))
            anchor += cursorAtStart ? 1 : -1;
        if (to == anchor)
            m_line->setCursorPosition(to);
        else if (to != cursor || anchor != (cursorAtStart ? end : start))
            m_line->setSelection(anchor, to - anchor);
    } else if (insideCharacter(text, cursor)) {
        m_line->setCursorPosition(off(cursor));
    }
}

void TextEntry::keepTextCursorWhole()
{
    QTextCursor c = m_text->textCursor();
    const QTextDocument *doc = m_text->document();
    const auto inside = [doc](int at) {
        return at > 0 && insideCharacter(doc->characterAt(at - 1), doc->characterAt(at), false);
    };
    const int cursor = c.position();
    int anchor = c.anchor(), to = cursor;
    // As in a one-line editor: the cursor on the way it went, the other end
    // of a selection widening it.
    if (inside(to))
        to += cursor < m_cursorWas ? -1 : 1;
    if (anchor == cursor)
        anchor = to;
    else if (inside(anchor))
        anchor += anchor < cursor ? -1 : 1;
    if (to != cursor || anchor != c.anchor()) {
        c.setPosition(anchor);
        c.setPosition(to, QTextCursor::KeepAnchor);
        m_text->setTextCursor(c);
    }
    m_cursorWas = m_text->textCursor().position();
}

void TextEntry::paste(Clipboard::Mode mode, const QPoint *at)
{
    if (!takesText() || !m_clipboard)
        return;
    const ClipboardContent content = m_clipboard->content(mode, m_target->rich());
    if (content.isEmpty())
        return;
    if (at && m_line)
        pointTo(*at);
    else if (at)
        m_text->setTextCursor(m_text->cursorForPosition(*at));
    put(content);
}

void TextEntry::pointTo(QPoint at)
{
    QScopedValueRollback pointer(m_pointer, std::optional(at.x()));
    m_line->setCursorPosition(m_line->cursorPositionAt(at));
}

void TextEntry::put(const ClipboardContent &content)
{
    m_target->insert(content);
    if (m_text)
        m_text->ensureCursorVisible();
}

void TextEntry::drop(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    ClipboardContent content;
    if (data && takesText()) {
        content.text = data->text();
        if (m_target->rich() && data->hasHtml())
            content.html = data->html();
    }
    if (content.isEmpty()) {
        event->ignore();
        return;
    }
    // The mark of where the text would go goes.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(m_mouseTarget, &leave);
    const QPoint at = event->position().toPoint();
    bool all;
    if (m_line) {
        pointTo(at);
        const int start = m_line->cursorPosition();   // never within a line break
        all = m_target->insert(content);
        m_line->setSelection(start, m_line->cursorPosition() - start);   // the dropped text selected
    } else {
        // A text moved within the editor leaves its place and arrives at the
        // drop in one edit.
        QTextCursor to = m_text->cursorForPosition(at);
        to.beginEditBlock();
        const QObject *source = event->source();
        if (event->dropAction() == Qt::MoveAction && (source == m_text || source == m_mouseTarget)) {
            QTextCursor from = m_text->textCursor();
            from.removeSelectedText();
        }
        to.clearSelection();
        m_text->setTextCursor(to);
        all = m_target->insert(content);
        to.endEditBlock();
        m_text->ensureCursorVisible();
    }
    // A text that went in only in part stays where it came from.
    event->setDropAction(all ? event->dropAction() : Qt::CopyAction);
    event->accept();
}

void TextEntry::showMenu(QObject *watched, const QContextMenuEvent *event)
{
    QMenu *menu = nullptr;
    if (!takesText()) {
        // A read-only editor's own menu offers no paste and asks the clipboard nothing.
        if (m_line) {
            menu = m_line->createStandardContextMenu();
        } else {
            QPoint at = event->pos();
            if (watched != m_mouseTarget)
                at = m_mouseTarget->mapFrom(m_text, at);
            at += QPoint(m_text->horizontalScrollBar()->value(), m_text->verticalScrollBar()->value());
            menu = m_text->createStandardContextMenu(at);
        }
        if (!menu)
            return;
    } else {
        // The editor's menu, made here so that the clipboard is asked once:
        // 粘贴 is greyed by what the clipboard holds now, and pastes that.
        const ClipboardContent content =
            m_clipboard ? m_clipboard->content(Clipboard::Mode::Clipboard, m_target->rich()) : ClipboardContent{};
        menu = new QMenu(m_editor);
        menu->setObjectName(QStringLiteral("qt_edit_menu"));
        const char *context = m_line ? "QLineEdit" : "QWidgetTextControl";
        const auto add = [&](const char *caption, std::optional<QKeySequence::StandardKey> key, const char *name,
                             bool enabled, auto slot) {
            QString text = QCoreApplication::translate(context, caption);
            if (key)
                text = withAccelerator(text, *key);
            QAction *a = menu->addAction(text);
            a->setObjectName(QString::fromLatin1(name));
            const QIcon icon = QIcon::fromTheme(QString::fromLatin1(name));
            if (!icon.isNull())
                a->setIcon(icon);
            a->setEnabled(enabled);
            connect(a, &QAction::triggered, this, slot);
        };
        const bool selected = m_line ? m_line->hasSelectedText() : m_text->textCursor().hasSelection();
        const bool undo = m_line ? m_line->isUndoAvailable() : m_text->document()->isUndoAvailable();
        const bool redo = m_line ? m_line->isRedoAvailable() : m_text->document()->isRedoAvailable();
        const bool empty = m_line ? m_line->text().isEmpty() : m_text->document()->isEmpty();
        const bool allSelected = m_line && m_line->selectedText().size() == m_line->text().size();
        add("&Undo", QKeySequence::Undo, "edit-undo", undo, [this] { m_line ? m_line->undo() : m_text->undo(); });
        add("&Redo", QKeySequence::Redo, "edit-redo", redo, [this] { m_line ? m_line->redo() : m_text->redo(); });
        menu->addSeparator();
        add("Cu&t", QKeySequence::Cut, "edit-cut", selected, [this] { m_line ? m_line->cut() : m_text->cut(); });
        add("&Copy", QKeySequence::Copy, "edit-copy", selected, [this] { m_line ? m_line->copy() : m_text->copy(); });
        add("&Paste", QKeySequence::Paste, "edit-paste", !content.isEmpty(), [this, content] {
            if (takesText())
                put(content);
        });
        add("Delete", std::nullopt, "edit-delete", selected, [this] {
            if (m_line) {
                m_line->del();
            } else {
                QTextCursor c = m_text->textCursor();
                c.removeSelectedText();
                m_text->setTextCursor(c);
            }
        });
        menu->addSeparator();
        add("Select All", QKeySequence::SelectAll, "select-all", !empty && !allSelected,
            [this] { m_line ? m_line->selectAll() : m_text->selectAll(); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

} // namespace qv
