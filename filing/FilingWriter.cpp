#include "ApplicationForm.h"
#include "CodePage.h"
#include "FilingFile.h"
#include "TextRoutines.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

namespace {

// The temporary files of a save: short names, so that any target name the
// file system accepts can be saved beside, and held under a lock while the save
// runs, so that the debris of a save that was killed can be told apart.
const QString kTempPrefix = QStringLiteral(".qvsave-");

// A temporary file younger than this may belong to a save that has made it
// and not locked it yet (on a network file system that gap can be long): it
// is never taken for debris.
constexpr time_t kDebrisAge = 60;

// Removes the temporary files that killed saves left in a folder: those no
// running save holds, and that were last written a minute ago or more. Only
// regular files go; anything else of such a name (a named pipe, a device, a
// folder) is left alone, and opening one never waits.
void removeDebris(const QString &folder)
{
    const time_t now = ::time(nullptr);
    const QByteArray dirPath = QFile::encodeName(folder);
    DIR *dir = ::opendir(dirPath.constData());
    if (!dir)
        return;
    const QByteArray prefix = kTempPrefix.toLatin1();
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        const QByteArray path = dirPath + '/' + entry->d_name;
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= kDebrisAge &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

// The file a save replaces: a symbolic link's target (the link stays).
QString resolvedTarget(const QString &path)
{
    QFileInfo info(path);
    struct stat st {};
    if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
        return info.absoluteFilePath();
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

// The permissions of a new file: what the process's mask leaves of 0666.
mode_t newFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }();
    return mode;
}

} // namespace

bool MayReplaceFile(const QString &path)
{
    // No file name holds a NUL: the system would take the name as cut there.
    if (path.contains(QChar(0)))
        return false;
    const QString target = resolvedTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat st {};
    // Read-only by its mode, or not writable for this user (the mode counts
    // for an administrator too); a named pipe, a device or a folder is no file
    // to replace.
    if (::stat(targetName.constData(), &st) == 0 &&
        (!S_ISREG(st.st_mode) || !(st.st_mode & 0222) || ::access(targetName.constData(), W_OK) != 0))
        return false;
    return ::access(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), W_OK | X_OK) == 0;
}

bool ReplaceFile(const QString &path, const QByteArray &bytes)
{
    if (!MayReplaceFile(path))
        return false;
    const QString target = resolvedTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    const QString folder = QFileInfo(target).absolutePath();
    removeDebris(folder);
    QTemporaryFile temp(folder + u'/' + kTempPrefix + QStringLiteral("XXXXXX"));
    if (!temp.open() || ::flock(temp.handle(), LOCK_EX | LOCK_NB) != 0)
        return false;
    // The file gets the permissions a newly created file would have, or the old file's.
    ::fchmod(temp.handle(), exists ? (old.st_mode & 07777) : newFileMode());
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(temp.handle(), data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    struct stat written {};
    if (::fsync(temp.handle()) != 0 || ::fstat(temp.handle(), &written) != 0 || written.st_size != bytes.size())
        return false;
    // Renamed while still open and locked: no cleaning of debris can take it.
    if (::rename(QFile::encodeName(temp.fileName()).constData(), targetName.constData()) != 0)
        return false;
    temp.setAutoRemove(false);   // it has become the target
    temp.close();
    return true;
}

bool WriteFilingXml(const QString &path, const ApplicationForm &form)
{
    if (!ReplaceFile(path, FilingXmlBytes(form)))
        throw SystemError(75, "path or file access error");
    return true;
}

} // namespace qv
