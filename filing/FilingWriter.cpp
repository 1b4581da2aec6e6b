#include "ApplicationForm.h"
#include "CodePage.h"
#include "FilingFile.h"
#include "TextRoutines.h"

#include <QFileInfo>
#include <QDir>
#include <QTemporaryFile>

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A value inside one CDATA section; "]]>" in it would end the section, so it is
// split over two sections, which readers join again.
QString cdata(const QString &value)
{
    QString v = value;
    v.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + v + QStringLiteral("]]>");
}

QString registerLine(const QString &element, const QString &value)
{
    return QStringLiteral("      <") + element + u'>' + cdata(value) + QStringLiteral("</") + element + u'>';
}

// The first control in declared order of this kind and name.
const Control *firstOf(const ApplicationForm &form, ControlKind kind, const char *name)
{
    for (const Control *c : form.Controls()) {
        if (c->kind() == kind && c->Name() == QLatin1String(name))
            return c;
    }
    return nullptr;
}

QString tickedCaptions(const ApplicationForm &form, const QString &array)
{
    QStringList parts;
    for (int i = 0; i <= form.UBound(array); ++i) {
        const CheckBox *box = form.checkBox(array, i);
        if (box && box->Value() == 1)
            parts << box->Caption();
    }
    return parts.join(u';');
}

// The highest-index selected member of an option array, or -1.
int selectedOption(const ApplicationForm &form, const QString &array)
{
    int selected = -1;
    for (int i = 0; i <= form.UBound(array); ++i) {
        const OptionButton *o = form.optionButton(array, i);
        if (o && o->Value())
            selected = i;
    }
    return selected;
}

} // namespace

QByteArray FilingXmlBytes(const ApplicationForm &form)
{
    QStringList lines;
    lines << QStringLiteral("<?xml version='1.0' encoding='GB2312'?>") << QStringLiteral("<EntrustRegister>")
          << QStringLiteral("   <!--申请信息-->") << QStringLiteral("   <Register>");

    if (firstOf(form, ControlKind::OptionButton, "Option1")) {
        const int k = selectedOption(form, QStringLiteral("Option1"));
        lines << registerLine(form.control(QStringLiteral("Option1"), 0)->Tag(),
                              k >= 0 ? form.optionButton(QStringLiteral("Option1"), k)->Caption() : QString());
    }
    for (const char *group : {"CheckBGSX", "CheckBGDJSX", "CheckBGXKSX", "CheckSBGBGSX"}) {
        if (firstOf(form, ControlKind::CheckBox, group)) {
            const QString array = QString::fromLatin1(group);
            lines << registerLine(form.control(array, 0)->Tag(), tickedCaptions(form, array));
        }
    }
    if (firstOf(form, ControlKind::OptionButton, "OptionYesNo")) {
        const bool no = form.optionButton(QStringLiteral("OptionYesNo"), 0)->Value();
        lines << registerLine(QStringLiteral("JCXG"), no ? QStringLiteral("无")
                                                         : tickedCaptions(form, QStringLiteral("CheckXG")));
    }
    if (firstOf(form, ControlKind::OptionButton, "OptionJFJG")) {
        static const char *const payers[] = {"SQQYJF", "DLQYJF", "CCQYJF"};
        const int k = selectedOption(form, QStringLiteral("OptionJFJG"));
        if (k >= 0 && k <= 2)
            lines << registerLine(QString::fromLatin1(payers[k]), QStringLiteral("1"));
        else
            lines << registerLine(QString(), QString());
    }
    for (const Control *c : form.Controls()) {
        if (c->kind() == ControlKind::TextBox) {
            lines << registerLine(GetTextBetween(c->Tag(), QStringLiteral("("), QStringLiteral(")")),
                                  static_cast<const TextBox *>(c)->Text());
        }
    }

    lines << QStringLiteral("   </Register>")
          << QStringLiteral("   <!--资料清单 JFCLXH是资料清单序号，SFTJ是文件提交说明（0，未提交；1，提交）-->")
          << QStringLiteral("   <RegisterDetails>");
    const QString list = QStringLiteral("CheckZLQD");
    for (int i = 0; i <= form.UBound(list); ++i) {
        const bool handedIn = form.checkBox(list, i)->Value() == 1;
        lines << QStringLiteral("      <Detail>") << QStringLiteral("         <XH>%1</XH>").arg(i)
              << (handedIn ? QStringLiteral("         <SFTJ><![CDATA[1]]></SFTJ>")
                           : QStringLiteral("         <SFTJ><![CDATA[0]]></SFTJ>"))
              << QStringLiteral("      </Detail>");
    }
    lines << QStringLiteral("   </RegisterDetails>") << QString() << QStringLiteral("</EntrustRegister>");
    return toCodePage936(lines.join(kCrLf) + kCrLf);
}

namespace {

// The temporary files of a save: short names, so that any target name the
// file system accepts can be saved beside, and held under a lock while the save
// runs, so that the debris of a save that was killed can be told apart.
const QString kTempPrefix = QStringLiteral(".qvsave-");

// Removes the temporary files that killed saves left in a folder: those no
// running save holds.
void removeDebris(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({kTempPrefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// The file a save replaces: a symbolic link's target (the link stays).
QString resolvedTarget(const QString &path)
{
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info = QFileInfo(info.symLinkTarget());
    return info.absoluteFilePath();
}

// Writes the bytes beside the target and renames them into place only when all
// of them are on the disk: a full disk or a failing device never leaves a cut
// file where the old one was. A read-only target is left alone.
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(resolvedTarget(path));
    if (target.exists()) {
        // Read-only by its mode, or not writable for this user (the mode counts
        // for an administrator too).
        const auto writeBits = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        if (!target.isFile() || !target.isWritable() || !(target.permissions() & writeBits))
            return false;
    }
    removeDebris(target.absolutePath());
    QTemporaryFile temp(target.absolutePath() + u'/' + kTempPrefix + QStringLiteral("XXXXXX"));
    if (!temp.open() || ::flock(temp.handle(), LOCK_EX | LOCK_NB) != 0)
        return false;
    // The file gets the permissions a newly created file would have, or the old file's.
    if (target.exists()) {
        temp.setPermissions(target.permissions());
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(temp.handle(), 0666 & ~mask);
    }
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
    if (::fsync(temp.handle()) != 0 || QFileInfo(temp.fileName()).size() != bytes.size())
        return false;
    // Renamed while still open and locked: no cleaning of debris can take it.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(temp.fileName()).toStdString()),
                            std::filesystem::path(QFile::encodeName(target.absoluteFilePath()).toStdString()), ec);
    if (ec)
        return false;
    temp.setAutoRemove(false);   // it has become the target
    temp.close();
    return true;
}

} // namespace

bool WriteFilingXml(const QString &path, const ApplicationForm &form)
{
    if (!replaceFile(path, FilingXmlBytes(form)))
        throw VbError(75, "path or file access error");
    return true;
}

} // namespace qv
