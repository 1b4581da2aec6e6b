#pragma once
// The multiple-document main window: menus, toolbar, status bar, the commands,
// and the window geometry remembered between runs.

#include "CommonDialog.h"
#include "Services.h"
#include "Twips.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>

class QAction;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;

namespace qv {

class ApplicationForm;
class frmDocument;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(Services services, QWidget *parent = nullptr);
    ~frmMain() override;

    const Services &services() const { return m_services; }
    QMdiArea *mdiArea() const { return m_mdi; }

    // Menu items by their names (mnuFileSave, mnuOpenJNZC, ...), toolbar buttons by key.
    QAction *menuItem(const QString &name) const;
    QMenu *menu(const QString &name) const;
    QAction *toolbarButton(const QString &key) const;
    QToolBar *toolBar() const { return m_toolBar; }
    QLabel *statusPanel(int index) const;   // 1 to 3

    void MDIForm_Load();
    void MDIForm_Unload();
    // A stored geometry, in pixels, as the window takes it: as it is where it
    // fits the free area of a screen, else brought onto one; a size that is
    // no size takes the default.
    static QRect onScreen(QRect stored, QSize defaultSize);
    // The same, given the free area of each screen, the main screen's first.
    static QRect onScreen(QRect stored, QSize defaultSize, const QList<QRect> &freeAreas);

    void mnuFileNew_Click();
    // The Open command: the caller's handler name ("mnuOpenJNZC_Click") picks the kind.
    QString OpenApplicationFile(const QString &callerName);
    CommonDialog &dlgCommonDialog() { return m_dialog; }
    // Where filing files go: the folder above the program's folder, or the user's
    // documents folder where that cannot be written (an installed program).
    QString filingFolder() const;
    // What Save and Print do first: a new check code, then the two checks. Nothing
    // when a required box is empty (the message ends in the command's words).
    std::optional<QString> prepareFiling(ApplicationForm &form, const QString &stopEnding);
    // Creates, shows maximized and prepares a new form of a kind.
    ApplicationForm *NewApplicationForm(const QString &key);
    ApplicationForm *activeForm() const;
    // Makes a form the active window in front, its focus on its tab strip.
    void bringToFront(ApplicationForm *form);
    void mnuFileExit_Click();
    void mnuFileSave_Click();
    void mnuFilePrint_Click();
    void tbToolBar_ButtonClick(QAction *button);
    void OpenNewDocument();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();
    void mnuTBSM_Click();
    void mnuHelpAbout_Click();

    // The document window whose selection changed shows its format on the toolbar.
    void showSelectionFormat(bool bold, bool italic, bool underline, int alignment);

    frmDocument *activeDocument() const;
    QWidget *activeChild() const;
    QMdiSubWindow *addChild(QWidget *child);

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void updateStatusClock();
    void fillWindowList();
    QAction *addItem(QMenu *menu, const char *name, const char *captionId);
    void reportSubstitutes(const ApplicationForm &form);

    Services m_services;
    CommonDialog m_dialog;
    QMdiArea *m_mdi = nullptr;
    QToolBar *m_toolBar = nullptr;
    QActionGroup *m_alignGroup = nullptr;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowListItems;
    QList<QLabel *> m_panels;
    QTimer *m_clockTimer = nullptr;
    QHash<QString, QAction *> m_items;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QAction *> m_buttons;
    QHash<QString, QIcon> m_images;   // imlToolbarIcons
    QList<QObject *> m_controls;
    int m_documentCounter = 0;
    bool m_unloaded = false;
    bool m_bringFrameOnScreen = false;
};

// The one main window of the program, set by Main.
extern frmMain *MainForm;

} // namespace qv
