#include "CodePage.h"
#include "FilingFile.h"
#include "FilledForms.h"
#include "FormChecks.h"
#include "RecordingSurface.h"
#include "Startup.h"
#include "TestPrinting.h"
#include "TestProgram.h"
#include "TestServices.h"
#include "frmMain.h"

#include <QMdiArea>
#include <QPrinter>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <mutex>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Every sync of a folder in the process, as a test watches it: which folder,
// and which file stood at each watched name at that moment (so a sync before
// the rename shows the file that was there). A watched folder's sync can be
// made to answer an error, as a file system's would. Every other sync passes
// through untouched.
namespace {
struct FolderSync {
    dev_t device;
    ino_t inode;
    QList<ino_t> files;   // at each watched name; 0 where none stood
};
struct FolderSyncs {
    std::mutex lock;
    QList<QByteArray> watched;
    QList<FolderSync> seen;
    QList<QPair<dev_t, ino_t>> failing;   // folders whose sync answers failWith
    int failWith = 0;
};
FolderSyncs g_folderSyncs;
} // namespace

// This definition stands in for the C library's, which it calls.
extern "C" int fsync(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        const std::lock_guard<std::mutex> held(g_folderSyncs.lock);
        if (!g_folderSyncs.watched.isEmpty()) {
            FolderSync sync{st.st_dev, st.st_ino, {}};
            for (const QByteArray &name : std::as_const(g_folderSyncs.watched)) {
                struct stat file {};
                sync.files << (::stat(name.constData(), &file) == 0 ? file.st_ino : 0);
            }
            g_folderSyncs.seen << sync;
            if (g_folderSyncs.failWith && g_folderSyncs.failing.contains(qMakePair(st.st_dev, st.st_ino))) {
                errno = g_folderSyncs.failWith;
                return -1;
            }
        }
    }
    return int(::syscall(SYS_fsync, fd));
}

using namespace qv;
using namespace qv::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Filled in, with every required box passing the check before a save.
void fillForSaving(ApplicationForm &form)
{
    fillDomesticRegistration(form);
    form.textBox("TextCPQK", 2)->setText(QStringLiteral("商品"));
}

// A domestic registration form made by the New command, filled in so that it
// saves, every document ticked, the print dialog answering with a PDF file.
ApplicationForm *newFormPrintingTo(frmMain &main, TestWorld &world, const QString &pdf)
{
    world.dialogs->onPrint = [pdf](const CommonDialog &, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    main.menuItem("mnuSQB_JNZCNew")->trigger();
    ApplicationForm *form = main.activeForm();
    fillForSaving(*form);
    for (int i = 0; i <= 15; ++i)
        form->checkBox("CheckZLQD", i)->setValue(1);
    return form;
}

// Watches the folders synced while it lives, the files at the names given;
// the syncs of the folders given answer failWith.
struct WatchedSyncs {
    WatchedSyncs(const QStringList &names, const QStringList &failingFolders, int failWith)
    {
        const std::lock_guard<std::mutex> held(g_folderSyncs.lock);
        for (const QString &name : names)
            g_folderSyncs.watched << QFile::encodeName(name);
        for (const QString &folder : failingFolders) {
            struct stat st {};
            if (::stat(QFile::encodeName(folder).constData(), &st) == 0)
                g_folderSyncs.failing << qMakePair(st.st_dev, st.st_ino);
        }
        g_folderSyncs.failWith = failWith;
    }
    ~WatchedSyncs()
    {
        const std::lock_guard<std::mutex> held(g_folderSyncs.lock);
        g_folderSyncs.watched.clear();
        g_folderSyncs.seen.clear();
        g_folderSyncs.failing.clear();
        g_folderSyncs.failWith = 0;
    }
    // Whether the folder was synced while the file now at the watched name
    // stood there: after the rename that put it in place.
    bool syncedAfter(const QString &folder, int name) const
    {
        struct stat dir {}, file {};
        if (::stat(QFile::encodeName(folder).constData(), &dir) != 0 ||
            ::stat(g_folderSyncs.watched.value(name).constData(), &file) != 0)
            return false;
        const std::lock_guard<std::mutex> held(g_folderSyncs.lock);
        return std::any_of(g_folderSyncs.seen.cbegin(), g_folderSyncs.seen.cend(), [&](const FolderSync &s) {
            return s.device == dir.st_dev && s.inode == dir.st_ino && s.files.value(name) == file.st_ino;
        });
    }
};

void fillRequired(ApplicationForm &form)
{
    for (const char *array : {"TextCPQK", "TextSQR", "TextSM"}) {
        for (int i = 0; i <= form.UBound(array); ++i)
            form.textBox(array, i)->setText(QStringLiteral("无"));
    }
}

} // namespace

class TstCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void filingFileName_data();
    void filingFileName();
    void requiredFields();
    void documentExemptions_data();
    void documentExemptions();
    void documentWarning();
    void saveCancelled();
    void saveWritesTheChosenFile();
    void saveStopsOnEmptyRequiredBox();
    void saveWithDocumentWindowDoesNothing();
    void dialogKeepsItsProperties();
    void saveFallsBackToDocuments();
    void openCancelled();
    void openFailures_data();
    void openFailures();
    void saveThenOpen();
    void substitutesAreReported_data();
    void substitutesAreReported();
    void openOverseasFileAsDomestic();
    void print();
    void printSaveDialogCancelledStillSaves();
    void printNamesTheFileThatExists_data();
    void printNamesTheFileThatExists();
    void printCancelledAfterSave();
    void printStopsOnEmptyRequiredBox();
    void printFailedSaveDoesNotPrint();
    void printerErrorIsReported();
    void formPrintsAfterTheMainWindowIsGone();
    void printRefusesAPipeAsItsPdf();
    void formTooLargeForItsFile_data();
    void formTooLargeForItsFile();
    void filesPutInPlaceSyncTheirFolder_data();
    void filesPutInPlaceSyncTheirFolder();
};

void TstCommands::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    prepareApplication(*qApp);
}

void TstCommands::filingFileName_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("name");
    QTest::newRow("example") << "ABC-1 (test)" << "体外诊断试剂_境内注册(ABC_1__test_)KQHDWA37.xml";
    QTest::newRow("every replaced character")
        << "()&*!@#$%^-+=\\/|{}[]' ;:?<>,.~`" << "体外诊断试剂_境内注册(" + QString(31, u'_') + ")KQHDWA37.xml";
    QTest::newRow("double quote and full-width stay") << "试剂\"盒\"（一）：" << "体外诊断试剂_境内注册(试剂\"盒\"（一）：)KQHDWA37.xml";
    QTest::newRow("empty") << "" << "体外诊断试剂_境内注册()KQHDWA37.xml";
    // Control characters become "_" too: a NUL used to cut the saved file's name.
    QTest::newRow("NUL") << QStringLiteral("乙型") + QChar(0) + QStringLiteral("肝炎")
                         << "体外诊断试剂_境内注册(乙型_肝炎)KQHDWA37.xml";
    QTest::newRow("CR LF") << "乙型\r\n肝炎" << "体外诊断试剂_境内注册(乙型__肝炎)KQHDWA37.xml";
    QTest::newRow("tab") << "乙型\t肝炎" << "体外诊断试剂_境内注册(乙型_肝炎)KQHDWA37.xml";
    QTest::newRow("DEL") << "乙型\x7f肝炎" << "体外诊断试剂_境内注册(乙型_肝炎)KQHDWA37.xml";
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c)
        controls += QChar(c);
    controls += QChar(0x7F);
    QTest::newRow("every control character") << controls << "体外诊断试剂_境内注册(" + QString(33, u'_') + ")KQHDWA37.xml";
    // A name takes at most 255 bytes: the caption and the rest take 45, a
    // Chinese character 3, a character beyond the basic plane 4.
    QTest::newRow("70 characters fit exactly") << QString(70, u'长')
                                               << "体外诊断试剂_境内注册(" + QString(70, u'长') + ")KQHDWA37.xml";
    QTest::newRow("80 characters are cut to 70") << QString(80, u'长')
                                                << "体外诊断试剂_境内注册(" + QString(70, u'长') + ")KQHDWA37.xml";
    QTest::newRow("as long as a box holds") << QString(32767, u'长')
                                            << "体外诊断试剂_境内注册(" + QString(70, u'长') + ")KQHDWA37.xml";
    QString wide;
    for (int i = 0; i < 60; ++i)
        wide += QStringLiteral("𠀀");
    QTest::newRow("never half a character") << wide << "体外诊断试剂_境内注册(" + wide.left(104) + ")KQHDWA37.xml";
}

void TstCommands::filingFileName()
{
    QFETCH(QString, product);
    QFETCH(QString, name);
    Program p;
    ApplicationForm *form = p.newForm();
    form->textBox("TextCPQK", 0)->setText(product);
    const QString made = FilingFileName(*form, QStringLiteral("KQHDWA37"));
    QCOMPARE(made, name);
    // The name can be saved under, with the temporary file beside it.
    QVERIFY(WriteFilingXml(p.above() + u'/' + made, *form));
    QVERIFY(QFileInfo::exists(p.above() + u'/' + made));
}

void TstCommands::requiredFields()
{
    Program p;
    ApplicationForm *form = p.newForm();
    fillRequired(*form);
    form->textBox("TextSQR", 4)->setText(QStringLiteral("   "));   // only spaces counts as empty
    p.world.messages->shown.clear();
    form->textBox("TextCPQK", 2)->setText(QString());
    p.world.messages->shown.clear();
    QVERIFY(!CheckRequiredFields(*form));
    QCOMPARE(form->textBox("TextSQR", 4)->BackColor(), kRed);
    QCOMPARE(form->textBox("TextCPQK", 2)->BackColor(), kRed);
    QCOMPARE(form->textBox("TextCPQK", 1)->BackColor(), kWhite);
    // Not required: the other-documents box and the code box.
    QCOMPARE(form->textBox("TextQTZL", 0)->BackColor(), kWhite);

    // Filling one box and checking again paints the other again.
    form->textBox("TextSQR", 4)->setBackColor(kWhite);
    form->textBox("TextCPQK", 2)->setText(QStringLiteral("有"));
    QVERIFY(!CheckRequiredFields(*form));
    QCOMPARE(form->textBox("TextSQR", 4)->BackColor(), kRed);
    form->textBox("TextSQR", 4)->setText(QStringLiteral("100000"));
    QVERIFY(CheckRequiredFields(*form));
}

void TstCommands::documentExemptions_data()
{
    QTest::addColumn<int>("productClass");
    QTest::addColumn<QList<int>>("exempt");
    QTest::newRow("三类") << 0 << QList<int>{};
    QTest::newRow("二类") << 1 << QList<int>{7, 8};
    QTest::newRow("一类") << 2 << QList<int>{6, 7, 8, 9, 10, 11, 12, 15};
}

void TstCommands::documentExemptions()
{
    QFETCH(int, productClass);
    QFETCH(QList<int>, exempt);
    for (int document = 1; document <= 15; ++document)
        QCOMPARE(DocumentExempt(productClass, document), exempt.contains(document));
}

void TstCommands::documentWarning()
{
    Program p;
    ApplicationForm *form = p.newForm();
    for (int i = 0; i <= 15; ++i)
        form->checkBox("CheckZLQD", i)->setValue(i == 1 || i == 4 ? 0 : 1);
    QVERIFY(CheckSubmittedDocuments(*form, *p.world.messages, nullptr));
    QCOMPARE(p.world.messages->shown, QStringList{"你应该提交第2份、第5份资料！"});
    p.world.messages->shown.clear();
    form->checkBox("CheckZLQD", 1)->setValue(1);
    form->checkBox("CheckZLQD", 4)->setValue(1);
    form->checkBox("CheckZLQD", 15)->setValue(0);   // the last document is never required
    QVERIFY(CheckSubmittedDocuments(*form, *p.world.messages, nullptr));
    QVERIFY(p.world.messages->shown.isEmpty());
}

void TstCommands::saveCancelled()
{
    Program p;
    ApplicationForm *form = p.newForm();
    fillRequired(*form);
    form->textBox("TextCPQK", 0)->setText(QStringLiteral("ABC-1 (test)"));
    const QString oldCode = form->textVerifyCode()->Text();
    p.world.messages->shown.clear();
    p.main->menuItem("mnuFileSave")->trigger();
    QCOMPARE(p.world.dialogs->shown.size(), 1);
    const auto &d = p.world.dialogs->shown.first();
    QCOMPARE(d.kind, QStringLiteral("save"));
    QCOMPARE(d.title, QStringLiteral("保存"));
    QVERIFY(d.cancelError);
    QCOMPARE(d.initDir, p.above());
    QCOMPARE(d.filter, QStringLiteral("体外诊断试剂_境内注册|体外诊断试剂_境内注册*.xml"));
    QVERIFY(QRegularExpression(QStringLiteral("^体外诊断试剂_境内注册\\(ABC_1__test_\\)[A-Y]{6}[0-8][1-9]\\.xml$"))
                .match(d.fileName).hasMatch());
    QVERIFY(!d.fileName.contains(oldCode));
    // The documents warning came first, then the cancel.
    QCOMPARE(p.world.messages->shown.last(), QStringLiteral("你放弃了保存文件!"));
    QVERIFY(p.world.messages->shown.first().startsWith(QStringLiteral("你应该提交第1份")));
    QCOMPARE(form->textVerifyCode()->Text(), oldCode);
    QVERIFY(QDir(p.above()).entryList({"*.xml"}).isEmpty());
}

void TstCommands::saveWritesTheChosenFile()
{
    Program p;
    ApplicationForm *form = p.newForm();
    fillForSaving(*form);
    // The user picks another folder and name.
    const QString chosen = p.root.filePath("elsewhere.xml");
    QString proposed;
    p.world.dialogs->onSave = [&](const CommonDialog &d) {
        proposed = d.FileName;
        return std::optional<QString>(chosen);
    };
    p.main->menuItem("mnuFileSave")->trigger();
    const QString code = form->textVerifyCode()->Text();
    QVERIFY(proposed.endsWith(code + QStringLiteral(".xml")));
    QCOMPARE(readAll(chosen), FilingXmlBytes(*form));
    QVERIFY(!p.world.messages->shown.contains(QStringLiteral("你放弃了保存文件!")));

    // A write that fails reports the cancel message, and the form has the new code.
    const QString unwritable = p.root.filePath("no/such/folder/x.xml");
    p.world.dialogs->onSave = [&](const CommonDialog &) { return std::optional<QString>(unwritable); };
    p.world.messages->shown.clear();
    p.main->menuItem("mnuFileSave")->trigger();
    QCOMPARE(p.world.messages->shown.last(), QStringLiteral("你放弃了保存文件!"));
    QVERIFY(form->textVerifyCode()->Text() != code);
}

void TstCommands::saveStopsOnEmptyRequiredBox()
{
    Program p;
    ApplicationForm *form = p.newForm();
    fillRequired(*form);
    form->textBox("TextSM", 0)->setText(QStringLiteral("  "));
    const QString oldCode = form->textVerifyCode()->Text();
    p.world.messages->shown.clear();
    p.main->menuItem("mnuFileSave")->trigger();
    QCOMPARE(p.world.messages->shown, QStringList{"存在不得为空的数据项没有输入信息，请先更改后再行保存！"});
    QVERIFY(p.world.dialogs->shown.isEmpty());
    QCOMPARE(form->textBox("TextSM", 0)->BackColor(), kRed);
    QCOMPARE(form->textVerifyCode()->Text(), oldCode);
}

void TstCommands::saveWithDocumentWindowDoesNothing()
{
    Program p;
    p.main->menuItem("mnuFileSave")->trigger();   // no child window
    p.main->OpenNewDocument();
    p.main->menuItem("mnuFileSave")->trigger();
    p.main->toolbarButton("保存")->trigger();
    QVERIFY(p.world.messages->shown.isEmpty());
    QVERIFY(p.world.dialogs->shown.isEmpty());
}

void TstCommands::dialogKeepsItsProperties()
{
    Program p;
    ApplicationForm *form = p.newForm();
    fillRequired(*form);
    p.main->dlgCommonDialog().Flags = 264;   // as a Print leaves them
    p.main->menuItem("mnuFileSave")->trigger();
    QCOMPARE(p.world.dialogs->shown.last().flags, 264);
    p.main->menuItem("mnuOpenJNZC")->trigger();
    const auto &open = p.world.dialogs->shown.last();
    QCOMPARE(open.kind, QStringLiteral("open"));
    QCOMPARE(open.flags, 264);
    QCOMPARE(open.title, QStringLiteral("打开"));
    QCOMPARE(open.fileName, QStringLiteral("*.xml"));
    QCOMPARE(open.initDir, p.above());
    QCOMPARE(open.filter, QStringLiteral("体外诊断试剂_境内注册(体外诊断试剂_境内注册*.xml)|体外诊断试剂_境内注册*.xml"));
    const QList<FilterEntry> entries = filterEntries(open.filter);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].shown, QStringLiteral("体外诊断试剂_境内注册(体外诊断试剂_境内注册*.xml) (*.xml)"));
    QCOMPARE(entries[0].patterns, QStringList{"体外诊断试剂_境内注册*.xml"});
}

void TstCommands::saveFallsBackToDocuments()
{
    TestWorld world;
    world.programFolder = QStringLiteral("/nonexistent/quorvane/bin");
    std::unique_ptr<frmMain> main(Main(world.services()));
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(main->filingFolder(), documents);
    QVERIFY(QFileInfo(documents).isDir());
}

void TstCommands::openCancelled()
{
    Program p;
    p.main->menuItem("mnuOpenJNZC")->trigger();
    QCOMPARE(p.main->mdiArea()->subWindowList().size(), 1);
    QVERIFY(p.main->activeForm());
    QCOMPARE(p.world.messages->shown, QStringList{"你放弃了打开文件，没有文件被打开！"});
    // A caller name of no kind does nothing at all.
    p.world.messages->shown.clear();
    p.main->OpenApplicationFile(QStringLiteral("mnuOpenJNZC"));
    QCOMPARE(p.main->mdiArea()->subWindowList().size(), 1);
    QVERIFY(p.world.messages->shown.isEmpty());
}

void TstCommands::openFailures_data()
{
    QTest::addColumn<QByteArray>("content");   // empty: the file does not exist
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("productName");
    QTest::newRow("missing file") << QByteArray() << "出现系统错误，错误号:“53”！" << "";
    QTest::newRow("no end line")
        << toCodePage936("<EntrustRegister>\r\n      <CPMC><![CDATA[读到]]></CPMC>\r\n") << "出现系统错误，错误号:“62”！"
        << "读到";
    QTest::newRow("agent pays") << toCodePage936("<CPMC><![CDATA[读到]]></CPMC>\r\n<DLQYJF><![CDATA[1]]></DLQYJF>\r\n")
                                << "出现系统错误，错误号:“340”！" << "读到";
}

void TstCommands::openFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QFETCH(QString, productName);
    Program p;
    const QString path = p.root.filePath("file.xml");
    if (!content.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    p.world.dialogs->onOpen = [&](const CommonDialog &) { return std::optional<QString>(path); };
    p.main->menuItem("mnuOpenJNZC")->trigger();
    QCOMPARE(p.world.messages->shown, QStringList{message});
    QVERIFY(p.main->activeForm());
    QCOMPARE(p.main->activeForm()->textBox("TextCPQK", 0)->Text(), productName);
}

void TstCommands::saveThenOpen()
{
    Program p;
    ApplicationForm *form = p.newForm();
    fillForSaving(*form);
    form->textBox("TextSM", 0)->setText(QStringLiteral("第一行\r\n第二行"));
    QString saved;
    p.world.dialogs->onSave = [&](const CommonDialog &d) {
        saved = d.InitDir + u'/' + d.FileName;
        return std::optional<QString>(saved);
    };
    p.world.messages->shown.clear();
    p.main->menuItem("mnuFileSave")->trigger();
    // Documents 3 and so on are not ticked: the warning, and no other message.
    QCOMPARE(p.world.messages->shown.size(), 1);
    QVERIFY(p.world.messages->shown.first().startsWith(QStringLiteral("你应该提交第3份")));
    QVERIFY(QFileInfo(saved).isFile());
    const QString code = form->textVerifyCode()->Text();
    QVERIFY(saved.endsWith(code + QStringLiteral(".xml")));
    QVERIFY(readAll(saved).contains("<VerifyCode><![CDATA[" + code.toLatin1() + "]]></VerifyCode>"));

    p.world.dialogs->onOpen = [&](const CommonDialog &) { return std::optional<QString>(saved); };
    p.world.messages->shown.clear();
    p.main->menuItem("mnuOpenJNZC")->trigger();
    QVERIFY(p.world.messages->shown.isEmpty());
    ApplicationForm *opened = p.main->activeForm();
    QVERIFY(opened != form);
    QCOMPARE(opened->textBox("TextSM", 0)->Text(), QStringLiteral("第一行\r\n第二行"));
    QCOMPARE(opened->textVerifyCode()->Text(), code);
    QVERIFY(opened->textBox("TextQTZL", 0)->Enabled());
    QCOMPARE(opened->textBox("TextQTZL", 0)->Text(), QStringLiteral("补充说明材料"));
    QVERIFY(!opened->optionButton("OptionYesNo", 0)->Value());

    // Saving the opened form gives the same file but for the check code.
    QString second;
    p.world.dialogs->onSave = [&](const CommonDialog &d) {
        second = d.InitDir + u'/' + d.FileName;
        return std::optional<QString>(second);
    };
    p.main->menuItem("mnuFileSave")->trigger();
    QVERIFY(second != saved);
    const QString newCode = opened->textVerifyCode()->Text();
    QVERIFY(newCode != code);
    QCOMPARE(readAll(second), readAll(saved).replace(code.toLatin1(), newCode.toLatin1()));
}

void TstCommands::substitutesAreReported_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("filed");     // the product name as the file holds it
    QTest::addColumn<QString>("message");   // empty: none
    const QString told = QStringLiteral("下列数据项中有字符不能以中文代码页保存，已保存为“?”：");
    const QString fine = QStringLiteral("乙型肝炎病毒检测试剂盒");
    for (const char *command : {"mnuFileSave", "mnuFilePrint"}) {
        QTest::addRow("%s, a character the converter writes as 0xFF", command)
            << command << QStringLiteral("试剂\uF8F5盒") << QStringLiteral("无") << QStringLiteral("试剂?盒")
            << told + QStringLiteral("产品名称(CPMC)");
        QTest::addRow("%s, two boxes", command)
            << command << QStringLiteral("试剂\u200B盒") << QStringLiteral("申明") + QString::fromUcs4(U"\U0001F600")
            << QStringLiteral("试剂?盒") << told + QStringLiteral("产品名称(CPMC)、其他特别申明事项(QTXSMWT)");
        QTest::addRow("%s, invisible characters", command)
            << command << QStringLiteral("\u00AD试剂\u202E\uFE0F") << QStringLiteral("无") << QStringLiteral("?试剂??")
            << told + QStringLiteral("产品名称(CPMC)");
        QTest::addRow("%s, every character in the code page", command)
            << command << fine << QStringLiteral("无：€·—") << fine << QString();
    }
}

void TstCommands::substitutesAreReported()
{
    // After the save (of Save, or inside Print) the user is told once which
    // boxes the file holds "?" in; the file is written all the same.
    QFETCH(QString, command);
    QFETCH(QString, productName);
    QFETCH(QString, declaration);
    QFETCH(QString, filed);
    QFETCH(QString, message);
    Program p;
    ApplicationForm *form = p.newForm();
    fillForSaving(*form);
    form->textBox("TextCPQK", 0)->setText(productName);
    form->textBox("TextSM", 0)->setText(declaration);
    for (int i = 0; i <= 15; ++i)
        form->checkBox("CheckZLQD", i)->setValue(1);   // no documents warning
    QString saved;
    p.world.dialogs->onSave = [&](const CommonDialog &d) {
        saved = QFileInfo(d.FileName).isAbsolute() ? d.FileName : d.InitDir + u'/' + d.FileName;
        return std::optional<QString>(saved);
    };
    p.world.dialogs->onPrint = [](const CommonDialog &, QPrinter &) { return true; };
    p.world.messages->shown.clear();
    p.main->menuItem(command)->trigger();

    QStringList expected;
    if (!message.isEmpty())
        expected << message;
    if (command == u"mnuFilePrint") {
        QCOMPARE(p.printer->jobs, 1);
        expected << QStringLiteral("请在提交申请时提交文件名为:“") + saved + QStringLiteral("”的文件！");
    }
    QCOMPARE(p.world.messages->shown, expected);
    const QByteArray bytes = readAll(saved);
    QCOMPARE(bytes, FilingXmlBytes(*form));
    QVERIFY(bytes.contains("\r\n      " + toCodePage936(QStringLiteral("<CPMC><![CDATA[") + filed + QStringLiteral("]]></CPMC>\r\n"))));
    // What was saved opens again, "?" in place of what the code page lacks.
    p.world.dialogs->onOpen = [&](const CommonDialog &) { return std::optional<QString>(saved); };
    p.world.messages->shown.clear();
    p.main->menuItem("mnuOpenJNZC")->trigger();
    QCOMPARE(p.world.messages->shown, QStringList());
    ApplicationForm *opened = p.main->activeForm();
    QVERIFY(opened != form);
    QCOMPARE(opened->textBox("TextCPQK", 0)->Text(), filed);
    QCOMPARE(opened->textBox("TextCPQK", 2)->Text(), form->textBox("TextCPQK", 2)->Text());
}

void TstCommands::openOverseasFileAsDomestic()
{
    Program p;
    p.main->menuItem("mnuSQB_JWZCNew")->trigger();
    ApplicationForm *overseas = p.main->activeForm();
    QCOMPARE(overseas->Caption(), QStringLiteral("体外诊断试剂_境外注册"));
    overseas->textBox("TextCPQK", 0)->setText(QStringLiteral("进口试剂"));
    overseas->optionButton("OptionJFJG", 1)->setValue(true);   // the agent pays
    const QString path = p.root.filePath("overseas.xml");
    WriteFilingXml(path, *overseas);

    p.world.dialogs->onOpen = [&](const CommonDialog &) { return std::optional<QString>(path); };
    p.world.messages->shown.clear();
    p.main->menuItem("mnuOpenJNZC")->trigger();
    QCOMPARE(p.world.messages->shown, QStringList{"出现系统错误，错误号:“340”！"});
    ApplicationForm *domestic = p.main->activeForm();
    QCOMPARE(domestic->Caption(), QStringLiteral("体外诊断试剂_境内注册"));
    // Read as far as the fee line: the lines before it came through.
    // The text boxes follow the fee line: none was read.
    QVERIFY(domestic->textVerifyCode()->Text() != overseas->textVerifyCode()->Text());
    QCOMPARE(domestic->textBox("TextCPQK", 0)->Text(), QString());
    QVERIFY(domestic->optionButton("Option1", 0)->Value());
    // Through its own Open item the same file reads completely.
    p.world.messages->shown.clear();
    p.main->menuItem("mnuOpenJWZC")->trigger();
    QVERIFY(p.world.messages->shown.isEmpty());
    QCOMPARE(p.main->activeForm()->textBox("TextCPQK", 0)->Text(), QStringLiteral("进口试剂"));
    QVERIFY(p.main->activeForm()->optionButton("OptionJFJG", 1)->Value());
}

namespace {

QString footerCode(const RecordingSurface &s)
{
    for (const auto &t : s.texts) {
        if (t.text.startsWith(QStringLiteral("本表必须使用")))
            return t.text.right(8);
    }
    return {};
}

} // namespace

void TstCommands::print()
{
    Program p;
    RecordingPrinter &printer = *p.printer;
    ApplicationForm *form = p.newForm();
    fillForSaving(*form);
    p.world.dialogs->onSave = [](const CommonDialog &d) { return std::optional<QString>(d.FileName); };
    QStringList proposedPdf;   // the PDF file the print dialog proposes
    p.world.dialogs->onPrint = [&](const CommonDialog &, QPrinter &pr) {
        proposedPdf << pr.outputFileName();
        return true;
    };
    p.main->dlgCommonDialog().printer().setOutputFormat(QPrinter::PdfFormat);   // the last print went to a PDF
    p.world.messages->shown.clear();
    p.main->menuItem("mnuFilePrint")->trigger();

    const QString code = form->textVerifyCode()->Text();
    const QString path = p.above() + u'/' + FilingFileName(*form, code);
    // Documents warning, then the closing message naming the file.
    QCOMPARE(p.world.messages->shown.last(),
             QStringLiteral("请在提交申请时提交文件名为:“") + path + QStringLiteral("”的文件！"));
    QVERIFY(!path.contains(QStringLiteral("/../")));
    QCOMPARE(QFileInfo(path).absoluteFilePath(), path);
    QCOMPARE(readAll(path), FilingXmlBytes(*form));
    QCOMPARE(printer.surface->pages(), 3);
    QVERIFY(printer.surface->ended);
    QCOMPARE(footerCode(*printer.surface), code);
    // The dialogs: save with the proposed path, then the print dialog titled "Print".
    const auto &shown = p.world.dialogs->shown;
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].kind, QStringLiteral("save"));
    QCOMPARE(shown[0].fileName, path);
    QCOMPARE(shown[1].kind, QStringLiteral("print"));
    QCOMPARE(shown[1].title, QStringLiteral("Print"));
    QCOMPARE(shown[1].flags, 264);
    QVERIFY(shown[1].cancelError);

    // A second Print gives a second file with another code, and proposes a PDF of its own.
    p.main->menuItem("mnuFilePrint")->trigger();
    QVERIFY(form->textVerifyCode()->Text() != code);
    const QString second = p.above() + u'/' + FilingFileName(*form, form->textVerifyCode()->Text());
    QCOMPARE(proposedPdf, (QStringList{path.chopped(4) + QStringLiteral(".pdf"), second.chopped(4) + QStringLiteral(".pdf")}));
    QCOMPARE(QDir(p.above()).entryList({"*.xml"}).size(), 2);
    // The save dialog of the next Print shows what the last use left: the title "Print".
    QCOMPARE(p.world.dialogs->shown[2].title, QStringLiteral("Print"));
}

void TstCommands::printSaveDialogCancelledStillSaves()
{
    Program p;
    RecordingPrinter &printer = *p.printer;
    ApplicationForm *form = p.newForm();
    fillForSaving(*form);
    p.world.dialogs->onPrint = [](const CommonDialog &, QPrinter &) { return true; };
    p.main->menuItem("mnuFilePrint")->trigger();   // the save dialog is cancelled
    const QString path = p.above() + u'/' + FilingFileName(*form, form->textVerifyCode()->Text());
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(p.world.messages->shown.last().contains(path));
    QCOMPARE(printer.jobs, 1);
}

void TstCommands::printNamesTheFileThatExists_data()
{
    QTest::addColumn<QString>("productName");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("NUL") << QStringLiteral("乙型") + QChar(0) + QStringLiteral("肝炎")
                         << QStringLiteral("体外诊断试剂_境内注册(乙型_肝炎)");
    QTest::newRow("CR LF") << "乙型\r\n肝炎" << QStringLiteral("体外诊断试剂_境内注册(乙型__肝炎)");
    QTest::newRow("tab") << "乙型\t肝炎" << QStringLiteral("体外诊断试剂_境内注册(乙型_肝炎)");
    QTest::newRow("DEL") << "乙型\x7f肝炎" << QStringLiteral("体外诊断试剂_境内注册(乙型_肝炎)");
}

void TstCommands::printNamesTheFileThatExists()
{
    // A product name read from a file may hold control characters; the closing
    // message names the file that was saved, and that file is there.
    QFETCH(QString, productName);
    QFETCH(QString, fileName);
    Program p;
    ApplicationForm *form = p.newForm();
    fillForSaving(*form);
    form->textBox("TextSM", 0)->setText(QStringLiteral("无"));
    for (int i = 0; i <= 15; ++i)
        form->checkBox("CheckZLQD", i)->setValue(1);
    form->textBox("TextCPQK", 0)->setText(productName);
    p.world.dialogs->onPrint = [](const CommonDialog &, QPrinter &) { return true; };
    p.main->menuItem("mnuFilePrint")->trigger();   // the save dialog is cancelled: the proposed name
    const QString name = fileName + form->textVerifyCode()->Text() + QStringLiteral(".xml");
    QCOMPARE(QDir(p.above()).entryList(QDir::Files), QStringList{name});
    QCOMPARE(p.world.messages->shown,
             QStringList{QStringLiteral("请在提交申请时提交文件名为:“") + p.above() + u'/' + name + QStringLiteral("”的文件！")});
}

void TstCommands::printCancelledAfterSave()
{
    Program p;
    RecordingPrinter &printer = *p.printer;
    ApplicationForm *form = p.newForm();
    fillForSaving(*form);
    for (int i = 0; i <= 15; ++i)
        form->checkBox("CheckZLQD", i)->setValue(1);
    p.world.messages->shown.clear();
    p.main->menuItem("mnuFilePrint")->trigger();   // both dialogs cancelled
    // Only what the save tells (the declaration's Thai letter is saved as "?").
    QCOMPARE(p.world.messages->shown,
             QStringList{"下列数据项中有字符不能以中文代码页保存，已保存为“?”：其他特别申明事项(QTXSMWT)"});
    QCOMPARE(printer.jobs, 0);
    QCOMPARE(QDir(p.above()).entryList({"*.xml"}).size(), 1);
}

void TstCommands::printStopsOnEmptyRequiredBox()
{
    Program p;
    RecordingPrinter &printer = *p.printer;
    ApplicationForm *form = p.newForm();
    const QString code = form->textVerifyCode()->Text();
    p.main->menuItem("mnuFilePrint")->trigger();
    QCOMPARE(p.world.messages->shown, QStringList{"存在不得为空的数据项没有输入信息，请先更改后再行保存、打印！"});
    QCOMPARE(form->textVerifyCode()->Text(), code);
    QVERIFY(p.world.dialogs->shown.isEmpty());
    QCOMPARE(printer.jobs, 0);
}

void TstCommands::printFailedSaveDoesNotPrint()
{
    Program p;
    RecordingPrinter &printer = *p.printer;
    ApplicationForm *form = p.newForm();
    fillForSaving(*form);
    const QString missing = p.root.filePath("no/such/folder/x.xml");
    p.world.dialogs->onSave = [&](const CommonDialog &) { return std::optional<QString>(missing); };
    p.world.dialogs->onPrint = [](const CommonDialog &, QPrinter &) { return true; };
    p.world.messages->shown.clear();
    p.main->menuItem("mnuFilePrint")->trigger();
    QCOMPARE(p.world.messages->shown.last(), QStringLiteral("数据保存不成功，请重新保存！"));
    for (const QString &m : p.world.messages->shown)
        QVERIFY(!m.startsWith(QStringLiteral("请在提交申请时")));
    QCOMPARE(printer.jobs, 0);
    QCOMPARE(p.world.dialogs->shown.last().kind, QStringLiteral("save"));
}

void TstCommands::printerErrorIsReported()
{
    Program p;
    RecordingPrinter &printer = *p.printer;
    printer.failAtPage = 2;
    ApplicationForm *form = p.newForm();
    fillForSaving(*form);
    p.world.dialogs->onPrint = [](const CommonDialog &, QPrinter &) { return true; };
    p.world.messages->shown.clear();
    p.main->menuItem("mnuFilePrint")->trigger();
    QCOMPARE(p.world.messages->shown.last(), QStringLiteral("出现系统错误，错误号:“482”！"));
    QVERIFY(printer.surface->killed);
    QVERIFY(!printer.surface->ended);
}

void TstCommands::formPrintsAfterTheMainWindowIsGone()
{
    // A form keeps what it prints on: the printer of the print dialog outlives
    // the main window that showed the dialog.
    QTemporaryDir dir;
    TestWorld world;
    world.programFolder = dir.path();
    auto *main = Main(world.services());
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    const QString pdf = dir.filePath("after.pdf");
    QPrinter &printer = main->dlgCommonDialog().printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    std::unique_ptr<ApplicationForm> form(main->NewApplicationForm(QStringLiteral("SQB_JNZC")));
    QVERIFY(form);
    form->setParent(nullptr);
    delete main;
    fillForSaving(*form);
    form->subFilePrint();
    QVERIFY(QFileInfo(pdf).size() > 1000);
}

void TstCommands::printRefusesAPipeAsItsPdf()
{
    // Printing to a PDF whose name is a named pipe: the Print command ends in
    // the message of a file that may not be replaced, as a save does, without
    // waiting for a reader of the pipe; the filing file is saved all the same.
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("bin");
    TestWorld world;
    world.programFolder = dir.filePath("bin");
    std::unique_ptr<frmMain> main(Main(world.services()));
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    const QString pipe = dir.filePath("form.pdf");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    newFormPrintingTo(*main, world, pipe);
    world.messages->shown.clear();
    ::alarm(300);   // a print that waits on the pipe ends the test here
    main->menuItem("mnuFilePrint")->trigger();
    ::alarm(0);
    // (The filled form holds a character the code page lacks: the save says so first.)
    QCOMPARE(world.messages->shown.size(), 2);
    QVERIFY(world.messages->shown.first().startsWith(QStringLiteral("下列数据项中有字符不能以中文代码页保存")));
    QCOMPARE(world.messages->shown.last(), QStringLiteral("出现系统错误，错误号:“75”！"));
    QCOMPARE(QDir(dir.path()).entryList({"*.xml"}).size(), 1);
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
}

void TstCommands::formTooLargeForItsFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("over");   // bytes the file would have beyond the largest Open reads
    for (const FormKind &k : formKinds()) {
        for (const char *command : {"mnuFileSave", "mnuFilePrint"}) {
            QTest::addRow("%s, %s, at the limit", k.key, command) << k.key << command << 0;
            QTest::addRow("%s, %s, a character over", k.key, command) << k.key << command << 1;
        }
    }
}

void TstCommands::formTooLargeForItsFile()
{
    // A paste can put megabytes into a box. Save (and the save inside Print)
    // writes the largest file that Open reads, and refuses a form one character
    // larger in one message naming the limit, keeping the file that was there;
    // Print then prints nothing.
    QFETCH(QString, kind);
    QFETCH(QString, command);
    QFETCH(int, over);
    static const QString filler(qsizetype(kMaxFilingFileSize / 2), u'值');   // made once for every row
    Program p;
    ApplicationForm *form = p.newForm(kind);
    fillByElement(*form, [&](const QString &e) {
        return e == u"VerifyCode" ? form->textVerifyCode()->Text() : e == u"CPMC" ? QString() : QStringLiteral("值");
    });
    for (int i = 0; i <= form->UBound("CheckZLQD"); ++i)
        form->checkBox("CheckZLQD", i)->setValue(1);   // no documents warning
    // The product name takes what the rest of the file leaves (each Save draws
    // a code of the same length).
    const qsizetype rest = FilingXmlBytes(*form).size();
    TextBox *product = form->textBox("TextCPQK", 0);
    // Two bytes a character, and one letter where the rest is odd.
    const qsizetype room = kMaxFilingFileSize - rest;
    product->setText(QString(room % 2, u'x') + filler.left(room / 2 + over));
    const QString chosen = p.root.filePath("chosen.xml");
    {
        QFile earlier(chosen);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier filing file");
    }
    p.world.dialogs->onSave = [&](const CommonDialog &) { return std::optional<QString>(chosen); };
    p.world.dialogs->onPrint = [](const CommonDialog &, QPrinter &) { return true; };
    p.world.messages->shown.clear();
    p.main->menuItem(command)->trigger();

    const bool print = command == u"mnuFilePrint";
    if (over > 0) {
        QCOMPARE(p.world.messages->shown,
                 QStringList{QStringLiteral("本表内容过多，没有保存：数据文件最大为16 MB（约838万个汉字），本表需要16.1 MB，"
                                            "其中“产品名称(CPMC)”内容最多。请删减后再行") +
                             (print ? QStringLiteral("保存、打印！") : QStringLiteral("保存！"))});
        QCOMPARE(readAll(chosen), QByteArray("an earlier filing file"));
        QCOMPARE(p.printer->jobs, 0);
        QCOMPARE(p.world.dialogs->shown.last().kind, QStringLiteral("save"));
        return;
    }
    const QByteArray saved = readAll(chosen);
    QCOMPARE(saved.size(), kMaxFilingFileSize);
    QVERIFY(saved == FilingXmlBytes(*form));
    QStringList expected;
    if (print)
        expected << QStringLiteral("请在提交申请时提交文件名为:“") + chosen + QStringLiteral("”的文件！");
    QCOMPARE(p.world.messages->shown, expected);
    QCOMPARE(p.printer->jobs, print ? 1 : 0);
    if (print)
        return;   // the same bytes as Save's, which open again:
    p.world.dialogs->onOpen = [&](const CommonDialog &) { return std::optional<QString>(chosen); };
    p.world.messages->shown.clear();
    p.main->menuItem(formKind(kind)->openItem())->trigger();
    QCOMPARE(p.world.messages->shown, QStringList());
    ApplicationForm *opened = p.main->activeForm();
    QVERIFY(opened != form);
    QVERIFY(opened->textBox("TextCPQK", 0)->Text() == product->Text());
}

void TstCommands::filesPutInPlaceSyncTheirFolder_data()
{
    QTest::addColumn<bool>("print");          // Print (the filing file, then the PDF), or Save
    QTest::addColumn<bool>("throughLinks");   // each name a symbolic link to a file in another folder
    QTest::addColumn<int>("failWith");        // what the syncs of the folders below answer
    QTest::addColumn<QStringList>("failing"); // "filing file", "PDF": whose folder answers failWith
    QTest::addColumn<QString>("message");     // the command's last message, naming the filing file where it says so
    const QString saved = QStringLiteral("下列数据项中有字符不能以中文代码页保存，已保存为“?”：其他特别申明事项(QTXSMWT)");
    const QString printed = QStringLiteral("请在提交申请时提交文件名为:“<filing file>”的文件！");
    const QStringList both{"filing file", "PDF"};
    QTest::newRow("Save") << false << false << 0 << QStringList() << saved;
    QTest::newRow("Save through a link") << false << true << 0 << QStringList() << saved;
    // A file system that cannot sync a folder says so: no fault.
    for (const auto &[name, error] : {std::pair{"EINVAL", EINVAL}, std::pair{"EROFS", EROFS}, std::pair{"EBADF", EBADF}}) {
        QTest::addRow("Save, a folder that cannot be synced (%s)", name) << false << false << error << both << saved;
        QTest::addRow("Print, folders that cannot be synced (%s)", name) << true << false << error << both << printed;
    }
    // An I/O error: the file is in place, but not known to be on the disk.
    QTest::newRow("Save, an I/O error syncing the folder") << false << false << EIO << both
                                                          << QStringLiteral("你放弃了保存文件!");
    QTest::newRow("Print") << true << false << 0 << QStringList() << printed;
    QTest::newRow("Print through links") << true << true << 0 << QStringList() << printed;
    QTest::newRow("Print, an I/O error syncing the filing file's folder")
        << true << false << EIO << QStringList{"filing file"} << QStringLiteral("数据保存不成功，请重新保存！");
    QTest::newRow("Print, an I/O error syncing the PDF's folder")
        << true << true << EIO << QStringList{"PDF"} << QStringLiteral("出现系统错误，错误号:“482”！");
}

void TstCommands::filesPutInPlaceSyncTheirFolder()
{
    // A file put in place is renamed there; only a sync of the folder after
    // the rename makes the rename outlive a power cut (else the old file can
    // come back). The folder is the one renamed into: through a link, the
    // folder of the file it points to.
    QFETCH(bool, print);
    QFETCH(bool, throughLinks);
    QFETCH(int, failWith);
    QFETCH(QStringList, failing);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("bin");
    for (const char *folder : {"forms", "pdfs", "links"})
        QVERIFY(QDir(dir.path()).mkdir(folder));
    const QString forms = dir.filePath("forms"), pdfs = dir.filePath("pdfs");
    const QString filingFile = forms + "/filing.xml", pdfFile = pdfs + "/form.pdf";
    for (const QString &earlier : {filingFile, pdfFile}) {
        QFile f(earlier);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("an earlier file") == 15);
    }
    QString filingName = filingFile, pdfName = pdfFile;
    if (throughLinks) {
        filingName = dir.filePath("links/filing.xml");
        pdfName = dir.filePath("links/form.pdf");
        QVERIFY(QFile::link(filingFile, filingName));
        QVERIFY(QFile::link(pdfFile, pdfName));
    }
    TestWorld world;
    world.programFolder = dir.filePath("bin");
    std::unique_ptr<frmMain> main(Main(world.services()));
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    world.dialogs->onSave = [&](const CommonDialog &) { return std::optional<QString>(filingName); };
    ApplicationForm *form = newFormPrintingTo(*main, world, pdfName);
    QStringList failingFolders;
    if (failing.contains(u"filing file"))
        failingFolders << forms;
    if (failing.contains(u"PDF"))
        failingFolders << pdfs;
    const WatchedSyncs syncs({filingName, pdfName}, failingFolders, failWith);
    world.messages->shown.clear();
    main->menuItem(print ? "mnuFilePrint" : "mnuFileSave")->trigger();

    QCOMPARE(world.messages->shown.value(world.messages->shown.size() - 1),
             message.replace(QStringLiteral("<filing file>"), filingName));
    // The filing file is in place, also where its folder's sync failed, and
    // its folder was synced after it was.
    QCOMPARE(readAll(filingFile), FilingXmlBytes(*form));
    QVERIFY2(syncs.syncedAfter(forms, 0), "the filing file's folder not synced after the rename");
    const bool pdfPut = print && !(failWith == EIO && failing.contains(u"filing file"));
    if (pdfPut) {
        QVERIFY(readAll(pdfFile).startsWith("%PDF-"));
        QVERIFY2(syncs.syncedAfter(pdfs, 1), "the PDF's folder not synced after the rename");
    } else {
        QCOMPARE(readAll(pdfFile), QByteArray("an earlier file"));
    }
    if (throughLinks) {
        QVERIFY(QFileInfo(filingName).isSymLink());
        QVERIFY(QFileInfo(pdfName).isSymLink());
    }
}

QTEST_MAIN(TstCommands)
#include "tst_commands.moc"
