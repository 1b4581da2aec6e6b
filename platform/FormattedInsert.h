#pragma once
// Formatted text read from outside (HTML, RTF) put in at a cursor, as one
// edit. The whole paste is held until its end (its text, eight bytes for each
// change of format, a record for each paragraph) and only then put in, once
// what keeping each paragraph's formatting costs is known beside what its
// text costs.
//
// What the toolkit (Qt 6.4's text layout and paint) pays, measured by
// bench/rich_cost.sh and by pastes into a document window beside their plain
// twins (bench/rich_text.sh), in the time from the key to the window
// answering (the prices below, in nanoseconds, are those measurements
// rounded):
//   a character pasted plainly, Latin or Chinese   0.28–0.33 µs   kCharCost 330
//   a tab or a line break, which the toolkit lays
//   out as an item of its own                      ~2.4 µs        kItemCost 2,500
//   a paragraph, beyond its text                   ~10 µs         kParagraphCost 10,000
//   a change of format, in Chinese, in English words, in glossary entries:
//   its run itemized, shaped and painted apart     3.3–6.5 µs     kChangeCost 5,000
//     (some 15 characters of the text at hand: Chinese with a bold term of
//     two every 10 characters pays 2.75 times its text for its formatting,
//     English with every other word bold 2.3 times, glossary entries 1.3)
//   a stretch with no place to break a line, wider than a line: each of its
//   lines is laid out to the stretch's end, so for each line
//     each character of the stretch                ~7 ns          kScanCost 7
//     each run in it (its font looked up)          ~0.3 µs        kRunLineCost 300
//   its lines counted at its runs' own sizes (a letter at 72 pt is eight
//   times as wide as at 9 pt: the stretch fills eight times the lines)
//   a font family new to the program               0.4–0.5 ms
//   a size new to the program (a face opened)      ~0.5 ms in a short paste
//   what any paste costs, plainly (the key, the window laid out and painted)
//                                                  ~2 ms          kPasteCost 1,800,000
// Reading the markup is not counted: it is this program's own linear work,
// done whatever is kept, and giving formatting up reads none of it faster.
//
// The rule. A paragraph's text costs its characters, its tabs and line
// breaks and the paragraph (and a stretch's lines at the window's size); its
// formatting costs its changes of format, and its lines: what its stretches
// cost at their runs' sizes and with their runs beyond that. A paragraph
// that joins the line at the cursor counts that line with it, as the toolkit
// lays the line out again with it: its characters, tabs and line breaks with
// the text; its changes of format, and its stretches with their runs
// (the one the paste continues with the paste's), with the formatting; and a
// change where the paste's first or last run meets the line's text in
// another format (so a paste of one run, bold into plain, pays for the
// changes it makes). Formatting fits beside text where its changes cost at
// most kKeepChanges (3) times the text and its lines at most kKeepLines (2)
// times, the two together (changes / 3 + lines / 2 at most the text). Then:
//   - a paste keeps all its formatting where all of it fits beside its text
//     and what any paste costs (kPasteCost): a short paste keeps everything,
//     however dense;
//   - past that, each paragraph keeps its formatting where its own fits
//     beside its text, and gives it up where it does not. So a paragraph's
//     decision depends on that paragraph alone (and the line it joins), not
//     on where a paste was cut nor on the paragraphs around it: what several
//     pastes kept one paste of the whole keeps too, and the paragraphs of a
//     document of even density are all kept or all given up.
// Three times for changes of format is what what a person formats costs at
// its densest (Chinese with a bold term of two every 10 characters, 2.75
// times its text): it is kept at any length. Lines are held to twice: no
// person's formatting fills them, and a stretch at a larger size given up
// costs what its text costs. A paste that joins a line holding text is held
// to kKeepJoined (2) times for both, in both clauses: the line is laid out
// again at every paste into it, so a line that kept three times its text in
// formatting would make every later paste into it, given up or not, cost
// four times its plain twin; at twice, pastes into one line (ctrl+v held
// down) cost at most three times theirs.
// A paragraph that gives its formatting up comes in whole, in one format:
// the one most of its characters have; the window's family and size where
// that format's size is larger than the window's and a stretch of it with no
// place to break would be wider than a line; and, for the first paragraph,
// where it joins text in the line at the cursor, that text's format, as a
// plain paste brings it (so it adds no change of format to the line).
//
// Fonts: a paste brings at most kMaxFonts fonts (a family at a size, bold or
// not, italic or not: what the toolkit opens a face for), counting those its
// runs past the bound fall back to. Their cost is held by that bound, not by
// the rule: under a ms each, the first time the program opens them (ten
// sizes new to the program in a paste of ten words: 6–9 ms, its plain twin
// 2–3 ms), which giving paragraphs up would mostly not spare (the fonts
// stay in use by the paragraphs that keep them). The fonts are kept in the
// order the paste first uses them, as many as leave room for the
// fallbacks; a run in a later
// one keeps its bold, italic and underline in the family and size that most
// of the paste's characters have (none named: the window's). Formats are
// found by a hash, never looked for one by one; and each one that names a
// family is keyed by it in the document's own collection of formats, which
// hashes a list of families by its type alone (so every family would fall
// on one hash, each new format compared with all the earlier ones, in a
// collection that never shrinks).
//
// Alignment: a paste into a line of text does not re-align that line. The
// first paragraph joins the block at the cursor and, where that block holds
// text, takes its alignment; the text that stood after the cursor keeps it
// too, with the last paragraph it ends; every other paragraph keeps its own.

#include <QString>
#include <QTextBlock>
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
    // The cost model, in nanoseconds of the toolkit's time.
    static constexpr std::uint64_t kCharCost = 330;
    static constexpr std::uint64_t kItemCost = 2500;
    static constexpr std::uint64_t kParagraphCost = 10000;
    static constexpr std::uint64_t kChangeCost = 5000;
    static constexpr std::uint64_t kScanCost = 7;
    static constexpr std::uint64_t kRunLineCost = 300;
    static constexpr std::uint64_t kPasteCost = 1800000;
    // How many times its text a paragraph's changes of format may cost and
    // be kept, and its stretches' lines at their sizes; both, where it joins
    // a line that holds text.
    static constexpr std::uint64_t kKeepChanges = 3;
    static constexpr std::uint64_t kKeepLines = 2;
    static constexpr std::uint64_t kKeepJoined = 2;
    static constexpr int kMaxFonts = 10;
    // The property that keys a format with a family in the document's collection.
    static constexpr int kFamilyKey = QTextFormat::UserProperty + 0x7176;

    // Begins the edit and removes the cursor's selection.
    explicit FormattedInsert(QTextCursor &cursor);
    // Puts in all that was read and ends the edit: the document changes
    // here, once the whole paste is known, not as it is read.
    void finish();
    // Ends the edit, where finish() was not reached, with nothing put in.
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
    // Characters since a place to break a line: how many, their width in
    // characters of the window's font, the runs they are in.
    struct Stretch {
        qsizetype chars = 0;
        double width = 0;
        std::uint64_t runs = 0;
    };
    // What a paragraph's stretches cost: at the window's size, one run each
    // (the text's), and beyond that at their runs' sizes with their runs.
    struct Scan {
        std::uint64_t plain = 0;
        std::uint64_t extra = 0;
    };
    struct Paragraph {
        qsizetype textEnd;          // in m_text
        size_t runEnd;              // in m_runs
        std::uint64_t text;         // what its text costs pasted plainly
        std::uint64_t changes;      // what keeping its changes of format costs beyond that
        std::uint64_t lines;        // and its stretches' lines at their runs' sizes
        qsizetype longest;          // its longest stretch with no break
        int alignment;              // Qt::Alignment; 0: none given
    };
    struct FormatHash {
        size_t seed;
        size_t operator()(const QTextCharFormat &f) const;
    };
    struct Recent {
        QTextCharFormat format;
        quint32 index;
    };

    quint32 formatIndex(const QTextCharFormat &format);
    quint32 indexOf(const QTextCharFormat &format);
    quint32 added(const QTextCharFormat &format);
    double sizeRatio(const QTextCharFormat &format) const;
    void readLine(const QTextBlock &block, int at);
    void addScan(Scan &scan, const Stretch &stretch) const;
    void endStretch();
    void endParagraph(bool last = false);
    void joinLine();
    std::vector<quint32> boundFonts();
    static bool fits(std::uint64_t changes, std::uint64_t lines, std::uint64_t text, bool joined);
    std::vector<bool> kept() const;
    QTextCharFormat givenUp(size_t paragraph, const std::vector<quint32> &formatOf,
                            std::vector<qsizetype> &scratch) const;
    void putAll();

    QTextCursor &m_cursor;
    bool m_finished = false;
    QTextBlockFormat m_lineFormat;        // the block's at the cursor
    bool m_lineHasText;
    qsizetype m_lineBefore, m_lineAfter;  // its characters before and after the cursor
    std::uint64_t m_changesBefore = 0, m_changesAfter = 0;   // its changes of format on either side
    std::uint64_t m_itemsBefore = 0, m_itemsAfter = 0;       // its tabs and line breaks
    Stretch m_openBefore, m_openAfter;    // its stretches the paste continues, on either side
    Scan m_scanBefore, m_scanAfter;       // what its other stretches cost
    QTextCharFormat m_formatBefore, m_formatAfter;           // of its characters beside the cursor
    double m_lineChars = 0;               // characters of the window's font in a line; 0: not wrapped
    double m_windowSize = 0;              // the window's font's size in points

    QString m_text;                        // every paragraph's, one after another
    std::vector<Run> m_runs;
    std::vector<Paragraph> m_paragraphs;   // those ended
    qsizetype m_paragraphStart = 0;        // in m_text
    size_t m_paragraphRuns = 0;            // in m_runs
    bool m_tooLong = false;                // past what a run can mark: its runs are given up
    std::optional<Qt::Alignment> m_alignment;
    std::uint64_t m_changes = 0;           // the cost of the paragraph's changes of format
    std::uint64_t m_items = 0;             // its tabs and line breaks
    Scan m_scan;                           // of its stretches' lines
    qsizetype m_longest = 0;               // its longest stretch
    Stretch m_stretch;                     // since the last break opportunity
    double m_ratio = 1;                    // the run's size to the window's

    std::vector<QTextCharFormat> m_formats;   // as read
    std::unordered_map<QTextCharFormat, quint32, FormatHash> m_indexes;   // of each format read
    Recent m_recent[2] = {{{}, quint32(-1)}, {{}, quint32(-1)}};   // the two formats last asked for
};

} // namespace qv
