// A text dragged by the mouse within one multi-line box of every kind of form:
// a real drag, its source the box itself, so that the text leaves its place
// and arrives where it is dropped, in one edit that one undo takes back.
//
// The offscreen platform the other tests run on ends every drag at once with
// nothing dropped; the minimal platform runs the toolkit's own drag within
// the program, driven by the mouse events the test sends. So this program
// runs there, whatever platform it is started with.

#include "FormKinds.h"
#include "Pasting.h"

#include <QTextEdit>
#include <QTimer>
#include <QtTest>

using namespace qv;
using namespace qv::test;

namespace {

// The first enabled multi-line box of a form.
TextBox *multiLineBox(const ApplicationForm &form)
{
    for (Control *c : form.Controls()) {
        auto *box = dynamic_cast<TextBox *>(c);
        if (box && box->MultiLine() && box->Enabled())
            return box;
    }
    return nullptr;
}

// Where a position of the editor's text stands in its viewport: the middle
// of the character after it.
QPoint pointAt(QTextEdit *editor, int position)
{
    QTextCursor c(editor->document());
    c.setPosition(position);
    const QRect before = editor->cursorRect(c);
    c.movePosition(QTextCursor::NextCharacter);
    const QRect after = editor->cursorRect(c);
    return QPoint((before.center().x() + after.center().x()) / 2, before.center().y());
}

// Drags the editor's selection with the left button from one point of its
// viewport to another. The drag runs a loop of its own once the mouse has
// moved far enough from the press; the moves to the drop and the release
// are sent from within it.
void drag(QTextEdit *editor, QPoint from, QPoint to)
{
    QWidget *viewport = editor->viewport();
    const int far = QApplication::startDragDistance() + 5;
    bool dropped = false;
    QTimer::singleShot(0, viewport, [&] {
        QTest::mouseMove(viewport, to + QPoint(far, 0));
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        dropped = true;
    });
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(viewport, from + QPoint(far, 0));
    QTRY_VERIFY_WITH_TIMEOUT(dropped, 60000);
}

} // namespace

class TstDrag : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareApplication(*qApp); }
    void moveWithinOneBox_data();
    void moveWithinOneBox();
};

void TstDrag::moveWithinOneBox_data()
{
    QTest::addColumn<QString>("kind");
    for (const FormKind &kind : formKinds())
        QTest::newRow(kind.key) << QString::fromLatin1(kind.key);
}

void TstDrag::moveWithinOneBox()
{
    // 甲乙 dragged from the start of the first line to the end of the second.
    QFETCH(QString, kind);
    ProgramWithClipboard p;
    p.main->menuItem(formKind(kind)->newItem())->trigger();
    ApplicationForm *form = p.main->activeForm();
    QVERIFY(form);
    TextBox *box = multiLineBox(*form);
    QVERIFY(box);
    selectPageOf(*form, box);
    box->SetFocus();
    const QString original = QStringLiteral("甲乙丙\r\n丁戊己");
    box->setText(original);
    auto *editor = qobject_cast<QTextEdit *>(box->editor());
    QVERIFY(editor);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QTextCursor selected(editor->document());
    selected.setPosition(0);
    selected.setPosition(2, QTextCursor::KeepAnchor);
    editor->setTextCursor(selected);
    const int end = editor->document()->characterCount() - 1;
    QTextCursor last(editor->document());
    last.setPosition(end);
    const QPoint to = editor->cursorRect(last).center() + QPoint(2, 0);
    drag(editor, pointAt(editor, 1), to);

    QCOMPARE(box->Text(), QStringLiteral("丙\r\n丁戊己甲乙"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->Text(), original);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(box->Text(), QStringLiteral("丙\r\n丁戊己甲乙"));
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "minimal:enable_fonts");
    QApplication app(argc, argv);
    TstDrag test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drag.moc"
