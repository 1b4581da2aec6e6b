#include "ApplicationForm.h"
#include "ResourceCaptions.h"
#include "Startup.h"
#include "TestServices.h"
#include "frmAbout.h"
#include "frmDocument.h"
#include "frmMain.h"
#include "frmTBSM.h"

#include "CommonDialog.h"
#include "Errors.h"

#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QHash>
#include <QSet>
#include <QWindow>
#include <QtTest>

#include <clocale>

#include <sys/stat.h>
#include <unistd.h>

using namespace qv;
using namespace qv::test;

namespace {

const QString kApp = QStringLiteral("Quorvane/Settings/");

std::unique_ptr<frmMain> startMain(const TestWorld &world)
{
    std::unique_ptr<frmMain> main(Main(world.services()));
    main->setAttribute(Qt::WA_DeleteOnClose, false);
    return main;
}

QStringList sortedEnvironment(const QProcessEnvironment &environment)
{
    QStringList variables = environment.toStringList();
    variables.sort();
    return variables;
}

// The environment of the desktop the test program was started on, as main()
// set it up, before the program's own start-up.
QStringList &desktopAtStart()
{
    static QStringList desktop;
    return desktop;
}

QStringList menuTexts(const QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

} // namespace

class TstShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menusAndToolbar();
    void firstStartUsesDefaults();
    void geometryRoundTrip_data();
    void geometryRoundTrip();
    void geometryIsBroughtOnScreen_data();
    void geometryIsBroughtOnScreen();
    void geometryOnTwoScreens_data();
    void geometryOnTwoScreens();
    void applyResourceCaptions_data();
    void applyResourceCaptions();
    void controlsTakeTheWindowsFont_data();
    void controlsTakeTheWindowsFont();
    void mainWindowControlsInItsFont();
    void statusBarPanels();
    void toolbarOpenDoesNothing();
    void boldToggles();
    void formatButtonsWithoutDocument();
    void alignmentGroupFollowsCaret();
    void documentNumbering();
    void copyPasteKeepsFormatting();
    void cutRemovesSelection();
    void windowCommands();
    void newWindowsOpenInView_data();
    void newWindowsOpenInView();
    void windowPastTheAreaScrolls_data();
    void windowPastTheAreaScrolls();
    void newApplicationForm();
    void newDrawsTheFormOnce();
    void aboutBox();
    void sysInfo_data();
    void sysInfo();
    void instructionsWindow();
    void instructionsMissing();
    void fileDialogIsChinese();
    void cLibraryKeepsTheDesktopLocale();
    void environmentIsTheDesktops();
    void startedProgramsGetTheDesktopEnvironment_data();
    void startedProgramsGetTheDesktopEnvironment();
    void printDialogRefusesWhatItCannotWrite_data();
    void printDialogRefusesWhatItCannotWrite();
};

void TstShell::initTestCase()
{
    prepareApplication(*qApp);
}

void TstShell::menusAndToolbar()
{
    TestWorld world;
    auto main = startMain(world);
    QStringList bar;
    for (QAction *a : main->menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar, (QStringList{"文件(&F)", "窗口(&W)", "帮助(&H)"}));
    QCOMPARE(menuTexts(main->menu("mnuFile")),
             (QStringList{"新建(&N)", "打开(&O)...", "-", "保存(&S)", "-", "打印(&P)...", "-", "退出(&X)"}));
    QCOMPARE(menuTexts(main->menu("mnuFileNew")),
             (QStringList{"境外体外诊断试剂注册申请表", "境外体外诊断试剂变更申请表", "境外体外诊断试剂重新注册申请表", "-",
                          "境内体外诊断试剂注册申请表", "境内体外诊断试剂变更申请表", "境内体外诊断试剂重新注册申请表"}));
    QCOMPARE(menuTexts(main->menu("mnuFileOpen")), menuTexts(main->menu("mnuFileNew")));
    QCOMPARE(main->menuItem("mnuOpenJNZC")->text(), QStringLiteral("境内体外诊断试剂注册申请表"));
    QCOMPARE(menuTexts(main->menu("mnuWindow")),
             (QStringList{"层叠(&C)", "横向平铺(&H)", "纵向平铺(&V)", "排列图标(&A)"}));
    QCOMPARE(menuTexts(main->menu("mnuHelp")), (QStringList{"填表说明", "-", "关于(&A) "}));
    QCOMPARE(main->windowTitle(), QStringLiteral("Quorvane"));

    QStringList tips;
    for (QAction *a : main->toolBar()->actions())
        tips << (a->isSeparator() ? QStringLiteral("|") : a->property("Key").toString() + u'=' + a->toolTip());
    QCOMPARE(tips, (QStringList{"新建=新建", "打开=打开", "保存=保存", "|", "打印=打印", "|", "剪切=剪切", "复制=复制",
                                "粘贴=粘贴", "|", "粗体=粗体", "斜体=斜体", "下划线=下划线", "|", "左对齐=左对齐",
                                "置中=置中", "右对齐=右对齐"}));
    for (QAction *a : main->toolBar()->actions()) {
        if (!a->isSeparator())
            QVERIFY2(!a->icon().pixmap(16, 16).isNull(), qPrintable(a->toolTip()));
    }
}

void TstShell::firstStartUsesDefaults()
{
    TestWorld world;
    auto main = startMain(world);
    // 1000 and 6500 twips at 15 twips per pixel
    QCOMPARE(main->pos(), QPoint(67, 67));
    QCOMPARE(main->size(), QSize(433, 433));
    QVERIFY(!main->isMaximized() && !main->isMinimized());
    QCOMPARE(world.settings->writes, 0);
}

void TstShell::geometryRoundTrip_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("normal") << "normal";
    QTest::newRow("minimized") << "minimized";
    QTest::newRow("maximized") << "maximized";
}

void TstShell::geometryRoundTrip()
{
    QFETCH(QString, state);
    TestWorld world;
    world.settings->values = {{kApp + "MainLeft", "1500"}, {kApp + "MainTop", "3000"},
                              {kApp + "MainWidth", "9000"}, {kApp + "MainHeight", "not a number"}};
    auto main = startMain(world);
    QCOMPARE(main->geometry().size(), QSize(600, 433));   // a value that is no number gives its default
    QCOMPARE(main->pos(), QPoint(100, 200));

    if (state == u"minimized")
        main->showMinimized();
    else if (state == u"maximized")
        main->showMaximized();
    QTest::qWait(1);
    const QRect bounds(main->pos(), main->size());
    main->menuItem("mnuFileExit")->trigger();

    if (state == u"minimized") {
        QCOMPARE(world.settings->writes, 0);
        QCOMPARE(world.settings->values.value(kApp + "MainLeft"), QStringLiteral("1500"));
        return;
    }
    QCOMPARE(world.settings->writes, 1);   // the four values in one write
    QCOMPARE(world.settings->values.value(kApp + "MainLeft"), QString::number(bounds.x() * 15));
    QCOMPARE(world.settings->values.value(kApp + "MainTop"), QString::number(bounds.y() * 15));
    QCOMPARE(world.settings->values.value(kApp + "MainWidth"), QString::number(bounds.width() * 15));
    QCOMPARE(world.settings->values.value(kApp + "MainHeight"), QString::number(bounds.height() * 15));

    // The next start opens a normal window with the stored bounds.
    auto next = startMain(world);
    QVERIFY(!next->isMaximized());
    QCOMPARE(QRect(next->pos(), next->size()), bounds);
}

void TstShell::geometryIsBroughtOnScreen_data()
{
    // Stored values in twips (empty: absent), and where the window opens on
    // the offscreen screen of 800 by 800 pixels.
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QRect>("opens");
    QTest::newRow("as stored") << "1500" << "3000" << "9000" << "6500" << QRect(100, 200, 600, 433);
    QTest::newRow("the whole screen") << "0" << "0" << "12000" << "12000" << QRect(0, 0, 800, 800);
    QTest::newRow("defaults") << "" << "" << "" << "" << QRect(67, 67, 433, 433);
    // A monitor since unplugged: the window is moved the least that brings it on.
    QTest::newRow("left of 40000 twips") << "40000" << "1500" << "6000" << "4500" << QRect(400, 100, 400, 300);
    QTest::newRow("right edge beyond the screen") << "9000" << "1500" << "6000" << "4500" << QRect(400, 100, 400, 300);
    QTest::newRow("partly off the left") << "-1500" << "1500" << "6000" << "4500" << QRect(0, 100, 400, 300);
    QTest::newRow("below the screen") << "1500" << "15000" << "6000" << "4500" << QRect(100, 500, 400, 300);
    // Values so large they used to wrap in the conversion to pixels.
    QTest::newRow("top of -1e12") << "1500" << "-1e12" << "6000" << "4500" << QRect(100, 0, 400, 300);
    QTest::newRow("everything 1e12") << "1e12" << "1e12" << "1e12" << "1e12" << QRect(0, 0, 800, 800);
    QTest::newRow("wider than the screen") << "0" << "0" << "40000" << "4500" << QRect(0, 0, 800, 300);
    // A size that is no size, or a number beyond any, takes the default.
    QTest::newRow("zero width") << "1500" << "1500" << "0" << "4500" << QRect(100, 100, 433, 300);
    QTest::newRow("zero height") << "1500" << "1500" << "6000" << "0" << QRect(100, 100, 400, 433);
    QTest::newRow("zero size") << "1500" << "1500" << "0" << "0" << QRect(100, 100, 433, 433);
    QTest::newRow("width under a pixel") << "1500" << "1500" << "7" << "4500" << QRect(100, 100, 433, 300);
    QTest::newRow("height under a pixel") << "1500" << "1500" << "6000" << "7" << QRect(100, 100, 400, 433);
    QTest::newRow("negative width") << "1500" << "1500" << "-6000" << "4500" << QRect(100, 100, 433, 300);
    QTest::newRow("negative height") << "1500" << "1500" << "6000" << "-15" << QRect(100, 100, 400, 433);
    QTest::newRow("left beyond any number") << "1e999" << "1500" << "6000" << "4500" << QRect(67, 100, 400, 300);
}

void TstShell::geometryIsBroughtOnScreen()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QRect, opens);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 800, 800));
    TestWorld world;
    const QStringList keys{"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    const QStringList values{left, top, width, height};
    for (int i = 0; i < 4; ++i) {
        if (!values[i].isEmpty())
            world.settings->values.insert(kApp + keys[i], values[i]);
    }
    auto main = startMain(world);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get(), 60000));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins frame = main->windowHandle()->frameMargins();
    if (opens.size().grownBy(frame).boundedTo(screen.size()) == opens.size().grownBy(frame) &&
        screen.contains(QRect(opens.topLeft(), opens.size().grownBy(frame)))) {
        QCOMPARE(QRect(main->pos(), main->size()), opens);   // the frame fits too: nothing moves
        return;
    }
    // Framed, a window that was brought on screen is brought on again, frame
    // and all, made smaller by no more than its frame needs; one that fitted
    // as stored stays as it was.
    if (QStringList{"as stored", "the whole screen", "defaults"}.contains(QString::fromLatin1(QTest::currentDataTag()))) {
        QCOMPARE(QRect(main->pos(), main->size()), opens);
        return;
    }
    QVERIFY(screen.contains(main->frameGeometry()));
    QCOMPARE(main->size(), opens.size().boundedTo(screen.size().shrunkBy(frame)));
}

void TstShell::geometryOnTwoScreens_data()
{
    // A main screen of 1920 by 1080 and a smaller one to its right, 500 pixels
    // lower: a window may span both, but its title bar never stands in the
    // gap above the smaller one.
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QRect>("opens");
    QTest::newRow("on the second screen") << QRect(2000, 600, 800, 600) << QRect(2000, 600, 800, 600);
    QTest::newRow("across both screens") << QRect(1500, 600, 800, 400) << QRect(1500, 600, 800, 400);
    QTest::newRow("title bar in the gap") << QRect(2000, 300, 800, 600) << QRect(2000, 500, 800, 600);
    QTest::newRow("top right end in the gap") << QRect(1500, 100, 800, 400) << QRect(1120, 100, 800, 400);
    QTest::newRow("beyond the second screen") << QRect(4000, 600, 800, 600) << QRect(1120, 480, 800, 600);
}

void TstShell::geometryOnTwoScreens()
{
    QFETCH(QRect, stored);
    QFETCH(QRect, opens);
    const QList<QRect> areas{QRect(0, 0, 1920, 1080), QRect(1920, 500, 1280, 1024)};
    QCOMPARE(frmMain::onScreen(stored, QSize(433, 433), areas), opens);
}

void TstShell::applyResourceCaptions_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    // Other controls take the leading number of Tag and ToolTipText.
    QTest::newRow("other, numbers") << "CommandButton" << "1066" << "1065" << "确定" << "系统信息(&S)...";
    QTest::newRow("other, leading number") << "CommandButton" << "1066 OK" << "1380x" << "确定" << "填表说明";
    QTest::newRow("other, empty") << "CommandButton" << "" << "" << "design" << "";
    QTest::newRow("other, zero") << "CommandButton" << "0" << "0" << "design" << "0";
    QTest::newRow("other, not numbers") << "CommandButton" << "abc" << "tip" << "design" << "tip";
    QTest::newRow("other, missing id") << "CommandButton" << "20" << "21" << "design" << "21";
    QTest::newRow("other, beyond 16 bits") << "CommandButton" << "70000" << "1065" << "design" << "系统信息(&S)...";
    QTest::newRow("other, negative") << "CommandButton" << "-1066" << "" << "design" << "";
    // Labels take the whole Tag as the number.
    QTest::newRow("label") << "Label" << "1068" << "" << "版本" << "";
    QTest::newRow("label, not whole number") << "Label" << "1068 x" << "" << "design" << "";
    QTest::newRow("label, rounds") << "Label" << "1067.6" << "" << "版本" << "";
}

void TstShell::applyResourceCaptions()
{
    QFETCH(QString, type);
    QFETCH(QString, tag);
    QFETCH(QString, tip);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QWidget window;
    setTag(&window, QStringLiteral("not a number"));
    window.setWindowTitle(QStringLiteral("title"));
    QObject *control;
    QLabel label(QStringLiteral("design"), &window);
    QPushButton button(QStringLiteral("design"), &window);
    if (type == u"Label")
        control = &label;
    else
        control = &button;
    setControlType(control, type.toLatin1().constData());
    setTag(control, tag);
    static_cast<QWidget *>(control)->setToolTip(tip);
    ApplyResourceCaptions(&window, {control});
    QCOMPARE(type == u"Label" ? label.text() : button.text(), caption);
    QCOMPARE(static_cast<QWidget *>(control)->toolTip(), toolTip);
    QCOMPARE(window.windowTitle(), QStringLiteral("title"));
}

void TstShell::controlsTakeTheWindowsFont_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("takesIt");
    QTest::newRow("label") << "Label" << true;
    QTest::newRow("command button") << "CommandButton" << true;
    QTest::newRow("toolbar") << "Toolbar" << true;
    QTest::newRow("status bar") << "StatusBar" << true;
    QTest::newRow("menu item") << "Menu" << false;
}

void TstShell::controlsTakeTheWindowsFont()
{
    // A control takes the window's font whole, whatever font it had of its
    // own, and what it holds (a toolbar's buttons, a status bar's panels)
    // shows it too; a menu item has no font to take and keeps its own.
    QFETCH(QString, type);
    QFETCH(bool, takesIt);
    QWidget window;
    QFont design(QStringLiteral("DejaVu Serif"));
    design.setPointSizeF(window.font().pointSizeF() * 2);
    design.setBold(true);
    design.setItalic(true);
    QObject *control = nullptr;
    QWidget *held = nullptr;   // what the control holds
    QAction item(QStringLiteral("1004"));
    if (type == u"Label") {
        control = new QLabel(QStringLiteral("1068"), &window);
    } else if (type == u"CommandButton") {
        control = new QPushButton(QStringLiteral("design"), &window);
    } else if (type == u"Toolbar") {
        auto *bar = new QToolBar(&window);
        bar->addAction(QStringLiteral("a"));
        held = bar->widgetForAction(bar->actions().first());
        control = bar;
    } else if (type == u"StatusBar") {
        auto *bar = new QStatusBar(&window);
        held = new QLabel(QStringLiteral("状态"), bar);
        bar->addWidget(held);
        control = bar;
    } else {
        control = &item;
    }
    setControlType(control, type.toLatin1().constData());
    if (auto *w = qobject_cast<QWidget *>(control))
        w->setFont(design);
    else
        item.setFont(design);
    QVERIFY(design != window.font());

    ApplyResourceCaptions(&window, {control});
    if (takesIt)
        QCOMPARE(static_cast<QWidget *>(control)->font(), window.font());
    else
        QCOMPARE(item.font(), design);
    if (held)
        QCOMPARE(held->font(), window.font());
}

void TstShell::mainWindowControlsInItsFont()
{
    // Where the desktop gives tool buttons, status bars and labels fonts of
    // their own, the main window's toolbar and status bar still show its
    // font, the interface's Chinese face; the menus keep the desktop's menu
    // font. The about box's texts, its title too, take the box's font.
    const QFont appFont = QApplication::font();
    const auto restore = qScopeGuard([appFont] { QApplication::setFont(appFont); });
    QFont desktop(QStringLiteral("DejaVu Serif"));
    desktop.setPointSizeF(appFont.pointSizeF() * 2);
    for (const char *cls : {"QToolButton", "QStatusBar", "QLabel", "QToolBar"})
        QApplication::setFont(desktop, cls);
    QFont menuFont(QStringLiteral("DejaVu Sans"));
    menuFont.setPointSizeF(appFont.pointSizeF() + 1);
    for (const char *cls : {"QMenuBar", "QMenu"})
        QApplication::setFont(menuFont, cls);

    TestWorld world;
    auto main = startMain(world);
    const QFont font = main->font();
    QCOMPARE(font.families().value(0), QStringLiteral("Noto Sans CJK SC"));
    QCOMPARE(main->toolBar()->font(), font);
    for (QAction *a : main->toolBar()->actions()) {
        if (!a->isSeparator())
            QCOMPARE(main->toolBar()->widgetForAction(a)->font(), font);
    }
    QCOMPARE(main->statusBar()->font(), font);
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(main->statusPanel(i)->font(), font);
        QCOMPARE(QFontInfo(main->statusPanel(i)->font()).family(), QFontInfo(font).family());
    }
    QCOMPARE(main->menuBar()->font(), menuFont);
    QCOMPARE(main->menu(QStringLiteral("mnuFile"))->font(), menuFont);

    QList<QFont> fonts;
    QFont aboutFont;
    world.modal->inspect = [&](QDialog *d) {
        auto *about = qobject_cast<frmAbout *>(d);
        QVERIFY(about);
        aboutFont = about->font();
        fonts << about->lblTitle()->font() << about->lblVersion()->font() << about->lblDescription()->font()
              << about->lblDisclaimer()->font() << about->cmdOK()->font() << about->cmdSysInfo()->font();
    };
    main->menuItem("mnuHelpAbout")->trigger();
    QCOMPARE(fonts, QList<QFont>(6, aboutFont));
    QCOMPARE(aboutFont.families().value(0), QStringLiteral("Noto Sans CJK SC"));
}

void TstShell::statusBarPanels()
{
    TestWorld world;
    auto main = startMain(world);
    QCOMPARE(main->statusPanel(1)->text(), QStringLiteral("状态"));
    QVERIFY(main->statusPanel(2)->text().contains(QStringLiteral("2026")));
    QCOMPARE(main->statusPanel(3)->text(), QStringLiteral("13:45:30"));
    world.clock->time = world.clock->time.addSecs(61);
    // The panel shows the new time at the clock's next tick, within a second on a quiet machine.
    QTRY_COMPARE_WITH_TIMEOUT(main->statusPanel(3)->text(), QStringLiteral("13:46:31"), 60000);
}

void TstShell::toolbarOpenDoesNothing()
{
    TestWorld world;
    auto main = startMain(world);
    main->toolbarButton("打开")->trigger();
    QVERIFY(main->mdiArea()->subWindowList().isEmpty());
    QVERIFY(world.messages->shown.isEmpty());
    QCOMPARE(world.modal->runs, 0);
    // Save and Print with no form active do nothing either.
    main->OpenNewDocument();
    main->toolbarButton("保存")->trigger();
    main->toolbarButton("打印")->trigger();
    QVERIFY(world.messages->shown.isEmpty());
}

void TstShell::boldToggles()
{
    TestWorld world;
    auto main = startMain(world);
    main->toolbarButton("新建")->trigger();
    frmDocument *doc = main->activeDocument();
    QVERIFY(doc);
    doc->rtfText()->setPlainText(QStringLiteral("普通文字 plain"));
    doc->rtfText()->selectAll();
    QAction *bold = main->toolbarButton("粗体");
    QVERIFY(!bold->isChecked());

    bold->trigger();
    QVERIFY(doc->selectionHas(frmDocument::Bold));
    QVERIFY(bold->isChecked());
    bold->trigger();
    QVERIFY(!doc->selectionHas(frmDocument::Bold));
    QVERIFY(!bold->isChecked());

    main->toolbarButton("下划线")->trigger();
    QVERIFY(doc->selectionHas(frmDocument::Underline));
    QVERIFY(main->toolbarButton("下划线")->isChecked());
    QVERIFY(!doc->selectionHas(frmDocument::Italic));

    // A partly bold selection is not bold: the button makes all of it bold.
    QTextCursor c = doc->rtfText()->textCursor();
    c.setPosition(0);
    c.setPosition(2, QTextCursor::KeepAnchor);
    doc->rtfText()->setTextCursor(c);
    bold->trigger();
    doc->rtfText()->selectAll();
    QVERIFY(!bold->isChecked());
    bold->trigger();
    QVERIFY(doc->selectionHas(frmDocument::Bold));
}

void TstShell::formatButtonsWithoutDocument()
{
    TestWorld world;
    auto main = startMain(world);
    QAction *bold = main->toolbarButton("粗体");
    bold->trigger();
    QVERIFY(!bold->isChecked());   // no document: no state set
    main->toolbarButton("右对齐")->trigger();
    QVERIFY(main->toolbarButton("右对齐")->isChecked());
    QVERIFY(!main->toolbarButton("左对齐")->isChecked());
    main->toolbarButton("置中")->trigger();
    QVERIFY(main->toolbarButton("置中")->isChecked());
    QVERIFY(!main->toolbarButton("右对齐")->isChecked());
}

void TstShell::alignmentGroupFollowsCaret()
{
    TestWorld world;
    auto main = startMain(world);
    main->OpenNewDocument();
    frmDocument *doc = main->activeDocument();
    QTextEdit *edit = doc->rtfText();
    edit->setPlainText(QStringLiteral("左边\n中间\n右边"));
    QTextCursor c(edit->document()->findBlockByNumber(1));
    edit->setTextCursor(c);
    main->toolbarButton("置中")->trigger();
    c = QTextCursor(edit->document()->findBlockByNumber(2));
    edit->setTextCursor(c);
    main->toolbarButton("右对齐")->trigger();

    edit->setTextCursor(QTextCursor(edit->document()->findBlockByNumber(0)));
    QVERIFY(main->toolbarButton("左对齐")->isChecked());
    QVERIFY(!main->toolbarButton("置中")->isChecked());

    c = QTextCursor(edit->document()->findBlockByNumber(1));
    c.movePosition(QTextCursor::Right);
    edit->setTextCursor(c);
    QVERIFY(main->toolbarButton("置中")->isChecked());
    QVERIFY(!main->toolbarButton("左对齐")->isChecked());
    QVERIFY(!main->toolbarButton("右对齐")->isChecked());
}

void TstShell::documentNumbering()
{
    TestWorld world;
    auto main = startMain(world);
    main->OpenNewDocument();
    QCOMPARE(main->activeChild()->windowTitle(), QStringLiteral("Document 1"));
    main->mdiArea()->activeSubWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->OpenNewDocument();
    QCOMPARE(main->activeChild()->windowTitle(), QStringLiteral("Document 2"));
    main->OpenNewDocument();
    QCOMPARE(main->activeChild()->windowTitle(), QStringLiteral("Document 3"));
    QCOMPARE(main->mdiArea()->subWindowList().size(), 2);
}

void TstShell::copyPasteKeepsFormatting()
{
    TestWorld world;
    auto main = startMain(world);
    main->OpenNewDocument();
    frmDocument *first = main->activeDocument();
    first->rtfText()->setPlainText(QStringLiteral("加粗的中文\n第二行"));
    first->rtfText()->selectAll();
    main->toolbarButton("粗体")->trigger();
    main->toolbarButton("置中")->trigger();
    main->toolbarButton("复制")->trigger();
    QVERIFY(world.clipboard->held.startsWith(QStringLiteral("{\\rtf")));

    main->OpenNewDocument();
    frmDocument *second = main->activeDocument();
    QVERIFY(second != first);
    main->toolbarButton("粘贴")->trigger();
    QCOMPARE(second->rtfText()->toPlainText(), QStringLiteral("加粗的中文\n第二行"));
    second->rtfText()->selectAll();
    QVERIFY(second->selectionHas(frmDocument::Bold));
    // A whole paragraph keeps its alignment.
    QTextCursor c(second->rtfText()->document()->findBlockByNumber(0));
    second->rtfText()->setTextCursor(c);
    QCOMPARE(second->alignment(), 2);
    QVERIFY(main->toolbarButton("置中")->isChecked());
    QVERIFY(main->toolbarButton("粗体")->isChecked());
}

void TstShell::cutRemovesSelection()
{
    TestWorld world;
    auto main = startMain(world);
    main->OpenNewDocument();
    frmDocument *doc = main->activeDocument();
    doc->rtfText()->setPlainText(QStringLiteral("剪切这里"));
    QTextCursor c = doc->rtfText()->textCursor();
    c.setPosition(0);
    c.setPosition(2, QTextCursor::KeepAnchor);
    doc->rtfText()->setTextCursor(c);
    main->toolbarButton("剪切")->trigger();
    QCOMPARE(doc->rtfText()->toPlainText(), QStringLiteral("这里"));
    main->toolbarButton("粘贴")->trigger();
    QCOMPARE(doc->rtfText()->toPlainText(), QStringLiteral("剪切这里"));
    // Plain text from elsewhere pastes as it is.
    world.clipboard->held = QStringLiteral("外来");
    main->toolbarButton("粘贴")->trigger();
    QCOMPARE(doc->rtfText()->toPlainText(), QStringLiteral("剪切外来这里"));
}

void TstShell::windowCommands()
{
    TestWorld world;
    auto main = startMain(world);
    main->resize(900, 700);
    main->OpenNewDocument();
    main->OpenNewDocument();
    const auto windows = main->mdiArea()->subWindowList();
    main->menuItem("mnuWindowTileVertical")->trigger();
    QCOMPARE(windows[0]->height(), windows[1]->height());
    QVERIFY(windows[0]->x() != windows[1]->x());
    main->menuItem("mnuWindowTileHorizontal")->trigger();
    QCOMPARE(windows[0]->width(), windows[1]->width());
    QVERIFY(windows[0]->y() != windows[1]->y());
    main->menuItem("mnuWindowCascade")->trigger();
    QVERIFY(windows[0]->pos() != windows[1]->pos());

    // Cascading maximized forms: each is made normal and keeps the area less
    // the other's offset, one title bar down and to the right.
    main->menuItem("mnuSQB_JNZCNew")->trigger();
    main->menuItem("mnuSQB_JWBGNew")->trigger();
    QVERIFY(main->mdiArea()->activeSubWindow()->isMaximized());
    main->menuItem("mnuWindowCascade")->trigger();
    const QSize area = main->mdiArea()->viewport()->size();
    const auto all = main->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(all.size(), 4);
    const int step = all[1]->y() - all[0]->y();
    QVERIFY(step >= 16);
    for (int i = 0; i < all.size(); ++i) {
        QVERIFY(!all[i]->isMaximized());
        QCOMPARE(all[i]->pos(), QPoint(i * step, i * step));
        QCOMPARE(all[i]->size(), QSize(area.width() - 3 * step, area.height() - 3 * step));
    }
    main->mdiArea()->closeAllSubWindows();
    main->OpenNewDocument();
    main->OpenNewDocument();

    // The Window menu ends with the list of child windows, the active one marked.
    QMenu *menu = main->menu("mnuWindow");
    QMetaObject::invokeMethod(menu, "aboutToShow");
    const QStringList texts = menuTexts(menu);
    QCOMPARE(texts.mid(4), (QStringList{"-", "&1 Document 3", "&2 Document 4"}));
    QVERIFY(menu->actions().last()->isChecked());
}

void TstShell::newWindowsOpenInView_data()
{
    // The toolbar's 新建, or a New menu item, pressed in turn.
    QTest::addColumn<QSize>("mainSize");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<bool>("wraps");
    const QString doc = QStringLiteral("新建");
    QTest::newRow("four in a large area") << QSize(900, 700) << QStringList(4, doc) << false;
    QTest::newRow("ten in a small area, back to the top left") << QSize(600, 480) << QStringList(10, doc) << true;
    QTest::newRow("after a form, which opens maximized")
        << QSize(900, 700) << QStringList{doc, "mnuSQB_JNZCNew", doc, doc} << false;
}

// New windows opened again and again: each opens wholly in view, a title bar
// below and right of the one before, or back at the top left where that would
// reach past the area; a maximized one stands so once it is made normal.
void TstShell::newWindowsOpenInView()
{
    QFETCH(QSize, mainSize);
    QFETCH(QStringList, presses);
    QFETCH(bool, wraps);
    TestWorld world;
    auto main = startMain(world);
    main->resize(mainSize);
    QMdiArea *mdi = main->mdiArea();
    for (const QString &press : presses) {
        if (QAction *button = main->toolbarButton(press))
            button->trigger();
        else
            main->menuItem(press)->trigger();
    }
    const auto windows = mdi->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(windows.size(), presses.size());
    QCOMPARE(mdi->activeSubWindow(), windows.last());
    for (QMdiSubWindow *w : windows) {
        if (w->isMaximized())
            w->showNormal();
    }
    const QRect view(QPoint(), mdi->viewport()->size());
    int wrapped = 0;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *sub = windows.at(i);
        QVERIFY2(view.contains(sub->geometry()), qPrintable(QStringLiteral("window %1 at (%2, %3) %4×%5, the area %6×%7")
                                                               .arg(i + 1).arg(sub->x()).arg(sub->y())
                                                               .arg(sub->width()).arg(sub->height())
                                                               .arg(view.width()).arg(view.height())));
        if (i == 0) {
            QCOMPARE(sub->pos(), QPoint(0, 0));
            continue;
        }
        // The title bar as the style draws it.
        const int bar = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
        QVERIFY(bar >= 16);
        const QRect before = windows.at(i - 1)->geometry();
        const QRect stepped = before.translated(bar, bar);
        if (view.contains(QRect(stepped.topLeft(), sub->size()))) {
            QCOMPARE(sub->pos(), stepped.topLeft());
        } else {
            QCOMPARE(sub->pos(), QPoint(0, 0));
            QVERIFY(before.topLeft() != QPoint(0, 0));
            ++wrapped;
        }
    }
    QCOMPARE(wrapped > 0, wraps);
    QCoreApplication::processEvents();   // the bars show or hide by a posted call
    QVERIFY(!mdi->horizontalScrollBar()->isVisible());
    QVERIFY(!mdi->verticalScrollBar()->isVisible());
}

void TstShell::windowPastTheAreaScrolls_data()
{
    // Where the second window is put, as fractions of the area's width and
    // height, and the window command chosen afterwards.
    QTest::addColumn<QRectF>("placed");
    QTest::addColumn<QString>("command");
    QTest::newRow("past the right, then cascade") << QRectF(0.8, 0.1, 0.5, 0.5) << "mnuWindowCascade";
    QTest::newRow("past the bottom, then tile vertically") << QRectF(0.1, 0.7, 0.5, 0.6) << "mnuWindowTileVertical";
    QTest::newRow("past both, then tile horizontally") << QRectF(0.6, 0.6, 0.7, 0.7) << "mnuWindowTileHorizontal";
    QTest::newRow("above and left of it, then cascade") << QRectF(-0.3, -0.2, 0.5, 0.5) << "mnuWindowCascade";
    QTest::newRow("larger than the area, then cascade") << QRectF(0.1, 0.1, 1.3, 1.2) << "mnuWindowCascade";
}

// A window moved or sized past the area: the bars show, scrolling brings
// each edge of it into view, and a window command lays every window in the
// whole area again, the bars gone.
void TstShell::windowPastTheAreaScrolls()
{
    QFETCH(QRectF, placed);
    QFETCH(QString, command);
    TestWorld world;
    auto main = startMain(world);
    main->resize(800, 600);
    QMdiArea *mdi = main->mdiArea();
    main->OpenNewDocument();
    main->OpenNewDocument();
    QMdiSubWindow *moved = mdi->activeSubWindow();
    const QSize area = mdi->viewport()->size();
    moved->setGeometry(QRect(int(placed.x() * area.width()), int(placed.y() * area.height()),
                             int(placed.width() * area.width()), int(placed.height() * area.height())));
    QScrollBar *across = mdi->horizontalScrollBar();
    QScrollBar *down = mdi->verticalScrollBar();
    const bool pastAcross = moved->x() < 0 || moved->geometry().right() >= area.width();
    const bool pastDown = moved->y() < 0 || moved->geometry().bottom() >= area.height();
    QTRY_COMPARE_WITH_TIMEOUT(across->isVisible(), pastAcross, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(down->isVisible(), pastDown, 60000);

    // One end of a bar shows the window's near edge, the other its far edge;
    // one that fits the area shows whole at one of them.
    for (QScrollBar *bar : {across, down}) {
        if (!bar->isVisible())
            continue;
        const bool horizontal = bar == across;
        const auto span = [&] {
            const QRect r = moved->geometry();
            return horizontal ? std::pair(r.left(), r.right()) : std::pair(r.top(), r.bottom());
        };
        const int seen = horizontal ? mdi->viewport()->width() : mdi->viewport()->height();
        bar->setValue(bar->minimum());
        const auto atStart = span();
        QVERIFY(atStart.first >= 0);
        bar->setValue(bar->maximum());
        const auto atEnd = span();
        QVERIFY(atEnd.second < seen);
        if (atEnd.second - atEnd.first < seen)
            QVERIFY(atStart.second < seen || atEnd.first >= 0);
    }

    // Scrolled as the user left it, the command uses the whole area.
    main->menuItem(command)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!across->isVisible() && !down->isVisible(), 60000);
    const QRect whole(QPoint(), mdi->viewport()->size());
    QCOMPARE(whole.size(), mdi->maximumViewportSize());
    QRect covered;
    for (QMdiSubWindow *w : mdi->subWindowList()) {
        QVERIFY(whole.contains(w->geometry()));
        covered |= w->geometry();
    }
    QCOMPARE(covered, whole);
}

void TstShell::newApplicationForm()
{
    TestWorld world;
    auto main = startMain(world);
    main->resize(1000, 800);
    // Every item of the New menu, then the first one again.
    const QStringList items = {"mnuSQB_JWZCNew", "mnuSQB_JWBGNew", "mnuSQB_JWCXZCNew", "mnuSQB_JNZCNew",
                               "mnuSQB_JNBGNew", "mnuSQB_JNCXZCNew", "mnuSQB_JWZCNew"};
    const QStringList captions = {"境外注册", "境外变更", "境外重新注册", "境内注册", "境内变更", "境内重新注册", "境外注册"};
    for (const QString &item : items) {
        main->menuItem(item)->trigger();
        QVERIFY(main->mdiArea()->activeSubWindow()->isMaximized());
    }
    const auto windows = main->mdiArea()->subWindowList();
    QCOMPARE(windows.size(), items.size());
    QStringList codes;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        auto *form = qobject_cast<ApplicationForm *>(windows[i]->widget());
        QVERIFY(form);
        QCOMPARE(form->Caption(), QStringLiteral("体外诊断试剂_") + captions[i]);
        TextBox *code = form->textVerifyCode();
        QVERIFY(code->Enabled());
        QVERIFY(!code->TabStop());
        QVERIFY(!form->VScrollFrame()->TabStop());
        QCOMPARE(code->ToolTipText(), QStringLiteral("数据核对码(自动生成)"));
        QCOMPARE(form->PictureFrame()->BackColor(), kWhite);
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Y]{6}[0-8][1-9]$")).match(code->Text()).hasMatch());
        codes << code->Text();
    }
    // Laid out for the maximized window: the viewport fills it below the tabs.
    ApplicationForm *last = main->activeForm();
    QCOMPARE(last->PictureFrame()->Height(), float(last->height() * 15 - 360));
    QVERIFY(last->height() > 400);
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());
    QCOMPARE(main->activeForm(), qobject_cast<ApplicationForm *>(windows.last()->widget()));
    QVERIFY(world.messages->shown.isEmpty());
}

void TstShell::newDrawsTheFormOnce()
{
    // However many forms are open, a new form is drawn once: each of its
    // widgets gets one paint event, and the forms it covers get none.
    struct PaintCount : QObject {
        QHash<QObject *, int> paints;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++paints[o];
            return false;
        }
    } counter;
    TestWorld world;
    auto main = startMain(world);
    main->resize(1200, 900);
    auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    settle();
    qApp->installEventFilter(&counter);
    for (int n = 0; n < 3; ++n) {
        counter.paints.clear();
        ApplicationForm *form = main->NewApplicationForm(QStringLiteral("SQB_JNZC"));
        settle();
        int drawn = 0;
        for (auto it = counter.paints.cbegin(); it != counter.paints.cend(); ++it) {
            auto *w = qobject_cast<QWidget *>(it.key());
            if (!w || !form->isAncestorOf(w))
                continue;
            QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("%1 drawn %2 times with %3 forms open")
                                                     .arg(w->objectName()).arg(it.value()).arg(n)));
            ++drawn;
        }
        QVERIFY(drawn > 50);
        for (QMdiSubWindow *other : main->mdiArea()->subWindowList()) {
            if (other->widget() == form)
                continue;
            for (auto it = counter.paints.cbegin(); it != counter.paints.cend(); ++it)
                QVERIFY2(!other->isAncestorOf(qobject_cast<QWidget *>(it.key())), "a covered form was drawn");
        }
    }
    qApp->removeEventFilter(&counter);
}

void TstShell::aboutBox()
{
    TestWorld world;
    auto main = startMain(world);
    QStringList seen;
    world.modal->inspect = [&](QDialog *d) {
        auto *about = qobject_cast<frmAbout *>(d);
        QVERIFY(about);
        seen << about->windowTitle() << about->lblTitle()->text() << about->lblVersion()->text()
             << about->lblDescription()->text() << about->lblDisclaimer()->text() << about->cmdOK()->text()
             << about->cmdSysInfo()->text();
    };
    main->menuItem("mnuHelpAbout")->trigger();
    QCOMPARE(seen, (QStringList{"关于 Quorvane", "Quorvane", "版本 1.2.0", "应用程序描述", "警告: ...", "确定",
                                "系统信息(&S)..."}));
}

void TstShell::sysInfo_data()
{
    QTest::addColumn<QString>("path");       // "PATH" value, or empty for none
    QTest::addColumn<QString>("folder");     // "MSINFO" value: "tool" (holds the program), "empty", or none
    QTest::addColumn<bool>("launcherWorks");
    QTest::addColumn<QString>("started");    // what was started, "" for nothing
    QTest::addColumn<bool>("message");
    QTest::newRow("nothing registered") << "" << "" << true << "" << true;
    QTest::newRow("path names a program") << "/opt/sysinfo/msinfo" << "" << true << "/opt/sysinfo/msinfo" << false;
    QTest::newRow("path cannot start") << "/nowhere/msinfo" << "" << false << "/nowhere/msinfo" << true;
    QTest::newRow("folder holds the tool") << "" << "tool" << true << "tool" << false;
    QTest::newRow("folder lacks the tool") << "" << "empty" << true << "" << true;
    QTest::newRow("path wins over folder") << "/opt/x" << "tool" << true << "/opt/x" << false;
}

void TstShell::sysInfo()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QFETCH(bool, launcherWorks);
    QFETCH(QString, started);
    QFETCH(bool, message);
    TestWorld world;
    world.launcher->succeed = launcherWorks;
    QTemporaryDir dir;
    if (!path.isEmpty())
        world.registry->setString(RegRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path);
    if (!folder.isEmpty()) {
        const QString f = dir.filePath(folder);
        QDir().mkpath(f);
        if (folder == u"tool") {
            QFile exe(f + "/MSINFO32.EXE");
            QVERIFY(exe.open(QIODevice::WriteOnly));
        }
        world.registry->setString(RegRoot::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", f);
    }
    frmAbout about(world.services());
    about.cmdSysInfo()->click();
    const QString expected = started == u"tool" ? dir.filePath("tool") + "/MSINFO32.EXE" : started;
    QCOMPARE(world.launcher->started, expected.isEmpty() ? QStringList() : QStringList{expected});
    QCOMPARE(world.messages->shown, message ? QStringList{"此时系统信息不可用"} : QStringList());
}

void TstShell::instructionsWindow()
{
    QTemporaryDir dir;
    QVERIFY(QFile::copy(QStringLiteral(QV_SOURCE_DIR "/resources/填表说明.rtf"), dir.filePath("填表说明.rtf")));
    TestWorld world;
    world.programFolder = dir.path();
    auto main = startMain(world);
    QString text;
    bool maximized = false;
    QRect boxGeometry;
    QSize windowSize;
    world.modal->inspect = [&](QDialog *d) {
        auto *w = qobject_cast<frmTBSM *>(d);
        QVERIFY(w);
        maximized = w->windowState() & Qt::WindowMaximized;
        text = w->RichTextBox1()->toPlainText();
        w->setWindowState(Qt::WindowNoState);
        w->show();
        w->resize(600, 450);
        QCoreApplication::processEvents();
        boxGeometry = w->RichTextBox1()->geometry();
        windowSize = w->size();
    };
    main->menuItem("mnuTBSM")->trigger();
    QCOMPARE(world.modal->lastTitle, QStringLiteral("填表说明"));
    QVERIFY(maximized);
    QVERIFY(text.contains(QStringLiteral("数据核对码")));
    QVERIFY(text.contains(QStringLiteral("境外体外诊断试剂变更申请表")));
    // 5 twips from the left and top, 5 twips short of the right and bottom edges
    QCOMPARE(boxGeometry.topLeft(), QPoint(0, 0));
    QCOMPARE(boxGeometry.size(), QSize(qRound((windowSize.width() * 15 - 10) / 15.0),
                                       qRound((windowSize.height() * 15 - 10) / 15.0)));
    QCOMPARE(windowSize, QSize(600, 450));
}

void TstShell::instructionsMissing()
{
    QTemporaryDir dir;
    frmTBSM missing(dir.path());
    QVERIFY(missing.RichTextBox1()->toPlainText().contains(QStringLiteral("无法打开填表说明文件")));
    QFile broken(dir.filePath("填表说明.rtf"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("\x00\x01garbage", 9);
    broken.close();
    frmTBSM unreadable(dir.path());
    QVERIFY(unreadable.RichTextBox1()->toPlainText().contains(QStringLiteral("不是有效的RTF文件")));
}

void TstShell::fileDialogIsChinese()
{
    // The save dialog the program shows, over a folder with a folder and a
    // file in it: its list gives the type, the size and the date in Chinese,
    // as the rest of the dialog is.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("资料")));
    const QString file = dir.filePath(QStringLiteral("申请.xml"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(QByteArray(2000, 'x')) == 2000 && f.flush());
    const QDateTime when(QDate(2026, 3, 14), QTime(9, 26));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
    f.close();

    CommonDialog d(qtDialogBackend());
    d.DialogTitle = QStringLiteral("保存");
    d.InitDir = dir.path();
    QStringList header, folderRow, fileRow;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        auto *view = dialog ? dialog->findChild<QTreeView *>() : nullptr;
        if (view) {
            QAbstractItemModel *m = view->model();
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < m->rowCount(root); ++r) {
                QStringList cells;
                for (int c = 0; c < m->columnCount(root); ++c)
                    cells << m->index(r, c, root).data().toString();
                (cells.first() == u"资料" ? folderRow : fileRow) = cells;
            }
            header.clear();
            for (int c = 0; c < m->columnCount(root); ++c)
                header << m->headerData(c, Qt::Horizontal).toString();
        }
        if (dialog && ((!folderRow.isEmpty() && !fileRow.isEmpty() && !fileRow.value(3).isEmpty()) || waited.elapsed() > 60000))
            dialog->reject();
    });
    poll.start(20);
    try {
        d.ShowSave(nullptr);
    } catch (...) {
    }
    poll.stop();
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QCOMPARE(header, (QStringList{"名称", "体积", "类型", "修改日期"}));
    QCOMPARE(folderRow.value(2), QStringLiteral("文件夹"));
    QCOMPARE(fileRow.value(1), chinese.formattedDataSize(2000));
    QCOMPARE(fileRow.value(3), chinese.toString(when, QLocale::ShortFormat));
    QVERIFY2(fileRow.value(3).startsWith(QStringLiteral("2026/3/14")), qPrintable(fileRow.value(3)));
}

void TstShell::cLibraryKeepsTheDesktopLocale()
{
    // Qt reads the Chinese categories; the C library keeps the desktop's own,
    // each that the system has, however many others it lacks (the Chinese
    // locale, German numbers).
    QCOMPARE(QByteArray(std::setlocale(LC_CTYPE, nullptr)), QByteArray("C.UTF-8"));
    QCOMPARE(QByteArray(std::setlocale(LC_COLLATE, nullptr)), QByteArray("C.UTF-8"));
    QCOMPARE(QByteArray(std::setlocale(LC_TIME, nullptr)), QByteArray("C.UTF-8"));
}

void TstShell::environmentIsTheDesktops()
{
    // Once the application object exists, the process's environment is the
    // one it found, exactly: the Chinese categories were for Qt alone.
    QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
    now.remove(QStringLiteral("QT_QTESTLIB_RUNNING"));   // the test framework's own, set after start-up
    QCOMPARE(sortedEnvironment(now), desktopAtStart());
    QVERIFY(!qEnvironmentVariableIsSet("LC_TIME"));
    QCOMPARE(qgetenv("LC_NUMERIC"), QByteArray("de_DE.UTF-8"));
}

void TstShell::startedProgramsGetTheDesktopEnvironment_data()
{
    // The desktop's locale variables, NAME=value, the others unset.
    QTest::addColumn<QStringList>("locale");
    QTest::newRow("LC_ALL over everything") << QStringList{"LC_ALL=C.UTF-8", "LANG=C.UTF-8", "LC_TIME=POSIX"};
    QTest::newRow("categories of their own")
        << QStringList{"LANG=C.UTF-8", "LC_NUMERIC=de_DE.UTF-8", "LC_TIME=C.UTF-8", "LANGUAGE=de:en"};
    QTest::newRow("an empty LC_ALL") << QStringList{"LC_ALL=", "LC_MESSAGES=C"};
    QTest::newRow("nothing set") << QStringList{};
}

void TstShell::startedProgramsGetTheDesktopEnvironment()
{
    // The program started as the about box starts the system-information
    // tool, from a Quorvane started on the given desktop, sees that desktop's
    // environment exactly (what is set as it was, what is unset unset), while
    // Qt's own dialogs in Quorvane are Chinese.
    QFETCH(QStringList, locale);
    QProcessEnvironment desktop = QProcessEnvironment::systemEnvironment();
    for (const QString &name : desktop.keys()) {
        if (name.startsWith(u"LC_") || name == u"LANG" || name == u"LANGUAGE")
            desktop.remove(name);
    }
    for (const QString &variable : locale)
        desktop.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    desktop.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // The started program waits until Quorvane has gone (the test says so
    // by a file; two minutes at most), writes to its standard output and error as a program may
    // (perl's own warning about a locale the system lacks is one), then writes
    // its environment down and puts it in place whole.
    QTemporaryDir dir;
    const QString tool = dir.filePath("sysinfo");
    QFile script(tool);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/usr/bin/perl\n"
                 "my $n = 0; select(undef, undef, undef, 0.01) until -e \"$0.go\" or ++$n > 12000;\n"
                 "$| = 1; print \"out\\n\"; print STDERR \"err\\n\";\n"
                 "open(my $f, '>', \"$0.part\") or die;\n"
                 "print $f map { \"$_=$ENV{$_}\\0\" } keys %ENV;\n"
                 "close($f) && rename(\"$0.part\", \"$0.env\");\n");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcess quorvane;
    quorvane.setProcessEnvironment(desktop);
    quorvane.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start-system-information"), tool});
    QVERIFY(quorvane.waitForFinished(120000));
    QVERIFY2(quorvane.exitStatus() == QProcess::NormalExit && quorvane.exitCode() == 0,
             quorvane.readAllStandardError().constData());
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QDateTime when(QDate(2026, 3, 14), QTime(9, 26));
    QCOMPARE(QString::fromUtf8(quorvane.readAllStandardOutput()),
             chinese.toString(when, QLocale::ShortFormat) + u'|' + chinese.formattedDataSize(2000) + u'\n');

    QFile go(tool + QStringLiteral(".go"));
    QVERIFY(go.open(QIODevice::WriteOnly));
    go.close();
    QFile seen(tool + QStringLiteral(".env"));
    QTRY_VERIFY_WITH_TIMEOUT(seen.exists(), 60000);
    QVERIFY(seen.open(QIODevice::ReadOnly));
    QStringList environment = QString::fromUtf8(seen.readAll()).split(u'\0', Qt::SkipEmptyParts);
    environment.sort();
    QCOMPARE(environment, sortedEnvironment(desktop));
}

void TstShell::printDialogRefusesWhatItCannotWrite_data()
{
    // A name that is there and that no print can write, as the output file:
    // proposed by the program, or typed into the box by the user; and the
    // dialog's own words for it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("warning");
    const QString notWritable = QStringLiteral("文件 %1 不可写入。\n请选择一个不同的文件名。");
    const QString folder = QStringLiteral("%1 是一个目录。\n请选择一个不同的文件名。");
    QTest::newRow("named pipe") << "pipe" << false << notWritable;
    QTest::newRow("named pipe, typed") << "pipe" << true << notWritable;
    QTest::newRow("folder") << "folder" << false << folder;
    QTest::newRow("folder, typed") << "folder" << true << folder;
}

void TstShell::printDialogRefusesWhatItCannotWrite()
{
    // One press of Print is refused in the dialog's words, the dialog stays,
    // nothing waits on a pipe, and the name is left as it was.
    QFETCH(QString, kind);
    QFETCH(bool, typed);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    const QString name = dir.filePath("form.pdf");
    if (kind == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(name));
    QFile other(dir.filePath("other.pdf"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    CommonDialog d(qtDialogBackend());
    d.DialogTitle = QStringLiteral("Print");
    d.CancelError = true;
    d.printer().setOutputFormat(QPrinter::PdfFormat);
    d.printer().setOutputFileName(typed ? other.fileName() : name);
    QString shown;
    bool seen = false, guarded = false, retyped = false, pressed = false, stayed = false;
    QElapsedTimer waited;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            shown = box->text();
            box->accept();
            return;
        }
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        if (!dialog || pressed)
            return;
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!seen) {
            seen = true;
            // Without its guard the dialog would wait on the pipe for ever.
            guarded = printDialogGuarded(dialog);
            if (!guarded || !file) {
                dialog->reject();
                return;
            }
            if (typed) {
                file->selectAll();
                QTest::keyClicks(file, name);
            }
            waited.start();
        }
        // Typed as a user does, who pauses before the last character: once
        // the folder's listing has come, whatever the box offers shows.
        if (typed && !retyped && file->completer()) {
            auto *listing = qobject_cast<QFileSystemModel *>(file->completer()->model());
            if (listing && listing->rowCount(listing->index(dir.path())) == 0 && waited.elapsed() < 60000)
                return;
            QTest::keyClick(file, Qt::Key_Backspace);
            QTest::keyClicks(file, name.right(1));
            retyped = true;
            return;
        }
        // Print, pressed once, once this tick is over: the dialog's warning
        // runs an event loop of its own. Once the press is over, the dialog
        // is looked at again.
        pressed = true;
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(buttons && buttons->button(QDialogButtonBox::Ok));
        QTimer::singleShot(0, dialog, [buttons, dialog, &stayed] {
            QPushButton *print = buttons->button(QDialogButtonBox::Ok);
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, print->mapTo(dialog, print->rect().center()));
            stayed = QApplication::activeModalWidget() == dialog;
            dialog->reject();
        });
    });
    poll.start(20);
    bool accepted = true;
    ::alarm(120);   // a dialog that waits on the pipe ends the test here
    try {
        d.ShowPrinter(nullptr);
    } catch (const SystemError &) {
        accepted = false;
    }
    ::alarm(0);
    poll.stop();
    QVERIFY2(guarded, "the print dialog's guard found no hold on Qt's dialog");
    QCOMPARE(shown, warning.arg(name));
    QVERIFY(stayed);
    QVERIFY(!accepted);
    struct stat st {};
    QCOMPARE(::lstat(QFile::encodeName(name).constData(), &st), 0);
    QVERIFY(kind == u"pipe" ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
}

// Quorvane's start on the desktop it was given, up to the about box starting
// the system-information tool (the given program). Prints the date and size
// that Qt's dialogs would show.
int startSystemInformation(int argc, char *argv[])
{
    prepareLocale();
    QApplication app(argc, argv);
    prepareApplication(app);
    Services services = desktopServices();
    auto messages = std::make_shared<RecordingMessages>();
    services.messages = messages;
    services.registry->setString(RegRoot::LocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                 QStringLiteral("PATH"), QString::fromLocal8Bit(argv[2]));
    StartSysInfo(services, nullptr);
    const QLocale system = QLocale::system();
    QTextStream(stdout) << system.toString(QDateTime(QDate(2026, 3, 14), QTime(9, 26)), QLocale::ShortFormat) << '|'
                        << system.formattedDataSize(2000) << '\n';
    return messages->shown.isEmpty() ? 0 : 1;
}

// The program's own start, on a desktop whose numbers are German (a locale
// the system need not have) and whose other categories are C.UTF-8: the
// locale is set before Qt reads it.
int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--start-system-information") == 0)
        return startSystemInformation(argc, argv);
    qunsetenv("LC_ALL");
    qunsetenv("LC_TIME");
    qunsetenv("LC_MESSAGES");
    qputenv("LANG", "C.UTF-8");
    qputenv("LC_NUMERIC", "de_DE.UTF-8");
    desktopAtStart() = sortedEnvironment(QProcessEnvironment::systemEnvironment());
    prepareLocale();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TstShell tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_shell.moc"
