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
#include "Pasting.h"
#include "frmDocument.h"

#include <QInputMethodEvent>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QtTest>

using namespace qv;
using namespace qv::test;

namespace {

QWidget *mouseTarget(QWidget *editor)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(editor);
    return area ? area->viewport() : editor;
}

// Drops data on an editor at its top left corner, as a drag that offers to
// copy or move it does: entering, moving, dropping. The action the drop is
// answered with; none where it is refused.
Qt::DropAction dropOn(QWidget *editor, const QMimeData &data)
{
    QWidget *w = mouseTarget(editor);
    const QPoint at(2, 2);
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(w, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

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

} // namespace

Q_DECLARE_METATYPE(Qt::DropAction)

class TstTextEntry : public QObject {
    Q_OBJECT
private slots:
    void everyWayIn_data();
    void everyWayIn();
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
        // The change handler ran: once for a drop, as for a paste.
        QVERIFY2(way.startsWith(u"a drop") ? changes == 1 : changes >= 1, qPrintable(nameOf(box)));
        ++boxes;
    }
    QVERIFY(boxes > 10);
    QVERIFY(m.p.world.messages->shown.isEmpty());
    checkRoundTrip(m);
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

QTEST_MAIN(TstTextEntry)
#include "tst_text_entry.moc"
