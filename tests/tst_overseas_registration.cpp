/*
 * Drives the overseas registration form through Qt Test. The tests cover its initial controls, its
 * filing XML against golden files and through a save-and-open round trip, warnings on emptied
 * fields, the three-way fee payer, the product class, focus scrolling, document checks by product
 * class, reading its file into the domestic form, and where the printed pages put their lines and
 * texts. Each test builds a fresh Form fixture whose RecordingMessages collects what the form
 * shows, so tests can assert on it. The printing test checks a RecordingPrinter's output against
 * positions scaled from the paper's size.
 */
#include "CodePage.h"
#include "FilingFile.h"
#include "FilledForms.h"
#include "FormChecks.h"
#include "PrintSteps.h"
#include "RecordingSurface.h"
#include "Startup.h"
#include "TestFiles.h"
#include "TestPrinting.h"
#include "TestServices.h"
#include "domestic_registration/frmSQB_JNZC.h"
#include "overseas_registration/frmSQB_JWZC.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace qv;
using namespace qv::test;

namespace {

// Fixture for one shown form. The order of the members matters: `messages` must be constructed
// before `form`, because `form` is built with a reference to it.
struct Form {
    RecordingMessages messages;
    frmSQB_JWZC form{messages};
    Form()
    {
        form.show();
        // The height is 3360 / 15 = 224 pixels. focusScrolling treats this as a 3000-twip
        // viewport. Form_Resize is called explicitly after resize(), so every test starts from the
        // state that handler leaves for this size.
        form.resize(900, (3000 + 360) / 15);
        form.Form_Resize();
    }
};

// Returns the first text box whose Tag ends with the element in parentheses; for "CPMC" that is a
// tag ending "(CPMC)". Returns nullptr when no box matches, which callers check with QVERIFY.
TextBox *byElement(ApplicationForm &f, const QString &element)
{
    for (Control *c : f.Controls()) {
        if (c->kind() == ControlKind::TextBox && c->Tag().endsWith(u'(' + element + u')'))
            return static_cast<TextBox *>(c);
    }
    return nullptr;
}

// Sends a key press with no key code for each character straight to the box's editor. The box
// therefore sees typed input rather than setText, and no release events follow.
void typeInto(TextBox *box, const QString &text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box->editor(), &press);
    }
}

// Produces one string such as "Option1(0)=1 " per option button or check box, in control order. A
// single QCOMPARE can then compare the whole set of choices between two forms.
QString choices(const ApplicationForm &form)
{
    QString s;
    for (const Control *c : form.Controls()) {
        if (auto *o = dynamic_cast<const OptionButton *>(c))
            s += QStringLiteral("%1(%2)=%3 ").arg(c->Name()).arg(c->Index()).arg(o->Value());
        else if (auto *b = dynamic_cast<const CheckBox *>(c))
            s += QStringLiteral("%1(%2)=%3 ").arg(c->Name()).arg(c->Index()).arg(b->Value());
    }
    return s;
}

const QSizeF kGrid = kDesignGrid;
const QSizeF kA4 = kA4Paper;

} // namespace

class TstOverseasRegistration : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { prepareApplication(*qApp); }
    void newForm();
    void writerMatchesGoldenFiles_data();
    void writerMatchesGoldenFiles();
    void saveOpenRoundTrip();
    void emptyFieldCheck_data();
    void emptyFieldCheck();
    void feePayer_data();
    void feePayer();
    void productClasses();
    void focusScrolling();
    void documentExemptions();
    void domesticOpenOfAnOverseasFile_data();
    void domesticOpenOfAnOverseasFile();
    void pages_data();
    void pages();
};

void TstOverseasRegistration::newForm()
{
    Form f;
    QCOMPARE(f.form.Caption(), QStringLiteral("体外诊断试剂_境外注册"));
    QCOMPARE(f.form.pageCount(), 3);
    int required = 0;
    // The bool adds 0 or 1, so this counts the text boxes that carry the required-field tooltip.
    for (const Control *c : f.form.Controls())
        required += c->kind() == ControlKind::TextBox && c->ToolTipText() == u"不得为空";
    QCOMPARE(required, 39);
    // A UBound of 2 means indices 0 to 2, so both option groups have three members.
    QCOMPARE(f.form.UBound("OptionJFJG"), 2);
    QCOMPARE(f.form.UBound("Option1"), 2);
    QVERIFY(f.form.optionButton("Option1", 0)->Value());
    QVERIFY(f.form.optionButton("OptionJFJG", 0)->Value());
    QVERIFY(!f.form.optionButton("OptionJFJG", 1)->Value() && !f.form.optionButton("OptionJFJG", 2)->Value());
    QCOMPARE(f.form.GetFieldTitle("TextDLR", 5), QStringLiteral("电话(DLQYLXDH)"));
    QCOMPARE(f.form.checkBox("CheckZLQD", 0)->Caption(), QStringLiteral("1．境外体外诊断试剂注册申请表"));
    // The other-documents box starts disabled; after the filled data is read back it is enabled
    // (see saveOpenRoundTrip).
    QVERIFY(!f.form.textBox("TextQTZL", 0)->Enabled());
    QVERIFY(f.messages.shown.isEmpty());
}

void TstOverseasRegistration::writerMatchesGoldenFiles_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("golden");
    QTest::newRow("new form") << false << "jwzc_new.xml";
    QTest::newRow("filled, the agency pays") << true << "jwzc_filled.xml";
}

void TstOverseasRegistration::writerMatchesGoldenFiles()
{
    QFETCH(bool, filled);
    QFETCH(QString, golden);
    Form f;
    // The new-form row still sets the verify code, to a fixed value that the fixed golden file can
    // hold.
    if (filled)
        fillOverseasRegistration(f.form);
    else
        f.form.textVerifyCode()->setText(QStringLiteral("ABCDEF12"));
    // The golden name is converted to Latin-1 because fixture takes a char pointer.
    QVERIFY(sameFilingBytes(FilingXmlBytes(f.form), fixture(golden.toLatin1().constData())));
}

void TstOverseasRegistration::saveOpenRoundTrip()
{
    Form f;
    fillOverseasRegistration(f.form);
    QTemporaryDir dir;
    const QString path = dir.filePath("jwzc.xml");
    WriteFilingXml(path, f.form);
    Form g;
    // Reads into a second, fresh fixture, so every value checked below must have come through the
    // file.
    ReadFilingXml(path, g.form);
    for (const Control *c : f.form.Controls()) {
        if (c->kind() == ControlKind::TextBox)
            QCOMPARE(static_cast<const TextBox *>(g.form.control(c->Name(), c->Index()))->Text(),
                     static_cast<const TextBox *>(c)->Text());
    }
    QCOMPARE(choices(g.form), choices(f.form));
    QVERIFY(g.form.optionButton("OptionJFJG", 2)->Value());
    QVERIFY(!g.form.optionButton("OptionJFJG", 0)->Value());
    QVERIFY(g.form.textBox("TextQTZL", 0)->Enabled());
    // Rewriting the reopened form must reproduce the first file byte for byte.
    QCOMPARE(FilingXmlBytes(g.form), FilingXmlBytes(f.form));
    QVERIFY(g.messages.shown.isEmpty());
}

void TstOverseasRegistration::emptyFieldCheck_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("trimmed");
    QTest::newRow("product") << "CPMC" << false;
    QTest::newRow("applicant") << "SQQYMC" << true;
    QTest::newRow("applicant's country") << "SQQYGJ" << true;
    QTest::newRow("agent") << "DLQYLXR" << false;
    QTest::newRow("agency") << "CCQYMC" << true;
    QTest::newRow("declaration") << "QTXSMWT" << false;
}

void TstOverseasRegistration::emptyFieldCheck()
{
    QFETCH(QString, element);
    QFETCH(bool, trimmed);
    Form f;
    // The window must be active before the box can take keyboard focus and raise its warning.
    QApplication::setActiveWindow(&f.form);
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    TextBox *box = byElement(f.form, element);
    QVERIFY(box);
    // The box's page must be the shown one to take the focus.
    for (int i = 0; i < f.form.pageCount(); ++i) {
        // A page whose widget contains the box becomes the current tab.
        if (box->widget()->parentWidget() && f.form.page(i)->widget()->isAncestorOf(box->widget()))
            f.form.tbsOptions()->setCurrentIndex(i);
    }
    box->SetFocus();
    // Typing "x" and then Backspace leaves the box empty through real key input. That empty box
    // must produce exactly one message naming the box's tag and must turn it red.
    typeInto(box, QStringLiteral("x"));
    QTest::keyClick(box->editor(), Qt::Key_Backspace);
    QCOMPARE(f.messages.shown, QStringList{box->Tag() + QStringLiteral("输入的值不得为空，如果无此项内容请填“无”请重新输入")});
    QCOMPARE(box->BackColor(), kRed);
    f.messages.shown.clear();
    // For trimmed rows a lone space still counts as empty, giving a new message and keeping the
    // box red. For the others the space is accepted and the box turns white.
    typeInto(box, QStringLiteral(" "));
    QCOMPARE(f.messages.shown.size(), trimmed ? 1 : 0);
    QCOMPARE(box->BackColor(), trimmed ? kRed : kWhite);
    // The other-documents box is never tested.
    f.form.checkBox("CheckZLQD", 15)->setValue(1);
    f.form.textBox("TextQTZL", 0)->setText(QStringLiteral("a"));
    f.form.textBox("TextQTZL", 0)->setText(QString());
    // The messages were not cleared, so the count staying at 1 or 0 shows that emptying the
    // other-documents box added nothing.
    QCOMPARE(f.messages.shown.size(), trimmed ? 1 : 0);
}

void TstOverseasRegistration::feePayer_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("selected");
    QTest::newRow("as created") << QList<int>{} << 0;
    QTest::newRow("the agency") << QList<int>{2} << 2;
    QTest::newRow("the agency, then the agent") << QList<int>{2, 1} << 1;
    QTest::newRow("the agent, the applicant again") << QList<int>{1, 0} << 0;
    QTest::newRow("the same twice") << QList<int>{1, 1} << 1;
}

void TstOverseasRegistration::feePayer()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, selected);
    Form f;
    for (int i : clicks) {
        // Each option lies on its own page; show it before clicking.
        f.form.tbsOptions()->setCurrentIndex(i == 2 ? 1 : 0);
        // The click lands at 6,8 inside the option button.
        QTest::mouseClick(f.form.optionButton("OptionJFJG", i), Qt::LeftButton, {}, QPoint(6, 8));
    }
    // Exactly one option is set after the clicks; clicking the same option twice leaves it set.
    for (int i = 0; i <= 2; ++i)
        QCOMPARE(f.form.optionButton("OptionJFJG", i)->Value(), i == selected);
    // The element names follow the option indices. With clicks {2, 1}, selected is 1, so only
    // "<DLQYJF>" may appear in the file.
    static const char *const elements[] = {"SQQYJF", "DLQYJF", "CCQYJF"};
    const QByteArray file = FilingXmlBytes(f.form);
    for (int i = 0; i <= 2; ++i)
        QCOMPARE(file.contains(QByteArray("<") + elements[i] + ">"), i == selected);
}

void TstOverseasRegistration::productClasses()
{
    Form f;
    QTest::mouseClick(f.form.optionButton("Option1", 2), Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(f.form.optionButton("Option1", 2)->Value());
    QVERIFY(!f.form.optionButton("Option1", 0)->Value());
    // The expected fragment is encoded the same way as the file bytes so the byte search can
    // match.
    QVERIFY(FilingXmlBytes(f.form).contains(toCodePage936(QStringLiteral("<CPLB><![CDATA[一类]]></CPLB>"))));
}

void TstOverseasRegistration::focusScrolling()
{
    Form f;   // a 3000-twip viewport
    QApplication::setActiveWindow(&f.form);
    QVERIFY(QTest::qWaitForWindowActive(&f.form));
    // Choices do not scroll: the agent's fee option lies far below.
    f.form.optionButton("OptionJFJG", 1)->SetFocus();
    // Focusing a choice leaves the scroll value at 1; later, only the text box may push it past 1.
    QCOMPARE(f.form.VScrollFrame()->Value(), 1);
    f.form.checkBox("CheckXG", 0)->SetFocus();
    QCOMPARE(f.form.VScrollFrame()->Value(), 1);
    // The other-documents box scrolls, then turns green.
    f.form.checkBox("CheckZLQD", 15)->setValue(1);
    // Page index 2 is shown first so that the box can take the focus.
    f.form.tbsOptions()->setCurrentIndex(2);
    f.form.textBox("TextQTZL", 0)->SetFocus();
    QVERIFY(f.form.VScrollFrame()->Value() > 1);
    QCOMPARE(f.form.textBox("TextQTZL", 0)->BackColor(), kGreen);
}

void TstOverseasRegistration::documentExemptions()
{
    Form f;
    // A separate recorder keeps the document check's messages apart from the form's own.
    RecordingMessages messages;
    f.form.optionButton("Option1", 2)->setValue(true);   // 一类
    for (int i = 0; i <= 15; ++i) {
        // Check box i holds document i + 1. Documents 6–12 and 15 are left unticked as exemptions,
        // 16 is also unticked, and every other document is ticked.
        const int document = i + 1;
        const bool exempt = (document >= 6 && document <= 12) || document == 15;
        f.form.checkBox("CheckZLQD", i)->setValue(exempt || document == 16 ? 0 : 1);
    }
    CheckSubmittedDocuments(f.form, messages, nullptr);
    // With option 2 selected, the unticked documents raise no message.
    QVERIFY(messages.shown.isEmpty());
    // Document 16 is unticked in every case and is never named in the messages that follow.
    f.form.optionButton("Option1", 0)->setValue(true);   // 三类 needs them
    CheckSubmittedDocuments(f.form, messages, nullptr);
    QCOMPARE(messages.shown,
             QStringList{"你应该提交第6份、第7份、第8份、第9份、第10份、第11份、第12份、第15份资料！"});
    messages.shown.clear();
    f.form.optionButton("Option1", 1)->setValue(true);   // 二类 needs all but 7 and 8
    CheckSubmittedDocuments(f.form, messages, nullptr);
    QCOMPARE(messages.shown, QStringList{"你应该提交第6份、第9份、第10份、第11份、第12份、第15份资料！"});
}

void TstOverseasRegistration::domesticOpenOfAnOverseasFile_data()
{
    QTest::addColumn<int>("payer");
    QTest::newRow("the agent pays") << 1;
    QTest::newRow("the agency pays") << 2;
}

void TstOverseasRegistration::domesticOpenOfAnOverseasFile()
{
    QFETCH(int, payer);
    Form f;
    fillOverseasRegistration(f.form);
    // The payer is set after the fill, so it overrides whichever payer the fill chose.
    f.form.optionButton("OptionJFJG", payer)->setValue(true);
    RecordingMessages m;
    frmSQB_JNZC domestic(m);
    // The error stays 0 if the read does not throw, and then the comparison fails.
    int error = 0;
    try {
        ReadFilingXmlBytes(FilingXmlBytes(f.form), domestic);
    } catch (const VbError &e) {
        error = e.number();
    }
    QCOMPARE(error, 340);
    // What came before the fee line was read: the product class is the domestic one,
    // the controlled-drug tick came through.
    QCOMPARE(domestic.checkBox("CheckXG", 1)->Value(), 1);
    QVERIFY(!domestic.optionButton("OptionYesNo", 0)->Value());
}

void TstOverseasRegistration::pages_data()
{
    QTest::addColumn<QSizeF>("paper");
    QTest::newRow("design grid") << kGrid;
    QTest::newRow("A4") << kA4;
}

void TstOverseasRegistration::pages()
{
    QFETCH(QSizeF, paper);
    Form f;
    fillOverseasRegistration(f.form);
    RecordingPrinter r(paper);
    r.print(f.form);
    // The x scale is the truncated paper width over 14000 and the y scale the truncated height
    // over 19800. For example, a paper 14000 twips wide gives sx 1 and a right edge R of 12295.
    const double sx = std::trunc(paper.width()) / 14000, s = std::trunc(paper.height()) / 19800;
    const double H = paper.height(), R = 1000 + 11295 * sx;
    QCOMPARE(r.surface->pages(), 3);
    QVERIFY(r.surface->ended);

    // Page 1: four boxes; the applicant box starts 5655 unscaled below the product box's top.
    const double t1 = 1980, t2 = t1 + 975 * s, t3 = t2 + 5655, t4 = t3 + 4455 * s;
    // Each box needs its top rule, its bottom rule at top + height × s, and a 280-high vertical
    // line at x 2100 from its top.
    for (const auto &[top, height] : {std::pair{t1, 975.0}, {t2, 5655.0}, {t3, 4455.0}, {t4, 3375.0}}) {
        QVERIFY(r.hasLine(1, 1000, top, R, top));
        QVERIFY(r.hasLine(1, 1000, top + height * s, R, top + height * s));
        QVERIFY(r.hasLine(1, 2100, top, 2100, top + 280));
    }
    // Fails with the text's name if it is absent, or with both positions if it lies more than 1e-6
    // from where expected.
    auto at = [&](int page, const QString &text, double x, double y) {
        const auto *t = r.find(page, text);
        QVERIFY2(t, qPrintable(text));
        QVERIFY2(qAbs(t->x - x) < 1e-6 && qAbs(t->y - y) < 1e-6,
                 qPrintable(QStringLiteral("%1 at %2,%3 not %4,%5").arg(text).arg(t->x).arg(t->y).arg(x).arg(y)));
    };
    // The title is centred from 13 characters of 435 twips each, so it starts 2827.5 left of the
    // page's middle.
    at(1, QStringLiteral("境外体外诊断试剂注册申请表"), paper.width() / 2 - 13 * 435.0 / 2, 1450);
    // The selected class prints with a filled mark and the others with an open one, 2640 × sx
    // apart.
    at(1, QStringLiteral("○三类"), 1000 + 2760 * sx, t1 + 480 * s);
    at(1, QStringLiteral("●二类"), 1000 + 5400 * sx, t1 + 480 * s);
    at(1, QStringLiteral("○一类"), 1000 + 8040 * sx, t1 + 480 * s);
    at(1, QStringLiteral("代理人"), 1020, t4 + 40);
    // The footer sits at 0.915 of the page height, and on every page it carries the filled form's
    // verify code.
    at(1, QStringLiteral("本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：QWERTY12"),
       1000, H * 0.915);
    int payerMarks = 0;
    for (const auto &t : r.surface->texts)
        payerMarks += t.page == 1 && t.text == u"○本机构负责缴费";
    QCOMPARE(payerMarks, 2);   // applicant and agent, the agency pays

    // Page 2: the agency box with its wide caption cell, then the declaration box.
    const double a = 1980, b = a + 3735 * s, bottom = b + 8295 * s + 3000;
    QVERIFY(r.hasLine(2, 1000, a + 280, 2800, a + 280));
    QVERIFY(r.hasLine(2, 2800, a, 2800, a + 280));
    QVERIFY(r.hasLine(2, 1000, b, 1000 + 11415 * sx, b));
    QVERIFY(r.hasLine(2, 1000, bottom, 1000 + 11415 * sx, bottom));
    // The page-2 frames must end above the footer line.
    QVERIFY(bottom < H * 0.915);
    at(2, QStringLiteral("注册代理机构"), 1020, a + 40);
    at(2, QStringLiteral("●本机构负责缴费"), 1000 + 7920 * sx, a + 240 * s);
    at(2, QStringLiteral("无"), 1000 + 2880 * sx, b + 1950 * s + 1000);
    at(2, f.form.control("Label4", 8)->Caption(), 1000 + 120 * sx, b + 7920 * s + 8 * 200);
    const auto *footer2 = r.find(2, QStringLiteral("本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：QWERTY12"));
    QVERIFY(footer2 && qAbs(footer2->y - H * 0.915) < 1e-6);

    // Page 3: the shared document-list page, its footer at 0.915.
    at(3, QStringLiteral("√"), 1000 + 120 * sx, H / 10 + 600 + (240 + 480 * 2) * s);
    at(3, QStringLiteral("□1．境外体外诊断试剂注册申请表"), 1000 + 120 * sx, H / 10 + 600 + 240 * s);
    at(3, QStringLiteral("本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：QWERTY12"),
       1000, H * 0.915);
    // Nothing of page 1 runs into its footer.
    for (const auto &l : r.surface->lines)
        QVERIFY(l.y1 < H * 0.915 && l.y2 < H * 0.915);
}

// QTEST_MAIN supplies main(), which creates the application object that initTestCase then
// prepares.
QTEST_MAIN(TstOverseasRegistration)
#include "tst_overseas_registration.moc"
