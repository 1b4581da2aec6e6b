#include "ApplicationForm.h"
#include "CodePage.h"
#include "FilingFile.h"
#include "NumberText.h"
#include "TextRoutines.h"

#include <QFile>
#include <QBitArray>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

const QString kCdataStart = QStringLiteral("<![CDATA[");
const QString kCdataEnd = QStringLiteral("]]>");
const QString kEndLine = QStringLiteral("</EntrustRegister>");
const QString kSectionBreak = kCdataEnd + kCdataStart;
// Markup searched on every line, as views whose length is known when compiled.
constexpr QStringView kLt = u"<", kGt = u">", kCloseTag = u"</", kRegisterEnd = u"</Register>", kDocumentNumber = u"XH";
const QString kClosing = kCdataEnd + QStringLiteral("</");   // a value's end, before its element's closing name

// Error numbers the Open command shows.
enum : int {
    kIllegalCall = 5,
    kOverflow = 6,
    kTooLarge = 7,
    kTypeMismatch = 13,
    kFileNotFound = 53,
    kPastEndOfFile = 62,
    kAccessError = 75,
};

bool isUtf8Text(const QByteArray &b)
{
    // Valid UTF-8 with at least one three-byte sequence (a Chinese character).
    // A few code page characters can happen to form such a sequence (E4 B8 AD
    // E6 96 87 is both), but a real text in the code page practically never is
    // valid UTF-8 all through, whatever its length, and a file this program
    // writes never is: its comment lines are Chinese in the code page.
    bool wide = false;
    const qsizetype n = b.size();
    for (qsizetype i = nextNonAscii(b, 0); i < n; i = nextNonAscii(b, i)) {
        const auto c = quint8(b[i]);
        const int more = c < 0x80                        ? 0
                         : (c & 0xE0) == 0xC0 && c >= 0xC2 ? 1
                         : (c & 0xF0) == 0xE0              ? 2
                         : (c & 0xF8) == 0xF0 && c <= 0xF4 ? 3
                                                           : -1;
        if (more < 0 || i + more >= n)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((quint8(b[i + k]) & 0xC0) != 0x80)
                return false;
        }
        wide = wide || more >= 2;
        i += more + 1;
    }
    return wide;
}

// The file must be in the Chinese code page: a declaration naming another
// encoding, or bytes that are UTF-8 Chinese text all through (taken for UTF-8,
// as a file in the code page all but never is), are refused before anything is read.
void checkEncoding(const QByteArray &bytes)
{
    const qsizetype firstBreak = bytes.indexOf('\n');
    const QByteArray first = bytes.left(firstBreak < 0 ? qMin<qsizetype>(bytes.size(), 200) : firstBreak).toLower();
    const qsizetype at = first.startsWith("<?xml") ? first.indexOf("encoding") : -1;
    if (at >= 0) {
        qsizetype open = at;
        while (open < first.size() && first[open] != '\'' && first[open] != '"')
            ++open;
        if (open < first.size()) {
            const qsizetype close = first.indexOf(first[open], open + 1);
            const QByteArray name = first.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
            static const QByteArray known[] = {"gb2312", "gbk", "gb18030", "cp936", "windows-936", "x-gbk"};
            if (std::find(std::begin(known), std::end(known), name) == std::end(known))
                throw SystemError(kIllegalCall, "the file is in another encoding");
        }
    }
    if (isUtf8Text(bytes))
        throw SystemError(kIllegalCall, "the file is UTF-8, not the Chinese code page");
}

// An element line after its CDATA markers are gone: the name between the first
// "<" and ">" equals the name between the first "</" and ">".
struct Element {
    bool isElement = false;
    QStringView name;    // in the line, or in storage
    QStringView value;
    QString storage;     // the line without its markers, where it had any
};

// The text without any of the markers, or a null text when it holds none.
QString withoutMarkers(QStringView text, std::initializer_list<QStringView> markers)
{
    QString out;
    qsizetype from = 0;
    // Where each marker is next found: searched again only once passed, so
    // that the text is walked once for each marker, however many there are.
    std::array<qsizetype, 2> next{-2, -2};
    Q_ASSERT(markers.size() <= next.size());
    for (;;) {
        qsizetype at = -1, length = 0;
        for (size_t k = 0; k < markers.size(); ++k) {
            const QStringView m = markers.begin()[k];
            if (next[k] != -1 && next[k] < from)
                next[k] = FindDelimiter(text, m, from);
            if (next[k] >= 0 && (at < 0 || next[k] < at)) {
                at = next[k];
                length = m.size();
            }
        }
        if (at < 0)
            break;
        if (out.isNull())
            out.reserve(text.size());
        out += text.mid(from, at - from);
        from = at + length;
    }
    if (!out.isNull())
        out += text.mid(from);
    return out;
}

// Whether a line may hold a CDATA marker: one look at each character.
bool mayHoldMarkers(QStringView line)
{
    for (QChar c : line) {
        if (c == u'[' || c == u']')
            return true;
    }
    return false;
}

Element plainElement(QStringView line)
{
    Element e;
    // Most lines have no markers and are read where they stand.
    // Every start marker goes first, then every end marker in what is left:
    // a start marker's removal can make an end marker ("]]<![CDATA[>").
    if (mayHoldMarkers(line)) {
        for (const QStringView marker : {kCdataStart, kCdataEnd}) {
            QString without = withoutMarkers(line, {marker});
            if (!without.isNull()) {
                e.storage = std::move(without);
                line = e.storage;
            }
        }
    }
    // What GetTextBetween takes between "<" and ">", "</" and ">", ">" and
    // "</": the delimiters have no case, so each is one exact search, and the
    // searches share what they found.
    const auto between = [&](qsizetype a, qsizetype startLength, qsizetype b) {
        if (a < 0)
            return QStringView();
        const qsizetype from = a + startLength;
        return b < 0 ? line.mid(from) : b > from ? line.mid(from, b - from) : QStringView();
    };
    const qsizetype firstGt = FindDelimiter(line, kGt);
    const qsizetype lt = FindDelimiter(line, kLt);
    const qsizetype ltGt = lt < 0 || firstGt < 0 || firstGt >= lt ? firstGt : FindDelimiter(line, kGt, lt);
    const qsizetype closing = FindDelimiter(line, kCloseTag);
    const qsizetype closingGt = closing < 0 || ltGt < 0 ? -1
                              : ltGt >= closing        ? ltGt
                                                       : FindDelimiter(line, kGt, closing);
    const QStringView name = between(lt, 1, ltGt);
    e.isElement = name == between(closing, 2, closingGt);
    if (e.isElement) {
        e.name = name;
        const qsizetype valueEnd = firstGt < 0 || closing < 0 ? -1
                                 : closing >= firstGt         ? closing
                                                              : FindDelimiter(line, kCloseTag, firstGt);
        e.value = between(firstGt, 1, valueEnd);
    }
    return e;
}

// Whether a line holds a closing tag ("</EntrustRegister>"), in any letter case.
bool holdsClosingTag(QStringView line, QStringView tag)
{
    if (line.size() < tag.size())
        return false;
    const QChar initial = tag[2].toCaseFolded();   // the name's first letter: most "</" go no further
    for (qsizetype at = FindDelimiter(line, kCloseTag); at >= 0; at = FindDelimiter(line, kCloseTag, at + 1)) {
        if (at + 2 < line.size() && line[at + 2].toCaseFolded() == initial &&
            line.mid(at, tag.size()).compare(tag, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A line that opens an element with a CDATA value: "<E><![CDATA[".
bool opensCdataElement(QStringView line, QStringView *name, qsizetype *valueStart)
{
    const qsizetype lt = FindDelimiter(line, kLt);
    if (lt < 0)
        return false;
    const qsizetype gt = FindDelimiter(line, kGt, lt);
    if (gt < 0 || gt == lt + 1 || line.at(lt + 1) == u'/' || line.at(lt + 1) == u'!' || line.at(lt + 1) == u'?')
        return false;
    if (line.mid(gt + 1, kCdataStart.size()) != kCdataStart)
        return false;
    *name = line.mid(lt + 1, gt - lt - 1);
    *valueStart = gt + 1 + kCdataStart.size();
    return true;
}

// A name to look up in a hash, without a copy.
QString lookupKey(QStringView name) { return QString::fromRawData(name.data(), name.size()); }

// How the form takes an element's value.
enum class NameKind {
    Value,   // a box's text or the product class: the last value counts
    Group,   // ticks in a group of check boxes: every value counts, ticks add up
    Payer,   // a fee payer's option button, which the form may lack
};

// How a form takes a name; for a group, the captions of its check boxes in
// index order: a value ticks each box whose caption it holds.
struct NameUse {
    NameKind kind = NameKind::Value;
    QStringList captions;
};

// The names a form reads, with how it takes them: any other sets nothing and
// is passed over as it is read, so that a file of unknown or empty elements
// costs no memory.
using KnownNames = QHash<QString, NameUse>;

// The boxes of a group a value ticks, one bit each.
using Ticks = QBitArray;

Ticks ticksOf(const QStringList &captions, QStringView value)
{
    Ticks ticks(int(captions.size()));
    for (int i = 0; i < captions.size(); ++i) {
        if (ContainsIgnoringCase(value, captions[i]))
            ticks.setBit(i);
    }
    return ticks;
}

// What the file says, in its order: a value for an element, or a document
// handed in. An entry with neither stands for nothing.
struct Entry {
    const QString *name = nullptr;   // one of the known names
    QString value;
    bool isDocument = false;         // a document handed in: its number
    int document = 0;
    Ticks ticks;                     // for a group: the boxes its value ticks
};

// The file's text, taken line by line. The text is decoded once, whole, and
// lines are places in it: nothing is kept per line, so a file of line breaks
// only costs what its text does.
class Reader {
public:
    Reader(const QByteArray &bytes, const KnownNames &known) : m_bytes(bytes), m_known(known) {}

    // Every entry up to the file's end line, or up to a fault, which is then
    // raised once what came before it has been applied.
    std::vector<Entry> entries;
    std::optional<SystemError> fault;

    void run()
    {
        decode();
        indexClosings();
        try {
            parse();
        } catch (const SystemError &e) {
            fault = e;
        }
    }

private:
    struct Line {
        qsizetype start, end;   // the line's text, without its break
        qsizetype next;         // where the next line starts
    };

    static bool isBreak(QChar c) { return c == u'\r' || c == u'\n'; }
    static bool isBreakByte(char c) { return c == '\r' || c == '\n'; }

    // The text, up to the first line that is not in the code page: that line,
    // and all after it, are never read.
    void decode()
    {
        const qsizetype n = m_bytes.size();
        qsizetype prefix = n;
        std::optional<QString> text = decodeCodePage936(m_bytes);
        if (!text) {
            // A line break is never part of a character: the first fault lies
            // in the first line that has one, and the lines before it are read.
            prefix = codePage936FaultAt(m_bytes);
            if (prefix < 0)
                prefix = n;
            while (prefix > 0 && prefix < n && !isBreakByte(m_bytes[prefix - 1]))
                --prefix;
            text = decodeCodePage936(QByteArray::fromRawData(m_bytes.constData(), prefix));
        }
        if (!text) {
            // Within the byte rule yet not decoded: found line by line.
            prefix = 0;
            QString lines;
            while (prefix < n) {
                qsizetype end = prefix;
                while (end < n && !isBreakByte(m_bytes[end]))
                    ++end;
                while (end < n && isBreakByte(m_bytes[end]))
                    ++end;
                const auto line = decodeCodePage936(QByteArray::fromRawData(m_bytes.constData() + prefix, end - prefix));
                if (!line)
                    break;
                lines += *line;
                prefix = end;
            }
            text = std::move(lines);
        }
        m_text = std::move(*text);
        if (prefix == n)
            return;
        qsizetype lineEnd = prefix;
        while (lineEnd < n && !isBreakByte(m_bytes[lineEnd]))
            ++lineEnd;
        const QByteArray bad = QByteArray::fromRawData(m_bytes.constData() + prefix, lineEnd - prefix);
        // Cut inside the last character of the file: the input ended early.
        const bool cutAtEnd = lineEnd == n && !bad.isEmpty() && quint8(bad.back()) > 0x80 &&
                              isValidCodePage936(bad.chopped(1));
        m_badLine = SystemError(cutAtEnd ? kPastEndOfFile : kIllegalCall,
                            cutAtEnd ? "input past end of file" : "the file is not in the Chinese code page");
    }

    // Where the line break at or after a place begins; the text's end if none.
    qsizetype breakFrom(qsizetype at) const
    {
        const qsizetype n = m_text.size();
        const QChar *t = m_text.constData();
        while (at < n && !isBreak(t[at]))
            ++at;
        return at;
    }

    // Whether the run of CRs at a place ends in a LF, and where the run ends.
    // The last run looked at is remembered: a run of a million CRs is walked
    // once, not once for each of them.
    bool crRunEndsInLf(qsizetype at, qsizetype *runEnd)
    {
        if (at < m_runStart || at >= m_runEnd) {
            const qsizetype n = m_text.size();
            const QChar *t = m_text.constData();
            qsizetype end = at;
            while (end < n && t[end] == u'\r')
                ++end;
            m_runStart = at;
            m_runEnd = end;
            m_runEndsInLf = end < n && t[end] == u'\n';
        }
        *runEnd = m_runEnd;
        return m_runEndsInLf;
    }

    // Where the line after a break starts. A break is LF; CR; any run of CRs
    // followed by a LF (a CR LF that went through text-mode transfers, each
    // adding a CR); or LF CR, unless that CR begins such a run. Each is one
    // break, so every file reads alike whatever its line ends.
    qsizetype afterBreak(qsizetype at)
    {
        qsizetype runEnd = 0;
        const QChar *t = m_text.constData();
        if (t[at] == u'\n') {
            if (at + 1 < m_text.size() && t[at + 1] == u'\r' && !crRunEndsInLf(at + 1, &runEnd))
                return at + 2;
            return at + 1;
        }
        return crRunEndsInLf(at, &runEnd) ? runEnd + 1 : at + 1;
    }

    // Past the last line read: the file ended early, or its next line is not
    // in the code page.
    [[noreturn]] void pastEnd() const
    {
        if (m_badLine)
            throw *m_badLine;
        throw SystemError(kPastEndOfFile, "input past end of file");
    }

    // The line that starts at a place.
    Line line(qsizetype start)
    {
        if (start >= m_text.size())
            pastEnd();
        const qsizetype end = breakFrom(start);
        return {start, end, end < m_text.size() ? afterBreak(end) : end};
    }

    QStringView textOf(const Line &l) const { return QStringView(m_text).mid(l.start, l.end - l.start); }

    // Where each element's value can close: every "]]></E>" of the text, by
    // the hash of its element's name and then in text order, in one flat
    // list (a file may name a million elements). A value runs to the first
    // closing of its element after its start.
    struct Closing {
        size_t hash;
        qsizetype at;
        bool operator<(const Closing &o) const { return hash < o.hash || (hash == o.hash && at < o.at); }
    };

    static size_t nameHash(QStringView name) { return qHash(name, QHashSeed::globalSeed()); }

    void indexClosings()
    {
        const qsizetype n = m_text.size();
        // Counted first, so that the list is made once at its size.
        qsizetype count = 0;
        for (qsizetype at = FindDelimiter(m_text, kClosing); at >= 0; at = FindDelimiter(m_text, kClosing, at + 1))
            ++count;
        m_closings.reserve(size_t(count));
        // The next ">" and the next line break after a name's start, found once
        // for all the markers before them.
        qsizetype gt = -1, lineEnd = -1;
        for (qsizetype at = FindDelimiter(m_text, kClosing); at >= 0; at = FindDelimiter(m_text, kClosing, at + 1)) {
            const qsizetype nameStart = at + kClosing.size();
            if (gt < nameStart) {
                gt = m_text.indexOf(u'>', nameStart);
                if (gt < 0)
                    gt = n;
            }
            if (lineEnd < nameStart)
                lineEnd = breakFrom(nameStart);
            if (gt >= n || lineEnd < gt)
                continue;   // no ">" on the marker's line
            m_closings.push_back({nameHash(QStringView(m_text).mid(nameStart, gt - nameStart)), at});
        }
        if (!std::is_sorted(m_closings.begin(), m_closings.end()))   // as found, when all close one element
            std::sort(m_closings.begin(), m_closings.end());
    }

    std::optional<qsizetype> closingAfter(QStringView name, qsizetype from) const
    {
        const size_t hash = nameHash(name);
        const QStringView text(m_text);
        for (auto it = std::lower_bound(m_closings.begin(), m_closings.end(), Closing{hash, from});
             it != m_closings.end() && it->hash == hash; ++it) {
            const qsizetype nameStart = it->at + kClosing.size();
            if (text.mid(nameStart, name.size()) == name && text.mid(nameStart + name.size(), 1) == kGt)
                return it->at;
        }
        return std::nullopt;
    }

    // The text between two places, each line break in it written CR LF.
    QString valueBetween(qsizetype from, qsizetype to)
    {
        QString value;
        for (;;) {
            const qsizetype end = breakFrom(from);
            if (to <= end) {
                value += QStringView(m_text).mid(from, to - from);
                return value;
            }
            value += QStringView(m_text).mid(from, end - from);
            value += QStringLiteral("\r\n");
            from = afterBreak(end);
        }
    }

    void parse()
    {
        const QChar *t = m_text.constData();
        qsizetype gt = -1;   // the next ">" at or after the "<" looked at
        for (qsizetype at = 0;;) {
            // Only a line with a "<" and a ">" after it can hold an element or
            // the end line; lines without are passed over in one search each,
            // so that millions of empty lines read at the speed of a scan.
            const qsizetype lt = m_text.indexOf(u'<', at);
            if (lt < 0)
                pastEnd();
            if (gt < lt) {
                gt = m_text.indexOf(u'>', lt);
                if (gt < 0)
                    pastEnd();
            }
            qsizetype gtLine = gt;   // where the line of that ">" starts
            while (gtLine > lt && !isBreak(t[gtLine - 1]))
                --gtLine;
            if (gtLine > lt) {
                at = gtLine;
                continue;
            }
            qsizetype lineStart = lt;
            while (lineStart > at && !isBreak(t[lineStart - 1]))
                --lineStart;
            const Line l = line(lineStart);
            const QStringView raw = textOf(l);
            at = l.next;
            QStringView name;
            qsizetype start = 0;
            // A value first: the end line ends the file only outside a value.
            if (opensCdataElement(raw, &name, &start)) {
                if (const auto close = closingAfter(name, l.start + start)) {
                    QString value;
                    if (reads(name)) {
                        value = valueBetween(l.start + start, *close);
                        // A value split over sections is joined again.
                        if (QString joined = withoutMarkers(value, {kSectionBreak}); !joined.isNull())
                            value = std::move(joined);
                    }
                    const qsizetype closeLineEnd = breakFrom(*close);
                    at = closeLineEnd < m_text.size() ? afterBreak(closeLineEnd) : closeLineEnd;
                    if (!take(name, value, at))
                        return;
                    continue;
                }
            }
            if (holdsClosingTag(raw, kEndLine))
                return;
            const Element e = plainElement(raw);
            if (e.isElement && !take(e.name, e.value, at))
                return;
        }
    }

    // Whether an element's value is read: a name the form reads, or a
    // document's number.
    bool reads(QStringView name) const { return name == kDocumentNumber || m_known.contains(lookupKey(name)); }

    // An element and its value, whether the value stood plain or in CDATA
    // sections; at is where the line after the element starts. A document's
    // number takes that line too: whether the document is handed in. False
    // where the file ends.
    bool take(QStringView name, QStringView value, qsizetype &at)
    {
        if (name != kDocumentNumber) {
            const auto known = m_known.constFind(lookupKey(name));
            if (known != m_known.cend())
                keep(&known.key(), *known, value);
            return true;
        }
        const auto number = parseNumber(value.toString());
        if (!number)
            throw SystemError(kTypeMismatch, "type mismatch");
        const auto j = toInt16(*number);
        if (!j)
            throw SystemError(kOverflow, "overflow");
        const Line l = line(at);
        at = l.next;
        const QStringView companion = textOf(l);
        if (holdsClosingTag(companion, kRegisterEnd))
            return false;
        const Element c = plainElement(companion);
        // A document ticked again changes nothing, and one the form lacks
        // faults where it first stands.
        if (c.isElement && c.value == u"1" && !m_documents.contains(*j)) {
            m_documents.insert(*j);
            entries.push_back({nullptr, QString(), true, int(*j), Ticks()});
            m_lastBarrier = qsizetype(entries.size()) - 1;
        }
        return true;
    }

    // Keeps an entry, and lets go of what it makes pointless, so that a file
    // naming the same elements again and again costs little more than one
    // naming them once. An entry that may fault (a document, a payer the form
    // lacks) is a barrier: what stands before it is applied if it faults, so
    // nothing before it is let go of for what comes after it.
    void keep(const QString *name, const NameUse &use, QStringView value)
    {
        const qsizetype next = qsizetype(entries.size());
        Ticks ticks;
        switch (use.kind) {
        case NameKind::Value:
            // The value before is overridden where this one stands.
            if (const auto before = m_latest.constFind(name); before != m_latest.cend() && *before > m_lastBarrier) {
                entries[*before] = Entry();
                ++m_dropped;
            }
            m_latest.insert(name, next);
            break;
        case NameKind::Group: {
            // Ticks add up and are never taken back: a value that ticks no box
            // the values before it left unticked changes nothing.
            ticks = ticksOf(use.captions, value);
            Ticks &given = m_groupTicks[name];
            if (given.size() != ticks.size())
                given.resize(ticks.size());
            if ((ticks & ~given).count(true) == 0)
                return;
            given |= ticks;
            entries.push_back({name, QString(), false, 0, ticks});
            return;
        }
        case NameKind::Payer:
            // The same payer right after itself: the one before is overridden,
            // and faults if and only if this one does.
            if (next > 0 && entries.back().name == name) {
                entries.back().value = value.toString();
                return;
            }
            m_lastBarrier = next;
            break;
        }
        entries.push_back({name, value.toString(), false, 0, Ticks()});
        if (m_dropped > 1024 && m_dropped > next / 2)
            compact();
    }

    // Takes out the entries let go of, and finds the places again.
    void compact()
    {
        std::erase_if(entries, [](const Entry &e) { return !e.name && !e.isDocument; });
        m_dropped = 0;
        m_latest.clear();
        m_lastBarrier = -1;
        for (qsizetype k = 0; k < qsizetype(entries.size()); ++k) {
            const Entry &e = entries[k];
            const NameKind kind = e.isDocument ? NameKind::Payer : m_known.value(*e.name).kind;
            if (kind == NameKind::Payer)
                m_lastBarrier = k;   // a document or a payer: either may fault
            else if (kind == NameKind::Value)
                m_latest.insert(e.name, k);
        }
    }

    const QByteArray &m_bytes;
    const KnownNames &m_known;
    QHash<const QString *, qsizetype> m_latest;       // each value's latest entry
    QHash<const QString *, Ticks> m_groupTicks;        // the boxes of each group ticked so far
    QSet<int> m_documents;                             // the documents handed in so far
    qsizetype m_lastBarrier = -1;                      // the latest entry that may fault
    qsizetype m_dropped = 0;                           // entries let go of, not yet taken out
    QString m_text;
    std::optional<SystemError> m_badLine;
    std::vector<Closing> m_closings;
    qsizetype m_runStart = 0, m_runEnd = 0;
    bool m_runEndsInLf = false;
};

// The check-box group an element ticks.
const char *groupArray(const QString &element)
{
    if (element == u"SBBGQK") return "CheckSBGBGSX";
    if (element == u"QXSQXM") return "CheckBGSX";
    if (element == u"JCXG") return "CheckXG";
    if (element == u"QXSQXM2") return "CheckBGDJSX";
    if (element == u"QXSQXM3") return "CheckBGXKSX";
    return nullptr;
}

// The fee payer an element names: its member of OptionJFJG, or -1.
int payerOf(const QString &element)
{
    return element == u"SQQYJF" ? 0 : element == u"DLQYJF" ? 1 : element == u"CCQYJF" ? 2 : -1;
}

// Sets the form from the entries, each as a user's input would, so that the
// form's own handlers run. An element named more than once is applied once,
// where it last stands, with its last value; group ticks add up.
class Applier {
public:
    explicit Applier(ApplicationForm &form) : m_form(form)
    {
        for (Control *c : form.Controls()) {
            if (c->kind() == ControlKind::TextBox) {
                const QString tag = c->Tag();
                m_boxes[GetTextBetween(QStringView(tag), u"(", u")").toString()] << static_cast<TextBox *>(c);
            } else if (c->kind() == ControlKind::CheckBox && groupArray(c->Tag())) {
                m_groups.insert(c->Tag());
            }
        }
        for (const QString &group : std::as_const(m_groups)) {
            const QString array = QString::fromLatin1(groupArray(group));
            QList<CheckBox *> &boxes = m_groupBoxes[group];
            for (int i = 0; i <= form.UBound(array); ++i)
                boxes << form.checkBox(array, i);
        }
    }

    // The names that set something on this form; the payers always, as a file
    // naming one the form lacks is at fault.
    KnownNames knownNames() const
    {
        KnownNames names;
        for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
            if (!it.key().isEmpty())
                names.insert(it.key(), {});
        }
        names.insert(QStringLiteral("CPLB"), {});
        for (auto it = m_groupBoxes.cbegin(); it != m_groupBoxes.cend(); ++it) {
            NameUse group{NameKind::Group, {}};
            for (const CheckBox *box : *it)
                group.captions << box->Caption();
            names.insert(it.key(), group);
        }
        for (const char *name : {"SQQYJF", "DLQYJF", "CCQYJF"})
            names.insert(QString::fromLatin1(name), {NameKind::Payer, {}});
        return names;
    }

    // An entry that names a member the form lacks (a document beyond the list,
    // a payer the form has no button for) raises its error where it stands:
    // the entries before it are applied, none after it.
    void apply(const std::vector<Entry> &entries)
    {
        std::vector<Control *> numbered;   // by entry, up to the first that faults
        numbered.reserve(entries.size());
        std::optional<SystemError> fault;
        try {
            for (const Entry &e : entries)
                numbered.push_back(numberedMember(e));
        } catch (const SystemError &e) {
            fault = e;
        }
        const qsizetype end = qsizetype(numbered.size());
        QHash<const QString *, qsizetype> last;
        for (qsizetype k = 0; k < end; ++k) {
            if (entries[k].name)
                last.insert(entries[k].name, k);
        }
        for (qsizetype k = 0; k < end; ++k) {
            const Entry &e = entries[k];
            if (e.isDocument) {
                if (auto *box = dynamic_cast<CheckBox *>(numbered[k]); box && box->Value() != 1)
                    box->setValue(1);
                continue;
            }
            if (!e.name)
                continue;
            const QString &name = *e.name;
            const bool group = m_groups.contains(name);
            if (!group && last.value(e.name) != k)
                continue;   // a later line names it again
            if (const auto boxes = m_boxes.constFind(name); boxes != m_boxes.cend()) {
                for (TextBox *box : *boxes)
                    box->setText(e.value);
            }
            if (group)
                tick(name, e.ticks);
            if (name == u"CPLB")
                selectClass(e.value);
            else if (auto *payer = dynamic_cast<OptionButton *>(numbered[k]))
                payer->setValue(true);
        }
        if (fault)
            throw *fault;
    }

private:
    // Ticks add up; a box already ticked is passed over.
    void tick(const QString &group, const Ticks &ticks)
    {
        const auto boxes = m_groupBoxes.constFind(group);
        if (boxes == m_groupBoxes.cend())
            return;
        for (int i = 0; i < ticks.size() && i < boxes->size(); ++i) {
            CheckBox *box = boxes->at(i);
            if (ticks.testBit(i) && box->Value() != 1)
                box->setValue(1);
        }
    }

    // The member an entry sets by its number: the document's check box, or the
    // payer's option button; nothing for another entry.
    Control *numberedMember(const Entry &e) const
    {
        if (e.isDocument)
            return m_form.control(QStringLiteral("CheckZLQD"), e.document);
        if (!e.name)
            return nullptr;
        const int payer = payerOf(*e.name);
        return payer >= 0 ? m_form.control(QStringLiteral("OptionJFJG"), payer) : nullptr;
    }

    // The product class: the option button of that caption.
    void selectClass(const QString &value)
    {
        const QString array = QStringLiteral("Option1");
        for (int i = 0; i <= m_form.UBound(array); ++i) {
            OptionButton *o = m_form.optionButton(array, i);
            if (o && o->Caption() == value)
                o->setValue(true);
        }
    }

    ApplicationForm &m_form;
    QHash<QString, QList<TextBox *>> m_boxes;
    QSet<QString> m_groups;
    QHash<QString, QList<CheckBox *>> m_groupBoxes;   // a group's members, in index order
};

// A file handle, closed when it goes.
struct Handle {
    explicit Handle(int f) : fd(f) {}
    ~Handle()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    const int fd;
};

// The bytes of the file at path: at most one past the largest filing file,
// enough to tell that a file is larger. The file is opened without waiting
// and judged by what was opened, so that a named pipe or a device put in the
// file's place never blocks the program.
QByteArray filingFileBytes(const QString &path)
{
    if (path.contains(QChar(0)))
        throw SystemError(kFileNotFound, "file not found");   // no file has such a name
    const QByteArray name = QFile::encodeName(path);
    const Handle file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    const int fd = file.fd;
    struct stat st {};
    if (fd < 0) {
        // There, but not to be read (permissions, too many open files).
        if (::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode))
            throw SystemError(kAccessError, "path or file access error");
        throw SystemError(kFileNotFound, "file not found");
    }
    if (::fstat(fd, &st) != 0)
        throw SystemError(kAccessError, "path or file access error");
    if (!S_ISREG(st.st_mode))
        throw SystemError(kFileNotFound, "file not found");   // a folder, a named pipe, a device
    constexpr qint64 most = kMaxFilingFileSize + 1;
    QByteArray bytes(qsizetype(qBound(qint64(0), qint64(st.st_size), kMaxFilingFileSize) + 1), Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= most)
                break;
            bytes.resize(qsizetype(qMin(most, 2 * got)));   // grown while it was read
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw SystemError(kAccessError, "path or file access error");
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(qsizetype(got));
    return bytes;
}

} // namespace

void ReadFilingXmlBytes(const QByteArray &bytes, ApplicationForm &form)
{
    if (!FitsFilingFile(bytes.size()))
        throw SystemError(kTooLarge, "the file is too large to be a filing file");
    checkEncoding(bytes);
    Applier applier(form);
    const KnownNames known = applier.knownNames();
    Reader reader(bytes, known);
    reader.run();
    const ApplicationForm::Filling filling(form);
    applier.apply(reader.entries);
    if (reader.fault)
        throw *reader.fault;
}

void ReadFilingXml(const QString &path, ApplicationForm &form)
{
    ReadFilingXmlBytes(filingFileBytes(path), form);
}

} // namespace qv
