/*
 * Drives the domestic-registration form with synthetic keys, mouse clicks and direct property
 * calls, then checks titles, colours, messages, enabling, length limits and vertical scrolling.
 * FormFixture builds and shows a form with a RecordingMessages sink and sizes it so the scroll
 * viewport is an exact number of twips, at 15 twips per pixel. Tests that only read the fresh form
 * share one fixture made in initTestCase. Tests that type, click, scroll or resize build their
 * own. Focus-dependent tests first activate the window, since colour and scroll changes follow
 * real keyboard focus.
 */
#include "TestServices.h"
#include "domestic_registration/frmSQB_JNZC.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using namespace qv;
using namespace qv::test;

namespace {

// A shown form whose viewport is hv twips high.
struct FormFixture {
    // Collects every message the form shows in order; its onShow hook runs while a message is up,
    // which lets a test sample state at that moment.
    RecordingMessages messages;
    std::unique_ptr<frmSQB_JNZC> form;

    // The default of 9000 twips gives a 624-pixel-high window.
    explicit FormFixture(int viewportTwips = 9000)
    {
        form = std::make_unique<frmSQB_JNZC>(messages);
        form->show();
        setViewport(viewportTwips);
    }
    void setViewport(int hv)
    {
        // The window is the viewport plus 360 twips. Every hv these tests pass makes hv + 360 a
        // multiple of 15, so the division is exact and PictureFrame height comes out as hv. For
        // example, 3000 gives 224 pixels and 5835 gives 413.
        form->resize(900, (hv + 360) / 15);
        form->Form_Resize();   // a hidden resize is delivered late; lay out now
    }
    // Lookups by array name and index go through the form's own control-array accessors, so an
    // unknown name or index behaves as it does for the form.
    TextBox *text(const char *array, int i) const { return form->textBox(QString::fromLatin1(array), i); }
    CheckBox *check(const char *array, int i) const { return form->checkBox(QString::fromLatin1(array), i); }
    OptionButton *option(const char *array, int i) const
    {
        return form->optionButton(QString::fromLatin1(array), i);
    }
    // Types one key into a box as a user would.
    static void type(TextBox *box, const QString &text)
    {
        for (QChar c : text) {
            // Key code 0 with text only, so the editor inserts the character as typed input rather
            // than acting on a special key.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box->editor(), &press);
        }
    }
    static void backspace(TextBox *box)
    {
        // End first, so Backspace removes the last character wherever the cursor was left.
        QTest::keyClick(box->editor(), Qt::Key_End);
        QTest::keyClick(box->editor(), Qt::Key_Backspace);
    }
};

// Tail of the empty-field message; the form prefixes it with the box's Tag, as emptyFieldCheck and
// emptyingAnEmptyBoxRaisesNothing expect.
const QString kEmpty = QStringLiteral("输入的值不得为空，如果无此项内容请填“无”请重新输入");

} // namespace

class TstDomesticRegistration : public QObject {
    Q_OBJECT
    std::unique_ptr<FormFixture> m_shared;   // a form that the read-only checks share
private slots:
    // Only requiredBoxes and getFieldTitle use this form; they change nothing, so they can share
    // one instance across rows.
    void initTestCase() { m_shared = std::make_unique<FormFixture>(); }
    void cleanupTestCase() { m_shared.reset(); }
    void newWindowState();
    void requiredBoxes_data();
    void requiredBoxes();
    void getFieldTitle_data();
    void getFieldTitle();
    void declaredOrderOfTextBoxes();
    void controlArrays();
    void emptyFieldCheck_data();
    void emptyFieldCheck();
    void emptyingAnEmptyBoxRaisesNothing();
    void focusColours();
    void controlledDrugs_data();
    void controlledDrugs();
    void otherDocuments();
    void otherDocumentsReadBeforeTick();
    void scrollMaximum_data();
    void scrollMaximum();
    void scrollIntoView_data();
    void scrollIntoView();
    void focusScrollsIntoView();
    void tabClickWhileScrolled();
    void resizeScrollsToTop();
    void tinyViewport();
    void maxLength();
};

void TstDomesticRegistration::newWindowState()
{
    FormFixture f;
    QCOMPARE(f.form->Caption(), QStringLiteral("体外诊断试剂_境内注册"));
    QCOMPARE(f.form->tbsOptions()->count(), 3);
    // SelectedIndex reads 1 while page(0) is the visible page, whereas tabText(2) names the third
    // tab, so the two count from different bases.
    QCOMPARE(f.form->tbsOptions()->SelectedIndex(), 1);
    QCOMPARE(f.form->tbsOptions()->tabText(2), QStringLiteral("第三页"));
    QVERIFY(f.form->page(0)->Visible());
    QVERIFY(!f.form->page(1)->Visible() && !f.form->page(2)->Visible());
    QCOMPARE(f.form->page(0)->Top(), 0.0f);
    // The scroll value starts at its minimum of 1, which matches page 0 sitting at top 0.
    QCOMPARE(f.form->VScrollFrame()->Value(), 1);
    QVERIFY(f.option("Option1", 0)->Value());
    QCOMPARE(f.option("Option1", 0)->Caption(), QStringLiteral("三类"));
    QVERIFY(f.option("OptionYesNo", 0)->Value());
    QVERIFY(f.option("OptionJFJG", 0)->Value());
    for (int i = 0; i <= 2; ++i)
        QCOMPARE(f.check("CheckXG", i)->Value(), 0);
    for (int i = 0; i <= 15; ++i)
        QCOMPARE(f.check("CheckZLQD", i)->Value(), 0);
    QCOMPARE(f.check("CheckZLQD", 15)->Caption(), QStringLiteral("16．其他"));
    TextBox *other = f.text("TextQTZL", 0);
    // The other-documents box starts disabled and empty until CheckZLQD(15) is ticked (see
    // otherDocuments).
    QVERIFY(!other->Enabled());
    QCOMPARE(other->Text(), QString());
    QCOMPARE(other->Tag(), QStringLiteral("其他资料(QXSQXM5)"));
    QCOMPARE(f.form->textVerifyCode()->Tag(), QStringLiteral("(VerifyCode)"));
    QVERIFY(!f.form->textVerifyCode()->Enabled());
    QVERIFY(f.messages.shown.isEmpty());
}

void TstDomesticRegistration::requiredBoxes_data()
{
    QTest::addColumn<QString>("array");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    // Titles in array-index order; each must match the box's Tag exactly.
    const char *cpqk[] = {"产品名称(CPMC)", "英文名称(CPMCYW)", "商品名称(SPMC)", "其他名称(QTMC)", "包装规格(GGXH)",
                          "主要成份(XNJG)", "预期用途(SYFW)", "产品有效期(YXQ)", "方法原理(CPJJ)"};
    for (int i = 0; i < 9; ++i)
        QTest::addRow("TextCPQK %d", i) << "TextCPQK" << i << QString::fromUtf8(cpqk[i]);
    const char *sqr[] = {"生产企业(SQQYMC)", "《医疗器械生产许可证》编号：(SQQYXKZ)", "注册地址(SQQYDZ)",
                         "生产地址(SQQYSCCS)", "邮政编码(SQQYSCCSYB)", "联系人(SQQYLXR)", "职位(SQQYLXZW)",
                         "电话(SQQYLXDH)", "传真(SQQYCZ)", "电子邮件(SQQYYX)", "法定代表人(SQQYFR)",
                         "邮政编码(SQQYYB)"};
    for (int i = 0; i < 12; ++i)
        QTest::addRow("TextSQR %d", i) << "TextSQR" << i << QString::fromUtf8(sqr[i]);
    // The declaration array has only index 0; getFieldTitle shows index 1 yields no title.
    QTest::newRow("TextSM 0") << "TextSM" << 0 << "其他特别申明事项(QTXSMWT)";
}

void TstDomesticRegistration::requiredBoxes()
{
    QFETCH(QString, array);
    QFETCH(int, index);
    QFETCH(QString, title);
    // Also asserts that each box starts empty and white, which holds only on a form no other test
    // has touched.
    FormFixture &f = *m_shared;
    TextBox *box = f.form->textBox(array, index);
    QCOMPARE(box->Tag(), title);
    QCOMPARE(box->ToolTipText(), QStringLiteral("不得为空"));
    QCOMPARE(box->Text(), QString());
    QCOMPARE(box->BackColor(), kWhite);
}

void TstDomesticRegistration::getFieldTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::newRow("last applicant box") << "TextSQR" << 11 << "邮政编码(SQQYYB)";
    // Rows show that GetFieldTitle yields an empty string for an index past the end, a negative
    // index, a name in other case, and TextQTZL, which has a Tag but no title here.
    QTest::newRow("beyond the array") << "TextSQR" << 12 << "";
    QTest::newRow("declaration box 1") << "TextSM" << 1 << "";
    QTest::newRow("case counts") << "textsqr" << 0 << "";
    QTest::newRow("negative index") << "TextCPQK" << -1 << "";
    QTest::newRow("other documents") << "TextQTZL" << 0 << "";
    QTest::newRow("product name") << "TextCPQK" << 0 << "产品名称(CPMC)";
}

void TstDomesticRegistration::getFieldTitle()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, title);
    QCOMPARE(m_shared->form->GetFieldTitle(name, index), title);
}

void TstDomesticRegistration::declaredOrderOfTextBoxes()
{
    FormFixture f;
    QStringList order;
    // Controls() is walked in declaration order; array elements print with their Index, and
    // textVerifyCode, having Index below 0, prints by name alone.
    for (Control *c : f.form->Controls()) {
        if (c->kind() == ControlKind::TextBox)
            order << (c->Index() >= 0 ? QStringLiteral("%1(%2)").arg(c->Name()).arg(c->Index()) : c->Name());
    }
    // TextSQR elements are declared out of index order, so this list pins declaration order, not
    // index order.
    QCOMPARE(order, (QStringList{"TextSQR(2)", "TextSQR(0)", "TextSQR(1)", "TextSQR(3)", "TextSQR(5)", "TextSQR(4)",
                                 "TextSQR(6)", "TextSQR(8)", "TextSQR(7)", "TextSQR(9)", "TextSQR(10)", "TextSQR(11)",
                                 "textVerifyCode", "TextCPQK(0)", "TextCPQK(1)", "TextCPQK(2)", "TextCPQK(3)",
                                 "TextCPQK(4)", "TextCPQK(5)", "TextCPQK(6)", "TextCPQK(7)", "TextCPQK(8)",
                                 "TextQTZL(0)", "TextSM(0)"}));
    // Containers come before what they hold.
    QCOMPARE(f.form->Controls().first()->Name(), QStringLiteral("picOptions"));
    QCOMPARE(f.form->Controls().last()->Name(), QStringLiteral("LabelGJJ"));
}

void TstDomesticRegistration::controlArrays()
{
    FormFixture f;
    // UBound gives the highest index: 16 check boxes, one fee-payer option, 12 applicant boxes.
    QCOMPARE(f.form->UBound("CheckZLQD"), 15);
    QCOMPARE(f.form->UBound("OptionJFJG"), 0);
    QCOMPARE(f.form->UBound("TextSQR"), 11);
    // Runs a call and returns the number of any VbError it throws, or 0 if it returns normally.
    auto errorOf = [&](auto call) {
        try {
            call();
        } catch (const VbError &e) {
            return e.number();
        }
        return 0;
    };
    // An index the array lacks throws 340, while a name the form lacks throws 438 whatever the
    // index.
    QCOMPARE(errorOf([&] { f.form->control("OptionJFJG", 1); }), 340);
    QCOMPARE(errorOf([&] { f.form->control("TextSM", 1); }), 340);
    QCOMPARE(errorOf([&] { f.form->control("CheckBGSX", 0); }), 438);
    QCOMPARE(errorOf([&] { f.form->control("TextDLR", 0); }), 438);
    // The last product box exists, so no error.
    QCOMPARE(errorOf([&] { f.form->control("TextCPQK", 8); }), 0);
}

void TstDomesticRegistration::emptyFieldCheck_data()
{
    QTest::addColumn<QString>("array");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");   // typed into the emptied box
    QTest::addColumn<bool>("refused");
    // Applicant boxes refuse whitespace-only text; product and declaration boxes accept it.
    QTest::newRow("applicant: space refused") << "TextSQR" << 0 << " " << true;
    QTest::newRow("applicant: spaces refused") << "TextSQR" << 1 << "  " << true;
    QTest::newRow("applicant: text accepted") << "TextSQR" << 0 << "无" << false;
    QTest::newRow("product: space accepted") << "TextCPQK" << 0 << " " << false;
    QTest::newRow("declaration: space accepted") << "TextSM" << 0 << " " << false;
}

void TstDomesticRegistration::emptyFieldCheck()
{
    QFETCH(QString, array);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    FormFixture f;
    // Focus-driven colouring needs a really active window; without this SetFocus may not move
    // keyboard focus.
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    TextBox *box = f.form->textBox(array, index);

    // The user empties the box: the message, then the box red, keeping the focus.
    box->SetFocus();
    QCOMPARE(box->BackColor(), kGreen);
    FormFixture::type(box, QStringLiteral("x"));
    QCOMPARE(box->BackColor(), kWhite);
    QColor colourDuringMessage;
    // Samples the colour while the message is up, to prove the red comes only after the message
    // closes.
    f.messages.onShow = [&](const QString &) { colourDuringMessage = box->BackColor(); };
    FormFixture::backspace(box);
    QCOMPARE(box->Text(), QString());
    // Exactly one message, made of the box's own Tag followed by kEmpty.
    QCOMPARE(f.messages.shown, QStringList{box->Tag() + kEmpty});
    QCOMPARE(colourDuringMessage, kWhite);   // red only once the message has been closed
    QCOMPARE(box->BackColor(), kRed);
    QVERIFY(box->editor()->hasFocus());

    // Then types into the emptied box.
    f.messages.shown.clear();
    FormFixture::type(box, typed);
    QCOMPARE(box->Text(), typed);
    // A refused box reports once per typed character: two spaces give two messages and the box
    // stays red.
    QCOMPARE(f.messages.shown.size(), refused ? int(typed.size()) : 0);
    QCOMPARE(box->BackColor(), refused ? kRed : kWhite);
    QVERIFY(box->editor()->hasFocus());
}

void TstDomesticRegistration::emptyingAnEmptyBoxRaisesNothing()
{
    FormFixture f;
    // Clearing a box that is already empty from code raises no message; only a change that empties
    // a box does.
    f.text("TextSQR", 1)->setText(QString());
    f.text("TextCPQK", 0)->setText(QString());
    QVERIFY(f.messages.shown.isEmpty());
    // Deleting the last character shows the box's own title.
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    TextBox *licence = f.text("TextSQR", 1);
    licence->setText(QStringLiteral("A"));
    licence->SetFocus();
    FormFixture::backspace(licence);
    QCOMPARE(f.messages.shown,
             QStringList{QStringLiteral("《医疗器械生产许可证》编号：(SQQYXKZ)") + kEmpty});
}

void TstDomesticRegistration::focusColours()
{
    FormFixture f;
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    TextBox *name = f.text("TextCPQK", 0);
    TextBox *english = f.text("TextCPQK", 1);
    name->SetFocus();
    QCOMPARE(name->BackColor(), kGreen);
    FormFixture::type(name, QStringLiteral("试"));
    // Green marks focus on an unchanged box; once an edit is accepted the box goes white even
    // though it keeps focus.
    QCOMPARE(name->BackColor(), kWhite);   // an accepted change paints white while focused
    english->SetFocus();
    QCOMPARE(name->BackColor(), kWhite);
    QCOMPARE(english->BackColor(), kGreen);

    // A window activation (a message box, another window) changes no colour.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // A focus-out caused by window activation leaves the colour alone, so a message box does not
    // clear the green.
    QApplication::sendEvent(english->editor(), &out);
    QCOMPARE(english->BackColor(), kGreen);

    // The other-documents box turns green without scrolling; check boxes only scroll.
    f.check("CheckZLQD", 15)->setValue(1);
    f.form->tbsOptions()->setCurrentIndex(2);
    TextBox *other = f.text("TextQTZL", 0);
    // A 1500-twip viewport is small enough that focusing the check box below must scroll.
    f.setViewport(1500);
    f.form->VScrollFrame()->setValue(2);
    other->SetFocus();
    QCOMPARE(other->BackColor(), kGreen);
    QCOMPARE(f.form->VScrollFrame()->Value(), 2);
    f.check("CheckZLQD", 14)->SetFocus();
    QCOMPARE(other->BackColor(), kWhite);
    // Focusing a check box scrolls it into view, and leaving the other-documents box turns it
    // white.
    QVERIFY(f.form->VScrollFrame()->Value() > 2);
    QVERIFY(f.messages.shown.isEmpty());
}

void TstDomesticRegistration::controlledDrugs_data()
{
    // A sequence of clicks: "c0".."c2" click a controlled-drug box, "no" clicks "否";
    // the ticks expected after it, and whether "否" is then selected.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<bool>("no");
    // With nothing ticked, the no option is selected.
    QTest::newRow("nothing") << QStringList{} << "000" << true;
    QTest::newRow("tick one") << QStringList{"c1"} << "010" << false;
    QTest::newRow("tick and untick") << QStringList{"c1", "c1"} << "000" << true;
    // Clicking no clears every tick, here the two set by the earlier clicks.
    QTest::newRow("two, then 否") << QStringList{"c0", "c2", "no"} << "000" << true;
    QTest::newRow("two, untick one") << QStringList{"c0", "c2", "c0"} << "001" << false;
    QTest::newRow("否 while selected") << QStringList{"no"} << "000" << true;
    QTest::newRow("all three") << QStringList{"c0", "c1", "c2"} << "111" << false;
    // Ticking after no deselects no again.
    QTest::newRow("all, then 否, then one") << QStringList{"c0", "c1", "c2", "no", "c1"} << "010" << false;
}

void TstDomesticRegistration::controlledDrugs()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, ticked);
    QFETCH(bool, no);
    FormFixture f;
    // Clicks land at (6, 8) inside each control, the same point for check boxes and the option.
    for (const QString &c : clicks) {
        if (c == u"no")
            QTest::mouseClick(f.option("OptionYesNo", 0), Qt::LeftButton, {}, QPoint(6, 8));
        else
            QTest::mouseClick(f.check("CheckXG", c.mid(1).toInt()), Qt::LeftButton, {}, QPoint(6, 8));
    }
    QString state;
    for (int i = 0; i <= 2; ++i)
        state += QString::number(f.check("CheckXG", i)->Value());
    QCOMPARE(state, ticked);
    QCOMPARE(f.option("OptionYesNo", 0)->Value(), no);
    // Value and the widget's own checked state must agree, so the model and the display do not
    // drift apart.
    QCOMPARE(f.option("OptionYesNo", 0)->isChecked(), no);
}

void TstDomesticRegistration::otherDocuments()
{
    FormFixture f;
    TextBox *other = f.text("TextQTZL", 0);
    f.check("CheckZLQD", 15)->setValue(1);
    QVERIFY(other->Enabled());
    other->setText(QStringLiteral("补充资料"));
    // Ticking and unticking another document check box leaves the other-documents box enabled and
    // its text intact.
    f.check("CheckZLQD", 3)->setValue(1);
    f.check("CheckZLQD", 3)->setValue(0);
    QVERIFY(other->Enabled());
    QCOMPARE(other->Text(), QStringLiteral("补充资料"));
    // Unticking CheckZLQD(15) disables the box and also clears its text.
    f.check("CheckZLQD", 15)->setValue(0);
    QVERIFY(!other->Enabled());
    QCOMPARE(other->Text(), QString());
}

void TstDomesticRegistration::otherDocumentsReadBeforeTick()
{
    // The filing reader sets the text first, the tick later: the text stays.
    FormFixture f;
    TextBox *other = f.text("TextQTZL", 0);
    other->setText(QStringLiteral("其他说明"));
    QVERIFY(!other->Enabled());
    // Text set on a disabled box survives the later enabling; enabling does not clear it.
    f.check("CheckZLQD", 15)->setValue(1);
    QVERIFY(other->Enabled());
    QCOMPARE(other->Text(), QStringLiteral("其他说明"));
}

void TstDomesticRegistration::scrollMaximum_data()
{
    QTest::addColumn<int>("hv");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<float>("top");
    // A viewport a third of the page high: Max 6, value 3 puts the pages one viewport up.
    QTest::newRow("a third") << 5835 << 6 << 3 << -5835.0f;
    // At hv 17490, value 2 is one step of 8745; at hv 8745, value 4 is three steps of 4372.5,
    // giving -13117.5.
    QTest::newRow("the whole page") << 17490 << 2 << 2 << -8745.0f;
    QTest::newRow("taller than the page") << 18000 << 1 << 1 << 0.0f;
    QTest::newRow("half a page") << 8745 << 4 << 4 << -13117.5f;
}

void TstDomesticRegistration::scrollMaximum()
{
    QFETCH(int, hv);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(float, top);
    FormFixture f(hv);
    // Exact only because setViewport's division leaves no remainder for these heights.
    QCOMPARE(f.form->PictureFrame()->Height(), float(hv));
    QCOMPARE(f.form->VScrollFrame()->Min(), 1);
    QCOMPARE(f.form->VScrollFrame()->Max(), max);
    // The scroll bar is placed 300 twips in from the frame's right edge.
    QCOMPARE(f.form->VScrollFrame()->Left(), f.form->PictureFrame()->Width() - 300);
    f.form->VScrollFrame()->setValue(value);
    // All three pages move together, whichever of them is visible.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.form->page(i)->Top(), top);
}

void TstDomesticRegistration::scrollIntoView_data()
{
    // a: the control's top edge from the viewport's top, in viewport heights.
    QTest::addColumn<int>("v");
    QTest::addColumn<double>("a");
    QTest::addColumn<int>("expected");
    // Every row fits one rule: a top edge a viewports below moves ceil(a) - 1 steps forward, one
    // above moves ceil(-a) steps back, clamped to 1 and the last value. For example, 2.5 below
    // moves two steps, from 1 to 3.
    QTest::newRow("1.25 below") << 1 << 1.25 << 2;
    QTest::newRow("1.75 below, still below after") << 1 << 1.75 << 2;
    QTest::newRow("2.5 below") << 1 << 2.5 << 3;
    QTest::newRow("just above") << 3 << -0.01 << 2;
    QTest::newRow("1.5 above") << 4 << -1.5 << 2;
    QTest::newRow("top edge at the top") << 3 << 0.0 << 3;
    QTest::newRow("top edge at the bottom") << 1 << 1.0 << 1;
    QTest::newRow("inside") << 2 << 0.5 << 2;
    // At hv 3000 the last value is 11, so a forward move from 11 is clamped.
    QTest::newRow("below, at the last value") << 11 << 1.5 << 11;
    QTest::newRow("above, at the first value") << 1 << -0.5 << 1;
}

void TstDomesticRegistration::scrollIntoView()
{
    QFETCH(int, v);
    QFETCH(double, a);
    QFETCH(int, expected);
    const int hv = 3000;
    FormFixture f(hv);
    f.form->VScrollFrame()->setValue(v);
    QCOMPARE(f.form->VScrollFrame()->Value(), v);
    // Place the product name box so that its top edge lies a viewports from the view's top.
    TextBox *box = f.text("TextCPQK", 0);
    Control *frame = box->container();
    const float pageTop = f.form->page(0)->Top();
    // Sets the box's top relative to its container so that page top + container top + box top = a
    // * hv. For example, a = 1.25 puts the box 3750 twips below the viewport's top.
    box->setTop(float(a * hv) - frame->Top() - pageTop);
    f.form->ScrollIntoView(box);
    QCOMPARE(f.form->VScrollFrame()->Value(), expected);
}

void TstDomesticRegistration::focusScrollsIntoView()
{
    FormFixture f(3000);
    QApplication::setActiveWindow(f.form.get());
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    // The applicant's name lies at 855 + 9000 on page 1: 3.285 viewports down.
    f.text("TextSQR", 0)->SetFocus();
    // By the rule in scrollIntoView_data, 3.285 viewports down is ceil(3.285) - 1 = 3 steps, so
    // the value goes from 1 to 4 and the page top to -4500.
    QCOMPARE(f.form->VScrollFrame()->Value(), 4);
    QCOMPARE(f.text("TextSQR", 0)->BackColor(), kGreen);
    // The fee payer option lies at 240 + 9000 - 4500: 1.58 viewports down, one more step.
    f.option("OptionJFJG", 0)->SetFocus();
    // From value 4, one step: the page top becomes -6000, which the next line's figure uses.
    QCOMPARE(f.form->VScrollFrame()->Value(), 5);
    // The product class lies at 480 + 600 - 6000: 1.64 viewports up, two steps back.
    f.option("Option1", 0)->SetFocus();
    QCOMPARE(f.form->VScrollFrame()->Value(), 3);
    // The trade name lies at 1710 + 1800 - 3000, inside the view: nothing moves.
    f.text("TextCPQK", 2)->SetFocus();
    QCOMPARE(f.form->VScrollFrame()->Value(), 3);
}

void TstDomesticRegistration::tabClickWhileScrolled()
{
    FormFixture f(3000);
    f.form->VScrollFrame()->setValue(4);
    // Changing tabs resets the scroll to 1 and shows and enables only the selected page.
    f.form->tbsOptions()->setCurrentIndex(2);
    QCOMPARE(f.form->VScrollFrame()->Value(), 1);
    QVERIFY(f.form->page(2)->Visible() && f.form->page(2)->Enabled());
    for (int i : {0, 1}) {
        QVERIFY(!f.form->page(i)->Visible());
        QVERIFY(!f.form->page(i)->widget()->isEnabled());
    }
    QCOMPARE(f.form->page(2)->Top(), 0.0f);
    // A click on the selected tab scrolls to the top as well.
    f.form->VScrollFrame()->setValue(3);
    // Clicking the tab that is already current also resets the scroll to 1.
    QTest::mouseClick(f.form->tbsOptions(), Qt::LeftButton, {},
                      f.form->tbsOptions()->tabRect(2).center());
    QCOMPARE(f.form->VScrollFrame()->Value(), 1);
}

void TstDomesticRegistration::resizeScrollsToTop()
{
    FormFixture f(3000);
    f.form->VScrollFrame()->setValue(5);
    QVERIFY(f.form->page(0)->Top() < 0);
    f.setViewport(4500);
    // Any resize to a usable viewport puts the scroll back at 1 and the pages at top 0.
    QCOMPARE(f.form->VScrollFrame()->Value(), 1);
    QCOMPARE(f.form->page(0)->Top(), 0.0f);
}

void TstDomesticRegistration::tinyViewport()
{
    FormFixture f(3000);
    f.form->VScrollFrame()->setValue(3);
    const float top = f.form->page(0)->Top();
    for (int h : {0, 15, 300, 345, 705}) {   // window heights in twips: no room for a 360-twip viewport
        f.form->resize(900, h / 15);
        f.form->Form_Resize();
        // Too small a window leaves the layout untouched: the page top and scroll value stay as
        // they were.
        QCOMPARE(f.form->page(0)->Top(), top);
        QCOMPARE(f.form->VScrollFrame()->Value(), 3);
    }
    // A usable size again resets to the top, as in resizeScrollsToTop.
    f.setViewport(3000);
    QCOMPARE(f.form->page(0)->Top(), 0.0f);
}

void TstDomesticRegistration::maxLength()
{
    FormFixture f;
    // Multi-line boxes keep their limit, from code as from typing.
    TextBox *composition = f.text("TextCPQK", 5);
    QVERIFY(composition->MultiLine());
    composition->setText(QString(200, QChar(u'成')));
    // Setting 200 characters from code truncates to the 160 limit, and further typing adds
    // nothing.
    QCOMPARE(composition->Text().size(), 160);
    FormFixture::type(composition, QStringLiteral("多"));
    QCOMPARE(composition->Text().size(), 160);
    TextBox *other = f.text("TextQTZL", 0);
    other->setText(QString(50, QChar(u'x')));
    // The other-documents box holds at most 46 characters.
    QCOMPARE(other->Text().size(), 46);
    TextBox *name = f.text("TextCPQK", 0);
    name->setText(QString(1000, QChar(u'名')));
    // The product name box keeps all 1000 characters, so it has no limit up to that length.
    QCOMPARE(name->Text().size(), 1000);
}

// A QApplication is required here because the fixture shows real widgets and sends focus and key
// events.
QTEST_MAIN(TstDomesticRegistration)
#include "tst_domestic_registration.moc"
