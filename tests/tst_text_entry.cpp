// Every way text enters a box of every kind of form, and the document window:
// a drop and an input method's commit take the way typing and pasting do
// (line breaks as CR LF, the box's limit, its check), a disabled box takes
// nothing by any way, one undo takes back each edit, a paste or a key costs
// work in proportion to what it brings and none for what the box already
// holds. Rich text from outside has a program of its own (tst_rich_text).

#include "CodePage.h"
#include "FilingFile.h"
#include "FormKinds.h"
#include "HeapWatch.h"
#include "LineBreaks.h"
#include "Pasting.h"
#include "frmDocument.h"

#include <QInputMethodEvent>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QtTest>

#include <limits>

using namespace qv;
using namespace qv::test;

namespace {

// What a drag carries: from a text editor of the program, its selection as
// text and as rich text; from another program, text alone.
std::unique_ptr<QMimeData> dragOf(const QString &text, bool fromTheProgram)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    if (fromTheProgram)
        data->setHtml(QTextDocumentFragment::fromPlainText(text).toHtml());
    return data;
}

// An input method composes the text, then commits it.
void commit(QWidget *editor, const QString &text)
{
    QInputMethodEvent composing(text, {});
    QApplication::sendEvent(editor, &composing);
    QInputMethodEvent done;
    done.setCommitString(text);
    QApplication::sendEvent(editor, &done);
}

// Types a text one key at a time; a line break is the Return key.
void typeKeys(QWidget *editor, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c == u'\n' ? Qt::Key_Return : 0, Qt::NoModifier,
                        c == u'\n' ? QStringLiteral("\r") : QString(c));
        QApplication::sendEvent(editor, &press);
    }
}

// Edits the text of an editor, its whole text selected, as a row names the
// edit: typing one key past the room the box has, a paste past it, a paste of
// lines or of rich text, a drop or an input method's commit.
void editBy(const QString &edit, QWidget *editor, int room)
{
    if (edit.startsWith(u"typing")) {
        typeKeys(editor, QString(room + 5, u'字'));
    } else if (edit == u"a paste cut at the limit") {
        QGuiApplication::clipboard()->setText(QString(room + 40, u'贴'));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else if (edit == u"a paste of lines") {
        QGuiApplication::clipboard()->setText(QStringLiteral("甲\n乙\n丙"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else if (edit == u"a paste of rich text") {
        auto *data = new QMimeData;
        data->setText(QStringLiteral("粗"));
        data->setHtml(QStringLiteral("<p><b>粗</b></p><p>二</p>"));
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else if (edit == u"a drop") {
        const auto data = dragOf(QStringLiteral("拖\n放"), true);
        QVERIFY(dropOn(editor, *data) != Qt::IgnoreAction);
    } else {
        commit(editor, QStringLiteral("输\n入"));
    }
}

void selectAll(QWidget *editor) { QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier); }

void putCursorAtStart(QWidget *editor)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setCursorPosition(0);
    else
        static_cast<QTextEdit *>(editor)->moveCursor(QTextCursor::Start);
}

QList<TextBox *> boxesOf(const ApplicationForm &form, bool enabled)
{
    QList<TextBox *> boxes;
    for (Control *c : form.Controls()) {
        auto *box = dynamic_cast<TextBox *>(c);
        if (box && box->Enabled() == enabled && box != form.textVerifyCode())
            boxes << box;
    }
    return boxes;
}

// The first box that takes text of each sort the form has: one-line or
// multi-line, with a limit of its own or without.
QList<TextBox *> oneOfEachSort(const ApplicationForm &form)
{
    QList<TextBox *> chosen;
    for (const bool multi : {false, true}) {
        for (const bool limited : {false, true}) {
            for (TextBox *box : boxesOf(form, true)) {
                if (box->MultiLine() == multi && (box->MaxLength() > 0) == limited) {
                    chosen << box;
                    break;
                }
            }
        }
    }
    return chosen;
}

// The first box without a limit of its own in which lines can be typed.
TextBox *freeMultiLineBox(const ApplicationForm &form)
{
    for (TextBox *box : boxesOf(form, true)) {
        if (box->MultiLine() && box->MaxLength() == 0)
            return box;
    }
    return nullptr;
}

QStringList kinds()
{
    QStringList k;
    for (const FormKind &kind : formKinds())
        k << QString::fromLatin1(kind.key);
    return k;
}

// A row for every kind of form.
void kindRows()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : kinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

// A form of a kind made by the New command of a program with the system's
// clipboard, with everything ticked that enables a box.
struct Made {
    ProgramWithClipboard p;
    ApplicationForm *form = nullptr;
    explicit Made(const QString &kind, bool ticked = true)
    {
        p.main->menuItem(formKind(kind)->newItem())->trigger();
        form = p.main->activeForm();
        if (form && ticked)
            tickEverything(*form);
    }
};

// What Save writes, Open reads back unchanged.
void checkRoundTrip(Made &m)
{
    m.p.main->menuItem(formKind(m.form->definition().kind)->newItem())->trigger();
    ApplicationForm *reread = m.p.main->activeForm();
    QVERIFY(reread && reread != m.form);
    ReadFilingXmlBytes(FilingXmlBytes(*m.form), *reread);
    for (TextBox *box : boxesOf(*m.form, true)) {
        QVERIFY2(static_cast<TextBox *>(reread->control(box->Name(), box->Index()))->Text() == box->Text(),
                 qPrintable(nameOf(box)));
    }
}

// A one-line box without a limit of its own and one with a limit, of a form.
QList<TextBox *> oneLineBoxes(const ApplicationForm &form)
{
    QList<TextBox *> chosen;
    for (const bool limited : {false, true}) {
        for (TextBox *box : boxesOf(form, true)) {
            if (!box->MultiLine() && (limited ? box->MaxLength() >= 10 : box->MaxLength() == 0)) {
                chosen << box;
                break;
            }
        }
    }
    return chosen;
}

// A point of a one-line editor where a click puts the editor's own cursor
// at a position of its text: the middle of the editor's height, the first
// pixel across that the editor maps to that position.
QPoint pointAt(QLineEdit *line, int position)
{
    for (int x = 0; x < line->width(); ++x) {
        const QPoint p(x, line->height() / 2);
        if (line->cursorPositionAt(p) == position)
            return p;
    }
    return {-1, -1};
}

// Whether no CR stands without an LF after it and no LF without a CR before
// it: what a CR LF file holds where every line break is whole.
bool lineBreaksWhole(const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))
            return false;
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return false;
    }
    return true;
}

// Does to a one-line box holding 甲 CR LF 乙 (a paste of 甲 LF 乙, its cursor
// at the end) what a row names, step by step: keys ("Home", "shift+Left",
// "ctrl+Delete", "ctrl+x", "ctrl+v" pasting P, "type X", "paste X"), a
// click, a drop of P or a mouse selection ("click between", "drop between",
// "select from the start to between", "select from the end to between"),
// "between" being where the editor's own cursor would stand between the CR
// and the LF. After each step `check` runs, where a row gives one.
void doSteps(QLineEdit *line, const QStringList &steps, const std::function<void(const QString &)> &check = {})
{
    for (const QString &step : steps) {
        const QPoint between = step.contains(u"between") ? pointAt(line, 2) : QPoint();
        QVERIFY2(between.x() >= 0, "no point of the editor stands between the CR and the LF");
        if (step.startsWith(u"type ")) {
            QTest::keyClicks(line, step.mid(5));
        } else if (step.startsWith(u"paste ")) {
            QGuiApplication::clipboard()->setText(step.mid(6));
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        } else if (step == u"ctrl+v") {
            QGuiApplication::clipboard()->setText(QStringLiteral("P"));
            QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        } else if (step == u"click between") {
            QTest::mouseClick(line, Qt::LeftButton, {}, between);
        } else if (step == u"drop between") {
            const auto data = dragOf(QStringLiteral("P"), false);
            QVERIFY(dropOn(line, *data, between) != Qt::IgnoreAction);
        } else if (step.startsWith(u"select from the ")) {
            const QPoint from = pointAt(line, step.contains(u"start") ? 0 : line->text().size());
            QTest::mousePress(line, Qt::LeftButton, {}, from);
            QTest::mouseMove(line, between);
            QTest::mouseRelease(line, Qt::LeftButton, {}, between);
        } else {
            const QKeySequence key(step);
            QVERIFY2(key.count() == 1, qPrintable(step));
            QTest::keyClick(line, key[0].key(), key[0].keyboardModifiers());
        }
        if (check)
            check(step);
        if (QTest::currentTestFailed())
            return;
    }
}

// Whether no position of a text stands in the middle of a line break of it.
bool whole(const QString &text, qsizetype at) { return !(at > 0 && at < text.size() && text[at - 1] == u'\r' && text[at] == u'\n'); }

// Whether a one-line editor's cursor and selection are ones a user can have:
// inside the text, on whole characters, the cursor at an end of the selection.
QString unsound(const QLineEdit *line)
{
    const QString text = line->text();
    const int cursor = line->cursorPosition();
    if (cursor < 0 || cursor > text.size() || !whole(text, cursor))
        return QStringLiteral("the cursor at %1 of %2").arg(cursor).arg(text.size());
    if (!line->hasSelectedText())
        return {};
    const int start = line->selectionStart(), end = start + line->selectionLength();
    if (start < 0 || end > text.size() || !whole(text, start) || !whole(text, end) || (cursor != start && cursor != end))
        return QStringLiteral("a selection from %1 to %2 of %3, the cursor at %4").arg(start).arg(end).arg(text.size()).arg(cursor);
    return {};
}

// Puts an editor's cursor at a position of its text: -1 its end.
void putCursor(QWidget *editor, int position)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setCursorPosition(position < 0 ? int(line->text().size()) : position);
        return;
    }
    auto *text = static_cast<QTextEdit *>(editor);
    QTextCursor c(text->document());
    c.setPosition(position < 0 ? text->document()->characterCount() - 1 : position);
    text->setTextCursor(c);
}

// An input method's commit of a text in place of `length` characters from
// `start` characters after the cursor.
void commitOver(QWidget *editor, const QString &text, int start, int length)
{
    QInputMethodEvent event;
    event.setCommitString(text, start, length);
    QApplication::sendEvent(editor, &event);
}

// Where the editor draws its cursor standing at a position of its text,
// across the editor: the column of the editor's image that the cursor there
// changes, against the cursor at the text's start and at its end.
int drawnCursorAt(QLineEdit *line, int position)
{
    const auto image = [line](int at) {
        line->setCursorPosition(at);
        return line->grab().toImage();
    };
    const QImage here = image(position), start = image(0), end = image(int(line->text().size()));
    QList<int> columns;
    for (int x = 0; x < here.width(); ++x) {
        bool fromStart = false, fromEnd = false;
        for (int y = 0; y < here.height(); ++y) {
            fromStart = fromStart || here.pixel(x, y) != start.pixel(x, y);
            fromEnd = fromEnd || here.pixel(x, y) != end.pixel(x, y);
        }
        if (fromStart && fromEnd)
            columns << x;
    }
    return columns.isEmpty() || columns.last() - columns.first() > 2 ? -1 : columns.first();
}

// The first enabled box of a form that a row names by its sort: "one-line"
// or "lines", "without a limit" or "with a limit".
TextBox *boxOfSort(const ApplicationForm &form, const QString &sort)
{
    for (TextBox *box : oneOfEachSort(form)) {
        if (box->MultiLine() == sort.startsWith(u"lines") && (box->MaxLength() > 0) == sort.endsWith(u"with a limit"))
            return box;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(Qt::DropAction)

class TstTextEntry : public QObject {
    Q_OBJECT
private slots:
    void everyWayIn_data();
    void everyWayIn();
    void lineBreakIsOneCharacter_data();
    void lineBreakIsOneCharacter();
    void replacingCommitCountsWhatItReplaces_data();
    void replacingCommitCountsWhatItReplaces();
    void undoAfterEmptyingARequiredBox_data();
    void undoAfterEmptyingARequiredBox();
    void pasteAmidTypingIsAStepOfItsOwn_data();
    void pasteAmidTypingIsAStepOfItsOwn();
    void dropThatDoesNotFitStaysWhereItCameFrom_data();
    void dropThatDoesNotFitStaysWhereItCameFrom();
    void documentWindowTakesDropsAndInputMethods();
    void disabledBoxTakesNothing_data();
    void disabledBoxTakesNothing();
    void undoTakesBackEachEdit_data();
    void undoTakesBackEachEdit();
    void documentUndoTakesBackEachEdit_data();
    void documentUndoTakesBackEachEdit();
    void workGrowsWithWhatComesInAlone_data();
    void workGrowsWithWhatComesInAlone();
    void replacingCommitInEveryBox_data();
    void replacingCommitInEveryBox();
    void commitRanges_data();
    void commitRanges();
    void commitsReplaceTheRangeNamed_data();
    void commitsReplaceTheRangeNamed();
    void inputMethodSelectionTakesWholeLineBreaks_data();
    void inputMethodSelectionTakesWholeLineBreaks();
    void inputMethodSelectionTakesWholeCharacters_data();
    void inputMethodSelectionTakesWholeCharacters();
    void redoLeavesTheCursorWhereItIsSeen_data();
    void redoLeavesTheCursorWhereItIsSeen();
    void pointerLandsWhereItPoints_data();
    void pointerLandsWhereItPoints();
    void deletingAComposingBox_data();
    void deletingAComposingBox();
    void deletingAComposingDocumentWindow();
    void cleanupTestCase() { m_made.reset(); }

private:
    // A form of a kind kept for the rows of that kind, which come one after
    // another: made anew when the kind changes.
    Made &madeOf(const QString &kind)
    {
        if (!m_made || m_made->form->definition().kind != kind.toLatin1())
            m_made = std::make_unique<Made>(kind);
        return *m_made;
    }
    std::unique_ptr<Made> m_made;

    // The editor a row names: the first enabled box of a sort of a kind's
    // form, its page shown and the box focused; or, with no kind, the
    // document window's, of a program of its own.
    struct FocusedEditor {
        std::unique_ptr<ProgramWithClipboard> document;
        TextBox *box = nullptr;
        QWidget *editor = nullptr;
    };
    FocusedEditor focusedEditor(const QString &kind, const QString &sort)
    {
        FocusedEditor f;
        if (kind.isEmpty()) {
            f.document = std::make_unique<ProgramWithClipboard>();
            f.document->main->toolbarButton(QStringLiteral("新建"))->trigger();
            f.editor = f.document->main->activeDocument()->rtfText();
            f.editor->setFocus();
            return f;
        }
        Made &m = madeOf(kind);
        f.box = boxOfSort(*m.form, sort);
        if (!f.box)
            return f;
        selectPageOf(*m.form, f.box);
        f.box->SetFocus();
        f.editor = f.box->editor();
        return f;
    }
};

void TstTextEntry::everyWayIn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    for (const QString &kind : kinds()) {
        for (const char *way : {"a drop from a box of the program", "a drop from another program",
                                "an input method's commit", "typing"})
            QTest::addRow("%s, %s", qPrintable(kind), way) << kind << QString::fromLatin1(way);
    }
}

void TstTextEntry::everyWayIn()
{
    // Into every box that takes text: a dropped text goes in where it is
    // dropped, an input method's commit and typing in place of the
    // selection, each line break as CR LF (in a one-line box too, where
    // typing has none), checked as typing is; Save writes it and Open reads
    // it back unchanged.
    QFETCH(QString, kind);
    QFETCH(QString, way);
    Made m(kind);
    QVERIFY(m.form);
    const QString offered = QStringLiteral("甲\n乙\r丙");
    int boxes = 0;
    for (TextBox *box : boxesOf(*m.form, true)) {
        selectPageOf(*m.form, box);
        box->SetFocus();
        box->setText(QStringLiteral("种"));
        int changes = 0;
        box->onChange.add([&](int) { ++changes; });
        QString expected;
        if (way.startsWith(u"a drop")) {
            putCursorAtStart(box->editor());
            const auto data = dragOf(offered, way.contains(u"program"));
            QCOMPARE(dropOn(box->editor(), *data), Qt::MoveAction);   // all of it went in
            expected = QStringLiteral("甲\r\n乙\r\n丙种");
        } else if (way.startsWith(u"an input method")) {
            selectAll(box->editor());
            commit(box->editor(), offered);
            expected = QStringLiteral("甲\r\n乙\r\n丙");
        } else {
            selectAll(box->editor());
            typeKeys(box->editor(), QStringLiteral("甲\n乙"));
            expected = box->MultiLine() ? QStringLiteral("甲\r\n乙") : QStringLiteral("甲乙");
        }
        QVERIFY2(box->Text() == expected, qPrintable(nameOf(box) + u' ' + box->Text()));
        // The change handler ran: once for a drop, as for a paste, and once
        // for a composition, once the event that ended it has been handled.
        QCoreApplication::processEvents();
        QVERIFY2(way.startsWith(u"typing") ? changes >= 1 : changes == 1, qPrintable(nameOf(box)));
        ++boxes;
    }
    QVERIFY(boxes > 10);
    QVERIFY(m.p.world.messages->shown.isEmpty());
    checkRoundTrip(m);
}

void TstTextEntry::lineBreakIsOneCharacter_data()
{
    // What the user does, and what the box may then hold: where the pointer
    // between the halves may put the cursor before the line break or after
    // it (which, the rows of pointerLandsWhereItPoints say), both outcomes;
    // what ctrl+x leaves on the clipboard beside each, where it is pressed.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("outcomes");
    QTest::addColumn<QStringList>("cuts");
    struct Row {
        const char *name;
        QStringList steps;
        QStringList outcomes;
        QStringList cuts;
    };
    const QString ab = QStringLiteral("甲乙"), aBreak = QStringLiteral("甲\r\n"), breakB = QStringLiteral("\r\n乙");
    const Row rows[] = {
        {"Right, Delete", {"Home", "Right", "Delete"}, {ab}, {}},
        {"Right twice, Delete", {"Home", "Right", "Right", "Delete"}, {aBreak}, {}},
        {"Right twice, ctrl+Delete", {"Home", "Right", "Right", "Ctrl+Delete"}, {aBreak}, {}},
        {"Right twice, Backspace", {"Home", "Right", "Right", "Backspace"}, {ab}, {}},
        {"Right twice, ctrl+Backspace", {"Home", "Right", "Right", "Ctrl+Backspace"}, {QStringLiteral("乙")}, {}},
        {"Right twice, typing", {"Home", "Right", "Right", "type X"}, {QStringLiteral("甲\r\nX乙")}, {}},
        {"Right twice, a paste", {"Home", "Right", "Right", "ctrl+v"}, {QStringLiteral("甲\r\nP乙")}, {}},
        {"Right twice, Left, Delete", {"Home", "Right", "Right", "Left", "Delete"}, {ab}, {}},
        {"a click between, Delete", {"click between", "Delete"}, {ab, aBreak}, {}},
        {"a click between, ctrl+Delete", {"click between", "Ctrl+Delete"}, {ab, aBreak}, {}},
        {"a click between, Backspace", {"click between", "Backspace"}, {breakB, ab}, {}},
        {"a click between, typing", {"click between", "type X"}, {QStringLiteral("甲X\r\n乙"), QStringLiteral("甲\r\nX乙")}, {}},
        {"a click between, a paste", {"click between", "ctrl+v"}, {QStringLiteral("甲P\r\n乙"), QStringLiteral("甲\r\nP乙")}, {}},
        {"a drop between", {"drop between"}, {QStringLiteral("甲P\r\n乙"), QStringLiteral("甲\r\nP乙")}, {}},
        {"shift+Right onto it, ctrl+x", {"Home", "Right", "Shift+Right", "Ctrl+X"}, {ab}, {QStringLiteral("\r\n")}},
        {"shift+Left onto it, ctrl+x", {"End", "Left", "Shift+Left", "Ctrl+X"}, {ab}, {QStringLiteral("\r\n")}},
        {"shift+Left onto it, Delete", {"End", "Left", "Shift+Left", "Delete"}, {ab}, {}},
        {"shift+Right onto it and back, Delete", {"Home", "Right", "Shift+Right", "Shift+Left", "Delete"}, {ab}, {}},
        {"a mouse selection from the start ending within it, ctrl+x",
         {"select from the start to between", "Ctrl+X"}, {QStringLiteral("乙"), breakB},
         {QStringLiteral("甲\r\n"), QStringLiteral("甲")}},
        {"a mouse selection from the end ending within it, Delete",
         {"select from the end to between", "Delete"}, {QStringLiteral("甲"), aBreak}, {}},
        {"Right, Delete, ctrl+z, Backspace", {"Home", "Right", "Delete", "Ctrl+Z", "Backspace"}, {ab}, {}},
    };
    for (const QString &kind : kinds()) {
        for (const Row &r : rows)
            QTest::addRow("%s, %s", qPrintable(kind), r.name) << kind << r.steps << r.outcomes << r.cuts;
    }
}

void TstTextEntry::lineBreakIsOneCharacter()
{
    // In a one-line box a line break, shown as two spaces, is one character
    // to every key, click and selection: the cursor never stands between its
    // CR and its LF, a selection never holds one of them alone, and what a
    // key takes away takes both. Save writes only whole line breaks (CR LF,
    // code page 936), and Open reads back what the box holds.
    QFETCH(QString, kind);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, outcomes);
    QFETCH(QStringList, cuts);
    Made m(kind);
    const QList<TextBox *> boxes = oneLineBoxes(*m.form);
    QCOMPARE(boxes.size(), 2);
    for (TextBox *box : boxes) {
        selectPageOf(*m.form, box);
        box->SetFocus();
        auto *line = qobject_cast<QLineEdit *>(box->editor());
        QVERIFY(line);
        QGuiApplication::clipboard()->setText(QStringLiteral("甲\n乙"));
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->Text(), QStringLiteral("甲\r\n乙"));
        doSteps(line, steps);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(outcomes.contains(box->Text()), qPrintable(nameOf(box) + u' ' + box->Text().toUtf8().toPercentEncoding()));
        if (!cuts.isEmpty())
            QCOMPARE(QGuiApplication::clipboard()->text(), cuts.value(outcomes.indexOf(box->Text()), cuts.first()));
        const QByteArray saved = FilingXmlBytes(*m.form);
        QVERIFY2(lineBreaksWhole(saved), qPrintable(nameOf(box)));
        QVERIFY(saved.contains("<![CDATA[" + toCodePage936(box->Text()) + "]]>"));
        checkRoundTrip(m);
        box->setText({});
    }
}

void TstTextEntry::replacingCommitCountsWhatItReplaces_data()
{
    // An input method commits a text in place of characters before the
    // cursor (reconversion; some Korean and Japanese engines send every
    // syllable so), the cursor at the end of the box's text. FULL stands for
    // as many digits as make `before` as long as the box's limit, a line
    // break counting two; `replaced` counts the editor's characters, a
    // multi-line editor's line break one.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("replaced");
    QTest::addColumn<QString>("after");
    struct Row {
        const char *name;
        bool multiLine;
        const char16_t *before, *commit;
        int replaced;
        const char16_t *after;
    };
    const Row rows[] = {
        {"one-line, full: two for two", false, u"FULLde", u"XY", 2, u"FULLXY"},
        {"one-line, full: three for two, what fits", false, u"FULLde", u"XYZ", 2, u"FULLXY"},
        {"one-line, full: a line break for one character stays out, and the character stays", false, u"FULLde",
         u"\n", 1, u"FULLde"},
        {"one-line: in place of half a line break and what follows, the whole line break", false, u"甲\r\n乙", u"X", 2,
         u"甲X"},
        {"multi-line, full: two for two", true, u"FULLde", u"XY", 2, u"FULLXY"},
        {"multi-line, full: three for a line break and a character, the line break counting two", true, u"FULL\r\ne",
         u"XYZ", 2, u"FULLXYZ"},
    };
    for (const QString &kind : kinds()) {
        for (const Row &r : rows) {
            QTest::addRow("%s, %s", qPrintable(kind), r.name)
                << kind << r.multiLine << QString::fromUtf16(r.before) << QString::fromUtf16(r.commit) << r.replaced
                << QString::fromUtf16(r.after);
        }
    }
}

void TstTextEntry::replacingCommitCountsWhatItReplaces()
{
    // The text a commit replaces counts as room, as a selection does: a box
    // at its limit takes what fits in its place, and where nothing of the
    // commit goes in, nothing it would replace goes away.
    QFETCH(QString, kind);
    QFETCH(bool, multiLine);
    QFETCH(QString, before);
    QFETCH(QString, commit);
    QFETCH(int, replaced);
    QFETCH(QString, after);
    Made m(kind);
    TextBox *box = nullptr;
    for (TextBox *b : oneOfEachSort(*m.form)) {
        if (b->MultiLine() == multiLine && b->MaxLength() >= 10)
            box = b;
    }
    QVERIFY(box);
    const QString digits(box->MaxLength() - (before.size() - 4), u'1');
    const QString held = QString(before).replace(QStringLiteral("FULL"), digits);
    const QString expected = QString(after).replace(QStringLiteral("FULL"), digits);
    selectPageOf(*m.form, box);
    box->SetFocus();
    box->setText(held);
    QCOMPARE(box->Text(), held);
    if (auto *line = qobject_cast<QLineEdit *>(box->editor()))
        line->end(false);
    else
        static_cast<QTextEdit *>(box->editor())->moveCursor(QTextCursor::End);
    QInputMethodEvent event;
    event.setCommitString(commit, -replaced, replaced);
    QApplication::sendEvent(box->editor(), &event);
    QVERIFY2(box->Text() == expected, qPrintable(box->Text().toUtf8().toPercentEncoding()));
    checkRoundTrip(m);
}

void TstTextEntry::undoAfterEmptyingARequiredBox_data()
{
    kindRows();
}

void TstTextEntry::undoAfterEmptyingARequiredBox()
{
    // A required one-line box emptied by Delete over its selected text (its
    // message shown), then a paste: one ctrl+z brings back the empty box the
    // paste was made into, the next the text from before the Delete.
    QFETCH(QString, kind);
    Made m(kind);
    TextBox *box = nullptr;
    for (TextBox *b : boxesOf(*m.form, true)) {
        if (!box && !b->MultiLine() && b->ToolTipText().contains(QStringLiteral("不得为空")))
            box = b;
    }
    QVERIFY(box);
    selectPageOf(*m.form, box);
    box->SetFocus();
    box->setText(QStringLiteral("原来的文字"));
    m.p.world.messages->shown.clear();
    selectAll(box->editor());
    QTest::keyClick(box->editor(), Qt::Key_Delete);
    QVERIFY(box->Text().isEmpty());
    QCOMPARE(m.p.world.messages->shown.size(), 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("贴入"));
    QTest::keyClick(box->editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->Text(), QStringLiteral("贴入"));
    QTest::keyClick(box->editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->Text(), QString());
    QTest::keyClick(box->editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->Text(), QStringLiteral("原来的文字"));
}

void TstTextEntry::pasteAmidTypingIsAStepOfItsOwn_data()
{
    kindRows();
}

void TstTextEntry::pasteAmidTypingIsAStepOfItsOwn()
{
    // In a one-line box, typing, a paste and typing again are three undo
    // steps, as in a bare text editor of the toolkit: the paste joins
    // neither the keys before it nor those after.
    QFETCH(QString, kind);
    Made m(kind);
    for (TextBox *box : oneLineBoxes(*m.form)) {
        selectPageOf(*m.form, box);
        box->SetFocus();
        QTest::keyClicks(box->editor(), QStringLiteral("ab"));
        QGuiApplication::clipboard()->setText(QStringLiteral("贴"));
        QTest::keyClick(box->editor(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClicks(box->editor(), QStringLiteral("c"));
        QCOMPARE(box->Text(), QStringLiteral("ab贴c"));
        for (const char16_t *was : {u"ab贴", u"ab", u""}) {
            QTest::keyClick(box->editor(), Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(box->Text() == QString::fromUtf16(was), qPrintable(nameOf(box) + u' ' + box->Text()));
        }
    }
}

void TstTextEntry::dropThatDoesNotFitStaysWhereItCameFrom_data()
{
    kindRows();
}

void TstTextEntry::dropThatDoesNotFitStaysWhereItCameFrom()
{
    // A box with a limit takes what fits of a dropped text; the drop is then
    // a copy, so that the box it was dragged from keeps all of it.
    QFETCH(QString, kind);
    Made m(kind);
    int boxes = 0;
    for (TextBox *box : boxesOf(*m.form, true)) {
        if (box->MaxLength() == 0)
            continue;
        selectPageOf(*m.form, box);
        box->setText(QStringLiteral("种"));
        const QString dragged = QString(box->MaxLength(), u'长') + QStringLiteral("\n尾");
        const auto data = dragOf(dragged, true);
        QCOMPARE(dropOn(box->editor(), *data), Qt::CopyAction);
        QCOMPARE(box->Text(), QString(box->MaxLength() - 1, u'长') + QStringLiteral("种"));
        ++boxes;
    }
    QVERIFY(boxes > 0);
}

void TstTextEntry::documentWindowTakesDropsAndInputMethods()
{
    // Rich text dropped into the document window keeps its formatting; an
    // input method's commit goes in at the cursor.
    ProgramWithClipboard p;
    p.main->toolbarButton(QStringLiteral("新建"))->trigger();
    QTextEdit *editor = p.main->activeDocument()->rtfText();
    QMimeData data;
    data.setText(QStringLiteral("加粗"));
    data.setHtml(QStringLiteral("<b>加粗</b>"));
    QVERIFY(dropOn(editor, data) != Qt::IgnoreAction);
    QCOMPARE(editor->toPlainText(), QStringLiteral("加粗"));
    editor->selectAll();
    QVERIFY(p.main->activeDocument()->selectionHas(frmDocument::Bold));
    editor->moveCursor(QTextCursor::End);
    commit(editor, QStringLiteral("输入"));
    QCOMPARE(editor->toPlainText(), QStringLiteral("加粗输入"));
}

void TstTextEntry::disabledBoxTakesNothing_data()
{
    kindRows();
}

void TstTextEntry::disabledBoxTakesNothing()
{
    // A box disabled until a choice is ticked takes nothing by any way, with
    // a text in the clipboard and in the selection: no paste, no menu, no
    // drop, no input method's commit, no typing; Save writes it empty.
    QFETCH(QString, kind);
    Made m(kind, false);
    const QList<TextBox *> disabled = boxesOf(*m.form, false);
    QVERIFY(!disabled.isEmpty());
    const Offer offer{Held::Text, QStringLiteral("剪贴板"), QStringLiteral("选中的")};
    for (TextBox *box : disabled) {
        selectPageOf(*m.form, box);
        QWidget *editor = box->editor();
        for (const Way way : kWays) {
            if (way == Way::ContextMenu) {
                hold(*m.p.clipboard, offer);
                const auto [menu, item] = openContextMenu(editor);
                QVERIFY2(!menu, qPrintable(nameOf(box)));
            } else {
                pasteBy(way, editor, *m.p.clipboard, offer);
            }
            QVERIFY2(box->Text().isEmpty(), qPrintable(nameOf(box) + u' ' + QString::fromLatin1(nameOf(way))));
        }
        const auto data = dragOf(QStringLiteral("拖放"), false);
        QCOMPARE(dropOn(editor, *data), Qt::IgnoreAction);
        commit(editor, QStringLiteral("输入法"));
        typeKeys(editor, QStringLiteral("键入"));
        QVERIFY2(box->Text().isEmpty(), qPrintable(nameOf(box)));
    }
    const QString saved = fromCodePage936(FilingXmlBytes(*m.form));
    QVERIFY(saved.contains(QStringLiteral("<![CDATA[")));
    for (const char *taken : {"剪贴板", "选中的", "拖放", "输入法", "键入"})
        QVERIFY(!saved.contains(QString::fromUtf8(taken)));
}

void TstTextEntry::undoTakesBackEachEdit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("edit");
    for (const QString &kind : kinds()) {
        for (const char *edit : {"typing up to the limit", "a paste cut at the limit", "a paste of lines", "a drop",
                                 "an input method's commit"})
            QTest::addRow("%s, %s", qPrintable(kind), edit) << kind << QString::fromLatin1(edit);
    }
}

void TstTextEntry::undoTakesBackEachEdit()
{
    // In every sort of box — one-line and multi-line, with and without a
    // limit — whose whole text is selected: one ctrl+z after a paste (cut or
    // not) or a drop brings back the text as it was, ctrl+shift+z the edit
    // again; after typing or an input method's composition (which takes the
    // selection away first, as in any text editor), ctrl+z again and again
    // does.
    QFETCH(QString, kind);
    QFETCH(QString, edit);
    Made m(kind);
    const QList<TextBox *> sorts = oneOfEachSort(*m.form);
    QVERIFY(sorts.size() >= 3);
    const auto press = [](QWidget *editor, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(editor, Qt::Key_Z, modifiers);
    };
    // Presses a key until the text stops changing.
    const auto pressAll = [&](TextBox *box, Qt::KeyboardModifiers modifiers) {
        for (int i = 0; i < 1000; ++i) {
            const QString before = box->Text();
            press(box->editor(), modifiers);
            if (box->Text() == before)
                return;
        }
    };
    const Qt::KeyboardModifiers undo = Qt::ControlModifier, redo = Qt::ControlModifier | Qt::ShiftModifier;
    for (TextBox *box : sorts) {
        const QString what = nameOf(box);
        selectPageOf(*m.form, box);
        box->SetFocus();
        const QString original = box->MultiLine() ? QStringLiteral("第一行\r\n第二行\r\n第三行") : QStringLiteral("原来的文字");
        box->setText(original);
        QWidget *editor = box->editor();
        selectAll(editor);
        editBy(edit, editor, box->MaxLength() > 0 ? box->MaxLength() : 100);
        if (QTest::currentTestFailed())
            return;
        const QString edited = box->Text();
        QVERIFY2(edited != original, qPrintable(what));
        if (box->MaxLength() > 0 && edit != u"a paste of lines" && edit != u"a drop" && !edit.startsWith(u"an input"))
            QVERIFY2(edited.size() == box->MaxLength(), qPrintable(what + u' ' + edited));
        const bool steps = edit.startsWith(u"typing") || edit.startsWith(u"an input");
        if (steps)
            pressAll(box, undo);
        else
            press(editor, undo);
        QVERIFY2(box->Text() == original, qPrintable(what + u' ' + box->Text()));
        if (steps)
            pressAll(box, redo);
        else
            press(editor, redo);
        QVERIFY2(box->Text() == edited, qPrintable(what + u' ' + box->Text()));
        press(editor, undo);
        if (steps)
            pressAll(box, undo);
        QVERIFY2(box->Text() == original, qPrintable(what + u' ' + box->Text()));
    }
    // Undone step by step, a composition passes through the box without its
    // selection, which a required box reports.
    if (!edit.startsWith(u"an input"))
        QVERIFY(m.p.world.messages->shown.isEmpty());
}

void TstTextEntry::documentUndoTakesBackEachEdit_data()
{
    QTest::addColumn<QString>("edit");
    for (const char *edit : {"a paste of rich text", "a paste of lines", "a drop", "an input method's commit"})
        QTest::newRow(edit) << QString::fromLatin1(edit);
}

void TstTextEntry::documentUndoTakesBackEachEdit()
{
    QFETCH(QString, edit);
    ProgramWithClipboard p;
    p.main->toolbarButton(QStringLiteral("新建"))->trigger();
    QTextEdit *editor = p.main->activeDocument()->rtfText();
    editor->setPlainText(QStringLiteral("第一行\n第二行"));
    editor->selectAll();
    editBy(edit, editor, 100);
    if (QTest::currentTestFailed())
        return;
    const QString edited = editor->toPlainText();
    QVERIFY(edited != QStringLiteral("第一行\n第二行"));
    // A composition takes the selection away as it begins: one step more.
    const int steps = edit.startsWith(u"an input") ? 2 : 1;
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->toPlainText(), QStringLiteral("第一行\n第二行"));
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(editor->toPlainText(), edited);
}

void TstTextEntry::workGrowsWithWhatComesInAlone_data()
{
    kindRows();
}

void TstTextEntry::workGrowsWithWhatComesInAlone()
{
    // A paste of 1 MB in 5,825 lines into a box without a limit is one edit,
    // one change of the text, one run of the change handler and one undo
    // step; a key typed into a box that holds 8 MB is one more. Either takes
    // no more memory than twice what a bare text editor of the toolkit takes
    // for the same (the box used to give every pasted line a format of its
    // own and to rebuild its whole text at every change: memory that grew
    // with the square of the lines, and with the box's text at every key).
    QFETCH(QString, kind);
    Made m(kind);
    TextBox *box = freeMultiLineBox(*m.form);
    QVERIFY(box);
    selectPageOf(*m.form, box);
    box->SetFocus();
    auto *editor = static_cast<QTextEdit *>(box->editor());
    // The bare editor: as large, in the same font, shown.
    QTextEdit bare;
    bare.setAcceptRichText(false);
    bare.setFont(editor->font());
    bare.resize(editor->size());
    bare.show();
    const QString line = QString(59, u'汉') + u'\n';
    const QString pasted = line.repeated(5825);
    QGuiApplication::clipboard()->setText(pasted);
    int handled = 0, changes = 0;
    box->onChange.add([&](int) { ++handled; });
    QObject::connect(editor, &QTextEdit::textChanged, editor, [&] { ++changes; });
#ifdef QV_HEAP_WATCH
    const HeapWatch floor([&] { bare.insertPlainText(pasted); });
    const HeapWatch paste([&] { QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier); });
    QVERIFY2(paste.taken <= 2 * floor.taken,
             qPrintable(QStringLiteral("%1 bytes taken, %2 by a bare editor").arg(paste.taken).arg(floor.taken)));
#else
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
#endif
    QCOMPARE(box->Text().size(), pasted.size() + 5825);
    QCOMPARE(handled, 1);
    QCOMPARE(changes, 1);
    // One undo step: one ctrl+z takes it all back, one ctrl+shift+z brings it again.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(box->Text().isEmpty());
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->Text().size(), pasted.size() + 5825);

    const QString held = line.repeated(4 * 1024 * 1024 / 60);   // 8 MB
    box->setText(held);
    editor->moveCursor(QTextCursor::End);
    bare.setPlainText(held);
    bare.moveCursor(QTextCursor::End);
    handled = 0;
#ifdef QV_HEAP_WATCH
    const HeapWatch floorKey([&] { typeKeys(&bare, QStringLiteral("字")); });
    const HeapWatch key([&] { typeKeys(editor, QStringLiteral("字")); });
    QVERIFY2(key.taken <= 2 * floorKey.taken + 64 * 1024,
             qPrintable(QStringLiteral("%1 bytes taken, %2 by a bare editor").arg(key.taken).arg(floorKey.taken)));
#else
    typeKeys(editor, QStringLiteral("字"));
#endif
    QCOMPARE(handled, 1);
    QVERIFY(box->Text().endsWith(QStringLiteral("\r\n字")));
}

void TstTextEntry::replacingCommitInEveryBox_data()
{
    // Every text box of every kind, as the kinds' tables list them.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    for (const FormKind &kind : formKinds()) {
        for (const ControlRow &row : kind.definition().controls) {
            if (row.kind != ControlKind::TextBox)
                continue;
            const QString name = QString::fromLatin1(row.name);
            QTest::addRow("%s, %s(%d)", kind.key, row.name, row.index)
                << QString::fromLatin1(kind.key) << name << row.index;
        }
    }
}

void TstTextEntry::replacingCommitInEveryBox()
{
    // An input method's commit in place of what is before the cursor, as
    // reconversion and syllable-building engines send it, goes in, in a box
    // with a limit or without, of one line or of lines: Z in place of c after
    // abc typed; 각 in place of 가; XY in place of the last two characters of
    // a full box (a box without a limit holding more than a one-line editor
    // usually takes). Save writes what the box shows.
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(int, index);
    Made &m = madeOf(kind);
    auto *box = static_cast<TextBox *>(m.form->control(name, index));
    QVERIFY(box);
    QVERIFY(box->Enabled());
    selectPageOf(*m.form, box);
    box->SetFocus();
    QWidget *editor = box->editor();

    box->setText({});
    typeKeys(editor, QStringLiteral("abc"));
    QCOMPARE(box->Text(), QStringLiteral("abc"));
    commitOver(editor, QStringLiteral("Z"), -1, 1);
    QCOMPARE(box->Text(), QStringLiteral("abZ"));
    QVERIFY(fromCodePage936(FilingXmlBytes(*m.form)).contains(QStringLiteral("<![CDATA[abZ]]>")));

    box->setText({});
    commit(editor, QStringLiteral("가"));
    commitOver(editor, QStringLiteral("각"), -1, 1);
    QCOMPARE(box->Text(), QStringLiteral("각"));

    const QString full = QString(box->MaxLength() > 0 ? box->MaxLength() - 2 : 40000, u'1') + QStringLiteral("de");
    box->setText(full);
    QCOMPARE(box->Text(), full);
    putCursor(editor, -1);
    commitOver(editor, QStringLiteral("XY"), -2, 2);
    QVERIFY(box->Text() == full.chopped(2) + QStringLiteral("XY"));
    box->setText({});
}

void TstTextEntry::commitRanges_data()
{
    // An input method commits a text in place of a range it names from the
    // cursor: empty, or reaching past either end of the text. The box takes
    // it inside its text, a line break whole (an empty range in a line
    // break's middle stands before it), never with spaces nobody typed, never
    // past its limit. `held` is the box's text (FULL: as many digits as leave
    // `room` characters to the limit, a line break counting two); the cursor
    // stands at `cursor` of the editor's text (-1: its end).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QString>("held");
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("after");
    struct Row {
        const char *name;
        const char *sort;
        const char16_t *held;
        int room, cursor;
        const char16_t *commit;
        int start, length;
        const char16_t *after;
    };
    const Row rows[] = {
        {"after 甲, Y one on, an empty range", "one-line without a limit", u"甲\r\n乙", 0, 1, u"Y", 1, 0, u"甲Y\r\n乙"},
        {"before 乙, Y one back, an empty range", "one-line without a limit", u"甲\r\n乙", 0, 3, u"Y", -1, 0,
         u"甲Y\r\n乙"},
        {"at the end, Y two back, an empty range", "one-line without a limit", u"甲\r\n乙", 0, -1, u"Y", -2, 0,
         u"甲Y\r\n乙"},
        {"before 乙, Y from one back, past the end", "one-line without a limit", u"甲\r\n乙", 0, 3, u"Y", -1, 4,
         u"甲Y"},
        {"at the start, Y from two on, past the end", "one-line without a limit", u"甲\r\n乙", 0, 0, u"Y", 2, 5,
         u"甲Y"},
        {"after 甲, Y from one on, far past the end", "one-line without a limit", u"甲\r\n乙", 0, 1, u"Y", 1, 10,
         u"甲Y"},
        {"at the start, Y over 甲 and half the line break", "one-line without a limit", u"甲\r\n乙", 0, 0, u"Y", 0, 2,
         u"Y乙"},
        {"after ab, Y three on", "one-line without a limit", u"ab", 0, -1, u"Y", 3, 0, u"abY"},
        {"before ab, Y far on, past the end", "one-line without a limit", u"ab", 0, 0, u"Y", 100, 2, u"abY"},
        {"two short of the limit, XY two on", "one-line with a limit", u"FULLabc", 2, -1, u"XY", 2, 0, u"FULLabcXY"},
        {"two short of the limit, XYZ two on, what fits", "one-line with a limit", u"FULLabc", 2, -1, u"XYZ", 2, 0,
         u"FULLabcXY"},
        {"full, XY from one back, past the end, what fits in place of 乙", "one-line with a limit", u"FULL甲\r\n乙", 0,
         -1, u"XY", -1, 5, u"FULL甲\r\nX"},
        {"lines, at the end, Y far back", "lines without a limit", u"甲\r\n乙", 0, -1, u"Y", -10, 0, u"Y甲\r\n乙"},
        {"lines, at the start, Y far on", "lines without a limit", u"甲\r\n乙", 0, 0, u"Y", 10, 0, u"甲\r\n乙Y"},
        {"lines, at the start, Y from two on, past the end", "lines without a limit", u"甲\r\n乙", 0, 0, u"Y", 2, 10,
         u"甲\r\nY"},
        {"lines, full, XY from two back, past the end", "lines with a limit", u"FULLde", 0, -1, u"XY", -2, 5,
         u"FULLXY"},
        // A range reaching back before the text takes only what is there.
        {"at the start, Z over the one before", "one-line without a limit", u"ab", 0, 0, u"Z", -1, 1, u"Zab"},
        {"after a, Y over the two before", "one-line without a limit", u"abcd", 0, 1, u"Y", -2, 2, u"Ybcd"},
        {"at the start, nothing over the two before", "one-line without a limit", u"甲\r\n乙", 0, 0, u"", -2, 2,
         u"甲\r\n乙"},
        {"at the end, Y from as far back as can be, for five", "one-line without a limit", u"甲\r\n乙", 0, -1, u"Y",
         std::numeric_limits<int>::min(), 5, u"Y甲\r\n乙"},
        {"lines, after a, Y over the two before", "lines without a limit", u"abcd", 0, 1, u"Y", -2, 2, u"Ybcd"},
        {"lines, full, at the start, Z over the one before: no room", "lines with a limit", u"FULL", 0, 0, u"Z", -1, 1,
         u"FULL"},
        // A character beyond the BMP is whole, as a line break is.
        {"after a😀, nothing over the one before", "one-line without a limit", u"a😀", 0, -1, u"", -1, 1, u"a"},
        {"after a😀, X over the one before", "one-line without a limit", u"a😀", 0, -1, u"X", -1, 1, u"aX"},
        {"before 😀b, X one on", "one-line without a limit", u"😀b", 0, 0, u"X", 1, 0, u"X😀b"},
        {"full, after 𠀀, XY over the one before", "one-line with a limit", u"FULL𠀀", 0, -1, u"XY", -1, 1, u"FULLXY"},
        {"lines, after a😀, nothing over the one before", "lines without a limit", u"a😀", 0, -1, u"", -1, 1, u"a"},
        {"lines, before 😀b, X one on", "lines without a limit", u"😀b", 0, 0, u"X", 1, 0, u"X😀b"},
    };
    for (const QString &kind : kinds()) {
        for (const Row &r : rows) {
            QTest::addRow("%s, %s", qPrintable(kind), r.name)
                << kind << QString::fromLatin1(r.sort) << QString::fromUtf16(r.held) << r.room << r.cursor
                << QString::fromUtf16(r.commit) << r.start << r.length << QString::fromUtf16(r.after);
        }
    }
}

void TstTextEntry::commitRanges()
{
    QFETCH(QString, kind);
    QFETCH(QString, sort);
    QFETCH(QString, held);
    QFETCH(int, room);
    QFETCH(int, cursor);
    QFETCH(QString, commit);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, after);
    Made &m = madeOf(kind);
    TextBox *box = boxOfSort(*m.form, sort);
    QVERIFY(box);
    const QString digits(qMax(0, box->MaxLength() - room - int(held.size() - 4)), u'1');
    held.replace(QStringLiteral("FULL"), digits);
    after.replace(QStringLiteral("FULL"), digits);
    selectPageOf(*m.form, box);
    box->SetFocus();
    box->setText(held);
    QCOMPARE(box->Text(), held);
    putCursor(box->editor(), cursor);
    commitOver(box->editor(), commit, start, length);
    QVERIFY2(box->Text() == after, qPrintable(box->Text().toUtf8().toPercentEncoding()));
    if (auto *line = qobject_cast<QLineEdit *>(box->editor()))
        QVERIFY2(unsound(line).isEmpty(), qPrintable(unsound(line)));
    const QByteArray saved = FilingXmlBytes(*m.form);
    QVERIFY(lineBreaksWhole(saved));
    QVERIFY(saved.contains("<![CDATA[" + toCodePage936(after) + "]]>"));
    box->setText({});
}

void TstTextEntry::commitsReplaceTheRangeNamed_data()
{
    // Every sort of box of every kind, and the document window.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sort");
    for (const QString &kind : kinds()) {
        for (const char *sort : {"one-line without a limit", "one-line with a limit", "lines without a limit",
                                 "lines with a limit"})
            QTest::addRow("%s, %s", qPrintable(kind), sort) << kind << QString::fromLatin1(sort);
    }
    QTest::newRow("the document window") << QString() << QString();
}

void TstTextEntry::commitsReplaceTheRangeNamed()
{
    // An input method commits Y (twelve of them into a box with a limit), or
    // nothing, in place of the range it names from the cursor: from `start`
    // (six back to six on) for `length` (a negative one, none, one to five,
    // far past the end), the cursor at every whole place of a text or a
    // selection of two characters of it, with the cursor at either end. The
    // box holds what the rule gives, worked out here on the text as the user
    // sees it: the selection goes first; the range named is cut to the text
    // that is left (a range wholly before it stands at its start, one wholly
    // after it at its end), then widened outward to whole characters (a line
    // break in a one-line box is one, a character beyond the BMP is one in
    // every editor; an empty range in the middle of one stands before it);
    // what of the Ys fits the box's limit goes in place of that range, the
    // range and the selection counting as room, a line break as two
    // characters; where none fits, nothing changes at all, nor where nothing
    // is committed over nothing of the text. A box with a limit is full, its
    // text followed by digits.
    QFETCH(QString, kind);
    QFETCH(QString, sort);
    const FocusedEditor f = focusedEditor(kind, sort);
    QWidget *editor = f.editor;
    TextBox *box = f.box;
    QVERIFY(editor);
    auto *line = qobject_cast<QLineEdit *>(editor);
    auto *lines = qobject_cast<QTextEdit *>(editor);
    const int limit = box ? box->MaxLength() : 0;
    // A text in the editor's own form (a multi-line editor's line break is
    // one character) and what the box counts of it (a line break two).
    const auto edited = [&](const QString &boxText) { return line ? boxText : withLf(boxText); };
    const auto counted = [&](QStringView editorText) { return editorText.size() + (line ? 0 : editorText.count(u'\n')); };
    const auto splits = [&](const QString &t, qsizetype i) {
        return i > 0 && i < t.size() &&
               ((line && t[i - 1] == u'\r' && t[i] == u'\n') || (t[i - 1].isHighSurrogate() && t[i].isLowSurrogate()));
    };
    const auto editorText = [&] {
        if (line)
            return line->text();
        QString t = lines->document()->toRawText();
        t.replace(QChar::ParagraphSeparator, u'\n');
        return t;
    };
    const auto setEditorText = [&](const QString &t) {
        if (box) {
            box->setText(line ? t : withCrLf(t));
        } else {
            lines->setPlainText(t);
        }
        QCOMPARE(editorText(), t);
    };
    const auto select = [&](int anchor, int cursor) {
        if (line) {
            line->setSelection(anchor, cursor - anchor);
        } else {
            QTextCursor c(lines->document());
            c.setPosition(anchor);
            c.setPosition(cursor, QTextCursor::KeepAnchor);
            lines->setTextCursor(c);
        }
    };

    const char16_t *texts[] = {u"ab", u"abcd", u"a\r\nb", u"甲\r\n乙", u"\r\nab\r\n", u"a😀b", u"𠀀\r\n😀"};
    int commits = 0;
    for (const char16_t *boxText : texts) {
        QString text = edited(QString::fromUtf16(boxText));
        const qsizetype own = text.size();
        if (limit > 0)
            text += QString(qMax(qsizetype(0), limit - counted(text)), u'1');
        // Every whole place of the text itself, and the end of a full box.
        QList<qsizetype> places;
        for (qsizetype i = 0; i <= own; ++i) {
            if (!splits(text, i))
                places << i;
        }
        if (text.size() > own)
            places << text.size();
        // Where the cursor stands, and the other end of the selection.
        QList<std::pair<qsizetype, qsizetype>> cursors;
        for (qsizetype i = 0; i < places.size(); ++i) {
            cursors.append({places[i], places[i]});
            if (i + 2 < places.size() && places[i + 2] <= own) {
                cursors.append({places[i], places[i + 2]});
                cursors.append({places[i + 2], places[i]});
            }
        }
        for (const auto &[anchor, cursor] : cursors) {
            const qsizetype selFrom = qMin(anchor, cursor), selTo = qMax(anchor, cursor);
            const QString left = text.left(selFrom) + text.mid(selTo);
            for (int start = -6; start <= 6; ++start) {
                for (int length : {-1, 0, 1, 2, 3, 4, 5, 100}) {
                    for (const QString &commit : {limit > 0 ? QStringLiteral("YYYYYYYYYYYY") : QStringLiteral("Y"), QString()}) {
                        if (commit.isEmpty() && length <= 0)
                            continue;
                        // The rule, on the text the user sees.
                        qsizetype from = std::clamp(selFrom + start, qsizetype(0), left.size());
                        qsizetype to = std::clamp(selFrom + start + length, from, left.size());
                        const bool empty = from == to;
                        if (splits(left, from))
                            --from;
                        if (empty)
                            to = from;
                        else if (splits(left, to))
                            ++to;
                        const qsizetype room =
                            limit - counted(text) + counted(text.mid(selFrom, selTo - selFrom)) + counted(left.mid(from, to - from));
                        const bool takesNothing = commit.isEmpty() ? from == to : limit > 0 && room <= 0;
                        const QString expected = takesNothing
                                                     ? text
                                                     : left.left(from) + (limit > 0 ? commit.left(room) : commit) + left.mid(to);

                        setEditorText(text);
                        select(int(anchor), int(cursor));
                        commitOver(editor, commit, start, length);
                        ++commits;
                        const QString after = editorText();
                        if (after != expected) {
                            // Every part apart: a percent-encoded text holds what arg() takes for its markers.
                            const auto shown = [](const QString &t) { return QString::fromLatin1(t.toUtf8().toPercentEncoding()); };
                            QFAIL(qPrintable(QStringLiteral("%1: %2, selected %3 to %4, \"%5\" from %6 for %7: %8 where %9 was expected")
                                                 .arg(box ? nameOf(box) : QStringLiteral("the document window"), shown(text),
                                                      QString::number(anchor), QString::number(cursor), commit,
                                                      QString::number(start), QString::number(length), shown(after),
                                                      shown(expected))));
                        }
                        if (line)
                            QVERIFY2(unsound(line).isEmpty(), qPrintable(unsound(line)));
                    }
                }
            }
        }
    }
    QVERIFY(commits > 5000);
    if (box)
        box->setText({});
}

void TstTextEntry::inputMethodSelectionTakesWholeLineBreaks_data()
{
    // An input method selects a range of a one-line box holding 甲 CR LF 乙,
    // its cursor at the end, from `start` for `length` (back where negative);
    // the selection the box then holds, as the user sees it: from `from` to
    // `to` of the text, a line break all or none.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    struct Row {
        const char *name;
        int start, length, from, to;
    };
    const Row rows[] = {
        {"from its middle back over the CR", 2, -1, 1, 3},
        {"from its middle on over the LF and 乙", 2, 2, 1, 4},
    };
    for (const QString &kind : kinds()) {
        for (const Row &r : rows)
            QTest::addRow("%s, %s", qPrintable(kind), r.name) << kind << r.start << r.length << r.from << r.to;
    }
}

void TstTextEntry::inputMethodSelectionTakesWholeLineBreaks()
{
    QFETCH(QString, kind);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, from);
    QFETCH(int, to);
    Made &m = madeOf(kind);
    for (TextBox *box : oneLineBoxes(*m.form)) {
        selectPageOf(*m.form, box);
        box->SetFocus();
        auto *line = qobject_cast<QLineEdit *>(box->editor());
        box->setText(QStringLiteral("甲\r\n乙"));
        line->end(false);
        QInputMethodEvent select({}, {QInputMethodEvent::Attribute(QInputMethodEvent::Selection, start, length)});
        QApplication::sendEvent(line, &select);
        QVERIFY2(unsound(line).isEmpty(), qPrintable(nameOf(box) + u' ' + unsound(line)));
        QCOMPARE(line->selectionStart(), from);
        QCOMPARE(line->selectionLength(), to - from);
        // What a cut takes is what was selected, and the rest stays whole.
        QTest::keyClick(line, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("甲\r\n乙").mid(from, to - from));
        QVERIFY(lineBreaksWhole(box->Text().toUtf8()));
        box->setText({});
    }
}

void TstTextEntry::inputMethodSelectionTakesWholeCharacters_data()
{
    // An input method puts the cursor, or one end of a selection, between the
    // halves of 😀 in a<😀>b, the cursor having stood at the end; the next key
    // goes where the cursor is then: before 😀, the way the cursor went, or in
    // place of a selection widened to the whole 😀. Every sort of box of
    // every kind, and the document window.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("after");
    struct Row {
        const char *name;
        int start, length;
        const char16_t *after;
    };
    const Row rows[] = {
        {"the cursor into 😀", 2, 0, u"aX😀b"},
        {"from b back into 😀", 3, -1, u"aXb"},
        {"from inside 😀 on over b", 2, 2, u"aX"},
    };
    QStringList sorts{QStringLiteral("one-line without a limit"), QStringLiteral("lines without a limit")};
    for (const Row &r : rows) {
        for (const QString &kind : kinds()) {
            for (const QString &sort : sorts)
                QTest::addRow("%s, %s, %s", qPrintable(kind), qPrintable(sort), r.name)
                    << kind << sort << r.start << r.length << QString::fromUtf16(r.after);
        }
        QTest::addRow("the document window, %s", r.name)
            << QString() << QString() << r.start << r.length << QString::fromUtf16(r.after);
    }
}

void TstTextEntry::inputMethodSelectionTakesWholeCharacters()
{
    QFETCH(QString, kind);
    QFETCH(QString, sort);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, after);
    const FocusedEditor f = focusedEditor(kind, sort);
    QWidget *editor = f.editor;
    TextBox *box = f.box;
    QVERIFY(editor);
    const QString held = QStringLiteral("a😀b");
    if (box)
        box->setText(held);
    else
        static_cast<QTextEdit *>(editor)->setPlainText(held);
    putCursor(editor, -1);
    QInputMethodEvent select({}, {QInputMethodEvent::Attribute(QInputMethodEvent::Selection, start, length)});
    QApplication::sendEvent(editor, &select);
    typeKeys(editor, QStringLiteral("X"));
    const QString text = box ? box->Text() : static_cast<QTextEdit *>(editor)->toPlainText();
    QVERIFY2(text == after, qPrintable(QString::fromLatin1(text.toUtf8().toPercentEncoding())));
    if (box)
        box->setText({});
}

void TstTextEntry::redoLeavesTheCursorWhereItIsSeen_data()
{
    // What the user does in a one-line box, key by key; what the box then
    // holds. After each undo and redo the cursor and the selection are ones a
    // user can see: inside the text, on whole characters.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");
    const QStringList word = {"type hello world", "Home", "Right", "Right", "Right", "Right", "Right", "Right",
                              "type a", "Ctrl+Backspace", "Ctrl+Z"};
    struct Row {
        const char *name;
        QStringList steps;
        const char16_t *after;
    };
    const Row rows[] = {
        {"a letter typed into hello world, taken by ctrl+Backspace, undone, redone, Delete",
         word + QStringList{"Ctrl+Shift+Z", "Delete"}, u"hello orld"},
        {"the same with Right between the undo and the redo", word + QStringList{"Right", "Ctrl+Shift+Z", "Delete"},
         u"hello orld"},
        {"the same with Left between the undo and the redo", word + QStringList{"Left", "Ctrl+Shift+Z", "Delete"},
         u"hello orld"},
        {"the same with Left and Right between the undo and the redo",
         word + QStringList{"Left", "Right", "Ctrl+Shift+Z", "Delete"}, u"hello orld"},
        {"甲 LF 乙 pasted, 甲 selected and deleted, undone, redone, Delete",
         {"paste 甲\n乙", "Home", "Right", "Shift+Left", "Delete", "Ctrl+Z", "Ctrl+Shift+Z", "Delete"}, u"乙"},
        {"a letter typed at the start of ab, taken by ctrl+Backspace, undone, redone, Delete, typing",
         {"type ab", "Home", "type a", "Ctrl+Backspace", "Ctrl+Z", "Ctrl+Shift+Z", "Delete", "type X"}, u"Xb"},
    };
    for (const QString &kind : kinds()) {
        for (const Row &r : rows)
            QTest::addRow("%s, %s", qPrintable(kind), r.name) << kind << r.steps << QString::fromUtf16(r.after);
    }
}

void TstTextEntry::redoLeavesTheCursorWhereItIsSeen()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);
    Made &m = madeOf(kind);
    for (TextBox *box : oneLineBoxes(*m.form)) {
        selectPageOf(*m.form, box);
        box->SetFocus();
        auto *line = qobject_cast<QLineEdit *>(box->editor());
        box->setText({});
        doSteps(line, steps, [&](const QString &step) {
            if (step.startsWith(u"Ctrl+Z") || step.startsWith(u"Ctrl+Shift+Z"))
                QVERIFY2(unsound(line).isEmpty(), qPrintable(QStringLiteral("%1, %2: %3").arg(nameOf(box), step, unsound(line))));
        });
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(box->Text() == after, qPrintable(nameOf(box) + u' ' + box->Text().toUtf8().toPercentEncoding()));
        box->setText({});
    }
}

void TstTextEntry::pointerLandsWhereItPoints_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("fromTheLeft");
    for (const QString &kind : kinds()) {
        for (const char *way : {"a click", "a drag's end", "a drop", "the middle button's paste"}) {
            for (const bool left : {true, false}) {
                QTest::addRow("%s, %s, %s", qPrintable(kind), way, left ? "from the left" : "from the right")
                    << kind << QString::fromLatin1(way) << left;
            }
        }
    }
}

void TstTextEntry::pointerLandsWhereItPoints()
{
    // A one-line box holds 甲 CR LF 乙, the line break shown as two spaces. At
    // every pixel from where the editor draws its cursor before the line
    // break to where it draws it after it, the pointer puts the cursor, the
    // end of a mouse selection, a dropped or a pasted text at the one of the
    // two places nearer to it (at either where they are as near to within a
    // pixel), whether the cursor stood left or right of the line break
    // before, or the drag began there.
    QFETCH(QString, kind);
    QFETCH(QString, way);
    QFETCH(bool, fromTheLeft);
    Made &m = madeOf(kind);
    const QString held = QStringLiteral("甲\r\n乙");
    for (TextBox *box : oneLineBoxes(*m.form)) {
        selectPageOf(*m.form, box);
        box->SetFocus();
        auto *line = qobject_cast<QLineEdit *>(box->editor());
        box->setText(held);
        const int before = drawnCursorAt(line, 1), after = drawnCursorAt(line, 3);
        QVERIFY2(before >= 0 && after > before + 2, qPrintable(QStringLiteral("drawn at %1 and %2").arg(before).arg(after)));
        const int y = line->height() / 2;
        const int side = fromTheLeft ? 0 : 4;
        for (int x = before; x <= after; ++x) {
            box->setText(held);
            line->setCursorPosition(side);
            const QPoint at(x, y);
            int landed = -1;
            if (way == u"a click") {
                QTest::mouseClick(line, Qt::LeftButton, {}, at);
                landed = line->hasSelectedText() ? -1 : line->cursorPosition();
            } else if (way == u"a drag's end") {
                const QPoint from = pointAt(line, side);
                QTest::mousePress(line, Qt::LeftButton, {}, from);
                QTest::mouseMove(line, at);
                QTest::mouseRelease(line, Qt::LeftButton, {}, at);
                landed = line->cursorPosition();
                const int anchor = line->hasSelectedText() && line->selectionStart() == landed
                                       ? line->selectionStart() + line->selectionLength()
                                       : (line->hasSelectedText() ? line->selectionStart() : landed);
                QVERIFY2(anchor == side || landed == side, qPrintable(nameOf(box)));
            } else {
                if (way == u"a drop") {
                    const auto data = dragOf(QStringLiteral("P"), false);
                    QVERIFY(dropOn(line, *data, at) != Qt::IgnoreAction);
                } else {
                    m.p.clipboard->selection = QStringLiteral("P");
                    QTest::mouseClick(line, Qt::MiddleButton, {}, at);
                }
                landed = box->Text() == QStringLiteral("甲P\r\n乙") ? 1 : box->Text() == QStringLiteral("甲\r\nP乙") ? 3 : -1;
            }
            const int nearer = (x - before) - (after - x);   // below zero: the place before is nearer
            const bool right = (landed == 1 && nearer <= 1) || (landed == 3 && nearer >= -1);
            QVERIFY2(right, qPrintable(QStringLiteral("%1: at x %2, the cursor drawn at %3 before the line break and "
                                                      "at %4 after it: landed at %5")
                                           .arg(nameOf(box)).arg(x).arg(before).arg(after).arg(landed)));
        }
        box->setText({});
    }
}

void TstTextEntry::deletingAComposingBox_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("limit");
    QTest::newRow("a one-line box") << false << 0;
    QTest::newRow("a one-line box with a limit") << false << 10;
    QTest::newRow("a box of lines") << true << 0;
    QTest::newRow("a box of lines with a limit") << true << 10;
}

void TstTextEntry::deletingAComposingBox()
{
    // A box deleted (as a box rebuilt is) while an input method composes in
    // it: the composition ends as the focus leaves the box, and nothing of
    // the box that goes is read or written (the sanitizers' build shows any
    // such use); its change handler does not run. The next box takes text.
    QFETCH(bool, multiLine);
    QFETCH(int, limit);
    QWidget window;
    window.resize(400, 100);
    auto *gone = new TextBox(QStringLiteral("TextGone"), -1, multiLine, limit, &window);
    gone->setGeometry(10, 10, 200, 30);
    auto *next = new TextBox(QStringLiteral("TextNext"), -1, multiLine, limit, &window);
    next->setGeometry(10, 50, 200, 30);
    window.show();
    QVERIFY(activate(&window));
    gone->SetFocus();
    QVERIFY(gone->editor()->hasFocus());
    typeKeys(gone->editor(), QStringLiteral("ab"));
    QInputMethodEvent composing(QStringLiteral("가"), {});
    QApplication::sendEvent(gone->editor(), &composing);
    int changes = 0;
    gone->onChange.add([&](int) { ++changes; });
    delete gone;
    QCOMPARE(changes, 0);
    next->SetFocus();
    commit(next->editor(), QStringLiteral("文"));
    QCOMPARE(next->Text(), QStringLiteral("文"));
}

void TstTextEntry::deletingAComposingDocumentWindow()
{
    // The same of the document window's text.
    ProgramWithClipboard p;
    p.main->toolbarButton(QStringLiteral("新建"))->trigger();
    frmDocument *document = p.main->activeDocument();
    QVERIFY(document);
    QTextEdit *editor = document->rtfText();
    editor->setFocus();
    QVERIFY(editor->hasFocus());
    QInputMethodEvent composing(QStringLiteral("가"), {});
    QApplication::sendEvent(editor, &composing);
    delete document;
    p.main->toolbarButton(QStringLiteral("新建"))->trigger();
    QVERIFY(p.main->activeDocument());
    QTextEdit *other = p.main->activeDocument()->rtfText();
    other->setFocus();
    commit(other, QStringLiteral("文"));
    QCOMPARE(other->toPlainText(), QStringLiteral("文"));
}

QTEST_MAIN(TstTextEntry)
#include "tst_text_entry.moc"
