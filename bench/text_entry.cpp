// How text enters a box: a paste by ctrl+v and a typed key, into the box
// 15.变更申请的内容 (the change content, multi-line, without a limit) of a
// domestic change form made by the New command, focused, in its maximized
// window. The paste reads the system clipboard through the program's
// clipboard service; the benchmark put the text there before timing. The
// floor: a bare QTextEdit of the same size and font, at the same place in a
// maximized child window of the same window area, given the same text by
// insertPlainText, or the same key. A sample counts from the key (or the
// call) to the window answering again: the events it posted processed, the
// editor painted. Box and floor alternate in one loop, each from the same
// settled state: the previous text taken out the same way for both, the
// layout done, events processed. A key is timed twice: as the first key after
// the box took the focus, which turns the box from green to white (a paint of
// the whole box that the bare editor never makes), and as a key after a key.
#include "Measure.h"
#include "ApplicationForm.h"
#include "Controls.h"
#include "FormKinds.h"
#include "Services.h"
#include "Startup.h"
#include "frmMain.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

using bench::median;
using bench::answer;
using bench::Paints;

void fail(const char *what)
{
    std::fprintf(stderr, "text_entry: %s\n", what);
    std::exit(1);
}

// An editor at rest: its whole text laid out, then the window idle long
// enough for the layout's and the cursor's timers to have had their turn.
void settle(QTextEdit *editor)
{
    answer();
    QTextDocument *doc = editor->document();
    doc->documentLayout()->blockBoundingRect(doc->lastBlock());
    QEventLoop idle;
    QTimer::singleShot(30, &idle, &QEventLoop::quit);
    idle.exec();
    answer();
}

// The same edit for box and floor, outside the undo history, as the box's
// own setText makes its text: all of the text, or the last character.
void takeOut(QTextEdit *editor, bool all)
{
    QTextDocument *doc = editor->document();
    doc->setUndoRedoEnabled(false);
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    if (all)
        c.movePosition(QTextCursor::Start, QTextCursor::KeepAnchor);
    else
        c.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    doc->setUndoRedoEnabled(true);
    editor->setTextCursor(c);
}

// A line break every 60 characters: `count` lines of 59 characters.
QString lines(const QString &line59, qsizetype count)
{
    return (line59 + u'\n').repeated(count);
}

QString chinese(qsizetype count) { return lines(QString(59, u'汉'), count); }

QString ascii(qsizetype count)
{
    return lines(QStringLiteral("The quick brown fox jumps over the lazy dog; then it rests."), count);
}

// As many lines as make `bytes` of UTF-8.
qsizetype linesOf(const QString &text, qsizetype bytes) { return bytes / text.left(60).toUtf8().size(); }

// Emptying the box, as the bench does between pastes, has the form say that
// the box must not be empty; nobody is there to answer. A message within a
// sample would be a fault of the bench.
class Unanswered final : public qv::MessageBoxes {
public:
    void information(QWidget *, const QString &) override { ++shown; }
    int shown = 0;
};

bool showsWhole(const QWidget *w) { return w->visibleRegion().boundingRect() == w->rect(); }

// The form scrolled by its scroll bar until the whole box shows, as the
// window area leaves it at the top when its window comes to the front.
void showWhole(qv::ApplicationForm *form, qv::TextBox *box)
{
    for (qv::ScrollBar *scroll = form->VScrollFrame(); !showsWhole(box->editor()) && scroll->Value() < scroll->Max();) {
        scroll->setValue(scroll->Value() + 1);
        answer();
    }
}

// An editor and the maximized child window it shows in, and how it takes
// the focus.
struct Side {
    QTextEdit *editor;
    QMdiSubWindow *window;
    std::function<void()> focus;
};

// Medians of the samples of each side, in the order of the sides.
using Medians = std::vector<double>;

class Bench {
public:
    Bench(qv::frmMain *main, const Unanswered &messages, qv::TextBox *box, std::vector<Side> sides)
        : m_main(main), m_messages(messages), m_box(box), m_sides(std::move(sides))
    {
    }

    // Pastes `text` into the empty box by ctrl+v; each floor inserts it.
    Medians paste(const QString &text, int runs)
    {
        QGuiApplication::clipboard()->setText(text);
        const qsizetype expected = text.size() + text.count(u'\n');   // every line break as CR LF
        return alternate(runs, 0, [&](const Side &side) {
            if (side.editor == m_sides[0].editor)
                QTest::keyClick(m_main->windowHandle(), Qt::Key_V, Qt::ControlModifier);
            else
                side.editor->insertPlainText(text);
        }, [&](const Side &side) {
            return side.editor == m_sides[0].editor ? m_box->Text().size() == expected
                                                     : side.editor->document()->characterCount() == text.size() + 1;
        });
    }

    // Types `key` at the end of `held`, in the box and in each floor: the
    // first key after the box took the focus (it turns from green to white,
    // and the whole box is painted anew), or a key after a key (the box
    // already white).
    Medians key(const QString &held, Qt::Key code, const QString &key, int runs, bool afterAKey)
    {
        m_box->setText(held);
        for (const Side &side : m_sides) {
            if (side.editor != m_sides[0].editor)
                side.editor->setPlainText(held);
        }
        const QString expected = m_box->Text() + (afterAKey ? key + key : key);
        const auto type = [&] { QTest::sendKeyEvent(QTest::Click, m_main->windowHandle(), code, key, Qt::NoModifier); };
        bool checked = false;
        const Medians medians = alternate(runs, afterAKey ? 2 : 1, [&](const Side &) { type(); }, [&](const Side &side) {
            if (side.editor == m_sides[0].editor && !std::exchange(checked, true) && m_box->Text() != expected)
                return false;
            return side.editor->document()->lastBlock().text().endsWith(key);
        }, afterAKey ? std::function<void(const Side &)>([&](const Side &) { type(); }) : nullptr);
        for (const Side &side : m_sides)
            takeOut(side.editor, true);
        return medians;
    }

private:
    // Samples of each side in turn, `runs` times after one to warm up.
    // `taken` characters are taken out after each sample; 0: all of the text.
    Medians alternate(int runs, int taken, const std::function<void(const Side &)> &act,
                      const std::function<bool(const Side &)> &wentIn,
                      const std::function<void(const Side &)> &before = nullptr)
    {
        std::vector<std::vector<double>> times(m_sides.size());
        for (int i = 0; i < runs + 1; ++i) {
            for (size_t s = 0; s < m_sides.size(); ++s) {
                const double ms = sample(m_sides[s], taken, act, wentIn, before);
                if (i > 0)
                    times[s].push_back(ms);
            }
        }
        Medians medians;
        for (const auto &t : times)
            medians.push_back(median(t));
        return medians;
    }

    // One sample on one side from the settled state, the editor in front and
    // focused, its cursor at the end, what comes before the sample done; then
    // what went in, once checked, taken out again.
    double sample(const Side &side, int taken, const std::function<void(const Side &)> &act,
                  const std::function<bool(const Side &)> &wentIn, const std::function<void(const Side &)> &before)
    {
        m_main->mdiArea()->setActiveSubWindow(side.window);
        side.focus();
        side.editor->moveCursor(QTextCursor::End);
        if (before) {
            settle(side.editor);
            before(side);
        }
        settle(side.editor);
        if (QApplication::focusWidget() != side.editor || !side.window->isMaximized() || !showsWhole(side.editor))
            fail("the editor is not focused and whole in its maximized window");
        Paints paints(side.editor->viewport());
        const int messages = m_messages.shown;
        QElapsedTimer t;
        t.start();
        act(side);
        answer();
        const double ms = t.nsecsElapsed() / 1e6;
        if (paints.count == 0)
            fail("the editor was not painted within the sample");
        if (m_messages.shown != messages)
            fail("a message was shown within the sample");
        if (!wentIn(side))
            fail("the text did not go in whole where it should");
        for (int i = 0; i < qMax(taken, 1); ++i)
            takeOut(side.editor, taken == 0);
        return ms;
    }

    qv::frmMain *m_main;
    const Unanswered &m_messages;
    qv::TextBox *m_box;
    std::vector<Side> m_sides;   // the box's first
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    qv::prepareApplication(app);
    qv::Services services = qv::desktopServices();
    auto messages = std::make_shared<Unanswered>();
    services.messages = messages;
    qv::frmMain *main = qv::Main(services);
    main->setGeometry(main->screen()->availableGeometry());
    main->showMaximized();
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;

    // The form as the New command makes it; its change content box.
    main->menuItem(qv::formKind(QStringLiteral("SQB_JNBG"))->newItem())->trigger();
    qv::ApplicationForm *form = main->activeForm();
    qv::TextBox *box = form ? form->textBox(QStringLiteral("TextBGNR"), 0) : nullptr;
    if (!box || !box->MultiLine() || box->MaxLength() != 0 || !box->Enabled())
        fail("no multi-line box without a limit named TextBGNR(0) in the domestic change form");
    QMdiSubWindow *formWindow = main->mdiArea()->activeSubWindow();
    box->SetFocus();
    answer();

    // The floor: a bare editor as large as the box and in its font, at the
    // same place in a maximized child window of the same window area, its
    // scroll bars off as the box's are; and the same editor as it comes,
    // showing its scroll bar where the text needs it.
    showWhole(form, box);
    const QRect place(box->editor()->mapTo(form, QPoint(0, 0)), box->editor()->size());
    const auto floor = [&](bool bars) {
        auto *plain = new QWidget;
        auto *bare = new QTextEdit(plain);
        bare->setFont(box->editor()->font());
        if (!bars) {
            bare->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            bare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        bare->setGeometry(place);
        QMdiSubWindow *window = main->mdiArea()->addSubWindow(plain);
        plain->show();
        main->mdiArea()->setActiveSubWindow(window);
        window->showMaximized();
        answer();
        return Side{bare, window, [bare] { bare->setFocus(Qt::OtherFocusReason); }};
    };
    const Side program{static_cast<QTextEdit *>(box->editor()), formWindow, [form, box] {
                           box->SetFocus();
                           showWhole(form, box);
                       }};
    Bench pastes(main, *messages, box, {program, floor(false), floor(true)});
    Bench keys(main, *messages, box, {program, floor(false)});

    const QString paste100k = chinese(568);
    const QString paste1m = chinese(5825);
    const QString held8mChinese = chinese(linesOf(chinese(1), 8 << 20));
    const QString held8mAscii = ascii(linesOf(ascii(1), 8 << 20));
    std::printf("%-55s %13s %13s %7s %13s %7s\n", "", "Quorvane", "floor", "ratio", "with bar", "ratio");
    const auto row = [](const QString &text, const char *what, const Medians &m, int n) {
        const QString name = QStringLiteral("%1 %2 B, %3 lines")
                                 .arg(QString::fromUtf8(what))
                                 .arg(text.toUtf8().size())
                                 .arg(text.count(u'\n'));
        std::printf("%-55s %10.3f ms %10.3f ms %7.2f", qPrintable(name), m[0], m[1], m[0] / m[1]);
        if (m.size() > 2)
            std::printf(" %10.3f ms %7.2f", m[2], m[0] / m[2]);
        std::printf("   (median of %d)\n", n);
        std::fflush(stdout);
    };
    row(paste100k, "paste", pastes.paste(paste100k, 5 * runs), 5 * runs);
    row(paste1m, "paste", pastes.paste(paste1m, runs), runs);
    for (const bool afterAKey : {false, true}) {
        const char *what = afterAKey ? "key after a key, at the end of" : "first key, at the end of";
        row(paste1m, what, keys.key(paste1m, Qt::Key(u'字'), QStringLiteral("字"), 10 * runs, afterAKey), 10 * runs);
        row(held8mChinese, what, keys.key(held8mChinese, Qt::Key(u'字'), QStringLiteral("字"), 5 * runs, afterAKey),
            5 * runs);
        row(held8mAscii, what, keys.key(held8mAscii, Qt::Key_A, QStringLiteral("a"), 5 * runs, afterAKey), 5 * runs);
    }
    return 0;
}
