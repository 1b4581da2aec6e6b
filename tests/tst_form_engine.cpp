// The form engine on a small form of its own: the window (tabs, viewport,
// scrolling), the control arrays, editing feedback, pasting and each shape of
// rule.

#include "ApplicationForm.h"
#include "TestEditing.h"
#include "TestServices.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using namespace qv;
using namespace qv::test;

namespace {

constexpr const char16_t *kTabs[] = {u"第一页", u"第二页"};

constexpr ControlRow kControls[] = {
    page(0, 1),
    frame("FrameA", onPage(0), {120, 600, 11295, 3000}, u"甲框"),
    label("LabelA", 0, inFrame("FrameA"), {120, 100, 600, 255}, u"16.《医疗器械生产许可证号》编号："),
    text("TextA", 1, inFrame("FrameA"), {2000, 900, 4000, 315}, 11),
    text("TextA", 0, inFrame("FrameA"), {2000, 500, 4000, 315}, 10),
    text("TextA", 2, inFrame("FrameA"), {2000, 1300, 4000, 990}, 12).multi(20),
    text("TextB", 0, inFrame("FrameA"), {7000, 500, 4000, 315}, 13),
    text("TextB", 1, inFrame("FrameA"), {7000, 900, 4000, 315}, 14),
    check("CheckXG", 0, inFrame("FrameA"), {1000, 2400, 1800, 255}, u"麻醉药品", u"JCXG", 15),
    check("CheckXG", 1, inFrame("FrameA"), {3000, 2400, 1800, 255}, u"精神药品", u"JCXG", 16),
    option("OptionYesNo", 0, inFrame("FrameA"), {5000, 2400, 1800, 255}, u"否", u"", 17).selected(),
    // Option buttons of one frame exclude each other; the fee payers stand in frames of their own.
    frame("FrameC", onPage(0), {120, 4000, 11295, 600}, u"丙框"),
    option("OptionJFJG", 0, inFrame("FrameC"), {8000, 240, 2600, 255}, u"本机构负责缴费", u"", 18),
    frame("FrameB", onPage(0), {120, 9000, 11295, 3000}, u"乙框"),
    option("OptionJFJG", 1, inFrame("FrameB"), {8000, 240, 2600, 255}, u"本机构负责缴费", u"", 19),
    check("CheckCat", 0, inFrame("FrameB"), {1000, 600, 1800, 255}, u"登记事项变更", u"QXSQXM", 20),
    check("CheckCat", 1, inFrame("FrameB"), {3000, 600, 1800, 255}, u"许可事项变更", u"QXSQXM", 21),
    check("CheckCat", 2, inFrame("FrameB"), {5000, 600, 1800, 255}, u"其他", u"QXSQXM", 22),
    text("TextOther", 0, inFrame("FrameB"), {7000, 600, 3000, 315}, 23).disabled(),
    check("CheckSub", 0, inFrame("FrameB"), {1000, 1000, 1800, 255}, u"子一", u"QXSQXM2", 24).disabled(),
    check("CheckSub", 1, inFrame("FrameB"), {3000, 1000, 1800, 255}, u"子二", u"QXSQXM2", 25).disabled(),
    check("CheckSub", 2, inFrame("FrameB"), {5000, 1000, 1800, 255}, u"子三", u"QXSQXM2", 26).disabled(),
    verifyCode(onPage(0), {9000, 120, 1900, 270}, 2),
    page(1, 3),
    frame("FrameZLQD", onPage(1), {120, 600, 11415, 6000}, u""),
    check("CheckZLQD", 0, inFrame("FrameZLQD"), {120, 240, 8000, 255}, u"1．申请表", u"", 30),
    check("CheckZLQD", 1, inFrame("FrameZLQD"), {120, 720, 8000, 255}, u"2．其他资料", u"", 31),
    check("CheckZLQD", 2, inFrame("FrameZLQD"), {120, 1200, 8000, 255}, u"3．子项", u"", 32).disabled(),
    check("CheckZLQD", 3, inFrame("FrameZLQD"), {120, 1680, 8000, 255}, u"4．子项", u"", 33).disabled(),
    check("CheckZLQD", 4, inFrame("FrameZLQD"), {120, 5000, 1300, 255}, u"5．其他", u"", 34),
    text("TextQTZL", 0, inFrame("FrameZLQD"), {1440, 5000, 9000, 315}, 35).limit(6).disabled(),
    viewport(40),
    scrollBar(41),
    tabStrip(0),
};

constexpr FieldTitleRow kTitles[] = {
    {"TextA", 0, u"甲一(JY)"}, {"TextA", 1, u"甲二(JE)"}, {"TextA", 2, u"甲三(JS)"},
    {"TextB", 0, u"乙一(YY)"}, {"TextB", 1, u"乙二(YE)"},
};

constexpr ToolTipSuffixRow kSuffixes[] = {{"TextB", 1, u"，只填最近一次!"}};

constexpr RuleRow kRules[] = {
    {.shape = Rule::FieldCheck, .array = "TextA"},
    {.shape = Rule::FieldCheck, .array = "TextB", .trimmed = true},
    {.shape = Rule::Focus, .array = "TextA", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextB", .green = true},
    {.shape = Rule::Focus, .array = "CheckZLQD", .scroll = true},
    {.shape = Rule::Focus, .array = "OptionJFJG", .scroll = true},
    {.shape = Rule::DrugAnswer, .array = "CheckXG", .other = "OptionYesNo"},
    {.shape = Rule::Exclusive, .array = "OptionJFJG"},
    {.shape = Rule::Enables, .array = "CheckCat", .caption = u"其他", .onlyTicked = true, .other = "TextOther"},
    {.shape = Rule::Enables, .array = "CheckCat", .member = 0, .other = "CheckSub", .from = 0, .to = kLastMember},
    // Two rules on the document list: a member that enables a range, and the last member.
    {.shape = Rule::Enables, .array = "CheckZLQD", .member = 1, .other = "CheckZLQD", .from = 2, .to = 3},
    {.shape = Rule::Enables, .array = "CheckZLQD", .member = kLastMember, .other = "TextQTZL"},
};

const FormDefinition kDefinition{
    .kind = "TEST",
    .caption = u"测试表",
    .tabs = kTabs,
    .controls = kControls,
    .fieldTitles = kTitles,
    .toolTipSuffixes = kSuffixes,
    .rules = kRules,
};

// A shown form whose viewport is hv twips high.
struct Fixture {
    std::shared_ptr<RecordingMessages> messages = std::make_shared<RecordingMessages>();
    std::unique_ptr<FixtureForm> form;

    explicit Fixture(int viewportTwips = 9000)
    {
        form = std::make_unique<FixtureForm>(kDefinition,
                                             FormServices{messages, nullptr, std::make_shared<OffscreenClipboard>()});
        form->show();
        setViewport(viewportTwips);
    }
    void setViewport(int hv) { test::setViewport(*form, hv); }
    [[nodiscard]] bool activate() const { return test::activate(form.get()); }
    TextBox *text(const char *array, int i) const { return form->textBox(QString::fromLatin1(array), i); }
    CheckBox *check(const char *array, int i) const { return form->checkBox(QString::fromLatin1(array), i); }
    OptionButton *option(const char *array, int i) const { return form->optionButton(QString::fromLatin1(array), i); }
    // A row of Values ("0102") or of selections ("10") of an array.
    QString values(const char *array) const
    {
        QString s;
        for (Control *c : form->members(QString::fromLatin1(array))) {
            if (auto *b = dynamic_cast<CheckBox *>(c))
                s += QString::number(b->Value());
            else if (auto *o = dynamic_cast<OptionButton *>(c))
                s += o->Value() ? u'1' : u'0';
        }
        return s;
    }
    QString enabled(const char *array) const
    {
        QString s;
        for (Control *c : form->members(QString::fromLatin1(array)))
            s += c->Enabled() ? u'1' : u'0';
        return s;
    }
    static void backspace(TextBox *box)
    {
        QTest::keyClick(box->editor(), Qt::Key_End);
        QTest::keyClick(box->editor(), Qt::Key_Backspace);
    }
    void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, 8)); }
};

} // namespace

class TstFormEngine : public QObject {
    Q_OBJECT
private slots:
    void setUp();
    void controlArrays();
    void ruleNamingNothing_data();
    void ruleNamingNothing();
    void getFieldTitle_data();
    void getFieldTitle();
    void fieldCheck_data();
    void fieldCheck();
    void settingTheSameTextRaisesNothing();
    void focusColours();
    void drugAnswer_data();
    void drugAnswer();
    void exclusiveAcrossFrames_data();
    void exclusiveAcrossFrames();
    void enables_data();
    void enables();
    void scrollMaximum_data();
    void scrollMaximum();
    void scrollIntoView_data();
    void scrollIntoView();
    void focusScrollsIntoView();
    void tabClickWhileScrolled();
    void resizeScrollsToTop();
    void tinyViewport();
    void maxLength();
    void pasteGoesThroughTheChangePath_data();
    void pasteGoesThroughTheChangePath();
    void narrowWindowScrollsAcross();
    void multiLineBoxesSpaceLinesOneEm();
    void enterInAFullMultiLineBox_data();
    void enterInAFullMultiLineBox();
    void blankBoxes_data();
    void blankBoxes();
    void deletingTheFocusedBox();
};

void TstFormEngine::setUp()
{
    Fixture f;
    QCOMPARE(f.form->Caption(), QStringLiteral("测试表"));
    QCOMPARE(f.form->tbsOptions()->count(), 2);
    QCOMPARE(f.form->tbsOptions()->tabText(1), QStringLiteral("第二页"));
    QVERIFY(f.form->page(0)->Visible() && !f.form->page(1)->Visible());
    QCOMPARE(f.form->VScrollFrame()->Value(), 1);
    // Required arrays: empty, flagged and titled, white; a suffix after the flag.
    for (const auto &[array, count] : {std::pair{"TextA", 3}, {"TextB", 2}}) {
        for (int i = 0; i < count; ++i) {
            TextBox *box = f.text(array, i);
            QCOMPARE(box->Text(), QString());
            QCOMPARE(box->BackColor(), kWhite);
            QCOMPARE(box->ToolTipText(),
                     QString(array == QLatin1String("TextB") && i == 1 ? "不得为空，只填最近一次!" : "不得为空"));
        }
    }
    // Each titled box carries its title from the table.
    for (const FieldTitleRow &row : kTitles)
        QCOMPARE(f.text(row.array, row.index)->Tag(), QString::fromUtf16(row.title));
    // A disabled box shows its own colour, white, as an enabled one does.
    TextBox *off = f.text("TextOther", 0);
    QVERIFY(!off->Enabled());
    const QImage shown = off->editor()->grab().toImage();
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), kWhite);
    // The fee payer: the first member selected, the others clear.
    QCOMPARE(f.values("OptionJFJG"), QStringLiteral("10"));
    QCOMPARE(f.enabled("CheckSub"), QStringLiteral("000"));
    QVERIFY(!f.form->textVerifyCode()->Enabled());
    QCOMPARE(f.form->textVerifyCode()->ToolTipText(), QStringLiteral("数据核对码(自动生成)"));
    // A caption wider than its label shows whole, on one line; the design width stays.
    Control *label = f.form->control("LabelA", 0);
    const QFontMetrics fm(label->widget()->font());
    QVERIFY(label->widget()->width() >= fm.horizontalAdvance(label->Caption()));
    QVERIFY(label->widget()->height() < 2 * fm.height());
    QCOMPARE(label->Width(), 600.0f);
    // A single-line box filled by code shows its text from the beginning.
    TextBox *b = f.text("TextB", 0);
    b->setText(QString(200, QChar(u'长')) + QStringLiteral("尾"));
    QCOMPARE(static_cast<QLineEdit *>(b->editor())->cursorPosition(), 0);
    QVERIFY(f.messages->shown.isEmpty());
}

void TstFormEngine::controlArrays()
{
    Fixture f;
    QCOMPARE(f.form->UBound("CheckZLQD"), 4);
    QCOMPARE(f.form->UBound("OptionJFJG"), 1);
    QCOMPARE(errorOf([&] { f.form->control("OptionJFJG", 2); }), 340);
    QCOMPARE(errorOf([&] { f.form->control("TextA", -1); }), 340);
    QCOMPARE(errorOf([&] { f.form->control("TextDLR", 0); }), 438);
    QCOMPARE(errorOf([&] { f.form->UBound("CheckBGSX"); }), 438);
    QCOMPARE(errorOf([&] { f.form->control("textVerifyCode"); }), 0);
    // Declared order, not index order; containers before what they hold.
    QStringList order;
    for (Control *c : f.form->Controls()) {
        if (c->Name() == u"TextA")
            order << QString::number(c->Index());
    }
    QCOMPARE(order, (QStringList{"1", "0", "2"}));
    QCOMPARE(f.form->Controls().first()->Name(), QStringLiteral("picOptions"));
}

constexpr RuleRow kMisspeltArray[] = {{.shape = Rule::Focus, .array = "TextZ", .green = true}};
constexpr RuleRow kMisspeltOther[] = {{.shape = Rule::DrugAnswer, .array = "CheckXG", .other = "OptionYesN0"}};
constexpr RuleRow kMisspeltDependants[] = {
    {.shape = Rule::Enables, .array = "CheckCat", .member = 0, .other = "CheckSubs", .to = kLastMember}};
constexpr RuleRow kNoSuchCaption[] = {{.shape = Rule::Enables, .array = "CheckCat", .caption = u"其它", .other = "TextOther"}};

void TstFormEngine::ruleNamingNothing_data()
{
    QTest::addColumn<std::span<const RuleRow>>("rules");
    QTest::newRow("its array") << std::span<const RuleRow>(kMisspeltArray);
    QTest::newRow("the other array") << std::span<const RuleRow>(kMisspeltOther);
    QTest::newRow("the dependants") << std::span<const RuleRow>(kMisspeltDependants);
    QTest::newRow("the controlling caption") << std::span<const RuleRow>(kNoSuchCaption);
}

void TstFormEngine::ruleNamingNothing()
{
    // A rule naming a control the form lacks would do nothing, unnoticed:
    // making the form fails instead.
    QFETCH(std::span<const RuleRow>, rules);
    FormDefinition definition = kDefinition;
    definition.rules = rules;
    // Every form has a message service: the form is made as the program makes one, but for the rule.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             FixtureForm(definition, FormServices{std::make_shared<RecordingMessages>(), nullptr}));
}

void TstFormEngine::getFieldTitle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::newRow("a member") << "TextB" << 1 << "乙二(YE)";
    QTest::newRow("beyond the array") << "TextB" << 2 << "";
    QTest::newRow("case counts") << "texta" << 0 << "";
    QTest::newRow("negative index") << "TextA" << -1 << "";
    QTest::newRow("not a titled array") << "TextQTZL" << 0 << "";
}

void TstFormEngine::getFieldTitle()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, title);
    Fixture f;
    QCOMPARE(f.form->GetFieldTitle(name, index), title);
}

void TstFormEngine::fieldCheck_data()
{
    QTest::addColumn<QString>("array");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed");   // typed into the emptied box
    QTest::addColumn<bool>("refused");
    QTest::newRow("trimmed: a space refused") << "TextB" << 0 << " " << true;
    QTest::newRow("trimmed: spaces refused") << "TextB" << 1 << "  " << true;
    QTest::newRow("trimmed: text accepted") << "TextB" << 0 << "无" << false;
    QTest::newRow("untrimmed: a space accepted") << "TextA" << 0 << " " << false;
    QTest::newRow("multi-line: a space accepted") << "TextA" << 2 << " " << false;
}

void TstFormEngine::fieldCheck()
{
    QFETCH(QString, array);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    Fixture f;
    QVERIFY(f.activate());
    TextBox *box = f.form->textBox(array, index);

    // The user empties the box: the message, then the box red, keeping the focus.
    box->SetFocus();
    typeInto(box, QStringLiteral("x"));
    QCOMPARE(box->BackColor(), kWhite);
    QColor colourDuringMessage;
    f.messages->onShow = [&](const QString &) { colourDuringMessage = box->BackColor(); };
    Fixture::backspace(box);
    QCOMPARE(box->Text(), QString());
    QCOMPARE(f.messages->shown, QStringList{box->Tag() + kEmpty});
    QCOMPARE(colourDuringMessage, kWhite);   // red only once the message has been closed
    QCOMPARE(box->BackColor(), kRed);
    QVERIFY(box->editor()->hasFocus());

    // Then types into the emptied box.
    f.messages->shown.clear();
    typeInto(box, typed);
    QCOMPARE(box->Text(), typed);
    QCOMPARE(f.messages->shown.size(), refused ? int(typed.size()) : 0);
    QCOMPARE(box->BackColor(), refused ? kRed : kWhite);
    QVERIFY(box->editor()->hasFocus());

    // A box no rule checks is never refused.
    f.check("CheckZLQD", 4)->setValue(1);
    f.text("TextQTZL", 0)->setText(QStringLiteral("a"));
    f.text("TextQTZL", 0)->setText(QString());
    QCOMPARE(f.messages->shown.size(), refused ? int(typed.size()) : 0);
}

void TstFormEngine::settingTheSameTextRaisesNothing()
{
    Fixture f;
    f.text("TextB", 0)->setText(QString());
    f.text("TextA", 0)->setText(QString());
    QVERIFY(f.messages->shown.isEmpty());
    // The suffixed tooltip still marks its box required.
    f.text("TextB", 1)->setText(QStringLiteral("A"));
    f.text("TextB", 1)->setText(QString());
    QCOMPARE(f.messages->shown, QStringList{QStringLiteral("乙二(YE)") + kEmpty});
}

void TstFormEngine::focusColours()
{
    Fixture f;
    QVERIFY(f.activate());
    TextBox *a = f.text("TextA", 0), *b = f.text("TextB", 0);
    a->SetFocus();
    QCOMPARE(a->BackColor(), kGreen);
    typeInto(a, QStringLiteral("试"));
    QCOMPARE(a->BackColor(), kWhite);   // an accepted change paints white while focused
    b->SetFocus();
    QCOMPARE(a->BackColor(), kWhite);
    QCOMPARE(b->BackColor(), kGreen);
    // A window activation (a message box, another window) changes no colour.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(b->editor(), &out);
    QCOMPARE(b->BackColor(), kGreen);
    // A box without a focus rule keeps its colour.
    f.check("CheckCat", 2)->setValue(1);
    f.text("TextOther", 0)->SetFocus();
    QCOMPARE(f.text("TextOther", 0)->BackColor(), kWhite);
    QCOMPARE(b->BackColor(), kWhite);
}

void TstFormEngine::drugAnswer_data()
{
    // Clicks: "c0", "c1" on the controlled-drug boxes, "no" on "否"; then the ticks and "否".
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<bool>("no");
    QTest::newRow("nothing") << QStringList{} << "00" << true;
    QTest::newRow("tick one") << QStringList{"c1"} << "01" << false;
    QTest::newRow("tick and untick") << QStringList{"c1", "c1"} << "00" << true;
    QTest::newRow("both, then 否") << QStringList{"c0", "c1", "no"} << "00" << true;
    QTest::newRow("both, untick one") << QStringList{"c0", "c1", "c0"} << "01" << false;
    QTest::newRow("否 while selected") << QStringList{"no"} << "00" << true;
    QTest::newRow("both, 否, one again") << QStringList{"c0", "c1", "no", "c1"} << "01" << false;
}

void TstFormEngine::drugAnswer()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, ticked);
    QFETCH(bool, no);
    Fixture f;
    for (const QString &c : clicks)
        f.click(c == u"no" ? static_cast<QAbstractButton *>(f.option("OptionYesNo", 0)) : f.check("CheckXG", c.mid(1).toInt()));
    QCOMPARE(f.values("CheckXG"), ticked);
    QCOMPARE(f.option("OptionYesNo", 0)->Value(), no);
    QCOMPARE(f.option("OptionYesNo", 0)->isChecked(), no);
}

void TstFormEngine::exclusiveAcrossFrames_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("selected");
    QTest::newRow("as created") << QList<int>{} << "10";
    QTest::newRow("the other frame's") << QList<int>{1} << "01";
    QTest::newRow("and back") << QList<int>{1, 0} << "10";
    QTest::newRow("the same twice") << QList<int>{1, 1} << "01";
}

void TstFormEngine::exclusiveAcrossFrames()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, selected);
    Fixture f;
    for (int i : clicks)
        f.click(f.option("OptionJFJG", i));
    QCOMPARE(f.values("OptionJFJG"), selected);
}

void TstFormEngine::enables_data()
{
    // A sequence of settings "Array(i)=v"; then the values and enabled states of
    // the dependants and the other-box texts.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("subValues");
    QTest::addColumn<QString>("subEnabled");
    QTest::addColumn<QString>("listValues");
    QTest::addColumn<QString>("listEnabled");
    QTest::addColumn<bool>("otherEnabled");
    QTest::addColumn<QString>("otherText");
    QTest::newRow("as created") << QStringList{} << "000" << "000" << "00000" << "11001" << false << "";
    QTest::newRow("by index: tick") << QStringList{"CheckCat(0)=1"} << "000" << "111" << "00000" << "11001"
                                    << false << "";
    QTest::newRow("by index: untick clears and disables")
        << QStringList{"CheckCat(0)=1", "CheckSub(1)=1", "CheckSub(2)=1", "CheckCat(0)=0"} << "000" << "000"
        << "00000" << "11001" << false << "";
    QTest::newRow("by index: re-tick restores nothing")
        << QStringList{"CheckCat(0)=1", "CheckSub(1)=1", "CheckCat(0)=0", "CheckCat(0)=1"} << "000" << "111"
        << "00000" << "11001" << false << "";
    QTest::newRow("by index: greyed enables") << QStringList{"CheckCat(0)=2"} << "000" << "111" << "00000" << "11001"
                                              << false << "";
    QTest::newRow("another member does nothing") << QStringList{"CheckCat(1)=1"} << "000" << "000" << "00000"
                                                 << "11001" << false << "";
    QTest::newRow("by caption: tick, type") << QStringList{"CheckCat(2)=1", "TextOther(0)=其他事项"} << "000" << "000"
                                            << "00000" << "11001" << true << "其他事项";
    QTest::newRow("by caption: untick empties")
        << QStringList{"CheckCat(2)=1", "TextOther(0)=其他事项", "CheckCat(2)=0"} << "000" << "000" << "00000"
        << "11001" << false << "";
    QTest::newRow("by caption: only a tick enables") << QStringList{"CheckCat(2)=2"} << "000" << "000" << "00000"
                                                     << "11001" << false << "";
    QTest::newRow("range: tick") << QStringList{"CheckZLQD(1)=1", "CheckZLQD(3)=1"} << "000" << "000" << "01010"
                                 << "11111" << false << "";
    QTest::newRow("range: untick clears the range only")
        << QStringList{"CheckZLQD(1)=1", "CheckZLQD(2)=1", "CheckZLQD(4)=1", "CheckZLQD(1)=0"} << "000" << "000"
        << "00001" << "11001" << true << "";
    QTest::newRow("last member: text read before the tick stays")
        << QStringList{"TextQTZL(0)=补充", "CheckZLQD(4)=1"} << "000" << "000" << "00001" << "11001" << true << "补充";
    QTest::newRow("last member: untick empties")
        << QStringList{"CheckZLQD(4)=1", "TextQTZL(0)=补充", "CheckZLQD(4)=0"} << "000" << "000" << "00000"
        << "11001" << false << "";
}

void TstFormEngine::enables()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, subValues);
    QFETCH(QString, subEnabled);
    QFETCH(QString, listValues);
    QFETCH(QString, listEnabled);
    QFETCH(bool, otherEnabled);
    QFETCH(QString, otherText);
    Fixture f;
    for (const QString &step : steps) {
        const QString name = step.section(u'(', 0, 0);
        const int index = step.section(u'(', 1).section(u')', 0, 0).toInt();
        const QString value = step.section(u'=', 1);
        Control *c = f.form->control(name, index);
        if (auto *t = dynamic_cast<TextBox *>(c))
            t->setText(value);
        else
            static_cast<CheckBox *>(c)->setValue(value.toInt());
    }
    QCOMPARE(f.values("CheckSub"), subValues);
    QCOMPARE(f.enabled("CheckSub"), subEnabled);
    QCOMPARE(f.values("CheckZLQD"), listValues);
    QCOMPARE(f.enabled("CheckZLQD"), listEnabled);
    const bool otherBox = steps.join(u' ').contains(QStringLiteral("CheckCat(2)"));
    TextBox *other = otherBox ? f.text("TextOther", 0) : f.text("TextQTZL", 0);
    QCOMPARE(other->Enabled(), otherEnabled);
    QCOMPARE(other->Text(), otherText);
    QVERIFY(f.messages->shown.isEmpty());
}

void TstFormEngine::scrollMaximum_data()
{
    QTest::addColumn<int>("hv");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("value");
    QTest::addColumn<float>("top");
    // A viewport a third of the page high: Max 6, value 3 puts the pages one viewport up.
    QTest::newRow("a third") << 5835 << 6 << 3 << -5835.0f;
    QTest::newRow("the whole page") << 17490 << 2 << 2 << -8745.0f;
    QTest::newRow("taller than the page") << 18000 << 1 << 1 << 0.0f;
    QTest::newRow("half a page") << 8745 << 4 << 4 << -13117.5f;
}

void TstFormEngine::scrollMaximum()
{
    QFETCH(int, hv);
    QFETCH(int, max);
    QFETCH(int, value);
    QFETCH(float, top);
    Fixture f(hv);
    QCOMPARE(f.form->PictureFrame()->Height(), float(hv));
    QCOMPARE(f.form->VScrollFrame()->Min(), 1);
    QCOMPARE(f.form->VScrollFrame()->Max(), max);
    QCOMPARE(f.form->VScrollFrame()->Left(), f.form->PictureFrame()->Width() - 300);
    f.form->VScrollFrame()->setValue(value);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(f.form->page(i)->Top(), top);
}

void TstFormEngine::scrollIntoView_data()
{
    // a: the control's top edge from the viewport's top, in viewport heights.
    QTest::addColumn<int>("v");
    QTest::addColumn<double>("a");
    QTest::addColumn<int>("expected");
    QTest::newRow("1.25 below") << 1 << 1.25 << 2;
    QTest::newRow("1.75 below, still below after") << 1 << 1.75 << 2;
    QTest::newRow("2.5 below") << 1 << 2.5 << 3;
    QTest::newRow("just above") << 3 << -0.01 << 2;
    QTest::newRow("1.5 above") << 4 << -1.5 << 2;
    QTest::newRow("top edge at the top") << 3 << 0.0 << 3;
    QTest::newRow("top edge at the bottom") << 1 << 1.0 << 1;
    QTest::newRow("inside") << 2 << 0.5 << 2;
    QTest::newRow("below, at the last value") << 11 << 1.5 << 11;
    QTest::newRow("above, at the first value") << 1 << -0.5 << 1;
}

void TstFormEngine::scrollIntoView()
{
    QFETCH(int, v);
    QFETCH(double, a);
    QFETCH(int, expected);
    const int hv = 3000;
    Fixture f(hv);
    f.form->VScrollFrame()->setValue(v);
    QCOMPARE(f.form->VScrollFrame()->Value(), v);
    TextBox *box = f.text("TextA", 0);
    box->setTop(float(a * hv) - box->container()->Top() - f.form->page(0)->Top());
    f.form->ScrollIntoView(box);
    QCOMPARE(f.form->VScrollFrame()->Value(), expected);
}

void TstFormEngine::focusScrollsIntoView()
{
    Fixture f(3000);
    QVERIFY(f.activate());
    // The second frame's fee option lies at 9000 + 240: 3.08 viewports down.
    f.option("OptionJFJG", 1)->SetFocus();
    QCOMPARE(f.form->VScrollFrame()->Value(), 4);
    // The first box lies at 600 + 500 - 4500: 1.13 viewports up, two steps back.
    f.text("TextA", 0)->SetFocus();
    QCOMPARE(f.form->VScrollFrame()->Value(), 2);
    QCOMPARE(f.text("TextA", 0)->BackColor(), kGreen);
    // Without the scroll part a box only turns green.
    f.form->VScrollFrame()->setValue(5);
    f.text("TextB", 0)->SetFocus();
    QCOMPARE(f.form->VScrollFrame()->Value(), 5);
    QCOMPARE(f.text("TextB", 0)->BackColor(), kGreen);
    // A choice without a focus rule never scrolls.
    f.check("CheckCat", 1)->SetFocus();
    QCOMPARE(f.form->VScrollFrame()->Value(), 5);
}

void TstFormEngine::tabClickWhileScrolled()
{
    Fixture f(3000);
    f.form->VScrollFrame()->setValue(4);
    f.form->tbsOptions()->setCurrentIndex(1);
    QCOMPARE(f.form->VScrollFrame()->Value(), 1);
    QVERIFY(f.form->page(1)->Visible() && f.form->page(1)->Enabled());
    QVERIFY(!f.form->page(0)->Visible() && !f.form->page(0)->widget()->isEnabled());
    QCOMPARE(f.form->page(1)->Top(), 0.0f);
    // A click on the selected tab scrolls to the top as well.
    f.form->VScrollFrame()->setValue(3);
    QTest::mouseClick(f.form->tbsOptions(), Qt::LeftButton, {}, f.form->tbsOptions()->tabRect(1).center());
    QCOMPARE(f.form->VScrollFrame()->Value(), 1);
}

void TstFormEngine::resizeScrollsToTop()
{
    Fixture f(3000);
    f.form->VScrollFrame()->setValue(5);
    QVERIFY(f.form->page(0)->Top() < 0);
    f.setViewport(4500);
    QCOMPARE(f.form->VScrollFrame()->Value(), 1);
    QCOMPARE(f.form->page(0)->Top(), 0.0f);
}

void TstFormEngine::tinyViewport()
{
    Fixture f(3000);
    f.form->VScrollFrame()->setValue(3);
    const float top = f.form->page(0)->Top();
    for (int h : {0, 15, 300, 345, 360}) {   // window heights in twips: no room for a viewport
        f.form->resize(900, h / 15);
        f.form->Form_Resize();
        QCOMPARE(f.form->page(0)->Top(), top);
        QCOMPARE(f.form->VScrollFrame()->Value(), 3);
    }
    // One pixel more: a viewport 15 twips high, 2333 steps of half of it.
    f.form->resize(900, 25);
    f.form->Form_Resize();
    QCOMPARE(f.form->PictureFrame()->Height(), 15.0f);
    QCOMPARE(f.form->VScrollFrame()->Max(), 2333);
    QCOMPARE(f.form->page(0)->Top(), 0.0f);
    f.setViewport(3000);
    QCOMPARE(f.form->page(0)->Top(), 0.0f);
}

void TstFormEngine::maxLength()
{
    Fixture f;
    // A multi-line box keeps its limit, from code as from typing, and holds CR LF.
    TextBox *multi = f.text("TextA", 2);
    QVERIFY(multi->MultiLine());
    multi->setText(QStringLiteral("一\n二\r三"));
    QCOMPARE(multi->Text(), QStringLiteral("一\r\n二\r\n三"));
    multi->setText(QString(30, QChar(u'成')));
    QCOMPARE(multi->Text().size(), 20);
    typeInto(multi, QStringLiteral("多"));
    QCOMPARE(multi->Text(), QString(20, QChar(u'成')));   // a full box takes no more, wherever the cursor is
    // A limit never cuts a line break in half.
    multi->setText(QString(19, QChar(u'成')) + QStringLiteral("\r\n"));
    QCOMPARE(multi->Text(), QString(19, QChar(u'成')));
    TextBox *other = f.text("TextQTZL", 0);
    other->setText(QString(10, QChar(u'x')));
    QCOMPARE(other->Text().size(), 6);
    other->SetEnabled(true);
    other->setText(QStringLiteral("xxxxx"));
    QTest::keyClick(other->editor(), Qt::Key_End);
    typeInto(other, QStringLiteral("yz"));
    QCOMPARE(other->Text(), QStringLiteral("xxxxxy"));   // the limit holds for typing too
    // A box without a limit holds any value a file brings, whole, also through
    // editing: past the editor's usual 32,767 characters, one BackSpace at the
    // end takes one character.
    TextBox *free = f.text("TextA", 0);
    QString value;
    for (int i = 0; value.size() < 40000; ++i)
        value += QString::number(i % 10);
    value += QStringLiteral("尾");
    free->setText(value);
    QCOMPARE(free->Text(), value);
    Fixture::backspace(free);
    QCOMPARE(free->Text(), value.chopped(1));
    typeInto(free, QStringLiteral("末"));
    QCOMPARE(free->Text(), value.chopped(1) + QStringLiteral("末"));
}

void TstFormEngine::pasteGoesThroughTheChangePath_data()
{
    // ctrl+v into a box whose text is `before`, the editor's positions `from`
    // to `to` selected (the cursor, where they are equal). An empty `pasted`
    // puts an image on the clipboard.
    QTest::addColumn<QString>("array");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("multi-line: every line break as CR LF")
        << "TextA" << 2 << "" << 0 << 0 << "一\r\n二\r三\n四" << "一\r\n二\r\n三\r\n四" << 0 << kWhite;
    QTest::newRow("multi-line: near the limit, what fits goes in and the text after stays")
        << "TextA" << 2 << "123456789012345" << 5 << 5 << "ABCDEFGHIJ" << "12345ABCDE6789012345" << 0 << kWhite;
    QTest::newRow("multi-line: a line break that does not fit whole stays out")
        << "TextA" << 2 << "1234567890123456789" << 10 << 10 << "\r\nX" << "1234567890123456789" << 0 << kGreen;
    QTest::newRow("multi-line: full, nothing goes in")
        << "TextA" << 2 << "12345678901234567890" << 0 << 0 << "X" << "12345678901234567890" << 0 << kGreen;
    QTest::newRow("multi-line: the selection replaced")
        << "TextA" << 2 << "abcdef" << 2 << 4 << "X" << "abXef" << 0 << kWhite;
    QTest::newRow("one-line: every line break as CR LF, as Open gives it back")
        << "TextA" << 0 << "" << 0 << 0 << "一\n二\r三\r\n四" << "一\r\n二\r\n三\r\n四" << 0 << kWhite;
    QTest::newRow("one-line with a limit: a line break that does not fit whole stays out")
        << "TextQTZL" << 0 << "abcd" << 4 << 4 << "x\ny" << "abcdx" << 0 << kWhite;
    QTest::newRow("one-line with a limit: what fits goes in")
        << "TextQTZL" << 0 << "abc" << 1 << 1 << "XYZW" << "aXYZbc" << 0 << kWhite;
    QTest::newRow("one-line with a limit, full: a paste over a selection takes the selection's room")
        << "TextQTZL" << 0 << "abcdef" << 2 << 4 << "XYZ" << "abXYef" << 0 << kWhite;
    QTest::newRow("multi-line: a limit that falls just after a line break keeps it whole")
        << "TextA" << 2 << "1234567890123456" << 16 << 16 << "AB\r\nCD" << "1234567890123456AB\r\n" << 0 << kWhite;
    QTest::newRow("multi-line: a limit that falls within a line break leaves it out")
        << "TextA" << 2 << "12345678901234567" << 17 << 17 << "AB\r\nCD" << "12345678901234567AB" << 0 << kWhite;
    QTest::newRow("multi-line, full: a paste over a selection of lines takes their room, line breaks counting two")
        << "TextA" << 2 << "12345678\r\n1234\r\n1234" << 6 << 13 << "ABCDEFGHIJK" << "123456ABCDEFGH\r\n1234" << 0 << kWhite;
    QTest::newRow("required, trimmed: spaces refused")
        << "TextB" << 0 << "" << 0 << 0 << "  " << "  " << 1 << kRed;
    QTest::newRow("required, trimmed: a text accepted") << "TextB" << 0 << "" << 0 << 0 << "无" << "无" << 0 << kWhite;
    QTest::newRow("required, untrimmed: spaces accepted") << "TextA" << 0 << "" << 0 << 0 << "  " << "  " << 0 << kWhite;
    QTest::newRow("one-line: no text on the clipboard keeps the selected text")
        << "TextA" << 0 << "abcdef" << 1 << 3 << "" << "abcdef" << 0 << kGreen;
    QTest::newRow("multi-line: no text on the clipboard keeps the selected text")
        << "TextA" << 2 << "abcdef" << 1 << 3 << "" << "abcdef" << 0 << kGreen;
}

void TstFormEngine::pasteGoesThroughTheChangePath()
{
    // A pasted text takes the way a typed one does: the limit (for a
    // multi-line box cut from what was pasted, as typing is refused past it),
    // CR LF, the change handler and its check, once for the whole paste.
    QFETCH(QString, array);
    QFETCH(int, index);
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(int, messages);
    QFETCH(QColor, colour);
    Fixture f;
    QVERIFY(f.activate());
    f.check("CheckZLQD", 4)->setValue(1);   // enables TextQTZL(0)
    TextBox *box = f.form->textBox(array, index);
    box->setText(before);
    box->SetFocus();
    if (auto *line = qobject_cast<QLineEdit *>(box->editor())) {
        line->setSelection(from, to - from);
    } else {
        auto *edit = static_cast<QTextEdit *>(box->editor());
        QTextCursor c = edit->textCursor();
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    }
    if (pasted.isEmpty()) {
        auto *image = new QMimeData;
        image->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QGuiApplication::clipboard()->setMimeData(image);
    } else {
        QGuiApplication::clipboard()->setText(pasted);
    }
    f.messages->shown.clear();
    QTest::keyClick(box->editor(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->Text(), after);
    QCOMPARE(f.messages->shown.size(), messages);
    QCOMPARE(box->BackColor(), colour);
    QVERIFY(box->editor()->hasFocus());
}

void TstFormEngine::narrowWindowScrollsAcross()
{
    Fixture f(6000);
    QScrollBar *across = f.form->acrossBar();
    // 900 pixels hold a page (780) and the scroll bar: no bar across.
    QVERIFY(!across->isVisible());
    // 500 pixels do not: the bar scrolls the pages by the part they lack.
    f.form->resize(500, f.form->height());
    f.form->Form_Resize();
    QVERIFY(across->isVisible());
    QCOMPARE(across->maximum(), 780 + f.form->VScrollFrame()->width() - 500);
    across->setValue(100);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(f.form->page(i)->Left(), -1500.0f);
    // Wide again: the pages stand at the left edge.
    f.form->resize(900, f.form->height());
    f.form->Form_Resize();
    QVERIFY(!across->isVisible());
    QCOMPARE(f.form->page(0)->Left(), 0.0f);
}

void TstFormEngine::multiLineBoxesSpaceLinesOneEm()
{
    // A multi-line box shows its lines one em apart, as the design faces do,
    // however its lines came: set by code, typed, or split by a new line.
    Fixture f;
    TextBox *box = f.text("TextA", 2);   // 990 twips: 66 pixels
    auto *editor = static_cast<QTextEdit *>(box->editor());
    const double em = 10.5 * editor->logicalDpiY() / 72.0;
    box->setText(QStringLiteral("包被板\r\n酶结合物\r\n显色液"));
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return);
    typeInto(box, QStringLiteral("第四行"));
    QCOMPARE(box->Text(), QStringLiteral("包被板\r\n酶结合物\r\n显色液\r\n第四行"));
    QAbstractTextDocumentLayout *layout = editor->document()->documentLayout();
    QTextBlock b = editor->document()->firstBlock();
    for (int i = 0; i < 3; ++i, b = b.next())
        QCOMPARE(layout->blockBoundingRect(b.next()).top() - layout->blockBoundingRect(b).top(), em);
    // All four lines fit the box's height.
    QVERIFY(4 * em + 2 * editor->document()->documentMargin() + 2 * editor->frameWidth() <= editor->height());
}

void TstFormEngine::enterInAFullMultiLineBox_data()
{
    // A multi-line box of 20 characters holding `before`, the cursor at
    // `at`; a line break is two characters (CR LF in the file).
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("after");
    QTest::newRow("full, at the end") << QString(20, u'满') << 20 << QString(20, u'满');
    QTest::newRow("full, within") << QString(20, u'满') << 7 << QString(20, u'满');
    QTest::newRow("room for one character only") << QString(19, u'满') << 19 << QString(19, u'满');
    QTest::newRow("room for a line break") << QString(18, u'满') << 18 << QString(18, u'满') + QStringLiteral("\r\n");
}

void TstFormEngine::enterInAFullMultiLineBox()
{
    // Enter (and shift+Enter) adds a line only where the limit leaves room
    // for a whole line break.
    QFETCH(QString, before);
    QFETCH(int, at);
    QFETCH(QString, after);
    Fixture f;
    QVERIFY(f.activate());
    TextBox *box = f.text("TextA", 2);
    box->setText(before);
    box->SetFocus();
    auto *editor = static_cast<QTextEdit *>(box->editor());
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        box->setText({});
        box->setText(before);
        QTextCursor c = editor->textCursor();
        c.setPosition(at);
        editor->setTextCursor(c);
        QTest::keyClick(editor, Qt::Key_Return, modifiers);
        QCOMPARE(box->Text(), after);
    }
}

void TstFormEngine::blankBoxes_data()
{
    // What a required box refuses: nothing, or (where spaces count as
    // nothing) only spaces on one line. A line break is not a space, and a
    // text on a later line is a text.
    QTest::addColumn<QString>("array");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<bool>("blankWithSpaces");
    QTest::newRow("one-line: nothing") << "TextB" << 0 << "" << true << true;
    QTest::newRow("one-line: spaces") << "TextB" << 0 << "   " << false << true;
    QTest::newRow("one-line: a text after spaces") << "TextB" << 0 << "  文" << false << false;
    QTest::newRow("multi-line: nothing") << "TextA" << 2 << "" << true << true;
    QTest::newRow("multi-line: spaces") << "TextA" << 2 << "  " << false << true;
    QTest::newRow("multi-line: an empty first line, a text on the next") << "TextA" << 2 << "\r\n文字" << false << false;
    QTest::newRow("multi-line: spaces first, a text on the third line") << "TextA" << 2 << "  \r\n\r\n文" << false << false;
    QTest::newRow("multi-line: a line break alone") << "TextA" << 2 << "\r\n" << false << false;
    QTest::newRow("multi-line: spaces on two lines") << "TextA" << 2 << " \r\n " << false << false;
}

void TstFormEngine::blankBoxes()
{
    QFETCH(QString, array);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QFETCH(bool, blankWithSpaces);
    Fixture f;
    TextBox *box = f.form->textBox(array, index);
    box->setText(text);
    QCOMPARE(box->Text(), text);
    QCOMPARE(box->isBlank(false), blank);
    QCOMPARE(box->isBlank(true), blankWithSpaces);
}

void TstFormEngine::deletingTheFocusedBox()
{
    // A text box deleted (as a box rebuilt is) while its editor has the
    // focus: no handler of it runs once it is gone, and the focus goes on
    // to the next box as ever.
    QWidget window;
    window.resize(400, 100);
    for (const bool multiLine : {false, true}) {
        auto *gone = new TextBox(QStringLiteral("TextGone"), -1, multiLine, 0, &window);
        gone->setGeometry(10, 10, 200, 30);
        auto *next = new TextBox(QStringLiteral("TextNext"), -1, false, 0, &window);
        next->setGeometry(10, 50, 200, 30);
        window.show();
        QVERIFY(activate(&window));
        int lost = 0, got = 0;
        gone->onLostFocus.add([&](int) { ++lost; });
        next->onGotFocus.add([&](int) { ++got; });
        gone->SetFocus(Qt::TabFocusReason);
        QVERIFY(gone->editor()->hasFocus());
        delete gone;
        QCOMPARE(lost, 0);
        next->SetFocus(Qt::TabFocusReason);
        QVERIFY(next->editor()->hasFocus());
        QCOMPARE(got, 1);
        delete next;
    }
}

QTEST_MAIN(TstFormEngine)
#include "tst_form_engine.moc"
