#include "FormattedInsert.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>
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

// Where the toolkit may break a line: at white space, and beside the
// ideographs, kana and hangul of East Asian text. Other breaks it finds
// (after a hyphen, in Thai) are not counted: that only overstates a cost.
bool breaksLine(char16_t c)
{
    return c == u' ' || c == u'\t' || c == QChar::LineSeparator || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool startsItem(char16_t c) { return c == u'\t' || c == QChar::LineSeparator; }

QString familyOf(const QTextCharFormat &f)
{
    return f.hasProperty(QTextFormat::FontFamilies) ? f.fontFamilies().toStringList().join(u',') : QString();
}

constexpr std::uint64_t kNever = std::uint64_t(1) << 60;   // the cost of what cannot be kept

} // namespace

size_t FormattedInsert::FormatHash::operator()(const QTextCharFormat &f) const
{
    return qHashMulti(seed, f.fontWeight(), f.fontItalic(), f.fontUnderline(), f.fontPointSize(), familyOf(f));
}

FormattedInsert::FormattedInsert(QTextCursor &cursor, qsizetype sourceLength, std::uint64_t sourceRate)
    : m_cursor(cursor), m_source(sourceLength), m_sourceRate(std::max<std::uint64_t>(1, sourceRate)),
      m_indexes(16, FormatHash{QHashSeed::globalSeed()})
{
    m_cursor.beginEditBlock();
    m_cursor.removeSelectedText();
    m_cursorFormat = m_cursor.charFormat();
    m_lineFormat = m_cursor.blockFormat();
    const QTextBlock block = m_cursor.block();
    m_lineHasText = block.length() > 1;
    m_lineBefore = m_cursor.positionInBlock();
    m_lineAfter = block.length() - 1 - m_lineBefore;
    std::uint64_t fragments = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it)
        ++fragments;
    m_lineRuns = fragments > 0 ? fragments - 1 : 0;
    const QTextDocument *doc = m_cursor.document();
    const qreal width = doc ? doc->textWidth() : -1;
    m_lineWidth = 0;
    if (width > 0) {
        const qreal character = QFontMetricsF(doc->defaultFont()).averageCharWidth();
        m_lineWidth = std::max<qsizetype>(1, qsizetype(width / std::max<qreal>(1, character)));
    }
}

FormattedInsert::~FormattedInsert()
{
    endParagraph();
    putAll();
    m_cursor.endEditBlock();
}

void FormattedInsert::append(QStringView text, const QTextCharFormat &format)
{
    if (text.isEmpty())
        return;
    const qsizetype from = m_text.size();
    m_text.append(text);
    if (m_text.size() - m_paragraphStart > qsizetype(std::numeric_limits<quint32>::max()))
        m_tooLong = true;
    if (m_tooLong) {
        if (m_runs.size() == m_paragraphRuns)
            m_runs.push_back({0, formatIndex(format)});   // its first character's format
        return;
    }
    const auto end = quint32(m_text.size() - m_paragraphStart);
    const quint32 index = formatIndex(format);
    if (m_runs.size() > m_paragraphRuns && m_runs.back().format == index) {
        m_runs.back().end = end;
    } else {
        // A tab or a line break is laid out on its own already: a change of
        // format beside one only holds its fragment.
        if (m_runs.size() > m_paragraphRuns)
            m_changes += startsItem(m_text[from - 1].unicode()) || startsItem(m_text[from].unicode())
                             ? kBesideItemCost
                             : kRunCost;
        m_runs.push_back({end, index});
        ++m_stretchRuns;
    }
    if (m_lineWidth > 0) {
        for (qsizetype i = from; i < m_text.size(); ++i) {
            if (breaksLine(m_text[i].unicode()))
                endStretch();
            else
                ++m_stretch;
        }
    }
}

quint32 FormattedInsert::formatIndex(const QTextCharFormat &format)
{
    // Text that alternates finds its format a run or two back.
    for (Recent &r : m_recent) {
        if (r.index != quint32(-1) && r.format == format) {
            std::swap(r, m_recent[0]);
            return m_recent[0].index;
        }
    }
    const quint32 index = indexOf(format);
    m_recent[1] = std::move(m_recent[0]);
    m_recent[0] = {format, index};
    return index;
}

quint32 FormattedInsert::indexOf(const QTextCharFormat &format)
{
    if (const auto it = m_indexes.find(format); it != m_indexes.end())
        return it->second;
    if (!m_first)
        m_first = format;
    const Font font{familyOf(format), format.fontPointSize(), format.fontWeight(), format.fontItalic()};
    const bool newFont = std::find(m_fonts.begin(), m_fonts.end(), font) == m_fonts.end();
    quint32 index;
    if (newFont && m_fonts.size() >= size_t(kMaxFonts)) {
        const QTextCharFormat plain = simplified(format);
        const auto it = m_indexes.find(plain);
        index = it != m_indexes.end() ? it->second : added(plain);
        m_indexes.emplace(plain, index);
    } else {
        if (newFont)
            m_fonts.push_back(font);
        index = added(format);
    }
    m_indexes.emplace(format, index);
    return index;
}

quint32 FormattedInsert::added(const QTextCharFormat &format)
{
    QTextCharFormat keyed = format;
    const QString family = familyOf(format);
    if (!family.isEmpty())
        keyed.setProperty(kFamilyKey, family);
    m_formats.push_back(keyed);
    return quint32(m_formats.size() - 1);
}

// Bold, italic and underline in the family and size of the paste's first run.
QTextCharFormat FormattedInsert::simplified(const QTextCharFormat &format) const
{
    QTextCharFormat f;
    f.setFontWeight(format.fontWeight());
    f.setFontItalic(format.fontItalic());
    f.setFontUnderline(format.fontUnderline());
    if (m_first && m_first->hasProperty(QTextFormat::FontFamilies))
        f.setFontFamilies(m_first->fontFamilies().toStringList());
    if (m_first && m_first->hasProperty(QTextFormat::FontPointSize))
        f.setFontPointSize(m_first->fontPointSize());
    return f;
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
    endParagraph();
}

// A break opportunity: the stretch before it, where it is wider than a line,
// has each of its lines scanned to its end, every run in it looked at again.
void FormattedInsert::endStretch()
{
    if (m_stretch > m_lineWidth) {
        const auto lines = std::uint64_t(m_stretch / m_lineWidth);
        const std::uint64_t runLines = m_stretchRuns > kNever / lines ? kNever : m_stretchRuns * lines;
        m_scanned = std::min(kNever, m_scanned + runLines);
    }
    m_stretch = 0;
    m_stretchRuns = 1;   // the run in force goes on
}

void FormattedInsert::endParagraph()
{
    if (m_lineWidth > 0)
        endStretch();
    std::uint64_t cost = m_tooLong ? kNever : 0;
    if (!m_tooLong && m_runs.size() - m_paragraphRuns > 1)
        cost = std::min(kNever, m_changes + m_scanned * kScannedLineCost);
    m_paragraphs.push_back({m_text.size(), m_runs.size(), cost, m_alignment ? int(*m_alignment) : 0});
    m_paragraphStart = m_text.size();
    m_paragraphRuns = m_runs.size();
    m_tooLong = false;
    m_alignment.reset();
    m_changes = 0;
    m_scanned = 0;
    m_stretch = 0;
    m_stretchRuns = 0;
}

// Which paragraphs keep their formatting: all while the budget holds; past
// it, those whose formatting costs least for each of their characters, in
// steps of density of about a tenth, the step the budget runs out in taken
// in the order of the text.
std::vector<bool> FormattedInsert::kept() const
{
    const size_t n = m_paragraphs.size();
    std::uint64_t total = 0;
    for (const Paragraph &p : m_paragraphs)
        total = std::min(kNever, total + p.cost);
    const std::uint64_t plain =
        std::uint64_t(m_text.size() + m_lineBefore + m_lineAfter) + kParagraphCost * std::uint64_t(n);
    const qsizetype markup = m_source - std::max(2 * m_text.size(), m_spelled);
    const std::uint64_t fixed = m_lineRuns * kRunCost + (markup > 0 ? std::uint64_t(markup) / m_sourceRate : 0);
    const std::uint64_t whole = 2 * plain + kAllowance;
    const std::uint64_t budget = whole > fixed ? whole - fixed : 0;
    std::vector<bool> keep(n, true);
    if (total <= budget)
        return keep;

    constexpr int kSteps = 256;
    const auto step = [](std::uint64_t cost, qsizetype length) {
        const double density = double(cost) / double(std::max<qsizetype>(1, length));
        return std::min(kSteps - 1, int(8 * std::log2(1 + density)));
    };
    std::array<std::uint64_t, kSteps> sums{};
    qsizetype from = 0;
    for (const Paragraph &p : m_paragraphs) {
        if (p.cost > 0) {
            std::uint64_t &sum = sums[size_t(step(p.cost, p.textEnd - from))];
            sum = std::min(kNever, sum + p.cost);
        }
        from = p.textEnd;
    }
    std::uint64_t spent = 0;
    int threshold = 0;
    for (; threshold < kSteps && spent + sums[size_t(threshold)] <= budget; ++threshold)
        spent += sums[size_t(threshold)];
    from = 0;
    for (size_t i = 0; i < n; ++i) {
        const Paragraph &p = m_paragraphs[i];
        const int s = p.cost > 0 ? step(p.cost, p.textEnd - from) : -1;
        from = p.textEnd;
        if (s > threshold) {
            keep[i] = false;
        } else if (s == threshold) {
            keep[i] = spent + p.cost <= budget;
            if (keep[i])
                spent += p.cost;
        }
    }
    return keep;
}

void FormattedInsert::putAll()
{
    const std::vector<bool> keep = kept();
    const size_t n = m_paragraphs.size();
    const bool textAfter = m_lineAfter > 0;
    qsizetype from = 0;
    size_t run = 0;
    for (size_t i = 0; i < n; ++i) {
        const Paragraph &p = m_paragraphs[i];
        const bool last = i + 1 == n;
        // The block that takes the text after the cursor keeps the line's format.
        if (i > 0)
            m_cursor.insertBlock(last && textAfter ? m_lineFormat : QTextBlockFormat());
        if (keep[i]) {
            qsizetype at = from;
            for (; run < p.runEnd; ++run) {
                const qsizetype end = from + qsizetype(m_runs[run].end);
                pairSurrogates(m_text, at, end);
                m_cursor.insertText(m_text.sliced(at, end - at), m_formats[m_runs[run].format]);
                at = end;
            }
        } else if (p.textEnd > from) {
            pairSurrogates(m_text, from, p.textEnd);
            m_cursor.insertText(m_text.sliced(from, p.textEnd - from), m_cursorFormat);
        }
        run = p.runEnd;
        const bool joinsLine = (i == 0 && m_lineHasText) || (i > 0 && last && textAfter);
        if (p.alignment && !joinsLine) {
            QTextBlockFormat aligned;
            aligned.setAlignment(Qt::Alignment(p.alignment));
            m_cursor.mergeBlockFormat(aligned);
        }
        from = p.textEnd;
    }
}

} // namespace qv
