#include "ApplicationForm.h"
#include "CodePage.h"
#include "FilingFile.h"
#include "NumberText.h"
#include "TextRoutines.h"

#include <QFile>
#include <QFileInfo>

namespace qv {
namespace {

const QString kCdataStart = QStringLiteral("<![CDATA[");
const QString kCdataEnd = QStringLiteral("]]>");

// Error numbers the Open command shows.
enum : int {
    kIllegalCall = 5,
    kOverflow = 6,
    kTooLarge = 7,
    kTypeMismatch = 13,
    kFileNotFound = 53,
    kPastEndOfFile = 62,
};

// Splits the file into lines at CR LF, CR or LF.
class LineSource {
public:
    explicit LineSource(const QByteArray &bytes) : m_bytes(bytes) {}
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    qsizetype position() const { return m_pos; }
    void rewind(qsizetype pos) { m_pos = pos; }
    // The next line's bytes; raises "input past end of file" when there is none.
    QByteArray next()
    {
        if (atEnd())
            throw VbError(kPastEndOfFile, "input past end of file");
        const qsizetype n = m_bytes.size();
        qsizetype end = m_pos;
        while (end < n && m_bytes[end] != '\r' && m_bytes[end] != '\n')
            ++end;
        QByteArray line = m_bytes.mid(m_pos, end - m_pos);
        m_pos = end;
        if (m_pos < n && m_bytes[m_pos] == '\r')
            ++m_pos;
        if (m_pos < n && m_bytes[m_pos] == '\n')
            ++m_pos;
        return line;
    }

private:
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

QString decodeLine(const QByteArray &bytes)
{
    if (!isValidCodePage936(bytes))
        throw VbError(kIllegalCall, "the file is not in the Chinese code page");
    return fromCodePage936(bytes);
}

QString withoutCdataMarkers(QString line)
{
    line.remove(kCdataStart);
    line.remove(kCdataEnd);
    return line;
}

struct Element {
    bool isElement = false;
    QString name;
    QString value;
};

// An element line after its CDATA markers are gone: the name between the first
// "<" and ">" equals the name between the first "</" and ">".
Element plainElement(const QString &line)
{
    Element e;
    e.name = GetTextBetween(line, QStringLiteral("<"), QStringLiteral(">"));
    const QString closing = GetTextBetween(line, QStringLiteral("</"), QStringLiteral(">"));
    e.isElement = e.name == closing;
    if (e.isElement)
        e.value = GetTextBetween(line, QStringLiteral(">"), QStringLiteral("</"));
    return e;
}

// A line that opens an element with a CDATA value: "<E><![CDATA[". Its value
// runs to the "]]></E>" that closes the element, on this line or a later one
// (values with line breaks span lines), and may be split over several CDATA
// sections.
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

QString joinCdataSections(QString value)
{
    value.replace(kCdataEnd + kCdataStart, QString());
    return value;
}

class Reader {
public:
    Reader(const QByteArray &bytes, ApplicationForm &form) : m_lines(bytes), m_form(form) {}

    void run()
    {
        for (;;) {
            const QString raw = decodeLine(m_lines.next());
            if (raw.contains(QStringLiteral("</EntrustRegister>"), Qt::CaseInsensitive))
                return;
            Element e;
            QString name;
            qsizetype start = 0;
            if (opensCdataElement(raw, &name, &start) && cdataValue(raw, name, start, &e.value)) {
                e.isElement = true;
                e.name = name;
            } else {
                e = plainElement(withoutCdataMarkers(raw));
            }
            if (!e.isElement)
                continue;
            if (e.name == u"XH") {
                if (!documentItem(e.value))
                    return;
                continue;
            }
            apply(e.name, e.value);
        }
    }

private:
    // The value of an element opened on this line, up to the "]]></E>" that
    // closes it. A value with line breaks goes on over the next lines (joined
    // with CR LF). False, with nothing consumed, when the element is not closed
    // before the file's end line or its end.
    bool cdataValue(const QString &first, const QString &name, qsizetype start, QString *value)
    {
        const QString close = kCdataEnd + QStringLiteral("</") + name + u'>';
        QString text = first.mid(start);
        qsizetype at = text.indexOf(close);
        const qsizetype resume = m_lines.position();
        while (at < 0) {
            if (m_lines.atEnd()) {
                m_lines.rewind(resume);
                return false;
            }
            const QString next = decodeLine(m_lines.next());
            if (next.contains(QStringLiteral("</EntrustRegister>"), Qt::CaseInsensitive)) {
                m_lines.rewind(resume);
                return false;
            }
            const qsizetype offset = text.size() + 2;
            text += QStringLiteral("\r\n") + next;
            at = text.indexOf(close, qMax<qsizetype>(0, offset - close.size()));
        }
        *value = joinCdataSections(text.left(at));
        return true;
    }

    // An item of the document list: its number, then the line that says whether
    // it is handed in. False when the reading ends here.
    bool documentItem(const QString &number)
    {
        const auto value = parseNumber(number);
        if (!value)
            throw VbError(kTypeMismatch, "type mismatch");
        const auto j = toInt16(*value);
        if (!j)
            throw VbError(kOverflow, "overflow");
        const QString companion = withoutCdataMarkers(decodeLine(m_lines.next()));
        if (companion.contains(QStringLiteral("</Register>"), Qt::CaseInsensitive))
            return false;
        const Element e = plainElement(companion);
        if (e.isElement && e.value == u"1")
            m_form.checkBox(QStringLiteral("CheckZLQD"), *j)->setValue(1);
        return true;
    }

    static const char *groupArray(const QString &element)
    {
        if (element == u"SBBGQK") return "CheckSBGBGSX";
        if (element == u"QXSQXM") return "CheckBGSX";
        if (element == u"JCXG") return "CheckXG";
        if (element == u"QXSQXM2") return "CheckBGDJSX";
        if (element == u"QXSQXM3") return "CheckBGXKSX";
        return nullptr;
    }

    void apply(const QString &element, const QString &value)
    {
        for (Control *c : m_form.Controls()) {
            switch (c->kind()) {
            case ControlKind::TextBox:
                if (GetTextBetween(c->Tag(), QStringLiteral("("), QStringLiteral(")")) == element)
                    static_cast<TextBox *>(c)->setText(value);
                break;
            case ControlKind::CheckBox:
                if (c->Tag() == element) {
                    if (const char *array = groupArray(element))
                        tickCaptionsIn(QString::fromLatin1(array), value);
                }
                break;
            case ControlKind::OptionButton:
                selectOption(element, value);
                break;
            default:
                break;
            }
        }
    }

    void tickCaptionsIn(const QString &array, const QString &value)
    {
        for (int i = 0; i <= m_form.UBound(array); ++i) {
            CheckBox *box = m_form.checkBox(array, i);
            if (value.contains(box->Caption(), Qt::CaseInsensitive))
                box->setValue(1);
        }
    }

    void selectOption(const QString &element, const QString &value)
    {
        if (element == u"CPLB") {
            const QString array = QStringLiteral("Option1");
            for (int i = 0; i <= m_form.UBound(array); ++i) {
                OptionButton *o = m_form.optionButton(array, i);
                if (o && o->Caption() == value)
                    o->setValue(true);
            }
            return;
        }
        const int payer = element == u"SQQYJF" ? 0 : element == u"DLQYJF" ? 1 : element == u"CCQYJF" ? 2 : -1;
        if (payer >= 0)
            m_form.optionButton(QStringLiteral("OptionJFJG"), payer)->setValue(true);
    }

    LineSource m_lines;
    ApplicationForm &m_form;
};

} // namespace

void ReadFilingXmlBytes(const QByteArray &bytes, ApplicationForm &form)
{
    Reader(bytes, form).run();
}

void ReadFilingXml(const QString &path, ApplicationForm &form)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw VbError(kFileNotFound, "file not found");
    if (file.size() > kMaxFilingFileSize)
        throw VbError(kTooLarge, "the file is too large to be a filing file");
    const QByteArray bytes = file.readAll();
    file.close();
    ReadFilingXmlBytes(bytes, form);
}

} // namespace qv
