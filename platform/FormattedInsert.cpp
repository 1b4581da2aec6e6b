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
    // Lines are counted only where they wrap, in a window.
    const QTextDocument *doc = m_cursor.document();
    if (doc && doc->textWidth() > 0) {
        const QFont font = doc->defaultFont();
        m_windowSize = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
        const qreal character = QFontMetricsF(font).averageCharWidth();
        m_lineChars = std::max<qreal>(1, doc->textWidth() / std::max<qreal>(1, character));
    }
    if (m_lineHasText)
        readLine(block, at);
    // The first paragraph goes on with the line's stretch before the cursor.
    m_stretch = m_openBefore;
}

// What the line at the cursor costs the toolkit again when the paste joins
// it: its changes of format on either side of the cursor (one at the cursor
// itself gives way to the paste's), its formats beside it, its tabs and line
// breaks, and its stretches: those the paste continues and the others.
void FormattedInsert::readLine(const QTextBlock &block, int at)
{
    const QString text = block.text();
    std::optional<QTextCharFormat> previous;
    Stretch stretch;
    bool after = false;     // past the cursor
    bool leading = true;    // in the stretch that begins there
    const auto close = [&] {
        if (!after) {
            addScan(m_scanBefore, stretch);
        } else if (leading) {
            m_openAfter = stretch.chars > 0 ? stretch : Stretch{};
            leading = false;
        } else {
            addScan(m_scanAfter, stretch);
        }
        stretch = {0, 0, 1};   // the run in force goes on
    };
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
        const double ratio = sizeRatio(format);
        bool counted = false;   // this fragment's run, in the stretch
        for (int i = start; i < end; ++i) {
            if (i == at && !after) {
                m_openBefore = stretch.chars > 0 ? stretch : Stretch{};
                stretch = {};
                after = true;
                counted = false;
            }
            if (!counted) {
                ++stretch.runs;
                counted = true;
            }
            const char16_t c = text[i].unicode();
            if (startsItem(c))
                ++(after ? m_itemsAfter : m_itemsBefore);
            if (breaksLine(c)) {
                close();
            } else {
                ++stretch.chars;
                stretch.width += ratio;
            }
        }
    }
    if (!after)
        m_openBefore = stretch.chars > 0 ? stretch : Stretch{};
    else
        close();
}

void FormattedInsert::finish()
{
    if (m_finished)
        return;
    endParagraph(true);
    putAll();
    m_cursor.endEditBlock();
    m_finished = true;
}

FormattedInsert::~FormattedInsert()
{
    if (!m_finished)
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
        if (m_runs.size() > m_paragraphRuns)
            m_changes = sum(m_changes, kChangeCost);
        m_runs.push_back({end, index});
        ++m_stretch.runs;
        m_ratio = sizeRatio(m_formats[index]);
    }
    for (qsizetype i = from; i < m_text.size(); ++i) {
        const char16_t c = m_text[i].unicode();
        if (startsItem(c))
            ++m_items;
        if (m_lineChars <= 0)
            continue;
        if (breaksLine(c)) {
            endStretch();
        } else {
            ++m_stretch.chars;
            m_stretch.width += m_ratio;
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

// What a stretch ended by a break opportunity costs where it is wider than
// a line: each of its lines laid out to its end, every run in it looked at
// again; at the window's size for its text, at its runs' sizes for its
// formatting.
void FormattedInsert::addScan(Scan &scan, const Stretch &stretch) const
{
    if (stretch.chars == 0 || m_lineChars <= 0)
        return;
    const double plainLines = std::floor(double(stretch.chars) / m_lineChars);
    const double lines = std::floor(stretch.width / m_lineChars);
    const double scanned = double(stretch.chars) * double(kScanCost);
    const double plain = plainLines * (scanned + double(kRunLineCost));
    const double rich = lines * (scanned + double(stretch.runs) * double(kRunLineCost));
    scan.plain = sum(scan.plain, saturated(plain));
    if (rich > plain)
        scan.extra = sum(scan.extra, saturated(rich - plain));
}

void FormattedInsert::endStretch()
{
    addScan(m_scan, m_stretch);
    m_longest = std::max(m_longest, m_stretch.chars);
    m_stretch = {0, 0, 1};   // the run in force goes on
}

// The first paragraph counts the line's stretches before the cursor, the
// last those after it, the stretch that begins there continuing its own.
void FormattedInsert::endParagraph(bool last)
{
    const bool first = m_paragraphs.empty();
    if (last) {
        m_stretch.chars += m_openAfter.chars;
        m_stretch.width += m_openAfter.width;
        m_stretch.runs += m_openAfter.runs;
    }
    if (m_lineChars > 0)
        endStretch();
    if (first) {
        m_scan.plain = sum(m_scan.plain, m_scanBefore.plain);
        m_scan.extra = sum(m_scan.extra, m_scanBefore.extra);
    }
    if (last) {
        m_scan.plain = sum(m_scan.plain, m_scanAfter.plain);
        m_scan.extra = sum(m_scan.extra, m_scanAfter.extra);
    }
    const auto length = std::uint64_t(m_text.size() - m_paragraphStart);
    const std::uint64_t text = sum(sum(saturated(double(length) * double(kCharCost)), m_items * kItemCost),
                                   sum(kParagraphCost, m_scan.plain));
    m_paragraphs.push_back({m_text.size(), m_runs.size(), text, m_tooLong ? kNever : m_changes, m_scan.extra, m_longest,
                            m_alignment ? int(*m_alignment) : 0});
    m_paragraphStart = m_text.size();
    m_paragraphRuns = m_runs.size();
    m_tooLong = false;
    m_alignment.reset();
    m_changes = 0;
    m_items = 0;
    m_scan = {};
    m_longest = 0;
    m_stretch = {};
    m_ratio = 1;
}

// The first paragraph joins the line's text before the cursor, the last its
// text after: each is laid out again with it, and a change of format where
// the paste meets it is one more.
void FormattedInsert::joinLine()
{
    const auto line = [this](Paragraph &p, qsizetype characters, std::uint64_t items, std::uint64_t changes,
                             const QTextCharFormat &beside, std::optional<size_t> run) {
        p.text = sum(p.text, sum(saturated(double(characters) * double(kCharCost)), items * kItemCost));
        p.changes = sum(p.changes, changes * kChangeCost);
        if (run && !looksAlike(m_formats[m_runs[*run].format], beside))
            p.changes = sum(p.changes, kChangeCost);
    };
    Paragraph &first = m_paragraphs.front();
    if (m_lineBefore > 0)
        line(first, m_lineBefore, m_itemsBefore, m_changesBefore, m_formatBefore,
             first.runEnd > 0 ? std::optional<size_t>(0) : std::nullopt);
    Paragraph &last = m_paragraphs.back();
    const size_t lastStart = m_paragraphs.size() > 1 ? m_paragraphs[m_paragraphs.size() - 2].runEnd : 0;
    if (m_lineAfter > 0)
        line(last, m_lineAfter, m_itemsAfter, m_changesAfter, m_formatAfter,
             last.runEnd > lastStart ? std::optional<size_t>(last.runEnd - 1) : std::nullopt);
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

// Whether formatting of these costs may be kept beside text of this cost:
// changes of format up to kKeepChanges times the text and a stretch's
// lines up to kKeepLines times, the two together; kKeepJoined times for
// both where the formatting joins text in the line at the cursor.
bool FormattedInsert::fits(std::uint64_t changes, std::uint64_t lines, std::uint64_t text, bool joined)
{
    if (joined)
        return sum(changes, lines) <= kKeepJoined * text;
    return sum(changes * kKeepLines, lines * kKeepChanges) <= kKeepChanges * kKeepLines * text;
}

// Which paragraphs keep their formatting: all where all of it fits beside
// the text and a paste; else each whose own fits beside its text.
std::vector<bool> FormattedInsert::kept() const
{
    std::uint64_t text = 0, changes = 0, lines = 0;
    for (const Paragraph &p : m_paragraphs) {
        text = sum(text, p.text);
        changes = sum(changes, p.changes);
        lines = sum(lines, p.lines);
    }
    const size_t n = m_paragraphs.size();
    std::vector<bool> keep(n, true);
    if (fits(changes, lines, sum(text, kPasteCost), m_lineBefore > 0 || m_lineAfter > 0))
        return keep;
    for (size_t i = 0; i < n; ++i) {
        const Paragraph &p = m_paragraphs[i];
        keep[i] = fits(p.changes, p.lines, p.text, (i == 0 && m_lineBefore > 0) || (i + 1 == n && m_lineAfter > 0));
    }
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
