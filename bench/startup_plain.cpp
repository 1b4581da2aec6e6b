// The second floor of start-up: a plain Qt program that builds what Quorvane's
// main window has (the same menus and items, a toolbar of the same buttons with
// icons, a status bar of three panels, a window area) and shows it.
#include "StartupProbe.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorvane"));
    auto *area = new QMdiArea(&window);
    window.setCentralWidget(area);

    QMenu *file = window.menuBar()->addMenu(QStringLiteral("文件(&F)"));
    QMenu *fileNew = file->addMenu(QStringLiteral("新建(&N)"));
    QMenu *fileOpen = file->addMenu(QStringLiteral("打开(&O)..."));
    const char16_t *kinds[] = {u"境外体外诊断试剂注册申请表", u"境外体外诊断试剂变更申请表", u"境外体外诊断试剂重新注册申请表",
                               u"境内体外诊断试剂注册申请表", u"境内体外诊断试剂变更申请表", u"境内体外诊断试剂重新注册申请表"};
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            fileNew->addSeparator();
            fileOpen->addSeparator();
        }
        fileNew->addAction(QString::fromUtf16(kinds[i]));
        fileOpen->addAction(QString::fromUtf16(kinds[i]));
    }
    file->addSeparator();
    file->addAction(QStringLiteral("保存(&S)"));
    file->addSeparator();
    file->addAction(QStringLiteral("打印(&P)..."));
    file->addSeparator();
    file->addAction(QStringLiteral("退出(&X)"));
    QMenu *windows = window.menuBar()->addMenu(QStringLiteral("窗口(&W)"));
    for (const char16_t *item : {u"层叠(&C)", u"横向平铺(&H)", u"纵向平铺(&V)", u"排列图标(&A)"})
        windows->addAction(QString::fromUtf16(item));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    help->addAction(QStringLiteral("填表说明"));
    help->addSeparator();
    help->addAction(QStringLiteral("关于(&A)..."));

    QToolBar *bar = window.addToolBar(QString());
    bar->setIconSize(QSize(16, 16));
    const QStyle::StandardPixmap icons[] = {
        QStyle::SP_FileIcon, QStyle::SP_DirOpenIcon, QStyle::SP_DialogSaveButton, QStyle::SP_ComputerIcon,
        QStyle::SP_DialogDiscardButton, QStyle::SP_FileLinkIcon, QStyle::SP_DialogApplyButton, QStyle::SP_ArrowUp,
        QStyle::SP_ArrowDown, QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight, QStyle::SP_ArrowBack, QStyle::SP_ArrowForward};
    for (int i = 0; i < 13; ++i) {
        if (i == 3 || i == 4 || i == 7 || i == 10)
            bar->addSeparator();
        bar->addAction(window.style()->standardIcon(icons[i]), QStringLiteral("按钮"))->setCheckable(i >= 7);
    }
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(i == 0 ? QStringLiteral("状态") : QStringLiteral("2026/12/12"), &window);
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        if (i == 0)
            window.statusBar()->addWidget(panel, 1);
        else
            window.statusBar()->addPermanentWidget(panel);
    }
    window.resize(433, 433);
    window.show();
    StartupProbe probe(&window);
    return app.exec();
}
