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
// enabled box of its sort: "lines without a limit", "one-line without a
// limit", "one-line with a limit".
TextBox *boxOf(const ApplicationForm &form, const QString &which)
{
    if (which == u"product name")
        return static_cast<TextBox *>(form.control(QStringLiteral("TextCPQK"), 0));
    const bool multiLine = which.startsWith(u"lines"), limited = which.endsWith(u"with a limit");
    for (Control *c : form.Controls()) {
        auto *box = dynamic_cast<TextBox *>(c);
        if (box && box->Enabled() && box->MultiLine() == multiLine && (box->MaxLength() > 0) == limited &&
            box != form.textVerifyCode())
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
        tickEverything(*form);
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
    void commitsAskedForMidChange_data();
    void commitsAskedForMidChange();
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

void TstInputMethod::commitsAskedForMidChange_data()
{
    // A one-line box holding 甲 CR LF 乙 (and digits up to two short of its
    // limit where it has one), its cursor after 甲 or before 乙, while the
    // input method composes: it selects the middle of the line break, or
    // Delete or Backspace is pressed beside the break. The box moves off the
    // middle or takes the break whole, and the toolkit asks the input method
    // to commit what it composes, which it does at once. What it commits goes
    // in through the box's checks where the cursor then stands: the box
    // holds 甲, a whole line break or none, the composed text as far as the
    // limit leaves room (a line break taken away leaving two more; never half
    // a character) and 乙.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("composed");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("expected");   // FULL: the digits
    struct Row {
        const char *name;
        const char *box;
        int cursor;
        const char16_t *composed;
        const char *action;
        const char16_t *expected;
    };
    const Row rows[] = {
        {"XYZ, the middle of the break selected", "one-line without a limit", 1, u"XYZ", "select 2 0", u"甲\r\nXYZ乙"},
        {"XYZ, the middle of the break selected, room for two", "one-line with a limit", 1, u"XYZ", "select 2 0",
         u"甲\r\nXY乙FULL"},
        {"two emoji, the middle of the break selected, room for one and a half", "one-line with a limit", 1,
         u"😀😀", "select 2 0", u"甲\r\n😀乙FULL"},
        {"XYZ, the break and 乙 selected from its middle", "one-line without a limit", 1, u"XYZ", "select 2 2",
         u"甲XYZ"},
        {"XYZ, Delete before the break", "one-line without a limit", 1, u"XYZ", "Delete", u"甲XYZ乙"},
        {"XYZ, Backspace after the break", "one-line without a limit", 3, u"XYZ", "Backspace", u"甲XYZ乙"},
        {"XYZ, Delete before the break, room for two and the break's", "one-line with a limit", 1, u"XYZ", "Delete",
         u"甲XYZ乙FULL"},
        {"two emoji, Backspace after the break, room for one and a half and the break's", "one-line with a limit", 3,
         u"😀😀", "Backspace", u"甲😀😀乙FULL"},
    };
    for (const FormKind &kind : formKinds()) {
        for (const Row &r : rows) {
            QTest::addRow("%s, %s", kind.key, r.name)
                << QString::fromLatin1(kind.key) << QString::fromLatin1(r.box) << r.cursor
                << QString::fromUtf16(r.composed) << QString::fromLatin1(r.action) << QString::fromUtf16(r.expected);
        }
    }
}

void TstInputMethod::commitsAskedForMidChange()
{
    QFETCH(QString, kind);
    QFETCH(QString, box);
    QFETCH(int, cursor);
    QFETCH(QString, composed);
    QFETCH(QString, action);
    QFETCH(QString, expected);
    Focused f(kind, box);
    QVERIFY(f.box);
    auto *line = qobject_cast<QLineEdit *>(f.box->editor());
    QVERIFY(line && line->hasFocus());
    const QString held = QStringLiteral("甲\r\n乙");
    const QString digits(f.box->MaxLength() > 0 ? f.box->MaxLength() - 2 - held.size() : 0, u'1');
    f.box->setText(held + digits);
    QCOMPARE(f.box->Text(), held + digits);
    line->setCursorPosition(cursor);
    int changes = 0;
    f.box->onChange.add([&](int) { ++changes; });
    tell(QStringLiteral("preedit ") + QString::fromLatin1(composed.toUtf8().toPercentEncoding()));
    if (action.startsWith(u"select"))
        tell(action);
    else
        QTest::keyClick(line, action == u"Delete" ? Qt::Key_Delete : Qt::Key_Backspace);
    const QString after = QString(expected).replace(QStringLiteral("FULL"), digits);
    QVERIFY2(f.box->Text() == after, qPrintable(QString::fromLatin1(f.box->Text().toUtf8().toPercentEncoding())));
    QVERIFY(changes >= 1);
    // Save writes it as the box holds it, where the code page has it.
    if (fromCodePage936(toCodePage936(after)) == after) {
        QVERIFY(FilingXmlBytes(*f.form).contains(
            toCodePage936(QStringLiteral("<![CDATA[") + after + QStringLiteral("]]>"))));
    }
    // Nothing is left composing: the next commit goes in at the cursor, where it is shown.
    f.box->setText(held);
    line->setCursorPosition(3);
    tell(QStringLiteral("commit W"));
    QCOMPARE(f.box->Text(), QStringLiteral("甲\r\nW乙"));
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
