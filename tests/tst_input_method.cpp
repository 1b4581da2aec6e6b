// Text typed through an input method, as the toolkit loads one: the scripted
// input method of tests/inputmethod, told what to compose and commit, sends
// its events to whatever has the focus, as any input method does. A commit
// that replaces what is before the cursor (reconversion; Korean and
// Japanese engines that send every syllable so) goes in, in every kind of
// form, in the product's name and in a box of lines without a limit; a box
// deleted while the input method composes in it, which commits what it
// composed as the focus leaves, takes nothing and touches nothing of it.

#include "CodePage.h"
#include "FilingFile.h"
#include "FormKinds.h"
#include "Pasting.h"

#include <QtTest>

using namespace qv;
using namespace qv::test;

namespace {

// Tells the input method a command (see tests/inputmethod), which it carries
// out before this returns.
void tell(const QString &command)
{
    QObject *im = qApp->property("qvScriptedInputMethod").value<QObject *>();
    QVERIFY2(im, "the scripted input method is not loaded");
    QVERIFY(QMetaObject::invokeMethod(im, "perform", Q_ARG(QString, command)));
}

// The box of a form that the rows name: the product's name, or the first
// enabled box of lines without a limit of its own.
TextBox *boxOf(const ApplicationForm &form, const QString &which)
{
    if (which == u"product name")
        return static_cast<TextBox *>(form.control(QStringLiteral("TextCPQK"), 0));
    for (Control *c : form.Controls()) {
        auto *box = dynamic_cast<TextBox *>(c);
        if (box && box->Enabled() && box->MultiLine() && box->MaxLength() == 0)
            return box;
    }
    return nullptr;
}

// A form of a kind made by the New command, one of its boxes shown and focused.
struct Focused {
    ProgramWithClipboard p;
    ApplicationForm *form = nullptr;
    TextBox *box = nullptr;
    Focused(const QString &kind, const QString &which)
    {
        p.main->menuItem(formKind(kind)->newItem())->trigger();
        form = p.main->activeForm();
        if (!form)
            return;
        box = boxOf(*form, which);
        if (!box)
            return;
        selectPageOf(*form, box);
        box->SetFocus();
    }
};

} // namespace

class TstInputMethod : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void replacingCommits_data();
    void replacingCommits();
    void deletingAComposingBox_data();
    void deletingAComposingBox();
};

void TstInputMethod::initTestCase()
{
    QVERIFY2(qApp->property("qvScriptedInputMethod").value<QObject *>(), "the scripted input method is not loaded");
}

void TstInputMethod::replacingCommits_data()
{
    // What the user types, then what the input method does, one command to a
    // step; what the box then holds.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("expected");
    struct Row {
        const char *name;
        const char *typed;
        QStringList commands;
        const char16_t *expected;
    };
    const Row rows[] = {
        {"abc typed, Z in place of c", "abc", {"commit Z -1 1"}, u"abZ"},
        {"abcde typed, XY in place of de", "abcde", {"commit XY -2 2"}, u"abcXY"},
        {"가 committed, then 각 in place of it", "", {"commit %EA%B0%80", "commit %EA%B0%81 -1 1"}, u"각"},
        {"가 composed, grown to 각, committed", "", {"preedit %EA%B0%80", "preedit %EA%B0%81", "commit %EA%B0%81"},
         u"각"},
        {"ab typed, 中 composed, 文 in place of b", "ab", {"preedit %E4%B8%AD", "commit %E6%96%87 -1 1"}, u"a文"},
    };
    for (const FormKind &kind : formKinds()) {
        for (const char *box : {"product name", "lines without a limit"}) {
            for (const Row &r : rows) {
                QTest::addRow("%s, %s, %s", kind.key, box, r.name)
                    << QString::fromLatin1(kind.key) << QString::fromLatin1(box) << QString::fromLatin1(r.typed)
                    << r.commands << QString::fromUtf16(r.expected);
            }
        }
    }
}

void TstInputMethod::replacingCommits()
{
    QFETCH(QString, kind);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, commands);
    QFETCH(QString, expected);
    Focused f(kind, box);
    QVERIFY(f.box);
    QVERIFY(f.box->editor()->hasFocus());
    QTest::keyClicks(f.box->editor(), typed);
    QCOMPARE(f.box->Text(), typed);
    for (const QString &command : commands)
        tell(command);
    QCOMPARE(f.box->Text(), expected);
    // Save writes what the box shows, where the code page has it.
    if (fromCodePage936(toCodePage936(expected)) == expected)
        QVERIFY(FilingXmlBytes(*f.form).contains(toCodePage936(QStringLiteral("<![CDATA[") + expected + QStringLiteral("]]>"))));
}

void TstInputMethod::deletingAComposingBox_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("a one-line box") << false;
    QTest::newRow("a box of lines") << true;
}

void TstInputMethod::deletingAComposingBox()
{
    // A box deleted (as a box rebuilt is) while 가 is composed in it, its text
    // typed before; the input method commits 가 as the focus leaves it.
    // Nothing of the gone box is read or written (the sanitizers' build shows
    // any such use), its change handler does not run, and the next box takes
    // what the input method commits.
    QFETCH(bool, multiLine);
    QWidget window;
    window.resize(400, 100);
    auto *gone = new TextBox(QStringLiteral("TextGone"), -1, multiLine, 0, &window);
    gone->setGeometry(10, 10, 200, 30);
    auto *next = new TextBox(QStringLiteral("TextNext"), -1, multiLine, 0, &window);
    next->setGeometry(10, 50, 200, 30);
    window.show();
    QVERIFY(activate(&window));
    gone->SetFocus();
    QVERIFY(gone->editor()->hasFocus());
    QTest::keyClicks(gone->editor(), QStringLiteral("ab"));
    tell(QStringLiteral("preedit %EA%B0%80"));
    int changes = 0;
    gone->onChange.add([&](int) { ++changes; });
    delete gone;
    QCOMPARE(changes, 0);
    next->SetFocus();
    tell(QStringLiteral("commit %E6%96%87"));
    QCOMPARE(next->Text(), QStringLiteral("文"));
}

int main(int argc, char *argv[])
{
    // The input method is loaded as the application starts, from the
    // plugins built beside this program.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_IM_MODULE", "qvscripted");
    QByteArray plugins = QV_INPUT_METHOD_PLUGINS;
    if (qEnvironmentVariableIsSet("QT_PLUGIN_PATH"))
        plugins += ':' + qgetenv("QT_PLUGIN_PATH");
    qputenv("QT_PLUGIN_PATH", plugins);
    QApplication app(argc, argv);
    TstInputMethod test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_input_method.moc"
