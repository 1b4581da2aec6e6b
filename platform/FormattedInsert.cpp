#include "FormattedInsert.h"

#include <QTextBlock>

#include <limits>

namespace qv {

namespace {

// A surrogate without its other half is no character: it shows as U+FFFD.
void pairSurrogates(QString &s, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        if (s[i].isHighSurrogate() && i + 1 < to && s[i + 1].isLowSurrogate())
            ++i;
        else if (s[i].isSurrogate())
            s[i] = QChar(QChar::ReplacementCharacter);
    }
}

} // namespace

FormattedInsert::FormattedInsert(QTextCursor &cursor) : m_cursor(cursor)
{
    m_cursor.beginEditBlock();
    m_cursor.removeSelectedText();
    m_lineHasText = m_cursor.block().length() > 1;
}

FormattedInsert::~FormattedInsert()
{
    put();
    m_cursor.endEditBlock();
}

void FormattedInsert::append(QStringView text, const QTextCharFormat &format)
{
    if (text.isEmpty())
        return;
    m_text.append(text);
    if (m_text.size() > std::numeric_limits<quint32>::max())
        m_tooLong = true;
    if (m_tooLong) {
        if (m_runs.empty())
            m_runs.push_back({0, formatIndex(format)});   // its first character's format
        return;
    }
    const auto end = quint32(m_text.size());
    if (!m_runs.empty() && m_formats[m_runs.back().format] == format)
        m_runs.back().end = end;
    else
        m_runs.push_back({end, formatIndex(format)});
}

quint32 FormattedInsert::formatIndex(const QTextCharFormat &format)
{
    // Text that alternates finds its format a run or two back; a few formats
    // are looked through; past that a format may be kept twice, never
    // looked for at length.
    for (size_t back = 1; back <= 2 && back <= m_runs.size(); ++back) {
        const quint32 i = m_runs[m_runs.size() - back].format;
        if (m_formats[i] == format)
            return i;
    }
    if (m_formats.size() <= 32) {
        for (size_t i = 0; i < m_formats.size(); ++i) {
            if (m_formats[i] == format)
                return quint32(i);
        }
    }
    m_formats.push_back(format);
    return quint32(m_formats.size() - 1);
}

void FormattedInsert::setAlignment(Qt::Alignment alignment)
{
    if (alignment)
        m_alignment = alignment;
    else
        m_alignment.reset();
}

void FormattedInsert::newParagraph()
{
    put();
    m_cursor.insertBlock(QTextBlockFormat());
    m_first = false;
}

void FormattedInsert::put()
{
    if (m_runs.empty()) {
        // nothing to put in
    } else if (!m_tooLong && qsizetype(m_runs.size()) <= kFreeRuns + m_text.size() / kCharactersPerRun) {
        qsizetype from = 0;
        for (const Run &run : m_runs) {
            pairSurrogates(m_text, from, run.end);
            m_cursor.insertText(m_text.sliced(from, run.end - from), m_formats[run.format]);
            from = run.end;
        }
    } else {
        QTextCharFormat plain = m_formats[m_runs.front().format];
        plain.setFontWeight(QFont::Normal);
        plain.setFontItalic(false);
        plain.setFontUnderline(false);
        pairSurrogates(m_text, 0, m_text.size());
        m_cursor.insertText(m_text, plain);
    }
    if (m_alignment && !(m_first && m_lineHasText)) {
        QTextBlockFormat aligned;
        aligned.setAlignment(*m_alignment);
        m_cursor.mergeBlockFormat(aligned);
    }
    m_text.truncate(0);
    m_runs.clear();
    m_tooLong = false;
    m_alignment.reset();
}

} // namespace qv
