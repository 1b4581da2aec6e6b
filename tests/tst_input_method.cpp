// Text typed through an input method, as the toolkit loads one: the scripted
// input method of tests/inputmethod, told what to compose and commit, sends
// its events to whatever has the focus, as any input method does. A commit
// that replaces what is before the cursor (reconversion; Korean and
// Japanese engines that send every syllable so) goes in, in every kind of
// form, in the product's name and in a box of lines without a limit; a box
// deleted while the input method composes in it, which commits what it
// composed as the focus leaves, takes nothing and touches nothing of it.
// While it composes, keys take whole characters of the text and leave the
// composition whole; whatever it answers the toolkit's requests with, the
// box answers; a composition goes on under a menu, is checked once it ends,
// is committed by Save, and stays cancelled once cancelled.

#include "CodePage.h"
#include "FilingFile.h"
#include "FormKinds.h"
#include "LineBreaks.h"
#include "Pasting.h"
#include "frmDocument.h"

#include <QMenuBar>
#include <QTextBlock>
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

// The first enabled box of a form of a sort a row names: "one-line" or
// "lines", "without a limit" or "with a limit" (one of ten characters at least).
TextBox *boxOfSort(const ApplicationForm &form, const QString &sort)
{
    const bool multiLine = sort.startsWith(u"lines"), limited = sort.endsWith(u"with a limit");
    for (Control *c : form.Controls()) {
        auto *box = dynamic_cast<TextBox *>(c);
        if (box && box->Enabled() && box != form.textVerifyCode() && box->MultiLine() == multiLine &&
            (limited ? box->MaxLength() >= 10 : box->MaxLength() == 0))
            return box;
    }
    return nullptr;
}

// The box of a form that the rows name: the product's name, or the first
// enabled box of its sort.
TextBox *boxOf(const ApplicationForm &form, const QString &which)
{
    if (which == u"product name")
        return static_cast<TextBox *>(form.control(QStringLiteral("TextCPQK"), 0));
    return boxOfSort(form, which);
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


// What the input method answered since it was told to answer.
int answers()
{
    QObject *im = qApp->property("qvScriptedInputMethod").value<QObject *>();
    int n = -1;
    if (im)
        QMetaObject::invokeMethod(im, "answers", Q_RETURN_ARG(int, n));
    return n;
}

QString encoded(const QString &text) { return QString::fromLatin1(text.toUtf8().toPercentEncoding()); }

// Whether a text holds every character whole: no CR without its LF, no LF
// without its CR, no half of a character beyond the BMP.
bool whole(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' && !(i + 1 < text.size() && text[i + 1] == u'\n'))
            return false;
        if (c == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return false;
        if (c.isHighSurrogate() && !(i + 1 < text.size() && text[i + 1].isLowSurrogate()))
            return false;
        if (c.isLowSurrogate() && !(i > 0 && text[i - 1].isHighSurrogate()))
            return false;
    }
    return true;
}

// The length of the character of a text after, or before, a place of it: a
// line break (CR LF) and a character beyond the BMP are one.
int characterAfter(const QString &t, int at)
{
    if (at >= t.size())
        return 0;
    if (at + 1 < t.size() && ((t[at] == u'\r' && t[at + 1] == u'\n') || (t[at].isHighSurrogate() && t[at + 1].isLowSurrogate())))
        return 2;
    return 1;
}

int characterBefore(const QString &t, int at)
{
    if (at <= 0)
        return 0;
    if (at > 1 && ((t[at - 2] == u'\r' && t[at - 1] == u'\n') || (t[at - 2].isHighSurrogate() && t[at - 1].isLowSurrogate())))
        return 2;
    return 1;
}

// The editor a row names, its text as a box holds it (line breaks as CR LF)
// and its cursor counted in that text: a box of a form, or the document
// window's editor.
struct Editing {
    TextBox *box = nullptr;
    QTextEdit *document = nullptr;
    QWidget *editor() const { return box ? box->editor() : document; }
    QString text() const { return box ? box->Text() : withCrLf(document->toPlainText()); }
    void setText(const QString &t) const
    {
        if (box)
            box->setText(t);
        else
            document->setPlainText(withLf(t));
    }
    void putCursor(int at) const
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor())) {
            line->setCursorPosition(at);
            return;
        }
        auto *edit = static_cast<QTextEdit *>(editor());
        QTextCursor c(edit->document());
        c.setPosition(at - int(text().left(at).count(QStringLiteral("\r\n"))));
        edit->setTextCursor(c);
    }
    int cursor() const
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor()))
            return line->cursorPosition();
        const QTextCursor c = static_cast<QTextEdit *>(editor())->textCursor();
        return c.position() + c.blockNumber();
    }
};

// The program the rows of one kind share, a form of that kind made by the
// New command with every choice ticked; or, for the document window, a
// document window of its own.
struct Kept {
    QString kind;
    ProgramWithClipboard p;
    ApplicationForm *form = nullptr;
    QTextEdit *document = nullptr;
    explicit Kept(const QString &k) : kind(k)
    {
        if (kind.isEmpty()) {
            p.main->toolbarButton(QStringLiteral("新建"))->trigger();
            document = p.main->activeDocument()->rtfText();
            return;
        }
        p.main->menuItem(formKind(kind)->newItem())->trigger();
        form = p.main->activeForm();
        if (form)
            tickEverything(*form);
    }
    // The editor of a sort, its page shown, focused and empty.
    Editing focus(const QString &sort)
    {
        Editing e;
        if (document) {
            e.document = document;
        } else if ((e.box = boxOfSort(*form, sort))) {
            selectPageOf(*form, e.box);
        } else {
            return e;
        }
        e.setText({});
        e.editor()->setFocus();
        return e;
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
    void keysWhileComposing_data();
    void keysWhileComposing();
    void answersThatNeverEnd_data();
    void answersThatNeverEnd();
    void menusWhileComposing_data();
    void menusWhileComposing();
    void cancelledCompositionStaysCancelled_data();
    void cancelledCompositionStaysCancelled();
    void cancelledOverARequiredBox_data();
    void cancelledOverARequiredBox();
    void randomWalk_data();
    void randomWalk();
    void cleanupTestCase() { m_kept.reset(); }

private:
    // The program of a row's kind, kept for the rows of that kind, which come
    // one after another; "" the document window's.
    Kept &kept(const QString &kind)
    {
        if (!m_kept || m_kept->kind != kind)
            m_kept = std::make_unique<Kept>(kind);
        return *m_kept;
    }
    std::unique_ptr<Kept> m_kept;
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
        // The range's end lies past any 32-bit number: all after the cursor.
        {"abc typed, Home, Z over the 2147483647 characters from the second", "abc",
         {"select 0 0", "commit Z 1 2147483647"}, u"aZ"},
        {"abc typed, nothing over the two characters before the cursor", "abc", {"commit  -2 2"}, u"a"},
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
    // middle, and the toolkit asks the input method to commit what it
    // composes, which it does at once; or the key takes the break whole, the
    // composition going on until it is committed. What is committed goes in
    // through the box's checks where the cursor then stands: the box holds
    // 甲, a whole line break or none, the composed text as far as the limit
    // leaves room (a line break taken away leaving two more; never half a
    // character) and 乙. An input method that answers the request with two
    // events (what it composed, then X in place of the character before the
    // cursor) has them go in in their order, each over its range.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("composed");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("asked");   // what the input method does when asked to commit
    QTest::addColumn<QString>("expected");   // FULL: the digits
    struct Row {
        const char *name;
        const char *box;
        int cursor;
        const char16_t *composed;
        const char *action;
        const char16_t *expected;
        const char *asked = "commit";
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
        {"XYZ, the middle of the break selected, answered by XYZ and X in place of Z", "one-line without a limit", 1,
         u"XYZ", "select 2 0", u"甲\r\nXYX乙", "twice"},
        {"XYZ, the middle of the break selected, answered by XYZ and X in place of Y, room for two",
         "one-line with a limit", 1, u"XYZ", "select 2 0", u"甲\r\nXX乙FULL", "twice"},
    };
    for (const FormKind &kind : formKinds()) {
        for (const Row &r : rows) {
            QTest::addRow("%s, %s", kind.key, r.name)
                << QString::fromLatin1(kind.key) << QString::fromLatin1(r.box) << r.cursor
                << QString::fromUtf16(r.composed) << QString::fromLatin1(r.action) << QString::fromLatin1(r.asked)
                << QString::fromUtf16(r.expected);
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
    QFETCH(QString, asked);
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
    tell(QStringLiteral("ask ") + asked);
    tell(QStringLiteral("preedit ") + QString::fromLatin1(composed.toUtf8().toPercentEncoding()));
    if (action.startsWith(u"select")) {
        tell(action);
    } else {
        QTest::keyClick(line, action == u"Delete" ? Qt::Key_Delete : Qt::Key_Backspace);
        // The key took the break alone; the composition goes on, and the
        // toolkit asks for it as the focus would leave the box.
        QCOMPARE(f.box->Text(), QStringLiteral("甲乙") + digits);
        QGuiApplication::inputMethod()->commit();
    }
    tell(QStringLiteral("ask commit"));
    const QString after = QString(expected).replace(QStringLiteral("FULL"), digits);
    QVERIFY2(f.box->Text() == after, qPrintable(QString::fromLatin1(f.box->Text().toUtf8().toPercentEncoding())));
    // The change is checked once the event that ended the composition is handled.
    QCoreApplication::processEvents();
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


void TstInputMethod::keysWhileComposing_data()
{
    // A key that takes text away pressed while the input method composes
    // (one that lets the key reach the box) acts on the text as it stands,
    // the composition not part of it: a Delete or a Backspace takes the
    // whole character after or before the cursor (a line break, 😀, 𠀀, a
    // Chinese or a Latin letter), ctrl+Delete and ctrl+Backspace what they
    // take with nothing composed. The composition goes on, and committed, it
    // stands where the cursor then is: none of it lost, none of it taken.
    // Compositions of one and of two UTF-16 units, from every place of each
    // text, in every sort of box of every kind and the document window. Where
    // the input method has selected text as it composes, the key (and ctrl+x)
    // takes the selection, the composition going on.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("key");
    const char *keys[] = {"Delete", "Backspace", "ctrl+Delete", "ctrl+Backspace", "ctrl+x"};
    const char *sorts[] = {"one-line without a limit", "one-line with a limit", "lines without a limit"};
    for (const FormKind &kind : formKinds()) {
        for (const char *sort : sorts) {
            for (const char *key : keys)
                QTest::addRow("%s, %s, %s", kind.key, sort, key)
                    << QString::fromLatin1(kind.key) << QString::fromLatin1(sort) << QString::fromLatin1(key);
        }
    }
    for (const char *key : keys)
        QTest::addRow("the document window, %s", key) << QString() << QString() << QString::fromLatin1(key);
}

void TstInputMethod::keysWhileComposing()
{
    QFETCH(QString, kind);
    QFETCH(QString, sort);
    QFETCH(QString, key);
    const Editing e = kept(kind).focus(sort);
    QVERIFY(e.editor());
    QVERIFY(e.editor()->hasFocus());
    const QKeySequence sequence(key);
    const auto press = [&] { QTest::keyClick(e.editor(), sequence[0].key(), sequence[0].keyboardModifiers()); };
    const QStringList texts{QStringLiteral("a\r\nb"), QStringLiteral("a😀b"), QStringLiteral("a𠀀b"),
                            QStringLiteral("ab"), QStringLiteral("甲\r\n乙")};
    for (const QString &text : key == u"ctrl+x" ? QStringList() : texts) {
        for (int at = 0; at <= text.size(); at += characterAfter(text, at) ? characterAfter(text, at) : 1) {
            // What the key does with nothing composed.
            QString after = text;
            int cursor = at;
            if (key == u"Delete") {
                after.remove(at, characterAfter(text, at));
            } else if (key == u"Backspace") {
                cursor = at - characterBefore(text, at);
                after.remove(cursor, at - cursor);
            } else {
                e.setText(text);
                e.putCursor(at);
                press();
                after = e.text();
                cursor = e.cursor();
                QVERIFY2(whole(after), qPrintable(encoded(after)));
            }
            for (const QString &composed : {QStringLiteral("x"), QStringLiteral("😀")}) {
                const QString where = QStringLiteral("%1 from %2, composing %3").arg(encoded(text)).arg(at).arg(composed);
                e.setText(text);
                e.putCursor(at);
                tell(QStringLiteral("preedit ") + encoded(composed));
                press();
                QVERIFY2(e.text() == after, qPrintable(where + QStringLiteral(": ") + encoded(e.text())));
                QGuiApplication::inputMethod()->commit();
                const QString committed = QString(after).insert(cursor, composed);
                QVERIFY2(e.text() == committed, qPrintable(where + QStringLiteral(", committed: ") + encoded(e.text())));
                QCOMPARE(e.cursor(), cursor + composed.size());
            }
        }
    }
    // The input method selects, as it composes, the second character of the
    // text (a paragraph's: a text editor's input method counts in its paragraph).
    struct Selected {
        const char16_t *text;
        int start, length;
        bool oneLine;
    };
    const Selected selections[] = {{u"a😀b", 1, 2, false}, {u"ab甲", 1, 1, false}, {u"a\r\nb", 1, 2, true}};
    for (const Selected &selected : selections) {
        if (selected.oneLine && !qobject_cast<QLineEdit *>(e.editor()))
            continue;
        const QString text = QString::fromUtf16(selected.text);
        const QString taken = text.mid(selected.start, selected.length);
        const QString after = QString(text).remove(selected.start, selected.length);
        for (const QString &composed : {QStringLiteral("x"), QStringLiteral("😀")}) {
            const QString where = QStringLiteral("%1, %2 selected, composing %3").arg(encoded(text), encoded(taken), composed);
            e.setText(text);
            e.putCursor(int(text.size()));
            QGuiApplication::clipboard()->clear();
            tell(QStringLiteral("preedit ") + encoded(composed));
            tell(QStringLiteral("select %1 %2").arg(selected.start).arg(selected.length));
            press();
            QVERIFY2(e.text() == after, qPrintable(where + QStringLiteral(": ") + encoded(e.text())));
            if (key == u"ctrl+x")
                QCOMPARE(withCrLf(QGuiApplication::clipboard()->text()), taken);
            QGuiApplication::inputMethod()->commit();
            const QString committed = QString(after).insert(selected.start, composed);
            QVERIFY2(e.text() == committed, qPrintable(where + QStringLiteral(", committed: ") + encoded(e.text())));
        }
    }
    e.setText({});
}

void TstInputMethod::answersThatNeverEnd_data()
{
    // An input method that answers every request of the toolkit (update,
    // commit, reset) with a commit of what it composes and a new
    // composition, guarded against being called again while it answers, as
    // an input method's own code is. The box answers at once: every event
    // goes in through the box's checks, the chain ends as the toolkit's own
    // delivery ends it, and the text stays whole and short, whether the
    // request comes as the box takes an event, as the toolkit asks for a
    // commit or a reset, or in the middle of the box's own change (the
    // cursor put inside a line break, a key taking one).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sort");
    const char *sorts[] = {"one-line without a limit", "one-line with a limit", "lines without a limit"};
    for (const FormKind &kind : formKinds()) {
        for (const char *sort : sorts)
            QTest::addRow("%s, %s", kind.key, sort) << QString::fromLatin1(kind.key) << QString::fromLatin1(sort);
    }
    QTest::addRow("the document window") << QString() << QString();
}

void TstInputMethod::answersThatNeverEnd()
{
    QFETCH(QString, kind);
    QFETCH(QString, sort);
    const Editing e = kept(kind).focus(sort);
    QVERIFY(e.editor());
    e.setText(QStringLiteral("甲\r\n乙"));
    e.putCursor(1);
    const QList<std::pair<const char *, std::function<void()>>> steps{
        {"a composition", [] { tell(QStringLiteral("preedit y")); }},
        {"a commit asked for", [] { QGuiApplication::inputMethod()->commit(); }},
        {"a reset asked for", [] { QGuiApplication::inputMethod()->reset(); }},
        {"a key", [&] { QTest::keyClick(e.editor(), Qt::Key_A); }},
        {"the cursor into the line break", [] { tell(QStringLiteral("select 2 0")); }},
        {"Delete", [&] { QTest::keyClick(e.editor(), Qt::Key_Delete); }},
        {"Backspace", [&] { QTest::keyClick(e.editor(), Qt::Key_Backspace); }},
    };
    for (const auto &[name, step] : steps) {
        tell(QStringLiteral("answer n"));
        step();
        const int answered = answers();
        tell(QStringLiteral("answer"));
        // The input method gives up at a thousand answers: a chain that ran on.
        QVERIFY2(answered >= 0 && answered < 200, qPrintable(QStringLiteral("%1: %2 answers").arg(name).arg(answered)));
        QCoreApplication::processEvents();
        QVERIFY2(whole(e.text()) && e.text().size() < 1000, qPrintable(QStringLiteral("%1: ").arg(name) + encoded(e.text())));
    }
    QGuiApplication::inputMethod()->commit();
    QVERIFY(whole(e.text()));
    e.setText({});
}

void TstInputMethod::menusWhileComposing_data()
{
    // A required box of a filled form, its text selected (as Tab selects
    // it), and the input method composes 中文 over it: the selection goes as
    // the composition begins. Then the menu bar takes the keys (Alt+W, Alt+F,
    // each closed again by Escape), or Save is chosen: 文件 > 保存 by the keys,
    // or the toolbar's 保存. No message opens inside the menu bar's handling
    // of a key, nor while a menu is open, and none while the composition
    // goes on. Where the input method is asked for it (the window active
    // again, the toolbar's Save), it commits it, and the box holds 中文 and
    // says nothing, and Save writes it; or it drops it, and the box, empty
    // now, says so once, before Save refuses. Just after the menu closes it
    // cannot be asked (the toolkit has no focus object to answer), and Save
    // commits the composition as it is shown.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("action");
    for (const FormKind &kind : formKinds()) {
        for (const char *asked : {"commit", "drop"}) {
            for (const char *action : {"Alt+W", "Alt+F", "文件 > 保存", "the toolbar's 保存"})
                QTest::addRow("%s, an input method that %ss, %s", kind.key, asked, action)
                    << QString::fromLatin1(kind.key) << QString::fromLatin1(asked) << QString::fromUtf8(action);
        }
    }
}

void TstInputMethod::menusWhileComposing()
{
    QFETCH(QString, kind);
    QFETCH(QString, asked);
    QFETCH(QString, action);
    ProgramWithClipboard p;
    p.main->menuItem(formKind(kind)->newItem())->trigger();
    ApplicationForm *form = p.main->activeForm();
    QVERIFY(form);
    ReadFilingXml(QStringLiteral(QV_FIXTURES "/%1_filled.xml").arg(kind.mid(4).toLower()), *form);
    TextBox *box = nullptr;
    for (Control *c : form->Controls()) {
        auto *b = dynamic_cast<TextBox *>(c);
        if (!b || !b->Enabled() || !b->ToolTipText().contains(QStringLiteral("不得为空")))
            continue;
        if (b->isBlank(true))
            b->setText(QStringLiteral("无"));   // as the form asks, where there is nothing to say
        if (!box && !b->MultiLine())
            box = b;
    }
    QVERIFY(box);
    selectPageOf(*form, box);
    box->SetFocus();
    auto *line = qobject_cast<QLineEdit *>(box->editor());
    QVERIFY(line && line->hasFocus());
    line->selectAll();
    QStringList shown;
    bool inMenu = false;
    p.world.messages->onShow = [&](const QString &text) {
        shown << text;
        inMenu = inMenu || QApplication::activePopupWidget() || qobject_cast<QMenuBar *>(QApplication::focusWidget());
    };
    const QString path = p.root.filePath(QStringLiteral("saved.xml"));
    p.world.dialogs->onSave = [&](const CommonDialog &) { return std::optional<QString>(path); };
    tell(QStringLiteral("ask ") + asked);
    tell(QStringLiteral("preedit %E4%B8%AD%E6%96%87"));
    QCOMPARE(box->Text(), QString());
    const bool saving = action.endsWith(u"保存");
    if (action == u"the toolbar's 保存") {
        p.main->toolbarButton(QStringLiteral("保存"))->trigger();
    } else {
        // A key to the menu open, or else to the menu bar.
        const auto keyToMenu = [](Qt::Key key) {
            QWidget *to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
            QVERIFY(to);
            QTest::keyClick(to, key);
        };
        QTest::keyClick(line, action == u"Alt+W" ? Qt::Key_W : Qt::Key_F, Qt::AltModifier);
        QVERIFY2(QApplication::activePopupWidget(), "no menu opened");
        QCoreApplication::processEvents();
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'|')));
        if (saving) {
            keyToMenu(Qt::Key_S);
        } else {
            // Escape closes the menu and then leaves the menu bar.
            for (int i = 0; i < 3 && !line->hasFocus(); ++i)
                keyToMenu(Qt::Key_Escape);
            QVERIFY(line->hasFocus());
            QCoreApplication::processEvents();
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'|')));
            QCOMPARE(box->Text(), QString());
            // The window active again, the input method is asked for it.
            QVERIFY(activate(p.main.get()));
            QGuiApplication::inputMethod()->commit();
        }
    }
    QCoreApplication::processEvents();
    tell(QStringLiteral("ask commit"));
    QVERIFY(!inMenu);
    const QString empty = box->Tag() + ApplicationForm::kEmptyMessage;
    if (asked == u"commit" || action == u"文件 > 保存") {
        QCOMPARE(box->Text(), QStringLiteral("中文"));
        QVERIFY2(!shown.contains(empty), qPrintable(shown.join(u'|')));
        QVERIFY(box->BackColor() != kRed);
        if (saving) {
            QFile saved(path);
            QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(shown.join(u'|')));
            QVERIFY(saved.readAll().contains(toCodePage936(QStringLiteral("<![CDATA[中文]]>"))));
        }
    } else {
        QCOMPARE(box->Text(), QString());
        QCOMPARE(shown.count(empty), 1);
        QCOMPARE(box->BackColor(), kRed);
        if (saving) {
            QCOMPARE(shown.last(), QStringLiteral("存在不得为空的数据项没有输入信息，请先更改后再行保存！"));
            QVERIFY(!QFile::exists(path));
        }
    }
    // Nothing is left composing: another composition goes in as ever.
    box->SetFocus();
    tell(QStringLiteral("commit %E6%96%87"));
    QVERIFY(box->Text().endsWith(QStringLiteral("文")));
}

void TstInputMethod::cancelledCompositionStaysCancelled_data()
{
    // `ab` and 中 composed after it, then the composition ends with nothing
    // committed: the input method hides it as the toolkit's IBus plugin does
    // (which keeps it, and commits it when next asked), or empties it. The
    // focus then leaves the box (Tab, a click on another box, another window
    // made active): the box keeps `ab`. With nothing cancelled, the same
    // focus change commits the composition, as before.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("ended");
    QTest::addColumn<QString>("way");
    const char *sorts[] = {"one-line without a limit", "lines without a limit"};
    const char *ends[] = {"hide", "preedit", ""};
    for (const FormKind &kind : formKinds()) {
        for (const char *sort : sorts) {
            for (const char *ended : ends) {
                for (const char *way : {"Tab", "a click on another box", "another window"})
                    QTest::addRow("%s, %s, %s, %s", kind.key, sort, *ended ? ended : "still composing", way)
                        << QString::fromLatin1(kind.key) << QString::fromLatin1(sort) << QString::fromLatin1(ended)
                        << QString::fromLatin1(way);
            }
        }
    }
    for (const char *ended : ends) {
        for (const char *way : {"a click on another box", "another window"})
            QTest::addRow("the document window, %s, %s", *ended ? ended : "still composing", way)
                << QString() << QString() << QString::fromLatin1(ended) << QString::fromLatin1(way);
    }
}

void TstInputMethod::cancelledCompositionStaysCancelled()
{
    QFETCH(QString, kind);
    QFETCH(QString, sort);
    QFETCH(QString, ended);
    QFETCH(QString, way);
    Kept &k = kept(kind);
    const Editing e = k.focus(sort);
    QVERIFY(e.editor());
    QVERIFY(e.editor()->hasFocus());
    e.setText(QStringLiteral("ab"));
    e.putCursor(2);
    tell(QStringLiteral("preedit %E4%B8%AD"));
    if (!ended.isEmpty())
        tell(ended);
    QCOMPARE(e.text(), QStringLiteral("ab"));
    // Where the focus goes: another box of the form on the same page, or the
    // editor of another document window.
    QWidget *other = nullptr;
    std::unique_ptr<Kept> second;
    if (e.box) {
        for (Control *c : k.form->Controls()) {
            auto *b = dynamic_cast<TextBox *>(c);
            if (b && b != e.box && b->Enabled() && b->editor()->isVisible())
                other = b->editor();
        }
        if (!other)
            other = k.form->tbsOptions()->widget();
    } else {
        k.p.main->toolbarButton(QStringLiteral("新建"))->trigger();
        other = k.p.main->activeDocument()->rtfText();
        k.p.main->activeDocument()->close();
        e.editor()->setFocus();
    }
    QVERIFY(other);
    if (way == u"Tab") {
        QTest::keyClick(e.editor(), Qt::Key_Tab);
        QVERIFY(!e.editor()->hasFocus());
    } else if (way == u"a click on another box") {
        QWidget *at = mouseTarget(other);
        QTest::mouseClick(at, Qt::LeftButton, {}, at->rect().center());
        QVERIFY(!e.editor()->hasFocus());
    } else {
        QWidget window;
        window.resize(100, 100);
        window.show();
        QVERIFY(activate(&window));
        QVERIFY(activate(k.p.main.get()));
    }
    QCoreApplication::processEvents();
    QCOMPARE(e.text(), ended.isEmpty() ? QStringLiteral("ab中") : QStringLiteral("ab"));
    // A composition after it goes in as ever.
    e.editor()->setFocus();
    e.putCursor(int(e.text().size()));
    tell(QStringLiteral("preedit %E6%96%87"));
    tell(QStringLiteral("commit %E6%96%87"));
    QVERIFY(e.text().endsWith(QStringLiteral("文")));
    e.setText({});
}

void TstInputMethod::cancelledOverARequiredBox_data()
{
    QTest::addColumn<QString>("kind");
    for (const FormKind &kind : formKinds())
        QTest::newRow(kind.key) << QString::fromLatin1(kind.key);
}

void TstInputMethod::cancelledOverARequiredBox()
{
    // A required box's whole text selected, 中 composed over it, the
    // composition hidden as the toolkit's IBus plugin hides it (Escape): the
    // box is empty, red, and says so, once; after the next Tab it is still
    // empty and says nothing more.
    QFETCH(QString, kind);
    Kept &k = kept(kind);
    TextBox *box = nullptr;
    for (Control *c : k.form->Controls()) {
        auto *b = dynamic_cast<TextBox *>(c);
        if (b && b->Enabled() && !b->MultiLine() && b->ToolTipText().contains(QStringLiteral("不得为空"))) {
            box = b;
            break;
        }
    }
    QVERIFY(box);
    selectPageOf(*k.form, box);
    box->SetFocus();
    box->setText(QStringLiteral("100000"));
    auto *line = qobject_cast<QLineEdit *>(box->editor());
    QVERIFY(line && line->hasFocus());
    line->selectAll();
    QStringList &shown = k.p.world.messages->shown;
    shown.clear();
    tell(QStringLiteral("preedit %E4%B8%AD"));
    tell(QStringLiteral("hide"));
    QCoreApplication::processEvents();
    const QString empty = box->Tag() + ApplicationForm::kEmptyMessage;
    QCOMPARE(shown, QStringList{empty});
    QCOMPARE(box->Text(), QString());
    QCOMPARE(box->BackColor(), kRed);
    QVERIFY(line->hasFocus());
    QTest::keyClick(line, Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(box->Text(), QString());
    QCOMPARE(shown, QStringList{empty});
    box->setText(QStringLiteral("100000"));
}

void TstInputMethod::randomWalk_data()
{
    // Input-method commands, keys, undo and redo in a random order, as a
    // user and an input method might mix them: the text stays whole after
    // every step (no lone CR or LF, no half of a character beyond the BMP),
    // and so does a one-line box's cursor and selection. Seeds fixed, so a
    // failure comes back.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<quint32>("seed");
    const char *sorts[] = {"one-line without a limit", "one-line with a limit", "lines without a limit"};
    for (quint32 seed = 1; seed <= 40; ++seed) {
        const FormKind &kind = formKinds()[seed % formKinds().size()];
        for (const char *sort : sorts)
            QTest::addRow("%s, %s, seed %u", kind.key, sort, seed)
                << QString::fromLatin1(kind.key) << QString::fromLatin1(sort) << seed;
        QTest::addRow("the document window, seed %u", seed) << QString() << QString() << seed;
    }
}

void TstInputMethod::randomWalk()
{
    QFETCH(QString, kind);
    QFETCH(QString, sort);
    QFETCH(quint32, seed);
    const Editing e = kept(kind).focus(sort);
    QVERIFY(e.editor());
    QRandomGenerator random(seed);
    const QStringList texts{QStringLiteral("x"), QStringLiteral("😀"), QStringLiteral("中"), QStringLiteral("a%0D%0Ab"),
                            QStringLiteral("𠀀z"), QString()};
    const QStringList keys{QStringLiteral("Delete"),      QStringLiteral("Backspace"), QStringLiteral("ctrl+Delete"),
                           QStringLiteral("ctrl+Backspace"), QStringLiteral("ctrl+x"),   QStringLiteral("ctrl+z"),
                           QStringLiteral("ctrl+shift+z"), QStringLiteral("Left"),      QStringLiteral("Right"),
                           QStringLiteral("shift+Left"),   QStringLiteral("Home"),      QStringLiteral("End")};
    const QStringList asks{QStringLiteral("commit"), QStringLiteral("drop"), QStringLiteral("twice")};
    e.setText(QStringLiteral("甲\r\n😀乙"));
    auto *line = qobject_cast<QLineEdit *>(e.editor());
    QStringList done;
    for (int step = 0; step < 300; ++step) {
        const auto pick = [&](int n) { return int(random.bounded(n)); };
        QString what;
        switch (pick(7)) {
        case 0:
            what = QStringLiteral("preedit ") + texts[pick(texts.size())];
            break;
        case 1:
            what = QStringLiteral("commit %1 %2 %3")
                       .arg(texts[pick(texts.size())], QString::number(pick(9) - 4), QString::number(pick(5)));
            break;
        case 2:
            what = QStringLiteral("select %1 %2").arg(pick(8)).arg(pick(5) - 2);
            break;
        case 3:
            what = pick(2) ? QStringLiteral("hide") : QStringLiteral("ask ") + asks[pick(asks.size())];
            break;
        case 4:
            QGuiApplication::inputMethod()->commit();
            done << QStringLiteral("(commit asked)");
            break;
        default: {
            const QString name = keys[pick(keys.size())];
            const QKeySequence key(name);
            QTest::keyClick(e.editor(), key[0].key(), key[0].keyboardModifiers());
            done << name;
        }
        }
        if (!what.isEmpty()) {
            tell(what);
            done << what;
        }
        const QString text = e.text();
        QVERIFY2(whole(text), qPrintable(done.join(u'|') + QStringLiteral(" -> ") + encoded(text)));
        if (line) {
            const auto wholeAt = [&](int at) { return at >= 0 && at <= line->text().size() && whole(line->text().left(at)); };
            const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
            const int end = start + int(line->selectedText().size());
            QVERIFY2(wholeAt(line->cursorPosition()) && wholeAt(start) && wholeAt(end),
                     qPrintable(done.join(u'|') + QStringLiteral(" -> cursor %1").arg(line->cursorPosition())));
        }
        if (e.text().size() > 200)
            e.setText(QStringLiteral("甲\r\n😀乙"));
    }
    tell(QStringLiteral("ask commit"));
    QGuiApplication::inputMethod()->commit();
    e.setText({});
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
