#pragma once
// Formatted text read from outside (HTML, RTF) put in at a cursor, as one
// edit. The whole paste is held until its end (its text, eight bytes for each
// change of format, a record for each paragraph) and only then put in, once
// what keeping its formatting costs is known beside what its text costs.
//
// What the toolkit (Qt 6.4's text layout and paint) pays, measured by
// bench/rich_cost.sh on a document window, the whole document laid out and
// painted, in processor time, peak heap and heap bytes taken:
//   a character pasted plainly      0.3 µs,     4–13 B at the peak,  ~200 B taken
//   a paragraph, beyond its text    10 µs,      ~580 B,              ~1.4 KB
//   a change of format (a run)      3.0–4.7 µs, 60–130 B,            3.0–3.8 KB
//   a run, for each line the layout scans whole past it: in a stretch
//   with no break opportunity wider than a line, each line is scanned to
//   the stretch's end, every run's font looked up again
//                                   ~0.23 µs a run and line
//   a font family new to the program (matched by the font configuration)
//                                   0.4–0.5 ms, ~1,900 heap blocks
//   a size new to the program (a face opened at it)
//                                   4.4–5.8 ms.
// So, in plain characters, the currency of the budget: a run costs 20 (what
// it takes at the peak and in bytes taken; in time it is 11), a run and line
// of a scanned stretch 1, a paragraph 8 (the least of what a plain paste
// spends on it: in bytes taken; in time it is 33). A change of format beside
// a tab or a line break costs 8: the toolkit lays those out on their own
// anyway, so such a change takes little time (1.7 µs, ~200 B taken), only
// the ~65 bytes it holds, where a character of such text holds ~9 (a table
// row, its cells parted by tabs, bold in every other one).
//
// The budget: a paste keeps all its formatting while its runs cost at most
// twice what its text costs pasted plainly (characters and paragraphs, and
// the line at the cursor, which the toolkit lays out again), plus an
// allowance (kAllowance: some 400 runs, about a millisecond and a half) that
// any paste may spend, so that a short or ordinary one keeps everything:
// a paragraph of a few hundred characters with a format change every few,
// a bold or italic term every few words at any length.
// The runs already in the line the paste joins count against it, and so does
// the reading of a source verbose beyond two characters of markup for each
// of text (what spells the text itself, such as RTF's escapes of Chinese, is
// no markup) (measured: HTML 11–36 ns a character, RTF 50–80 ns, where a plain
// character costs 300; a paragraph in RTF that changes font, size and colour
// at every character reads fourteen for each). Where the
// budget runs out, the paragraphs whose formatting costs most for each of
// their characters give it up first; such a paragraph comes in whole, all of
// it in the format at the cursor, as a plain paste brings it (so a paragraph
// that joins a line adds no run to it).
//
// Fonts: a paste brings at most kMaxFonts fonts (a family at a size, bold or
// not, italic or not: what the toolkit opens a face for, at up to a few ms
// each), a word processor's few; past that a run keeps its bold, italic and
// underline in the family and size of the paste's first run (so its formats,
// which only add underline to a font, are few too). Formats are found by a hash, never looked for one by
// one; and each one that names a family is keyed by it in the document's own
// collection of formats, which hashes a list of families by its type alone
// (so every family would fall on one hash, each new format compared with all
// the earlier ones, in a collection that never shrinks).
//
// Alignment: a paste into a line of text does not re-align that line. The
// first paragraph joins the block at the cursor and, where that block holds
// text, takes its alignment; the text that stood after the cursor keeps it
// too, with the last paragraph it ends; every other paragraph keeps its own.

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv {

class FormattedInsert {
public:
    // The cost model, in plain characters.
    static constexpr std::uint64_t kRunCost = 20;
    static constexpr std::uint64_t kBesideItemCost = 8;
    static constexpr std::uint64_t kScannedLineCost = 1;
    static constexpr std::uint64_t kParagraphCost = 8;
    static constexpr std::uint64_t kAllowance = 8192;
    // Reading a source, a character's worth for so many of its characters.
    static constexpr std::uint64_t kHtmlRate = 8;
    static constexpr std::uint64_t kRtfRate = 4;
    static constexpr int kMaxFonts = 10;
    // The property that keys a format with a family in the document's collection.
    static constexpr int kFamilyKey = QTextFormat::UserProperty + 0x7176;

    // Begins the edit and removes the cursor's selection. The source read
    // is `sourceLength` characters, each of which beyond those that spell its
    // text (two for a character, or as many as spelledText() says) costs
    // 1/`sourceRate` of a character to read.
    FormattedInsert(QTextCursor &cursor, qsizetype sourceLength, std::uint64_t sourceRate);
    // The characters of the source that spell its text where that takes more
    // than two a character: RTF spells a character beyond ASCII in eight or
    // so, which is the text's, not markup, and no formatting given up reads
    // any faster.
    void spelledText(qsizetype sourceCharacters) { m_spelled = sourceCharacters; }
    // Puts in what was read and ends the edit.
    ~FormattedInsert();
    FormattedInsert(const FormattedInsert &) = delete;
    FormattedInsert &operator=(const FormattedInsert &) = delete;

    // Text for the paragraph being read; paragraph separators have no place in it.
    void append(QStringView text, const QTextCharFormat &format);
    // The alignment of the paragraph being read, as its source gives it;
    // none (an empty one) leaves the paragraph's block as it is.
    void setAlignment(Qt::Alignment alignment);
    // What follows is a paragraph of its own.
    void newParagraph();

private:
    struct Run {
        quint32 end;      // in its paragraph
        quint32 format;   // in m_formats
    };
    struct Paragraph {
        qsizetype textEnd;       // in m_text
        size_t runEnd;           // in m_runs
        std::uint64_t cost;      // of keeping its formatting, in plain characters
        int alignment;           // Qt::Alignment; 0: none given
    };
    struct FormatHash {
        size_t seed;
        size_t operator()(const QTextCharFormat &f) const;
    };
    // What the toolkit opens a face for.
    struct Font {
        QString family;
        double size;
        int weight;
        bool italic;
        bool operator==(const Font &) const = default;
    };
    struct Recent {
        QTextCharFormat format;
        quint32 index;
    };

    quint32 formatIndex(const QTextCharFormat &format);
    quint32 indexOf(const QTextCharFormat &format);
    quint32 added(const QTextCharFormat &format);
    QTextCharFormat simplified(const QTextCharFormat &format) const;
    void endStretch();
    void endParagraph();
    std::vector<bool> kept() const;
    void putAll();

    QTextCursor &m_cursor;
    QTextCharFormat m_cursorFormat;       // what a paragraph that gives up its formatting takes
    QTextBlockFormat m_lineFormat;        // the block's at the cursor
    bool m_lineHasText;
    qsizetype m_lineBefore, m_lineAfter;  // its characters before and after the cursor
    std::uint64_t m_lineRuns;             // its changes of format
    qsizetype m_lineWidth;                // characters in a laid-out line; 0: lines are not wrapped
    qsizetype m_source;                   // characters of the source read
    qsizetype m_spelled = 0;              // those of them that spell text
    std::uint64_t m_sourceRate;

    QString m_text;                        // every paragraph's, one after another
    std::vector<Run> m_runs;
    std::vector<Paragraph> m_paragraphs;   // those ended
    qsizetype m_paragraphStart = 0;        // in m_text
    size_t m_paragraphRuns = 0;            // in m_runs
    bool m_tooLong = false;                // past what a run can mark: its runs are given up
    std::optional<Qt::Alignment> m_alignment;
    std::uint64_t m_changes = 0;           // the cost of the paragraph's changes of format
    std::uint64_t m_scanned = 0;           // run-lines of the paragraph's stretches with no break
    qsizetype m_stretch = 0;               // characters since the last break opportunity
    std::uint64_t m_stretchRuns = 0;       // runs in them

    std::vector<QTextCharFormat> m_formats;   // as put in
    std::unordered_map<QTextCharFormat, quint32, FormatHash> m_indexes;   // of each format read
    Recent m_recent[2] = {{{}, quint32(-1)}, {{}, quint32(-1)}};   // the two formats last asked for
    std::vector<Font> m_fonts;                // those the kept formats open
    std::optional<QTextCharFormat> m_first;   // the paste's first run's
};

} // namespace qv
