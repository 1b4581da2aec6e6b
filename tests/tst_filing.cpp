#include "CodePage.h"
#include "FileReplace.h"
#include "FilingFile.h"
#include "FilledForms.h"
#include "HeapWatch.h"
#include "TestFiles.h"
#include "TestForms.h"
#include "TextRoutines.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/capability.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utime.h>

// Every call that sets the process's file mask. The mask is the whole
// process's: while it is changed, a file that any thread creates takes it.
// This definition stands in for the C library's, which it calls.
namespace {
std::atomic<int> g_maskCalls{0};
}
extern "C" mode_t umask(mode_t mask)
{
    ++g_maskCalls;
    return mode_t(::syscall(SYS_umask, mask));
}

// Every read of the process. While a file is watched, the bytes read from it
// are counted, and it can be made a file that never ends (endless line
// breaks); a reader that would read on for ever is given the file's end at
// four times the largest filing file, so that it fails on the count rather
// than hang. Every other read passes through to the system.
namespace {
struct WatchedReads {
    std::atomic<bool> on{false};
    dev_t device = 0;
    ino_t inode = 0;
    bool endless = false;
    std::atomic<qint64> bytes{0};
};
WatchedReads g_reads;
} // namespace

// This definition stands in for the C library's.
extern "C" ssize_t read(int fd, void *buffer, size_t count)
{
    struct stat st {};
    if (!g_reads.on || ::fstat(fd, &st) != 0 || st.st_dev != g_reads.device || st.st_ino != g_reads.inode)
        return ssize_t(::syscall(SYS_read, fd, buffer, count));
    const size_t left = size_t(qMax<qint64>(0, 4 * qv::kMaxFilingFileSize - g_reads.bytes));
    count = qMin(count, left);
    ssize_t n = ssize_t(count);
    if (g_reads.endless)
        std::memset(buffer, '\n', count);
    else
        n = ssize_t(::syscall(SYS_read, fd, buffer, count));
    if (n > 0)
        g_reads.bytes += n;
    return n;
}

using namespace qv;
using namespace qv::test;

namespace {

// The filing file's mechanics on the domestic registration form.
struct Form {
    KindForm kind{QStringLiteral("SQB_JNZC")};
    FilingForm &form = *kind;
};

// Reads bytes into a form; the error number, 0 when none.
int readInto(ApplicationForm &form, const QByteArray &bytes)
{
    return errorOf([&] { ReadFilingXmlBytes(bytes, form); });
}

// A file that was there before a save or a read.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A form without a document list: a page with one text box.
constexpr const char16_t *kBareTabs[] = {u"第一页"};
constexpr ControlRow kBareControls[] = {
    page(0, 1),
    frame("FrameA", onPage(0), {120, 600, 11295, 3000}, u"甲框"),
    text("TextA", 0, inFrame("FrameA"), {2000, 500, 4000, 315}, 10),
    viewport(20),
    scrollBar(21),
    tabStrip(0),
};
constexpr FieldTitleRow kBareTitles[] = {{"TextA", 0, u"产品名称(CPMC)"}};
const FormDefinition kBareDefinition{
    .kind = "TEST",
    .caption = u"测试表",
    .tabs = kBareTabs,
    .controls = kBareControls,
    .fieldTitles = kBareTitles,
    .rules = {},
};

// A filing file's lines: skeleton, one Register line per element, 16 details.
QByteArray filingFile(const QList<QByteArray> &registerLines, const QList<int> &ticked = {}, bool endLine = true)
{
    QByteArray out = "<?xml version='1.0' encoding='GB2312'?>\r\n<EntrustRegister>\r\n   <Register>\r\n";
    for (const QByteArray &l : registerLines)
        out += "      " + l + "\r\n";
    out += "   </Register>\r\n   <RegisterDetails>\r\n";
    for (int i = 0; i < 16; ++i)
        out += "      <Detail>\r\n         <XH>" + QByteArray::number(i) + "</XH>\r\n         <SFTJ><![CDATA[" +
               (ticked.contains(i) ? "1" : "0") + "]]></SFTJ>\r\n      </Detail>\r\n";
    out += "   </RegisterDetails>\r\n\r\n";
    if (endLine)
        out += "</EntrustRegister>\r\n";
    return out;
}

QByteArray gbk(const QString &s) { return toCodePage936(s); }

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The process's file mask, set without passing through umask() above.
mode_t setMaskQuietly(mode_t mask) { return mode_t(::syscall(SYS_umask, mask)); }

// Runs a call on a thread of its own on which the system refuses to change
// any file's permissions, as a file system that keeps its own does.
template <class Call>
bool onThreadWithoutChmod(Call &&call)
{
#if defined(__x86_64__) || defined(__aarch64__)
#if defined(__x86_64__)
    constexpr __u32 arch = AUDIT_ARCH_X86_64;
#else
    constexpr __u32 arch = AUDIT_ARCH_AARCH64;
#endif
    bool filtered = false;
    std::thread worker([&] {
        sock_filter code[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, arch, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchmod, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program{static_cast<unsigned short>(std::size(code)), code};
        // Both hold for this thread alone, and end with it.
        filtered = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                   ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
        if (filtered)
            call();
    });
    worker.join();
    return filtered;
#else
    Q_UNUSED(call);
    return false;
#endif
}


} // namespace

class TstFiling : public QObject {
    Q_OBJECT
private slots:
    void getTextBetween_data();
    void getTextBetween();
    void findDelimiter_data();
    void findDelimiter();
    void containsIgnoringCase_data();
    void containsIgnoringCase();
    void writeReplacesExistingFile();
    void failedWriteKeepsTheOldFile();
    void readOnlyTargetIsLeftAlone();
    void symbolicLinkIsFollowed();
    void nameWithNulIsRefused();
    void debrisOfKilledSavesIsRemoved_data();
    void debrisOfKilledSavesIsRemoved();
    void debrisCleaningPassesOverAFifo();
    void replacedFileKeepsOnlyItsPermissionBits_data();
    void replacedFileKeepsOnlyItsPermissionBits();
    void newFileTakesTheMask_data();
    void newFileTakesTheMask();
    void permissionsNotSetFailTheSave();
    void savesIntoAFolderItMayNotRead();
    void formWithoutDocumentListIsNotSaved();
    void multiLineValuesAndChoicesComeBack();
    void readsWhatTheFileNames_data();
    void readsWhatTheFileNames();
    void badInput_data();
    void badInput();
    void refusesHugeAndMissingFiles();
    void readsNoFurtherThanTheLimit_data();
    void readsNoFurtherThanTheLimit();
    void pipeSwappedInIsNeverWaitedOn();
    void largestFiles_data();
    void largestFiles();
    void savedFilesAreWellFormedXml();
};

void TstFiling::getTextBetween_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("result");
    QTest::newRow("field title") << "产品名称(CPMC)" << "(" << ")" << "CPMC";
    QTest::newRow("check code") << "(VerifyCode)" << "(" << ")" << "VerifyCode";
    QTest::newRow("no start") << "其他资料" << "(" << ")" << "";
    QTest::newRow("no end") << "名称(CPMC" << "(" << ")" << "CPMC";
    QTest::newRow("element name") << "         <XH>3</XH>" << "<" << ">" << "XH";
    QTest::newRow("element value") << "         <XH>3</XH>" << ">" << "</" << "3";
    QTest::newRow("closing name") << "         <XH>3</XH>" << "</" << ">" << "XH";
    QTest::newRow("start without regard to case") << "abcXYZdef" << "xyz" << "f" << "de";
    QTest::newRow("end exactly") << "a(b)c)" << "(" << "C)" << "b)c)";
    QTest::newRow("end right after start") << "a()" << "(" << ")" << "";
    QTest::newRow("far beyond 16 bits") << QString(40000, u'x') + "(E)" << "(" << ")" << "E";
}

void TstFiling::getTextBetween()
{
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, result);
    QCOMPARE(GetTextBetween(text, start, end), result);
    // The view of the text: the same part, without a copy.
    const QStringView view = GetTextBetween(QStringView(text), QStringView(start), QStringView(end));
    QCOMPARE(view.toString(), result);
    if (!view.isEmpty())
        QVERIFY(view.data() >= text.constData() && view.data() + view.size() <= text.constData() + text.size());
}

void TstFiling::findDelimiter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("at");
    QTest::newRow("first place") << "<a></a>" << "</" << 0 << 3;
    QTest::newRow("from a later place") << "</a></b>" << "</" << 1 << 4;
    QTest::newRow("first character alone does not count") << "<<<a</" << "</" << 0 << 4;
    QTest::newRow("cut at the end") << "abc<" << "</" << 0 << -1;
    QTest::newRow("from beyond the end") << "abc" << "c" << 5 << -1;
    QTest::newRow("from before the start") << "abc" << "a" << -3 << 0;
    QTest::newRow("far into a long text") << QString(5000, u'x') + "]]></CPMC>" << "]]></" << 0 << 5000;
    QTest::newRow("long text, first character often") << QString(5000, u']') + "]]></" << "]]></" << 10 << 5000;
    QTest::newRow("long text, none") << QString(5000, u'<') << "</" << 0 << -1;
    QTest::newRow("Chinese") << "申请人名称" << "名称" << 0 << 3;
}

void TstFiling::findDelimiter()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(int, from);
    QFETCH(int, at);
    QCOMPARE(FindDelimiter(text, what, from), qsizetype(at));
}

void TstFiling::containsIgnoringCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("contains");
    QTest::newRow("Chinese caption") << "麻醉药品;精神药品" << "精神药品" << true;
    QTest::newRow("Chinese caption absent") << "麻醉药品" << "精神药品" << false;
    QTest::newRow("Latin letters in another case") << "other: IVD" << "ivd" << true;
    QTest::newRow("Greek letters in another case") << "ΑΒΓ" << "βγ" << true;
    QTest::newRow("full-width letters in another case") << "ＡＢＣ" << "ｂ" << true;
    QTest::newRow("symbols") << "a</b>" << "</" << true;
}

void TstFiling::containsIgnoringCase()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(bool, contains);
    QCOMPARE(ContainsIgnoringCase(text, what), contains);
}

void TstFiling::writeReplacesExistingFile()
{
    Form f;
    QTemporaryDir dir;
    const QString path = dir.filePath("existing.xml");
    QVERIFY(writeFile(path, QByteArray(100000, 'x')));
    QVERIFY(WriteFilingXml(path, f.form));
    QFile now(path);
    QVERIFY(now.open(QIODevice::ReadOnly));
    QCOMPARE(now.readAll(), FilingXmlBytes(f.form));
}

void TstFiling::failedWriteKeepsTheOldFile()
{
    Form f;
    fillDomesticRegistration(f.form);
    QTemporaryDir dir;
    const QString path = dir.filePath("saved.xml");
    const QByteArray before = "an earlier filing file";
    QVERIFY(writeFile(path, before));
    // A disk that fills up half-way through the write.
    int error = 0;
    {
        const LimitedResource fileSize(RLIMIT_FSIZE, 512);
        error = errorOf([&] { WriteFilingXml(path, f.form); });
    }
    QCOMPARE(error, 75);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"saved.xml"});

    // A folder that does not exist fails too, without leaving anything.
    QCOMPARE(errorOf([&] { WriteFilingXml(dir.filePath("missing/saved.xml"), f.form); }), 75);
}

void TstFiling::multiLineValuesAndChoicesComeBack()
{
    Form f;
    fillDomesticRegistration(f.form);
    Form g;
    QCOMPARE(readInto(g.form, FilingXmlBytes(f.form)), 0);
    QVERIFY(!g.form.optionButton("OptionYesNo", 0)->Value());
    QVERIFY(g.form.textBox("TextQTZL", 0)->Enabled());
    QCOMPARE(g.form.textBox("TextCPQK", 5)->Text(), QStringLiteral("包被板\r\n酶结合物\r\n显色剂A、B"));
    QCOMPARE(g.form.textBox("TextCPQK", 1)->Text(), QStringLiteral("HBsAg ELISA Kit ]]> test"));
    QVERIFY(g.kind.messages->shown.isEmpty());
}

void TstFiling::readOnlyTargetIsLeftAlone()
{
    Form f;
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.xml");
    QVERIFY(writeFile(path, "an earlier filing file"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QCOMPARE(errorOf([&] { WriteFilingXml(path, f.form); }), 75);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("an earlier filing file"));
}

void TstFiling::symbolicLinkIsFollowed()
{
    // Saving to a link replaces the file it points to; the link stays a link.
    Form f;
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("real");
    const QString real = dir.filePath("real/filed.xml"), link = dir.filePath("link.xml");
    QVERIFY(writeFile(real, "old"));
    QVERIFY(QFile::link(real, link));
    QVERIFY(WriteFilingXml(link, f.form));
    QVERIFY(QFileInfo(link).isSymLink());
    QFile now(real);
    QVERIFY(now.open(QIODevice::ReadOnly));
    QCOMPARE(now.readAll(), FilingXmlBytes(f.form));
}

void TstFiling::nameWithNulIsRefused()
{
    // Saved under the name cut at the NUL, the file would not be the one named.
    Form f;
    QTemporaryDir dir;
    QCOMPARE(errorOf([&] { WriteFilingXml(dir.filePath("乙型") + QChar(0) + QStringLiteral("肝炎.xml"), f.form); }), 75);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TstFiling::debrisOfKilledSavesIsRemoved_data()
{
    QTest::addColumn<int>("age");       // seconds since the file was last written
    QTest::addColumn<bool>("locked");   // a running save holds it
    QTest::addColumn<bool>("removed");
    QTest::newRow("left an hour ago") << 3600 << false << true;
    QTest::newRow("left a minute ago") << 61 << false << true;
    // Another save may have made it and not locked it yet.
    QTest::newRow("made just now") << 0 << false << false;
    QTest::newRow("made half a minute ago") << 30 << false << false;
    QTest::newRow("held by a running save") << 3600 << true << false;
}

void TstFiling::debrisOfKilledSavesIsRemoved()
{
    // A killed save leaves its temporary file; the next save in the folder
    // removes it, but never one that a running save holds or may still be
    // about to lock.
    QFETCH(int, age);
    QFETCH(bool, locked);
    QFETCH(bool, removed);
    Form f;
    QTemporaryDir dir;
    const QString debris = dir.filePath(".qvsave-AbC123");
    QVERIFY(writeFile(debris, QByteArray(3 << 20, 'x')));
    const time_t then = ::time(nullptr) - age;
    const struct utimbuf times {then, then};
    QCOMPARE(::utime(QFile::encodeName(debris).constData(), &times), 0);
    QFile holder(debris);
    QVERIFY(holder.open(QIODevice::ReadOnly));
    if (locked)
        QCOMPARE(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
    QVERIFY(WriteFilingXml(dir.filePath("saved.xml"), f.form));
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const QStringList expected = removed ? QStringList{"saved.xml"} : QStringList{".qvsave-AbC123", "saved.xml"};
    QCOMPARE(left, expected);
}

void TstFiling::debrisCleaningPassesOverAFifo()
{
    // A named pipe that bears a temporary file's name is not opened for
    // reading until a writer comes (which would be never), nor removed.
    Form f;
    QTemporaryDir dir;
    const QString fifo = dir.filePath(".qvsave-fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ::alarm(300);   // a save that hangs ends the test here
    const bool saved = WriteFilingXml(dir.filePath("saved.xml"), f.form);
    ::alarm(0);
    QVERIFY(saved);
    QFile now(dir.filePath("saved.xml"));
    QVERIFY(now.open(QIODevice::ReadOnly));
    QCOMPARE(now.readAll(), FilingXmlBytes(f.form));
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

void TstFiling::replacedFileKeepsOnlyItsPermissionBits_data()
{
    QTest::addColumn<bool>("filing");   // the filing file, or another file put in place (the PDF)
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("kept");
    for (const bool filing : {true, false}) {
        const char *what = filing ? "filing file" : "PDF";
        QTest::addRow("%s, set-user-ID and set-group-ID", what) << filing << 06755 << 0755;
        QTest::addRow("%s, set-group-ID", what) << filing << 02770 << 0770;
        QTest::addRow("%s, set-user-ID", what) << filing << 04700 << 0700;
        QTest::addRow("%s, sticky", what) << filing << 01664 << 0664;
    }
}

void TstFiling::replacedFileKeepsOnlyItsPermissionBits()
{
    // Another user's file replaced by an administrator's save belongs to the
    // administrator: a set-user-ID bit kept would run it with the
    // administrator's rights.
    QFETCH(bool, filing);
    QFETCH(int, mode);
    QFETCH(int, kept);
    if (::geteuid() != 0)
        QSKIP("giving a file to another user takes an administrator");
    Form f;
    QTemporaryDir dir;
    const QString path = dir.filePath("theirs.xml");
    const QByteArray name = QFile::encodeName(path);
    QVERIFY(writeFile(path, "another user's file"));
    QCOMPARE(::chown(name.constData(), 4321, 4321), 0);
    QCOMPARE(::chmod(name.constData(), mode_t(mode)), 0);   // after the owner: a change of owner clears the ID bits
    const QByteArray bytes = filing ? FilingXmlBytes(f.form) : QByteArray("%PDF-1.4 ... %%EOF");
    if (filing)
        QVERIFY(WriteFilingXml(path, f.form));
    else
        QVERIFY(ReplaceFile(path, bytes));
    QCOMPARE(readAll(path), bytes);
    struct stat st {};
    QCOMPARE(::stat(name.constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), kept);
    QCOMPARE(st.st_uid, ::geteuid());
}

void TstFiling::newFileTakesTheMask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("077") << 077 << 0600;
    QTest::newRow("002") << 002 << 0664;
}

void TstFiling::newFileTakesTheMask()
{
    // A new file gets what the mask leaves of 0666, the mask as it stands at
    // each save; and no save ever changes the mask, not even for an instant,
    // for the files other threads create meanwhile would take it.
    QFETCH(int, mask);
    QFETCH(int, mode);
    Form f;
    QTemporaryDir dir;
    const QString path = dir.filePath("new.xml");
    const mode_t was = setMaskQuietly(mode_t(mask));
    const bool saved = WriteFilingXml(path, f.form);
    setMaskQuietly(was);
    QVERIFY(saved);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), mode);
    QCOMPARE(g_maskCalls.load(), 0);   // since the process started
}

void TstFiling::permissionsNotSetFailTheSave()
{
    // A replaced file whose permissions cannot be given to the new one is not
    // replaced: the save fails, and the file stays as it was, with nothing
    // left beside it.
    QTemporaryDir dir;
    const QString path = dir.filePath("kept.xml");
    QVERIFY(writeFile(path, "an earlier filing file"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup));
    bool replaced = true;
    if (!onThreadWithoutChmod([&] { replaced = ReplaceFile(path, "a new filing file"); }))
        QSKIP("no thread of this system can be kept from changing permissions");
    QVERIFY(!replaced);
    QCOMPARE(readAll(path), QByteArray("an earlier filing file"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.xml"});
}

void TstFiling::savesIntoAFolderItMayNotRead()
{
    // A folder that may be written and searched but not read cannot be
    // opened, so neither synced: the save goes on without the folder's sync,
    // as on a file system that cannot sync a folder. An administrator is
    // kept from reading it only without the rights that pass over
    // permissions, which a thread can give up for itself alone.
    QTemporaryDir dir;
    const QString folder = dir.filePath("write-only");
    QVERIFY(QDir(dir.path()).mkdir("write-only"));
    const QString path = folder + QStringLiteral("/kept.xml");
    QVERIFY(writeFile(path, "an earlier filing file"));
    const QByteArray folderName = QFile::encodeName(folder);
    QCOMPARE(::chmod(folderName.constData(), 0300), 0);
    bool unreadable = false, replaced = false;
    std::thread worker([&] {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct caps[2] = {};
        if (::syscall(SYS_capget, &header, caps) != 0)
            return;
        caps[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (::syscall(SYS_capset, &header, caps) != 0)
            return;
        const int fd = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        unreadable = fd < 0 && errno == EACCES;
        if (fd >= 0)
            ::close(fd);
        if (unreadable)
            replaced = ReplaceFile(path, "a new filing file");
    });
    worker.join();
    QCOMPARE(::chmod(folderName.constData(), 0700), 0);
    if (!unreadable)
        QSKIP("no thread of this system can be kept from reading the folder");
    QVERIFY(replaced);
    QCOMPARE(readAll(path), QByteArray("a new filing file"));
}

void TstFiling::formWithoutDocumentListIsNotSaved()
{
    // Every form of the program has a document list; a form without one is
    // refused, not saved with an empty list.
    FixtureForm form(kBareDefinition, FormServices{std::make_shared<RecordingMessages>(), nullptr});
    QCOMPARE(errorOf([&] { FilingXmlBytes(form); }), 438);
}

void TstFiling::readsWhatTheFileNames_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expect");   // "array(index)=value" checks, ";"-separated
    QTest::newRow("document 4 ticked") << filingFile({}, {3}) << "CheckZLQD(3)=1;CheckZLQD(2)=0";
    // A document number in a CDATA section reads as the plain one does.
    QTest::newRow("document number in a CDATA section")
        << filingFile({}, {4}).replace("<XH>4</XH>", "<XH><![CDATA[4]]></XH>").replace("<XH>3</XH>", "<XH><![CDATA[3]]></XH>")
        << "CheckZLQD(4)=1;CheckZLQD(3)=0;CheckZLQD(5)=0";
    QTest::newRow("no documents") << filingFile({}) << "CheckZLQD(0)=0;CheckZLQD(15)=0";
    QTest::newRow("two drugs") << filingFile({gbk("<JCXG><![CDATA[麻醉药品;精神药品]]></JCXG>")})
                               << "CheckXG(0)=1;CheckXG(1)=1;CheckXG(2)=0;OptionYesNo(0)=0";
    QTest::newRow("no drugs") << filingFile({gbk("<JCXG><![CDATA[无]]></JCXG>")})
                              << "CheckXG(0)=0;OptionYesNo(0)=1";
    QTest::newRow("class that the form lacks") << filingFile({gbk("<CPLB><![CDATA[二类]]></CPLB>")})
                                               << "Option1(0)=1";
    QTest::newRow("other kind's elements are passed over")
        << filingFile({gbk("<DLQYMC><![CDATA[代理人]]></DLQYMC>"), gbk("<CPMC><![CDATA[产品]]></CPMC>"),
                       gbk("<QXSQXM><![CDATA[变更]]></QXSQXM>")})
        << "TextCPQK(0)=产品";
    QTest::newRow("value with a line break")
        << filingFile({gbk("<QTXSMWT><![CDATA[第一行\r\n第二行]]></QTXSMWT>"), gbk("<CPMC><![CDATA[x]]></CPMC>")})
        << "TextSM(0)=第一行\r\n第二行;TextCPQK(0)=x";
    // A line break from the file comes back as CR LF in a one-line box too,
    // which keeps its text as given.
    QTest::newRow("a one-line box's value with a line break")
        << filingFile({gbk("<CPMC><![CDATA[甲\r\n乙]]></CPMC>")}) << "TextCPQK(0)=甲\r\n乙";
    QTest::newRow("value split over CDATA sections")
        << filingFile({gbk("<CPMC><![CDATA[a]]]]><![CDATA[>b]]></CPMC>")}) << "TextCPQK(0)=a]]>b";
    QTest::newRow("markup inside a value")
        << filingFile({gbk("<CPMC><![CDATA[a</b>c & <d>]]></CPMC>")}) << "TextCPQK(0)=a</b>c & <d>";
    QTest::newRow("an unclosed value does not swallow the rest")
        << filingFile({gbk("<CPMC><![CDATA[broken"), gbk("<SPMC><![CDATA[商品]]></SPMC>")}, {5})
        << "TextCPQK(2)=商品;CheckZLQD(5)=1;TextCPQK(0)=";
    QTest::newRow("LF line ends") << filingFile({gbk("<SPMC><![CDATA[商品]]></SPMC>")}, {2}).replace("\r\n", "\n")
                                  << "TextCPQK(2)=商品;CheckZLQD(2)=1";
    // A damaged line loses every start marker first and then every end
    // marker in what is left, so that a start marker's removal can make one.
    QTest::newRow("an end marker made by removing a start marker")
        << filingFile({gbk("<CPMC>]]<![CDATA[>x</CPMC>")}) << "TextCPQK(0)=x";
    QTest::newRow("an unclosed value with a made end marker")
        << filingFile({gbk("<CPMC><![CDATA[a]]<![CDATA[>b</CPMC>")}) << "TextCPQK(0)=ab";
    QTest::newRow("old writer's unsplit ]]>")
        << filingFile({gbk("<QTMC><![CDATA[x]]>y]]></QTMC>")}) << "TextCPQK(3)=x]]>y";
    // The file's end line ends it only outside a value, in any letter case.
    QTest::newRow("the end line inside a value")
        << filingFile({gbk("<CPMC><![CDATA[a</EntrustRegister>b]]></CPMC>"), gbk("<SPMC><![CDATA[后]]></SPMC>")}, {1})
        << "TextCPQK(0)=a</EntrustRegister>b;TextCPQK(2)=后;CheckZLQD(1)=1";
    QTest::newRow("the end line on a later line of a value")
        << filingFile({gbk("<QTXSMWT><![CDATA[甲\r\n</entrustregister>\r\n乙]]></QTXSMWT>"),
                       gbk("<SPMC><![CDATA[后]]></SPMC>")}, {2})
        << "TextSM(0)=甲\r\n</entrustregister>\r\n乙;TextCPQK(2)=后;CheckZLQD(2)=1";
    // Every kind of line end reads alike: values and ticks come back, no blank lines.
    const QByteArray lines = filingFile(
        {gbk("<QTXSMWT><![CDATA[第一行\r\n第二行]]></QTXSMWT>"), gbk("<CPMC><![CDATA[甲\r\n乙]]></CPMC>")}, {4});
    const QString same = QStringLiteral("TextSM(0)=第一行\r\n第二行;TextCPQK(0)=甲\r\n乙;CheckZLQD(4)=1;CheckZLQD(5)=0");
    QTest::newRow("CR line ends") << QByteArray(lines).replace("\r\n", "\r") << same;
    QTest::newRow("CR CR LF line ends") << QByteArray(lines).replace("\r\n", "\r\r\n") << same;
    QTest::newRow("LF CR line ends") << QByteArray(lines).replace("\r\n", "\n\r") << same;
    // A CR LF file through two text-mode transfers, or more: any run of CRs
    // before a LF is one line end.
    QTest::newRow("CR CR CR LF line ends") << QByteArray(lines).replace("\r\n", "\r\r\r\n") << same;
    QTest::newRow("CR CR CR CR CR CR LF line ends") << QByteArray(lines).replace("\r\n", "\r\r\r\r\r\r\n") << same;
    QByteArray mixed;   // LF, CR LF, CR CR LF, ... CR CR CR CR LF, and again
    qsizetype from = 0;
    for (qsizetype at = lines.indexOf("\r\n"); at >= 0; from = at + 2, at = lines.indexOf("\r\n", from))
        mixed += lines.mid(from, at - from) + QByteArray(int(mixed.count('\n') % 5), '\r') + '\n';
    QTest::newRow("CR runs of every length before LF") << mixed + lines.mid(from) << same;
    // An element named again and again is applied once, with its last value:
    // no message box for each empty line of a hostile file.
    QList<QByteArray> flood;
    for (int k = 0; k < 1000; ++k)
        flood << gbk("<CPMC>x</CPMC>") << gbk("<CPMC></CPMC>");
    flood << gbk("<SPMC><![CDATA[末]]></SPMC>");
    QTest::newRow("an element named 2000 times") << filingFile(flood) << "TextCPQK(0)=;TextCPQK(2)=末";
    // Values that open and never close cost a line each, not the rest of the
    // file each (the reading used to take minutes here).
    QList<QByteArray> unclosed;
    for (int k = 0; k < 20000; ++k)
        unclosed << gbk("<CPMC><![CDATA[未闭合的值") + QByteArray::number(k);
    unclosed << gbk("<SPMC><![CDATA[末]]></SPMC>");
    QTest::newRow("20000 unclosed values") << filingFile(unclosed, {3}) << "TextCPQK(2)=末;CheckZLQD(3)=1;TextCPQK(0)=";
}

void TstFiling::readsWhatTheFileNames()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expect);
    Form f;
    QCOMPARE(readInto(f.form, file), 0);
    QCOMPARE(f.kind.messages->shown, QStringList());
    for (const QString &check : expect.split(u';')) {
        const QString target = check.section(u'=', 0, 0), value = check.section(u'=', 1);
        const QString name = target.section(u'(', 0, 0);
        const int index = target.section(u'(', 1).chopped(1).toInt();
        Control *c = f.form.control(name, index);
        QString actual;
        if (auto *t = dynamic_cast<TextBox *>(c))
            actual = t->Text();
        else if (auto *b = dynamic_cast<CheckBox *>(c))
            actual = QString::number(b->Value());
        else if (auto *o = dynamic_cast<OptionButton *>(c))
            actual = QString::number(o->Value() ? 1 : 0);
        QCOMPARE(actual, value);
    }
}

void TstFiling::badInput_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("productName");   // what the form holds afterwards
    const QByteArray name = gbk("<CPMC><![CDATA[已读]]></CPMC>");
    QTest::newRow("empty file") << QByteArray() << 62 << "";
    QTest::newRow("no end line") << filingFile({name}, {}, false) << 62 << "已读";
    QTest::newRow("XH not a number") << filingFile({name}).replace("<XH>4</XH>", "<XH>four</XH>") << 13 << "已读";
    QTest::newRow("XH too large") << filingFile({name}).replace("<XH>4</XH>", "<XH>99999999999</XH>") << 6 << "已读";
    QTest::newRow("XH beyond the list, ticked")
        << filingFile({name}, {4}).replace("<XH>4</XH>", "<XH>16</XH>") << 340 << "已读";
    QTest::newRow("XH beyond the list, not ticked")
        << filingFile({name}).replace("<XH>4</XH>", "<XH>16</XH>") << 0 << "已读";
    QTest::newRow("negative XH, ticked") << filingFile({name}, {4}).replace("<XH>4</XH>", "<XH>-1</XH>") << 340 << "已读";
    QTest::newRow("XH on the last line") << QByteArray("<EntrustRegister>\r\n") + name + "\r\n<XH>1</XH>" << 62 << "已读";
    QTest::newRow("agent pays") << filingFile({name, "<DLQYJF><![CDATA[1]]></DLQYJF>"}) << 340 << "已读";
    QTest::newRow("agency pays") << filingFile({name, "<CCQYJF><![CDATA[1]]></CCQYJF>"}) << 340 << "已读";
    // What stands before the fault is read, with its last value; nothing after it.
    QTest::newRow("agent pays between two names")
        << filingFile({"<CPMC><![CDATA[first]]></CPMC>", "<DLQYJF><![CDATA[1]]></DLQYJF>", "<CPMC><![CDATA[second]]></CPMC>"})
        << 340 << "first";
    QTest::newRow("a name again after a document beyond the list")
        << filingFile({"<CPMC><![CDATA[one]]></CPMC>", "<CPMC><![CDATA[two]]></CPMC>"}, {4})
               .replace("<XH>4</XH>", "<XH>16</XH>")
               .replace("</RegisterDetails>", "<CPMC><![CDATA[three]]></CPMC>\r\n   </RegisterDetails>")
        << 340 << "two";
    QTest::newRow("XH in a CDATA section not a number")
        << filingFile({name}).replace("<XH>4</XH>", "<XH><![CDATA[four]]></XH>") << 13 << "已读";
    QTest::newRow("not code page 936") << filingFile({name, "<SPMC><![CDATA[\x81\xff]]></SPMC>"}) << 5 << "已读";
    // A line is read whole or not at all: a complete value on a line that ends
    // in a byte the code page cannot read is not taken.
    QTest::newRow("a complete value before a byte not in code page 936")
        << filingFile({name, gbk("<CPMC><![CDATA[未读]]></CPMC>") + "\xff", gbk("<SPMC><![CDATA[后]]></SPMC>")})
        << 5 << "已读";
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 37 + 11) & 0xFF);
    QTest::newRow("binary") << binary << 5 << "";
    QTest::newRow("very long line") << filingFile({gbk("<CPMC><![CDATA[") + QByteArray(3'000'000, 'L') + "]]></CPMC>"})
                                    << 0 << QString(3'000'000, u'L');
    QTest::newRow("another kind") << filingFile({name, gbk("<DLQYMC><![CDATA[代理]]></DLQYMC>")}) << 0 << "已读";
    // Cut inside the last character: the input ended early.
    QTest::newRow("cut inside a character") << filingFile({name}, {}, false).append(gbk("中").left(1)) << 62 << "已读";
    // Not the Chinese code page at all: nothing is read.
    QTest::newRow("UTF-8 text") << filingFile({name}).replace(gbk("已读"), QStringLiteral("已读").toUtf8()) << 5 << "";
    QTest::newRow("another encoding declared")
        << QByteArray(filingFile({name})).replace("encoding='GB2312'", "encoding='UTF-8'") << 5 << "";
    QTest::newRow("GBK declared") << QByteArray(filingFile({name})).replace("encoding='GB2312'", "encoding=\"gbk\"")
                                  << 0 << "已读";
}

void TstFiling::badInput()
{
    QFETCH(QByteArray, file);
    QFETCH(int, error);
    QFETCH(QString, productName);
    Form f;
    QCOMPARE(readInto(f.form, file), error);
    QCOMPARE(f.form.textBox("TextCPQK", 0)->Text(), productName);
}

void TstFiling::refusesHugeAndMissingFiles()
{
    Form f;
    QTemporaryDir dir;
    QCOMPARE(errorOf([&] { ReadFilingXml(dir.filePath("nothing.xml"), f.form); }), 53);

    const QString huge = dir.filePath("huge.xml");
    {
        QFile h(huge);
        QVERIFY(h.open(QIODevice::WriteOnly));
        QVERIFY(h.resize(kMaxFilingFileSize + 1));
    }
    QCOMPARE(errorOf([&] { ReadFilingXml(huge, f.form); }), 7);
    QCOMPARE(errorOf([&] { ReadFilingXml(dir.path(), f.form); }), 53);   // a folder, not a file
    // Bytes are held to the size a file is: what Save would refuse to write.
    QCOMPARE(errorOf([&] { ReadFilingXmlBytes(QByteArray(kMaxFilingFileSize + 1, '\n'), f.form); }), 7);
    // The largest file is read whole.
    const QString largest = dir.filePath("largest.xml");
    const QByteArray file = filingFile({gbk("<CPMC><![CDATA[读到]]></CPMC>")});
    QVERIFY(writeFile(largest, file + QByteArray(kMaxFilingFileSize - file.size(), '\n')));
    QCOMPARE(errorOf([&] { ReadFilingXml(largest, f.form); }), 0);
    QCOMPARE(f.form.textBox("TextCPQK", 0)->Text(), QStringLiteral("读到"));

    // A file that is there but cannot be opened (here: no file handle may be
    // opened) is an access error, not a missing file.
    const QString there = dir.filePath("there.xml");
    QVERIFY(writeFile(there, filingFile({gbk("<CPMC><![CDATA[x]]></CPMC>")})));
    int error = 0;
    {
        const LimitedResource openFiles(RLIMIT_NOFILE, 0);
        error = errorOf([&] { ReadFilingXml(there, f.form); });
    }
    QCOMPARE(error, 75);
}

void TstFiling::readsNoFurtherThanTheLimit_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("a system file stating no size") << "system file";
    QTest::newRow("a file stating a size far past the limit") << "sparse";
    QTest::newRow("a file that never ends") << "endless";
}

void TstFiling::readsNoFurtherThanTheLimit()
{
    // A file's stated size is not what it holds, nor need it end: whatever it
    // states, it is read up to a byte past the limit, no further, and refused
    // for its size.
    QFETCH(QString, source);
    QTemporaryDir dir;
    QString path = dir.filePath("file.xml");
    std::vector<void *> maps;
    const auto unmap = qScopeGuard([&] {
        for (void *m : maps)
            ::munmap(m, 4096);
    });
    if (source == u"system file") {
        // The system's own files state 0 bytes whatever they hold. Here the
        // process's table of mappings, made larger than the largest filing
        // file by mapping one file of a long name some thousands of times,
        // each mapping a line of the table.
        QString deep = dir.path();
        for (int depth = 0; depth < 15; ++depth) {
            deep += u'/' + QString(250, u'd');
            QVERIFY(QDir().mkdir(deep));
        }
        deep += QStringLiteral("/m");
        const QByteArray name = QFile::encodeName(deep);
        const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::ftruncate(fd, 4096), 0);
        const qsizetype line = name.size() + 80;   // a mapping's line: its addresses, flags, device and the name
        for (qsizetype table = 0; table <= 2 * kMaxFilingFileSize; table += line) {
            void *m = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
            if (m == MAP_FAILED)
                break;
            maps.push_back(m);
        }
        ::close(fd);
        QVERIFY2(qsizetype(maps.size()) * line > kMaxFilingFileSize, "not enough mappings");
        path = QStringLiteral("/proc/self/maps");
    } else {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Stating four times the limit, all of it a hole: nothing on the disk.
        if (source == u"sparse")
            QVERIFY(f.resize(4 * kMaxFilingFileSize));
    }
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(st.st_size, source == u"sparse" ? 4 * kMaxFilingFileSize : 0);
    g_reads.device = st.st_dev;
    g_reads.inode = st.st_ino;
    g_reads.endless = source == u"endless";
    g_reads.bytes = 0;
    Form f;
    g_reads.on = true;
    const int error = errorOf([&] { ReadFilingXml(path, f.form); });
    g_reads.on = false;
    QCOMPARE(error, 7);
    QCOMPARE(g_reads.bytes.load(), kMaxFilingFileSize + 1);
}

void TstFiling::pipeSwappedInIsNeverWaitedOn()
{
    // The file a user opens may be swapped for a named pipe at any moment
    // (here again and again, as fast as the system goes): whatever is opened
    // is judged by the opened handle, never by a look at the name before it,
    // so a pipe is refused at once, never waited on until a writer comes.
    Form f;
    QTemporaryDir dir;
    const QString path = dir.filePath("file.xml");
    QVERIFY(writeFile(dir.filePath("regular.xml"), "no filing file"));
    const QByteArray pipe = QFile::encodeName(dir.filePath("pipe"));
    QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
    const QByteArray target = QFile::encodeName(path), swap = QFile::encodeName(dir.filePath("swap"));
    QCOMPARE(::symlink("regular.xml", target.constData()), 0);
    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        for (bool toPipe = true; !stop; toPipe = !toPipe) {
            ::unlink(swap.constData());
            if (::symlink(toPipe ? "pipe" : "regular.xml", swap.constData()) == 0)
                ::rename(swap.constData(), target.constData());
        }
    });
    // A read that waits a minute waits for ever: a writer opens the pipe to
    // let it go, and the test fails.
    std::mutex lock;
    std::condition_variable progress;
    int reads = 0;
    bool finished = false, waited = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> held(lock);
        for (int seen = -1; !finished && reads != seen;) {
            seen = reads;
            progress.wait_for(held, std::chrono::minutes(1), [&] { return finished || reads != seen; });
        }
        if (finished)
            return;
        waited = true;
        stop = true;
        const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0)
            ::close(writer);
    });
    QList<int> errors;
    // Until both have been met, a few thousand times at least.
    for (int k = 0; (k < 2000 || errors.size() < 2) && k < 200000 && !stop; ++k) {
        const int error = errorOf([&] { ReadFilingXml(path, f.form); });
        if (!errors.contains(error))
            errors << error;
        const std::lock_guard<std::mutex> held(lock);
        ++reads;
        progress.notify_all();
    }
    {
        const std::lock_guard<std::mutex> held(lock);
        finished = true;
        progress.notify_all();
    }
    stop = true;
    watchdog.join();
    swapper.join();
    QVERIFY2(!waited, "a read waited on the named pipe");
    // The pipe is no file (53); the regular file is no filing file (62).
    std::sort(errors.begin(), errors.end());
    QCOMPARE(errors, (QList<int>{53, 62}));
}

void TstFiling::largestFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("blocks");   // at most so many heap blocks taken; -1: not counted
    const qsizetype size = kMaxFilingFileSize - 1;
    const auto filled = [size](const QByteArray &unit) { return unit.repeated(size / unit.size() + 1).left(size); };
    // Millions of empty lines: nothing may be kept, or even made, for each.
    QTest::newRow("line breaks only, LF") << filled("\n") << qint64(1000);
    QTest::newRow("line breaks only, CR") << filled("\r") << qint64(1000);
    QTest::newRow("line breaks only, CR LF") << filled("\r\n") << qint64(1000);
    QTest::newRow("line breaks only, CR CR CR LF") << filled("\r\r\r\n") << qint64(1000);
    QTest::newRow("\"<\" on every line") << filled("<\n") << qint64(1000);
    // A million elements: each is read, but what a later one overrides or
    // repeats is not kept.
    QTest::newRow("one element again and again") << filled("<CPMC>x</CPMC>\r\n") << qint64(-1);
    QTest::newRow("one value in CDATA again and again") << filled("<CPMC><![CDATA[x]]></CPMC>\r\n") << qint64(-1);
    QTest::newRow("two elements in turn") << filled("<CPMC>x</CPMC>\r\n<SPMC>y</SPMC>\r\n") << qint64(-1);
    const QByteArray drug = gbk(QStringLiteral("<JCXG>麻醉药品")), end = "</JCXG>\r\n";
    QByteArray drugs;
    drugs.reserve(size + 64);
    for (int k = 0; drugs.size() < size; ++k)
        drugs.append(drug).append(QByteArray::number(k)).append(end);
    QTest::newRow("a group, each value another") << drugs.left(size) << qint64(-1);
    QTest::newRow("documents again and again") << filled("<XH>1</XH>\r\n<SFTJ>1</SFTJ>\r\n") << qint64(-1);
    QTest::newRow("unknown elements") << filled("<a>x</a>\n") << qint64(-1);
}

void TstFiling::largestFiles()
{
    // The largest files read, of hostile shapes. Each ends in its one message
    // (no end line), and the reading takes the text once (two bytes a
    // character, with the converter's working space) and little else: lines
    // are places in it, nothing is kept for an empty line, and what a later
    // line overrides or repeats is let go of. (Empty lines used to take
    // 1.75 GB and seconds.)
    QFETCH(QByteArray, file);
    QFETCH(qint64, blocks);
#ifdef QV_HEAP_WATCH
    Form f;
    int error = 0;
    const HeapWatch heap([&] { error = readInto(f.form, file); });
    QCOMPARE(error, 62);
    QVERIFY2(heap.peak <= 3 * file.size(), qPrintable(QStringLiteral("%1 bytes at most").arg(heap.peak)));
    if (blocks >= 0)
        QVERIFY2(heap.blocks <= blocks, qPrintable(QStringLiteral("%1 blocks").arg(heap.blocks)));
#else
    Q_UNUSED(file);
    Q_UNUSED(blocks);
    QSKIP("the heap is watched through the address sanitizer's allocator");
#endif
}

void TstFiling::savedFilesAreWellFormedXml()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
        QSKIP("xmllint is not installed");
    Form f;
    fillDomesticRegistration(f.form);
    // Within GB2312: no character that only the wider code page has.
    f.form.textBox("TextSM", 0)->setText(QStringLiteral("申明：& < > ]]> \" ' 完"));
    QTemporaryDir dir;
    const QString path = dir.filePath("wellformed.xml");
    WriteFilingXml(path, f.form);
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    QVERIFY(lint.waitForFinished(300000));   // only a hang fails here
    QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
}

QTEST_MAIN(TstFiling)
#include "tst_filing.moc"
