#include "frmMain.h"

#include "Icons.h"

#include "ApplicationForm.h"
#include "FilingFile.h"
#include "FormChecks.h"
#include "FormKinds.h"
#include "QPrinterSurface.h"
#include "NumberText.h"
#include "VerifyCode.h"
#include "ResourceCaptions.h"
#include "frmAbout.h"
#include "frmDocument.h"
#include "frmTBSM.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QPrinter>
#include <QPrinterInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QStatusBar>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace qv {

frmMain *MainForm = nullptr;

namespace {

const QString kApp = QStringLiteral("Quorvane");
const QString kSection = QStringLiteral("Settings");

struct ToolbarButton {
    const char *key;   // empty for a separator
    const char *tipId;
    const char *image;
    bool group;
};

// The toolbar, left to right.
constexpr ToolbarButton kToolbar[] = {
    {"新建", "1035", "New", false},
    {"打开", "1036", "Open", false},
    {"保存", "1037", "Save", false},
    {nullptr, nullptr, nullptr, false},
    {"打印", "1038", "Print", false},
    {nullptr, nullptr, nullptr, false},
    {"剪切", "1039", "Cut", false},
    {"复制", "1040", "Copy", false},
    {"粘贴", "1041", "Paste", false},
    {nullptr, nullptr, nullptr, false},
    {"粗体", "1042", "Bold", false},
    {"斜体", "1043", "Italic", false},
    {"下划线", "1044", "Underline", false},
    {nullptr, nullptr, nullptr, false},
    {"左对齐", "1045", "Align Left", true},
    {"置中", "1046", "Center", true},
    {"右对齐", "1047", "Align Right", true},
};

struct ImageName {
    const char *key;
    const char *picture;
};

constexpr ImageName kImages[] = {
    {"New", "new"},         {"Open", "open"},
    {"Save", "save"},       {"Print", "print"},
    {"Cut", "cut"},         {"Copy", "copy"},
    {"Paste", "paste"},     {"Bold", "bold"},
    {"Italic", "italic"},   {"Underline", "underline"},
    {"Align Left", "align_left"}, {"Center", "align_center"},
    {"Align Right", "align_right"},
};

} // namespace

frmMain::frmMain(Services services, QWidget *parent)
    : QMainWindow(parent), m_services(std::move(services)), m_dialog(m_services.dialogs)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kApp);
    setWindowIcon(programIcon(QStringLiteral("app")));

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));   // the application workspace colour
    // Set before any child is added: a child added then may also be moved
    // past the area, which the bars then reach.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);

    buildMenus();
    buildToolbar();
    buildStatusBar();

    if (!m_services.printers)
        m_services.printers = std::make_shared<QPrinterSource>(m_dialog.printerOnDemand());
}

frmMain::~frmMain()
{
    if (MainForm == this)
        MainForm = nullptr;
}

QAction *frmMain::addItem(QMenu *menu, const char *name, const char *captionId)
{
    auto *item = menu->addAction(QString::fromLatin1(captionId));
    item->setObjectName(QString::fromLatin1(name));
    setControlType(item, "Menu");
    m_items.insert(item->objectName(), item);
    m_controls << item;
    return item;
}

void frmMain::buildMenus()
{
    auto addMenu = [this](QMenu *parentMenu, const char *name, const char *captionId) {
        QMenu *m = parentMenu ? parentMenu->addMenu(QString::fromLatin1(captionId))
                              : menuBar()->addMenu(QString::fromLatin1(captionId));
        m->setObjectName(QString::fromLatin1(name));
        QAction *item = m->menuAction();
        item->setObjectName(QString::fromLatin1(name));
        setControlType(item, "Menu");
        m_items.insert(item->objectName(), item);
        m_menus.insert(item->objectName(), m);
        m_controls << item;
        return m;
    };
    auto separator = [this](QMenu *m, const char *name) {
        QAction *bar = m->addSeparator();
        bar->setObjectName(QString::fromLatin1(name));
        setControlType(bar, "Menu");
        m_items.insert(bar->objectName(), bar);
        m_controls << bar;
    };

    QMenu *file = addMenu(nullptr, "mnuFile", "1000");
    QMenu *fileNew = addMenu(file, "mnuFileNew", "1001");
    connect(fileNew->menuAction(), &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    QMenu *fileOpen = addMenu(file, "mnuFileOpen", "1002");
    // New and Open list the kinds alike: the three overseas kinds, a separator,
    // the three domestic ones.
    const std::span<const FormKind> kinds = formKinds();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const FormKind &k = kinds[i];
        if (i > 0 && kinds[i - 1].overseas() && !k.overseas()) {
            separator(fileNew, "mnuFileBar00");
            separator(fileOpen, "mnuFileBar01");
        }
        QAction *newItem = addItem(fileNew, k.newItem().toLatin1().constData(), k.newCaptionId);
        QAction *openItem = addItem(fileOpen, k.openItem().toLatin1().constData(), k.openCaptionId);
        const QString key = QString::fromLatin1(k.key), handler = k.openHandler();
        connect(newItem, &QAction::triggered, this, [this, key] { NewApplicationForm(key); });
        connect(openItem, &QAction::triggered, this, [this, handler] { OpenApplicationFile(handler); });
    }

    separator(file, "mnuFileBar0");
    connect(addItem(file, "mnuFileSave", "1004"), &QAction::triggered, this, &frmMain::mnuFileSave_Click);
    separator(file, "mnuFileBar1");
    connect(addItem(file, "mnuFilePrint", "1010"), &QAction::triggered, this, &frmMain::mnuFilePrint_Click);
    separator(file, "mnuFileBar5");
    connect(addItem(file, "mnuFileExit", "1012"), &QAction::triggered, this, &frmMain::mnuFileExit_Click);

    m_windowMenu = addMenu(nullptr, "mnuWindow", "1025");
    connect(addItem(m_windowMenu, "mnuWindowCascade", "1027"), &QAction::triggered, this,
            &frmMain::mnuWindowCascade_Click);
    connect(addItem(m_windowMenu, "mnuWindowTileHorizontal", "1028"), &QAction::triggered, this,
            &frmMain::mnuWindowTileHorizontal_Click);
    connect(addItem(m_windowMenu, "mnuWindowTileVertical", "1029"), &QAction::triggered, this,
            &frmMain::mnuWindowTileVertical_Click);
    connect(addItem(m_windowMenu, "mnuWindowArrangeIcons", "1030"), &QAction::triggered, this,
            &frmMain::mnuWindowArrangeIcons_Click);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &frmMain::fillWindowList);

    QMenu *help = addMenu(nullptr, "mnuHelp", "1031");
    connect(addItem(help, "mnuTBSM", "1380"), &QAction::triggered, this, &frmMain::mnuTBSM_Click);
    separator(help, "mnuHelpBar0");
    connect(addItem(help, "mnuHelpAbout", "1034"), &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
}

void frmMain::buildToolbar()
{
    for (const auto &image : kImages)
        m_images.insert(QString::fromUtf8(image.key), programIcon(QString::fromLatin1(image.picture)));

    m_toolBar = addToolBar(QString());
    m_toolBar->setObjectName(QStringLiteral("tbToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    m_toolBar->toggleViewAction()->setVisible(false);
    setControlType(m_toolBar, "Toolbar");
    m_controls << m_toolBar;

    m_alignGroup = new QActionGroup(this);
    m_alignGroup->setExclusive(true);
    for (const auto &b : kToolbar) {
        if (!b.key) {
            m_toolBar->addSeparator();
            continue;
        }
        const QString key = QString::fromUtf8(b.key);
        QAction *button = m_toolBar->addAction(m_images.value(QString::fromUtf8(b.image)), QString());
        button->setObjectName(key);
        button->setProperty("Key", key);
        button->setProperty("ToolTipText", QString::fromLatin1(b.tipId));
        button->setToolTip(QString::fromLatin1(b.tipId));
        if (b.group) {
            button->setCheckable(true);
            m_alignGroup->addAction(button);
        } else if (key == u"粗体" || key == u"斜体" || key == u"下划线") {
            button->setCheckable(true);   // pressed state set by the program
        }
        m_buttons.insert(key, button);
        connect(button, &QAction::triggered, this, [this, button] { tbToolBar_ButtonClick(button); });
    }
}

void frmMain::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("sbStatusBar"));
    statusBar()->setSizeGripEnabled(true);
    for (int i = 0; i < 3; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        if (i == 0)
            statusBar()->addWidget(panel, 1);
        else
            statusBar()->addPermanentWidget(panel);
        m_panels << panel;
    }
    m_panels[0]->setText(QStringLiteral("状态"));
    m_controls << statusBar();

    // The status bar keeps its date and time panels current on its own.
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &frmMain::updateStatusClock);
    m_clockTimer->start();
    updateStatusClock();
}

void frmMain::updateStatusClock()
{
    const QDateTime now = m_services.clock ? m_services.clock->now() : QDateTime::currentDateTime();
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    m_panels[1]->setText(chinese.toString(now.date(), QLocale::ShortFormat));
    m_panels[2]->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
}

QAction *frmMain::menuItem(const QString &name) const { return m_items.value(name); }
QMenu *frmMain::menu(const QString &name) const { return m_menus.value(name); }
QAction *frmMain::toolbarButton(const QString &key) const { return m_buttons.value(key); }
QLabel *frmMain::statusPanel(int index) const { return m_panels.value(index - 1); }

void frmMain::MDIForm_Load()
{
    ApplyResourceCaptions(this, m_controls);

    // A value that is present but not a finite number is taken as absent.
    auto read = [this](const char *key, double fallback) {
        const auto text = m_services.settings->value(kApp, kSection, QString::fromLatin1(key));
        if (!text)
            return fallback;
        const auto v = parseNumber(*text);
        return v && std::isfinite(float(*v)) ? double(float(*v)) : fallback;
    };
    const QRect stored(twipsToPixels(read("MainLeft", 1000)), twipsToPixels(read("MainTop", 1000)),
                       twipsToPixels(read("MainWidth", 6500)), twipsToPixels(read("MainHeight", 6500)));
    const QRect restored = onScreen(stored, QSize(twipsToPixels(6500), twipsToPixels(6500)));
    move(restored.topLeft());
    resize(restored.size());
    // A geometry brought on screen is brought on again, frame and all, once a
    // window manager has framed the window.
    m_bringFrameOnScreen = restored != stored;
}

void frmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (!m_bringFrameOnScreen || frame.isNull())
        return;
    m_bringFrameOnScreen = false;
    const QRect framed = frameGeometry();
    const QRect fitted = onScreen(framed, framed.size());
    if (fitted == framed)
        return;
    move(fitted.topLeft());
    resize(fitted.size().shrunkBy(frame));
}

QRect frmMain::onScreen(QRect r, QSize defaultSize)
{
    QList<QRect> areas;
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen *s : QGuiApplication::screens()) {
        if (s != QGuiApplication::primaryScreen())
            areas << s->availableGeometry();
    }
    return onScreen(r, defaultSize, areas);
}

QRect frmMain::onScreen(QRect r, QSize defaultSize, const QList<QRect> &areas)
{
    // A size that is no size takes the default.
    if (r.width() < 1)
        r.setWidth(defaultSize.width());
    if (r.height() < 1)
        r.setHeight(defaultSize.height());
    if (areas.isEmpty())
        return r;
    // Where it fits the screens' free area, it stays exactly as it was: within
    // the desktop, its middle on a screen and both ends of its top edge (where
    // the title bar is) on the free area of one, not in a gap between screens
    // of different sizes.
    QRect desktop;
    for (const QRect &a : areas)
        desktop |= a;
    const auto onFreeArea = [&areas](QPoint p) {
        return std::any_of(areas.begin(), areas.end(), [p](const QRect &a) { return a.contains(p); });
    };
    const auto under = std::find_if(areas.begin(), areas.end(), [&r](const QRect &a) { return a.contains(r.center()); });
    if (under != areas.end() && desktop.contains(r) && onFreeArea(r.topLeft()) && onFreeArea(r.topRight()))
        return r;
    // Otherwise (a monitor since unplugged, a smaller screen) it is brought
    // onto the screen under its middle, or the main one: no larger than the
    // free area, and moved the least that puts it wholly inside.
    const QRect area = under != areas.end() ? *under : areas.first();
    r.setSize(r.size().boundedTo(area.size()));
    r.moveLeft(std::clamp(r.left(), area.left(), area.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    return r;
}

void frmMain::MDIForm_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (windowState() & Qt::WindowMinimized)
        return;
    // The four values in one write: one sync of the store, not four.
    const auto twips = [](int pixels) { return QString::number(qint64(pixelsToTwips(pixels))); };
    m_services.settings->setValues(kApp, kSection,
                                   {{QStringLiteral("MainLeft"), twips(x())},
                                    {QStringLiteral("MainTop"), twips(y())},
                                    {QStringLiteral("MainWidth"), twips(width())},
                                    {QStringLiteral("MainHeight"), twips(height())}});
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Children close first, without a question; then the geometry is stored.
    m_mdi->closeAllSubWindows();
    MDIForm_Unload();
    event->accept();
}

void frmMain::mnuFileNew_Click() {}

void frmMain::mnuFileExit_Click() { close(); }

ApplicationForm *frmMain::NewApplicationForm(const QString &key)
{
    const FormKind *kind = formKind(key);
    if (!kind)
        return nullptr;
    ApplicationForm *form = kind->create({m_services.messages, m_services.printers, m_services.clipboard});
    // The form that was maximized is made normal first, before the new one is
    // shown over it: the window area is then drawn once, with the new form.
    if (QMdiSubWindow *was = m_mdi->activeSubWindow(); was && was->isMaximized())
        was->showNormal();
    QMdiSubWindow *sub = addChild(form);
    form->show();
    m_mdi->setActiveSubWindow(sub);
    sub->showMaximized();

    ApplicationForm *active = activeForm();
    active->PictureFrame()->setBackColor(kWhite);
    active->VScrollFrame()->setTabStop(false);
    active->textVerifyCode()->SetEnabled(true);
    active->textVerifyCode()->setTabStop(false);
    active->textVerifyCode()->setToolTipText(QStringLiteral("数据核对码(自动生成)"));
    active->textVerifyCode()->setText(MakeVerifyCode(*m_services.clock, programRandom()));
    return active;
}

ApplicationForm *frmMain::activeForm() const { return qobject_cast<ApplicationForm *>(activeChild()); }

QString frmMain::filingFolder() const
{
    const QString above = QDir::cleanPath(m_services.programFolder + QStringLiteral("/.."));
    const QFileInfo info(above);
    if (info.isDir() && info.isWritable())
        return above;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    return documents;
}

std::optional<QString> frmMain::prepareFiling(ApplicationForm &form, const QString &stopEnding)
{
    form.finishComposition();
    const QString code = MakeVerifyCode(*m_services.clock, programRandom());
    if (!CheckRequiredFields(form)) {
        m_services.messages->information(
            this, QStringLiteral("存在不得为空的数据项没有输入信息，请先更改后再行") + stopEnding);
        return std::nullopt;
    }
    CheckSubmittedDocuments(form, *m_services.messages, this);
    return code;
}

namespace {

// Why a form too large for its filing file was not saved, in sizes a user
// knows, the limit as Chinese characters too (two bytes each in the file);
// the box holding the most is where to cut.
QString tooLargeMessage(const FilingTooLarge &e, const QString &stopEnding)
{
    constexpr double megabyte = 1024 * 1024;
    const QString limit = QString::number(kMaxFilingFileSize / qint64(megabyte));
    const QString characters = QString::number(kMaxFilingFileSize / 2 / 10000);
    // Rounded up, so that a form just over the limit never reads as at it.
    const QString needed = QString::number(std::ceil(double(e.size()) * 10 / megabyte) / 10, 'f', 1);
    return QStringLiteral("本表内容过多，没有保存：数据文件最大为%1 MB（约%2万个汉字），本表需要%3 MB，其中“%4”内容最多。请删减后再行")
               .arg(limit, characters, needed, e.largestField()) +
           stopEnding;
}

} // namespace

void frmMain::mnuFileSave_Click()
{
    ApplicationForm *form = activeForm();
    if (!form)
        return;   // no child window, or a document window
    const auto code = prepareFiling(*form, QStringLiteral("保存！"));
    if (!code)
        return;
    try {
        m_dialog.DialogTitle = QStringLiteral("保存");
        m_dialog.CancelError = true;
        m_dialog.InitDir = filingFolder();
        m_dialog.Filter = form->Caption() + u'|' + form->Caption() + QStringLiteral("*.xml");
        m_dialog.FileName = FilingFileName(*form, *code);
        m_dialog.ShowSave(this);
        if (m_dialog.FileName.isEmpty())
            return;
        const QString path = m_dialog.FileName;
        form->textVerifyCode()->setText(*code);
        form->subSaveFile(path);
    } catch (const FilingTooLarge &e) {
        m_services.messages->information(this, tooLargeMessage(e, QStringLiteral("保存！")));
        return;
    } catch (...) {
        m_services.messages->information(this, QStringLiteral("你放弃了保存文件!"));
        return;
    }
    reportSubstitutes(*form);
}

void frmMain::reportSubstitutes(const ApplicationForm &form)
{
    // The file is saved; the user learns once which boxes it holds "?" in.
    const QStringList fields = FieldsWrittenWithSubstitutes(form);
    if (!fields.isEmpty())
        m_services.messages->information(
            this, QStringLiteral("下列数据项中有字符不能以中文代码页保存，已保存为“?”：") + fields.join(u'、'));
}

QString frmMain::OpenApplicationFile(const QString &callerName)
{
    QPointer<ApplicationForm> opened;
    try {
        m_dialog.DialogTitle = QStringLiteral("打开");
        m_dialog.CancelError = true;
        m_dialog.InitDir = filingFolder();
        m_dialog.FileName = QStringLiteral("*.xml");
        const FormKind *kind = nullptr;
        for (const FormKind &k : formKinds()) {
            if (callerName == k.openHandler()) {
                kind = &k;
                break;
            }
        }
        if (!kind)
            return {};
        menuItem(kind->newItem())->trigger();
        opened = activeForm();
        const QString caption = kind->caption();
        m_dialog.Filter = caption + u'(' + caption + QStringLiteral("*.xml)|") + caption + QStringLiteral("*.xml");
        m_dialog.ShowOpen(this);
        if (!m_dialog.FileName.isEmpty()) {
            if (ApplicationForm *form = activeForm())
                ReadFilingXml(m_dialog.FileName, *form);
        }
    } catch (const SystemError &e) {
        if (e.number() == CommonDialog::CancelledNumber)
            m_services.messages->information(this, QStringLiteral("你放弃了打开文件，没有文件被打开！"));
        else
            m_services.messages->information(
                this, QStringLiteral("出现系统错误，错误号:“%1”！").arg(e.number()));
    } catch (const std::exception &) {
        m_services.messages->information(this, QStringLiteral("出现系统错误，错误号:“5”！"));
    }
    bringToFront(opened);
    return {};
}

void frmMain::bringToFront(ApplicationForm *form)
{
    // The messages of the reading may have put another window in front, and the
    // form starts with its focus where a new one has it: on the tab strip, never
    // in a box the reading refused.
    auto *sub = form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
    if (!sub)
        return;
    m_mdi->setActiveSubWindow(sub);
    sub->raise();
    activateWindow();
    form->focusFirstStop();
}

void frmMain::mnuFilePrint_Click()
{
    ApplicationForm *form = activeForm();
    if (!form)
        return;   // no child window, or a document window
    const auto code = prepareFiling(*form, QStringLiteral("保存、打印！"));
    if (!code)
        return;

    // The paper must match a filing file: the file is saved under the proposed
    // name even when the user cancels the save dialog.
    QString path = filingFolder() + u'/' + FilingFileName(*form, *code);
    try {
        m_dialog.CancelError = true;
        m_dialog.FileName = path;
        m_dialog.ShowSave(this);
    } catch (...) {
    }
    path = m_dialog.FileName;
    form->textVerifyCode()->setText(*code);
    try {
        form->subSaveFile(path);
    } catch (const FilingTooLarge &e) {
        m_services.messages->information(this, tooLargeMessage(e, QStringLiteral("保存、打印！")));
        return;
    } catch (...) {
        // No paper whose code matches no file.
        m_services.messages->information(this, QStringLiteral("数据保存不成功，请重新保存！"));
        return;
    }
    reportSubstitutes(*form);
    if (!activeForm())
        return;

    m_dialog.DialogTitle = QStringLiteral("Print");
    m_dialog.CancelError = true;
    m_dialog.Flags = 264;
    // Printing to a PDF file (the last choice, or the only one on a system
    // without printers) proposes the filing file's name beside it, so that
    // one click never replaces the PDF of another form.
    QPrinter &printer = m_dialog.printer();
    if (printer.outputFormat() == QPrinter::PdfFormat || QPrinterInfo::availablePrinterNames().isEmpty()) {
        const QFileInfo saved(path);
        printer.setOutputFileName(saved.absolutePath() + u'/' + saved.completeBaseName() + QStringLiteral(".pdf"));
    }
    try {
        m_dialog.ShowPrinter(this);
    } catch (const SystemError &e) {
        if (e.number() == CommonDialog::CancelledNumber)
            return;
    }

    try {
        form->subFilePrint();
    } catch (const SystemError &e) {
        m_services.messages->information(this, QStringLiteral("出现系统错误，错误号:“%1”！").arg(e.number()));
        return;
    } catch (const std::exception &) {
        m_services.messages->information(this, QStringLiteral("出现系统错误，错误号:“482”！"));
        return;
    }
    m_services.messages->information(this, QStringLiteral("请在提交申请时提交文件名为:“") +
                                               QFileInfo(path).absoluteFilePath() +
                                               QStringLiteral("”的文件！"));
}

QWidget *frmMain::activeChild() const
{
    QMdiSubWindow *sub = m_mdi->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

frmDocument *frmMain::activeDocument() const { return qobject_cast<frmDocument *>(activeChild()); }

namespace {

// A child window hides itself for a moment whenever it is maximized or made
// normal; the focus stays where it is meanwhile instead of wandering to the
// next widget that can take it, whose focus handlers would then run.
class ChildWindow final : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;

    // Where it stands when neither maximized nor minimized, also while it is.
    QRect normalPlace() const { return isMaximized() || isMinimized() ? m_normal : geometry(); }

protected:
    bool focusNextPrevChild(bool next) override { return !isVisible() || QMdiSubWindow::focusNextPrevChild(next); }
    void moveEvent(QMoveEvent *event) override
    {
        remember();
        QMdiSubWindow::moveEvent(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        remember();
        QMdiSubWindow::resizeEvent(event);
    }

private:
    void remember()
    {
        if (!isMaximized() && !isMinimized())
            m_normal = geometry();
    }
    QRect m_normal;
};

// How far each window of a cascade stands below and right of the one before: a title bar.
int cascadeStep(const QMdiSubWindow *w)
{
    return qMax(16, w->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, w));
}

} // namespace

QMdiSubWindow *frmMain::addChild(QWidget *child)
{
    auto *sub = new ChildWindow;
    sub->setWidget(child);
    m_mdi->addSubWindow(sub);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A new child window takes most of the workspace, like the system's own default.
    const QSize area = m_mdi->viewport()->size();
    const QSize size(qMax(320, area.width() * 3 / 4), qMax(240, area.height() * 3 / 4));
    // It stands where the window system's cascade puts one: a title bar below
    // and right of the window opened before, else at the top left, so that it
    // opens in view. The toolkit's own placing seeks the least overlap, beside
    // the others and mostly past the area's edge.
    QPoint at;
    const auto windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        auto *before = dynamic_cast<ChildWindow *>(*it);
        if (!before || before == sub || before->isHidden() || before->isMinimized())
            continue;
        const int step = cascadeStep(sub);
        const QPoint next = before->normalPlace().topLeft() + QPoint(step, step);
        if (QRect(QPoint(), area).contains(QRect(next, size)))
            at = next;
        break;
    }
    sub->setGeometry(QRect(at, size));
    return sub;
}

void frmMain::tbToolBar_ButtonClick(QAction *button)
{
    const QString key = button->property("Key").toString();
    // A format button keeps the state it had unless a document answers for it.
    const bool formatButton = key == u"粗体" || key == u"斜体" || key == u"下划线";
    const bool before = formatButton ? !button->isChecked() : false;
    if (formatButton)
        button->setChecked(before);
    try {
        if (key == u"新建") {
            OpenNewDocument();
        } else if (key == u"打开") {
            // nothing
        } else if (key == u"保存") {
            mnuFileSave_Click();
        } else if (key == u"打印") {
            mnuFilePrint_Click();
        } else if (key == u"剪切") {
            mnuEditCut_Click();
        } else if (key == u"复制") {
            mnuEditCopy_Click();
        } else if (key == u"粘贴") {
            mnuEditPaste_Click();
        } else if (formatButton) {
            frmDocument *doc = activeDocument();
            if (!doc)
                return;
            const auto attr = key == u"粗体" ? frmDocument::Bold
                            : key == u"斜体" ? frmDocument::Italic
                                             : frmDocument::Underline;
            doc->toggle(attr);
            button->setChecked(doc->selectionHas(attr));
        } else if (key == u"左对齐" || key == u"置中" || key == u"右对齐") {
            if (frmDocument *doc = activeDocument())
                doc->setAlignment(key == u"左对齐" ? 0 : key == u"置中" ? 2 : 1);
        }
    } catch (...) {
        // the toolbar ignores every error
    }
}

void frmMain::OpenNewDocument()
{
    ++m_documentCounter;
    auto *doc = new frmDocument(m_services.clipboard);
    doc->setWindowTitle(QStringLiteral("Document ") + QString::number(m_documentCounter));
    QMdiSubWindow *sub = addChild(doc);
    sub->show();
    doc->Form_Load();
}

void frmMain::showSelectionFormat(bool bold, bool italic, bool underline, int alignment)
{
    m_buttons.value(QStringLiteral("粗体"))->setChecked(bold);
    m_buttons.value(QStringLiteral("斜体"))->setChecked(italic);
    m_buttons.value(QStringLiteral("下划线"))->setChecked(underline);
    // The three alignment buttons: none may be pressed for an unknown alignment.
    m_alignGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    m_buttons.value(QStringLiteral("左对齐"))->setChecked(alignment == 0);
    m_buttons.value(QStringLiteral("置中"))->setChecked(alignment == 2);
    m_buttons.value(QStringLiteral("右对齐"))->setChecked(alignment == 1);
    m_alignGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

void frmMain::mnuEditCopy_Click()
{
    if (frmDocument *doc = activeDocument())
        m_services.clipboard->setText(doc->selectionRtf());
}

void frmMain::mnuEditCut_Click()
{
    if (frmDocument *doc = activeDocument()) {
        m_services.clipboard->setText(doc->selectionRtf());
        doc->replaceSelectionWithRtf(QString());
    }
}

void frmMain::mnuEditPaste_Click()
{
    if (frmDocument *doc = activeDocument())
        doc->replaceSelectionWithRtf(m_services.clipboard->text());
}


namespace {

// The child windows shown and not minimized, the active one last.
QList<QMdiSubWindow *> openWindows(QMdiArea *mdi)
{
    QList<QMdiSubWindow *> open;
    for (QMdiSubWindow *w : mdi->subWindowList(QMdiArea::StackingOrder)) {
        if (!w->isMinimized() && w->isVisible())
            open << w;
    }
    return open;
}

// The area that windows are arranged in: all of it, the scroll bars gone once
// every window is inside it, and scrolled back to its origin first.
QRect arrangedArea(QMdiArea *mdi)
{
    mdi->horizontalScrollBar()->setValue(0);
    mdi->verticalScrollBar()->setValue(0);
    return QRect(QPoint(), mdi->maximumViewportSize());
}

// Lays the open (not minimized) child windows side by side or one above another.
void tile(QMdiArea *mdi, bool oneAboveAnother)
{
    const QList<QMdiSubWindow *> open = openWindows(mdi);
    if (open.isEmpty())
        return;
    const QRect area = arrangedArea(mdi);
    const int n = int(open.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = open.at(n - 1 - i);   // the active window first
        if (w->isMaximized())
            w->showNormal();
        QRect r;
        if (oneAboveAnother) {
            const int h = area.height() / n;
            r = QRect(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {
            const int wd = area.width() / n;
            r = QRect(i * wd, 0, i == n - 1 ? area.width() - i * wd : wd, area.height());
        }
        w->setGeometry(r);
    }
}

// Lays the open child windows over each other, each a title bar lower and to
// the right of the one before, the active one in front; each keeps the area
// less the offsets of the others, so every one stays large enough to use.
void cascade(QMdiArea *mdi)
{
    const QList<QMdiSubWindow *> open = openWindows(mdi);
    if (open.isEmpty())
        return;
    const QRect area = arrangedArea(mdi);
    const int step = cascadeStep(open.first());
    // As many steps as leave a window at least half the area; beyond that the steps start again.
    const int fit = qMax(1, qMin(area.width(), area.height()) / 2 / step);
    const int n = qMin(int(open.size()), fit);
    const QSize size(area.width() - (n - 1) * step, area.height() - (n - 1) * step);
    for (int i = 0; i < open.size(); ++i) {
        QMdiSubWindow *w = open.at(i);   // the back one first, the active one last
        if (w->isMaximized())
            w->showNormal();
        const int k = i % n;
        w->setGeometry(QRect(QPoint(k * step, k * step), size));
        w->raise();
    }
}

} // namespace

void frmMain::mnuWindowCascade_Click() { cascade(m_mdi); }

void frmMain::mnuWindowTileHorizontal_Click() { tile(m_mdi, true); }

void frmMain::mnuWindowTileVertical_Click() { tile(m_mdi, false); }

void frmMain::mnuWindowArrangeIcons_Click()
{
    const QRect area = m_mdi->viewport()->rect();
    int x = 0, y = area.bottom();
    for (QMdiSubWindow *w : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isMinimized())
            continue;
        const QSize s = w->size();
        if (x > 0 && x + s.width() > area.width()) {
            x = 0;
            y -= s.height();
        }
        w->move(x, y - s.height() + 1);
        x += s.width();
    }
}

void frmMain::fillWindowList()
{
    qDeleteAll(m_windowListItems);
    m_windowListItems.clear();
    const auto windows = m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    m_windowListItems << m_windowMenu->addSeparator();
    int n = 0;
    for (QMdiSubWindow *w : windows) {
        ++n;
        const QString title = w->widget() ? w->widget()->windowTitle() : w->windowTitle();
        QAction *item = m_windowMenu->addAction(
            (n < 10 ? QStringLiteral("&%1 %2") : QStringLiteral("%1 %2")).arg(n).arg(title));
        item->setCheckable(true);
        item->setChecked(w == m_mdi->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, w] { m_mdi->setActiveSubWindow(w); });
        m_windowListItems << item;
    }
}

void frmMain::mnuTBSM_Click()
{
    frmTBSM window(m_services.programFolder, this);
    window.setWindowTitle(QStringLiteral("填表说明"));
    // Fill the screen also where no window manager maximizes windows.
    if (QScreen *s = screen())
        window.setGeometry(s->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
    m_services.modal->exec(&window);
}

void frmMain::mnuHelpAbout_Click()
{
    frmAbout about(m_services, this);
    m_services.modal->exec(&about);
}

} // namespace qv
