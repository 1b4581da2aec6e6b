#include "Controls.h"

#include "LineBreaks.h"

#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <limits>

namespace qv {

TextBox::TextBox(const QString &name, int index, bool multiLine, int maxLength, QWidget *parent,
                 std::shared_ptr<Clipboard> clipboard)
    : QWidget(parent), Control(ControlKind::TextBox, this, name, index), m_multiLine(multiLine),
      m_maxLength(maxLength)
{
    QWidget *ed;
    if (multiLine) {
        m_plain = new FocusReporting<QTextEdit>(*this, this);
        m_plain->setAcceptRichText(false);
        m_plain->setTabChangesFocus(true);
        m_plain->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_plain->setFrameShape(QFrame::Box);
        m_plain->document()->setDocumentMargin(1);
        // Only a change of the text counts: the line height is a format.
        connect(m_plain->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
            if (!m_updating && (removed || added)) {
                m_edited = true;
                m_stale = true;
            }
        });
        connect(m_plain, &QTextEdit::textChanged, this, [this] { editorChanged(); });
        TextEntry::install(m_plain, *this, std::move(clipboard));
        ed = m_plain;
        applyLineHeight();
    } else {
        m_line = new FocusReporting<QLineEdit>(*this, this);
        // A box without a limit of its own holds whatever a file brings, beyond
        // the editor's usual 32,767 characters.
        m_line->setMaxLength(maxLength > 0 ? maxLength : std::numeric_limits<int>::max());
        connect(m_line, &QLineEdit::textChanged, this, [this] {
            m_edited = true;
            editorChanged();
        });
        TextEntry::install(m_line, *this, std::move(clipboard));
        ed = m_line;
    }
    setFocusProxy(ed);
    setBackColor(kWhite);
}

QWidget *TextBox::editor() const { return m_plain ? static_cast<QWidget *>(m_plain) : m_line; }

void TextBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    editor()->setGeometry(rect());
}

void TextBox::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_plain)
        applyLineHeight();
}

// Lines stand one em apart, as in the faces the forms were laid out for, so a
// box shows as many lines as its height holds. Every paragraph has this
// format, and a new one takes it from the one it is split from, so no edit
// ever has to set it.
void TextBox::applyLineHeight()
{
    const QFont f = font();
    const double em = f.pointSizeF() > 0 ? f.pointSizeF() * m_plain->logicalDpiY() / 72.0 : QFontInfo(f).pixelSize();
    if (em == m_lineHeight)
        return;
    m_lineHeight = em;
    QTextBlockFormat format;
    format.setLineHeight(em, QTextBlockFormat::FixedHeight);
    QScopedValueRollback updating(m_updating, true);
    // A format is no edit to undo. The font changes as the form is made,
    // before anything is typed.
    QTextDocument *doc = m_plain->document();
    doc->setUndoRedoEnabled(false);
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(format);
    doc->setUndoRedoEnabled(true);
}

QString TextBox::Text() const
{
    if (m_line)
        return m_line->text();
    if (m_stale) {
        m_text = withCrLf(m_plain->document()->toRawText());
        m_stale = false;
    }
    return m_text;
}

void TextBox::setText(const QString &text)
{
    // What code sets in a one-line box stays as it is (Open gives a file's
    // line breaks as CR LF); a multi-line editor knows only paragraphs.
    const QString t = fitted(m_plain ? withCrLf(text) : text,
                             m_maxLength > 0 ? m_maxLength : std::numeric_limits<qsizetype>::max());
    if (t == Text())
        return;
    {
        QScopedValueRollback updating(m_updating, true);
        if (m_plain) {
            // As the editor's own setPlainText, with the paragraphs' format kept.
            QTextDocument *doc = m_plain->document();
            const QTextBlockFormat format = doc->firstBlock().blockFormat();
            doc->setUndoRedoEnabled(false);
            doc->clear();
            QTextCursor c(doc);
            c.setBlockFormat(format);
            c.insertText(withLf(t));
            doc->setUndoRedoEnabled(true);
            m_plain->setTextCursor(QTextCursor(doc));
            m_text = t;
            m_stale = false;
        } else {
            m_line->setText(t);
            if (!m_line->hasFocus())
                m_line->setCursorPosition(0);   // show the text from its beginning, as typed
        }
    }
    m_edited = false;
    fire(onChange);
}

bool TextBox::isBlank(bool spacesCount) const
{
    const auto spaces = [](QStringView s) { return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' '; }); };
    if (m_line)
        return spacesCount ? spaces(m_line->text()) : m_line->text().isEmpty();
    const QTextDocument *doc = m_plain->document();
    if (doc->isEmpty())
        return true;
    // A line break is not a space.
    return spacesCount && doc->blockCount() == 1 && spaces(doc->firstBlock().text());
}

void TextBox::composing(bool on)
{
    m_composing = on;
    if (on)
        return;
    // The composition is one change, checked once whatever ended it has been
    // handled: an input method commits as the focus moves, a menu opens or a
    // window does, and a message box must never open inside another widget's
    // handling of an event (the menu bar's, a click's on another box).
    m_compositionEnded = true;
    QMetaObject::invokeMethod(this, &TextBox::checkComposition, Qt::QueuedConnection);
}

void TextBox::checkComposition()
{
    if (!m_compositionEnded)
        return;
    m_compositionEnded = false;
    editorChanged();
}

void TextBox::editorChanged()
{
    if (m_updating || m_composing || !m_edited)
        return;
    m_edited = false;
    fire(onChange);
}

qsizetype TextBox::length() const
{
    if (m_line)
        return m_line->text().size();
    const QTextDocument *doc = m_plain->document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

qsizetype TextBox::selectedLength() const
{
    if (m_line)
        return m_line->selectedText().size();
    const QTextCursor c = m_plain->textCursor();
    if (!c.hasSelection())
        return 0;
    const QTextDocument *doc = m_plain->document();
    return c.selectionEnd() - c.selectionStart() + doc->findBlock(c.selectionEnd()).blockNumber() -
           doc->findBlock(c.selectionStart()).blockNumber();
}

qsizetype TextBox::room(qsizetype freed) const
{
    if (m_maxLength <= 0)
        return std::numeric_limits<qsizetype>::max();   // no limit, whatever goes
    return m_maxLength - length() + selectedLength() + freed;
}

QString TextBox::admitted(const QString &text) const { return admittedOver(text, {}); }

QString TextBox::admittedOver(const QString &text, const QString &replaced) const
{
    const QString t = fitted(withCrLf(text), room(withCrLf(replaced).size()));
    return m_plain ? withLf(t) : t;
}

bool TextBox::insert(const ClipboardContent &content)
{
    const QString offered = withCrLf(content.text);
    const QString t = fitted(offered, room());
    if (!t.isEmpty()) {
        if (m_plain) {
            QTextCursor c = m_plain->textCursor();
            c.beginEditBlock();
            c.insertText(withLf(t));
            c.endEditBlock();
            m_plain->setTextCursor(c);
        } else {
            // The insertion is an undo step of its own, as the editor's own
            // paste is. The editor begins a step when its cursor moves or a
            // selection goes, and when an empty editor is cleared: without
            // one, a paste into a box emptied by a deletion would join it.
            const auto newStep = [this] {
                if (m_line->text().isEmpty()) {
                    m_line->clear();
                } else if (!m_line->hasSelectedText()) {
                    const int at = m_line->cursorPosition();
                    m_line->setCursorPosition(at > 0 ? at - 1 : at + 1);
                    m_line->setCursorPosition(at);
                }
            };
            newStep();
            m_line->insert(t);
            newStep();
        }
    }
    return t.size() == offered.size();
}

void TextBox::setBackColor(const QColor &c)
{
    // The editor covers the whole box: its base is the box's colour, enabled
    // or not. A palette of its own only where the colour differs from what it
    // would show in any state.
    rememberBackColor(c);
    QWidget *ed = editor();
    const QPalette &shown = ed->palette();
    if (shown.color(QPalette::Active, QPalette::Base) == c && shown.color(QPalette::Inactive, QPalette::Base) == c &&
        shown.color(QPalette::Disabled, QPalette::Base) == c)
        return;
    QPalette p = shown;
    p.setColor(QPalette::Base, c);
    ed->setPalette(p);
}

} // namespace qv
