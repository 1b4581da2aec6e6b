#include "ApplicationForm.h"
#include "CodePage.h"
#include "FilingFile.h"
#include "FileReplace.h"
#include "TextRoutines.h"

namespace qv {
namespace {

// The file's bytes, a line at a time, each ended by CR LF: the markup as it
// stands, names and values in code page 936.
class Lines {
public:
    Lines() { m_bytes.reserve(8192); }
    void add(const char *line)
    {
        m_bytes += line;
        m_bytes += "\r\n";
    }
    // A Register line: the element with its value in one CDATA section; "]]>"
    // in a value would end the section, so it is split over two sections,
    // which readers join again.
    void element(QStringView name, const QString &value)
    {
        m_bytes += "      <";
        appendCodePage936(m_bytes, name);
        m_bytes += "><![CDATA[";
        if (value.contains(QLatin1String("]]>")))
            appendCodePage936(m_bytes, QString(value).replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>")));
        else
            appendCodePage936(m_bytes, value);
        m_bytes += "]]></";
        appendCodePage936(m_bytes, name);
        m_bytes += ">\r\n";
    }
    QByteArray bytes() && { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

// Whether the form has a control array of this name and kind.
bool hasArray(const ApplicationForm &form, ControlKind kind, const QString &name)
{
    for (const Control *c : form.members(name)) {
        if (c && c->kind() == kind)
            return true;
    }
    return false;
}

QString tickedCaptions(const ApplicationForm &form, const QString &array)
{
    QStringList parts;
    for (const Control *c : form.members(array)) {
        const auto *box = dynamic_cast<const CheckBox *>(c);
        if (box && box->Value() == 1)
            parts << box->Caption();
    }
    return parts.join(u';');
}

// The highest-index selected member of an option array, or -1.
int selectedOption(const ApplicationForm &form, const QString &array)
{
    int selected = -1;
    const QList<Control *> members = form.members(array);
    for (int i = 0; i < members.size(); ++i) {
        const auto *o = dynamic_cast<const OptionButton *>(members[i]);
        if (o && o->Value())
            selected = i;
    }
    return selected;
}

// The field title of the text box that holds the most characters.
QString largestField(const ApplicationForm &form)
{
    const TextBox *largest = nullptr;
    for (const Control *c : form.Controls()) {
        const auto *box = c->kind() == ControlKind::TextBox ? static_cast<const TextBox *>(c) : nullptr;
        if (box && (!largest || box->Text().size() > largest->Text().size()))
            largest = box;
    }
    return largest ? largest->Tag() : QString();
}

} // namespace

QByteArray FilingXmlBytes(const ApplicationForm &form)
{
    Lines lines;
    lines.add("<?xml version='1.0' encoding='GB2312'?>");
    lines.add("<EntrustRegister>");
    static const QByteArray registerComment = toCodePage936(QStringLiteral("   <!--申请信息-->"));
    lines.add(registerComment.constData());
    lines.add("   <Register>");

    if (hasArray(form, ControlKind::OptionButton, QStringLiteral("Option1"))) {
        const int k = selectedOption(form, QStringLiteral("Option1"));
        lines.element(form.control(QStringLiteral("Option1"), 0)->Tag(),
                      k >= 0 ? form.optionButton(QStringLiteral("Option1"), k)->Caption() : QString());
    }
    for (const char *group : {"CheckBGSX", "CheckBGDJSX", "CheckBGXKSX", "CheckSBGBGSX"}) {
        const QString array = QString::fromLatin1(group);
        if (hasArray(form, ControlKind::CheckBox, array)) {
            lines.element(form.control(array, 0)->Tag(), tickedCaptions(form, array));
        }
    }
    if (hasArray(form, ControlKind::OptionButton, QStringLiteral("OptionYesNo"))) {
        const bool no = form.optionButton(QStringLiteral("OptionYesNo"), 0)->Value();
        lines.element(u"JCXG", no ? QStringLiteral("无") : tickedCaptions(form, QStringLiteral("CheckXG")));
    }
    if (hasArray(form, ControlKind::OptionButton, QStringLiteral("OptionJFJG"))) {
        static const char16_t *const payers[] = {u"SQQYJF", u"DLQYJF", u"CCQYJF"};
        const int k = selectedOption(form, QStringLiteral("OptionJFJG"));
        lines.element(k >= 0 && k <= 2 ? QStringView(payers[k]) : QStringView(), k >= 0 && k <= 2 ? QStringLiteral("1") : QString());
    }
    for (const Control *c : form.Controls()) {
        if (c->kind() == ControlKind::TextBox) {
            // The element: what the tag holds between "(" and ")".
            const QString tag = c->Tag();
            lines.element(GetTextBetween(QStringView(tag), u"(", u")"), static_cast<const TextBox *>(c)->Text());
        }
    }

    lines.add("   </Register>");
    static const QByteArray listComment = toCodePage936(
        QStringLiteral("   <!--资料清单 JFCLXH是资料清单序号，SFTJ是文件提交说明（0，未提交；1，提交）-->"));
    lines.add(listComment.constData());
    lines.add("   <RegisterDetails>");
    // Every form has its document list: a form without one raises 438 here.
    const int last = form.UBound(QStringLiteral("CheckZLQD"));
    const QList<Control *> list = form.members(QStringLiteral("CheckZLQD"));
    for (int i = 0; i <= last; ++i) {
        const auto *box = dynamic_cast<const CheckBox *>(list[i]);
        if (!box)
            throw SystemError(340, "control array element does not exist");
        const bool handedIn = box->Value() == 1;
        lines.add("      <Detail>");
        lines.add(QByteArray("         <XH>" + QByteArray::number(i) + "</XH>").constData());
        lines.add(handedIn ? "         <SFTJ><![CDATA[1]]></SFTJ>" : "         <SFTJ><![CDATA[0]]></SFTJ>");
        lines.add("      </Detail>");
    }
    lines.add("   </RegisterDetails>");
    lines.add("");
    lines.add("</EntrustRegister>");
    return std::move(lines).bytes();
}

QStringList FieldsWrittenWithSubstitutes(const ApplicationForm &form)
{
    QStringList titles;
    for (const Control *c : form.Controls()) {
        if (c->kind() == ControlKind::TextBox && hasCharacterOutsideCodePage936(static_cast<const TextBox *>(c)->Text()) &&
            !titles.contains(c->Tag()))
            titles << c->Tag();
    }
    return titles;
}

bool WriteFilingXml(const QString &path, const ApplicationForm &form)
{
    const QByteArray bytes = FilingXmlBytes(form);
    // What Save writes, Open reads: a file Open would refuse is not written,
    // and the file that was there stays.
    if (!FitsFilingFile(bytes.size()))
        throw FilingTooLarge(bytes.size(), largestField(form));
    if (!ReplaceFile(path, bytes))
        throw SystemError(75, "path or file access error");
    return true;
}

} // namespace qv
