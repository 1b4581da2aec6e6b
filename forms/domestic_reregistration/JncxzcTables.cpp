// The tables of the domestic re-registration form: every control in declared
// order, and the field titles of its text boxes.

#include "frmSQB_JNCXZC.h"

namespace qv {
namespace {

// Page 2's rows come before page 1's here, the reverse of the page numbers, and the window rows
// close the table. Page 2 holds the declaration and the materials list: FrameSM spans 240 to 6975
// (240 plus 6735), the list heading stands at 8160, and FrameZLQD runs from 8760 to 14895. The
// declaration lines step by 294 from 480 (480, 774, 1068, 1362, 1656, 1950), tighter than the 408
// of the domestic registration table, and TextSM shares its top, 1950, with Label4 5.
constexpr ControlRow kControls[] = {
    // page 2
    page(1, 13),

    // page 2: the declaration
    frame("FrameSM", onPage(1), {240, 240, 11415, 6735}, u"申 明"),
    text("TextSM", 0, inFrame("FrameSM"), {2880, 1950, 8415, 1575}, 92).multi(),
    label("Label4", 0, inFrame("FrameSM"), {120, 480, 11175, 255},
          u"21.我们保证：①本申请遵守《医疗器械监督管理条例》和《体外诊断试剂注册管理办法》等法律、法规"),
    label("Label4", 1, inFrame("FrameSM"), {120, 774, 11175, 255},
          u"和规章的规定；②申请表内容及所提交资料均真实、来源合法，未侵犯他人的权益，其中试验研究的方"),
    label("Label4", 2, inFrame("FrameSM"), {120, 1068, 11175, 255},
          u"法和数据均为本产品所采用的方法和由本产品得到的试验数据；③一并提交的电子文件与打印文件内容"),
    label("Label4", 3, inFrame("FrameSM"), {120, 1362, 11175, 255}, u"完全一致。"),
    label("Label4", 4, inFrame("FrameSM"), {120, 1656, 11175, 255},
          u"    如查有不实之处，我们承担由此导致的一切法律后果。"),
    label("Label4", 5, inFrame("FrameSM"), {120, 1950, 11175, 255}, u"22.其他特别申明事项："),
    label("Label4", 6, inFrame("FrameSM"), {120, 4080, 11175, 255}, u"23.申请人名称、公章、法定代表人签名、签名日期："),

    // page 2: the list of application materials, below the declaration
    label("LabelZLQD", -1, onPage(1), {4200, 8160, 2775, 375}, u"注册申报资料清单").withFont(kListTitleFont),
    frame("FrameZLQD", onPage(1), {240, 8760, 11415, 6135}, u""),
    text("TextQTZL", 0, inFrame("FrameZLQD"), {1440, 3120, 9855, 315}, 100).limit(46).disabled().tagged(u"其他资料(QXSQXM5)"),
    check("CheckZLQD", 0, inFrame("FrameZLQD"), {120, 240, 11175, 255}, u"1．境内体外诊断试剂重新注册申请表", u"", 93),
    check("CheckZLQD", 1, inFrame("FrameZLQD"), {120, 720, 11175, 255}, u"2．证明性文件", u"", 94),
    check("CheckZLQD", 2, inFrame("FrameZLQD"), {120, 1200, 11175, 255},
          u"3．有关注册证有效期内产品质量、临床应用情况、不良事件情况的总结报告", u"", 95),
    check("CheckZLQD", 3, inFrame("FrameZLQD"), {120, 1680, 11175, 255}, u"4．重新注册产品与原注册产品有无变化的声明", u"", 96),
    check("CheckZLQD", 4, inFrame("FrameZLQD"), {120, 2160, 11175, 255}, u"5．质量管理体系考核报告", u"", 97),
    check("CheckZLQD", 5, inFrame("FrameZLQD"), {120, 2640, 11175, 255}, u"6．合并变更申请提交的资料", u"", 98),
    check("CheckZLQD", 6, inFrame("FrameZLQD"), {120, 3120, 1335, 255}, u"7．其他", u"", 99),

    // page 1
    page(0, 4),

    // page 1: the applicant and the fee payer
    frame("FrameSQR", onPage(0), {240, 9360, 11295, 4455}, u"申请人"),
    text("TextSQR", 0, inFrame("FrameSQR"), {1680, 855, 9495, 315}, 80),
    text("TextSQR", 1, inFrame("FrameSQR"), {4320, 1215, 6855, 315}, 81),
    text("TextSQR", 2, inFrame("FrameSQR"), {1680, 1575, 6255, 315}, 82),
    text("TextSQR", 3, inFrame("FrameSQR"), {1680, 1935, 6255, 315}, 84),
    text("TextSQR", 5, inFrame("FrameSQR"), {1680, 2295, 6255, 315}, 86),
    text("TextSQR", 4, inFrame("FrameSQR"), {9270, 1935, 1905, 315}, 85),
    text("TextSQR", 6, inFrame("FrameSQR"), {9270, 2295, 1905, 315}, 87),
    text("TextSQR", 8, inFrame("FrameSQR"), {9270, 2655, 1905, 315}, 89),
    text("TextSQR", 7, inFrame("FrameSQR"), {3000, 2655, 4935, 315}, 88),
    text("TextSQR", 9, inFrame("FrameSQR"), {3000, 3015, 8175, 315}, 90),
    text("TextSQR", 10, inFrame("FrameSQR"), {3000, 3375, 8175, 315}, 91),
    text("TextSQR", 11, inFrame("FrameSQR"), {9270, 1560, 1905, 315}, 83),
    option("OptionJFJG", 0, inFrame("FrameSQR"), {8040, 240, 2655, 255}, u"本机构负责缴费", u"", 79),
    label("LabelSQR", 0, inFrame("FrameSQR"), {120, 870, 1815, 255}, u"15.生产企业："),
    label("LabelSQR", 5, inFrame("FrameSQR"), {120, 1215, 3375, 255}, u"16.《医疗器械生产许可证号》编号："),
    label("LabelSQR", 1, inFrame("FrameSQR"), {120, 1575, 1815, 255}, u"17.注册地址："),
    label("LabelSQR", 11, inFrame("FrameSQR"), {8040, 1605, 1215, 255}, u"邮政编码:"),
    label("LabelSQR", 2, inFrame("FrameSQR"), {120, 1935, 1815, 255}, u"18.生产地址："),
    label("LabelSQR", 6, inFrame("FrameSQR"), {8040, 1935, 1215, 255}, u"邮政编码："),
    label("LabelSQR", 3, inFrame("FrameSQR"), {120, 2295, 1815, 255}, u"19.联系人："),
    label("LabelSQR", 7, inFrame("FrameSQR"), {8040, 2295, 1215, 255}, u"职位："),
    label("LabelSQR", 8, inFrame("FrameSQR"), {1680, 2655, 1215, 255}, u"电话："),
    label("LabelSQR", 9, inFrame("FrameSQR"), {8040, 2655, 1215, 255}, u"传真："),
    label("LabelSQR", 10, inFrame("FrameSQR"), {1680, 3015, 1695, 255}, u"电子信箱："),
    label("LabelSQR", 4, inFrame("FrameSQR"), {120, 3375, 3255, 255}, u"20.法定代表人："),

    // page 1: the check code
    label("LabelSJJDM", -1, onPage(0), {7800, 135, 1335, 255}, u"数据核对码："),
    verifyCode(onPage(0), {9240, 120, 2295, 270}, 35),

    // page 1: the related situation: controlled drugs, the earlier certificate,
    // the change applications filed before
    frame("FrameXGQK", onPage(0), {240, 6720, 11295, 2415}, u"相关情况"),
    text("TextXGQK", 4, inFrame("FrameXGQK"), {6960, 1920, 4215, 315}, 78),
    text("TextXGQK", 3, inFrame("FrameXGQK"), {2880, 1920, 2775, 315}, 77),
    text("TextXGQK", 2, inFrame("FrameXGQK"), {9840, 960, 1335, 315}, 73),
    text("TextXGQK", 1, inFrame("FrameXGQK"), {6960, 960, 1335, 315}, 72),
    text("TextXGQK", 0, inFrame("FrameXGQK"), {2400, 960, 3255, 315}, 71),
    label("LabelXGQK", 0, inFrame("FrameXGQK"), {120, 600, 1815, 255}, u"12.与"),
    check("CheckXG", 0, inFrame("FrameXGQK"), {1080, 600, 1335, 255}, u"麻醉药品", u"JCXG", 67),
    check("CheckXG", 1, inFrame("FrameXGQK"), {2880, 600, 1455, 255}, u"精神药品", u"JCXG", 68),
    check("CheckXG", 2, inFrame("FrameXGQK"), {4680, 600, 1815, 255}, u"医疗用毒性药品", u"JCXG", 69),
    label("LabelXGQK", 1, inFrame("FrameXGQK"), {7200, 600, 1815, 255}, u"检测相关"),
    option("OptionYesNo", 0, inFrame("FrameXGQK"), {9480, 600, 1695, 255}, u"否", u"", 70).selected(),
    label("LabelXGQK", 2, inFrame("FrameXGQK"), {120, 990, 1815, 255}, u"13.注册证书号："),
    label("LabelXGQK", 3, inFrame("FrameXGQK"), {5760, 990, 1215, 255}, u"批准日期："),
    label("LabelXGQK", 4, inFrame("FrameXGQK"), {8640, 990, 1215, 255}, u"终止日期："),
    label("LabelXGQK", 5, inFrame("FrameXGQK"), {120, 1320, 4935, 255}, u"14.申报过的变更申请情况："),
    check("CheckSBGBGSX", 0, inFrame("FrameXGQK"), {1560, 1560, 1815, 255}, u"登记事项变更", u"SBBGQK", 74),
    check("CheckSBGBGSX", 1, inFrame("FrameXGQK"), {5760, 1560, 1815, 255}, u"许可事项变更", u"SBBGQK", 75),
    check("CheckSBGBGSX", 2, inFrame("FrameXGQK"), {9480, 1560, 1695, 255}, u"其他", u"SBBGQK", 76),
    label("LabelXGQK", 6, inFrame("FrameXGQK"), {1560, 1920, 1815, 255}, u"受理号："),
    label("LabelXGQK", 7, inFrame("FrameXGQK"), {5760, 1920, 1815, 255}, u"批件编号："),

    // page 1: the product
    frame("FrameCPQK", onPage(0), {240, 1800, 11295, 4812}, u"产品情况"),
    text("TextCPQK", 0, inFrame("FrameCPQK"), {2040, 570, 9135, 315}, 58),
    text("TextCPQK", 1, inFrame("FrameCPQK"), {2040, 945, 9135, 315}, 59),
    text("TextCPQK", 2, inFrame("FrameCPQK"), {2040, 1305, 9135, 315}, 60),
    text("TextCPQK", 3, inFrame("FrameCPQK"), {2040, 1680, 9135, 315}, 61),
    text("TextCPQK", 4, inFrame("FrameCPQK"), {2040, 2040, 9135, 315}, 62),
    text("TextCPQK", 5, inFrame("FrameCPQK"), {2040, 2445, 9135, 630}, 63).multi(160),
    text("TextCPQK", 6, inFrame("FrameCPQK"), {2040, 3120, 9135, 615}, 64).multi(80),
    text("TextCPQK", 7, inFrame("FrameCPQK"), {2040, 3750, 9135, 315}, 65),
    text("TextCPQK", 8, inFrame("FrameCPQK"), {2040, 4080, 9135, 615}, 66).multi(80),
    label("LabelCPQK", 0, inFrame("FrameCPQK"), {120, 600, 1815, 255}, u"3.产品名称："),
    label("LabelCPQK", 1, inFrame("FrameCPQK"), {120, 975, 1815, 255}, u"4.英文名称："),
    label("LabelCPQK", 2, inFrame("FrameCPQK"), {120, 1335, 1815, 255}, u"5.商品名称："),
    label("LabelCPQK", 3, inFrame("FrameCPQK"), {120, 1710, 1815, 255}, u"6.其他名称："),
    label("LabelCPQK", 4, inFrame("FrameCPQK"), {120, 2070, 1815, 255}, u"7.包装规格："),
    label("LabelCPQK", 5, inFrame("FrameCPQK"), {120, 2445, 1815, 255}, u"8.主要组成成份："),
    label("LabelCPQK", 6, inFrame("FrameCPQK"), {120, 3120, 1815, 255}, u"9.预期用途："),
    label("LabelCPQK", 7, inFrame("FrameCPQK"), {120, 3795, 1815, 255}, u"10.产品有效期："),
    label("LabelCPQK", 8, inFrame("FrameCPQK"), {120, 4125, 1815, 255}, u"11.方法原理："),

    // page 1: the application items
    frame("FrameSQSX", onPage(0), {240, 480, 11295, 1215}, u"申请事项"),
    text("TextSQSX", 0, inFrame("FrameSQSX"), {8520, 840, 2655, 270}, 57).disabled().tagged(u"其他事项(QXSQXM4)"),
    label("LabelSQSX", 0, inFrame("FrameSQSX"), {120, 480, 1815, 255}, u"1.注册分类："),
    option("Option1", 0, inFrame("FrameSQSX"), {2760, 480, 2295, 255}, u"三类", u"CPLB", 53).selected(),
    label("LabelSQSX", 1, inFrame("FrameSQSX"), {120, 840, 2655, 255}, u"2.合并变更申请事项："),
    check("CheckBGSX", 0, inFrame("FrameSQSX"), {2760, 840, 1815, 255}, u"登记事项变更", u"QXSQXM", 54),
    check("CheckBGSX", 1, inFrame("FrameSQSX"), {4920, 840, 1815, 255}, u"许可事项变更", u"QXSQXM", 55),
    check("CheckBGSX", 2, inFrame("FrameSQSX"), {7200, 840, 1335, 255}, u"其他", u"QXSQXM", 56),

    // the window: viewport, scroll bar, tab strip and the two hidden header lines
    viewport(36),
    scrollBar(37),
    tabStrip(3),
    formTitle(u"境内体外诊断试剂重新注册申请表"),
    authorityLine(),
};

// Titles every text row but two: TextCPQK 0 to 8, TextXGQK 0 to 4, TextSQR 0 to 11 and TextSM 0,
// 27 rows in all; TextSQSX 0 and TextQTZL 0 carry their titles through tagged() instead. The
// product, applicant and declaration titles match the domestic registration table's row for row;
// only the TextXGQK titles, for the earlier certificate and the last change application, belong to
// this form alone.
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
    // the earlier certificate and the last change application
    {"TextXGQK", 0, u"注册证书号(YZCZ)"},
    {"TextXGQK", 1, u"批准日期(PZRQ)"},
    {"TextXGQK", 2, u"终止日期(JZRQ)"},
    {"TextXGQK", 3, u"受理号(SBBGSLH)"},
    {"TextXGQK", 4, u"批件编号(SBBGPJH)"},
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

// Constant-initialized from the array, like the other tables' spans. Page 1's four frames stack
// downward: FrameSQSX 480 to 1695, FrameCPQK 1800 to 6612 (1800 plus 4812), FrameXGQK 6720 to 9135
// and FrameSQR 9360 to 13815, leaving gaps of 105, 108 and 225. Label and text members are
// numbered apart: LabelSQR 5 stands on TextSQR 1's row at 1215 and LabelSQR 1 on TextSQR 2's at
// 1575. OptionJFJG 0 has no selected() here, while Option1 0 and OptionYesNo 0 do.
const std::span<const ControlRow> kJncxzcControls = kControls;
// The materials list steps by 480 from 240, so CheckZLQD 6, the last member, sits at 240 + 6 × 480
// = 3120; that box is 1335 wide, and TextQTZL starts at 1440 on the same row.
const std::span<const FieldTitleRow> kJncxzcFieldTitles = kFieldTitles;

} // namespace qv
