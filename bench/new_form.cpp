// New for the domestic registration form (create, lay out, show maximized and
// paint), beside a window holding the same number of plain Qt widgets of the
// same kinds created in a loop, in the same kind of child window.
#include "ApplicationForm.h"
#include "Services.h"
#include "Startup.h"
#include "frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void settle()
{
    // Two rounds: the layout posts the paint that the second round delivers.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The floor: the same number of widgets of the same kinds, plainly created.
QWidget *plainWindow(const qv::ApplicationForm &like)
{
    auto *w = new QWidget;
    auto *tabs = new QTabBar(w);
    for (int i = 0; i < 3; ++i)
        tabs->addTab(QStringLiteral("第%1页").arg(i + 1));
    int y = 0;
    for (const qv::Control *c : like.Controls()) {
        QWidget *x = nullptr;
        switch (c->kind()) {
        case qv::ControlKind::Label: x = new QLabel(QStringLiteral("标签"), w); break;
        case qv::ControlKind::TextBox:
            x = c->widget()->findChild<QPlainTextEdit *>() ? static_cast<QWidget *>(new QPlainTextEdit(w))
                                                          : new QLineEdit(w);
            break;
        case qv::ControlKind::CheckBox: x = new QCheckBox(QStringLiteral("选项"), w); break;
        case qv::ControlKind::OptionButton: x = new QRadioButton(QStringLiteral("选项"), w); break;
        case qv::ControlKind::ScrollBar: x = new QScrollBar(w); break;
        default: x = new QWidget(w); break;
        }
        x->setGeometry(10, 30 + (y++ % 40) * 20, 300, 18);
    }
    return w;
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
    std::vector<double> ours, plain;
    QElapsedTimer t;
    // A form to copy the widget census from, and a warm-up of both paths.
    qv::ApplicationForm *census = main->NewApplicationForm(QStringLiteral("SQB_JNZC"));
    settle();
    for (int i = 0; i < runs + 3; ++i) {
        t.start();
        qv::ApplicationForm *form = main->NewApplicationForm(QStringLiteral("SQB_JNZC"));
        settle();
        const double a = t.nsecsElapsed() / 1e6;
        main->mdiArea()->removeSubWindow(form);
        delete form;

        t.start();
        QWidget *w = plainWindow(*census);
        QMdiSubWindow *sub = main->mdiArea()->addSubWindow(w);
        w->show();
        sub->showMaximized();
        settle();
        const double b = t.nsecsElapsed() / 1e6;
        main->mdiArea()->removeSubWindow(w);
        delete w;
        for (QMdiSubWindow *s : main->mdiArea()->subWindowList())
            if (!s->widget())
                delete s;
        settle();
        if (i >= 3) {   // warm-up
            ours.push_back(a);
            plain.push_back(b);
        }
    }
    std::printf("New, domestic registration form: median %.2f ms over %d runs\n", median(ours), runs);
    std::printf("plain widgets, same census:       median %.2f ms over %d runs\n", median(plain), runs);
    std::printf("ratio: %.2f\n", median(ours) / median(plain));
    return 0;
}
