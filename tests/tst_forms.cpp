// Every kind of application form, as rows of tables keyed by kind: the new
// form, its filing files against hand-written goldens, the round trip, the
// empty-field checks, focus and scrolling, the choices' rules, the printed
// pages' geometry and the paper they fit on.

#include "CodePage.h"
#include "DrawnPages.h"
#include "FilingFile.h"
#include "Fills.h"
#include "PdfReader.h"
#include "PdfText.h"
#include "FormChecks.h"
#include "FormKinds.h"
#include "QPrinterSurface.h"
#include "Startup.h"
#include "TestFiles.h"
#include "TestForms.h"

#include <QPrinter>
#include <QRawFont>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace qv;
using namespace qv::test;

namespace {

// Lists every option button and check box of the form in the form's control order:
// "Name(Index)=Value " per option and "Name(Index)=Value,Enabled " per check box. A whole form's
// choices then compare as one string. Text boxes and any other controls add nothing. The Enabled
// flag rides only on check boxes, so a round trip also proves which dependent boxes came back
// enabled.
QString choicesOf(const ApplicationForm &form)
{
    QString s;
    for (const Control *c : form.Controls()) {
        // The option-button cast is tried first; a control that is neither kind falls through both
        // branches and is skipped.
        if (auto *o = dynamic_cast<const OptionButton *>(c))
            s += QStringLiteral("%1(%2)=%3 ").arg(c->Name()).arg(c->Index()).arg(o->Value());
        else if (auto *b = dynamic_cast<const CheckBox *>(c))
            s += QStringLiteral("%1(%2)=%3,%4 ").arg(c->Name()).arg(c->Index()).arg(b->Value()).arg(c->Enabled());
    }
    // Each entry ends in a space, so the result for a form with choices ends in one too; an empty
    // string means the form has no option buttons or check boxes at all.
    return s;
}

// Returns one "Name(Index)=Text,Enabled" entry per text box, in the form's control order. Unlike
// choicesOf it yields a list, so QCOMPARE points at the first entry that differs and names the
// box.
QStringList textsOf(const ApplicationForm &form)
{
    QStringList out;
    for (const Control *c : form.Controls()) {
        if (auto *t = dynamic_cast<const TextBox *>(c))
            out << QStringLiteral("%1(%2)=%3,%4").arg(c->Name()).arg(c->Index()).arg(t->Text()).arg(c->Enabled());
    }
    return out;
}

// A printed position: c + sx ScaleX + sy ScaleY + h × page height + w × page width.
struct At {
    // Every coefficient defaults to 0, so a brace list names only its leading terms: {1980, 0,
    // 975} is 1980 + 975 ScaleY, and {.h = 0.9} is nine tenths of the page height. The positional
    // rows rely on the member order c, sx, sy, h, w.
    double c = 0, sx = 0, sy = 0, h = 0, w = 0;
};

// The paper a page is printed on, with its horizontal and vertical scales against a layout of
// 14000 by 19800.
struct Sheet {
    QSizeF size;
    double sx, sy;
    // Both sizes are truncated to whole units before dividing. A sheet 11906.5 wide gives sx =
    // 11906 / 14000 ≈ 0.85043, and a sheet of exactly 14000 by 19800 gives 1 and 1, where scaled
    // and unscaled terms add alike.
    explicit Sheet(QSizeF s) : size(s), sx(std::trunc(s.width()) / 14000), sy(std::trunc(s.height()) / 19800) {}
    // Works a row's position out on this sheet: for {1000, 120} with sx = 0.85 the x is 1000 + 120
    // × 0.85 = 1102. The h and w terms use the untruncated size, while sx and sy come from the
    // truncated one.
    double at(const At &a) const { return a.c + a.sx * sx + a.sy * sy + a.h * size.height() + a.w * size.width(); }
};

// A text a page prints: its own words, or the caption of a named control.
struct TextRow {
    // The form kind's key, matched against the keys formKinds() gives.
    const char *kind;
    // The page number, counted from 1, matched against the page the recording printer notes for
    // each text.
    int page;
    // Null when the row names a control; printedTexts then reads that control's caption from the
    // printed form at run time.
    const char16_t *text;
    // The horizontal and vertical print positions, each worked out through Sheet::at for the paper
    // in use.
    At x, y;
    // The face the text must be recorded in, compared exactly.
    const char16_t *face;
    // The point size, compared exactly with the recorded size.
    double size;
    const char *control = nullptr;   // the text is this control's caption
    // The control's array index; it is -1 and unused when control is null.
    int index = -1;
};

// A box: top, bottom and right edge; the caption cell's right edge, 0 for none.
struct BoxRow {
    const char *kind;
    int page;
    // Each edge is a position evaluated through Sheet::at. The left edge is not stored:
    // printedBoxes takes it as 1000 on every paper.
    At top, bottom, right;
    // An absolute x, never scaled. printedBoxes expects the caption cell's bottom line to run from
    // x 1000 to here, 280 below the top, and the cell's side to run from the top down those 280.
    double cell;
};

// Gives the width in twips of n full-width characters at the given point size, each as wide as the
// size. For example, 13 characters at 21.75 points make 13 × 21.75 × 20 = 5655.
constexpr double kFullWidth(int n, double points) { return n * points * 20; }

// The headings are centred on the page width with the recording's metrics:
// a full-width character as wide as the font size, any other half as wide.
constexpr At centred(double width) { return {.c = -width / 2, .w = 0.5}; }

// printedTexts checks every row twice, on the design grid and on A4, so one row must hold under
// both scales: unscaled terms stay put while scaled ones move with the paper. Frame captions sit
// at x 1020 and 40 below their frame's top, for example 2020 against 1980; inkClearsTheLines
// relies on that offset to find them. Headings built with centred() take their width unscaled, so
// only the page width moves them.
const TextRow kTexts[] = {
    // The domestic registration form, filled.
    {"SQB_JNZC", 1, u"Vashtorel", centred(9 * 157.5), {900}, u"黑体", 15.75},
    {"SQB_JNZC", 1, u"境内体外诊断试剂注册申请表", centred(kFullWidth(13, 21.75)), {1450}, u"宋体", 21.75},
    {"SQB_JNZC", 1, u"申请事项", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JNZC", 1, u"1.注册分类：", {1000, 120}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"●三类", {1000, 2760}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"产品情况", {1020}, {2020, 0, 975}, u"黑体", 10.5},
    {"SQB_JNZC", 1, u"2.产品名称：", {1000, 120}, {1980, 0, 975 + 600}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"11.与", {1000, 120}, {1980, 0, 975 + 6600}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"检测相关", {1000, 6600}, {1980, 0, 975 + 6600}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"○否", {1000, 9480}, {1980, 0, 975 + 6600}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"●麻醉药品", {1000, 1080}, {1980, 0, 975 + 6600}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"○精神药品", {1000, 2520}, {1980, 0, 975 + 6600}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"●医疗用毒性药品", {1000, 4200}, {1980, 0, 975 + 6600}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"12个月", {1000, 2040}, {1980, 0, 975 + 5210}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"申请人", {1020}, {1980 + 6975 + 40, 0, 975}, u"黑体", 10.5},
    {"SQB_JNZC", 1, u"12.名    称：", {1000, 120}, {1980 + 6975, 0, 975 + 870}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"邮政编码:", {1000, 8040}, {1980 + 6975, 0, 975 + 1920}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"●本机构负责缴费", {1000, 8040}, {1980 + 6975, 0, 975 + 240}, u"宋体", 10.5},
    {"SQB_JNZC", 1, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：KQHDWA37",
     {1000}, {.h = 0.9}, u"宋体", 9},
    {"SQB_JNZC", 2, u"申 明", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JNZC", 2, nullptr, {1000, 120}, {1980, 0, 480}, u"宋体", 10.5, "Label4", 0},
    {"SQB_JNZC", 2, nullptr, {1000, 120}, {1980 + 200, 0, 888}, u"宋体", 10.5, "Label4", 1},
    {"SQB_JNZC", 2, nullptr, {1000, 120}, {1980 + 600, 0, 1704}, u"宋体", 10.5, "Label4", 3},
    {"SQB_JNZC", 2, nullptr, {1000, 120}, {1980 + 1200, 0, 4920}, u"宋体", 10.5, "Label4", 6},
    // A character the code page lacks prints as "?", as the filing file holds it.
    {"SQB_JNZC", 2, u"无特别申明事项。泰文字符?不在代码页中", {1000, 2880}, {1980 + 1000, 0, 2520}, u"宋体", 10.5},
    {"SQB_JNZC", 2, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。数据核对码：KQHDWA37",
     {1000}, {.h = 0.9}, u"宋体", 9},
    {"SQB_JNZC", 3, u"注册申报资料清单", centred(kFullWidth(8, 15.75)), {.h = 0.1}, u"宋体", 15.75},
    {"SQB_JNZC", 3, u"补充说明材料", {1000, 1440}, {600, 0, 7440, 0.1}, u"宋体", 10.5},
    {"SQB_JNZC", 3, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：KQHDWA37",
     {1000}, {.h = 0.9}, u"宋体", 9},

    // The overseas registration form, filled: 二类, the agency pays.
    {"SQB_JWZC", 1, u"境外体外诊断试剂注册申请表", centred(kFullWidth(13, 21.75)), {1450}, u"宋体", 21.75},
    {"SQB_JWZC", 1, u"○三类", {1000, 2760}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JWZC", 1, u"●二类", {1000, 5400}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JWZC", 1, u"○一类", {1000, 8040}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JWZC", 1, u"代理人", {1020}, {1980 + 5655 + 40, 0, 975 + 4455}, u"黑体", 10.5},
    {"SQB_JWZC", 1, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：QWERTY12",
     {1000}, {.h = 0.915}, u"宋体", 9},
    {"SQB_JWZC", 2, u"注册代理机构", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JWZC", 2, u"●本机构负责缴费", {1000, 7920}, {1980, 0, 240}, u"宋体", 10.5},
    {"SQB_JWZC", 2, u"无", {1000, 2880}, {1980 + 1000, 0, 3735 + 1950}, u"宋体", 10.5},
    {"SQB_JWZC", 2, nullptr, {1000, 120}, {1980 + 8 * 200, 0, 3735 + 7920}, u"宋体", 10.5, "Label4", 8},
    {"SQB_JWZC", 2, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：QWERTY12",
     {1000}, {.h = 0.915}, u"宋体", 9},
    {"SQB_JWZC", 3, u"注册申报资料清单", centred(kFullWidth(8, 15.75)), {.h = 0.1}, u"宋体", 15.75},

    // The domestic re-registration form, filled: the applicant's box stands
    // 800 unscaled below the related-situation box; the document list follows
    // the declaration on page 2.
    {"SQB_JNCXZC", 1, u"Vashtorel", centred(9 * 157.5), {900}, u"黑体", 15.75},
    {"SQB_JNCXZC", 1, u"境内体外诊断试剂重新注册申请表", centred(kFullWidth(15, 21.75)), {1450}, u"宋体", 21.75},
    {"SQB_JNCXZC", 1, u"申请事项", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JNCXZC", 1, u"1.注册分类：", {1000, 120}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"●三类", {1000, 2760}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"2.合并变更申请事项：", {1000, 120}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"●登记事项变更", {1000, 2760}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"○许可事项变更", {1000, 4920}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"●其他", {1000, 7200}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"说明书文字修改", {1000, 8520}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"产品情况", {1020}, {2020, 0, 1215}, u"黑体", 10.5},
    {"SQB_JNCXZC", 1, u"3.产品名称：", {1000, 120}, {1980, 0, 1215 + 600}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"8.主要组成成份：", {1000, 120}, {1980, 0, 1215 + 2445}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"11.方法原理：", {1000, 120}, {1980, 0, 1215 + 4125}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"丙型肝炎病毒抗体检测试剂盒（酶联免疫法）", {1000, 2040}, {1980, 0, 1215 + 570}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"用于体外定性检测人血清中的丙型肝炎病毒抗体", {1000, 2040}, {1980, 0, 1215 + 3120}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"18个月", {1000, 2040}, {1980, 0, 1215 + 3750}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"相关情况", {1020}, {2020, 0, 6027}, u"黑体", 10.5},
    {"SQB_JNCXZC", 1, u"12.与", {1000, 120}, {1980, 0, 6027 + 600}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"●麻醉药品", {1000, 1080}, {1980, 0, 6027 + 600}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"○精神药品", {1000, 2880}, {1980, 0, 6027 + 600}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"●医疗用毒性药品", {1000, 4680}, {1980, 0, 6027 + 600}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"检测相关", {1000, 7200}, {1980, 0, 6027 + 600}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"○否", {1000, 9480}, {1980, 0, 6027 + 600}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"13.注册证书号：", {1000, 120}, {1980, 0, 6027 + 990}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"2009-07-01", {1000, 6960}, {1980, 0, 6027 + 960}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"14.申报过的变更申请情况：", {1000, 120}, {1980, 0, 6027 + 1320}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"○登记事项变更", {1000, 1560}, {1980, 0, 6027 + 1560}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"●许可事项变更", {1000, 5760}, {1980, 0, 6027 + 1560}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"受理号：", {1000, 1560}, {1980, 0, 6027 + 1920}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"CQZ1100123", {1000, 2880}, {1980, 0, 6027 + 1920}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"BG20110457", {1000, 6960}, {1980, 0, 6027 + 1920}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"申请人", {1020}, {1980 + 2415 + 800 + 40, 0, 6027}, u"黑体", 10.5},
    {"SQB_JNCXZC", 1, u"●本机构负责缴费", {1000, 8040}, {1980 + 2415 + 800, 0, 6027 + 240}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"15.生产企业：", {1000, 120}, {1980 + 2415 + 800, 0, 6027 + 870}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"16.《医疗器械生产许可证号》编号：", {1000, 120}, {1980 + 2415 + 800, 0, 6027 + 1215}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"邮政编码:", {1000, 8040}, {1980 + 2415 + 800, 0, 6027 + 1605}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"邮政编码：", {1000, 8040}, {1980 + 2415 + 800, 0, 6027 + 1935}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"20.法定代表人：", {1000, 120}, {1980 + 2415 + 800, 0, 6027 + 3375}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"上海示例诊断技术有限公司 & Co <Ltd>", {1000, 1680}, {1980 + 2415 + 800, 0, 6027 + 855}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"201203", {1000, 9270}, {1980 + 2415 + 800, 0, 6027 + 1560}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"ra@example.com.cn", {1000, 3000}, {1980 + 2415 + 800, 0, 6027 + 3015}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"赵六", {1000, 3000}, {1980 + 2415 + 800, 0, 6027 + 3375}, u"宋体", 10.5},
    {"SQB_JNCXZC", 1, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：KQHDWA38",
     {1000}, {.h = 0.9}, u"宋体", 9},
    {"SQB_JNCXZC", 2, u"申 明", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JNCXZC", 2, nullptr, {1000, 120}, {1980, 0, 480}, u"宋体", 10.5, "Label4", 0},
    {"SQB_JNCXZC", 2, nullptr, {1000, 120}, {1980 + 200, 0, 774}, u"宋体", 10.5, "Label4", 1},
    {"SQB_JNCXZC", 2, nullptr, {1000, 120}, {1980 + 800, 0, 1656}, u"宋体", 10.5, "Label4", 4},
    {"SQB_JNCXZC", 2, u"22.其他特别申明事项：", {1000, 120}, {1980 + 1000, 0, 1950}, u"宋体", 10.5},
    {"SQB_JNCXZC", 2, u"23.申请人名称、公章、法定代表人签名、签名日期：", {1000, 120}, {1980 + 1200, 0, 4080}, u"宋体", 10.5},
    {"SQB_JNCXZC", 2, u"无其他特别申明事项。", {1000, 2880}, {1980 + 1000, 0, 1950}, u"宋体", 10.5},
    {"SQB_JNCXZC", 2, u"注册申报资料清单", centred(kFullWidth(8, 15.75)), {1980 + 500, 0, 6735}, u"宋体", 15.75},
    {"SQB_JNCXZC", 2, u"□1．境内体外诊断试剂重新注册申请表", {1000, 120}, {1980 + 1500, 0, 6735 + 240}, u"宋体", 10.5},
    {"SQB_JNCXZC", 2, u"□7．其他", {1000, 120}, {1980 + 1500, 0, 6735 + 3120}, u"宋体", 10.5},
    {"SQB_JNCXZC", 2, u"原注册证复印件", {1000, 1440}, {1980 + 1500, 0, 6735 + 3120}, u"宋体", 10.5},
    {"SQB_JNCXZC", 2, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：KQHDWA38",
     {1000}, {.h = 0.9}, u"宋体", 9},
    // The domestic change form, filled: every category, "精神药品", documents 1, 2, 4 and 5.
    {"SQB_JNBG", 1, u"Vashtorel", centred(9 * 157.5), {900}, u"黑体", 15.75},
    {"SQB_JNBG", 1, u"境内体外诊断试剂变更申请表", centred(kFullWidth(13, 21.75)), {1450}, u"宋体", 21.75},
    {"SQB_JNBG", 1, u"申请事项", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JNBG", 1, u"1.注册分类：", {1000, 120}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"2.变更事项：", {1000, 120}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"●三类", {1000, 1560}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"●登记事项变更", {1000, 1560}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"●其他", {1000, 1560}, {1980, 0, 5190}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"○变更生产企业名称", {1000, 3480}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"●变更生产企业注册地址", {1000, 3480}, {1980, 0, 1200}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"○变更生产过程中所用抗原、抗体等主要材料", {1000, 3480}, {1980, 0, 2280}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"●变更检测条件及参考值（或参考范围）等", {1000, 3480}, {1980, 0, 2640}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"○其他可能影响产品安全性、有效性的变更", {1000, 3480}, {1980, 0, 4800}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"变更产品标签样式", {1000, 3480}, {1980, 0, 5160}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"产品情况", {1020}, {2020, 0, 5655}, u"黑体", 10.5},
    {"SQB_JNBG", 1, u"3.产品名称：", {1000, 120}, {1980, 0, 5655 + 600}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"丙型肝炎病毒抗体检测试剂盒（酶联免疫法）", {1000, 2040}, {1980, 0, 5655 + 570}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"18个月", {1000, 2040}, {1980, 0, 5655 + 3750}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"12.医疗器械注册证书", {1000, 120}, {1980, 0, 5655 + 4800}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"编号", {1000, 2640}, {1980, 0, 5655 + 4800}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"有效期", {1000, 7440}, {1980, 0, 5655 + 5160}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"2010-03-15", {1000, 3840}, {1980, 0, 5655 + 5150}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"13.注册产品标准", {1000, 120}, {1980, 0, 5655 + 5550}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"YZB/国 1234-2010", {1000, 3840}, {1980, 0, 5655 + 5520}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"14.与", {1000, 120}, {1980, 0, 5655 + 5880}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"检测相关", {1000, 7080}, {1980, 0, 5655 + 5880}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"○否", {1000, 9480}, {1980, 0, 5655 + 5880}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"○麻醉药品", {1000, 1080}, {1980, 0, 5655 + 5880}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"●精神药品", {1000, 2880}, {1980, 0, 5655 + 5880}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"○医疗用毒性药品", {1000, 4680}, {1980, 0, 5655 + 5880}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"变更内容", {1020}, {2020, 0, 5655 + 6255}, u"黑体", 10.5},
    {"SQB_JNBG", 1, u"15.变更申请的内容：", {1000, 120}, {1980, 0, 11910 + 600}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"17.变更申请理由：", {1000, 120}, {1980, 0, 11910 + 2880}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"有效期12个月，包装规格96人份/盒", {1000, 3120}, {1980, 0, 11910 + 1680}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"稳定性研究支持延长有效期", {1000, 3120}, {1980, 0, 11910 + 2760}, u"宋体", 10.5},
    {"SQB_JNBG", 1, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：ZXCVBN14",
     {1000}, {.h = 0.94}, u"宋体", 9},
    {"SQB_JNBG", 2, u"申请人", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JNBG", 2, u"18.生产企业：", {1000, 120}, {1980, 0, 870}, u"宋体", 10.5},
    {"SQB_JNBG", 2, u"22.法定代表人：", {1000, 120}, {1980, 0, 3015}, u"宋体", 10.5},
    {"SQB_JNBG", 2, u"邮政编码：", {1000, 8040}, {1980, 0, 1575}, u"宋体", 10.5},
    {"SQB_JNBG", 2, u"电子信箱：", {1000, 1680}, {1980, 0, 2655}, u"宋体", 10.5},
    {"SQB_JNBG", 2, u"●本机构负责缴费", {1000, 8040}, {1980, 0, 240}, u"宋体", 10.5},
    {"SQB_JNBG", 2, u"上海示例诊断试剂有限公司", {1000, 1680}, {1980, 0, 855}, u"宋体", 10.5},
    {"SQB_JNBG", 2, u"201203", {1000, 9270}, {1980, 0, 1575}, u"宋体", 10.5},
    {"SQB_JNBG", 2, u"ra@example.com.cn", {1000, 3000}, {1980, 0, 2655}, u"宋体", 10.5},
    {"SQB_JNBG", 2, u"申 明", {1020}, {2020, 0, 3975}, u"黑体", 10.5},
    {"SQB_JNBG", 2, nullptr, {1000, 120}, {1980, 0, 3975 + 480}, u"宋体", 10.5, "Label4", 0},
    {"SQB_JNBG", 2, nullptr, {1000, 120}, {1980 + 800, 0, 3975 + 1656}, u"宋体", 10.5, "Label4", 4},
    {"SQB_JNBG", 2, nullptr, {1000, 120}, {1980 + 1000, 0, 3975 + 1950}, u"宋体", 10.5, "Label4", 5},
    {"SQB_JNBG", 2, nullptr, {1000, 120}, {1980 + 1200, 0, 3975 + 4080}, u"宋体", 10.5, "Label4", 6},
    {"SQB_JNBG", 2, u"本申请无其他特别申明事项", {1000, 2880}, {1980 + 1000, 0, 3975 + 1950}, u"宋体", 10.5},
    {"SQB_JNBG", 2, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：ZXCVBN14",
     {1000}, {.h = 0.94}, u"宋体", 9},
    {"SQB_JNBG", 3, u"注册申报资料清单", centred(kFullWidth(8, 15.75)), {.h = 0.1}, u"宋体", 15.75},
    {"SQB_JNBG", 3, u"√", {1000, 120}, {600, 0, 240, 0.1}, u"宋体", 10.5},
    {"SQB_JNBG", 3, u"＃", {1000, 120}, {600, 0, 924, 0.1}, u"宋体", 10.5},
    {"SQB_JNBG", 3, u"□4．有关许可事项变更的技术资料", {1000, 120}, {600, 0, 1266, 0.1}, u"宋体", 10.5},
    {"SQB_JNBG", 3, u"□有关变更的试验资料", {1000, 795}, {600, 0, 1608, 0.1}, u"宋体", 10.5},
    {"SQB_JNBG", 3, u"□采用已批准的样本类型与增加的临床测定样本类型进行的对比实验资料", {1000, 795}, {600, 0, 7080, 0.1},
     u"宋体", 10.5},
    {"SQB_JNBG", 3, u"□5．其他", {1000, 120}, {600, 0, 7440, 0.1}, u"宋体", 10.5},
    {"SQB_JNBG", 3, u"稳定性研究原始记录", {1000, 1440}, {600, 0, 7410, 0.1}, u"宋体", 10.5},
    {"SQB_JNBG", 3, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：ZXCVBN14",
     {1000}, {.h = 0.94}, u"宋体", 9},
    // The overseas re-registration form, filled: 二类, the agent pays. Page 1
    // stacks its blocks from 1980: 1215 and 4812 scaled, then 2415 − 200
    // unscaled, then 3495 scaled; the applicant's block starts at 4195 + 6027 sy.
    {"SQB_JWCXZC", 1, u"Vashtorel", centred(9 * 157.5), {900}, u"黑体", 15.75},
    {"SQB_JWCXZC", 1, u"境外体外诊断试剂重新注册申请表", centred(kFullWidth(15, 21.75)), {1450}, u"宋体", 21.75},
    {"SQB_JWCXZC", 1, u"申请事项", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JWCXZC", 1, u"1.注册分类：", {1000, 120}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"○三类", {1000, 2760}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"●二类", {1000, 5400}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"○一类", {1000, 8040}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"2.合并变更申请事项：", {1000, 120}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"●登记事项变更", {1000, 2760}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"○许可事项变更", {1000, 5040}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"●其他", {1000, 7320}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"变更代理人", {1000, 8520}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"产品情况", {1020}, {2020, 0, 1215}, u"黑体", 10.5},
    {"SQB_JWCXZC", 1, u"3.产品名称：", {1000, 120}, {1980, 0, 1215 + 600}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"8.主要组成成份：", {1000, 120}, {1980, 0, 1215 + 2445}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"丙型肝炎病毒抗体检测试剂盒（化学发光法）", {1000, 2040}, {1980, 0, 1215 + 570}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"18个月", {1000, 2040}, {1980, 0, 1215 + 3750}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"相关情况", {1020}, {2020, 0, 6027}, u"黑体", 10.5},
    {"SQB_JWCXZC", 1, u"12.与", {1000, 120}, {1980, 0, 6027 + 600}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"○麻醉药品", {1000, 1080}, {1980, 0, 6027 + 600}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"●医疗用毒性药品", {1000, 4680}, {1980, 0, 6027 + 600}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"检测相关", {1000, 7200}, {1980, 0, 6027 + 600}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"○否", {1000, 9480}, {1980, 0, 6027 + 600}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"14.申报过的变更申请情况：", {1000, 120}, {1980, 0, 6027 + 1320}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"○登记事项变更", {1000, 1560}, {1980, 0, 6027 + 1560}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"●许可事项变更", {1000, 5760}, {1980, 0, 6027 + 1560}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"○其他", {1000, 9480}, {1980, 0, 6027 + 1560}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"2010-06-01", {1000, 6960}, {1980, 0, 6027 + 960}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"CQZ1200789", {1000, 2880}, {1980, 0, 6027 + 1920}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"申请人", {1020}, {4195 + 40, 0, 6027}, u"黑体", 10.5},
    {"SQB_JWCXZC", 1, u"○本机构负责缴费", {1000, 8040}, {4195, 0, 6027 + 240}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"15.生产企业：", {1000, 120}, {4195, 0, 6027 + 870}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"国别 地区：", {1000, 8040}, {4195, 0, 6027 + 855}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"Nordlicht Diagnostik GmbH & Co. <KG>", {1000, 1680}, {4195, 0, 6027 + 855}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"德国", {1000, 9270}, {4195, 0, 6027 + 855}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"19.法定代表人：", {1000, 120}, {4195, 0, 6027 + 3015}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"Klaus Fischer", {1000, 3360}, {4195, 0, 6027 + 3015}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"代理人", {1020}, {4195 + 40, 0, 9522}, u"黑体", 10.5},
    {"SQB_JWCXZC", 1, u"20.名    称：", {1000, 120}, {4195, 0, 9522 + 720}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"上海示例医疗器械代理有限公司", {1000, 1680}, {4195, 0, 9522 + 720}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"23.法定代表人或机构负责人：", {1000, 120}, {4195, 0, 9522 + 2880}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"王立新", {1000, 3360}, {4195, 0, 9522 + 2880}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"●本机构负责缴费", {1000, 8040}, {4195, 0, 9522 + 240}, u"宋体", 10.5},
    {"SQB_JWCXZC", 1, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：QWERTY13", {1000}, {.h = 0.915}, u"宋体", 9},
    // Page 2: the registration agency, then the declaration below it.
    {"SQB_JWCXZC", 2, u"注册代理机构", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JWCXZC", 2, u"○本机构负责缴费", {1000, 7920}, {1980, 0, 240}, u"宋体", 10.5},
    {"SQB_JWCXZC", 2, u"24.机构名称：", {1000, 120}, {1980, 0, 720}, u"宋体", 10.5},
    {"SQB_JWCXZC", 2, u"北京示例注册咨询有限公司", {1000, 1800}, {1980, 0, 720}, u"宋体", 10.5},
    {"SQB_JWCXZC", 2, u"法定代表人或机构负责人：", {1000, 120}, {1980, 0, 3120}, u"宋体", 10.5},
    {"SQB_JWCXZC", 2, u"孙立", {1000, 3360}, {1980, 0, 3120}, u"宋体", 10.5},
    {"SQB_JWCXZC", 2, u"项目主管", {1000, 9000}, {1980, 0, 1560}, u"宋体", 10.5},
    {"SQB_JWCXZC", 2, u"申 明", {1020}, {2020, 0, 3735}, u"黑体", 10.5},
    {"SQB_JWCXZC", 2, nullptr, {1000, 120}, {1980, 0, 3735 + 480}, u"宋体", 10.5, "Label4", 0},
    {"SQB_JWCXZC", 2, nullptr, {1000, 120}, {1980 + 4 * 200, 0, 3735 + 1656}, u"宋体", 10.5, "Label4", 4},
    {"SQB_JWCXZC", 2, u"28.其他特别申明事项：", {1000, 120}, {1980 + 5 * 200, 0, 3735 + 1950}, u"宋体", 10.5},
    {"SQB_JWCXZC", 2, u"无其他特别申明事项", {1000, 2880}, {1980 + 1000, 0, 3735 + 1950}, u"宋体", 10.5},
    {"SQB_JWCXZC", 2, nullptr, {1000, 120}, {1980 + 7 * 200, 0, 3735 + 6360}, u"宋体", 10.5, "Label4", 7},
    {"SQB_JWCXZC", 2, nullptr, {1000, 120}, {1980 + 8 * 200, 0, 3735 + 7920}, u"宋体", 10.5, "Label4", 8},
    {"SQB_JWCXZC", 2, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：QWERTY13", {1000}, {.h = 0.915}, u"宋体", 9},
    // Page 3: the document list alone.
    {"SQB_JWCXZC", 3, u"注册申报资料清单", centred(kFullWidth(8, 15.75)), {.h = 0.1}, u"宋体", 15.75},
    {"SQB_JWCXZC", 3, u"□1．境外体外诊断试剂重新注册申请表", {1000, 120}, {600, 0, 240, 0.1}, u"宋体", 10.5},
    {"SQB_JWCXZC", 3, u"□7．其他", {1000, 120}, {600, 0, 3120, 0.1}, u"宋体", 10.5},
    {"SQB_JWCXZC", 3, u"原注册证复印件", {1000, 1440}, {600, 0, 3120, 0.1}, u"宋体", 10.5},
    {"SQB_JWCXZC", 3, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：QWERTY13", {1000}, {.h = 0.915}, u"宋体", 9},
    // The overseas change form, filled: 一类, all three categories, the agency pays.
    // Page 1 stacks the application items (5535), the product (6255) and the change content.
    {"SQB_JWBG", 1, u"Vashtorel", centred(9 * 157.5), {900}, u"黑体", 15.75},
    {"SQB_JWBG", 1, u"境外体外诊断试剂变更申请表", centred(kFullWidth(13, 21.75)), {1450}, u"宋体", 21.75},
    {"SQB_JWBG", 1, u"申请事项", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JWBG", 1, u"1.注册分类：", {1000, 120}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"○三类", {1000, 1560}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"○二类", {1000, 4680}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"●一类", {1000, 7800}, {1980, 0, 480}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"2.变更事项：", {1000, 120}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"●登记事项变更", {1000, 1560}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"○变更生产企业名称", {1000, 3480}, {1980, 0, 840}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"●变更注册代理机构", {1000, 3480}, {1980, 0, 1560}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"●变更代理人", {1000, 3480}, {1980, 0, 1920}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"●许可事项变更", {1000, 1560}, {1980, 0, 2280}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"○变更生产过程中所用抗原、抗体等主要材料", {1000, 3480}, {1980, 0, 2280}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"●变更产品说明书中的内容，如变更或增加包装规格、增加适用机型等", {1000, 3480}, {1980, 0, 3360},
     u"宋体", 10.5},
    {"SQB_JWBG", 1, u"●其他", {1000, 1560}, {1980, 0, 5160}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"变更售后服务机构", {1000, 3480}, {1980, 0, 5130}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"产品情况", {1020}, {2020, 0, 5535}, u"黑体", 10.5},
    {"SQB_JWBG", 1, u"3.产品名称：", {1000, 120}, {1980, 0, 5535 + 600}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"人绒毛膜促性腺激素检测试剂盒", {1000, 2040}, {1980, 0, 5535 + 570}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"12.医疗器械注册证书", {1000, 120}, {1980, 0, 5535 + 4800}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"国食药监械（进）字2009第3400123号", {1000, 3840}, {1980, 0, 5535 + 4740}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"有效期", {1000, 7440}, {1980, 0, 5535 + 5160}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"2013-05-19", {1000, 8640}, {1980, 0, 5535 + 5150}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"14.与", {1000, 120}, {1980, 0, 5535 + 5880}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"检测相关", {1000, 7080}, {1980, 0, 5535 + 5880}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"○否", {1000, 9480}, {1980, 0, 5535 + 5880}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"○麻醉药品", {1000, 1080}, {1980, 0, 5535 + 5880}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"●精神药品", {1000, 2880}, {1980, 0, 5535 + 5880}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"○医疗用毒性药品", {1000, 4680}, {1980, 0, 5535 + 5880}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"变更内容", {1020}, {2020, 0, 5535 + 6255}, u"黑体", 10.5},
    {"SQB_JWBG", 1, u"15.变更申请的内容：", {1000, 120}, {1980, 0, 11790 + 600}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"变更代理人及包装规格", {1000, 3120}, {1980, 0, 11790 + 600}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"17.变更申请理由：", {1000, 120}, {1980, 0, 11790 + 2880}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"原代理协议到期", {1000, 3120}, {1980, 0, 11790 + 2760}, u"宋体", 10.5},
    {"SQB_JWBG", 1, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：POIUYT15",
     {1000}, {.h = 0.935}, u"宋体", 9},
    // Page 2: the agency starts the agent's design height (3855) lower, unscaled.
    {"SQB_JWBG", 2, u"申请人", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JWBG", 2, u"18.生产企业：", {1000, 120}, {1980, 0, 870}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"国别 地区：", {1000, 8040}, {1980, 0, 855}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"○本机构负责缴费", {1000, 8040}, {1980, 0, 240}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"Rhein Diagnostik GmbH & Co <KG>", {1000, 1680}, {1980, 0, 855}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"德国", {1000, 9270}, {1980, 0, 855}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"Karl Schmidt", {1000, 3360}, {1980, 0, 3015}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"代理人", {1020}, {2020, 0, 3975}, u"黑体", 10.5},
    {"SQB_JWBG", 2, u"23.名    称：", {1000, 120}, {1980, 0, 3975 + 720}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"上海示例医疗器械有限公司", {1000, 1680}, {1980, 0, 3975 + 720}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"赵六", {1000, 3360}, {1980, 0, 3975 + 2880}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"注册代理机构", {1020}, {1980 + 3855 + 40, 0, 3975}, u"黑体", 10.5},
    {"SQB_JWBG", 2, u"27.机构名称：", {1000, 120}, {1980 + 3855, 0, 3975 + 720}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"北京示例注册代理有限公司", {1000, 1800}, {1980 + 3855, 0, 3975 + 720}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"30.法定代表人或机构负责人：", {1000, 120}, {1980 + 3855, 0, 3975 + 3120}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"●本机构负责缴费", {1000, 7920}, {1980 + 3855, 0, 3975 + 240}, u"宋体", 10.5},
    {"SQB_JWBG", 2, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：POIUYT15",
     {1000}, {.h = 0.935}, u"宋体", 9},
    // Page 3: each declaration line 200 lower per index, the text 1000 lower.
    {"SQB_JWBG", 3, u"申 明", {1020}, {2020}, u"黑体", 10.5},
    {"SQB_JWBG", 3, nullptr, {1000, 120}, {1980, 0, 480}, u"宋体", 10.5, "Label4", 0},
    {"SQB_JWBG", 3, nullptr, {1000, 120}, {1980 + 200, 0, 774}, u"宋体", 10.5, "Label4", 1},
    {"SQB_JWBG", 3, nullptr, {1000, 120}, {1980 + 1000, 0, 1950}, u"宋体", 10.5, "Label4", 5},
    {"SQB_JWBG", 3, nullptr, {1000, 120}, {1980 + 1600, 0, 7920}, u"宋体", 10.5, "Label4", 8},
    {"SQB_JWBG", 3, u"本次变更不涉及其他事项", {1000, 2880}, {1980 + 1000, 0, 1950}, u"宋体", 10.5},
    {"SQB_JWBG", 3, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：POIUYT15",
     {1000}, {.h = 0.935}, u"宋体", 9},
    // Page 4: the document list.
    {"SQB_JWBG", 4, u"注册申报资料清单", centred(kFullWidth(8, 15.75)), {.h = 0.1}, u"宋体", 15.75},
    {"SQB_JWBG", 4, u"□1．境外体外诊断试剂变更申请表", {1000, 120}, {600, 0, 240, 0.1}, u"宋体", 10.5},
    {"SQB_JWBG", 4, u"√", {1000, 120}, {600, 0, 1266, 0.1}, u"宋体", 10.5},
    {"SQB_JWBG", 4, u"□变更后的注册产品标准", {1000, 795}, {600, 0, 2976, 0.1}, u"宋体", 10.5},
    {"SQB_JWBG", 4, u"□5．其他", {1000, 120}, {600, 0, 7440, 0.1}, u"宋体", 10.5},
    {"SQB_JWBG", 4, u"新代理人授权书", {1000, 1440}, {600, 0, 7440, 0.1}, u"宋体", 10.5},
    {"SQB_JWBG", 4, u"本表必须使用Vashtorel制发的申请表填报软件(V1.2)填写、修改和打印。不得涂改。  数据核对码：POIUYT15",
     {1000}, {.h = 0.935}, u"宋体", 9},
};

// Each row names one frame that must be drawn with all four sides. Frames that share a border both
// prove it, once per row: the first two SQB_JNZC frames meet at 1980 + 975 ScaleY. A cell of 0
// marks a frame without a caption cell, as on the document-list pages.
const BoxRow kBoxes[] = {
    {"SQB_JNZC", 1, {1980}, {1980, 0, 975}, {1000, 11295}, 2100},
    {"SQB_JNZC", 1, {1980, 0, 975}, {1980, 0, 975 + 6975}, {1000, 11295}, 2100},
    {"SQB_JNZC", 1, {1980 + 6975, 0, 975}, {1980 + 6975, 0, 975 + 5415}, {1000, 11295}, 2100},
    {"SQB_JNZC", 2, {1980}, {1980, 0, 0, 0.75}, {1000, 11415}, 2100},
    {"SQB_JNZC", 3, {600, 0, 0, 0.1}, {600, 0, 0, 0.85}, {1000, 11415}, 0},

    {"SQB_JWZC", 1, {1980}, {1980, 0, 975}, {1000, 11295}, 2100},
    {"SQB_JWZC", 1, {1980, 0, 975}, {1980, 0, 975 + 5655}, {1000, 11295}, 2100},
    {"SQB_JWZC", 1, {1980 + 5655, 0, 975}, {1980 + 5655, 0, 975 + 4455}, {1000, 11295}, 2100},
    {"SQB_JWZC", 1, {1980 + 5655, 0, 975 + 4455}, {1980 + 5655, 0, 975 + 4455 + 3375}, {1000, 11295}, 2100},
    {"SQB_JWZC", 2, {1980}, {1980, 0, 3735}, {1000, 11415}, 2800},
    {"SQB_JWZC", 2, {1980, 0, 3735}, {1980 + 3000, 0, 3735 + 8295}, {1000, 11415}, 2100},
    {"SQB_JWZC", 3, {600, 0, 0, 0.1}, {600, 0, 0, 0.85}, {1000, 11415}, 0},

    {"SQB_JNCXZC", 1, {1980}, {1980, 0, 1215}, {1000, 11295}, 2100},
    {"SQB_JNCXZC", 1, {1980, 0, 1215}, {1980, 0, 6027}, {1000, 11295}, 2100},
    {"SQB_JNCXZC", 1, {1980, 0, 6027}, {1980, 0, 6027 + 2415}, {1000, 11295}, 2100},
    {"SQB_JNCXZC", 1, {1980 + 2415 + 800, 0, 6027}, {1980 + 2415 + 800, 0, 6027 + 4455}, {1000, 11295}, 2100},
    {"SQB_JNCXZC", 2, {1980}, {1980, 0, 6735}, {1000, 11415}, 2100},
    {"SQB_JNCXZC", 2, {1980 + 1500, 0, 6735}, {1980 + 1500, 0, 6735 + 6135}, {1000, 11415}, 0},
    {"SQB_JNBG", 1, {1980}, {1980, 0, 5655}, {1000, 11295}, 2100},
    {"SQB_JNBG", 1, {1980, 0, 5655}, {1980, 0, 5655 + 6255}, {1000, 11295}, 2100},
    {"SQB_JNBG", 1, {1980, 0, 5655 + 6255}, {1980, 0, 5655 + 6255 + 3975}, {1000, 11295}, 2100},
    {"SQB_JNBG", 2, {1980}, {1980, 0, 3975}, {1000, 11535}, 2100},
    {"SQB_JNBG", 2, {1980, 0, 3975}, {1980 + 3000, 0, 3975 + 6615}, {1000, 11535}, 2100},
    {"SQB_JNBG", 3, {600, 0, 0, 0.1}, {600, 0, 0, 0.85}, {1000, 11415}, 0},
    // On the design grid the applicant's box starts 200 above the related
    // situation's bottom; on A4 a gap opens between them.
    {"SQB_JWCXZC", 1, {1980}, {1980, 0, 1215}, {1000, 11295}, 2100},
    {"SQB_JWCXZC", 1, {1980, 0, 1215}, {1980, 0, 6027}, {1000, 11295}, 2100},
    {"SQB_JWCXZC", 1, {1980, 0, 6027}, {1980, 0, 6027 + 2415}, {1000, 11295}, 2100},
    {"SQB_JWCXZC", 1, {4195, 0, 6027}, {4195, 0, 9522}, {1000, 11295}, 2100},
    {"SQB_JWCXZC", 1, {4195, 0, 9522}, {4195, 0, 9522 + 3375}, {1000, 11295}, 2100},
    {"SQB_JWCXZC", 2, {1980}, {1980, 0, 3735}, {1000, 11415}, 2800},
    {"SQB_JWCXZC", 2, {1980, 0, 3735}, {1980 + 3000, 0, 3735 + 8295}, {1000, 11415}, 2100},
    {"SQB_JWCXZC", 3, {600, 0, 0, 0.1}, {600, 0, 0, 0.85}, {1000, 11415}, 0},
    {"SQB_JWBG", 1, {1980}, {1980, 0, 5535}, {1000, 11295}, 2100},
    {"SQB_JWBG", 1, {1980, 0, 5535}, {1980, 0, 5535 + 6255}, {1000, 11295}, 2100},
    {"SQB_JWBG", 1, {1980, 0, 11790}, {1980, 0, 11790 + 3975}, {1000, 11295}, 2100},
    {"SQB_JWBG", 2, {1980}, {1980, 0, 3975}, {1000, 11295}, 2100},
    {"SQB_JWBG", 2, {1980, 0, 3975}, {1980, 0, 3975 + 3855}, {1000, 11295}, 2100},
    {"SQB_JWBG", 2, {1980 + 3855, 0, 3975}, {1980 + 3855, 0, 3975 + 4335}, {1000, 11295}, 2800},
    {"SQB_JWBG", 3, {1980}, {1980, 0, 0, 0.75}, {1000, 11415}, 2100},
    {"SQB_JWBG", 4, {600, 0, 0, 0.1}, {600, 0, 0, 0.85}, {1000, 11415}, 0},
};

// What differs between the kinds when a form is new.
struct NewFormRow {
    // The form kind's key; newForm builds a new form of this kind.
    const char *kind;
    // Compared with the new form's Caption.
    const char16_t *caption;
    // Compared with both the form's page count and its tab count, which must therefore agree.
    int pages;
    // The number of text boxes whose tool tip contains "不得为空"; each of them must be empty in a new
    // form and carry a tag ending in ")".
    int required;
    int classes;       // members of Option1
    int payers;        // members of OptionJFJG
    int documents;     // members of CheckZLQD
    // The caption expected on the last member of CheckZLQD.
    const char16_t *lastDocument;
    // Indices of CheckZLQD members that start disabled; every other member must start enabled. The
    // two change kinds list 4 to 20: seventeen members, which the interlocks rows tie to document
    // 4 at index 3.
    QList<int> disabledDocuments;
};

// One row per kind; newForm_data names each data row after the kind and passes only the row's
// index.
const NewFormRow kNewForms[] = {
    {"SQB_JNZC", u"体外诊断试剂_境内注册", 3, 22, 1, 1, 16, u"16．其他", {}},
    {"SQB_JWZC", u"体外诊断试剂_境外注册", 3, 39, 3, 3, 16, u"16．其他", {}},
    {"SQB_JNCXZC", u"体外诊断试剂_境内重新注册", 2, 27, 1, 1, 7, u"7．其他", {}},
    {"SQB_JNBG", u"体外诊断试剂_境内变更", 3, 27, 1, 1, 22, u"5．其他",
     {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    {"SQB_JWCXZC", u"体外诊断试剂_境外重新注册", 3, 44, 3, 3, 7, u"7．其他", {}},
    {"SQB_JWBG", u"体外诊断试剂_境外变更", 4, 46, 3, 3, 22, u"5．其他",
     {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
};

// The document list's place: its page, the top of its box and the footer.
struct DocumentListRow {
    // The form kind's key.
    const char *kind;
    // The page the list prints on, counted from 1.
    int page;
    // The top of the list's frame; documentList expects each mark at this top plus the check box's
    // Top × ScaleY.
    At boxTop;
};

// SQB_JNCXZC prints its list on page 2 below the declaration. Its frame top is 1980 + 1500
// unscaled plus 6735 ScaleY, not a tenth of the page height below 600.
const DocumentListRow kDocumentLists[] = {
    {"SQB_JNZC", 3, {600, 0, 0, 0.1}},
    {"SQB_JWZC", 3, {600, 0, 0, 0.1}},
    {"SQB_JNCXZC", 2, {1980 + 1500, 0, 6735}},
    {"SQB_JNBG", 3, {600, 0, 0, 0.1}},
    {"SQB_JWCXZC", 3, {600, 0, 0, 0.1}},
    {"SQB_JWBG", 4, {600, 0, 0, 0.1}},
};

// Returns the keys of formKinds() in their own order, decoded as Latin-1. Every per-kind data
// function builds its rows from this list, so a new kind gets rows there without edits. The static
// tables need rows written by hand, which everyKindHasRows demands.
QStringList kindKeys()
{
    QStringList keys;
    for (const FormKind &k : formKinds())
        keys << QString::fromLatin1(k.key);
    return keys;
}

// The filled form of a kind, printed on a paper.
struct Printed {
    // The form, printed through the paper-sized recording printer that KindForm sets up for it.
    KindForm f;
    explicit Printed(const QString &kind, QSizeF paper) : f(kind, paper)
    {
        // Filling comes before printing, so the pages carry the filled values that the table rows
        // expect.
        fillForm(kind, *f);
        f->subFilePrint();
    }
    // The recording printer the form printed through, reached by dereferencing the KindForm's
    // printer pointer.
    RecordingPrinter &printer() const { return *f.printer; }
};

} // namespace

// QtTest runs each private slot; a slot with a _data partner runs once for each data row the
// partner adds.
class TstForms : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any other slot, preparing the application object for the forms.
    void initTestCase() { prepareApplication(*qApp); }
    void everyKindHasRows();
    void newForm_data();
    void newForm();
    void writerMatchesGoldenFiles_data();
    void writerMatchesGoldenFiles();
    void roundTrip_data();
    void roundTrip();
    void emptyFieldCheck_data();
    void emptyFieldCheck();
    void focus_data();
    void focus();
    void controlledDrugs_data();
    void controlledDrugs();
    void otherDocuments_data();
    void otherDocuments();
    void interlocks_data();
    void interlocks();
    void feePayer_data();
    void feePayer();
    void documentExemptions_data();
    void documentExemptions();
    void printedTexts_data();
    void printedTexts();
    void printedBoxes_data();
    void printedBoxes();
    void documentList_data();
    void documentList();
    void inkClearsTheLines_data();
    void inkClearsTheLines();
    void pdfTextIsExact_data();
    void pdfTextIsExact();
    void pdfTextMapReadsBack_data();
    void pdfTextMapReadsBack();
    void pdfTextMapsInAShapeRead_data();
    void pdfTextMapsInAShapeRead();
    void headingsDrawnExactly_data();
    void headingsDrawnExactly();

private:
    // One row per kind, keyed by kind.
    static void kindRows();
};

// Guards the tables themselves. Every kind from formKinds() must have at least one row in each of
// the four tables and a filled golden filing file among the fixtures. A kind added to the program
// therefore cannot pass by having no checks; the failure message is the kind's key.
void TstForms::everyKindHasRows()
{
    for (const QString &kind : kindKeys()) {
        // Row kinds are char pointers; comparing them with this QByteArray compares contents, not
        // addresses.
        const QByteArray k = kind.toLatin1();
        // Generic over the four table types, each of which has a kind member.
        auto has = [&](const auto &rows) {
            return std::any_of(std::begin(rows), std::end(rows), [&](const auto &r) { return k == r.kind; });
        };
        QVERIFY2(has(kNewForms) && has(kTexts) && has(kBoxes) && has(kDocumentLists), k.constData());
        // Only the filled golden file is required here; writerMatchesGoldenFiles also reads the
        // new-form file.
        QVERIFY2(QFile::exists(QStringLiteral(QV_FIXTURES "/") + goldenName(kind, true)), k.constData());
    }
}

void TstForms::newForm_data()
{
    QTest::addColumn<int>("row");
    // Only the index travels as the data column, keeping the column a plain int; the slot looks
    // the row up again.
    for (qsizetype i = 0; i < qsizetype(std::size(kNewForms)); ++i)
        QTest::newRow(kNewForms[i].kind) << int(i);
}

// Checks a freshly made form of each kind against its NewFormRow: caption, pages and tabs, and the
// first page showing. It then checks every required box empty and tagged, the sizes of the three
// arrays, the default choices, and which documents are enabled. Last come the disabled
// other-documents and verify-code boxes, and that no message was shown while the form was built.
void TstForms::newForm()
{
    QFETCH(int, row);
    const NewFormRow &r = kNewForms[row];
    KindForm f(QString::fromLatin1(r.kind));
    QCOMPARE(f->Caption(), QString::fromUtf16(r.caption));
    QCOMPARE(f->pageCount(), r.pages);
    QCOMPARE(f->tbsOptions()->count(), r.pages);
    // The tab strip's selected index is 1 while page 0 is the one shown, so tabs count from 1 and
    // pages from 0; a tab index compared with a page index must allow for this offset.
    QCOMPARE(f->tbsOptions()->SelectedIndex(), 1);
    QVERIFY(f->page(0)->Visible());
    // Counts text boxes only; a required marker in any other control's tool tip does not add to
    // the count.
    int required = 0;
    for (const Control *c : f->Controls()) {
        if (c->kind() != ControlKind::TextBox || !c->ToolTipText().contains(QStringLiteral("不得为空")))
            continue;
        ++required;
        auto *box = static_cast<const TextBox *>(c);
        QVERIFY(box->Text().isEmpty());
        QVERIFY(box->Tag().endsWith(u')'));
    }
    QCOMPARE(required, r.required);
    // UBound gives the highest index, so a three-member array gives 2 and a single member gives 0.
    QCOMPARE(f->UBound("Option1"), r.classes - 1);
    QCOMPARE(f->UBound("OptionJFJG"), r.payers - 1);
    QCOMPARE(f->UBound("CheckZLQD"), r.documents - 1);
    // In each option array member 0 starts selected and every other member starts clear. This
    // includes OptionYesNo, whose member 0 is 否 as controlledDrugs shows.
    for (const char *array : {"Option1", "OptionJFJG", "OptionYesNo"}) {
        for (int i = 0; i <= f->UBound(array); ++i)
            QCOMPARE(f->optionButton(array, i)->Value(), i == 0);
    }
    // Every check box of the new form starts at 0, neither ticked nor greyed.
    for (const Control *c : f->Controls()) {
        if (auto *b = dynamic_cast<const CheckBox *>(c))
            QCOMPARE(b->Value(), 0);
    }
    QCOMPARE(f->checkBox("CheckZLQD", r.documents - 1)->Caption(), QString::fromUtf16(r.lastDocument));
    // Walks every document index, so a member that starts enabled when it should not fails as
    // surely as one that starts disabled.
    for (int i = 0; i < r.documents; ++i)
        QCOMPARE(f->checkBox("CheckZLQD", i)->Enabled(), !r.disabledDocuments.contains(i));
    // The other-documents box starts disabled, as the last document, which enables it, starts
    // unticked.
    QVERIFY(!f->textBox("TextQTZL", 0)->Enabled());
    // The tag carries the box's title followed by its element in parentheses.
    QCOMPARE(f->textBox("TextQTZL", 0)->Tag(), QStringLiteral("其他资料(QXSQXM5)"));
    QVERIFY(!f->textVerifyCode()->Enabled());
    // The verify-code box's tag holds only a parenthesised element, with no title before it.
    QCOMPARE(f->textVerifyCode()->Tag(), QStringLiteral("(VerifyCode)"));
    // Building a new form must not show any message.
    QVERIFY(f.messages->shown.isEmpty());
}

// Two data rows per kind, a new form and a filled one; each is compared with its own golden file,
// chosen by goldenName(kind, filled).
void TstForms::writerMatchesGoldenFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("filled");
    for (const QString &kind : kindKeys()) {
        QTest::addRow("%s new", qPrintable(kind)) << kind << false;
        QTest::addRow("%s filled", qPrintable(kind)) << kind << true;
    }
}

void TstForms::writerMatchesGoldenFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, filled);
    KindForm f(kind);
    // A filled form takes the values fillForm puts in; a new form only gets a fixed verify code,
    // so its file has a known code to match.
    if (filled)
        fillForm(kind, *f);
    else
        f->textVerifyCode()->setText(QStringLiteral("ABCDEF12"));
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xml");
    // WriteFilingXml must report success before the file is read back.
    QVERIFY(WriteFilingXml(path, *f));
    QFile out(path);
    QVERIFY(out.open(QIODevice::ReadOnly));
    // sameFilingBytes decides what counts as equal, and the golden bytes come through fixture
    // under goldenName's file name.
    QVERIFY(sameFilingBytes(out.readAll(), fixture(goldenName(kind, filled).toLatin1().constData())));
    // Writing must not show any message.
    QVERIFY(f.messages->shown.isEmpty());
}

// Five rows per kind. The new and filled forms use plain CR LF. Two filled rows have each CR LF
// turned into three or four CRs before the LF. The last filled row has a product name the code
// page cannot hold.
void TstForms::roundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QByteArray>("lineEnd");   // what the file's CR LF become before it is read
    QTest::addColumn<bool>("lacking");         // the product name holds characters the code page lacks
    for (const QString &kind : kindKeys()) {
        QTest::addRow("%s new", qPrintable(kind)) << kind << false << QByteArray("\r\n") << false;
        QTest::addRow("%s filled", qPrintable(kind)) << kind << true << QByteArray("\r\n") << false;
        // A CR LF file carried through two and three text-mode transfers.
        QTest::addRow("%s filled, CR CR CR LF", qPrintable(kind)) << kind << true << QByteArray("\r\r\r\n") << false;
        QTest::addRow("%s filled, CR CR CR CR LF", qPrintable(kind))
            << kind << true << QByteArray("\r\r\r\r\n") << false;
        QTest::addRow("%s filled, characters the code page lacks", qPrintable(kind))
            << kind << true << QByteArray("\r\n") << true;
    }
}

// The final comparison is against the first write's bytes, not the rewritten file, so the reader
// must bring the extra CRs back to the same values for the second save to match.
void TstForms::roundTrip()
{
    // Save, Open into a new form, Save: every value and tick comes back, and
    // the dependants are enabled exactly where their controllers are ticked.
    QFETCH(QString, kind);
    QFETCH(bool, filled);
    QFETCH(QByteArray, lineEnd);
    QFETCH(bool, lacking);
    KindForm f(kind);
    if (filled)
        fillForm(kind, *f);
    // The converter gives U+F8F5 the byte 0xFF, which no reader takes, and
    // drops U+200B and U+FE0F; an emoji is beyond the code page.
    if (lacking)
        f.byElement("CPMC")->setText(QStringLiteral("试剂\uF8F5盒\u200B") + QString::fromUcs4(U"\U0001F600") +
                                     QStringLiteral("\uFE0F"));
    QTemporaryDir dir;
    const QString path = dir.filePath("a.xml");
    WriteFilingXml(path, *f);
    QFile first(path);
    QVERIFY(first.open(QIODevice::ReadOnly));
    // These bytes serve twice: as the source of the altered copy and as the expected result of the
    // final save.
    const QByteArray written = first.readAll();
    first.close();
    // With a plain CR LF row the file is read exactly as written. Otherwise it is rewritten whole
    // with every CR LF replaced, e.g. "\r\n" becoming "\r\r\r\n" in the three-CR row.
    if (lineEnd != "\r\n") {
        QVERIFY(first.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The replace works on a copy, so written keeps the original bytes for the last
        // comparison.
        first.write(QByteArray(written).replace("\r\n", lineEnd));
        first.close();
    }
    // A fresh form of the same kind receives the file, so nothing passes from f to g except
    // through the file.
    KindForm g(kind);
    // errorOf runs the read and yields the error it raised, which must be 0.
    QCOMPARE(errorOf([&] { ReadFilingXml(path, *g); }), 0);
    // The expected texts are f's own with the changes the code page forces. Each U+0E01, a Thai
    // letter, becomes "?", and in the lacking row the product name becomes the substituted form
    // given below.
    QStringList expected = textsOf(*f);
    for (QString &t : expected) {
        t.replace(QChar(0x0E01), u'?');   // what the code page lacks comes back as "?"
        // The product name's entry is found by its name prefix, and the replace then changes only
        // the entry that holds f's product name text.
        if (lacking && t.startsWith(f.byElement("CPMC")->Name() + u'('))
            t.replace(f.byElement("CPMC")->Text(), QStringLiteral("试剂?盒???"));
    }
    QCOMPARE(textsOf(*g), expected);
    // Choices carry each check box's Enabled state, so this also checks that dependants are
    // enabled where their controllers came back ticked.
    QCOMPARE(choicesOf(*g), choicesOf(*f));
    // Saving g must give back the first file's bytes exactly, so whatever the read replaced or
    // dropped was already replaced or dropped in the first write.
    QCOMPARE(FilingXmlBytes(*g), written);
    // Reading, even a file with extra CRs, must not show any message.
    QVERIFY(g.messages->shown.isEmpty());
}

void TstForms::emptyFieldCheck_data()
{
    // One box of every checked array: its title, which begins the message a
    // user reads, and whether spaces alone count as empty.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("trimmed");
    // One row per checked box; the same element, such as CPMC, recurs across kinds because each
    // kind checks it separately.
    const struct {
        const char *kind;
        const char16_t *title;
        bool trimmed;
    } rows[] = {
        {"SQB_JNZC", u"产品名称(CPMC)", false},
        {"SQB_JNZC", u"《医疗器械生产许可证》编号：(SQQYXKZ)", true},
        {"SQB_JNZC", u"其他特别申明事项(QTXSMWT)", false},
        {"SQB_JWZC", u"产品名称(CPMC)", false},
        {"SQB_JWZC", u"生产企业(SQQYMC)", true},
        {"SQB_JWZC", u"国别(SQQYGJ)", true},
        {"SQB_JWZC", u"联系人(DLQYLXR)", false},
        {"SQB_JWZC", u"机构名称(CCQYMC)", true},
        {"SQB_JWZC", u"其他特别申明事项(QTXSMWT)", false},
        {"SQB_JNCXZC", u"产品名称(CPMC)", false},
        {"SQB_JNCXZC", u"注册证书号(YZCZ)", true},
        {"SQB_JNCXZC", u"受理号(SBBGSLH)", true},
        {"SQB_JNCXZC", u"邮政编码(SQQYYB)", true},
        {"SQB_JNCXZC", u"其他特别申明事项(QTXSMWT)", false},
        {"SQB_JNBG", u"注册产品标准编号(ZXBCMC)", false},
        {"SQB_JNBG", u"法定代表人(SQQYFR)", true},
        {"SQB_JNBG", u"变更申请理由(BGSQLY)", false},
        {"SQB_JNBG", u"其他特别申明事项(QTXSMWT)", false},
        {"SQB_JWCXZC", u"产品名称(CPMC)", false},
        {"SQB_JWCXZC", u"注册证书号(YZCZ)", true},
        {"SQB_JWCXZC", u"受理号(SBBGSLH)", true},
        {"SQB_JWCXZC", u"国别(SQQYGJ)", true},
        {"SQB_JWCXZC", u"名称(DLQYMC)", false},
        {"SQB_JWCXZC", u"法定代表人或机构负责人(CCQYFR)", true},
        {"SQB_JWCXZC", u"其他特别申明事项(QTXSMWT)", false},
        {"SQB_JWBG", u"医疗器械注册证书编号(YZCZ)", false},
        {"SQB_JWBG", u"变更申请理由(BGSQLY)", false},
        {"SQB_JWBG", u"国别(SQQYGJ)", true},
        {"SQB_JWBG", u"名称(DLQYMC)", false},
        {"SQB_JWBG", u"法定代表人或机构负责人(CCQYFR)", true},
        {"SQB_JWBG", u"其他特别申明事项(QTXSMWT)", false},
    };
    // The row name joins kind and title, so each checked box of a kind appears as its own data
    // row.
    for (const auto &r : rows) {
        const QString title = QString::fromUtf16(r.title);
        QTest::addRow("%s %s", r.kind, qPrintable(title)) << QString::fromLatin1(r.kind) << title << r.trimmed;
    }
}

// Drives one required box through the interactive path. Focus turns it green; typing a character
// and deleting it leaves the box empty, shows one message made of its title and kEmpty, and turns
// it red. A lone space then counts as empty (trimmed), with one more message and red, or as
// filled, with no message and white.
void TstForms::emptyFieldCheck()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(bool, trimmed);
    KindForm f(kind);
    // activate must succeed before any focus or key event is sent.
    QVERIFY(activate(f.form.get()));
    // Takes the element from the title's last pair of parentheses. For "产品名称(CPMC)", mid from
    // index 5 gives "CPMC)" and chopped(1) leaves "CPMC". A title with parentheses inside its own
    // text still works while the element's pair comes last.
    const QString element = title.mid(title.lastIndexOf(u'(') + 1).chopped(1);
    TextBox *box = f.byElement(element);
    QVERIFY(box);
    // The box's page is shown first, since a hidden widget cannot take the keyboard focus.
    f.showPageOf(box);
    box->SetFocus();
    QCOMPARE(box->BackColor(), kGreen);
    typeInto(box, QStringLiteral("x"));
    // The backspace goes to the box's editor widget, which receives the keys.
    QTest::keyClick(box->editor(), Qt::Key_Backspace);
    QCOMPARE(f.messages->shown, QStringList{title + kEmpty});
    QCOMPARE(box->BackColor(), kRed);
    // Cleared so that the next count covers only what the space causes.
    f.messages->shown.clear();
    typeInto(box, QStringLiteral(" "));
    QCOMPARE(f.messages->shown.size(), trimmed ? 1 : 0);
    QCOMPARE(box->BackColor(), trimmed ? kRed : kWhite);
}

void TstForms::focus_data()
{
    // Which controls scroll towards the view when focused, and which turn green.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("scrolls");
    QTest::addColumn<bool>("green");
    const struct {
        const char *kind, *control;
        int index;
        bool scrolls, green;
    } rows[] = {
        {"SQB_JNZC", "TextCPQK", 0, true, true},     {"SQB_JNZC", "TextSQR", 11, true, true},
        {"SQB_JNZC", "TextSM", 0, true, true},       {"SQB_JNZC", "TextQTZL", 0, false, true},
        {"SQB_JNZC", "Option1", 0, true, false},     {"SQB_JNZC", "CheckXG", 1, true, false},
        {"SQB_JNZC", "OptionYesNo", 0, true, false}, {"SQB_JNZC", "OptionJFJG", 0, true, false},
        {"SQB_JNZC", "CheckZLQD", 3, true, false},
        {"SQB_JWZC", "TextCPQK", 8, true, true},     {"SQB_JWZC", "TextSQR", 0, true, true},
        {"SQB_JWZC", "TextDLR", 8, true, true},      {"SQB_JWZC", "TextZCDLJG", 0, true, true},
        {"SQB_JWZC", "TextSM", 0, true, true},       {"SQB_JWZC", "TextQTZL", 0, true, true},
        {"SQB_JWZC", "CheckZLQD", 0, true, false},   {"SQB_JWZC", "Option1", 0, false, false},
        {"SQB_JWZC", "CheckXG", 0, false, false},    {"SQB_JWZC", "OptionYesNo", 0, false, false},
        {"SQB_JWZC", "OptionJFJG", 1, false, false},
        {"SQB_JNCXZC", "TextCPQK", 8, true, true},   {"SQB_JNCXZC", "TextXGQK", 0, true, true},
        {"SQB_JNCXZC", "TextXGQK", 3, true, true},   {"SQB_JNCXZC", "TextSQR", 10, true, true},
        {"SQB_JNCXZC", "TextSM", 0, true, true},     {"SQB_JNCXZC", "TextQTZL", 0, false, true},
        {"SQB_JNCXZC", "Option1", 0, true, false},   {"SQB_JNCXZC", "CheckBGSX", 2, true, false},
        {"SQB_JNCXZC", "CheckXG", 1, true, false},   {"SQB_JNCXZC", "OptionYesNo", 0, true, false},
        {"SQB_JNCXZC", "CheckZLQD", 6, true, false}, {"SQB_JNCXZC", "CheckSBGBGSX", 0, false, false},
        {"SQB_JNCXZC", "CheckSBGBGSX", 2, false, false}, {"SQB_JNCXZC", "OptionJFJG", 0, false, false},
        {"SQB_JNBG", "TextCPQK", 12, true, true},    {"SQB_JNBG", "TextSQR", 9, true, true},
        {"SQB_JNBG", "TextBGNR", 2, true, true},     {"SQB_JNBG", "TextSM", 0, true, true},
        {"SQB_JNBG", "TextQTZL", 0, true, true},     {"SQB_JNBG", "Option1", 0, true, false},
        {"SQB_JNBG", "CheckBGSX", 2, true, false},   {"SQB_JNBG", "CheckZLQD", 21, true, false},
        {"SQB_JNBG", "CheckXG", 0, false, false},    {"SQB_JNBG", "OptionYesNo", 0, false, false},
        {"SQB_JNBG", "OptionJFJG", 0, false, false},
        {"SQB_JWCXZC", "TextCPQK", 8, true, true},     {"SQB_JWCXZC", "TextXGQK", 3, true, true},
        {"SQB_JWCXZC", "TextSQR", 10, true, true},     {"SQB_JWCXZC", "TextDLR", 8, true, true},
        {"SQB_JWCXZC", "TextZCDLJG", 8, true, true},   {"SQB_JWCXZC", "TextSM", 0, true, true},
        {"SQB_JWCXZC", "TextQTZL", 0, true, true},     {"SQB_JWCXZC", "Option1", 2, true, false},
        {"SQB_JWCXZC", "OptionYesNo", 0, true, false}, {"SQB_JWCXZC", "CheckXG", 1, true, false},
        {"SQB_JWCXZC", "CheckSBGBGSX", 2, true, false}, {"SQB_JWCXZC", "OptionJFJG", 2, true, false},
        {"SQB_JWCXZC", "CheckZLQD", 6, true, false},   {"SQB_JWCXZC", "CheckBGSX", 2, false, false},
        {"SQB_JWBG", "TextCPQK", 12, true, true},    {"SQB_JWBG", "TextBGNR", 2, true, true},
        {"SQB_JWBG", "TextSQR", 1, true, true},      {"SQB_JWBG", "TextDLR", 8, true, true},
        {"SQB_JWBG", "TextZCDLJG", 0, true, true},   {"SQB_JWBG", "TextSM", 0, true, true},
        {"SQB_JWBG", "TextQTZL", 0, true, true},     {"SQB_JWBG", "Option1", 2, true, false},
        {"SQB_JWBG", "CheckBGSX", 1, true, false},   {"SQB_JWBG", "CheckXG", 2, true, false},
        {"SQB_JWBG", "OptionYesNo", 0, true, false}, {"SQB_JWBG", "CheckZLQD", 0, true, false},
        {"SQB_JWBG", "CheckZLQD", 21, true, false},  {"SQB_JWBG", "OptionJFJG", 0, false, false},
        {"SQB_JWBG", "OptionJFJG", 1, false, false}, {"SQB_JWBG", "OptionJFJG", 2, false, false},
    };
    // The row name carries kind, control and index, e.g. "SQB_JNZC TextSQR(11)".
    for (const auto &r : rows) {
        QTest::addRow("%s %s(%d)", r.kind, r.control, r.index)
            << QString::fromLatin1(r.kind) << QString::fromLatin1(r.control) << r.index << r.scrolls << r.green;
    }
}

// For one control: shows its page, scrolls the view to the end away from the control, and focuses
// the control. It then checks whether the vertical scroll bar moved and, for a text box, whether
// the box turned green.
void TstForms::focus()
{
    QFETCH(QString, kind);
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(bool, scrolls);
    QFETCH(bool, green);
    // Built on A4, with a third argument of 1500 passed to KindForm; like emptyFieldCheck, focus
    // needs an active form.
    KindForm f(kind, kA4Paper, 1500);
    QVERIFY(activate(f.form.get()));
    // Ticks the last member of CheckZLQD, found through UBound, so the same line works for lists
    // of 7, 16 or 22 documents.
    f->checkBox("CheckZLQD", f->UBound("CheckZLQD"))->setValue(1);   // enables the other-documents box
    Control *c = f->control(control, index);
    f.showPageOf(c);
    // The control's top on its page; put the view where the control lies out of it.
    float top = c->Top();
    // Adds each container's Top up to, but not including, the one named picOptions, giving the
    // control's top within that frame. The loop also stops at a control with no container.
    for (Control *k = c->container(); k && k->Name() != u"picOptions"; k = k->container())
        top += k->Top();
    ScrollBar *bar = f->VScrollFrame();
    // A control more than 3000 down gets the view at the top (value 1); any other gets it at the
    // bottom (Max). A control that should scroll into view therefore always starts out of it.
    const int start = top > 3000 ? 1 : bar->Max();
    bar->setValue(start);
    c->SetFocus();
    // Only whether the value changed counts, not where it ended up.
    QCOMPARE(bar->Value() != start, scrolls);
    // Controls other than text boxes get no colour check.
    if (auto *box = dynamic_cast<TextBox *>(c))
        QCOMPARE(box->BackColor(), green ? kGreen : kWhite);
    QVERIFY(f.messages->shown.isEmpty());
}

// One data row per kind, named after the kind; otherDocuments reuses it.
void TstForms::controlledDrugs_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : kindKeys())
        QTest::newRow(qPrintable(kind)) << kind;
}

// Ticking the third controlled-drug box must clear 否, member 0 of OptionYesNo; selecting 否 must
// then untick that box again.
void TstForms::controlledDrugs()
{
    // Each kind ties its controlled-drug boxes to "否" (the rule itself is the engine's).
    QFETCH(QString, kind);
    KindForm f(kind);
    OptionButton *no = f->optionButton("OptionYesNo", 0);
    f->checkBox("CheckXG", 2)->setValue(1);
    QVERIFY(!no->Value());
    no->setValue(true);
    QCOMPARE(f->checkBox("CheckXG", 2)->Value(), 0);
}

void TstForms::otherDocuments_data() { controlledDrugs_data(); }

// For every kind: ticking the last document enables the other-documents box, and ticking then
// unticking the first document leaves its text alone. Unticking the last document disables the box
// and empties it.
void TstForms::otherDocuments()
{
    QFETCH(QString, kind);
    KindForm f(kind);
    const int last = f->UBound("CheckZLQD");
    TextBox *other = f->textBox("TextQTZL", 0);
    f->checkBox("CheckZLQD", last)->setValue(1);
    QVERIFY(other->Enabled());
    other->setText(QStringLiteral("补充资料"));
    f->checkBox("CheckZLQD", 0)->setValue(1);
    // The first document goes back to 0, so only the last document's tick stays and the text must
    // still hold.
    f->checkBox("CheckZLQD", 0)->setValue(0);
    QCOMPARE(other->Text(), QStringLiteral("补充资料"));
    f->checkBox("CheckZLQD", last)->setValue(0);
    QVERIFY(!other->Enabled());
    QCOMPARE(other->Text(), QString());
}

void TstForms::interlocks_data()
{
    // Settings made in turn ("Array(i)=value": a check box's Value, an option
    // selected by 1, a text box's text), then what must hold ("Array(i)=value",
    // "Array(i).Enabled=0|1").
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    const struct {
        const char *kind, *name;
        QStringList steps, expected;
    } rows[] = {
        {"SQB_JNZC", "other documents: a text read before the tick stays",
         {"TextQTZL(0)=其他说明", "CheckZLQD(15)=1"}, {"TextQTZL(0)=其他说明", "TextQTZL(0).Enabled=1"}},
        {"SQB_JNZC", "other documents: another document changes nothing",
         {"CheckZLQD(15)=1", "TextQTZL(0)=补充", "CheckZLQD(3)=1", "CheckZLQD(3)=0"},
         {"TextQTZL(0)=补充", "TextQTZL(0).Enabled=1"}},
        {"SQB_JWZC", "controlled drugs: untick the last, 否 again",
         {"CheckXG(0)=1", "CheckXG(2)=1", "CheckXG(0)=0", "CheckXG(2)=0"}, {"OptionYesNo(0)=1"}},
        {"SQB_JWZC", "fee payer: one of three", {"OptionJFJG(1)=1", "OptionJFJG(2)=1"},
         {"OptionJFJG(0)=0", "OptionJFJG(1)=0", "OptionJFJG(2)=1"}},
        {"SQB_JNCXZC", "change item 其他: untick clears and disables",
         {"CheckBGSX(2)=1", "TextSQSX(0)=标签变更", "CheckBGSX(2)=0"}, {"TextSQSX(0)=", "TextSQSX(0).Enabled=0"}},
        {"SQB_JNCXZC", "change item 其他: re-tick restores nothing",
         {"CheckBGSX(2)=1", "TextSQSX(0)=标签变更", "CheckBGSX(2)=0", "CheckBGSX(2)=1"},
         {"TextSQSX(0)=", "TextSQSX(0).Enabled=1"}},
        {"SQB_JNCXZC", "change item 其他: a text read before its tick stays",
         {"TextSQSX(0)=标签变更", "CheckBGSX(2)=1"}, {"TextSQSX(0)=标签变更", "TextSQSX(0).Enabled=1"}},
        {"SQB_JNCXZC", "change item 其他: a file's text without its tick stays disabled",
         {"CheckBGSX(0)=1", "TextSQSX(0)=标签变更"}, {"TextSQSX(0)=标签变更", "TextSQSX(0).Enabled=0"}},
        {"SQB_JNCXZC", "change items: the other two drive nothing",
         {"CheckBGSX(2)=1", "TextSQSX(0)=标签变更", "CheckBGSX(0)=1", "CheckBGSX(1)=1", "CheckBGSX(0)=0", "CheckBGSX(1)=0"},
         {"TextSQSX(0)=标签变更", "TextSQSX(0).Enabled=1"}},
        {"SQB_JNCXZC", "change item 其他 greyed: only a tick enables",
         {"CheckBGSX(2)=1", "TextSQSX(0)=标签变更", "CheckBGSX(2)=2"}, {"TextSQSX(0)=", "TextSQSX(0).Enabled=0"}},
        {"SQB_JNCXZC", "change item 其他 greyed from clear: stays disabled",
         {"TextSQSX(0)=标签变更", "CheckBGSX(2)=2"}, {"TextSQSX(0)=", "TextSQSX(0).Enabled=0"}},
        {"SQB_JNCXZC", "earlier change applications: 其他 drives nothing",
         {"CheckBGSX(2)=1", "TextSQSX(0)=标签变更", "CheckSBGBGSX(2)=1", "CheckSBGBGSX(2)=0"},
         {"TextSQSX(0)=标签变更", "TextSQSX(0).Enabled=1", "CheckBGSX(2)=1"}},
        {"SQB_JNCXZC", "earlier change application 其他 alone enables nothing",
         {"CheckSBGBGSX(2)=1"}, {"TextSQSX(0).Enabled=0", "CheckBGSX(2)=0"}},
        {"SQB_JNCXZC", "other documents: untick clears and disables",
         {"CheckZLQD(6)=1", "TextQTZL(0)=原件", "CheckZLQD(6)=0"}, {"TextQTZL(0)=", "TextQTZL(0).Enabled=0"}},
        {"SQB_JNCXZC", "other documents: re-tick restores nothing",
         {"CheckZLQD(6)=1", "TextQTZL(0)=原件", "CheckZLQD(6)=0", "CheckZLQD(6)=1"},
         {"TextQTZL(0)=", "TextQTZL(0).Enabled=1"}},
        {"SQB_JNCXZC", "other documents: a text read before the tick stays",
         {"TextQTZL(0)=原件", "CheckZLQD(6)=1"}, {"TextQTZL(0)=原件", "TextQTZL(0).Enabled=1"}},
        {"SQB_JNCXZC", "other documents: greyed still enables",
         {"TextQTZL(0)=原件", "CheckZLQD(6)=2"}, {"TextQTZL(0)=原件", "TextQTZL(0).Enabled=1"}},
        {"SQB_JNCXZC", "other documents: another document changes nothing",
         {"CheckZLQD(6)=1", "TextQTZL(0)=原件", "CheckZLQD(5)=1", "CheckZLQD(5)=0"},
         {"TextQTZL(0)=原件", "TextQTZL(0).Enabled=1"}},
        {"SQB_JNCXZC", "controlled drugs: 否 unticks every class",
         {"CheckXG(0)=1", "CheckXG(1)=1", "OptionYesNo(0)=1"},
         {"CheckXG(0)=0", "CheckXG(1)=0", "CheckXG(2)=0", "OptionYesNo(0)=1"}},
        {"SQB_JNCXZC", "controlled drugs: one of two unticked, 否 stays clear",
         {"CheckXG(0)=1", "CheckXG(2)=1", "CheckXG(0)=0"}, {"CheckXG(2)=1", "OptionYesNo(0)=0"}},
        {"SQB_JNCXZC", "controlled drugs: a greyed class is no answer",
         {"CheckXG(1)=2"}, {"CheckXG(1)=2", "OptionYesNo(0)=1"}},
        {"SQB_JNCXZC", "controlled drugs: a tick greyed brings 否 back",
         {"CheckXG(1)=1", "CheckXG(1)=2"}, {"OptionYesNo(0)=1", "CheckXG(1)=0"}},
        {"SQB_JNBG", "registration items: untick clears and disables",
         {"CheckBGSX(0)=1", "CheckBGDJSX(0)=1", "CheckBGDJSX(1)=1", "CheckBGSX(0)=0"},
         {"CheckBGDJSX(0)=0", "CheckBGDJSX(1)=0", "CheckBGDJSX(0).Enabled=0", "CheckBGDJSX(1).Enabled=0"}},
        {"SQB_JNBG", "registration items: re-tick restores nothing",
         {"CheckBGSX(0)=1", "CheckBGDJSX(0)=1", "CheckBGSX(0)=0", "CheckBGSX(0)=1"},
         {"CheckBGDJSX(0)=0", "CheckBGDJSX(0).Enabled=1", "CheckBGDJSX(1).Enabled=1"}},
        {"SQB_JNBG", "licensing items: untick clears and disables all eight",
         {"CheckBGSX(1)=1", "CheckBGXKSX(0)=1", "CheckBGXKSX(7)=1", "CheckBGSX(1)=0"},
         {"CheckBGXKSX(0)=0", "CheckBGXKSX(7)=0", "CheckBGXKSX(0).Enabled=0", "CheckBGXKSX(7).Enabled=0"}},
        {"SQB_JNBG", "licensing items: re-tick restores nothing",
         {"CheckBGSX(1)=1", "CheckBGXKSX(4)=1", "CheckBGSX(1)=0", "CheckBGSX(1)=1"},
         {"CheckBGXKSX(4)=0", "CheckBGXKSX(4).Enabled=1", "CheckBGXKSX(7).Enabled=1"}},
        {"SQB_JNBG", "categories: each its own dependants, never the document list",
         {"CheckBGSX(1)=1"},
         {"CheckBGXKSX(0).Enabled=1", "CheckBGDJSX(0).Enabled=0", "TextSQSX(0).Enabled=0", "CheckZLQD(4).Enabled=0"}},
        {"SQB_JNBG", "other change item: untick empties and disables, re-tick brings it back empty",
         {"CheckBGSX(2)=1", "TextSQSX(0)=标签样式", "CheckBGSX(2)=0", "CheckBGSX(2)=1"},
         {"TextSQSX(0)=", "TextSQSX(0).Enabled=1"}},
        {"SQB_JNBG", "other change item: untick leaves it disabled",
         {"CheckBGSX(2)=1", "TextSQSX(0)=标签样式", "CheckBGSX(2)=0"}, {"TextSQSX(0)=", "TextSQSX(0).Enabled=0"}},
        {"SQB_JNBG", "other change item: a text read before the tick stays",
         {"TextSQSX(0)=标签样式", "CheckBGSX(2)=1"}, {"TextSQSX(0)=标签样式", "TextSQSX(0).Enabled=1"}},
        {"SQB_JNBG", "a file ticks a registration item without its category",
         {"CheckBGDJSX(1)=1"}, {"CheckBGDJSX(1)=1", "CheckBGDJSX(1).Enabled=0", "CheckBGDJSX(0)=0"}},
        {"SQB_JNBG", "a file ticks a licensing item, then its category",
         {"CheckBGXKSX(5)=1", "CheckBGSX(1)=1"}, {"CheckBGXKSX(5)=1", "CheckBGXKSX(5).Enabled=1"}},
        {"SQB_JNBG", "a file ticks a sub-document without document 4, which stays unticked",
         {"CheckZLQD(9)=1", "CheckZLQD(3)=0"}, {"CheckZLQD(9)=1", "CheckZLQD(9).Enabled=0", "CheckZLQD(10).Enabled=0"}},
        {"SQB_JNBG", "greyed categories count as ticked",
         {"CheckBGSX(0)=2", "CheckBGSX(1)=2", "CheckBGSX(2)=2"},
         {"CheckBGDJSX(1).Enabled=1", "CheckBGXKSX(7).Enabled=1", "TextSQSX(0).Enabled=1"}},
        {"SQB_JNBG", "greyed to ticked keeps the items",
         {"CheckBGSX(0)=2", "CheckBGDJSX(0)=1", "CheckBGSX(0)=1"}, {"CheckBGDJSX(0)=1", "CheckBGDJSX(0).Enabled=1"}},
        {"SQB_JNBG", "greyed documents count as ticked",
         {"CheckZLQD(3)=2", "CheckZLQD(21)=2"},
         {"CheckZLQD(4).Enabled=1", "CheckZLQD(20).Enabled=1", "TextQTZL(0).Enabled=1"}},
        {"SQB_JNBG", "document 4: untick clears its sub-documents, not 5．其他",
         {"CheckZLQD(3)=1", "CheckZLQD(4)=1", "CheckZLQD(20)=1", "CheckZLQD(21)=1", "TextQTZL(0)=补充",
          "CheckZLQD(3)=0"},
         {"CheckZLQD(4)=0", "CheckZLQD(20)=0", "CheckZLQD(4).Enabled=0", "CheckZLQD(20).Enabled=0", "CheckZLQD(21)=1",
          "TextQTZL(0)=补充", "TextQTZL(0).Enabled=1"}},
        {"SQB_JNBG", "document 4: re-tick restores nothing",
         {"CheckZLQD(3)=1", "CheckZLQD(11)=1", "CheckZLQD(3)=0", "CheckZLQD(3)=1"},
         {"CheckZLQD(11)=0", "CheckZLQD(11).Enabled=1", "TextQTZL(0).Enabled=0"}},
        {"SQB_JNBG", "document 3 enables nothing", {"CheckZLQD(2)=1"},
         {"CheckZLQD(4).Enabled=0", "CheckBGDJSX(0).Enabled=0"}},
        {"SQB_JNBG", "other documents: untick empties and disables",
         {"CheckZLQD(21)=1", "TextQTZL(0)=补充", "CheckZLQD(21)=0"}, {"TextQTZL(0)=", "TextQTZL(0).Enabled=0"}},
        {"SQB_JNBG", "other documents: a text read before the tick stays",
         {"TextQTZL(0)=其他说明", "CheckZLQD(21)=1"}, {"TextQTZL(0)=其他说明", "TextQTZL(0).Enabled=1"}},
        {"SQB_JNBG", "controlled drugs: a greyed box is not a tick", {"CheckXG(0)=2"}, {"OptionYesNo(0)=1"}},
        {"SQB_JNBG", "controlled drugs: 否 again clears a greyed box too",
         {"CheckXG(0)=1", "CheckXG(1)=2", "CheckXG(0)=0"}, {"OptionYesNo(0)=1", "CheckXG(1)=0"}},
        {"SQB_JNBG", "controlled drugs: choosing 否 clears every box",
         {"CheckXG(0)=1", "CheckXG(2)=1", "OptionYesNo(0)=1"},
         {"OptionYesNo(0)=1", "CheckXG(0)=0", "CheckXG(1)=0", "CheckXG(2)=0"}},
        {"SQB_JWCXZC", "change item 其他: untick clears and disables, re-tick restores nothing",
         {"CheckBGSX(2)=1", "TextSQSX(0)=变更代理人", "CheckBGSX(2)=0", "CheckBGSX(2)=1"},
         {"TextSQSX(0)=", "TextSQSX(0).Enabled=1"}},
        {"SQB_JWCXZC", "change item 其他: greyed clears and disables",
         {"CheckBGSX(2)=1", "TextSQSX(0)=变更代理人", "CheckBGSX(2)=2"}, {"TextSQSX(0)=", "TextSQSX(0).Enabled=0"}},
        {"SQB_JWCXZC", "change item 其他: greyed from unticked does not enable",
         {"CheckBGSX(2)=2"}, {"TextSQSX(0).Enabled=0"}},
        {"SQB_JWCXZC", "change item 其他: a text read before its tick stays",
         {"TextSQSX(0)=变更代理人", "CheckBGSX(2)=1"}, {"TextSQSX(0)=变更代理人", "TextSQSX(0).Enabled=1"}},
        {"SQB_JWCXZC", "change items: a file's text without 其他 stays disabled",
         {"TextSQSX(0)=变更代理人", "CheckBGSX(0)=1", "CheckBGSX(1)=1"},
         {"TextSQSX(0)=变更代理人", "TextSQSX(0).Enabled=0"}},
        {"SQB_JWCXZC", "earlier change application 其他 enables nothing",
         {"CheckSBGBGSX(2)=1", "CheckSBGBGSX(0)=1"}, {"TextSQSX(0).Enabled=0", "TextQTZL(0).Enabled=0"}},
        {"SQB_JWCXZC", "other documents: untick clears and disables, re-tick restores nothing",
         {"CheckZLQD(6)=1", "TextQTZL(0)=原注册证复印件", "CheckZLQD(6)=0", "CheckZLQD(6)=1"},
         {"TextQTZL(0)=", "TextQTZL(0).Enabled=1"}},
        {"SQB_JWCXZC", "other documents: greyed enables and keeps the text",
         {"CheckZLQD(6)=1", "TextQTZL(0)=原注册证复印件", "CheckZLQD(6)=2"},
         {"TextQTZL(0)=原注册证复印件", "TextQTZL(0).Enabled=1"}},
        {"SQB_JWCXZC", "other documents: another document changes nothing",
         {"CheckZLQD(6)=1", "TextQTZL(0)=补充", "CheckZLQD(5)=1", "CheckZLQD(5)=0"},
         {"TextQTZL(0)=补充", "TextQTZL(0).Enabled=1"}},
        {"SQB_JWCXZC", "controlled drugs: 否 unticks every class",
         {"CheckXG(0)=1", "CheckXG(1)=1", "OptionYesNo(0)=1"},
         {"CheckXG(0)=0", "CheckXG(1)=0", "CheckXG(2)=0", "OptionYesNo(0)=1"}},
        {"SQB_JWCXZC", "controlled drugs: one class still ticked",
         {"CheckXG(0)=1", "CheckXG(2)=1", "CheckXG(0)=0"}, {"CheckXG(2)=1", "OptionYesNo(0)=0"}},
        {"SQB_JWCXZC", "controlled drugs: a greyed class is no answer, and 否 clears it",
         {"CheckXG(0)=1", "CheckXG(1)=2", "CheckXG(0)=0"}, {"OptionYesNo(0)=1", "CheckXG(1)=0"}},
        {"SQB_JWCXZC", "fee payer: the agency, then the applicant again",
         {"OptionJFJG(2)=1", "OptionJFJG(0)=1"}, {"OptionJFJG(0)=1", "OptionJFJG(1)=0", "OptionJFJG(2)=0"}},
        {"SQB_JWCXZC", "product class: one of three, the fee payer untouched",
         {"Option1(2)=1"}, {"Option1(0)=0", "Option1(1)=0", "Option1(2)=1", "OptionJFJG(0)=1"}},
        {"SQB_JWBG", "registration items: untick clears and disables all four",
         {"CheckBGSX(0)=1", "CheckBGDJSX(2)=1", "CheckBGDJSX(3)=1", "CheckBGSX(0)=0"},
         {"CheckBGDJSX(0)=0", "CheckBGDJSX(1)=0", "CheckBGDJSX(2)=0", "CheckBGDJSX(3)=0", "CheckBGDJSX(0).Enabled=0",
          "CheckBGDJSX(1).Enabled=0", "CheckBGDJSX(2).Enabled=0", "CheckBGDJSX(3).Enabled=0"}},
        {"SQB_JWBG", "registration items: re-tick enables all four and restores nothing",
         {"CheckBGSX(0)=1", "CheckBGDJSX(3)=1", "CheckBGSX(0)=0", "CheckBGSX(0)=1"},
         {"CheckBGDJSX(3)=0", "CheckBGDJSX(0).Enabled=1", "CheckBGDJSX(3).Enabled=1", "CheckBGXKSX(0).Enabled=0"}},
        {"SQB_JWBG", "licensing items: all eight follow their category, untick clears",
         {"CheckBGSX(1)=1", "CheckBGXKSX(0)=1", "CheckBGXKSX(7)=1", "CheckBGSX(1)=0"},
         {"CheckBGXKSX(0)=0", "CheckBGXKSX(7)=0", "CheckBGXKSX(0).Enabled=0", "CheckBGXKSX(7).Enabled=0",
          "CheckBGSX(1)=0"}},
        {"SQB_JWBG", "categories: each keeps to its own items",
         {"CheckBGSX(0)=1", "CheckBGDJSX(1)=1", "CheckBGSX(1)=1", "CheckBGSX(2)=1", "CheckBGSX(1)=0", "CheckBGSX(2)=0"},
         {"CheckBGDJSX(1)=1", "CheckBGDJSX(1).Enabled=1", "CheckBGXKSX(3).Enabled=0", "TextSQSX(0).Enabled=0",
          "CheckZLQD(4).Enabled=0"}},
        {"SQB_JWBG", "categories: a greyed category (2) enables like a tick",
         {"CheckBGSX(0)=2", "CheckBGSX(1)=2", "CheckBGSX(2)=2"},
         {"CheckBGDJSX(3).Enabled=1", "CheckBGXKSX(7).Enabled=1", "TextSQSX(0).Enabled=1"}},
        {"SQB_JWBG", "other change item: untick empties and disables it",
         {"CheckBGSX(2)=1", "TextSQSX(0)=变更售后服务机构", "CheckBGSX(2)=0"},
         {"TextSQSX(0)=", "TextSQSX(0).Enabled=0"}},
        {"SQB_JWBG", "other change item: re-tick enables it empty",
         {"CheckBGSX(2)=1", "TextSQSX(0)=变更售后服务机构", "CheckBGSX(2)=0", "CheckBGSX(2)=1"},
         {"TextSQSX(0)=", "TextSQSX(0).Enabled=1"}},
        {"SQB_JWBG", "other change item: a text read before its tick stays",
         {"TextSQSX(0)=变更售后服务机构", "CheckBGSX(2)=1"}, {"TextSQSX(0)=变更售后服务机构", "TextSQSX(0).Enabled=1"}},
        {"SQB_JWBG", "registration items: a file's tick without its category stays, disabled",
         {"CheckBGDJSX(2)=1"}, {"CheckBGDJSX(2)=1", "CheckBGDJSX(2).Enabled=0", "CheckBGSX(0)=0"}},
        {"SQB_JWBG", "registration items: the category's tick keeps it, its untick clears it",
         {"CheckBGDJSX(2)=1", "CheckBGSX(0)=1", "CheckBGSX(0)=0"},
         {"CheckBGDJSX(2)=0", "CheckBGDJSX(2).Enabled=0"}},
        {"SQB_JWBG", "sub-documents: a file's tick without document 4 stays, disabled",
         {"CheckZLQD(8)=1", "CheckZLQD(10)=1"},
         {"CheckZLQD(8)=1", "CheckZLQD(10)=1", "CheckZLQD(8).Enabled=0", "CheckZLQD(3)=0"}},
        {"SQB_JWBG", "sub-documents: untick document 4 clears all seventeen, not 5．其他",
         {"CheckZLQD(3)=1", "CheckZLQD(4)=1", "CheckZLQD(20)=1", "CheckZLQD(21)=1", "TextQTZL(0)=新代理人授权书",
          "CheckZLQD(3)=0"},
         {"CheckZLQD(4)=0", "CheckZLQD(20)=0", "CheckZLQD(4).Enabled=0", "CheckZLQD(20).Enabled=0",
          "CheckZLQD(2).Enabled=1", "CheckZLQD(21)=1", "TextQTZL(0)=新代理人授权书", "TextQTZL(0).Enabled=1"}},
        {"SQB_JWBG", "sub-documents: re-tick document 4 restores nothing",
         {"CheckZLQD(3)=1", "CheckZLQD(10)=1", "CheckZLQD(3)=0", "CheckZLQD(3)=1"},
         {"CheckZLQD(10)=0", "CheckZLQD(10).Enabled=1", "CheckZLQD(20).Enabled=1", "CheckZLQD(21).Enabled=1"}},
        {"SQB_JWBG", "sub-documents: a greyed document 4 (2) enables them",
         {"CheckZLQD(3)=2"}, {"CheckZLQD(4).Enabled=1", "CheckZLQD(20).Enabled=1", "TextQTZL(0).Enabled=0"}},
        {"SQB_JWBG", "other documents: untick empties and disables the text",
         {"CheckZLQD(21)=1", "TextQTZL(0)=新代理人授权书", "CheckZLQD(21)=0"},
         {"TextQTZL(0)=", "TextQTZL(0).Enabled=0"}},
        {"SQB_JWBG", "controlled drugs: 否 clears every box",
         {"CheckXG(1)=1", "CheckXG(2)=1", "OptionYesNo(0)=1"},
         {"CheckXG(0)=0", "CheckXG(1)=0", "CheckXG(2)=0", "OptionYesNo(0)=1"}},
        {"SQB_JWBG", "controlled drugs: a greyed box (2) is not a tick",
         {"CheckXG(1)=1", "CheckXG(0)=2", "CheckXG(1)=0"}, {"OptionYesNo(0)=1", "CheckXG(0)=0"}},
        {"SQB_JWBG", "fee payer: one of three, set as a file sets it",
         {"OptionJFJG(1)=1", "OptionJFJG(2)=1", "OptionJFJG(0)=1"},
         {"OptionJFJG(0)=1", "OptionJFJG(1)=0", "OptionJFJG(2)=0"}},
    };
    // Each row's name joins the kind and the rule's description; steps and expectations pass as
    // string lists.
    for (const auto &r : rows)
        QTest::addRow("%s %s", r.kind, r.name) << QString::fromLatin1(r.kind) << r.steps << r.expected;
}

// Runs the steps on a new form in order, then reads back every expected value. The control's type
// decides how a value is set and read, so one "Array(i)=value" notation serves text boxes, check
// boxes and options alike.
void TstForms::interlocks()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    KindForm f(kind);
    // Parses "CheckZLQD(15)=1" into the name "CheckZLQD" and the index 15. For
    // "TextQTZL(0).Enabled=1" the index still comes from the first parentheses, so the suffix does
    // not disturb it.
    auto target = [&](const QString &s) {
        const QString name = s.section(u'(', 0, 0);
        const int index = s.section(u'(', 1).section(u')', 0, 0).toInt();
        return f->control(name, index);
    };
    for (const QString &step : steps) {
        Control *c = target(step);
        // Everything after the first "=" is the value, so a text holding "=" stays whole and
        // "TextSQSX(0)=" sets an empty text.
        const QString value = step.section(u'=', 1);
        // A check box takes the value as a number, 0, 1 or 2 for greyed; an option is selected
        // only by "1", and any other value sets it false.
        if (auto *t = dynamic_cast<TextBox *>(c))
            t->setText(value);
        else if (auto *b = dynamic_cast<CheckBox *>(c))
            b->setValue(value.toInt());
        else if (auto *o = dynamic_cast<OptionButton *>(c))
            o->setValue(value == u"1");
    }
    for (const QString &e : expected) {
        Control *c = target(e);
        const QString value = e.section(u'=', 1);
        QString actual;
        // The ".Enabled" suffix is tested on the part before "=" and ahead of the control's type;
        // enabled reads as "1" and disabled as "0".
        if (e.section(u'=', 0, 0).endsWith(QStringLiteral(".Enabled")))
            actual = c->Enabled() ? QStringLiteral("1") : QStringLiteral("0");
        else if (auto *t = dynamic_cast<TextBox *>(c))
            actual = t->Text();
        else if (auto *b = dynamic_cast<CheckBox *>(c))
            actual = QString::number(b->Value());
        else if (auto *o = dynamic_cast<OptionButton *>(c))
            actual = o->Value() ? QStringLiteral("1") : QStringLiteral("0");
        // A control of none of the three types leaves actual empty, which only an empty expected
        // value matches; the message shows what was read.
        QVERIFY2(actual == value, qPrintable(e + QStringLiteral(" but is ") + actual));
    }
    // No step may show a message.
    QVERIFY(f.messages->shown.isEmpty());
}

// Builds rows only for kinds whose OptionJFJG has three members, making a form of each kind just
// to read UBound; a kind with fewer payers gets no rows here.
void TstForms::feePayer_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("selected");
    for (const QString &kind : kindKeys()) {
        KindForm f(kind);
        if (f->UBound("OptionJFJG") != 2)
            continue;
        const QByteArray k = kind.toLatin1();
        // Each row lists the members clicked in turn and the one that must end up selected; "the
        // same twice" shows that clicking a selected option keeps it.
        QTest::addRow("%s: as created", k.constData()) << kind << QList<int>{} << 0;
        QTest::addRow("%s: the agency", k.constData()) << kind << QList<int>{2} << 2;
        QTest::addRow("%s: the agency, then the agent", k.constData()) << kind << QList<int>{2, 1} << 1;
        QTest::addRow("%s: the agent, the applicant again", k.constData()) << kind << QList<int>{1, 0} << 0;
        QTest::addRow("%s: the same twice", k.constData()) << kind << QList<int>{1, 1} << 1;
    }
}

// Clicks each listed payer with the mouse on its shown page, then checks that exactly the expected
// member is selected. The written filing bytes must hold that member's opening tag and neither of
// the others.
void TstForms::feePayer()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, clicks);
    QFETCH(int, selected);
    KindForm f(kind);
    for (int i : clicks) {
        OptionButton *o = f->optionButton("OptionJFJG", i);
        f.showPageOf(o);
        // The click lands at (6, 8), a point inside the button's own rectangle.
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, 8));
    }
    for (int i = 0; i <= 2; ++i)
        QCOMPARE(f->optionButton("OptionJFJG", i)->Value(), i == selected);
    // Ordered like the members of OptionJFJG, so elements[i] is the tag that member i writes.
    static const char *const elements[] = {"SQQYJF", "DLQYJF", "CCQYJF"};
    const QByteArray file = FilingXmlBytes(*f);
    // Looks for the opening tag, such as "<SQQYJF>", which must appear for the selected index and
    // no other.
    for (int i = 0; i <= 2; ++i)
        QCOMPARE(file.contains(QByteArray("<") + elements[i] + ">"), i == selected);
}

void TstForms::documentExemptions_data()
{
    // The document list is checked for the registration kinds only.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("productClass");   // the selected member of Option1
    QTest::addColumn<QString>("message");
    // The message that names documents 1 to 15, expected for 三类 in both registration kinds; a new
    // form has nothing ticked, so every document the class requires is named.
    const QString all = QStringLiteral("你应该提交第1份、第2份、第3份、第4份、第5份、第6份、第7份、第8份、第9份、"
                                       "第10份、第11份、第12份、第13份、第14份、第15份资料！");
    QTest::newRow("domestic 三类") << "SQB_JNZC" << 0 << all;
    QTest::newRow("overseas 三类") << "SQB_JWZC" << 0 << all;
    // 二类 leaves out documents 7 and 8; 一类 keeps only 1 to 5, 13 and 14.
    QTest::newRow("overseas 二类")
        << "SQB_JWZC" << 1
        << "你应该提交第1份、第2份、第3份、第4份、第5份、第6份、第9份、第10份、第11份、第12份、第13份、第14份、第15份资料！";
    QTest::newRow("overseas 一类") << "SQB_JWZC" << 2
                                   << "你应该提交第1份、第2份、第3份、第4份、第5份、第13份、第14份资料！";
    // Every kind but the two registration kinds gets one row that expects no message at all.
    for (const QString &kind : kindKeys()) {
        if (kind != u"SQB_JNZC" && kind != u"SQB_JWZC")
            QTest::addRow("%s: never", qPrintable(kind)) << kind << 0 << QString();
    }
}

// Selects the product class on a new form, then runs CheckSubmittedDocuments with a message
// recorder of its own and a null third argument. An empty expected message means no message may be
// shown.
void TstForms::documentExemptions()
{
    QFETCH(QString, kind);
    QFETCH(int, productClass);
    QFETCH(QString, message);
    KindForm f(kind);
    f->optionButton("Option1", productClass)->setValue(true);
    RecordingMessages messages;
    CheckSubmittedDocuments(*f, messages, nullptr);
    QCOMPARE(messages.shown, message.isEmpty() ? QStringList{} : QStringList{message});
}

// Two data rows per text row, on the design grid and on A4. Each is named by kind, page and the
// text's first 12 characters, or by the control's name and index.
void TstForms::printedTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QSizeF>("paper");
    for (qsizetype i = 0; i < qsizetype(std::size(kTexts)); ++i) {
        const TextRow &r = kTexts[i];
        const QString what = r.text ? QString::fromUtf16(r.text).left(12)
                                    : QStringLiteral("%1(%2)").arg(QLatin1String(r.control)).arg(r.index);
        QTest::addRow("%s p%d %s, grid", r.kind, r.page, qPrintable(what)) << int(i) << kDesignGrid;
        QTest::addRow("%s p%d %s, A4", r.kind, r.page, qPrintable(what)) << int(i) << kA4Paper;
    }
}

// Prints the filled form of the row's kind on the paper and finds the text on its page in the
// recording. Its position must agree within 1e-6 with the row's positions worked out on that
// paper; its face and size must agree exactly.
void TstForms::printedTexts()
{
    QFETCH(int, row);
    QFETCH(QSizeF, paper);
    const TextRow &r = kTexts[row];
    // Each data row builds and prints a whole form of its own, so a failure points at one text on
    // one paper.
    Printed p(QString::fromLatin1(r.kind), paper);
    // For a control row the caption is read from the printed form itself, so the expected text
    // follows the form's own caption.
    const QString text = r.text ? QString::fromUtf16(r.text)
                                : p.f->control(QString::fromLatin1(r.control), r.index)->Caption();
    const auto *t = p.printer().find(r.page, text);
    // The message names the page and the text that could not be found.
    QVERIFY2(t, qPrintable(QStringLiteral("page %1 lacks \"%2\"").arg(r.page).arg(text)));
    const Sheet s(paper);
    QVERIFY2(qAbs(t->x - s.at(r.x)) < 1e-6 && qAbs(t->y - s.at(r.y)) < 1e-6,
             qPrintable(QStringLiteral("at %1, %2 instead of %3, %4").arg(t->x).arg(t->y).arg(s.at(r.x)).arg(s.at(r.y))));
    QCOMPARE(t->face, QString::fromUtf16(r.face));
    QCOMPARE(t->size, r.size);
}

void TstForms::printedBoxes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QSizeF>("paper");
    for (qsizetype i = 0; i < qsizetype(std::size(kBoxes)); ++i) {
        // The box's index in kBoxes goes into the name, since several boxes share a kind and a
        // page.
        QTest::addRow("%s p%d box %lld, grid", kBoxes[i].kind, kBoxes[i].page, qlonglong(i)) << int(i) << kDesignGrid;
        QTest::addRow("%s p%d box %lld, A4", kBoxes[i].kind, kBoxes[i].page, qlonglong(i)) << int(i) << kA4Paper;
    }
}

// Checks that each of a frame's four sides was drawn as a line on its page: the left at 1000, the
// others from the row's positions on the paper. A frame with a caption cell must also have the
// cell's bottom line, 280 below the top, and its right side.
void TstForms::printedBoxes()
{
    QFETCH(int, row);
    QFETCH(QSizeF, paper);
    const BoxRow &r = kBoxes[row];
    Printed p(QString::fromLatin1(r.kind), paper);
    const Sheet s(paper);
    // The left edge 1000 is the same on every paper; top, bottom and right come from Sheet::at.
    const double L = 1000, T = s.at(r.top), B = s.at(r.bottom), R = s.at(r.right);
    const RecordingPrinter &pr = p.printer();
    QVERIFY2(pr.hasLine(r.page, L, T, R, T), "top");
    QVERIFY2(pr.hasLine(r.page, L, B, R, B), "bottom");
    QVERIFY2(pr.hasLine(r.page, L, T, L, B), "left");
    QVERIFY2(pr.hasLine(r.page, R, T, R, B), "right");
    // Caption cells stand 280 tall on every paper, unscaled, with their right edge at the row's
    // absolute cell value.
    if (r.cell > 0) {
        QVERIFY2(pr.hasLine(r.page, L, T + 280, r.cell, T + 280), "caption cell");
        QVERIFY2(pr.hasLine(r.page, r.cell, T, r.cell, T + 280), "caption cell side");
    }
}

void TstForms::documentList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QSizeF>("paper");
    for (qsizetype i = 0; i < qsizetype(std::size(kDocumentLists)); ++i) {
        QTest::addRow("%s, grid", kDocumentLists[i].kind) << int(i) << kDesignGrid;
        QTest::addRow("%s, A4", kDocumentLists[i].kind) << int(i) << kA4Paper;
    }
}

// On each paper, collects the list page's marks and box-glyph texts in the order they were
// recorded, then checks them against the CheckZLQD members one by one.
void TstForms::documentList()
{
    // Every document: its mark ("√" handed in, "＃" not), then the box glyph and
    // its caption at the same point, in the list's order; the other-documents text.
    QFETCH(int, row);
    QFETCH(QSizeF, paper);
    const DocumentListRow &r = kDocumentLists[row];
    Printed p(QString::fromLatin1(r.kind), paper);
    const Sheet s(paper);
    const double top = s.at(r.boxTop);
    QList<const RecordingSurface::Text *> marks, captions;
    // Keeps only texts of the list's page: marks are exactly "√" or "＃", and captions are any text
    // starting with "□". Both lists keep the recording's order.
    for (const auto &t : p.printer().surface->texts) {
        if (t.page != r.page)
            continue;
        if (t.text == u"√" || t.text == u"＃")
            marks << &t;
        else if (t.text.startsWith(u'□'))
            captions << &t;
    }
    // UBound plus one is the member count, e.g. 22 for the change kinds.
    const int n = p.f->UBound("CheckZLQD") + 1;
    QCOMPARE(marks.size(), n);
    QCOMPARE(captions.size(), n);
    for (int i = 0; i < n; ++i) {
        const CheckBox *item = p.f->checkBox("CheckZLQD", i);
        // Only a Value of 1 prints "√"; a greyed 2 prints "＃", like an unticked box.
        QCOMPARE(marks[i]->text, item->Value() == 1 ? QStringLiteral("√") : QStringLiteral("＃"));
        QCOMPARE(captions[i]->text, u'□' + item->Caption());
        // The mark's x is 1000 plus the check box's Left scaled by sx, and its y is the frame top
        // plus its Top scaled by sy. A box at Left 120 on a sheet with sx 0.85 stands at 1102.
        QCOMPARE(marks[i]->x, 1000 + item->Left() * s.sx);
        QCOMPARE(marks[i]->y, top + item->Top() * s.sy);
        QCOMPARE(captions[i]->x, marks[i]->x);
        QCOMPARE(captions[i]->y, marks[i]->y);
        // Compares the entries' addresses within the surface's text list, so each mark must stand
        // earlier in it than the first caption.
        QVERIFY(marks[i] < captions[0]);   // every mark before the first box glyph
    }
    // The other-documents text is found on the list's page by its content and must stand at the
    // text box's own Left and Top on the paper.
    const TextBox *other = p.f->textBox("TextQTZL", 0);
    const auto *t = p.printer().find(r.page, other->Text());
    QVERIFY(t);
    QCOMPARE(t->x, 1000 + other->Left() * s.sx);
    QCOMPARE(t->y, top + other->Top() * s.sy);
}

// The shared data function for every slot that takes one row per kind and nothing else.
void TstForms::kindRows()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : kindKeys())
        QTest::newRow(qPrintable(kind)) << kind;
}

namespace {

// A printer writing an A4 PDF at path, as the print dialog's PDF file does.
void printToA4Pdf(QPrinter &printer, const QString &path)
{
    // Sends output to a PDF file; the resolution stays whatever the printer was constructed with.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// Passes a job on to the real printer surface and notes where each text's ink
// and each line stand, per page.
class InkProbe final : public ForwardingSurface {
public:
    // One printed text as the probe saw it.
    struct Ink {
        int page;
        // The ink rectangle QPrinterSurface::inkRect gives for the text; inkClearsTheLines treats
        // an empty one as nothing visible.
        QRectF box;
        QString text;
        double x, y;   // the print position
    };
    // One drawn line with the page it fell on.
    struct Stroke {
        int page;
        QLineF line;
    };
    // Keeps the real surface twice: as the forwarding target, and as a QPrinterSurface so that
    // inkRect can be asked of it.
    explicit InkProbe(QPrinterSurface &target) : ForwardingSurface(target), m_surface(target) {}
    // Records the text's page, ink box and current position before passing the call on, so the
    // noted position is the one the text is printed from.
    void Print(const QString &text) override
    {
        inks.append({m_page, m_surface.inkRect(text), text, CurrentX(), CurrentY()});
        ForwardingSurface::Print(text);
    }
    // Records lines as given, before forwarding, with the same page count the texts use.
    void Line(double x1, double y1, double x2, double y2) override
    {
        strokes.append({m_page, QLineF(x1, y1, x2, y2)});
        ForwardingSurface::Line(x1, y1, x2, y2);
    }
    // Each NewPage moves later texts and lines to the next page number.
    void NewPage() override
    {
        ++m_page;
        ForwardingSurface::NewPage();
    }
    // Every Print the form made, in order, across all pages.
    QList<Ink> inks;
    // Every Line the form drew, in order, across all pages.
    QList<Stroke> strokes;

private:
    QPrinterSurface &m_surface;
    // Starts at 1, matching the page numbers used by the recording printer and by pdftotext's -f
    // and -l.
    int m_page = 1;
};

// Whether a straight line runs through a rectangle's inside.
bool crosses(const QLineF &l, const QRectF &r)
{
    // A half-unit margin inside the rectangle, so a line that only grazes the ink's edge does not
    // count as crossing it.
    const double eps = 0.5;
    const QRectF inner = r.adjusted(eps, eps, -eps, -eps);
    // A rectangle no more than 1 across in either direction has no inside left, and nothing
    // crosses it.
    if (inner.isEmpty())
        return false;
    // Compares the line's bounding box with the inner rectangle using strict inequalities; for
    // horizontal and vertical lines that is exactly whether the line enters. Ink from y 100 to 150
    // gives an inner bottom of 149.5, so a line at y 150 does not cross.
    const double x1 = std::min(l.x1(), l.x2()), x2 = std::max(l.x1(), l.x2());
    const double y1 = std::min(l.y1(), l.y2()), y2 = std::max(l.y1(), l.y2());
    return x1 < inner.right() && x2 > inner.left() && y1 < inner.bottom() && y2 > inner.top();
}

} // namespace

void TstForms::inkClearsTheLines_data() { kindRows(); }

void TstForms::inkClearsTheLines()
{
    // Every page of the filled form printed on A4 in the real faces: no text's
    // ink touches a printed line, a frame's caption stands inside its caption
    // cell, and the title clears the first box.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    // HighResolution asks for the device's full resolution, so ink rectangles are measured as
    // finely as the PDF is drawn.
    QPrinter printer(QPrinter::HighResolution);
    printToA4Pdf(printer, dir.filePath("ink.pdf"));
    KindForm f(kind);
    fillForm(kind, *f);
    // paperFit tells the surface how to fit the form's pages to the paper; the probe stands
    // between the form and that surface.
    QPrinterSurface surface(printer, f->paperFit());
    InkProbe probe(surface);
    f->drawPages(probe);
    // EndDoc passes through the probe to the real surface, which finishes the file.
    probe.EndDoc();
    // A run that printed no text at all would otherwise pass every check below.
    QVERIFY(!probe.inks.isEmpty());
    int captions = 0;
    for (const auto &ink : probe.inks) {
        if (ink.box.isEmpty())
            continue;   // nothing visible: an empty box, spaces
        const QString where = QStringLiteral("page %1 \"%2\"").arg(ink.page).arg(ink.text.left(20));
        // Every line on the same page is checked against this ink, so one stray stroke anywhere on
        // the page fails.
        for (const auto &s : probe.strokes) {
            if (s.page == ink.page)
                QVERIFY2(!crosses(s.line, ink.box), qPrintable(where));
        }
        // Frame captions print at x 1020 unscaled in every kind, which singles them out; the
        // comparison is exact.
        if (ink.x == 1020) {
            // A frame caption: inside the cell between the box's top line, the
            // cell's bottom line and the cell's right side.
            ++captions;
            // The caption stands 40 below its frame's top line, as the tables place it (2020
            // against 1980).
            const double top = ink.y - 40;
            double right = 0;
            // The cell's side is a vertical line right of 1000 that starts at the frame top and is
            // 280 long; if several match, the last one found on the page wins.
            for (const auto &s : probe.strokes) {
                if (s.page == ink.page && s.line.x1() == s.line.x2() && s.line.x1() > 1000 &&
                    qAbs(std::min(s.line.y1(), s.line.y2()) - top) < 1e-6 && qAbs(s.line.length() - 280) < 1e-6)
                    right = s.line.x1();
            }
            QVERIFY2(right > 0, qPrintable(where + QStringLiteral(": no caption cell")));
            // The whole ink box must lie inside the cell, from x 1000 to the found side and from
            // the top down 280.
            QVERIFY2(QRectF(QPointF(1000, top), QPointF(right, top + 280)).contains(ink.box), qPrintable(where));
        }
    }
    // At least three frame captions must be found over all pages.
    QVERIFY(captions >= 3);
}

void TstForms::pdfTextIsExact_data() { kindRows(); }

void TstForms::pdfTextIsExact()
{
    // What a reader copies or searches in the printed PDF is what was printed:
    // every printed text comes back from its own page's text layer character
    // for character, each from a place of its own (the extractor writes a gap
    // between words as one space, whatever spaces made it), ideographs that
    // have radical look-alikes and the marks included.
    QFETCH(QString, kind);
    // Skipped, not failed, where pdftotext cannot be found on the path.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("form.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printToA4Pdf(printer, pdf);
    KindForm f(kind);
    fillForm(kind, *f);
    // The QTMC box holds these ideographs, so the text layer must give back these very code points
    // and not their radical look-alikes.
    const QString lookAlikes = QStringLiteral("用食生长见青走");
    f.byElement(QStringLiteral("QTMC"))->setText(lookAlikes);
    QPrinterSurface surface(printer, f->paperFit());
    InkProbe probe(surface);
    f->drawPages(probe);
    probe.EndDoc();

    // Runs pdftotext on one page, in raw order and UTF-8, writing to standard output. A run that
    // does not finish within 60 seconds gives an empty text, which fails the first search on that
    // page.
    auto pageText = [&](int page) {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                QString::number(page), pdf, QStringLiteral("-")});
        return tool.waitForFinished(60000) ? QString::fromUtf8(tool.readAllStandardOutput()) : QString();
    };
    QMap<int, QList<QString>> printed;   // the words of each visible text, by page
    for (const auto &ink : probe.inks) {
        // Splits on spaces, CR and LF, then joins with single spaces to match the extractor's one
        // space per gap. A text of spaces alone gives no words and is not searched.
        const QStringList words = ink.text.split(QRegularExpression(QStringLiteral("[ \\r\\n]+")), Qt::SkipEmptyParts);
        if (!words.isEmpty())
            printed[ink.page] << words.join(u' ');
    }
    int checked = 0;
    QString all;
    for (auto it = printed.begin(); it != printed.end(); ++it) {
        QString text = pageText(it.key());
        all += text;
        // The longest first, and each takes its place: a short text cannot pass
        // on the strength of a longer one that holds it.
        QList<QString> texts = it.value();
        // Sorted by length, longest first, so longer texts claim their places before shorter ones
        // look.
        std::sort(texts.begin(), texts.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &t : texts) {
            // The search runs on the page text with earlier finds already masked.
            const qsizetype at = text.indexOf(t);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("page %1: \"%2\"").arg(it.key()).arg(t)));
            // Overwrites the found place with U+0001 characters of the same length, so no later
            // text can match inside it: "三类" cannot pass on the strength of "●三类".
            text.replace(at, t.size(), QString(t.size(), QChar(0x1)));
            ++checked;
        }
    }
    // More than 50 searched texts across all pages.
    QVERIFY(checked > 50);
    // all joins each page's raw output before any masking, so these checks see the unmasked text.
    QVERIFY(all.contains(lookAlikes));
    for (const QString &mark : {QStringLiteral("●"), QStringLiteral("○"), QStringLiteral("√"), QStringLiteral("＃"),
                                QStringLiteral("□")})
        QVERIFY2(all.contains(mark), qPrintable(mark));
}

namespace {

// A filled form of the kind printed through the Print command's printer
// source to a PDF file on the paper: what was drawn, and the file.
struct PrintedPdf {
    // Members are built in declaration order: source needs printer and f needs source, so
    // reordering them would build each from a member not yet made. The directory holds the PDF and
    // is removed with the object.
    QTemporaryDir dir;
    std::shared_ptr<QPrinter> printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    // The printer source through which the Print command prints; it shares the printer, and its
    // drawn record backs drawn().
    std::shared_ptr<ProbingSource> source = std::make_shared<ProbingSource>(printer);
    KindForm f;
    QByteArray pdf;
    // The form's layout is always A4; paper sets only the printer's page size, so A5 prints the A4
    // layout scaled.
    PrintedPdf(const QString &kind, QPageSize::PageSizeId paper) : f(kind, kA4Paper, 9000, source)
    {
        // The output is configured after the form is built but before subFilePrint, so the print
        // goes into this file.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(paper));
        printer->setOutputFileName(dir.filePath("form.pdf"));
        fillForm(kind, *f);
        f->subFilePrint();
        QFile file(dir.filePath("form.pdf"));
        // If the file cannot be opened, pdf stays empty.
        if (file.open(QIODevice::ReadOnly))
            pdf = file.readAll();
    }
    // What the printer source recorded of the drawing: its pages, texts, width and layout scale.
    const DrawnPages &drawn() const { return *source->drawn; }
};

} // namespace

void TstForms::pdfTextMapReadsBack_data() { kindRows(); }

void TstForms::pdfTextMapReadsBack()
{
    // A reader of the printed PDF gets through the file's own text maps
    // exactly what was printed, page by page: every space a space (U+0020),
    // in every face, the two before the footer's 数据核对码 included; nothing
    // is normalized here.
    QFETCH(QString, kind);
    const PrintedPdf printed(kind, QPageSize::A4);
    const PdfReader pdf(printed.pdf);
    // The PDF must have as many pages as were drawn.
    QCOMPARE(pdf.pageCount(), printed.drawn().pages());
    int spaces = 0;
    for (int page = 1; page <= pdf.pageCount(); ++page) {
        QString expected;
        // The expected page text joins every drawn text of the page in drawn order, each passed
        // through QPrinterSurface::printable, with nothing between them.
        for (const auto &t : printed.drawn().texts) {
            if (t.page == page)
                expected += QPrinterSurface::printable(t.text);
        }
        const QString read = pdf.text(page);
        QCOMPARE(read, expected);
        // Spaces are counted over all pages; more than ten must be read back as U+0020.
        spaces += int(read.count(u' '));
        // Either footer spelling passes, two spaces before 数据核对码 or none, since the kinds' footers
        // differ.
        QVERIFY(read.contains(QStringLiteral("不得涂改。  数据核对码：")) ||
                read.contains(QStringLiteral("不得涂改。数据核对码：")));
    }
    QVERIFY(spaces > 10);
}

void TstForms::pdfTextMapsInAShapeRead_data() { kindRows(); }

void TstForms::pdfTextMapsInAShapeRead()
{
    // Every font of the PDF Qt writes for a form names its text map in a
    // shape the space renaming reads (found through the cross-reference
    // table, a plain stream of the length it gives), and the space glyph of
    // the Song face is renamed: should Qt ever write them otherwise, this
    // fails rather than the renaming leaving them as they are unseen.
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // A plain QPrinterSurface, without the Print command's source, so the PDF is exactly as Qt
    // wrote it, before any renaming.
    printToA4Pdf(printer, dir.filePath("raw.pdf"));
    KindForm f(kind);
    fillForm(kind, *f);
    QPrinterSurface surface(printer, f->paperFit());
    f->drawPages(surface);
    surface.EndDoc();
    QFile file(dir.filePath("raw.pdf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray pdf = file.readAll();
    // Counts fonts by the "/ToUnicode " key with its trailing space, so the count relies on Qt
    // writing a space after the key.
    const qsizetype fonts = pdf.count("/ToUnicode ");
    QVERIFY(fonts >= 2);
    // Works on the bytes in place. The result lists the maps it could not read, counts the maps it
    // handled and counts the glyphs it renamed.
    const TextMapRenaming done = mapSpaceGlyphsToSpace(pdf);
    // Every map must be read, none left untouched, and the handled count must equal the fonts
    // found.
    QCOMPARE(done.untouched, QStringList());
    QCOMPARE(done.maps, int(fonts));
    QVERIFY(done.renamed >= 1);
}

void TstForms::headingsDrawnExactly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("heading");
    for (const QString &kind : kindKeys()) {
        // Each kind gets A4 and A5 rows for three headings; the paper travels as an int and is
        // cast back in the slot.
        for (const auto &[name, paper] : {std::pair{"A4", QPageSize::A4}, std::pair{"A5", QPageSize::A5}}) {
            for (const char *heading : {"LabelGJJ", "LabelTitle", "LabelZLQD"})
                QTest::addRow("%s %s %s", qPrintable(kind), name, heading) << kind << int(paper) << QString::fromLatin1(heading);
        }
    }
}

void TstForms::headingsDrawnExactly()
{
    // The headings (15.75 and 21.75 points, 262.5 and 362.5 pixels at 1200
    // dpi) are drawn at their exact size, and centred by their exact width:
    // in the PDF, the first glyph's size and left edge are the layout's, the
    // width worked out from the face's own advances in its design units (Qt
    // keeps advances to a 64th of a pixel: a few thousandths of a twip).
    QFETCH(QString, kind);
    QFETCH(int, paper);
    QFETCH(QString, heading);
    const PrintedPdf printed(kind, QPageSize::PageSizeId(paper));
    const Control &label = *printed.f->control(heading);
    const DrawnPages &drawn = printed.drawn();
    // The first drawn text equal to the label's caption is taken as the heading.
    const auto t = std::find_if(drawn.texts.begin(), drawn.texts.end(),
                                [&](const DrawnPages::Text &d) { return d.text == label.Caption(); });
    QVERIFY(t != drawn.texts.end());
    // size is the label's font size in points, and k is the drawing's layout scale, which is 1
    // when paper and layout agree.
    const double size = label.fontSpec().size, k = drawn.layoutScale();
    const int dpi = printed.printer->resolution();

    // The width at the exact size, from the face's advances in design units.
    QFont face(t->face);
    // The pixel size only lets the raw font be made; the next line sets it to units per em, so
    // each advance reads in design units.
    face.setPixelSize(100);
    QRawFont raw = QRawFont::fromFont(face);
    raw.setPixelSize(raw.unitsPerEm());
    const QList<quint32> glyphs = raw.glyphIndexesForString(label.Caption());
    double units = 0;
    // Sums each glyph's horizontal advance over the caption's glyphs.
    for (const QPointF &advance : raw.advancesForGlyphIndexes(glyphs, QRawFont::SeparateAdvances))
        units += advance.x();
    // Design units over units per em give ems; times the size in points and 20 gives twips. For
    // example, 13 glyphs each one em wide at 21.75 points give 13 × 21.75 × 20 = 5655.
    const double width = units / raw.unitsPerEm() * size * 20;   // in twips
    // Centred on the drawn page width; the drawn x must land within 0.05 twip of it.
    const double left = drawn.width / 2 - width / 2;             // in the layout's twips
    QVERIFY2(qAbs(t->x - left) < 0.05, qPrintable(QStringLiteral("placed at %1 instead of %2").arg(t->x).arg(left)));

    const PdfReader pdf(printed.pdf);
    // The glyphs that spell the heading, one after another.
    const auto shown = pdf.shown(t->page);
    // Finds the first glyph from which the run of shown glyph texts spells the caption; s stays at
    // end if none does.
    auto s = shown.end();
    for (auto it = shown.begin(); it != shown.end() && s == shown.end(); ++it) {
        QString spelt;
        // Appends glyphs until the collected text is at least as long as the caption; a glyph
        // whose text has several characters can overshoot and fail that start.
        for (auto j = it; j != shown.end() && spelt.size() < label.Caption().size(); ++j)
            spelt += j->text;
        if (spelt == label.Caption())
            s = it;
    }
    QVERIFY(s != shown.end());
    // Converts pixels to points by 72 over dpi and to twips by 1440 over dpi: at 1200 dpi a
    // 262.5-pixel glyph is 15.75 points.
    const double drawnPoints = s->size * 72 / dpi, drawnLeft = s->device.x() * 1440 / dpi;   // on the paper
    // The glyph must be drawn at size / k points, within 1e-5.
    QVERIFY2(qAbs(drawnPoints - size / k) < 1e-5,
             qPrintable(QStringLiteral("drawn at %1 pt instead of %2").arg(drawnPoints, 0, 'f', 5).arg(size / k)));
    // A page drawn scaled onto the paper is the A4 print's image, the page
    // 200 twips from the A4 sheet's corner as the print dialog's 10-point
    // margins put it, centred across the printable area: the paper in whole
    // twips less the PDF printer's margins (points).
    double across = 0;
    // Only a scaled page needs the offset; at k = 1 the left edge is the layout's own.
    if (k != 1) {
        const QPageLayout layout = printed.printer->pageLayout();
        // The paper width in whole twips: 148 mm gives 148 / 25.4 × 1440 ≈ 8390.6, rounded to
        // 8391.
        const double paper = std::round(layout.fullRect(QPageLayout::Millimeter).width() / 25.4 * 1440);
        // Margins in points times 20 are twips.
        const QMarginsF margins = layout.margins(QPageLayout::Point) * 20;
        across = (paper - margins.left() - margins.right() - drawn.width / k) / 2 + 200 / k;
    }
    // The glyph's left edge must be the centring offset plus the layout's left scaled down by k,
    // within 0.05 twip.
    QVERIFY2(qAbs(drawnLeft - (across + left / k)) < 0.05,
             qPrintable(QStringLiteral("left edge at %1 instead of %2")
                            .arg(drawnLeft, 0, 'f', 4)
                            .arg(across + left / k, 0, 'f', 4)));
}

// Supplies main, which creates the application object and runs every slot of TstForms.
QTEST_MAIN(TstForms)
#include "tst_forms.moc"
