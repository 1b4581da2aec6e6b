// The tables of the domestic registration form: every control in declared
// order, and the field titles of its text boxes.

#include "frmSQB_JNZC.h"

namespace qv {
namespace {

// Rows are grouped by page but not in page order: page 1's rows come first, then page 3's under
// page(2, 15), then page 2's under page(1, 14), and the window rows close the table. Within a
// group, members are not sorted either. Page 1's frames stack downward: FrameSQSX 600 to 1575,
// FrameCPQK 1800 to 8775 (1800 plus 6975), FrameSQR 9000 to 14415, each starting 225 below the
// previous one's end. The inFrame rows' tops fall within their frame's height: FrameSQR's lowest
// row, TextSQR 10 at 4335, ends at 4650 of 5415.
constexpr ControlRow kControls[] = {
    // page 1
    page(0, 4),

    // page 1: the applicant
    frame("FrameSQR", onPage(0), {120, 9000, 11295, 5415}, u"申请人"),
    text("TextSQR", 2, inFrame("FrameSQR"), {1680, 1849, 6255, 315}, 63),
    text("TextSQR", 0, inFrame("FrameSQR"), {1680, 855, 9495, 315}, 61),
    text("TextSQR", 1, inFrame("FrameSQR"), {3990, 1352, 7185, 315}, 62),
    text("TextSQR", 3, inFrame("FrameSQR"), {1680, 2346, 6255, 315}, 65),
    text("TextSQR", 5, inFrame("FrameSQR"), {1680, 2843, 6255, 315}, 67),
    text("TextSQR", 4, inFrame("FrameSQR"), {9270, 2346, 1905, 315}, 66),
    text("TextSQR", 6, inFrame("FrameSQR"), {9270, 2843, 1905, 315}, 68),
    text("TextSQR", 8, inFrame("FrameSQR"), {9270, 3340, 1905, 315}, 70),
    text("TextSQR", 7, inFrame("FrameSQR"), {3000, 3340, 4935, 315}, 69),
    text("TextSQR", 9, inFrame("FrameSQR"), {3000, 3837, 8175, 315}, 71),
    text("TextSQR", 10, inFrame("FrameSQR"), {3360, 4335, 7815, 315}, 72),
    option("OptionJFJG", 0, inFrame("FrameSQR"), {8040, 240, 2655, 255}, u"本机构负责缴费", u"", 60).selected(),
    text("TextSQR", 11, inFrame("FrameSQR"), {9270, 1849, 1905, 315}, 64),
    label("LabelSQR", 0, inFrame("FrameSQR"), {120, 870, 1815, 255}, u"12.名    称："),
    label("LabelSQR", 1, inFrame("FrameSQR"), {120, 1860, 1815, 255}, u"14.注册地址："),
    label("LabelSQR", 2, inFrame("FrameSQR"), {120, 2355, 1815, 255}, u"15.生产地址："),
    label("LabelSQR", 3, inFrame("FrameSQR"), {120, 2850, 1815, 255}, u"16.联系人："),
    label("LabelSQR", 4, inFrame("FrameSQR"), {120, 4335, 3255, 255}, u"17.法定代表人："),
    label("LabelSQR", 8, inFrame("FrameSQR"), {1680, 3345, 1215, 255}, u"电话："),
    label("LabelSQR", 10, inFrame("FrameSQR"), {1680, 3840, 1695, 255}, u"电子信箱："),
    label("LabelSQR", 7, inFrame("FrameSQR"), {8040, 2873, 1215, 255}, u"职位："),
    label("LabelSQR", 9, inFrame("FrameSQR"), {8040, 3370, 1215, 255}, u"传真："),
    label("LabelSQR", 5, inFrame("FrameSQR"), {120, 1365, 3375, 255}, u"13.《医疗器械生产许可证》编号："),
    label("LabelSQR", 6, inFrame("FrameSQR"), {8040, 2376, 1215, 255}, u"邮政编码："),
    label("LabelSQR", 11, inFrame("FrameSQR"), {8040, 1920, 1215, 255}, u"邮政编码:"),

    // page 1: the check code
    verifyCode(onPage(0), {9480, 240, 1935, 270}, 30),

    // page 1: the product
    frame("FrameCPQK", onPage(0), {120, 1800, 11295, 6975}, u"产品情况"),
    text("TextCPQK", 0, inFrame("FrameCPQK"), {2040, 570, 9135, 315}, 47),
    text("TextCPQK", 1, inFrame("FrameCPQK"), {2040, 1140, 9135, 315}, 48),
    text("TextCPQK", 2, inFrame("FrameCPQK"), {2040, 1710, 9135, 315}, 49),
    text("TextCPQK", 3, inFrame("FrameCPQK"), {2040, 2280, 9135, 315}, 50),
    text("TextCPQK", 4, inFrame("FrameCPQK"), {2040, 2850, 9135, 315}, 51),
    text("TextCPQK", 5, inFrame("FrameCPQK"), {2040, 3405, 9135, 990}, 52).multi(160),
    text("TextCPQK", 6, inFrame("FrameCPQK"), {2040, 4560, 9135, 495}, 53).multi(80),
    text("TextCPQK", 7, inFrame("FrameCPQK"), {2040, 5210, 9135, 315}, 54),
    text("TextCPQK", 8, inFrame("FrameCPQK"), {2040, 5880, 9135, 615}, 55).multi(80),
    check("CheckXG", 2, inFrame("FrameCPQK"), {4200, 6600, 1815, 255}, u"医疗用毒性药品", u"JCXG", 58),
    check("CheckXG", 1, inFrame("FrameCPQK"), {2520, 6600, 1455, 255}, u"精神药品", u"JCXG", 57),
    check("CheckXG", 0, inFrame("FrameCPQK"), {1080, 6600, 1815, 255}, u"麻醉药品", u"JCXG", 56),
    option("OptionYesNo", 0, inFrame("FrameCPQK"), {9480, 6600, 1695, 255}, u"否", u"", 59).selected(),
    label("LabelCPQK", 0, inFrame("FrameCPQK"), {120, 600, 1815, 255}, u"2.产品名称："),
    label("LabelCPQK", 10, inFrame("FrameCPQK"), {6600, 6600, 1815, 255}, u"检测相关"),
    label("LabelCPQK", 8, inFrame("FrameCPQK"), {120, 5920, 1815, 255}, u"10.方法原理："),
    label("LabelCPQK", 7, inFrame("FrameCPQK"), {120, 5240, 1815, 255}, u"9.产品有效期："),
    label("LabelCPQK", 6, inFrame("FrameCPQK"), {120, 4560, 1815, 255}, u"8.预期用途："),
    label("LabelCPQK", 5, inFrame("FrameCPQK"), {120, 3405, 1815, 255}, u"7.主要组成成份："),
    label("LabelCPQK", 4, inFrame("FrameCPQK"), {120, 2880, 1815, 255}, u"6.包装规格："),
    label("LabelCPQK", 3, inFrame("FrameCPQK"), {120, 2310, 1815, 255}, u"5.其他名称："),
    label("LabelCPQK", 2, inFrame("FrameCPQK"), {120, 1740, 1815, 255}, u"4.商品名称："),
    label("LabelCPQK", 1, inFrame("FrameCPQK"), {120, 1170, 1815, 255}, u"3.英文名称："),
    label("LabelCPQK", 9, inFrame("FrameCPQK"), {120, 6600, 1815, 255}, u"11.与"),

    // page 1: the application matter
    frame("FrameSQSX", onPage(0), {120, 600, 11295, 975}, u"申请事项"),
    option("Option1", 0, inFrame("FrameSQSX"), {2760, 480, 2295, 255}, u"三类", u"CPLB", 46).selected(),
    label("LabelSQSX", 0, inFrame("FrameSQSX"), {120, 480, 1815, 255}, u"1.注册分类："),
    label("LabelSJJDM", -1, onPage(0), {7800, 240, 1335, 255}, u"数据核对码："),

    // page 3: the list of application materials
    page(2, 15),
    frame("FrameZLQD", onPage(2), {120, 840, 11415, 7935}, u""),
    text("TextQTZL", 0, inFrame("FrameZLQD"), {1440, 7440, 9855, 315}, 90).limit(46).disabled().tagged(u"其他资料(QXSQXM5)"),
    check("CheckZLQD", 15, inFrame("FrameZLQD"), {120, 7440, 1335, 255}, u"16．其他", u"", 89),
    check("CheckZLQD", 14, inFrame("FrameZLQD"), {120, 6960, 11175, 255}, u"15．质量管理体系考核报告", u"", 88),
    check("CheckZLQD", 13, inFrame("FrameZLQD"), {120, 6480, 11175, 255}, u"14．包装、标签样稿", u"", 87),
    check("CheckZLQD", 12, inFrame("FrameZLQD"), {120, 6000, 11175, 255}, u"13．生产及自检记录", u"", 86),
    check("CheckZLQD", 11, inFrame("FrameZLQD"), {120, 5520, 11175, 255}, u"12．临床试验资料", u"", 85),
    check("CheckZLQD", 10, inFrame("FrameZLQD"), {120, 5040, 11175, 255}, u"11．稳定性研究资料", u"", 84),
    check("CheckZLQD", 9, inFrame("FrameZLQD"), {120, 4560, 11175, 255}, u"10．参考值（范围）确定资料", u"", 83),
    check("CheckZLQD", 8, inFrame("FrameZLQD"), {120, 4080, 11175, 255}, u"9．分析性能评估资料", u"", 82),
    check("CheckZLQD", 7, inFrame("FrameZLQD"), {120, 3600, 11175, 255}, u"8．工艺及反应体系研究资料", u"", 81),
    check("CheckZLQD", 6, inFrame("FrameZLQD"), {120, 3120, 11175, 255}, u"7．主要原材料研究资料", u"", 80),
    check("CheckZLQD", 5, inFrame("FrameZLQD"), {120, 2640, 11175, 255}, u"6．注册检测报告", u"", 79),
    check("CheckZLQD", 4, inFrame("FrameZLQD"), {120, 2160, 11175, 255}, u"5．拟订产品标准及编制说明", u"", 78),
    check("CheckZLQD", 3, inFrame("FrameZLQD"), {120, 1680, 11175, 255}, u"4．产品说明书", u"", 77),
    check("CheckZLQD", 2, inFrame("FrameZLQD"), {120, 1200, 11175, 255}, u"3．综述资料", u"", 76),
    check("CheckZLQD", 1, inFrame("FrameZLQD"), {120, 720, 11175, 255}, u"2．证明性文件", u"", 75),
    check("CheckZLQD", 0, inFrame("FrameZLQD"), {120, 240, 11175, 255}, u"1．境内体外诊断试剂注册申请表", u"", 74),
    label("LabelZLQD", -1, onPage(2), {3840, 240, 2775, 375}, u"注册申报资料清单").withFont(kListTitleFont),

    // page 2: the declaration
    page(1, 14),
    frame("FrameSM", onPage(1), {120, 240, 11415, 5535}, u"申 明"),
    text("TextSM", 0, inFrame("FrameSM"), {2880, 2520, 8415, 1575}, 73).multi(),
    label("Label4", 6, inFrame("FrameSM"), {120, 4920, 11175, 255}, u"20.申请机构名称、公章、法定代表人签名、签名日期："),
    label("Label4", 5, inFrame("FrameSM"), {120, 2520, 11175, 255}, u"19.其他特别申明事项："),
    label("Label4", 4, inFrame("FrameSM"), {120, 2112, 11175, 255}, u"    如查有不实之处，我们承担由此导致的一切法律后果。"),
    label("Label4", 3, inFrame("FrameSM"), {120, 1704, 11175, 255}, u"完全一致。"),
    label("Label4", 2, inFrame("FrameSM"), {120, 1296, 11175, 255}, u"法和数据均为本产品所采用的方法和由本产品得到的试验数据；③一并提交的电子文件与打印文件内容"),
    label("Label4", 1, inFrame("FrameSM"), {120, 888, 11175, 255}, u"和规章的规定；②申请表内容及所提交资料均真实、来源合法，未侵犯他人的权益，其中试验研究的方"),
    label("Label4", 0, inFrame("FrameSM"), {120, 480, 11175, 255}, u"18.我们保证：①本申请遵守《医疗器械监督管理条例》和《体外诊断试剂注册管理办法》等法律、法规"),

    // the window: viewport, scroll bar, tab strip and the two hidden header lines
    viewport(31),
    scrollBar(32),
    tabStrip(3),
    formTitle(u"境内体外诊断试剂注册申请表"),
    authorityLine(),
};

// One title per text box, keyed by array and member: TextCPQK 0 to 8, TextSQR 0 to 11 and TextSM
// 0, which covers every text row of kControls except TextQTZL 0, whose title comes from its own
// tagged() call. Two members share the postcode title: TextSQR 4 on the production-address row at
// 2346, and TextSQR 11 on the registered-address row at 1849. Labels and texts are numbered apart:
// LabelSQR 1 stands on TextSQR 2's row (1860 against 1849) and LabelSQR 5 on TextSQR 1's (1365
// against 1352), so a label's member number does not name its field.
constexpr FieldTitleRow kFieldTitles[] = {
    // the product
    {"TextCPQK", 0, u"产品名称(CPMC)"},
    {"TextCPQK", 1, u"英文名称(CPMCYW)"},
    {"TextCPQK", 2, u"商品名称(SPMC)"},
    {"TextCPQK", 3, u"其他名称(QTMC)"},
    {"TextCPQK", 4, u"包装规格(GGXH)"},
    {"TextCPQK", 5, u"主要成份(XNJG)"},
    {"TextCPQK", 6, u"预期用途(SYFW)"},
    {"TextCPQK", 7, u"产品有效期(YXQ)"},
    {"TextCPQK", 8, u"方法原理(CPJJ)"},
    // the applicant
    {"TextSQR", 0, u"生产企业(SQQYMC)"},
    {"TextSQR", 1, u"《医疗器械生产许可证》编号：(SQQYXKZ)"},
    {"TextSQR", 2, u"注册地址(SQQYDZ)"},
    {"TextSQR", 3, u"生产地址(SQQYSCCS)"},
    {"TextSQR", 4, u"邮政编码(SQQYSCCSYB)"},
    {"TextSQR", 5, u"联系人(SQQYLXR)"},
    {"TextSQR", 6, u"职位(SQQYLXZW)"},
    {"TextSQR", 7, u"电话(SQQYLXDH)"},
    {"TextSQR", 8, u"传真(SQQYCZ)"},
    {"TextSQR", 9, u"电子邮件(SQQYYX)"},
    {"TextSQR", 10, u"法定代表人(SQQYFR)"},
    {"TextSQR", 11, u"邮政编码(SQQYYB)"},
    // the declaration
    {"TextSM", 0, u"其他特别申明事项(QTXSMWT)"},
};

} // namespace

// Constant-initialized from the array, so the span holds its value before any dynamic
// initialization runs, and the array it views lives for the whole program. Page 3's material boxes
// step by 480 from 240, so CheckZLQD 15 sits at 240 + 15 × 480 = 7440, the row it shares with
// TextQTZL; that box is 1335 wide where the others are 11175, and TextQTZL starts at 1440.
const std::span<const ControlRow> kJnzcControls = kControls;
// Likewise constant-initialized; frmSQB_JNZC::definition() reads both spans into its
// FormDefinition.
const std::span<const FieldTitleRow> kJnzcFieldTitles = kFieldTitles;

} // namespace qv
