#include "ApplicationForm.h"
#include "CodePage.h"
#include "FilingFile.h"
#include "NumberText.h"
#include "TextRoutines.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

namespace qv {
namespace {

const QString kCdataStart = QStringLiteral("<![CDATA[");
const QString kCdataEnd = QStringLiteral("]]>");
const QString kEndLine = QStringLiteral("</EntrustRegister>");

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

// A line break: CR LF, CR CR LF (a text-mode CR LF written once more), LF CR,
// CR or LF. Each is one break, so every file reads alike whatever its line ends.
qsizetype breakLength(const QByteArray &b, qsizetype i)
{
    const qsizetype n = b.size();
    if (b[i] == '\r') {
        if (i + 2 < n && b[i + 1] == '\r' && b[i + 2] == '\n')
            return 3;
        if (i + 1 < n && b[i + 1] == '\n')
            return 2;
        return 1;
    }
    if (i + 1 < n && b[i + 1] == '\r' && !(i + 2 < n && b[i + 2] == '\n'))
        return 2;   // LF CR, unless the CR begins a CR LF
    return 1;
}

bool isUtf8Text(const QByteArray &b)
{
    // Valid UTF-8 with at least one three-byte sequence (a Chinese character).
    // A few code page characters can happen to form such a sequence (E4 B8 AD
    // E6 96 87 is both), but a real text in the code page practically never is
    // valid UTF-8 all through, whatever its length, and a file this program
    // writes never is: its comment lines are Chinese in the code page.
    bool wide = false;
    const qsizetype n = b.size();
    for (qsizetype i = 0; i < n;) {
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
                throw VbError(kIllegalCall, "the file is in another encoding");
        }
    }
    if (isUtf8Text(bytes))
        throw VbError(kIllegalCall, "the file is UTF-8, not the Chinese code page");
}

// An element line after its CDATA markers are gone: the name between the first
// "<" and ">" equals the name between the first "</" and ">".
struct Element {
    bool isElement = false;
    QString name;
    QString value;
};

Element plainElement(QString line)
{
    line.remove(kCdataStart);
    line.remove(kCdataEnd);
    const QStringView text(line);
    const QStringView name = GetTextBetween(text, u"<", u">");
    Element e;
    e.isElement = name == GetTextBetween(text, u"</", u">");
    if (e.isElement) {
        e.name = name.toString();
        e.value = GetTextBetween(text, u">", u"</").toString();
    }
    return e;
}

// A line that opens an element with a CDATA value: "<E><![CDATA[".
bool opensCdataElement(const QString &line, QString *name, qsizetype *valueStart)
{
    const qsizetype lt = line.indexOf(u'<');
    if (lt < 0)
        return false;
    const qsizetype gt = line.indexOf(u'>', lt);
    if (gt < 0 || gt == lt + 1 || line.at(lt + 1) == u'/' || line.at(lt + 1) == u'!' || line.at(lt + 1) == u'?')
        return false;
    if (QStringView(line).mid(gt + 1, kCdataStart.size()) != kCdataStart)
        return false;
    *name = line.mid(lt + 1, gt - lt - 1);
    *valueStart = gt + 1 + kCdataStart.size();
    return true;
}

// What the file says, in its order: a value for an element, or a document
// handed in.
struct Entry {
    QString name;
    QString value;
    bool isDocument = false;   // a document handed in: its number
    int document = 0;
};

class Reader {
public:
    explicit Reader(const QByteArray &bytes) : m_bytes(bytes) {}

    // Every entry up to the file's end line, or up to a fault, which is then
    // raised once what came before it has been applied.
    std::vector<Entry> entries;
    std::optional<VbError> fault;

    void run()
    {
        splitLines();
        decodeLines();
        indexClosings();
        try {
            parse();
        } catch (const VbError &e) {
            fault = e;
        }
    }

private:
    struct Line {
        qsizetype start, length;
    };

    void splitLines()
    {
        const qsizetype n = m_bytes.size();
        qsizetype start = 0;
        for (qsizetype i = 0; i < n;) {
            if (m_bytes[i] == '\r' || m_bytes[i] == '\n') {
                m_lines.push_back({start, i - start});
                i += breakLength(m_bytes, i);
                start = i;
            } else {
                ++i;
            }
        }
        if (start < n)
            m_lines.push_back({start, n - start});
    }

    // Each line in the code page, up to the first that is not: that line, and
    // all after it, are never read.
    void decodeLines()
    {
        m_text.reserve(m_lines.size());
        for (const Line &l : m_lines) {
            const QByteArray bytes = m_bytes.mid(l.start, l.length);
            std::optional<QString> text = decodeCodePage936(bytes);
            if (!text) {
                // Cut inside the last character of the file: the input ended early.
                const bool cutAtEnd = l.start + l.length == m_bytes.size() && !bytes.isEmpty() &&
                                      quint8(bytes.back()) > 0x80 && isValidCodePage936(bytes.chopped(1));
                m_badLine = VbError(cutAtEnd ? kPastEndOfFile : kIllegalCall,
                                    cutAtEnd ? "input past end of file" : "the file is not in the Chinese code page");
                break;
            }
            m_text.push_back(std::move(*text));
        }
    }

    // Where each element's value can close: every "]]></E>" of the file, by
    // element, in file order. A value runs to the first one after its start.
    void indexClosings()
    {
        const QString marker = kCdataEnd + QStringLiteral("</");
        for (qsizetype li = 0; li < qsizetype(m_text.size()); ++li) {
            const QString &t = m_text[li];
            for (qsizetype at = t.indexOf(marker); at >= 0; at = t.indexOf(marker, at + 1)) {
                const qsizetype nameStart = at + marker.size();
                const qsizetype gt = t.indexOf(u'>', nameStart);
                if (gt < 0)
                    continue;
                m_closings[t.mid(nameStart, gt - nameStart)].push_back({li, at});
            }
        }
    }

    struct Place {
        qsizetype line, column;
        bool operator<(const Place &o) const { return line < o.line || (line == o.line && column < o.column); }
    };

    std::optional<Place> closingAfter(const QString &name, Place from) const
    {
        const auto it = m_closings.constFind(name);
        if (it == m_closings.cend())
            return std::nullopt;
        const auto next = std::lower_bound(it->begin(), it->end(), from);
        if (next == it->end())
            return std::nullopt;
        return *next;
    }

    const QString &line(qsizetype i) const
    {
        if (i >= qsizetype(m_text.size())) {
            if (m_badLine)
                throw *m_badLine;
            throw VbError(kPastEndOfFile, "input past end of file");
        }
        return m_text[i];
    }

    void parse()
    {
        for (qsizetype i = 0;;) {
            const QString &raw = line(i);
            QString name;
            qsizetype start = 0;
            // A value first: the end line ends the file only outside a value.
            if (opensCdataElement(raw, &name, &start)) {
                if (const auto close = closingAfter(name, {i, start})) {
                    QString value = close->line == i ? raw.mid(start, close->column - start) : raw.mid(start);
                    for (qsizetype j = i + 1; j <= close->line; ++j) {
                        value += QStringLiteral("\r\n");
                        value += j == close->line ? m_text[j].left(close->column) : m_text[j];
                    }
                    value.replace(kCdataEnd + kCdataStart, QString());   // a value split over sections
                    i = close->line + 1;
                    if (!take(name, value, i))
                        return;
                    continue;
                }
            }
            if (raw.contains(kEndLine, Qt::CaseInsensitive))
                return;
            const Element e = plainElement(raw);
            ++i;
            if (e.isElement && !take(e.name, e.value, i))
                return;
        }
    }

    // An element and its value, whether the value stood plain or in CDATA
    // sections; i is the line after the element. A document's number takes that
    // line too: whether the document is handed in. False where the file ends.
    bool take(const QString &name, const QString &value, qsizetype &i)
    {
        if (name != u"XH") {
            entries.push_back({name, value});
            return true;
        }
        const auto number = parseNumber(value);
        if (!number)
            throw VbError(kTypeMismatch, "type mismatch");
        const auto j = toInt16(*number);
        if (!j)
            throw VbError(kOverflow, "overflow");
        const QString &companion = line(i);
        ++i;
        if (companion.contains(QStringLiteral("</Register>"), Qt::CaseInsensitive))
            return false;
        const Element c = plainElement(companion);
        if (c.isElement && c.value == u"1")
            entries.push_back({QString(), QString(), true, int(*j)});
        return true;
    }

    const QByteArray &m_bytes;
    std::vector<Line> m_lines;
    std::vector<QString> m_text;
    std::optional<VbError> m_badLine;
    QHash<QString, std::vector<Place>> m_closings;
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
    }

    // An entry that names a member the form lacks (a document beyond the list,
    // a payer the form has no button for) raises its error where it stands:
    // the entries before it are applied, none after it.
    void apply(const std::vector<Entry> &entries)
    {
        std::vector<Control *> numbered;   // by entry, up to the first that faults
        numbered.reserve(entries.size());
        std::optional<VbError> fault;
        try {
            for (const Entry &e : entries)
                numbered.push_back(numberedMember(e));
        } catch (const VbError &e) {
            fault = e;
        }
        const qsizetype end = qsizetype(numbered.size());
        QHash<QString, qsizetype> last;
        for (qsizetype k = 0; k < end; ++k) {
            if (!entries[k].isDocument)
                last.insert(entries[k].name, k);
        }
        for (qsizetype k = 0; k < end; ++k) {
            const Entry &e = entries[k];
            if (e.isDocument) {
                if (auto *box = dynamic_cast<CheckBox *>(numbered[k]))
                    box->setValue(1);
                continue;
            }
            const bool group = m_groups.contains(e.name);
            if (!group && last.value(e.name) != k)
                continue;   // a later line names it again
            for (TextBox *box : m_boxes.value(e.name))
                box->setText(e.value);
            if (group)
                tickCaptionsIn(QString::fromLatin1(groupArray(e.name)), e.value);
            if (e.name == u"CPLB")
                selectClass(e.value);
            else if (auto *payer = dynamic_cast<OptionButton *>(numbered[k]))
                payer->setValue(true);
        }
        if (fault)
            throw *fault;
    }

private:
    void tickCaptionsIn(const QString &array, const QString &value)
    {
        for (int i = 0; i <= m_form.UBound(array); ++i) {
            CheckBox *box = m_form.checkBox(array, i);
            if (value.contains(box->Caption(), Qt::CaseInsensitive))
                box->setValue(1);
        }
    }

    // The member an entry sets by its number: the document's check box, or the
    // payer's option button; nothing for another entry.
    Control *numberedMember(const Entry &e) const
    {
        if (e.isDocument)
            return m_form.control(QStringLiteral("CheckZLQD"), e.document);
        const int payer = payerOf(e.name);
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
};

} // namespace

void ReadFilingXmlBytes(const QByteArray &bytes, ApplicationForm &form)
{
    checkEncoding(bytes);
    Reader reader(bytes);
    reader.run();
    const ApplicationForm::Filling filling(form);
    Applier(form).apply(reader.entries);
    if (reader.fault)
        throw *reader.fault;
}

void ReadFilingXml(const QString &path, ApplicationForm &form)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw VbError(kFileNotFound, "file not found");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError(kAccessError, "path or file access error");   // there, but not to be read
    if (file.size() > kMaxFilingFileSize)
        throw VbError(kTooLarge, "the file is too large to be a filing file");
    const QByteArray bytes = file.readAll();
    file.close();
    ReadFilingXmlBytes(bytes, form);
}

} // namespace qv
