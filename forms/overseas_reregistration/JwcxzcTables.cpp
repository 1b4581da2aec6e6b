// The tables of the overseas re-registration form: every control in declared
// order (the order in which the window creates them, each container before its
// contents), and the field titles of its text boxes.

#include "frmSQB_JWCXZC.h"

namespace qv {
namespace {

// Frames appear bottom-up within a page, and pages appear out of order (0, 2, 1), so a row's
// position says nothing about layout. Rectangles read {left, top, width, height}, with children
// measured from their frame. Page 1's frames stack with small gaps: FrameSQSX ends at
// 480+1215=1695, above FrameCPQK's top of 1800, and FrameCPQK ends at 1800+4812=6612, above
// FrameXGQK's 6720. A text row's final integer follows its member index, not its row: TextDLR 8, 7
// and 5, declared first, take 124, 123 and 121. CheckBGSX 2's caption "其他" is what the form's
// Enables rule names, so renaming it cuts TextSQSX off.
constexpr ControlRow kControls[] = {
    // page 1
    page(0, 4),

    // page 1: the agent
    frame("FrameDLR", onPage(0), {120, 12840, 11295, 3375}, u"代理人"),
    text("TextDLR", 8, inFrame("FrameDLR"), {3360, 2880, 7815, 315}, 124),
    text("TextDLR", 7, inFrame("FrameDLR"), {3000, 2160, 8175, 315}, 123),
    text("TextDLR", 5, inFrame("FrameDLR"), {3000, 1800, 4935, 315}, 121),
    text("TextDLR", 6, inFrame("FrameDLR"), {9270, 1800, 1905, 315}, 122),
    text("TextDLR", 4, inFrame("FrameDLR"), {9270, 1440, 1905, 315}, 120),
    text("TextDLR", 2, inFrame("FrameDLR"), {9270, 1080, 1905, 315}, 118),
    text("TextDLR", 3, inFrame("FrameDLR"), {1680, 1440, 6255, 315}, 119),
    text("TextDLR", 1, inFrame("FrameDLR"), {1680, 1080, 6255, 315}, 117),
    text("TextDLR", 0, inFrame("FrameDLR"), {1680, 720, 9495, 315}, 116),
    option("OptionJFJG", 1, inFrame("FrameDLR"), {8040, 240, 2655, 255}, u"本机构负责缴费", u"", 115),
    label("LabelDLR", 3, inFrame("FrameDLR"), {120, 2880, 3135, 255}, u"23.法定代表人或机构负责人："),
    label("LabelDLR", 2, inFrame("FrameDLR"), {120, 1365, 2175, 255}, u"22.联系人："),
    label("LabelDLR", 1, inFrame("FrameDLR"), {120, 1035, 2175, 255}, u"21.注册地址："),
    label("LabelDLR", 0, inFrame("FrameDLR"), {120, 720, 2175, 255}, u"20.名    称："),
    label("LabelDLR", 4, inFrame("FrameDLR"), {8040, 1080, 1215, 255}, u"邮政编码："),
    label("LabelDLR", 7, inFrame("FrameDLR"), {8040, 1800, 1215, 255}, u"传真："),
    label("LabelDLR", 5, inFrame("FrameDLR"), {8040, 1440, 1215, 255}, u"职位："),
    label("LabelDLR", 8, inFrame("FrameDLR"), {1680, 2160, 1695, 255}, u"电子信箱："),
    label("LabelDLR", 6, inFrame("FrameDLR"), {1680, 1800, 1215, 255}, u"电话："),

    // page 1: the applicant
    frame("FrameSQR", onPage(0), {120, 9240, 11295, 3495}, u"申请人"),
    text("TextSQR", 0, inFrame("FrameSQR"), {1680, 855, 6255, 315}, 104),
    text("TextSQR", 1, inFrame("FrameSQR"), {9270, 855, 1905, 315}, 105),
    text("TextSQR", 2, inFrame("FrameSQR"), {1680, 1215, 9495, 315}, 106),
    text("TextSQR", 3, inFrame("FrameSQR"), {1680, 1575, 6255, 315}, 107),
    text("TextSQR", 5, inFrame("FrameSQR"), {1680, 1935, 6255, 315}, 109),
    text("TextSQR", 4, inFrame("FrameSQR"), {9270, 1575, 1905, 315}, 108),
    text("TextSQR", 6, inFrame("FrameSQR"), {9270, 1935, 1905, 315}, 110),
    text("TextSQR", 8, inFrame("FrameSQR"), {9270, 2295, 1905, 315}, 112),
    text("TextSQR", 7, inFrame("FrameSQR"), {3000, 2295, 4935, 315}, 111),
    text("TextSQR", 9, inFrame("FrameSQR"), {3000, 2655, 8175, 315}, 113),
    text("TextSQR", 10, inFrame("FrameSQR"), {3360, 3015, 7815, 315}, 114),
    option("OptionJFJG", 0, inFrame("FrameSQR"), {8040, 240, 2655, 255}, u"本机构负责缴费", u"", 103),
    label("LabelSQR", 0, inFrame("FrameSQR"), {120, 870, 1815, 255}, u"15.生产企业："),
    label("LabelSQR", 1, inFrame("FrameSQR"), {120, 1215, 1815, 255}, u"16.注册地址："),
    label("LabelSQR", 2, inFrame("FrameSQR"), {120, 1575, 1815, 255}, u"17.生产地址："),
    label("LabelSQR", 3, inFrame("FrameSQR"), {120, 1935, 1815, 255}, u"18.联系人："),
    label("LabelSQR", 4, inFrame("FrameSQR"), {120, 3015, 3255, 255}, u"19.法定代表人："),
    label("LabelSQR", 8, inFrame("FrameSQR"), {1680, 2295, 1215, 255}, u"电话："),
    label("LabelSQR", 10, inFrame("FrameSQR"), {1680, 2655, 1695, 255}, u"电子信箱："),
    label("LabelSQR", 7, inFrame("FrameSQR"), {8040, 1935, 1215, 255}, u"职位："),
    label("LabelSQR", 9, inFrame("FrameSQR"), {8040, 2295, 1215, 255}, u"传真："),
    label("LabelSQR", 6, inFrame("FrameSQR"), {8040, 1575, 1215, 255}, u"邮政编码："),
    label("LabelSQR", 5, inFrame("FrameSQR"), {8040, 855, 1335, 255}, u"国别 地区："),

    // page 1: the check code
    verifyCode(onPage(0), {9480, 120, 1935, 270}, 39),

    // page 1: the related situation
    frame("FrameXGQK", onPage(0), {120, 6720, 11295, 2415}, u"相关情况"),
    check("CheckSBGBGSX", 2, inFrame("FrameXGQK"), {9480, 1560, 1695, 255}, u"其他", u"SBBGQK", 100),
    check("CheckSBGBGSX", 1, inFrame("FrameXGQK"), {5760, 1560, 1815, 255}, u"许可事项变更", u"SBBGQK", 99),
    check("CheckSBGBGSX", 0, inFrame("FrameXGQK"), {1560, 1560, 1815, 255}, u"登记事项变更", u"SBBGQK", 98),
    text("TextXGQK", 4, inFrame("FrameXGQK"), {6960, 1920, 4215, 315}, 102),
    text("TextXGQK", 3, inFrame("FrameXGQK"), {2880, 1920, 2775, 315}, 101),
    text("TextXGQK", 2, inFrame("FrameXGQK"), {9840, 960, 1335, 315}, 97),
    text("TextXGQK", 1, inFrame("FrameXGQK"), {6960, 960, 1335, 315}, 96),
    text("TextXGQK", 0, inFrame("FrameXGQK"), {2400, 960, 3255, 315}, 95),
    option("OptionYesNo", 0, inFrame("FrameXGQK"), {9480, 600, 1695, 255}, u"否", u"", 94).selected(),
    check("CheckXG", 0, inFrame("FrameXGQK"), {1080, 600, 1335, 255}, u"麻醉药品", u"JCXG", 90),
    check("CheckXG", 1, inFrame("FrameXGQK"), {2880, 600, 1455, 255}, u"精神药品", u"JCXG", 91),
    check("CheckXG", 2, inFrame("FrameXGQK"), {4680, 600, 1815, 255}, u"医疗用毒性药品", u"JCXG", 92),
    label("LabelXGQK", 7, inFrame("FrameXGQK"), {5760, 1920, 1815, 255}, u"批件编号："),
    label("LabelXGQK", 6, inFrame("FrameXGQK"), {1560, 1920, 1815, 255}, u"受理号："),
    label("LabelXGQK", 5, inFrame("FrameXGQK"), {120, 1320, 4935, 255}, u"14.申报过的变更申请情况："),
    label("LabelXGQK", 4, inFrame("FrameXGQK"), {8640, 990, 1215, 255}, u"终止日期："),
    label("LabelXGQK", 3, inFrame("FrameXGQK"), {5760, 990, 1215, 255}, u"批准日期："),
    label("LabelXGQK", 2, inFrame("FrameXGQK"), {120, 990, 1815, 255}, u"13.注册证书号："),
    label("LabelXGQK", 0, inFrame("FrameXGQK"), {120, 600, 1815, 255}, u"12.与"),
    label("LabelXGQK", 1, inFrame("FrameXGQK"), {7200, 600, 1815, 255}, u"检测相关"),

    // page 1: the product
    frame("FrameCPQK", onPage(0), {120, 1800, 11295, 4812}, u"产品情况"),
    text("TextCPQK", 0, inFrame("FrameCPQK"), {2040, 570, 9135, 315}, 81),
    text("TextCPQK", 1, inFrame("FrameCPQK"), {2040, 945, 9135, 315}, 82),
    text("TextCPQK", 2, inFrame("FrameCPQK"), {2040, 1305, 9135, 315}, 83),
    text("TextCPQK", 3, inFrame("FrameCPQK"), {2040, 1680, 9135, 315}, 84),
    text("TextCPQK", 4, inFrame("FrameCPQK"), {2040, 2040, 9135, 315}, 85),
    text("TextCPQK", 5, inFrame("FrameCPQK"), {2040, 2445, 9135, 630}, 86).multi(160),
    text("TextCPQK", 6, inFrame("FrameCPQK"), {2040, 3120, 9135, 615}, 87).multi(80),
    text("TextCPQK", 7, inFrame("FrameCPQK"), {2040, 3750, 9135, 315}, 88),
    text("TextCPQK", 8, inFrame("FrameCPQK"), {2040, 4080, 9135, 615}, 89).multi(80),
    label("LabelCPQK", 0, inFrame("FrameCPQK"), {120, 600, 1815, 255}, u"3.产品名称："),
    label("LabelCPQK", 8, inFrame("FrameCPQK"), {120, 4125, 1815, 255}, u"11.方法原理："),
    label("LabelCPQK", 7, inFrame("FrameCPQK"), {120, 3795, 1815, 255}, u"10.产品有效期："),
    label("LabelCPQK", 6, inFrame("FrameCPQK"), {120, 3120, 1815, 255}, u"9.预期用途："),
    label("LabelCPQK", 5, inFrame("FrameCPQK"), {120, 2445, 1815, 255}, u"8.主要组成成份："),
    label("LabelCPQK", 4, inFrame("FrameCPQK"), {120, 2070, 1815, 255}, u"7.包装规格："),
    label("LabelCPQK", 3, inFrame("FrameCPQK"), {120, 1710, 1815, 255}, u"6.其他名称："),
    label("LabelCPQK", 2, inFrame("FrameCPQK"), {120, 1335, 1815, 255}, u"5.商品名称："),
    label("LabelCPQK", 1, inFrame("FrameCPQK"), {120, 975, 1815, 255}, u"4.英文名称："),

    // page 1: the application items
    frame("FrameSQSX", onPage(0), {120, 480, 11295, 1215}, u"申请事项"),
    text("TextSQSX", 0, inFrame("FrameSQSX"), {8520, 840, 2655, 270}, 80).disabled().tagged(u"其他事项(QXSQXM4)"),
    check("CheckBGSX", 2, inFrame("FrameSQSX"), {7320, 840, 1095, 255}, u"其他", u"QXSQXM", 79),
    check("CheckBGSX", 1, inFrame("FrameSQSX"), {5040, 840, 1815, 255}, u"许可事项变更", u"QXSQXM", 78),
    check("CheckBGSX", 0, inFrame("FrameSQSX"), {2760, 840, 1815, 255}, u"登记事项变更", u"QXSQXM", 77),
    option("Option1", 0, inFrame("FrameSQSX"), {2760, 480, 2295, 255}, u"三类", u"CPLB", 74).selected(),
    option("Option1", 1, inFrame("FrameSQSX"), {5400, 480, 2295, 255}, u"二类", u"CPLB", 75),
    option("Option1", 2, inFrame("FrameSQSX"), {8040, 480, 2295, 255}, u"一类", u"CPLB", 76),
    label("LabelSQSX", 1, inFrame("FrameSQSX"), {120, 840, 2655, 255}, u"2.合并变更申请事项："),
    label("LabelSQSX", 0, inFrame("FrameSQSX"), {120, 480, 1815, 255}, u"1.注册分类："),
    label("LabelSJJDM", -1, onPage(0), {7920, 120, 1335, 255}, u"数据核对码："),

    // page 3: the list of application materials
    page(2, 17),
    frame("FrameZLQD", onPage(2), {120, 840, 11415, 7935}, u""),
    text("TextQTZL", 0, inFrame("FrameZLQD"), {1440, 3120, 9855, 315}, 143).limit(46).disabled().tagged(u"其他资料(QXSQXM5)"),
    check("CheckZLQD", 6, inFrame("FrameZLQD"), {120, 3120, 1335, 255}, u"7．其他", u"", 142),
    check("CheckZLQD", 5, inFrame("FrameZLQD"), {120, 2640, 11175, 255}, u"6．合并变更申请提交的资料", u"", 141),
    check("CheckZLQD", 4, inFrame("FrameZLQD"), {120, 2160, 11175, 255}, u"5．质量管理体系考核报告", u"", 140),
    check("CheckZLQD", 3, inFrame("FrameZLQD"), {120, 1680, 11175, 255}, u"4．重新注册产品与原注册产品有无变化的声明", u"", 139),
    check("CheckZLQD", 2, inFrame("FrameZLQD"), {120, 1200, 11175, 255},
          u"3．有关注册证有效期内产品质量、临床应用情况、不良事件情况的总结报告", u"", 138),
    check("CheckZLQD", 1, inFrame("FrameZLQD"), {120, 720, 11175, 255}, u"2．证明性文件", u"", 137),
    check("CheckZLQD", 0, inFrame("FrameZLQD"), {120, 240, 11175, 255}, u"1．境外体外诊断试剂重新注册申请表", u"", 136),
    label("LabelZLQD", -1, onPage(2), {3840, 240, 2775, 375}, u"注册申报资料清单").withFont(kListTitleFont),

    // page 2: the declaration
    page(1, 13),
    frame("FrameSM", onPage(1), {240, 4080, 11415, 8295}, u"申 明"),
    text("TextSM", 0, inFrame("FrameSM"), {2880, 1950, 8415, 1575}, 135).multi(),
    label("Label4", 0, inFrame("FrameSM"), {120, 480, 11175, 255}, u"27.我们保证：①本申请遵守《医疗器械监督管理条例》和《体外诊断试剂注册管理办法》等法律、法规"),
    label("Label4", 1, inFrame("FrameSM"), {120, 774, 11175, 255}, u"和规章的规定；②申请表内容及所提交资料均真实、来源合法，未侵犯他人的权益，其中试验研究的方"),
    label("Label4", 2, inFrame("FrameSM"), {120, 1068, 11175, 255}, u"法和数据均为本产品所采用的方法和由本产品得到的试验数据；③一并提交的电子文件与打印文件内容"),
    label("Label4", 3, inFrame("FrameSM"), {120, 1362, 11175, 255}, u"完全一致。"),
    label("Label4", 4, inFrame("FrameSM"), {120, 1656, 11175, 255}, u"    如查有不实之处，我们承担由此导致的一切法律后果。"),
    label("Label4", 5, inFrame("FrameSM"), {120, 1950, 11175, 255}, u"28.其他特别申明事项："),
    label("Label4", 6, inFrame("FrameSM"), {120, 4080, 11175, 255}, u"29.申请人名称、公章、法定代表人签名、签名日期："),
    label("Label4", 7, inFrame("FrameSM"), {120, 6360, 11175, 255}, u"30.代理人机构名称、公章、法定代表人（或机构负责人）签名、签名日期："),
    label("Label4", 8, inFrame("FrameSM"), {120, 7920, 11175, 255}, u"31.注册代理机构名称、公章、法定代表人（或机构负责人）签名、签名日期："),

    // page 2: the registration agency
    frame("FrameZCDLJG", onPage(1), {240, 120, 11415, 3735}, u"注册代理机构"),
    option("OptionJFJG", 2, inFrame("FrameZCDLJG"), {7920, 240, 2655, 255}, u"本机构负责缴费", u"", 125),
    text("TextZCDLJG", 2, inFrame("FrameZCDLJG"), {9000, 1080, 2295, 270}, 128),
    text("TextZCDLJG", 0, inFrame("FrameZCDLJG"), {1800, 720, 9495, 270}, 126),
    text("TextZCDLJG", 1, inFrame("FrameZCDLJG"), {1800, 1080, 6015, 315}, 127),
    text("TextZCDLJG", 8, inFrame("FrameZCDLJG"), {3360, 3120, 7935, 270}, 134),
    text("TextZCDLJG", 7, inFrame("FrameZCDLJG"), {2880, 2400, 8415, 270}, 133),
    text("TextZCDLJG", 5, inFrame("FrameZCDLJG"), {2880, 2040, 4935, 270}, 131),
    text("TextZCDLJG", 6, inFrame("FrameZCDLJG"), {9000, 2040, 2295, 270}, 132),
    text("TextZCDLJG", 3, inFrame("FrameZCDLJG"), {1800, 1560, 6015, 270}, 129),
    text("TextZCDLJG", 4, inFrame("FrameZCDLJG"), {9000, 1560, 2295, 270}, 130),
    label("Label3", 4, inFrame("FrameZCDLJG"), {7920, 1080, 975, 255}, u"邮政编码："),
    label("Label3", 7, inFrame("FrameZCDLJG"), {7920, 2040, 975, 255}, u"传真："),
    label("Label3", 5, inFrame("FrameZCDLJG"), {7920, 1560, 1095, 255}, u"职位："),
    label("Label3", 8, inFrame("FrameZCDLJG"), {1680, 2400, 1695, 255}, u"电子信箱："),
    label("Label3", 6, inFrame("FrameZCDLJG"), {1680, 2040, 1215, 255}, u"电话："),
    label("Label3", 3, inFrame("FrameZCDLJG"), {120, 3120, 3495, 255}, u"法定代表人或机构负责人："),
    label("Label3", 2, inFrame("FrameZCDLJG"), {120, 1680, 1455, 255}, u"26.联系人："),
    label("Label3", 0, inFrame("FrameZCDLJG"), {120, 720, 1455, 255}, u"24.机构名称："),
    label("Label3", 1, inFrame("FrameZCDLJG"), {120, 1200, 1455, 255}, u"25.注册地址："),

    // the window: viewport, scroll bar, tab strip and the two hidden header lines
    viewport(40),
    scrollBar(41),
    tabStrip(3),
    formTitle(u"境外体外诊断试剂重新注册申请表"),
    authorityLine(),
};

// Rows are keyed by array name and member index, never by row, and are listed in the paper form's
// item order. Label indexes do not follow these. TextSQR 1 is 国别, drawn at {9270, 855} beside
// LabelSQR 5. TextZCDLJG 8 is the legal representative, beside Label3 3 at the same top of 3120.
// Each array listed here runs from member 0 to n without gaps, as in kControls. TextSQSX and
// TextQTZL have no rows here; their title, in the same name(CODE) shape, sits on their control row
// through tagged().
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
    // the earlier certificate and the earlier change application
    {"TextXGQK", 0, u"注册证书号(YZCZ)"},
    {"TextXGQK", 1, u"批准日期(PZRQ)"},
    {"TextXGQK", 2, u"终止日期(JZRQ)"},
    {"TextXGQK", 3, u"受理号(SBBGSLH)"},
    {"TextXGQK", 4, u"批件编号(SBBGPJH)"},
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

// Exported through the header because the arrays sit in an anonymous namespace. A span built from
// a constexpr array is a constant expression, so it is constant-initialized before any dynamic
// initialization. That means frmSQB_JWCXZC::definition() reads a complete span whatever order the
// translation units start in. The span's size follows the array, so adding a row needs no count
// kept elsewhere.
const std::span<const ControlRow> kJwcxzcControls = kControls;
// Same for the titles: 44 rows, a count the span takes from the array.
const std::span<const FieldTitleRow> kJwcxzcFieldTitles = kFieldTitles;

} // namespace qv
