// Every kind of form under the keyboard and the mouse, as rows keyed by kind
// and page: where Tab, Shift+Tab and the arrow keys take the focus, which
// control a click reaches wherever a label overlaps it, and where the focus and
// the window stand after a file with refused boxes has been opened; every way
// of pasting into every text box and text window, whatever the clipboard
// holds; and the menu bar, which never counts as the focus leaving a box.

#include "FilingFile.h"
#include "Fills.h"
#include "FormKinds.h"
#include "Startup.h"
#include "TabOrders.h"
#include "TestForms.h"
#include "TestProgram.h"
#include "TestServices.h"
#include "frmDocument.h"
#include "frmMain.h"
#include "frmTBSM.h"
#include "Pasting.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace qv;
using namespace qv::test;

namespace {

// The control of a form that a widget belongs to (the control's widget or a part of it).
const Control *controlAt(const ApplicationForm &form, const QWidget *w)
{
    for (; w && w != &form; w = w->parentWidget()) {
        for (const Control *c : form.Controls()) {
            if (c->widget() == w)
                return c;
        }
    }
    return nullptr;
}

// A control named as "TextSQR(0)".
Control *named(const ApplicationForm &form, const QString &member)
{
    const qsizetype open = member.indexOf(u'(');
    return form.control(member.left(open), member.mid(open + 1).chopped(1).toInt());
}

// A form of a kind made by the New command of a shown, active main window,
// with one of its pages shown.
struct NewForm {
    Program program;
    ApplicationForm *form = nullptr;
    NewForm(const QString &kind, int page)
    {
        if (!activate(program.main.get()))
            qFatal("the main window does not become active");
        form = program.newForm(kind);
        form->tbsOptions()->setCurrentIndex(page - 1);
    }
};

QString focusedIn(const ApplicationForm &form) { return nameOf(controlAt(form, QApplication::focusWidget())); }

int pagesOf(const char *kind)
{
    int pages = 0;
    for (const TabStopRow &r : kTabStops) {
        if (qstrcmp(r.kind, kind) == 0)
            pages = std::max(pages, r.page);
    }
    return pages;
}

// The stops of a page in order: the tab strip, then the page's controls that
// can take the focus, the option buttons of one frame as one stop (the
// selected one).
QStringList expectedStops(const ApplicationForm &form, const char *kind, int page, bool everythingEnabled)
{
    QStringList stops{QStringLiteral("tbsOptions")};
    QList<QByteArray> groups;
    for (const TabStopRow &r : kTabStops) {
        if (qstrcmp(r.kind, kind) != 0 || r.page != page || (r.disabledAtStart && !everythingEnabled))
            continue;
        if (!r.frame) {
            stops << (r.index >= 0 ? QStringLiteral("%1(%2)").arg(r.name).arg(r.index) : QString::fromLatin1(r.name));
            continue;
        }
        if (groups.contains(r.frame))
            continue;
        groups << r.frame;
        QString stop;
        for (const TabStopRow &m : kTabStops) {
            if (qstrcmp(m.kind, kind) == 0 && m.page == page && m.frame && qstrcmp(m.frame, r.frame) == 0 &&
                form.optionButton(QString::fromLatin1(m.name), m.index)->Value() && stop.isEmpty())
                stop = QStringLiteral("%1(%2)").arg(m.name).arg(m.index);
        }
        stops << (stop.isEmpty() ? QStringLiteral("%1(%2)").arg(r.name).arg(r.index) : stop);
    }
    return stops;
}

void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key(key), modifiers);
}

// The points of a control that must take its clicks: the centre and the mark
// of a choice, a point just inside each edge of a text box.
QList<QPoint> targetsOf(const Control *c)
{
    const QWidget *w = c->widget();
    const QRect r = w->rect();
    if (c->kind() == ControlKind::TextBox) {
        return {QPoint(2, r.height() / 2), QPoint(r.width() - 3, r.height() / 2), QPoint(r.width() / 2, 2),
                QPoint(r.width() / 2, r.height() - 3)};
    }
    QStyleOptionButton option;
    option.initFrom(w);
    option.text = static_cast<const QAbstractButton *>(w)->text();
    const auto mark = c->kind() == ControlKind::CheckBox ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator;
    return {w->style()->subElementRect(mark, &option, w).center(), r.center()};
}

// The menu bar of the program, driven as a user drives it.
struct MenuBar {
    frmMain &main;
    QMenuBar *bar() const { return main.menuBar(); }
    QMenu *file() const { return main.menu(QStringLiteral("mnuFile")); }
    QPoint fileTitle() const { return bar()->actionGeometry(file()->menuAction()).center(); }
    static QWidget *focus() { return QApplication::focusWidget(); }

    void openFileByMouse() const
    {
        QTest::mouseClick(bar(), Qt::LeftButton, {}, fileTitle());
        QVERIFY(file()->isVisible());
    }
    void openFileByKeyboard() const
    {
        QTest::keyClick(focus(), Qt::Key_F, Qt::AltModifier);
        QVERIFY(file()->isVisible());
        QCOMPARE(focus(), bar());
    }
    // Escape closes the menu, leaving the keyboard with the menu bar; Escape
    // again leaves the menu bar.
    void escapeTwice() const
    {
        QTest::keyClick(file(), Qt::Key_Escape);
        QVERIFY(!file()->isVisible());
        QCOMPARE(focus(), bar());
        QTest::keyClick(bar(), Qt::Key_Escape);
    }
    // Alt alone gives the keyboard to the menu bar.
    void enterByAlt() const
    {
        QTest::keyClick(focus(), Qt::Key_Alt, Qt::AltModifier);
        QCOMPARE(focus(), bar());
    }
    void choose(const char *item, bool byKeyboard) const
    {
        QAction *action = main.menuItem(QString::fromLatin1(item));
        if (byKeyboard) {
            openFileByKeyboard();
            file()->setActiveAction(action);
            QTest::keyClick(file(), Qt::Key_Return);
        } else {
            openFileByMouse();
            QTest::mouseClick(file(), Qt::LeftButton, {}, file()->actionGeometry(action).center());
        }
    }
    // Opens the menu and closes it again, the keyboard's way.
    void roundTrip() const
    {
        openFileByKeyboard();
        escapeTwice();
    }
};

// The first required text box among a form's stops, and the stop after it.
std::pair<TextBox *, Control *> requiredBoxOf(const ApplicationForm &form)
{
    const QList<Control *> stops = form.focusCycle();
    for (qsizetype i = 0; i + 1 < stops.size(); ++i) {
        auto *box = dynamic_cast<TextBox *>(stops[i]);
        if (box && box->ToolTipText().contains(QStringLiteral("不得为空")))
            return {box, stops[i + 1]};
    }
    return {};
}

} // namespace

class TstInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        prepareApplication(*qApp);
    }
    void everyKindHasRows();
    void focusCycle_data();
    void focusCycle();
    void viewportStop_data();
    void viewportStop();
    void optionGroupArrows_data();
    void optionGroupArrows();
    void clicksReachTheControls_data();
    void clicksReachTheControls();
    void openWithRefusedBoxes_data();
    void openWithRefusedBoxes();
    void pasteEveryWay_data();
    void pasteEveryWay();
    void documentPasteKeepsFormatting_data();
    void documentPasteKeepsFormatting();
    void menuKeepsTheColour_data();
    void menuKeepsTheColour();
    void focusAfterTheMenu_data();
    void focusAfterTheMenu();
};

void TstInput::everyKindHasRows()
{
    for (const FormKind &k : formKinds())
        QVERIFY2(pagesOf(k.key) > 1, k.key);
}

void TstInput::focusCycle_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("everythingEnabled");
    for (const FormKind &k : formKinds()) {
        for (int page = 1; page <= pagesOf(k.key); ++page) {
            QTest::addRow("%s page %d new", k.key, page) << QString::fromLatin1(k.key) << page << false;
            QTest::addRow("%s page %d all enabled", k.key, page) << QString::fromLatin1(k.key) << page << true;
        }
    }
}

void TstInput::focusCycle()
{
    // From the tab strip, Tab visits the shown page's controls in tab order and
    // comes back to the tab strip, which scrolls the page to its top; Shift+Tab
    // goes the other way round.
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(bool, everythingEnabled);
    NewForm made(kind, 1);
    ApplicationForm *f = made.form;
    if (everythingEnabled)
        tickEverything(*f);
    f->tbsOptions()->setCurrentIndex(page - 1);
    const QStringList stops = expectedStops(*f, qPrintable(kind), page, everythingEnabled);
    ScrollBar *bar = f->VScrollFrame();
    QVERIFY(bar->Max() > 1);

    for (const bool forward : {true, false}) {
        f->tbsOptions()->SetFocus();
        QCOMPARE(focusedIn(*f), QStringLiteral("tbsOptions"));
        QStringList visited;
        for (qsizetype i = 1; i <= stops.size(); ++i) {
            const bool last = i == stops.size();
            if (last)
                bar->setValue(bar->Max());   // arriving on the tab strip scrolls to the top
            press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            visited << focusedIn(*f);
            if (last)
                QCOMPARE(bar->Value(), 1);
        }
        QStringList expected = stops.mid(1);
        if (!forward)
            std::reverse(expected.begin(), expected.end());
        expected << QStringLiteral("tbsOptions");
        QCOMPARE(visited, expected);
    }
    QVERIFY(made.program.world.messages->shown.isEmpty());
}

void TstInput::viewportStop_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    for (const TabStopRow &r : kTabStops) {
        if (qstrcmp(r.name, "PictureFrame") == 0)
            QTest::addRow("%s page %d", r.kind, r.page) << QString::fromLatin1(r.kind) << r.page;
    }
}

void TstInput::viewportStop()
{
    // Where the form's order has the viewport as a stop, the focus on it shows
    // as a line in the highlight colour along its edge; keys there do nothing,
    // neither scroll nor choose. The line goes when the focus goes on, by Tab
    // or by a click on a control.
    QFETCH(QString, kind);
    QFETCH(int, page);
    NewForm made(kind, page);
    ApplicationForm *f = made.form;
    QWidget *viewport = f->PictureFrame()->widget();
    ScrollBar *bar = f->VScrollFrame();
    QVERIFY(bar->Max() > 1);
    const QColor highlight = viewport->palette().color(QPalette::Highlight);
    auto edges = [viewport] {
        const QImage shot = viewport->grab().toImage();
        const int x = shot.width() / 3, y = shot.height() / 2;
        return QList<QColor>{shot.pixelColor(0, y), shot.pixelColor(x, 0), shot.pixelColor(x, shot.height() - 1)};
    };
    auto choices = [f] {
        QList<int> values;
        for (Control *c : f->Controls()) {
            if (auto *box = dynamic_cast<CheckBox *>(c))
                values << box->Value();
            else if (auto *option = dynamic_cast<OptionButton *>(c))
                values << option->Value();
        }
        return values;
    };
    const QList<QColor> shown(3, highlight);
    for (const QColor &c : edges())
        QVERIFY(c != highlight);

    f->tbsOptions()->SetFocus();
    press(Qt::Key_Tab);
    QCOMPARE(focusedIn(*f), QStringLiteral("PictureFrame"));
    QCOMPARE(edges(), shown);
    const QList<int> before = choices();
    bar->setValue(2);
    for (const int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left, Qt::Key_PageDown, Qt::Key_End,
                          Qt::Key_Home, Qt::Key_Space, Qt::Key_Return}) {
        press(key);
        QCOMPARE(focusedIn(*f), QStringLiteral("PictureFrame"));
        QCOMPARE(bar->Value(), 2);
    }
    QCOMPARE(choices(), before);
    QCOMPARE(edges(), shown);

    press(Qt::Key_Tab);
    QVERIFY(focusedIn(*f) != QStringLiteral("PictureFrame"));
    for (const QColor &c : edges())
        QVERIFY(c != highlight);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedIn(*f), QStringLiteral("PictureFrame"));
    QCOMPARE(edges(), shown);
    // The first control of the page, at the page's top: a click on it.
    bar->setValue(1);
    const QList<Control *> stops = f->focusCycle();
    QVERIFY(stops.size() > 2 && stops[1] == f->PictureFrame());
    QWidget *first = stops[2]->widget()->focusProxy() ? stops[2]->widget()->focusProxy() : stops[2]->widget();
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(3, first->height() / 2));
    QCOMPARE(QApplication::focusWidget(), first);
    for (const QColor &c : edges())
        QVERIFY(c != highlight);
}

void TstInput::optionGroupArrows_data()
{
    // Every option button group of every kind, with its members in tab order.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<int>("page");
    QMap<QString, QStringList> groups;
    QMap<QString, int> pages;
    for (const TabStopRow &r : kTabStops) {
        if (!r.frame)
            continue;
        const QString key = QStringLiteral("%1 %2").arg(r.kind, r.frame);
        groups[key] << QStringLiteral("%1(%2)").arg(r.name).arg(r.index);
        pages[key] = r.page;
    }
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        const QStringList key = it.key().split(u' ');
        QTest::newRow(qPrintable(it.key())) << key[0] << key[1] << it.value() << pages[it.key()];
    }
}

void TstInput::optionGroupArrows()
{
    // The arrow keys move through the group's buttons in tab order, round and
    // round, selecting the one they reach; a group of one stays where it is.
    // Tab leaves the group, and Shift+Tab comes back to its selected button.
    QFETCH(QString, kind);
    QFETCH(QStringList, members);
    QFETCH(int, page);
    NewForm made(kind, page);
    ApplicationForm *f = made.form;
    auto button = [&](const QString &member) { return static_cast<OptionButton *>(named(*f, member)); };
    button(members.first())->SetFocus();
    const qsizetype n = members.size();
    const bool single = button(members.first())->Value();
    qsizetype at = 0;
    const std::pair<int, int> steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Right, 1}, {Qt::Key_Down, 1},
                                         {Qt::Key_Up, -1},  {Qt::Key_Left, -1}};
    for (const auto &[key, step] : steps) {
        press(key);
        at = (at + step + n) % n;
        QCOMPARE(focusedIn(*f), members[at]);
        for (qsizetype i = 0; i < n; ++i)
            QCOMPARE(button(members[i])->Value(), n == 1 ? single : i == at);
    }
    press(Qt::Key_Tab);
    QVERIFY(!members.contains(focusedIn(*f)));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(focusedIn(*f), members[at]);
}

void TstInput::clicksReachTheControls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    for (const FormKind &k : formKinds()) {
        for (int page = 1; page <= pagesOf(k.key); ++page)
            QTest::addRow("%s page %d", k.key, page) << QString::fromLatin1(k.key) << page;
    }
}

void TstInput::clicksReachTheControls()
{
    // A label is a caption painted beneath the controls: the centre and the
    // mark of every choice, and a point just inside each edge of every text
    // box, belong to that control wherever a label overlaps it. A click there
    // ticks the box or selects the option.
    QFETCH(QString, kind);
    QFETCH(int, page);
    KindForm f(kind, kA4Paper, 17500);   // the whole page in view
    f->tbsOptions()->setCurrentIndex(page - 1);
    QWidget *form = f.form.get();
    const QWidget *shown = f->page(page - 1)->widget();
    int checked = 0, clicked = 0;
    for (Control *c : f->Controls()) {
        const ControlKind k = c->kind();
        if ((k != ControlKind::TextBox && k != ControlKind::CheckBox && k != ControlKind::OptionButton) ||
            !shown->isAncestorOf(c->widget()))
            continue;
        for (const QPoint &at : targetsOf(c)) {
            const QPoint inForm = c->widget()->mapTo(form, at);
            QWidget *hit = form->childAt(inForm);
            QVERIFY2(hit == c->widget() || c->widget()->isAncestorOf(hit),
                     qPrintable(QStringLiteral("%1 at %2,%3 goes to %4")
                                    .arg(nameOf(c))
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(hit ? hit->objectName() : QStringLiteral("nothing"))));
            ++checked;
            if (k == ControlKind::TextBox || !c->widget()->isEnabled())
                continue;
            // A real click, delivered where the window would deliver it.
            if (auto *box = dynamic_cast<CheckBox *>(c)) {
                const int before = box->Value();
                QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(form, inForm));
                QVERIFY2(box->Value() != before, qPrintable(nameOf(c)));
            } else {
                auto *option = static_cast<OptionButton *>(c);
                QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(form, inForm));
                QVERIFY2(option->Value(), qPrintable(nameOf(c)));
            }
            ++clicked;
        }
    }
    QVERIFY(checked > 0);
}

void TstInput::openWithRefusedBoxes_data()
{
    // Boxes whose check refuses spaces alone, on the first page and on hidden ones.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("SQB_JNZC") << "SQB_JNZC" << QStringList{"TextSQR(0)", "TextSQR(10)"};
    QTest::newRow("SQB_JWZC") << "SQB_JWZC" << QStringList{"TextSQR(0)", "TextZCDLJG(0)"};
    QTest::newRow("SQB_JNCXZC") << "SQB_JNCXZC" << QStringList{"TextSQR(0)", "TextXGQK(0)"};
    QTest::newRow("SQB_JWCXZC") << "SQB_JWCXZC" << QStringList{"TextSQR(0)", "TextZCDLJG(0)"};
    QTest::newRow("SQB_JNBG") << "SQB_JNBG" << QStringList{"TextSQR(0)", "TextSQR(9)"};
    QTest::newRow("SQB_JWBG") << "SQB_JWBG" << QStringList{"TextSQR(0)", "TextZCDLJG(0)"};
}

void TstInput::openWithRefusedBoxes()
{
    // Opening a file whose boxes the check refuses, while another form is open
    // and each message box hands the activation to that other form: each box
    // is reported once and is red; the opened form is the active window in
    // front with the focus on its tab strip, and what is typed next lands in
    // no refused box.
    QFETCH(QString, kind);
    QFETCH(QStringList, boxes);
    auto box = [](const ApplicationForm &form, const QString &member) {
        return static_cast<TextBox *>(named(form, member));
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(formKind(kind)->caption() + QStringLiteral("(spaces).xml"));
    QStringList titles;
    {
        KindForm source(kind);
        fillForm(kind, *source);
        for (const QString &b : boxes) {
            box(*source, b)->setText(QStringLiteral("  "));
            titles << box(*source, b)->Tag() + kEmpty;
        }
        source.form->hide();
        WriteFilingXml(path, *source);
    }

    Program p;
    QVERIFY(activate(p.main.get()));
    ApplicationForm *older = p.newForm(QStringLiteral("SQB_JNZC"));
    QMdiArea *area = p.main->mdiArea();
    QMdiSubWindow *olderWindow = area->activeSubWindow();
    QCOMPARE(olderWindow->widget(), older);
    p.world.messages->onShow = [&](const QString &) { area->setActiveSubWindow(olderWindow); };
    p.world.dialogs->onOpen = [&](const CommonDialog &) { return std::optional<QString>(path); };
    p.main->menuItem(formKind(kind)->openItem())->trigger();

    QMdiSubWindow *openedWindow = area->subWindowList(QMdiArea::CreationOrder).last();
    auto *opened = qobject_cast<ApplicationForm *>(openedWindow->widget());
    QVERIFY(opened && opened != older);
    QStringList shown = p.world.messages->shown;   // in the order of the file
    shown.sort();
    titles.sort();
    QCOMPARE(shown, titles);
    for (const QString &b : boxes)
        QVERIFY2(box(*opened, b)->BackColor() == kRed, qPrintable(b));
    QCOMPARE(area->activeSubWindow(), openedWindow);
    QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), openedWindow);
    QCOMPARE(p.main->activeForm(), opened);
    QCOMPARE(focusedIn(*opened), QStringLiteral("tbsOptions"));   // as in a new form
    press(Qt::Key_X);
    for (const QString &b : boxes)
        QCOMPARE(box(*opened, b)->Text(), QStringLiteral("  "));
}

void TstInput::pasteEveryWay_data()
{
    QTest::addColumn<QString>("target");   // a kind of form, or a text window
    QTest::addColumn<Held>("held");
    QStringList targets;
    for (const FormKind &k : formKinds())
        targets << QString::fromLatin1(k.key);
    targets << QStringLiteral("document window") << QStringLiteral("instructions window");
    const std::pair<const char *, Held> states[] = {{"nothing", Held::Nothing},
                                                    {"an owner gone away", Held::OwnerGone},
                                                    {"a text", Held::Text},
                                                    {"an image", Held::Image}};
    for (const QString &target : targets) {
        for (const auto &[name, held] : states)
            QTest::addRow("%s, the clipboard holding %s", qPrintable(target), name) << target << held;
    }
}

void TstInput::pasteEveryWay()
{
    // Every way of pasting into every text box of a form (enabled and shown)
    // and into the text windows, each holding a text all selected: a text on
    // the clipboard (the selection, for the middle button and
    // ctrl+shift+Insert) comes in as typed, CR LF in every box, in place of
    // the selection (the middle button puts it where it clicks, at the
    // start); anything else changes nothing, the selected text stays, and
    // nothing ends the program.
    QFETCH(QString, target);
    QFETCH(Held, held);
    ProgramWithClipboard p;
    const bool text = held == Held::Text;
    const QString seed = QStringLiteral("种子");
    const auto expected = [&](Way way, const QString &pasted, const QString &selected) {
        if (!text)
            return seed;
        if (way == Way::MiddleButton)
            return selected + seed;
        return pastesSelection(way) ? selected : pasted;
    };
    if (target == u"document window" || target == u"instructions window") {
        std::unique_ptr<frmTBSM> instructions;
        QTextEdit *editor;
        if (target == u"document window") {
            p.main->toolbarButton(QStringLiteral("新建"))->trigger();
            editor = p.main->activeDocument()->rtfText();
        } else {
            instructions = std::make_unique<frmTBSM>(p.world.programFolder);
            instructions->show();
            editor = instructions->RichTextBox1();
        }
        const QString shown = editor->toPlainText();
        for (const Way way : kWays) {
            if (!editor->isReadOnly())
                editor->setPlainText(seed);
            editor->selectAll();
            pasteBy(way, editor, *p.clipboard, {held, QStringLiteral("甲乙\n"), QStringLiteral("丙丁\r")});
            if (QTest::currentTestFailed())
                return;
            const QString after =
                editor->isReadOnly() ? shown : expected(way, QStringLiteral("甲乙\n"), QStringLiteral("丙丁\n"));
            QVERIFY2(editor->toPlainText() == after, nameOf(way));
        }
        return;
    }

    p.main->menuItem(formKind(target)->newItem())->trigger();
    ApplicationForm *form = p.main->activeForm();
    QVERIFY(form);
    tickEverything(*form);
    int boxes = 0;
    for (Control *c : form->Controls()) {
        auto *box = dynamic_cast<TextBox *>(c);
        if (!box || !box->Enabled())
            continue;
        selectPageOf(*form, box);
        ++boxes;
        for (const Way way : kWays) {
            box->setText(seed);
            if (auto *line = qobject_cast<QLineEdit *>(box->editor()))
                line->selectAll();
            else
                static_cast<QTextEdit *>(box->editor())->selectAll();
            pasteBy(way, box->editor(), *p.clipboard, {held, QStringLiteral("甲\n乙"), QStringLiteral("丙\r丁")});
            if (QTest::currentTestFailed())
                return;
            // A line break comes in as CR LF, in a one-line box too.
            QVERIFY2(box->Text() == expected(way, QStringLiteral("甲\r\n乙"), QStringLiteral("丙\r\n丁")),
                     qPrintable(nameOf(box) + u' ' + QString::fromLatin1(nameOf(way)) + u' ' + box->Text()));
        }
    }
    QVERIFY(boxes > 10);
    QVERIFY(p.world.messages->shown.isEmpty());
    // What was pasted is what Save writes and Open reads back.
    p.main->menuItem(formKind(target)->newItem())->trigger();
    ApplicationForm *reread = p.main->activeForm();
    QVERIFY(reread && reread != form);
    ReadFilingXmlBytes(FilingXmlBytes(*form), *reread);
    for (Control *c : form->Controls()) {
        if (auto *box = dynamic_cast<TextBox *>(c))
            QVERIFY2(static_cast<TextBox *>(reread->control(box->Name(), box->Index()))->Text() == box->Text(),
                     qPrintable(nameOf(box)));
    }
}

void TstInput::documentPasteKeepsFormatting_data()
{
    QTest::addColumn<bool>("toolbar");   // copied with the toolbar's 复制, else with ctrl+c
    QTest::addColumn<Way>("way");
    for (const bool toolbar : {true, false}) {
        for (const Way way : kWays) {
            if (!pastesSelection(way))
                QTest::addRow("%s, %s", toolbar ? "复制" : "ctrl+c", nameOf(way)) << toolbar << way;
        }
    }
}

void TstInput::documentPasteKeepsFormatting()
{
    // A bold text copied from one document window, with the toolbar's 复制 or
    // the editor's own ctrl+c, and pasted into another by any way of pasting
    // comes back bold, as with 粘贴.
    QFETCH(bool, toolbar);
    QFETCH(Way, way);
    ProgramWithClipboard p;
    QAction *newDocument = p.main->toolbarButton(QStringLiteral("新建"));
    newDocument->trigger();
    frmDocument *from = p.main->activeDocument();
    from->rtfText()->setPlainText(QStringLiteral("加粗的文字"));
    from->rtfText()->selectAll();
    p.main->toolbarButton(QStringLiteral("粗体"))->trigger();
    if (toolbar) {
        p.main->toolbarButton(QStringLiteral("复制"))->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("{\\rtf")));
    } else {
        QTest::keyClick(from->rtfText(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("加粗的文字"));
    }

    newDocument->trigger();
    frmDocument *into = p.main->activeDocument();
    QVERIFY(into != from);
    pasteBy(way, into->rtfText(), *p.clipboard, {Held::AsCopied, {}, {}});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(into->rtfText()->toPlainText(), QStringLiteral("加粗的文字"));
    into->rtfText()->selectAll();
    QVERIFY(into->selectionHas(frmDocument::Bold));
}

void TstInput::menuKeepsTheColour_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path");
    const char *paths[] = {"menu opened by the mouse, closed by Escape twice",
                           "menu opened by the mouse, closed by a second click",
                           "menu opened by alt+F, closed by Escape twice",
                           "menu bar entered by Alt, left by Escape",
                           "保存 chosen by the keyboard",
                           "保存 chosen by the mouse",
                           "打印 chosen by the keyboard",
                           "打印 chosen by the mouse",
                           "a click in the box's frame beside the boxes",
                           "another window in front, then a click in the box's frame"};
    for (const FormKind &k : formKinds()) {
        for (const char *path : paths)
            QTest::addRow("%s: %s", k.key, path) << QString::fromLatin1(k.key) << QString::fromUtf8(path);
    }
}

void TstInput::menuKeepsTheColour()
{
    // Opening the menu bar over a box, by the mouse or the keyboard, and
    // choosing a command from it is not the box losing the focus and getting
    // it back: it keeps its colour, white after typing, green just entered,
    // red after a refused change, and the focus comes back to it.
    QFETCH(QString, kind);
    QFETCH(QString, path);
    NewForm made(kind, 1);
    Program &p = made.program;
    ApplicationForm *form = made.form;
    fillForm(kind, *form);
    for (Control *c : form->Controls()) {   // no required box blank, so that Save and Print run through
        auto *t = dynamic_cast<TextBox *>(c);
        if (t && t->ToolTipText().contains(QStringLiteral("不得为空")) && t->Text().trimmed().isEmpty())
            t->setText(QStringLiteral("无"));
    }
    QTemporaryDir dir;
    p.world.dialogs->onSave = [&](const CommonDialog &) { return std::optional<QString>(dir.filePath("saved.xml")); };
    p.world.dialogs->onPrint = [](const CommonDialog &, QPrinter &) { return true; };
    const MenuBar menu{*p.main};
    const auto [box, next] = requiredBoxOf(*form);
    QVERIFY(box && next);

    const auto run = [&] {
        const qsizetype dialogs = p.world.dialogs->shown.size();
        if (path.startsWith(u"menu opened by the mouse")) {
            menu.openFileByMouse();
            if (path.endsWith(u"Escape twice"))
                menu.escapeTwice();
            else
                QTest::mouseClick(menu.bar(), Qt::LeftButton, {}, menu.fileTitle());
        } else if (path.startsWith(u"menu opened by alt+F")) {
            menu.openFileByKeyboard();
            menu.escapeTwice();
        } else if (path.startsWith(u"menu bar entered by Alt")) {
            menu.enterByAlt();
            QTest::keyClick(menu.bar(), Qt::Key_Escape);
        } else if (path.contains(u"a click in the box's frame")) {
            // The form's window takes a click where no control stands, and
            // with it the focus, which it hands back to the box.
            if (path.startsWith(u"another window")) {
                QWidget other;
                other.show();
                QVERIFY(activate(&other));
                QVERIFY(activate(p.main.get()));
            }
            QWidget *frame = box->widget()->parentWidget();
            QPoint beside(-1, -1);
            for (int y = frame->height() / 2; y < frame->height() && beside.x() < 0; ++y) {
                for (int x = 4; x < frame->width() - 4 && beside.x() < 0; x += 4) {
                    if (!frame->childAt(x, y))
                        beside = QPoint(x, y);
                }
            }
            QVERIFY(beside.x() >= 0);
            QTest::mouseClick(frame, Qt::LeftButton, {}, beside);
        } else {
            menu.choose(path.startsWith(u"保存") ? "mnuFileSave" : "mnuFilePrint", path.endsWith(u"keyboard"));
            // The command ran: it asked where to save and, printing, ended
            // with its closing message; unless a box was empty.
            if (!box->Text().isEmpty()) {
                QVERIFY(p.world.dialogs->shown.size() > dialogs);
                if (path.startsWith(u"打印"))
                    QVERIFY(p.world.messages->shown.last().startsWith(QStringLiteral("请在提交申请时提交文件名为")));
            }
        }
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::focusWidget(), box->editor());
    };

    // White after typing.
    box->SetFocus();
    typeInto(box, QStringLiteral("甲"));
    QCOMPARE(box->BackColor(), kWhite);
    run();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(box->BackColor(), kWhite);
    // Green, just entered.
    next->SetFocus();
    box->SetFocus();
    QCOMPARE(box->BackColor(), kGreen);
    run();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(box->BackColor(), kGreen);
    // Red after a refused change.
    p.world.messages->shown.clear();
    QTest::keyClick(box->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box->editor(), Qt::Key_Backspace);
    QCOMPARE(p.world.messages->shown, QStringList{box->Tag() + kEmpty});
    QCOMPARE(box->BackColor(), kRed);
    run();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(box->BackColor(), kRed);
}

void TstInput::focusAfterTheMenu_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("move");
    const char *moves[] = {"Tab to the next stop and Shift+Tab back",
                           "a click on another box",
                           "Alt, then a click on another box",
                           "Alt, then a click in a document window",
                           "another form, then this one again",
                           "a document window, then this form again"};
    for (const FormKind &k : formKinds()) {
        for (const char *move : moves)
            QTest::addRow("%s: %s", k.key, move) << QString::fromLatin1(k.key) << QString::fromLatin1(move);
    }
}

void TstInput::focusAfterTheMenu()
{
    // The menu bar keeps a box's colour, and a focus that comes from another
    // control or another window of the program still counts, also when it
    // comes by way of the menu bar: the box left turns white, the box entered
    // green.
    QFETCH(QString, kind);
    QFETCH(QString, move);
    NewForm made(kind, 1);
    Program &p = made.program;
    ApplicationForm *form = made.form;
    QMdiArea *area = p.main->mdiArea();
    QMdiSubWindow *formWindow = area->activeSubWindow();
    const MenuBar menu{*p.main};
    const auto [box, next] = requiredBoxOf(*form);
    QVERIFY(box && next);
    TextBox *other = nullptr;   // another text box of the same page
    for (Control *c : form->focusCycle()) {
        if (c != box && c->kind() == ControlKind::TextBox)
            other = static_cast<TextBox *>(c);
    }
    QVERIFY(other);

    box->SetFocus();
    if (move.startsWith(u"Alt")) {
        QCOMPARE(box->BackColor(), kGreen);
        QTextEdit *document = nullptr;
        if (move.endsWith(u"document window")) {
            p.main->toolbarButton(QStringLiteral("新建"))->trigger();
            document = p.main->activeDocument()->rtfText();
            area->setActiveSubWindow(formWindow);
            QCOMPARE(QApplication::focusWidget(), box->editor());
            QCOMPARE(box->BackColor(), kGreen);
        }
        menu.enterByAlt();
        QCOMPARE(box->BackColor(), kGreen);
        if (document) {
            QTest::mouseClick(document->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            QCOMPARE(QApplication::focusWidget(), document);
        } else {
            QTest::mouseClick(other->editor(), Qt::LeftButton, {}, QPoint(3, 3));
            QCOMPARE(QApplication::focusWidget(), other->editor());
            QCOMPARE(other->BackColor(), kGreen);
        }
        QCOMPARE(box->BackColor(), kWhite);
        return;
    }

    typeInto(box, QStringLiteral("甲"));
    menu.roundTrip();
    QCOMPARE(QApplication::focusWidget(), box->editor());
    QCOMPARE(box->BackColor(), kWhite);
    if (move.startsWith(u"Tab")) {
        QTest::keyClick(box->editor(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next->widget()->focusProxy() ? next->widget()->focusProxy() : next->widget());
        QCOMPARE(box->BackColor(), kWhite);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (move.startsWith(u"a click")) {
        QTest::mouseClick(other->editor(), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(other->BackColor(), kGreen);
        QCOMPARE(box->BackColor(), kWhite);
        QTest::mouseClick(box->editor(), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(other->BackColor(), kWhite);
    } else {
        if (move.startsWith(u"another form"))
            p.newForm(kind);
        else
            p.main->toolbarButton(QStringLiteral("新建"))->trigger();
        QVERIFY(area->activeSubWindow() != formWindow);
        QVERIFY(!formWindow->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(box->BackColor(), kWhite);
        area->setActiveSubWindow(formWindow);
    }
    QCOMPARE(QApplication::focusWidget(), box->editor());
    QCOMPARE(box->BackColor(), kGreen);
}

QTEST_MAIN(TstInput)
#include "tst_input.moc"
