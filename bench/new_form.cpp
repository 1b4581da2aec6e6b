// New for each kind of form (create, lay out, show maximized, paint), beside a
// floor: a child window holding the same census of plain Qt widgets of the same
// kinds, shown maximized in the same window area. The two alternate, each from
// the same settled state (events processed, the previous window gone); then
// the same with ten forms already open.
#include "Measure.h"
#include "ApplicationForm.h"
#include "FormKinds.h"
#include "Services.h"
#include "Startup.h"
#include "frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::median;

void settle()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The floor: the same census of plain Qt widgets, with the same texts, nesting,
// geometry and visibility as a form's, in the form's font; frames as group boxes.
QWidget *plainWindow(const qv::ApplicationForm &like)
{
    auto *w = new QWidget;
    w->setFont(like.font());
    QHash<const qv::Control *, QWidget *> mirror;
    for (const qv::Control *c : like.Controls()) {
        QWidget *parent = c->container() ? mirror.value(c->container(), w) : w;
        QWidget *x = nullptr;
        switch (c->kind()) {
        case qv::ControlKind::Label: x = new QLabel(c->Caption(), parent); break;
        case qv::ControlKind::Frame: x = new QGroupBox(c->Caption(), parent); break;
        case qv::ControlKind::TextBox:
            x = static_cast<const qv::TextBox *>(c)->MultiLine() ? static_cast<QWidget *>(new QTextEdit(parent))
                                                                  : new QLineEdit(parent);
            break;
        case qv::ControlKind::CheckBox: x = new QCheckBox(c->Caption(), parent); break;
        case qv::ControlKind::OptionButton: x = new QRadioButton(c->Caption(), parent); break;
        case qv::ControlKind::ScrollBar: x = new QScrollBar(parent); break;
        case qv::ControlKind::TabStrip: {
            auto *tabs = new QTabBar(parent);
            for (int i = 0; i < like.pageCount(); ++i)
                tabs->addTab(QStringLiteral("第%1页").arg(i + 1));
            x = tabs;
            break;
        }
        default: x = new QWidget(parent); break;
        }
        x->setGeometry(c->widget()->geometry());
        x->setVisible(!c->widget()->isHidden());
        mirror.insert(c, x);
    }
    return w;
}

// Shows a plain window maximized the cheapest way plain Qt offers: the
// maximized window made normal first, then the new one shown over it.
void showPlain(QMdiArea *area, QWidget *w)
{
    if (QMdiSubWindow *was = area->activeSubWindow(); was && was->isMaximized())
        was->showNormal();
    QMdiSubWindow *sub = area->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    area->setActiveSubWindow(sub);
    sub->showMaximized();
}

void closeLast(QMdiArea *area, QWidget *w)
{
    for (QMdiSubWindow *s : area->subWindowList()) {
        if (s->widget() == w)
            s->close();
    }
    settle();
}

struct Figures {
    double ours, floor;
};

Figures measure(qv::frmMain *main, const QString &kind, int runs)
{
    QMdiArea *area = main->mdiArea();
    qv::ApplicationForm *census = main->NewApplicationForm(kind);
    std::vector<double> ours, floor;
    QElapsedTimer t;
    for (int i = 0; i < runs + 3; ++i) {
        settle();
        t.start();
        qv::ApplicationForm *form = main->NewApplicationForm(kind);
        settle();
        const double a = t.nsecsElapsed() / 1e6;
        closeLast(area, form);

        t.start();
        QWidget *w = plainWindow(*census);
        showPlain(area, w);
        settle();
        const double b = t.nsecsElapsed() / 1e6;
        closeLast(area, w);
        if (i >= 3) {   // warm-up
            ours.push_back(a);
            floor.push_back(b);
        }
    }
    closeLast(area, census);
    return {median(ours), median(floor)};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qv::prepareApplication(app);
    qv::frmMain *main = qv::Main(qv::desktopServices());
    main->resize(1200, 900);
    settle();
    const int runs = argc > 1 ? std::atoi(argv[1]) : 40;

    std::printf("%-26s %10s %10s %7s\n", "New", "Quorvane", "floor", "ratio");
    for (const qv::FormKind &k : qv::formKinds()) {
        const Figures f = measure(main, QString::fromLatin1(k.key), runs);
        std::printf("%-26s %7.2f ms %7.2f ms %7.2f\n", k.key, f.ours, f.floor, f.ours / f.floor);
    }
    // The same with ten forms open.
    for (int i = 0; i < 10; ++i)
        main->NewApplicationForm(QStringLiteral("SQB_JNZC"));
    settle();
    const Figures f = measure(main, QStringLiteral("SQB_JNZC"), runs);
    std::printf("%-26s %7.2f ms %7.2f ms %7.2f\n", "SQB_JNZC, 10 forms open", f.ours, f.floor, f.ours / f.floor);
    return 0;
}
