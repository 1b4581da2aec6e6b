#include "Rtf.h"

#include "CodePage.h"
#include "FormattedInsert.h"
#include "LineBreaks.h"

#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

namespace qv::rtf {
namespace {

// Character formatting as RTF sees it; the reader keeps one per group and the
// writer tracks the last one it emitted.
struct CharProps {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = 0;
    int halfPoints = 24;   // RTF's default size, 12 pt
    int doubleByteFont = -1;   // of double-byte text (\dbch\af); none: `font`
    bool operator==(const CharProps &) const = default;
};

size_t qHash(const CharProps &p, size_t seed = 0)
{
    return qHashMulti(seed, p.bold, p.italic, p.underline, p.font, p.halfPoints, p.doubleByteFont);
}

constexpr int kMaxHalfPoints = 3276;   // RTF's own upper bound for \fs
// No font's family name is longer (a word processor's are 31 characters at
// most). A longer one names no font, and each run in it would hash the whole
// name again wherever the formats of a paste are looked up.
constexpr qsizetype kMaxFamilyLength = 256;

// ---------------------------------------------------------------- reading

// A footnote's (or an endnote's) text is read where it stands and put in
// after the body, each note a paragraph of its own (or several).
enum class Dest { Body, Note, FontTable, Skip };

// What the text that follows is, as the last of \loch, \hich, \dbch, \ltrch
// and \rtlch says: a word processor keeps a font for each, and writes the
// associated properties (\ab, \ai, \af, \afs) of each after its word.
// Bold, italic and size are one for Western and double-byte text (so \ab is
// \b there, as a word processor reads it), the font is not; those of
// right-to-left text, which this reader does not tell apart, are not kept.
enum class Script : quint8 { Western, DoubleByte, RightToLeft };

struct GroupState {
    CharProps chr;
    Qt::Alignment align;   // none said: the paragraph keeps what it has
    Dest dest = Dest::Body;
    Script script = Script::Western;
    int uc = 1;            // fallback characters after \uN
    bool starred = false;  // "\*" seen: the next control word names an optional destination
};

struct FontEntry {
    QString name;
    int charset = -1;
};

enum class Kind {
    Unknown, Par, Line, Tab, Char, Pard, Plain, Ql, Qc, Qr, Qj, Bold, Italic, Underline,
    UnderlineNone, Font, FontSize, FontTable, FontCharset, AnsiCodePage, DefaultFont,
    Unicode, UnicodeSkip, SkipDestination, AssociatedBold, AssociatedItalic, AssociatedFont,
    AssociatedFontSize, Script, Footnote, Endnote, NoteMark, NoteNumbering, NoteStart
};

// How notes are numbered.
enum class Numbering : quint8 { Arabic, LowerAlpha, UpperAlpha, LowerRoman, UpperRoman, Symbols };
enum NoteKind { FootnoteKind, EndnoteKind };

struct Word {
    Kind kind = Kind::Unknown;
    char16_t ch = 0;   // Char: the character; Script: the script; NoteNumbering: the numbering
    quint8 note = FootnoteKind;   // NoteNumbering, NoteStart: of footnotes or of endnotes
};

Word lookupWord(QByteArrayView name)
{
    static const QHash<QByteArray, Word> words = [] {
        QHash<QByteArray, Word> w;
        for (const char *n : {"par", "sect", "page", "row", "nestrow"})
            w.insert(n, {Kind::Par});
        w.insert("line", {Kind::Line});
        for (const char *n : {"tab", "cell", "nestcell"})
            w.insert(n, {Kind::Tab});
        const std::pair<const char *, char16_t> chars[] = {
            {"emdash", 0x2014}, {"endash", 0x2013}, {"emspace", 0x2003}, {"enspace", 0x2002},
            {"qmspace", 0x2005}, {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019},
            {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D}, {"zwnj", 0x200C},
            {"ltrmark", 0x200E}, {"rtlmark", 0x200F}};
        for (const auto &[n, c] : chars)
            w.insert(n, {Kind::Char, c});
        w.insert("pard", {Kind::Pard});
        w.insert("plain", {Kind::Plain});
        w.insert("ql", {Kind::Ql});
        w.insert("qc", {Kind::Qc});
        w.insert("qr", {Kind::Qr});
        w.insert("qj", {Kind::Qj});
        w.insert("b", {Kind::Bold});
        w.insert("i", {Kind::Italic});
        // Every underline style becomes a plain underline; "ulc" (underline colour) is not one.
        for (const char *n : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave",
                              "ulldash", "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd",
                              "ulthldash", "ululdbwave", "ulw", "ulwave"})
            w.insert(n, {Kind::Underline});
        w.insert("ulnone", {Kind::UnderlineNone});
        w.insert("f", {Kind::Font});
        w.insert("fs", {Kind::FontSize});
        w.insert("fonttbl", {Kind::FontTable});
        w.insert("fcharset", {Kind::FontCharset});
        w.insert("ansicpg", {Kind::AnsiCodePage});
        w.insert("deff", {Kind::DefaultFont});
        w.insert("u", {Kind::Unicode});
        w.insert("uc", {Kind::UnicodeSkip});
        w.insert("ab", {Kind::AssociatedBold});
        w.insert("ai", {Kind::AssociatedItalic});
        w.insert("af", {Kind::AssociatedFont});
        w.insert("afs", {Kind::AssociatedFontSize});
        for (const char *n : {"loch", "hich", "ltrch"})
            w.insert(n, {Kind::Script, char16_t(Script::Western)});
        w.insert("dbch", {Kind::Script, char16_t(Script::DoubleByte)});
        w.insert("rtlch", {Kind::Script, char16_t(Script::RightToLeft)});
        w.insert("footnote", {Kind::Footnote});
        w.insert("ftnalt", {Kind::Endnote});
        w.insert("chftn", {Kind::NoteMark});
        // The numbering of footnotes and of endnotes, the document's or a section's.
        const std::pair<const char *, Numbering> numberings[] = {
            {"nar", Numbering::Arabic}, {"nalc", Numbering::LowerAlpha}, {"nauc", Numbering::UpperAlpha},
            {"nrlc", Numbering::LowerRoman}, {"nruc", Numbering::UpperRoman}, {"nchi", Numbering::Symbols}};
        for (const auto &[suffix, numbering] : numberings) {
            for (const char *prefix : {"ftn", "sftn"})
                w.insert(QByteArray(prefix) + suffix, {Kind::NoteNumbering, char16_t(numbering), FootnoteKind});
            for (const char *prefix : {"aftn", "saftn"})
                w.insert(QByteArray(prefix) + suffix, {Kind::NoteNumbering, char16_t(numbering), EndnoteKind});
        }
        for (const char *n : {"ftnstart", "sftnstart"})
            w.insert(n, {Kind::NoteStart, 0, FootnoteKind});
        for (const char *n : {"aftnstart", "saftnstart"})
            w.insert(n, {Kind::NoteStart, 0, EndnoteKind});
        // Destinations whose text is not part of the body. Optional ones come with
        // "\*" and are skipped anyway; these are the ones written without it.
        for (const char *n : {"colortbl", "stylesheet", "info", "pict", "object", "header",
                              "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
                              "footerf", "annotation", "pn", "fldinst", "nonshppict",
                              "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",
                              "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
                              "datastore", "bkmkstart", "bkmkend", "template", "filetbl", "xe",
                              "tc", "txe", "atnid", "atnauthor", "userprops", "docvar"})
            w.insert(n, {Kind::SkipDestination});
        return w;
    }();
    return words.value(QByteArray::fromRawData(name.data(), name.size()));
}

// Code page used for \'hh bytes in text set in a font of the given \fcharset;
// 0 means the document's \ansicpg. ANSI (0) and DEFAULT (1) defer to the
// document because Chinese writers often label fonts that carry GBK text ANSI.
int charsetCodePage(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
    }
}

bool isLeadByte(int codePage, uchar b)
{
    switch (codePage) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950: return b >= 0x81 && b <= 0xFE;
    default: return false;
    }
}

// True when the last byte is a lead byte whose trail byte is missing.
bool endsInsideCharacter(int codePage, QByteArrayView bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (isLeadByte(codePage, uchar(bytes[i]))) {
            if (i + 1 == bytes.size())
                return true;
            ++i;
        }
    }
    return false;
}

// Appends the text of the bytes to `out`.
void appendDecoded(QString &out, int codePage, QByteArrayView bytes)
{
    // The decoders silently hold back a dangling lead byte (input cut short);
    // show the loss instead.
    const bool cut = endsInsideCharacter(codePage, bytes);
    if (cut)
        bytes.chop(1);
    if (codePage == 936) {
        appendFromCodePage936(out, bytes);
    } else if (codePage == 65001) {
        out.append(QString::fromUtf8(bytes));
    } else {
        const QByteArray name = codePage == 10000 ? QByteArray("macintosh")
                                                  : "windows-" + QByteArray::number(codePage);
        QStringDecoder decoder(name.constData());
        if (!decoder.isValid())
            decoder = QStringDecoder(("cp" + QByteArray::number(codePage)).constData());
        out.append(decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromLatin1(bytes));
    }
    if (cut)
        out.append(QChar(QChar::ReplacementCharacter));
}

// Characters a QTextDocument must not receive as text: the paragraph and frame
// markers it uses internally, object placeholders and control characters.
bool isInsertable(char16_t c)
{
    if (c < 0x20)
        return c == u'\t';
    return c != 0x7F && c != QChar::ParagraphSeparator && c != QChar::ObjectReplacementCharacter
        && c != 0xFDD0 && c != 0xFDD1;
}

// A note's number as its numbering writes it. Letters and symbols repeat
// past the last (z, aa, bb; §, **, ††), four times at most: beyond that, and
// past what roman numerals write, the number is arabic, so a mark is never
// longer than the digits of the notes' count.
QString noteNumber(qint64 n, Numbering numbering)
{
    const auto repeated = [n](QStringView symbols) {
        const qint64 round = (n - 1) / symbols.size();
        return n >= 1 && round < 4 ? QString(symbols[qsizetype((n - 1) % symbols.size())]).repeated(round + 1)
                                   : QString();
    };
    QString mark;
    switch (numbering) {
    case Numbering::Arabic:
        break;
    case Numbering::LowerAlpha:
        mark = repeated(u"abcdefghijklmnopqrstuvwxyz");
        break;
    case Numbering::UpperAlpha:
        mark = repeated(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        break;
    case Numbering::Symbols:
        mark = repeated(u"*\u2020\u2021\u00a7");
        break;
    case Numbering::LowerRoman:
    case Numbering::UpperRoman:
        if (n >= 1 && n < 4000) {
            static const std::pair<int, const char *> digits[] = {
                {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
            qint64 rest = n;
            for (const auto &[value, letters] : digits) {
                for (; rest >= value; rest -= value)
                    mark += QLatin1StringView(letters);
            }
            if (numbering == Numbering::UpperRoman)
                mark = mark.toUpper();
        }
        break;
    }
    return mark.isEmpty() ? QString::number(n) : mark;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Where the text read goes: into the paste, or held aside (notes).
class Output
{
public:
    virtual ~Output() = default;
    virtual void append(QStringView text, const QTextCharFormat &format) = 0;
    virtual void setAlignment(Qt::Alignment alignment) = 0;
    virtual void newParagraph() = 0;
};

class Paste final : public Output
{
public:
    explicit Paste(FormattedInsert &out) : m_out(out) {}
    void append(QStringView text, const QTextCharFormat &format) override { m_out.append(text, format); }
    void setAlignment(Qt::Alignment alignment) override { m_out.setAlignment(alignment); }
    void newParagraph() override { m_out.newParagraph(); }

private:
    FormattedInsert &m_out;
};

// The notes' text and what was done with it, in the order read, in one
// string and one list however many notes there are; put in once the body
// has been, each note beginning a paragraph.
class HeldNotes final : public Output
{
public:
    void beginNote() { m_steps.push_back({Step::Note, 0, {}}); }
    void append(QStringView text, const QTextCharFormat &format) override
    {
        m_text.append(text);
        if (!m_steps.empty() && m_steps.back().kind == Step::Text && m_steps.back().format == format)
            m_steps.back().value = m_text.size();
        else
            m_steps.push_back({Step::Text, m_text.size(), format});
    }
    void setAlignment(Qt::Alignment alignment) override { m_steps.push_back({Step::Align, qsizetype(alignment.toInt()), {}}); }
    void newParagraph() override { m_steps.push_back({Step::Paragraph, 0, {}}); }

    // `afterText`: the paste holds something before the first note.
    void putInto(FormattedInsert &out, bool afterText) const
    {
        qsizetype from = 0;
        for (const Step &step : m_steps) {
            switch (step.kind) {
            case Step::Note:
                if (std::exchange(afterText, true))
                    out.newParagraph();
                break;
            case Step::Text:
                out.append(QStringView(m_text).sliced(from, step.value - from), step.format);
                from = step.value;
                break;
            case Step::Align:
                out.setAlignment(Qt::Alignment(int(step.value)));
                break;
            case Step::Paragraph:
                out.newParagraph();
                break;
            }
        }
    }

private:
    struct Step {
        enum Kind : quint8 { Note, Text, Align, Paragraph } kind;
        qsizetype value;   // Text: its end in m_text; Align: the alignment
        QTextCharFormat format;
    };
    QString m_text;
    std::vector<Step> m_steps;
};

// Reads the RTF front to back and puts its text in as it goes, its notes
// after it.
class Parser
{
public:
    // A whole document ends its last paragraph with \par too: that is no
    // empty paragraph after it.
    Parser(const QByteArray &in, FormattedInsert &out, bool wholeDocument)
        : m_in(in), m_out(out), m_paste(out), m_wholeDocument(wholeDocument)
    {
    }
    void parse();

private:
    void openGroup();
    void closeGroup();
    void controlWord(QByteArrayView name, bool hasParam, int param);
    void controlSymbol(char c);
    void literalByte(char c);
    void flushBytes();
    void appendText(QStringView text);
    void appendCharacter(char16_t c) { appendText(QStringView(&c, 1)); }
    void commitFontName();
    int currentCodePage() const;
    CharProps shownProps() const;
    const QTextCharFormat &charFormat(const CharProps &props);
    // Text and paragraphs go to the body, or to the notes while one is read.
    struct Stream {
        bool parPending = false;   // a \par read: what follows is another paragraph
        bool used = false;         // text or a paragraph put in
    };
    bool inNote() const { return m_cur.dest == Dest::Note; }
    Stream &stream() { return inNote() ? m_note : m_body; }
    Output &out() { return inNote() ? static_cast<Output &>(m_notes) : m_paste; }
    void beginPendingParagraph(Stream &stream, Output &out, Qt::Alignment align);
    void put(Stream &stream, Output &out, QStringView text, const QTextCharFormat &format, Qt::Alignment align);
    void endParagraph();
    // Notes: a mark in the body waits for the note after it, which tells
    // whether it is a footnote's or an endnote's, and so its number.
    void beginNote();
    void numberNote();
    void endNote();
    void settleMark();
    qint64 markNote(NoteKind kind);

    // Groups nested deeper than this share the state of the deepest kept one, so
    // hostile input cannot make the state stack grow without bound.
    static constexpr qsizetype kMaxDepth = 4096;

    const QByteArray &m_in;
    FormattedInsert &m_out;
    Paste m_paste;
    HeldNotes m_notes;
    const bool m_wholeDocument;
    Stream m_body, m_note;
    struct Mark {
        QTextCharFormat format;
        Qt::Alignment align;
    };
    std::optional<Mark> m_mark;      // a note's mark read in the body, not yet put in
    NoteKind m_noteKind = FootnoteKind;   // of the note being read
    bool m_noteNumbered = false;
    qint64 m_noteNumber = 0;
    qint64 m_marked[2] = {0, 0};     // the notes of each kind marked so far
    qint64 m_noteStart[2] = {1, 1};
    Numbering m_numbering[2] = {Numbering::Arabic, Numbering::Arabic};
    QHash<int, FontEntry> m_fonts;
    QHash<CharProps, QTextCharFormat> m_formats;
    GroupState m_cur;
    std::vector<GroupState> m_saved;
    qsizetype m_excessDepth = 0;
    bool m_done = false;
    int m_ansiCodePage = 936;
    int m_defaultFont = 0;
    int m_fallbackToSkip = 0;
    QByteArray m_bytes;        // text bytes not yet decoded; a character may span several \'hh
    QString m_decoded, m_insertable;   // kept for the next text: the heap is not asked again and again
    bool m_inFontEntry = false;
    int m_fontEntry = 0;
    QString m_fontName;
};

void Parser::parse()
{
    const char *d = m_in.constData();
    const qsizetype n = m_in.size();
    qsizetype p = m_in.indexOf('{');
    if (p < 0)
        return;
    while (p < n && !m_done) {
        const char c = d[p++];
        if (c == '{') {
            openGroup();
        } else if (c == '}') {
            closeGroup();
        } else if (c == '\r' || c == '\n') {
            // Line breaks in the source only wrap it; they may even split a \'hh pair.
        } else if (c != '\\') {
            if (m_fallbackToSkip > 0)
                --m_fallbackToSkip;
            else
                literalByte(c);
        } else if (p < n && isLetter(d[p])) {
            const qsizetype start = p;
            while (p < n && isLetter(d[p]))
                ++p;
            // Overlong names are garbage; truncating keeps them unknown.
            const QByteArrayView name(d + start, qMin<qsizetype>(p - start, 32));
            bool negative = false;
            if (p + 1 < n && d[p] == '-' && isDigit(d[p + 1])) {
                negative = true;
                ++p;
            }
            bool hasParam = false;
            qint64 value = 0;
            while (p < n && isDigit(d[p])) {
                hasParam = true;
                value = qMin<qint64>(value * 10 + (d[p] - '0'), qint64(INT_MAX) + 1);
                ++p;
            }
            if (p < n && d[p] == ' ')
                ++p;
            const int param = int(qBound(qint64(INT_MIN), negative ? -value : value, qint64(INT_MAX)));
            if (name == "bin") {
                // Raw binary data follows; it may contain anything, braces included.
                flushBytes();
                if (hasParam && param > 0)
                    p += qMin<qsizetype>(param, n - p);
                continue;
            }
            // The fallback for \uN may itself be a control word, such as \ldblquote.
            // Another \uN, though, means the writer gave no fallback.
            if (m_fallbackToSkip > 0 && name != "u") {
                --m_fallbackToSkip;
                continue;
            }
            m_fallbackToSkip = 0;
            controlWord(name, hasParam, param);
        } else if (p < n && d[p] == '\'') {
            ++p;
            const int hi = p < n ? hexValue(d[p]) : -1;
            const int lo = p + 1 < n ? hexValue(d[p + 1]) : -1;
            if (hi < 0 || lo < 0) {
                // Broken escape: drop it, keep whatever follows as text.
                if (hi >= 0)
                    ++p;
                continue;
            }
            p += 2;
            if (m_fallbackToSkip > 0)
                --m_fallbackToSkip;
            else if (m_cur.dest != Dest::Skip)
                m_bytes += char(hi * 16 + lo);
        } else if (p < n) {
            const char symbol = d[p++];
            if (m_fallbackToSkip > 0)
                --m_fallbackToSkip;
            else
                controlSymbol(symbol);
        }
        // else: a backslash as the very last byte, nothing to do
    }
    flushBytes();
    if (m_cur.dest == Dest::FontTable)
        commitFontName();
    if (inNote())
        endNote();   // cut short in a note
    settleMark();
    m_notes.putInto(m_out, m_body.used);
    if (!m_wholeDocument)
        beginPendingParagraph(m_body, m_paste, m_cur.align);
}

void Parser::beginPendingParagraph(Stream &stream, Output &out, Qt::Alignment align)
{
    if (!std::exchange(stream.parPending, false))
        return;
    out.newParagraph();
    out.setAlignment(align);
}

void Parser::put(Stream &stream, Output &out, QStringView text, const QTextCharFormat &format, Qt::Alignment align)
{
    beginPendingParagraph(stream, out, align);
    out.setAlignment(align);
    out.append(text, format);
    stream.used = true;
}

// A \par: its paragraph takes the alignment in force at its end.
void Parser::endParagraph()
{
    if (inNote())
        numberNote();
    else
        settleMark();
    Stream &s = stream();
    beginPendingParagraph(s, out(), m_cur.align);
    out().setAlignment(m_cur.align);
    s.parPending = true;
    s.used = true;
}

void Parser::beginNote()
{
    m_cur.dest = Dest::Note;
    m_noteKind = FootnoteKind;
    m_noteNumbered = false;
    m_note = {};
    m_notes.beginNote();
}

// The note's number, and its mark in the body, once it is known to be a
// footnote or an endnote (\ftnalt comes first, where it comes).
void Parser::numberNote()
{
    if (std::exchange(m_noteNumbered, true))
        return;
    // A note without a mark of its own numbers as the next would.
    m_noteNumber = m_mark ? markNote(m_noteKind) : m_noteStart[m_noteKind] + m_marked[m_noteKind];
}

void Parser::endNote()
{
    numberNote();
    m_note.parPending = false;   // a note's last \par ends it: no empty paragraph after it
}

// A mark with no note after it is a footnote's.
void Parser::settleMark()
{
    if (m_mark)
        markNote(FootnoteKind);
}

// Puts the waiting mark in the body as the next note of the kind; its number.
qint64 Parser::markNote(NoteKind kind)
{
    const Mark mark = *std::exchange(m_mark, std::nullopt);
    const qint64 number = m_noteStart[kind] + m_marked[kind]++;
    put(m_body, m_paste, noteNumber(number, m_numbering[kind]), mark.format, mark.align);
    return number;
}

void Parser::openGroup()
{
    flushBytes();
    m_fallbackToSkip = 0;
    if (m_excessDepth > 0 || qsizetype(m_saved.size()) >= kMaxDepth) {
        ++m_excessDepth;
        return;
    }
    m_saved.push_back(m_cur);
    m_cur.starred = false;
}

void Parser::closeGroup()
{
    flushBytes();
    m_fallbackToSkip = 0;
    if (m_excessDepth > 0) {
        --m_excessDepth;
        return;
    }
    if (m_cur.dest == Dest::FontTable)
        commitFontName();
    if (m_saved.empty()) {
        m_done = true;
        return;
    }
    const bool noteEnds = inNote() && m_saved.back().dest != Dest::Note;
    m_cur = m_saved.back();
    m_saved.pop_back();
    if (noteEnds)
        endNote();
    // The outermost group closed: whatever follows is not part of the document.
    if (m_saved.empty())
        m_done = true;
}

void Parser::controlSymbol(char c)
{
    switch (c) {
    case '\\':
    case '{':
    case '}':
        literalByte(c);
        break;
    case '~':
        flushBytes();
        appendCharacter(QChar::Nbsp);
        break;
    case '-':
        flushBytes();
        appendCharacter(QChar::SoftHyphen);
        break;
    case '_':
        flushBytes();
        appendCharacter(0x2011);   // non-breaking hyphen
        break;
    case '*':
        flushBytes();
        m_cur.starred = true;
        break;
    case '\r':
    case '\n':
        // A backslash before a line break is an old spelling of \par.
        controlWord("par", false, 0);
        break;
    default:
        flushBytes();
        break;
    }
}

void Parser::literalByte(char c)
{
    if (m_cur.dest == Dest::Skip)
        return;
    if (m_cur.dest == Dest::FontTable && c == ';') {
        flushBytes();
        commitFontName();
        return;
    }
    if (c == '\t') {
        flushBytes();
        appendCharacter(u'\t');
        return;
    }
    if (uchar(c) < 0x20)
        return;
    m_bytes += c;
}

void Parser::controlWord(QByteArrayView name, bool hasParam, int param)
{
    flushBytes();
    if (m_cur.dest == Dest::Skip)
        return;
    const Word word = lookupWord(name);
    if (m_cur.starred) {
        m_cur.starred = false;
        if (word.kind != Kind::FontTable && word.kind != Kind::Footnote) {
            m_cur.dest = Dest::Skip;
            return;
        }
    }
    const bool on = !hasParam || param != 0;
    switch (word.kind) {
    case Kind::SkipDestination:
        m_cur.dest = Dest::Skip;
        return;
    case Kind::FontTable:
        m_cur.dest = Dest::FontTable;
        m_inFontEntry = false;
        return;
    case Kind::AnsiCodePage:
        if (hasParam && param > 0)
            m_ansiCodePage = param;
        return;
    case Kind::DefaultFont:
        if (hasParam) {
            m_defaultFont = param;
            m_cur.chr.font = param;
        }
        return;
    case Kind::UnicodeSkip:
        if (hasParam)
            m_cur.uc = qBound(0, param, 255);
        return;
    case Kind::Unicode:
        if (hasParam) {
            const int code = param < 0 ? param + 65536 : param;
            appendCharacter(code >= 0 && code <= 0xFFFF ? char16_t(code) : char16_t(QChar::ReplacementCharacter));
            m_fallbackToSkip = m_cur.uc;
        }
        return;
    case Kind::Char:
        appendCharacter(word.ch);
        return;
    case Kind::Tab:
        appendCharacter(u'\t');
        return;
    case Kind::Line:
        appendCharacter(QChar::LineSeparator);
        return;
    default:
        break;
    }

    if (m_cur.dest == Dest::FontTable) {
        if (word.kind == Kind::Font && hasParam) {
            commitFontName();
            m_inFontEntry = true;
            m_fontEntry = param;
            m_fonts[param];
        } else if (word.kind == Kind::FontCharset && hasParam && m_inFontEntry) {
            m_fonts[m_fontEntry].charset = param;
        }
        return;
    }

    const bool rightToLeft = m_cur.script == Script::RightToLeft;
    switch (word.kind) {
    case Kind::Par:
        endParagraph();
        break;
    case Kind::Pard:
        m_cur.align = {};
        break;
    case Kind::Plain:
        m_cur.chr = CharProps{};
        m_cur.chr.font = m_defaultFont;
        m_cur.script = Script::Western;
        break;
    case Kind::Ql: m_cur.align = Qt::AlignLeft; break;
    case Kind::Qc: m_cur.align = Qt::AlignHCenter; break;
    case Kind::Qr: m_cur.align = Qt::AlignRight; break;
    case Kind::Qj: m_cur.align = Qt::AlignJustify; break;
    case Kind::Bold: m_cur.chr.bold = on; break;
    case Kind::Italic: m_cur.chr.italic = on; break;
    case Kind::Underline: m_cur.chr.underline = on; break;
    case Kind::UnderlineNone: m_cur.chr.underline = false; break;
    case Kind::AssociatedBold:
        if (!rightToLeft)
            m_cur.chr.bold = on;
        break;
    case Kind::AssociatedItalic:
        if (!rightToLeft)
            m_cur.chr.italic = on;
        break;
    case Kind::Font:
    case Kind::AssociatedFont:
        if (!hasParam || (rightToLeft && word.kind == Kind::AssociatedFont))
            break;
        (m_cur.script == Script::DoubleByte ? m_cur.chr.doubleByteFont : m_cur.chr.font) = param;
        break;
    case Kind::FontSize:
    case Kind::AssociatedFontSize:
        if (!rightToLeft || word.kind == Kind::FontSize)
            m_cur.chr.halfPoints = hasParam && param > 0 ? qMin(param, kMaxHalfPoints) : 24;
        break;
    case Kind::Script:
        m_cur.script = Script(word.ch);
        break;
    case Kind::Footnote:
        if (m_cur.dest == Dest::Body)
            beginNote();
        break;   // a note in a note is read where it stands
    case Kind::Endnote:
        if (inNote() && !m_noteNumbered)
            m_noteKind = EndnoteKind;
        break;
    case Kind::NoteMark:
        if (inNote()) {
            numberNote();
            appendText(noteNumber(m_noteNumber, m_numbering[m_noteKind]));
        } else {
            settleMark();
            m_mark = Mark{charFormat(shownProps()), m_cur.align};
        }
        break;
    case Kind::NoteNumbering:
        m_numbering[word.note] = Numbering(word.ch);
        break;
    case Kind::NoteStart:
        if (hasParam)
            m_noteStart[word.note] = param;
        break;
    default:
        break;
    }
}

// The formatting the text read now takes: double-byte text its own font.
CharProps Parser::shownProps() const
{
    CharProps shown = m_cur.chr;
    if (m_cur.script == Script::DoubleByte && shown.doubleByteFont >= 0)
        shown.font = shown.doubleByteFont;
    shown.doubleByteFont = -1;
    return shown;
}

int Parser::currentCodePage() const
{
    const int font = m_cur.dest == Dest::FontTable ? m_fontEntry : shownProps().font;
    const auto it = m_fonts.constFind(font);
    const int fromCharset = it == m_fonts.cend() ? 0 : charsetCodePage(it->charset);
    return fromCharset ? fromCharset : m_ansiCodePage;
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    m_decoded.truncate(0);
    appendDecoded(m_decoded, currentCodePage(), m_bytes);
    m_bytes.truncate(0);
    appendText(m_decoded);
}

void Parser::appendText(QStringView text)
{
    switch (m_cur.dest) {
    case Dest::Skip:
        return;
    case Dest::FontTable:
        if (m_inFontEntry)
            m_fontName += text;
        return;
    case Dest::Body:
    case Dest::Note:
        break;
    }
    QStringView clean = text;
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return isInsertable(c.unicode()); })) {
        m_insertable.truncate(0);
        for (const QChar c : text) {
            if (isInsertable(c.unicode()))
                m_insertable.append(c);
        }
        clean = m_insertable;
    }
    if (clean.isEmpty())
        return;
    if (inNote())
        numberNote();
    else
        settleMark();
    put(stream(), out(), clean, charFormat(shownProps()), m_cur.align);
}

void Parser::commitFontName()
{
    flushBytes();
    const QString raw = std::exchange(m_fontName, {});
    if (!m_inFontEntry)
        return;
    // The name ends at ";"; anything after it up to the next \f is not a name.
    m_inFontEntry = false;
    // Tabs, line separators and the like have no place in a family name.
    QString name;
    for (QChar c : raw) {
        if (isInsertable(c.unicode()) && c != u'\t' && c != QChar::LineSeparator)
            name += c;
    }
    name = name.trimmed();
    if (!name.isEmpty() && name.size() <= kMaxFamilyLength) {
        m_fonts[m_fontEntry].name = name;
        m_formats.clear();   // made with the name it had
    }
}

// Each format made once: text that changes format at every character asks
// for the same few again and again.
const QTextCharFormat &Parser::charFormat(const CharProps &props)
{
    const auto it = m_formats.constFind(props);
    if (it != m_formats.cend())
        return *it;
    QTextCharFormat fmt;
    fmt.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
    fmt.setFontItalic(props.italic);
    fmt.setFontUnderline(props.underline);
    const QString family = m_fonts.value(props.font).name;
    if (!family.isEmpty())
        fmt.setFontFamilies({family});
    fmt.setFontPointSize(props.halfPoints / 2.0);
    return *m_formats.insert(props, fmt);
}

// ---------------------------------------------------------------- writing

class Writer
{
public:
    explicit Writer(const QTextDocument *doc)
        : m_doc(doc), m_defaultFamily(doc->defaultFont().family())
    {
        const qreal size = doc->defaultFont().pointSizeF();
        m_defaultPointSize = size > 0 ? size : 12.0;
        m_fonts << m_defaultFamily;
    }

    QByteArray write(int start, int end, bool wholeDocument);

private:
    void paragraph(const QTextBlock &block, int start, int end);
    void run(const QTextCharFormat &fmt, const QString &text);
    void text(const QString &text, bool fontName = false);
    int fontIndex(const QString &family);
    QByteArray codePage936(const QString &character);

    // A control word needs a delimiter before literal text; escapes do not.
    void word(const QByteArray &w) { m_out += w; m_delimit = true; }
    void escape(const QByteArray &e) { m_out += e; m_delimit = false; }
    void literal(char c)
    {
        if (m_delimit)
            m_out += ' ';
        m_delimit = false;
        m_out += c;
    }

    const QTextDocument *m_doc;
    QString m_defaultFamily;
    qreal m_defaultPointSize = 12.0;
    QStringList m_fonts;
    CharProps m_state;   // what a reader assumes before the first run
    QByteArray m_out;
    bool m_delimit = false;
    QHash<QString, QByteArray> m_encoded;
};

QByteArray Writer::write(int start, int end, bool wholeDocument)
{
    if (wholeDocument || start < end) {
        bool first = true;
        for (QTextBlock block = m_doc->findBlock(start); block.isValid() && block.position() <= end;
             block = block.next()) {
            if (!first)
                escape("\\par\n");
            first = false;
            paragraph(block, start, end);
        }
        if (wholeDocument)
            escape("\\par\n");
    }
    // The font table lists the fonts the body used, so it is written second.
    const QByteArray body = std::exchange(m_out, {});
    m_out = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        escape("{\\f" + QByteArray::number(i) + "\\fnil\\fcharset134 ");
        text(m_fonts[i], true);
        escape(";}");
    }
    escape("}\\uc1\n");
    return m_out + body + "}";
}

void Writer::paragraph(const QTextBlock &block, int start, int end)
{
    const Qt::Alignment align = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    escape("\\pard");
    if (align & Qt::AlignHCenter)
        word("\\qc");
    else if (align & Qt::AlignRight)
        word("\\qr");
    else if (align & Qt::AlignJustify)
        word("\\qj");
    else
        word("\\ql");
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int from = qMax(fragment.position(), start);
        const int to = qMin(fragment.position() + fragment.length(), end);
        if (from < to)
            run(fragment.charFormat(), fragment.text().mid(from - fragment.position(), to - from));
    }
}

void Writer::run(const QTextCharFormat &fmt, const QString &runText)
{
    CharProps props;
    props.bold = fmt.fontWeight() >= QFont::DemiBold;
    props.italic = fmt.fontItalic();
    props.underline = fmt.fontUnderline();
    const QStringList families = fmt.property(QTextFormat::FontFamilies).toStringList();
    props.font = fontIndex(families.value(0).isEmpty() ? m_defaultFamily : families.value(0));
    const qreal size = fmt.fontPointSize() > 0 ? fmt.fontPointSize() : m_defaultPointSize;
    props.halfPoints = qBound(1, qRound(size * 2), kMaxHalfPoints);

    if (props.bold != m_state.bold)
        word(props.bold ? "\\b" : "\\b0");
    if (props.italic != m_state.italic)
        word(props.italic ? "\\i" : "\\i0");
    if (props.underline != m_state.underline)
        word(props.underline ? "\\ul" : "\\ulnone");
    if (props.font != m_state.font)
        word("\\f" + QByteArray::number(props.font));
    if (props.halfPoints != m_state.halfPoints)
        word("\\fs" + QByteArray::number(props.halfPoints));
    m_state = props;
    text(runText);
}

int Writer::fontIndex(const QString &family)
{
    const qsizetype i = m_fonts.indexOf(family);
    if (i >= 0)
        return int(i);
    m_fonts << family;
    return int(m_fonts.size() - 1);
}

// The code page 936 bytes of one character, or nothing when it has none (the
// encoder would give "?" or a look-alike, so only exact round trips count).
QByteArray Writer::codePage936(const QString &character)
{
    const auto it = m_encoded.constFind(character);
    if (it != m_encoded.cend())
        return *it;
    QByteArray bytes = toCodePage936(character);
    if (bytes.isEmpty() || fromCodePage936(bytes) != character)
        bytes.clear();
    m_encoded.insert(character, bytes);
    return bytes;
}

void Writer::text(const QString &s, bool fontName)
{
    static const char hex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= 0x20 && c < 0x7F) {
            if (c == u'\\' || c == u'{' || c == u'}')
                escape(QByteArray("\\") + char(c));
            else if (fontName && c == u';')
                escape("\\'3b");   // a literal ";" would end the name
            else
                literal(char(c));
            continue;
        }
        switch (c) {
        case u'\t': word("\\tab"); continue;
        case QChar::LineSeparator: word("\\line"); continue;
        case QChar::Nbsp: escape("\\~"); continue;
        case QChar::SoftHyphen: escape("\\-"); continue;
        case 0x2011: escape("\\_"); continue;
        default: break;
        }
        if (!isInsertable(c))
            continue;
        QString character(s[i]);
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            character += s[++i];
        const QByteArray bytes = codePage936(character);
        if (!bytes.isEmpty()) {
            for (char b : bytes)
                escape(QByteArray("\\'") + hex[uchar(b) >> 4] + hex[uchar(b) & 0xF]);
        } else {
            for (QChar unit : character)
                escape("\\u" + QByteArray::number(qint16(unit.unicode())) + '?');
        }
    }
}

} // namespace

bool looksLikeRtf(const QByteArray &bytes)
{
    qsizetype i = 0;
    while (i < bytes.size() && QChar::isSpace(uchar(bytes[i])))
        ++i;
    return QByteArrayView(bytes).sliced(i).startsWith("{\\rtf");
}

bool read(QTextDocument *doc, const QByteArray &rtf)
{
    doc->clear();
    if (!looksLikeRtf(rtf))
        return false;
    QTextCursor cursor(doc);
    FormattedInsert out(cursor);
    Parser(rtf, out, true).parse();
    out.finish();
    return true;
}

void insert(QTextCursor &cursor, const QByteArray &rtf)
{
    if (looksLikeRtf(rtf)) {
        FormattedInsert out(cursor);
        Parser(rtf, out, false).parse();
        out.finish();
        return;
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(withLf(QString::fromUtf8(rtf)));
    cursor.endEditBlock();
}

QByteArray selectionToRtf(const QTextCursor &cursor)
{
    const QTextDocument *doc = cursor.document();
    if (!doc) {
        const QTextDocument empty;
        return Writer(&empty).write(0, 0, false);
    }
    return Writer(doc).write(cursor.selectionStart(), cursor.selectionEnd(), false);
}

QByteArray documentToRtf(const QTextDocument *doc)
{
    return Writer(doc).write(0, doc->characterCount() - 1, true);
}

} // namespace qv::rtf
