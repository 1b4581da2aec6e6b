// The tables of the overseas registration form: every control in declared
// order, and the field titles of its text boxes.

#include "frmSQB_JWZC.h"

namespace qv {
namespace {

constexpr ControlRow kControls[] = {
    // page 1
    page(0, 4),

    // page 1: the agent
    frame("FrameDLR", onPage(0), {120, 12240, 11295, 3375}, u"代理人"),
    text("TextDLR", 8, inFrame("FrameDLR"), {3360, 2880, 7815, 315}, 83),
    text("TextDLR", 7, inFrame("FrameDLR"), {3000, 2160, 8175, 315}, 82),
    text("TextDLR", 5, inFrame("FrameDLR"), {3000, 1800, 4935, 315}, 80),
    text("TextDLR", 6, inFrame("FrameDLR"), {9270, 1800, 1905, 315}, 81),
    text("TextDLR", 4, inFrame("FrameDLR"), {9270, 1440, 1905, 315}, 79),
    text("TextDLR", 2, inFrame("FrameDLR"), {9270, 1080, 1905, 315}, 77),
    text("TextDLR", 3, inFrame("FrameDLR"), {1680, 1440, 6255, 315}, 78),
    text("TextDLR", 1, inFrame("FrameDLR"), {1680, 1080, 6255, 315}, 76),
    text("TextDLR", 0, inFrame("FrameDLR"), {1680, 720, 9495, 315}, 75),
    option("OptionJFJG", 1, inFrame("FrameDLR"), {8040, 240, 2655, 255}, u"本机构负责缴费", u"JFJG", 74),
    label("LabelDLR", 3, inFrame("FrameDLR"), {120, 2880, 3135, 255}, u"20.法定代表人或机构负责人："),
    label("LabelDLR", 2, inFrame("FrameDLR"), {120, 1365, 2175, 255}, u"19.联系人："),
    label("LabelDLR", 1, inFrame("FrameDLR"), {120, 1035, 2175, 255}, u"18.注册地址："),
    label("LabelDLR", 0, inFrame("FrameDLR"), {120, 720, 2175, 255}, u"17.名    称："),
    label("LabelDLR", 4, inFrame("FrameDLR"), {8040, 1080, 1215, 255}, u"邮政编码："),
    label("LabelDLR", 7, inFrame("FrameDLR"), {8040, 1800, 1215, 255}, u"传真："),
    label("LabelDLR", 5, inFrame("FrameDLR"), {8040, 1440, 1215, 255}, u"职位："),
    label("LabelDLR", 8, inFrame("FrameDLR"), {1680, 2160, 1695, 255}, u"电子信箱："),
    label("LabelDLR", 6, inFrame("FrameDLR"), {1680, 1800, 1215, 255}, u"电话："),

    // page 1: the applicant
    frame("FrameSQR", onPage(0), {120, 7680, 11295, 4455}, u"申请人"),
    text("TextSQR", 0, inFrame("FrameSQR"), {1680, 855, 6255, 315}, 63),
    text("TextSQR", 1, inFrame("FrameSQR"), {9270, 855, 1905, 315}, 64),
    text("TextSQR", 2, inFrame("FrameSQR"), {1680, 1215, 9495, 315}, 65),
    text("TextSQR", 3, inFrame("FrameSQR"), {1680, 1575, 6255, 315}, 66),
    text("TextSQR", 5, inFrame("FrameSQR"), {1680, 1935, 6255, 315}, 68),
    text("TextSQR", 4, inFrame("FrameSQR"), {9270, 1575, 1905, 315}, 67),
    text("TextSQR", 6, inFrame("FrameSQR"), {9270, 1935, 1905, 315}, 69),
    text("TextSQR", 8, inFrame("FrameSQR"), {9270, 2295, 1905, 315}, 71),
    text("TextSQR", 7, inFrame("FrameSQR"), {3000, 2295, 4935, 315}, 70),
    text("TextSQR", 9, inFrame("FrameSQR"), {3000, 2655, 8175, 315}, 72),
    text("TextSQR", 10, inFrame("FrameSQR"), {3360, 3375, 7815, 315}, 73),
    option("OptionJFJG", 0, inFrame("FrameSQR"), {8040, 240, 2655, 255}, u"本机构负责缴费", u"JFJG", 62).selected(),
    label("LabelSQR", 0, inFrame("FrameSQR"), {120, 870, 1815, 255}, u"12.生产企业："),
    label("LabelSQR", 1, inFrame("FrameSQR"), {120, 1215, 1815, 255}, u"13.注册地址："),
    label("LabelSQR", 2, inFrame("FrameSQR"), {120, 1575, 1815, 255}, u"14.生产地址："),
    label("LabelSQR", 3, inFrame("FrameSQR"), {120, 1935, 1815, 255}, u"15.联系人："),
    label("LabelSQR", 4, inFrame("FrameSQR"), {120, 3375, 3255, 255}, u"16.法定代表人："),
    label("LabelSQR", 8, inFrame("FrameSQR"), {1680, 2295, 1215, 255}, u"电话："),
    label("LabelSQR", 10, inFrame("FrameSQR"), {1680, 2655, 1695, 255}, u"电子信箱："),
    label("LabelSQR", 7, inFrame("FrameSQR"), {8040, 1935, 1215, 255}, u"职位："),
    label("LabelSQR", 9, inFrame("FrameSQR"), {8040, 2295, 1215, 255}, u"传真："),
    label("LabelSQR", 6, inFrame("FrameSQR"), {8040, 1575, 1215, 255}, u"邮政编码："),
    label("LabelSQR", 5, inFrame("FrameSQR"), {8040, 855, 1335, 255}, u"国别 地区："),

    // page 1: the check code
    verifyCode(onPage(0), {9480, 240, 1935, 270}, 30),

    // page 1: the product
    frame("FrameCPQK", onPage(0), {120, 1800, 11295, 5655}, u"产品情况"),
    text("TextCPQK", 0, inFrame("FrameCPQK"), {2040, 570, 9135, 315}, 49),
    text("TextCPQK", 1, inFrame("FrameCPQK"), {2040, 945, 9135, 315}, 50),
    text("TextCPQK", 2, inFrame("FrameCPQK"), {2040, 1305, 9135, 315}, 51),
    text("TextCPQK", 3, inFrame("FrameCPQK"), {2040, 1680, 9135, 315}, 52),
    text("TextCPQK", 4, inFrame("FrameCPQK"), {2040, 2040, 9135, 315}, 53),
    text("TextCPQK", 5, inFrame("FrameCPQK"), {2040, 2445, 9135, 990}, 54).multi(160),
    text("TextCPQK", 6, inFrame("FrameCPQK"), {2040, 3480, 9135, 615}, 55).multi(80),
    text("TextCPQK", 7, inFrame("FrameCPQK"), {2040, 4110, 9135, 315}, 56),
    text("TextCPQK", 8, inFrame("FrameCPQK"), {2040, 4440, 9135, 615}, 57).multi(80),
    check("CheckXG", 2, inFrame("FrameCPQK"), {4200, 5280, 1815, 255}, u"医疗用毒性药品", u"JCXG", 60),
    check("CheckXG", 1, inFrame("FrameCPQK"), {2520, 5280, 1455, 255}, u"精神药品", u"JCXG", 59),
    check("CheckXG", 0, inFrame("FrameCPQK"), {1080, 5280, 1815, 255}, u"麻醉药品", u"JCXG", 58),
    option("OptionYesNo", 0, inFrame("FrameCPQK"), {9480, 5280, 1695, 255}, u"否", u"ZCXG", 61).selected(),
    label("LabelCPQK", 0, inFrame("FrameCPQK"), {120, 600, 1815, 255}, u"2.产品名称："),
    label("LabelCPQK", 10, inFrame("FrameCPQK"), {6600, 5280, 1815, 255}, u"检测相关"),
    label("LabelCPQK", 8, inFrame("FrameCPQK"), {120, 4485, 1815, 255}, u"10.方法原理："),
    label("LabelCPQK", 7, inFrame("FrameCPQK"), {120, 4155, 1815, 255}, u"9.产品有效期："),
    label("LabelCPQK", 6, inFrame("FrameCPQK"), {120, 3480, 1815, 255}, u"8.预期用途："),
    label("LabelCPQK", 5, inFrame("FrameCPQK"), {120, 2445, 1815, 255}, u"7.主要组成成份："),
    label("LabelCPQK", 4, inFrame("FrameCPQK"), {120, 2070, 1815, 255}, u"6.包装规格："),
    label("LabelCPQK", 3, inFrame("FrameCPQK"), {120, 1710, 1815, 255}, u"5.其他名称："),
    label("LabelCPQK", 2, inFrame("FrameCPQK"), {120, 1335, 1815, 255}, u"4.商品名称："),
    label("LabelCPQK", 1, inFrame("FrameCPQK"), {120, 975, 1815, 255}, u"3.英文名称："),
    label("LabelCPQK", 9, inFrame("FrameCPQK"), {120, 5280, 1815, 255}, u"11.与"),

    // page 1: the application matter
    frame("FrameSQSX", onPage(0), {120, 600, 11295, 975}, u"申请事项"),
    option("Option1", 0, inFrame("FrameSQSX"), {2760, 480, 2295, 255}, u"三类", u"CPLB", 46).selected(),
    option("Option1", 1, inFrame("FrameSQSX"), {5400, 480, 2295, 255}, u"二类", u"CPLB", 47),
    option("Option1", 2, inFrame("FrameSQSX"), {8040, 480, 2295, 255}, u"一类", u"CPLB", 48),
    label("LabelSQSX", 0, inFrame("FrameSQSX"), {120, 480, 1815, 255}, u"1.注册分类："),
    label("LabelSJJDM", -1, onPage(0), {7920, 240, 1335, 255}, u"数据核对码："),

    // page 3: the list of application materials
    page(2, 15),
    frame("FrameZLQD", onPage(2), {120, 840, 11415, 7935}, u""),
    text("TextQTZL", 0, inFrame("FrameZLQD"), {1440, 7440, 9855, 315}, 111).limit(46).disabled().tagged(u"其他资料(QXSQXM5)"),
    check("CheckZLQD", 15, inFrame("FrameZLQD"), {120, 7440, 1335, 255}, u"16．其他", u"", 110),
    check("CheckZLQD", 14, inFrame("FrameZLQD"), {120, 6960, 11175, 255}, u"15．质量管理体系考核报告", u"", 109),
    check("CheckZLQD", 13, inFrame("FrameZLQD"), {120, 6480, 11175, 255}, u"14．包装、标签样稿", u"", 108),
    check("CheckZLQD", 12, inFrame("FrameZLQD"), {120, 6000, 11175, 255}, u"13．生产及自检记录", u"", 107),
    check("CheckZLQD", 11, inFrame("FrameZLQD"), {120, 5520, 11175, 255}, u"12．临床试验资料", u"", 106),
    check("CheckZLQD", 10, inFrame("FrameZLQD"), {120, 5040, 11175, 255}, u"11．稳定性研究资料", u"", 105),
    check("CheckZLQD", 9, inFrame("FrameZLQD"), {120, 4560, 11175, 255}, u"10．参考值（范围）确定资料", u"", 104),
    check("CheckZLQD", 8, inFrame("FrameZLQD"), {120, 4080, 11175, 255}, u"9．分析性能评估资料", u"", 103),
    check("CheckZLQD", 7, inFrame("FrameZLQD"), {120, 3600, 11175, 255}, u"8．工艺及反应体系研究资料", u"", 102),
    check("CheckZLQD", 6, inFrame("FrameZLQD"), {120, 3120, 11175, 255}, u"7．主要原材料研究资料", u"", 101),
    check("CheckZLQD", 5, inFrame("FrameZLQD"), {120, 2640, 11175, 255}, u"6．注册检测报告", u"", 100),
    check("CheckZLQD", 4, inFrame("FrameZLQD"), {120, 2160, 11175, 255}, u"5．拟订产品标准及编制说明", u"", 99),
    check("CheckZLQD", 3, inFrame("FrameZLQD"), {120, 1680, 11175, 255}, u"4．产品说明书", u"", 98),
    check("CheckZLQD", 2, inFrame("FrameZLQD"), {120, 1200, 11175, 255}, u"3．综述资料", u"", 97),
    check("CheckZLQD", 1, inFrame("FrameZLQD"), {120, 720, 11175, 255}, u"2．证明性文件", u"", 96),
    check("CheckZLQD", 0, inFrame("FrameZLQD"), {120, 240, 11175, 255}, u"1．境外体外诊断试剂注册申请表", u"", 95),
    label("LabelZLQD", -1, onPage(2), {3840, 240, 2775, 375}, u"注册申报资料清单").withFont(kListTitleFont),

    // page 2: the declaration
    page(1, 14),
    frame("FrameSM", onPage(1), {240, 4080, 11415, 8295}, u"申 明"),
    text("TextSM", 0, inFrame("FrameSM"), {2880, 1950, 8415, 1575}, 94).multi(),
    label("Label4", 0, inFrame("FrameSM"), {120, 480, 11175, 255}, u"25.我们保证：①本申请遵守《医疗器械监督管理条例》和《体外诊断试剂注册管理办法》等法律、法规"),
    label("Label4", 1, inFrame("FrameSM"), {120, 774, 11175, 255}, u"和规章的规定；②申请表内容及所提交资料均真实、来源合法，未侵犯他人的权益，其中试验研究的方"),
    label("Label4", 2, inFrame("FrameSM"), {120, 1068, 11175, 255}, u"法和数据均为本产品所采用的方法和由本产品得到的试验数据；③一并提交的电子文件与打印文件内容"),
    label("Label4", 3, inFrame("FrameSM"), {120, 1362, 11175, 255}, u"完全一致。"),
    label("Label4", 4, inFrame("FrameSM"), {120, 1656, 11175, 255}, u"    如查有不实之处，我们承担由此导致的一切法律后果。"),
    label("Label4", 5, inFrame("FrameSM"), {120, 1950, 11175, 255}, u"26.其他特别申明事项："),
    label("Label4", 6, inFrame("FrameSM"), {120, 4080, 11175, 255}, u"27.申请人名称、公章、法定代表人签名、签名日期："),
    label("Label4", 7, inFrame("FrameSM"), {120, 6360, 11175, 255}, u"28.代理人机构名称、公章、法定代表人（或机构负责人）签名、签名日期："),
    label("Label4", 8, inFrame("FrameSM"), {120, 7920, 11175, 255}, u"29.注册代理机构名称、公章、法定代表人（或机构负责人）签名、签名日期："),

    // page 2: the registration agency
    frame("FrameZCDLJG", onPage(1), {240, 120, 11415, 3735}, u"注册代理机构"),
    option("OptionJFJG", 2, inFrame("FrameZCDLJG"), {7920, 240, 2655, 255}, u"本机构负责缴费", u"JFJG", 84),
    text("TextZCDLJG", 2, inFrame("FrameZCDLJG"), {9000, 1080, 2175, 270}, 87),
    text("TextZCDLJG", 0, inFrame("FrameZCDLJG"), {1800, 720, 9375, 270}, 85),
    text("TextZCDLJG", 1, inFrame("FrameZCDLJG"), {1800, 1080, 6015, 315}, 86),
    text("TextZCDLJG", 8, inFrame("FrameZCDLJG"), {3360, 3120, 7815, 270}, 93),
    text("TextZCDLJG", 7, inFrame("FrameZCDLJG"), {2880, 2400, 8295, 270}, 92),
    text("TextZCDLJG", 5, inFrame("FrameZCDLJG"), {2880, 2040, 4935, 270}, 90),
    text("TextZCDLJG", 6, inFrame("FrameZCDLJG"), {9000, 2040, 2175, 270}, 91),
    text("TextZCDLJG", 3, inFrame("FrameZCDLJG"), {1800, 1560, 6015, 270}, 88),
    text("TextZCDLJG", 4, inFrame("FrameZCDLJG"), {9000, 1560, 2175, 270}, 89),
    label("Label3", 4, inFrame("FrameZCDLJG"), {7920, 1080, 975, 255}, u"邮政编码："),
    label("Label3", 7, inFrame("FrameZCDLJG"), {7920, 2040, 975, 255}, u"传真："),
    label("Label3", 5, inFrame("FrameZCDLJG"), {7920, 1560, 1095, 255}, u"职位："),
    label("Label3", 8, inFrame("FrameZCDLJG"), {1680, 2400, 1695, 255}, u"电子信箱："),
    label("Label3", 6, inFrame("FrameZCDLJG"), {1680, 2040, 1215, 255}, u"电话："),
    label("Label3", 3, inFrame("FrameZCDLJG"), {120, 3120, 3495, 255}, u"24.法定代表人或机构负责人："),
    label("Label3", 2, inFrame("FrameZCDLJG"), {120, 1680, 1455, 255}, u"23.联系人："),
    label("Label3", 0, inFrame("FrameZCDLJG"), {120, 720, 1455, 255}, u"21.机构名称："),
    label("Label3", 1, inFrame("FrameZCDLJG"), {120, 1200, 1455, 255}, u"22.注册地址："),

    // the window: viewport, scroll bar, tab strip and the two hidden header lines
    viewport(31).tabStop(),   // the second stop, after the tab strip
    scrollBar(32),
    tabStrip(3),
    formTitle(u"境外体外诊断试剂注册申请表"),
    authorityLine(),
};

// Maps each text box with a given member to a title ending in a code in parentheses, covering
// TextCPQK 0–8, TextSQR 0–10, TextDLR 0–8, TextZCDLJG 0–8 and TextSM 0. The rows are in member
// order, unlike the control rows, so a lookup has to match on both array and member, not on
// position. TextQTZL has no row here; its title travels with its control row through tagged(). The
// TextSQR 1 title names only 国别, while its label reads 国别 地区. Adding a text box to any of these
// arrays needs a matching row here if it is to carry a title.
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
    {"TextSQR", 1, u"国别(SQQYGJ)"},
    {"TextSQR", 2, u"注册地址(SQQYDZ)"},
    {"TextSQR", 3, u"生产地址(SQQYSCCS)"},
    {"TextSQR", 4, u"邮政编码(SQQYSCCSYB)"},
    {"TextSQR", 5, u"联系人(SQQYLXR)"},
    {"TextSQR", 6, u"职位(SQQYLXZW)"},
    {"TextSQR", 7, u"电话(SQQYLXDH)"},
    {"TextSQR", 8, u"传真(SQQYCZ)"},
    {"TextSQR", 9, u"电子邮件(SQQYYX)"},
    {"TextSQR", 10, u"法定代表人(SQQYFR)"},
    // the agent
    {"TextDLR", 0, u"名称(DLQYMC)"},
    {"TextDLR", 1, u"注册地址(DLQYDZ)"},
    {"TextDLR", 2, u"邮政编码(DLQYYB)"},
    {"TextDLR", 3, u"联系人(DLQYLXR)"},
    {"TextDLR", 4, u"职位(DLQYLXZW)"},
    {"TextDLR", 5, u"电话(DLQYLXDH)"},
    {"TextDLR", 6, u"传真(DLQYCZ)"},
    {"TextDLR", 7, u"电子邮件(DLQYYX)"},
    {"TextDLR", 8, u"法定代表人或机构负责人(DLQYFR)"},
    // the registration agency
    {"TextZCDLJG", 0, u"机构名称(CCQYMC)"},
    {"TextZCDLJG", 1, u"注册地址(CCQYDZ)"},
    {"TextZCDLJG", 2, u"邮政编码(CCQYYB)"},
    {"TextZCDLJG", 3, u"联系人(CCQYLXR)"},
    {"TextZCDLJG", 4, u"职位(CCQYLXZW)"},
    {"TextZCDLJG", 5, u"电话(CCQYLXDH)"},
    {"TextZCDLJG", 6, u"传真(CCQYCZ)"},
    {"TextZCDLJG", 7, u"电子邮件(CCQYYX)"},
    {"TextZCDLJG", 8, u"法定代表人或机构负责人(CCQYFR)"},
    // the declaration
    {"TextSM", 0, u"其他特别申明事项(QTXSMWT)"},
};

} // namespace

// Other files can reach the controls table only through this span, because the array sits in the
// anonymous namespace. The initializer is a constant expression, so the span is
// constant-initialized and is already valid when other files run their own static initialization.
// It views the array without copying it, and the array has static storage duration, so the span
// stays valid for the whole run.
const std::span<const ControlRow> kJwzcControls = kControls;
// Exports the field-title table under the same terms as the controls span above: it views the
// array without copying, and its length is the row count, now 40.
const std::span<const FieldTitleRow> kJwzcFieldTitles = kFieldTitles;

} // namespace qv
