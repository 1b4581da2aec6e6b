// The second floor of start-up: a plain Qt program that builds what Quorvane's
// main window has and shows it: the same menus with the same Chinese items, a
// toolbar of the same 13 buttons and 4 separators with the same pictures
// compiled in (decoded from their pixel tables, as Quorvane does, never looked
// up in an icon theme), the same tips, a status bar of the same three panels, a
// window area of the workspace colour, the program's icon.
#include "StartupProbe.h"

#include <QActionGroup>
#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "align_center.xpm"
#include "align_left.xpm"
#include "align_right.xpm"
#include "app.xpm"
#include "bold.xpm"
#include "copy.xpm"
#include "cut.xpm"
#include "italic.xpm"
#include "new.xpm"
#include "open.xpm"
#include "paste.xpm"
#include "print.xpm"
#include "save.xpm"
#include "underline.xpm"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorvane"));
    window.setWindowIcon(QIcon(QPixmap(app_icon_xpm)));
    auto *area = new QMdiArea(&window);
    area->setBackground(window.palette().brush(QPalette::Dark));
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
    help->addAction(QStringLiteral("关于(&A) "));

    QToolBar *bar = window.addToolBar(QString());
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFloatable(false);
    struct Button {
        const char16_t *tip;
        const char *const *picture;
    };
    const Button buttons[] = {
        {u"新建", new_icon_xpm},         {u"打开", open_icon_xpm},         {u"保存", save_icon_xpm},
        {nullptr, nullptr},              {u"打印", print_icon_xpm},        {nullptr, nullptr},
        {u"剪切", cut_icon_xpm},         {u"复制", copy_icon_xpm},         {u"粘贴", paste_icon_xpm},
        {nullptr, nullptr},              {u"粗体", bold_icon_xpm},         {u"斜体", italic_icon_xpm},
        {u"下划线", underline_icon_xpm}, {nullptr, nullptr},               {u"左对齐", align_left_icon_xpm},
        {u"置中", align_center_icon_xpm}, {u"右对齐", align_right_icon_xpm},
    };
    auto *alignment = new QActionGroup(&window);
    for (int i = 0; i < int(std::size(buttons)); ++i) {
        if (!buttons[i].tip) {
            bar->addSeparator();
            continue;
        }
        QAction *button = bar->addAction(QIcon(QPixmap(buttons[i].picture)), QString());
        button->setToolTip(QString::fromUtf16(buttons[i].tip));
        button->setCheckable(i >= 10);   // the three format and the three alignment buttons
        if (i >= 14)
            alignment->addAction(button);
    }

    const QDateTime now = QDateTime::currentDateTime();
    const QString panels[] = {QStringLiteral("状态"),
                              QLocale(QLocale::Chinese, QLocale::China).toString(now.date(), QLocale::ShortFormat),
                              now.time().toString(QStringLiteral("HH:mm:ss"))};
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(panels[i], &window);
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        if (i == 0)
            window.statusBar()->addWidget(panel, 1);
        else
            window.statusBar()->addPermanentWidget(panel);
    }
    window.move(67, 67);
    window.resize(433, 433);
    window.show();
    StartupProbe probe(&window);
    return app.exec();
}
