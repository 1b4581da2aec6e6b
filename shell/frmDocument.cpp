#include "frmDocument.h"

#include "HtmlImport.h"
#include "Rtf.h"
#include "Twips.h"
#include "frmMain.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace qv {

namespace {

// The editor's own copy (ctrl+c, ctrl+x, a drag) as rich text beside the
// text. The toolkit's HTML of a selection that begins inside a paragraph
// leaves that paragraph's format out, its alignment with it (it keeps the
// last paragraph's, begun or not); so the selection is written whole
// paragraphs, the first with the format it has in the window.
class DocumentEditor final : public QTextEdit {
public:
    using QTextEdit::QTextEdit;

protected:
    QMimeData *createMimeDataFromSelection() const override
    {
        QMimeData *data = QTextEdit::createMimeDataFromSelection();
        const QTextCursor selected = textCursor();
        const QTextBlock first = document()->findBlock(selected.selectionStart());
        if (!data || !selected.hasSelection() || selected.selectionStart() == first.position())
            return data;
        // The toolkit writes its formats when first asked: asked now, so that
        // its HTML is not written over this one.
        data->html();
        QTextDocument copy;
        QTextCursor into(&copy);
        into.insertFragment(QTextDocumentFragment(selected));
        into.setPosition(0);
        into.setBlockFormat(first.blockFormat());
        data->setHtml(QTextDocumentFragment(&copy).toHtml());
        return data;
    }
};

} // namespace

frmDocument::frmDocument(std::shared_ptr<Clipboard> clipboard, QWidget *parent)
    : QWidget(parent), m_rtfText(new DocumentEditor(this))
{
    setObjectName(QStringLiteral("frmDocument"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_rtfText->setObjectName(QStringLiteral("rtfText"));
    m_rtfText->setAcceptRichText(true);
    m_rtfText->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The toolbar's copy carries formatting as RTF in the text; the editor's own
    // copy (ctrl+c) and a drag as rich text beside it.
    TextEntry::install(m_rtfText, *this, std::move(clipboard));
    connect(m_rtfText, &QTextEdit::cursorPositionChanged, this, &frmDocument::rtfText_SelChange);
    connect(m_rtfText, &QTextEdit::selectionChanged, this, &frmDocument::rtfText_SelChange);
}

QString frmDocument::admitted(const QString &text) const { return text; }

bool frmDocument::insert(const ClipboardContent &content)
{
    if (!content.html.isEmpty()) {
        QTextCursor c = m_rtfText->textCursor();
        insertHtml(c, content.html);
        m_rtfText->setTextCursor(c);
    } else {
        replaceSelectionWithRtf(content.text);
    }
    return true;
}

void frmDocument::Form_Load() { Form_Resize(); }

void frmDocument::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmDocument::Form_Resize()
{
    // A margin of 100 twips on every side; lines wrap 400 twips short of the box.
    const double w = pixelsToTwips(width()) - 200;
    const double h = pixelsToTwips(height()) - 200;
    if (w <= 0 || h <= 0)
        return;   // too small to lay out (minimized)
    m_rtfText->setGeometry(twipsToPixels(100), twipsToPixels(100), twipsToPixels(w), twipsToPixels(h));
    m_rtfText->setLineWrapColumnOrWidth(qMax(1, twipsToPixels(w - 400)));
}

namespace {

bool formatHas(const QTextCharFormat &f, frmDocument::Attribute a)
{
    switch (a) {
    case frmDocument::Bold:
        return f.fontWeight() >= QFont::Bold;
    case frmDocument::Italic:
        return f.fontItalic();
    case frmDocument::Underline:
        return f.fontUnderline();
    }
    return false;
}

} // namespace

bool frmDocument::selectionHas(Attribute attribute) const
{
    const QTextCursor c = m_rtfText->textCursor();
    if (!c.hasSelection())
        return formatHas(m_rtfText->currentCharFormat(), attribute);
    // Every character of the selection must have it.
    const int start = c.selectionStart(), end = c.selectionEnd();
    for (QTextBlock b = m_rtfText->document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= start || f.position() >= end)
                continue;
            if (!formatHas(f.charFormat(), attribute))
                return false;
        }
    }
    return true;
}

void frmDocument::toggle(Attribute attribute)
{
    const bool on = !selectionHas(attribute);
    QTextCharFormat f;
    switch (attribute) {
    case Bold:
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        break;
    case Italic:
        f.setFontItalic(on);
        break;
    case Underline:
        f.setFontUnderline(on);
        break;
    }
    m_rtfText->mergeCurrentCharFormat(f);
}

int frmDocument::alignment() const
{
    const QTextCursor c = m_rtfText->textCursor();
    QTextBlock b = m_rtfText->document()->findBlock(c.selectionStart());
    const QTextBlock last = m_rtfText->document()->findBlock(c.selectionEnd());
    int result = -2;
    for (; b.isValid(); b = b.next()) {
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        const int v = (a & Qt::AlignHCenter) ? 2 : (a & Qt::AlignRight) ? 1 : 0;
        if (result == -2)
            result = v;
        else if (result != v)
            return -1;
        if (b == last)
            break;
    }
    return result < 0 ? 0 : result;
}

void frmDocument::setAlignment(int alignment)
{
    m_rtfText->setAlignment(alignment == 2 ? Qt::AlignHCenter : alignment == 1 ? Qt::AlignRight : Qt::AlignLeft);
    rtfText_SelChange();
}

void frmDocument::rtfText_SelChange()
{
    if (MainForm)
        MainForm->showSelectionFormat(selectionHas(Bold), selectionHas(Italic), selectionHas(Underline),
                                      alignment());
}

QString frmDocument::selectionRtf() const
{
    return QString::fromLatin1(rtf::selectionToRtf(m_rtfText->textCursor()));
}

void frmDocument::replaceSelectionWithRtf(const QString &text)
{
    QTextCursor c = m_rtfText->textCursor();
    if (text.isEmpty())
        c.removeSelectedText();
    else
        rtf::insert(c, text.toUtf8());
    m_rtfText->setTextCursor(c);
}

} // namespace qv
