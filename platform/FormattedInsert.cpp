#include "FormattedInsert.h"

#include <QFontMetricsF>
#include <QFontInfo>
#include <QHashFunctions>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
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

// Whether two formats look alike: the same font, underlined alike.
bool looksAlike(const QTextCharFormat &a, const QTextCharFormat &b)
{
    return a.fontWeight() == b.fontWeight() && a.fontItalic() == b.fontItalic() &&
           a.fontUnderline() == b.fontUnderline() && a.fontPointSize() == b.fontPointSize() &&
           familyOf(a) == familyOf(b);
}

constexpr std::uint64_t kNever = std::uint64_t(1) << 60;   // the cost of what cannot be kept

std::uint64_t saturated(double cost) { return cost >= double(kNever) ? kNever : std::uint64_t(cost); }
std::uint64_t sum(std::uint64_t a, std::uint64_t b) { return std::min(kNever, a + b); }

// What the toolkit opens a face for.
struct Font {
    QString family;
    double size;
    int weight;
    bool italic;
    bool operator==(const Font &) const = default;
};
struct FontHash {
    size_t operator()(const Font &f) const { return qHashMulti(0, f.family, f.size, f.weight, f.italic); }
};
Font fontOf(const QTextCharFormat &f) { return {familyOf(f), f.fontPointSize(), f.fontWeight(), f.fontItalic()}; }

// Bold or not, italic or not: what a run past the font bound keeps of its font.
int styleOf(const Font &f) { return (f.weight >= QFont::Bold ? 2 : 0) | (f.italic ? 1 : 0); }

} // namespace

size_t FormattedInsert::FormatHash::operator()(const QTextCharFormat &f) const
{
    return qHashMulti(seed, f.fontWeight(), f.fontItalic(), f.fontUnderline(), f.fontPointSize(), familyOf(f));
}

FormattedInsert::FormattedInsert(QTextCursor &cursor)
    : m_cursor(cursor), m_indexes(16, FormatHash{QHashSeed::globalSeed()})
{
    m_cursor.beginEditBlock();
    m_cursor.removeSelectedText();
    m_lineFormat = m_cursor.blockFormat();
    const QTextBlock block = m_cursor.block();
    m_lineHasText = block.length() > 1;
    const int at = m_cursor.positionInBlock();
    m_lineBefore = at;
    m_lineAfter = block.length() - 1 - at;
    // The line's changes of format on either side of the cursor (one at the
    // cursor itself gives way to the paste's), and its formats beside it.
    std::optional<QTextCharFormat> previous;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int start = fragment.position() - block.position(), end = start + fragment.length();
        const QTextCharFormat format = fragment.charFormat();
        if (previous && !looksAlike(*previous, format)) {
            if (start < at)
                ++m_changesBefore;
            else if (start > at)
                ++m_changesAfter;
        }
        if (start < at && at <= end)
            m_formatBefore = format;
        if (start <= at && at < end)
            m_formatAfter = format;
        previous = format;
    }
    // Lines are counted only where they wrap, in a window.
    const QTextDocument *doc = m_cursor.document();
    if (doc && doc->textWidth() > 0) {
        const QFont font = doc->defaultFont();
        m_windowSize = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
        const qreal character = QFontMetricsF(font).averageCharWidth();
        m_lineChars = std::max<qreal>(1, doc->textWidth() / std::max<qreal>(1, character));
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
                             : kChangeCost;
        m_runs.push_back({end, index});
        ++m_stretchRuns;
        m_ratio = sizeRatio(m_formats[index]);
    }
    if (m_lineChars > 0) {
        for (qsizetype i = from; i < m_text.size(); ++i) {
            if (breaksLine(m_text[i].unicode())) {
                endStretch();
            } else {
                ++m_stretch;
                m_stretchWidth += m_ratio;
            }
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
    const quint32 index = added(format);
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

// A character's width in this format, in characters of the window's font.
double FormattedInsert::sizeRatio(const QTextCharFormat &format) const
{
    const double size = format.fontPointSize();
    return size > 0 && m_windowSize > 0 ? size / m_windowSize : 1;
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
// has each of its lines laid out to its end, every run in it looked at again;
// at the window's size for its text, at its runs' sizes for its formatting.
void FormattedInsert::endStretch()
{
    if (m_stretch > 0) {
        const double plainLines = std::floor(double(m_stretch) / m_lineChars);
        const double lines = std::floor(m_stretchWidth / m_lineChars);
        const double scanned = double(m_stretch) * double(kScanCost);
        const double plain = plainLines * (scanned + double(kRunLineCost));
        const double rich = lines * (scanned + double(m_stretchRuns) * double(kRunLineCost));
        m_plainScan = sum(m_plainScan, saturated(plain));
        if (rich > plain)
            m_extraScan = sum(m_extraScan, saturated(rich - plain));
        m_longest = std::max(m_longest, m_stretch);
    }
    m_stretch = 0;
    m_stretchWidth = 0;
    m_stretchRuns = 1;   // the run in force goes on
}

void FormattedInsert::endParagraph()
{
    if (m_lineChars > 0)
        endStretch();
    const auto length = std::uint64_t(m_text.size() - m_paragraphStart);
    const std::uint64_t text = sum(saturated(double(length) * double(kCharCost)), sum(kParagraphCost, m_plainScan));
    const std::uint64_t formatting = m_tooLong ? kNever : sum(m_changes, m_extraScan);
    m_paragraphs.push_back({m_text.size(), m_runs.size(), text, formatting, m_longest,
                            m_alignment ? int(*m_alignment) : 0});
    m_paragraphStart = m_text.size();
    m_paragraphRuns = m_runs.size();
    m_tooLong = false;
    m_alignment.reset();
    m_changes = 0;
    m_plainScan = 0;
    m_extraScan = 0;
    m_longest = 0;
    m_stretch = 0;
    m_stretchWidth = 0;
    m_stretchRuns = 0;
    m_ratio = 1;
}

// The first paragraph joins the line's text before the cursor, the last its
// text after: each is laid out again with it, and a change of format where
// the paste meets it is one more.
void FormattedInsert::joinLine()
{
    const auto line = [this](Paragraph &p, qsizetype characters, std::uint64_t changes, const QTextCharFormat &beside,
                             size_t run) {
        p.text = sum(p.text, saturated(double(characters) * double(kCharCost)));
        p.formatting = sum(p.formatting, changes * kChangeCost);
        if (!looksAlike(m_formats[m_runs[run].format], beside))
            p.formatting = sum(p.formatting, kChangeCost);
    };
    Paragraph &first = m_paragraphs.front();
    const size_t firstRun = 0;
    if (m_lineBefore > 0 && first.runEnd > firstRun)
        line(first, m_lineBefore, m_changesBefore, m_formatBefore, firstRun);
    else if (m_lineBefore > 0)
        first.text = sum(first.text, saturated(double(m_lineBefore) * double(kCharCost)));
    Paragraph &last = m_paragraphs.back();
    const size_t lastStart = m_paragraphs.size() > 1 ? m_paragraphs[m_paragraphs.size() - 2].runEnd : 0;
    if (m_lineAfter > 0 && last.runEnd > lastStart)
        line(last, m_lineAfter, m_changesAfter, m_formatAfter, last.runEnd - 1);
    else if (m_lineAfter > 0)
        last.text = sum(last.text, saturated(double(m_lineAfter) * double(kCharCost)));
}

// The format each format read is put in with: its own where its font is
// one of those kept, else bold, italic and underline in the family and size
// most of the paste's characters have. The fonts kept are the longest run of
// them in the order the paste first uses them that leaves room, within
// kMaxFonts, for the fonts the later ones fall back to.
std::vector<quint32> FormattedInsert::boundFonts()
{
    const size_t formats = m_formats.size();
    std::vector<quint32> formatOf(formats);
    for (size_t i = 0; i < formats; ++i)
        formatOf[i] = quint32(i);
    std::vector<size_t> fontOfFormat(formats);
    std::vector<Font> fonts;
    std::unordered_map<Font, size_t, FontHash> fontIndex;
    for (size_t i = 0; i < formats; ++i) {
        const Font font = fontOf(m_formats[i]);
        const auto [it, added] = fontIndex.emplace(font, fonts.size());
        if (added)
            fonts.push_back(font);
        fontOfFormat[i] = it->second;
    }
    if (fonts.size() <= size_t(kMaxFonts))
        return formatOf;

    // The family and size most characters have; the first of those as many.
    std::vector<qsizetype> characters(formats, 0);
    size_t run = 0;
    for (const Paragraph &p : m_paragraphs) {
        quint32 from = 0;
        for (; run < p.runEnd; ++run) {
            characters[m_runs[run].format] += qsizetype(m_runs[run].end) - qsizetype(from);
            from = m_runs[run].end;
        }
    }
    struct Face {
        QString family;
        double size;
        bool operator==(const Face &) const = default;
    };
    struct FaceHash {
        size_t operator()(const Face &f) const { return qHashMulti(0, f.family, f.size); }
    };
    std::unordered_map<Face, qsizetype, FaceHash> faceCharacters;
    for (size_t i = 0; i < formats; ++i) {
        const Font &font = fonts[fontOfFormat[i]];
        faceCharacters[{font.family, font.size}] += characters[i];
    }
    size_t most = 0;
    qsizetype mostCharacters = -1;
    for (size_t i = 0; i < formats; ++i) {
        const Font &font = fonts[fontOfFormat[i]];
        if (const qsizetype c = faceCharacters[{font.family, font.size}]; c > mostCharacters) {
            most = i;
            mostCharacters = c;
        }
    }
    const QTextCharFormat face = m_formats[most];
    const Font mostFont = fonts[fontOfFormat[most]];

    // Where each style's fallback font stands among the fonts, if anywhere.
    constexpr size_t kNone = size_t(-1);
    size_t fallbackAt[4];
    for (int style = 0; style < 4; ++style) {
        const Font fallback{mostFont.family, mostFont.size, style & 2 ? int(QFont::Bold) : int(QFont::Normal),
                            bool(style & 1)};
        const auto it = fontIndex.find(fallback);
        fallbackAt[style] = it == fontIndex.end() ? kNone : it->second;
    }
    // The styles of the fonts from each on.
    std::vector<unsigned> stylesFrom(fonts.size() + 1, 0);
    for (size_t i = fonts.size(); i-- > 0;)
        stylesFrom[i] = stylesFrom[i + 1] | (1u << styleOf(fonts[i]));
    size_t keptFonts = fonts.size();
    for (;; --keptFonts) {
        size_t count = keptFonts;
        for (int style = 0; style < 4; ++style) {
            if ((stylesFrom[keptFonts] >> style & 1) && (fallbackAt[style] == kNone || fallbackAt[style] >= keptFonts))
                ++count;
        }
        if (count <= size_t(kMaxFonts) || keptFonts == 0)
            break;
    }
    for (size_t i = 0; i < formats; ++i) {
        if (fontOfFormat[i] < keptFonts)
            continue;
        const QTextCharFormat &g = m_formats[i];
        QTextCharFormat f;
        f.setFontWeight(g.fontWeight() >= QFont::Bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(g.fontItalic());
        f.setFontUnderline(g.fontUnderline());
        if (face.hasProperty(QTextFormat::FontFamilies))
            f.setFontFamilies(face.fontFamilies().toStringList());
        if (face.hasProperty(QTextFormat::FontPointSize))
            f.setFontPointSize(face.fontPointSize());
        formatOf[i] = indexOf(f);
    }
    return formatOf;
}

// Which paragraphs keep their formatting: all where all of it costs at most
// twice the text and a paste; else each whose own costs at most twice its text.
std::vector<bool> FormattedInsert::kept() const
{
    std::uint64_t text = 0, formatting = 0;
    for (const Paragraph &p : m_paragraphs) {
        text = sum(text, p.text);
        formatting = sum(formatting, p.formatting);
    }
    std::vector<bool> keep(m_paragraphs.size(), true);
    if (formatting <= 2 * sum(text, kPasteCost))
        return keep;
    for (size_t i = 0; i < m_paragraphs.size(); ++i)
        keep[i] = m_paragraphs[i].formatting <= 2 * m_paragraphs[i].text;
    return keep;
}

// The one format a paragraph that gives its formatting up comes in.
QTextCharFormat FormattedInsert::givenUp(size_t paragraph, const std::vector<quint32> &formatOf,
                                         std::vector<qsizetype> &scratch) const
{
    if (paragraph == 0 && m_lineBefore > 0)
        return m_formatBefore;
    const Paragraph &p = m_paragraphs[paragraph];
    const size_t first = paragraph > 0 ? m_paragraphs[paragraph - 1].runEnd : 0;
    if (first == p.runEnd)
        return {};
    // Most characters; of formats with as many, the fewest of bold, italic
    // and underline, then the first.
    for (size_t run = first, from = 0; run < p.runEnd; from = m_runs[run++].end)
        scratch[formatOf[m_runs[run].format]] += qsizetype(m_runs[run].end) - qsizetype(from);
    const auto marks = [](const QTextCharFormat &f) {
        return int(f.fontWeight() >= QFont::Bold) + int(f.fontItalic()) + int(f.fontUnderline());
    };
    quint32 best = formatOf[m_runs[first].format];
    qsizetype most = -1;
    for (size_t run = first; run < p.runEnd; ++run) {
        const quint32 f = formatOf[m_runs[run].format];
        const qsizetype c = scratch[f];
        if (c > most || (c == most && marks(m_formats[f]) < marks(m_formats[best]))) {
            best = f;
            most = c;
        }
        scratch[f] = -1;   // weighed
    }
    for (size_t run = first; run < p.runEnd; ++run)
        scratch[formatOf[m_runs[run].format]] = 0;
    QTextCharFormat format = m_formats[best];
    const double ratio = sizeRatio(format);
    if (m_lineChars > 0 && ratio > 1 && double(p.longest) * ratio >= m_lineChars) {
        format.clearProperty(QTextFormat::FontPointSize);
        format.clearProperty(QTextFormat::FontFamilies);
        format.clearProperty(kFamilyKey);
    }
    return format;
}

void FormattedInsert::putAll()
{
    joinLine();
    const std::vector<quint32> formatOf = boundFonts();
    const std::vector<bool> keep = kept();
    std::vector<qsizetype> scratch(m_formats.size(), 0);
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
                m_cursor.insertText(m_text.sliced(at, end - at), m_formats[formatOf[m_runs[run].format]]);
                at = end;
            }
        } else if (p.textEnd > from) {
            pairSurrogates(m_text, from, p.textEnd);
            m_cursor.insertText(m_text.sliced(from, p.textEnd - from), givenUp(i, formatOf, scratch));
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
