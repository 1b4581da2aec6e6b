// The tables of the overseas change form: every control in declared order, and
// the field titles of its text boxes. The declared order is the form's own and
// irregular: the pages come as 1, 4, 3, 2, and many arrays run out of index
// order; it fixes the order of the text boxes in the filing file.

#include "frmSQB_JWBG.h"

namespace qv {
namespace {

// Every row of the form in declared order, each built by a helper and refined by chained calls.
// Controls name their page by page()'s first argument through onPage, and their frame by its name
// through inFrame; here each frame's row comes before the rows that name it. The order fixes the
// filing file's order of text boxes: TextBGNR 0 to 2 come first, then TextCPQK 8 down to 0, then 9
// to 12. The two labels that stand alone, LabelSJJDM and LabelZLQD, take -1 where the others take
// an index.
constexpr ControlRow kControls[] = {
    // page 1
    page(0, 1).backColor(Background::Menu),

    // page 1: the change content
    frame("FrameBGNR", onPage(0), {120, 12480, 11295, 3975}, u"变更内容"),
    text("TextBGNR", 0, inFrame("FrameBGNR"), {3120, 600, 8055, 1095}, 41).multi(),
    text("TextBGNR", 1, inFrame("FrameBGNR"), {3120, 1680, 8055, 1095}, 42).multi(),
    text("TextBGNR", 2, inFrame("FrameBGNR"), {3120, 2760, 8055, 1095}, 43).multi(),
    label("LabelBGNR", 0, inFrame("FrameBGNR"), {120, 600, 2895, 255}, u"15.变更申请的内容："),
    label("LabelBGNR", 1, inFrame("FrameBGNR"), {120, 1680, 3015, 255}, u"16.原批准注册的相应内容："),
    label("LabelBGNR", 2, inFrame("FrameBGNR"), {120, 2880, 2895, 255}, u"17.变更申请理由："),

    // page 1: the product and its certificate
    frame("FrameCPQK", onPage(0), {120, 6120, 11295, 6255}, u"产品情况"),
    text("TextCPQK", 8, inFrame("FrameCPQK"), {2040, 4080, 9135, 615}, 32).multi(80),
    text("TextCPQK", 7, inFrame("FrameCPQK"), {2040, 3750, 9135, 315}, 31),
    text("TextCPQK", 6, inFrame("FrameCPQK"), {2040, 3120, 9135, 615}, 30).multi(80),
    text("TextCPQK", 5, inFrame("FrameCPQK"), {2040, 2445, 9135, 630}, 29).multi(160),
    text("TextCPQK", 4, inFrame("FrameCPQK"), {2040, 2040, 9135, 315}, 28),
    text("TextCPQK", 3, inFrame("FrameCPQK"), {2040, 1680, 9135, 315}, 27),
    text("TextCPQK", 2, inFrame("FrameCPQK"), {2040, 1305, 9135, 315}, 26),
    text("TextCPQK", 1, inFrame("FrameCPQK"), {2040, 960, 9135, 315}, 25),
    text("TextCPQK", 0, inFrame("FrameCPQK"), {2040, 570, 9135, 315}, 24),
    option("OptionYesNo", 0, inFrame("FrameCPQK"), {9480, 5880, 1695, 255}, u"否", u"", 40).selected(),
    check("CheckXG", 0, inFrame("FrameCPQK"), {1080, 5880, 1335, 255}, u"麻醉药品", u"JCXG", 37),
    check("CheckXG", 1, inFrame("FrameCPQK"), {2880, 5880, 1455, 255}, u"精神药品", u"JCXG", 38),
    check("CheckXG", 2, inFrame("FrameCPQK"), {4680, 5880, 1815, 255}, u"医疗用毒性药品", u"JCXG", 39),
    text("TextCPQK", 9, inFrame("FrameCPQK"), {3840, 4740, 7335, 315}, 33),
    text("TextCPQK", 10, inFrame("FrameCPQK"), {3840, 5150, 3375, 315}, 34),
    text("TextCPQK", 11, inFrame("FrameCPQK"), {8640, 5150, 2535, 315}, 35),
    text("TextCPQK", 12, inFrame("FrameCPQK"), {3840, 5520, 7335, 315}, 36),
    label("LabelCPQK", 1, inFrame("FrameCPQK"), {120, 960, 1815, 255}, u"4.英文名称："),
    label("LabelCPQK", 2, inFrame("FrameCPQK"), {120, 1335, 1815, 255}, u"5.商品名称："),
    label("LabelCPQK", 3, inFrame("FrameCPQK"), {120, 1710, 1815, 255}, u"6.其他名称："),
    label("LabelCPQK", 4, inFrame("FrameCPQK"), {120, 2070, 1815, 255}, u"7.包装规格："),
    label("LabelCPQK", 5, inFrame("FrameCPQK"), {120, 2445, 1815, 255}, u"8.主要组成成份："),
    label("LabelCPQK", 6, inFrame("FrameCPQK"), {120, 3120, 1815, 255}, u"9.预期用途："),
    label("LabelCPQK", 7, inFrame("FrameCPQK"), {120, 3795, 1815, 255}, u"10.产品有效期："),
    label("LabelCPQK", 8, inFrame("FrameCPQK"), {120, 4125, 1815, 255}, u"11.方法原理："),
    label("LabelCPQK", 0, inFrame("FrameCPQK"), {120, 600, 1815, 255}, u"3.产品名称："),
    label("LabelXGQK", 0, inFrame("FrameCPQK"), {120, 5880, 1815, 255}, u"14.与"),
    label("LabelXGQK", 1, inFrame("FrameCPQK"), {7080, 5880, 1815, 255}, u"检测相关"),
    label("LabelCPQK", 9, inFrame("FrameCPQK"), {120, 4800, 2415, 255}, u"12.医疗器械注册证书"),
    label("LabelCPQK", 10, inFrame("FrameCPQK"), {120, 5550, 2535, 255}, u"13.注册产品标准"),
    label("LabelCPQK", 11, inFrame("FrameCPQK"), {2640, 4800, 1215, 255}, u"编号"),
    label("LabelCPQK", 12, inFrame("FrameCPQK"), {2640, 5160, 1215, 255}, u"批准日期"),
    label("LabelCPQK", 13, inFrame("FrameCPQK"), {7440, 5160, 1575, 255}, u"有效期"),
    label("LabelCPQK", 14, inFrame("FrameCPQK"), {2640, 5550, 1215, 255}, u"编号"),

    // page 1: the check code
    verifyCode(onPage(0), {9480, 120, 1935, 270}, 100),

    // page 1: the application items; the item changes wait for their category
    frame("FrameSQSX", onPage(0), {120, 480, 11295, 5535}, u"申请事项"),
    text("TextSQSX", 0, inFrame("FrameSQSX"), {3480, 5130, 7695, 315}, 23)
        .limit(40)
        .disabled()
        .tagged(u"其他变更事项(QXSQXM4)"),
    check("CheckBGXKSX", 7, inFrame("FrameSQSX"), {3480, 4800, 7695, 255}, u"其他可能影响产品安全性、有效性的变更",
          u"QXSQXM3", 21).disabled(),
    check("CheckBGXKSX", 6, inFrame("FrameSQSX"), {3480, 4440, 7695, 255}, u"变更生产地址（生产场所的实质性变更）",
          u"QXSQXM3", 20).disabled(),
    check("CheckBGXKSX", 5, inFrame("FrameSQSX"), {3480, 4080, 7695, 255},
          u"增加临床适用范围，如增加临床适应症、增加临床测定用样本类型等", u"QXSQXM3", 19).disabled(),
    check("CheckBGXKSX", 4, inFrame("FrameSQSX"), {3480, 3720, 7695, 255}, u"变更产品储存条件和/或产品有效期",
          u"QXSQXM3", 18).disabled(),
    check("CheckBGXKSX", 3, inFrame("FrameSQSX"), {3480, 3360, 7695, 255},
          u"变更产品说明书中的内容，如变更或增加包装规格、增加适用机型等", u"QXSQXM3", 17).disabled(),
    check("CheckBGXKSX", 2, inFrame("FrameSQSX"), {3480, 3000, 7695, 255},
          u"变更注册产品标准中所设定的项目、指标、试验方法等", u"QXSQXM3", 16).disabled(),
    check("CheckBGXKSX", 1, inFrame("FrameSQSX"), {3480, 2640, 7695, 255}, u"变更检测条件及参考值（或参考范围）等",
          u"QXSQXM3", 15).disabled(),
    check("CheckBGXKSX", 0, inFrame("FrameSQSX"), {3480, 2280, 7695, 255}, u"变更生产过程中所用抗原、抗体等主要材料",
          u"QXSQXM3", 14).disabled(),
    check("CheckBGDJSX", 3, inFrame("FrameSQSX"), {3480, 1920, 5655, 255}, u"变更代理人", u"QXSQXM2", 12).disabled(),
    check("CheckBGDJSX", 2, inFrame("FrameSQSX"), {3480, 1560, 5655, 255}, u"变更注册代理机构", u"QXSQXM2", 11)
        .disabled(),
    check("CheckBGDJSX", 1, inFrame("FrameSQSX"), {3480, 1200, 5655, 255}, u"变更生产企业注册地址", u"QXSQXM2", 10)
        .disabled(),
    check("CheckBGDJSX", 0, inFrame("FrameSQSX"), {3480, 840, 5655, 255}, u"变更生产企业名称", u"QXSQXM2", 9)
        .disabled(),
    check("CheckBGSX", 2, inFrame("FrameSQSX"), {1560, 5160, 1815, 255}, u"其他", u"QXSQXM", 22),
    check("CheckBGSX", 1, inFrame("FrameSQSX"), {1560, 2280, 1815, 255}, u"许可事项变更", u"QXSQXM", 13),
    check("CheckBGSX", 0, inFrame("FrameSQSX"), {1560, 840, 1815, 255}, u"登记事项变更", u"QXSQXM", 8),
    option("Option1", 0, inFrame("FrameSQSX"), {1560, 480, 2295, 255}, u"三类", u"CPLB", 5).selected(),
    option("Option1", 1, inFrame("FrameSQSX"), {4680, 480, 2295, 255}, u"二类", u"CPLB", 6),
    option("Option1", 2, inFrame("FrameSQSX"), {7800, 480, 2295, 255}, u"一类", u"CPLB", 7),
    label("LabelSQSX", 1, inFrame("FrameSQSX"), {120, 840, 2655, 255}, u"2.变更事项："),
    label("LabelSQSX", 0, inFrame("FrameSQSX"), {120, 480, 1815, 255}, u"1.注册分类："),
    label("LabelSJJDM", -1, onPage(0), {7920, 120, 1335, 255}, u"数据核对码："),

    // page 4: the list of application materials; the sub-items of document 4
    // wait for it
    page(3, 4).backColor(Background::ButtonFace),
    frame("FrameZLQD", onPage(3), {120, 840, 11415, 7935}, u""),
    text("TextQTZL", 0, inFrame("FrameZLQD"), {1440, 7440, 9855, 315}, 99)
        .limit(46)
        .disabled()
        .tagged(u"其他资料(QXSQXM5)"),
    check("CheckZLQD", 21, inFrame("FrameZLQD"), {120, 7440, 1335, 255}, u"5．其他", u"", 98),
    check("CheckZLQD", 20, inFrame("FrameZLQD"), {795, 7080, 10500, 255},
          u"采用已批准的样本类型与增加的临床测定样本类型进行的对比实验资料", u"", 97).disabled(),
    check("CheckZLQD", 19, inFrame("FrameZLQD"), {795, 6738, 10500, 255}, u"针对增加的临床适应症所进行的临床试验资料",
          u"", 96).disabled(),
    check("CheckZLQD", 18, inFrame("FrameZLQD"), {795, 6396, 10500, 255}, u"针对增加的临床适应症所进行的分析性能资料",
          u"", 95).disabled(),
    check("CheckZLQD", 17, inFrame("FrameZLQD"), {795, 6054, 10500, 255},
          u"采用新的适用机型进行分析性能评估的试验资料", u"", 94).disabled(),
    check("CheckZLQD", 16, inFrame("FrameZLQD"), {795, 5712, 10500, 255},
          u"采用变更的包装规格产品进行分析性能评估的试验资料", u"", 93).disabled(),
    check("CheckZLQD", 0, inFrame("FrameZLQD"), {120, 240, 11175, 255}, u"1．境外体外诊断试剂变更申请表", u"", 77),
    check("CheckZLQD", 1, inFrame("FrameZLQD"), {120, 582, 11175, 255}, u"2．证明性文件", u"", 78),
    check("CheckZLQD", 2, inFrame("FrameZLQD"), {120, 924, 11175, 255}, u"3．有关登记事项变更的证明性文件", u"", 79),
    check("CheckZLQD", 3, inFrame("FrameZLQD"), {120, 1266, 11175, 255}, u"4．有关许可事项变更的技术资料", u"", 80),
    check("CheckZLQD", 4, inFrame("FrameZLQD"), {795, 1608, 10500, 255}, u"有关变更的试验资料", u"", 81).disabled(),
    check("CheckZLQD", 5, inFrame("FrameZLQD"), {795, 1950, 10500, 255}, u"有关变更的分析性能评估资料", u"", 82)
        .disabled(),
    check("CheckZLQD", 6, inFrame("FrameZLQD"), {795, 2292, 10500, 255}, u"有关变更的临床试验资料", u"", 83).disabled(),
    check("CheckZLQD", 7, inFrame("FrameZLQD"), {795, 2634, 10500, 255}, u"变更前的注册产品标准", u"", 84).disabled(),
    check("CheckZLQD", 8, inFrame("FrameZLQD"), {795, 2976, 10500, 255}, u"变更后的注册产品标准", u"", 85).disabled(),
    check("CheckZLQD", 9, inFrame("FrameZLQD"), {795, 3318, 10500, 255}, u"变更前的产品说明书", u"", 86).disabled(),
    check("CheckZLQD", 10, inFrame("FrameZLQD"), {795, 3660, 10500, 255}, u"变更后的产品说明书", u"", 87).disabled(),
    check("CheckZLQD", 11, inFrame("FrameZLQD"), {795, 4002, 10500, 255}, u"有关产品稳定性研究的试验资料", u"", 88)
        .disabled(),
    check("CheckZLQD", 12, inFrame("FrameZLQD"), {795, 4344, 10500, 255}, u"新生产场地质量管理体系考核报告", u"", 89)
        .disabled(),
    check("CheckZLQD", 13, inFrame("FrameZLQD"), {795, 4686, 10500, 255}, u"新生产场地质量管理体系自查报告", u"", 90)
        .disabled(),
    check("CheckZLQD", 14, inFrame("FrameZLQD"), {795, 5028, 10500, 255},
          u"新生产场地生产的产品进行分析性能评估的试验资料", u"", 91).disabled(),
    check("CheckZLQD", 15, inFrame("FrameZLQD"), {795, 5370, 10500, 255},
          u"采用增加的包装规格产品进行分析性能评估的试验资料", u"", 92).disabled(),
    label("LabelZLQD", -1, onPage(3), {3840, 240, 2775, 375}, u"注册申报资料清单").withFont(kListTitleFont),

    // page 3: the declaration
    page(2, 3).backColor(Background::ButtonFace),
    frame("FrameSM", onPage(2), {120, 240, 11415, 8295}, u"申 明"),
    text("TextSM", 0, inFrame("FrameSM"), {2880, 1950, 8415, 1575}, 76).multi(),
    label("Label4", 8, inFrame("FrameSM"), {120, 7920, 11175, 255},
          u"35.注册代理机构名称、公章、法定代表人（或机构负责人）签名、签名日期："),
    label("Label4", 7, inFrame("FrameSM"), {120, 6360, 11175, 255},
          u"34.代理人机构名称、公章、法定代表人（或机构负责人）签名、签名日期："),
    label("Label4", 6, inFrame("FrameSM"), {120, 4080, 11175, 255}, u"33.申请人名称、公章、法定代表人签名、签名日期："),
    label("Label4", 5, inFrame("FrameSM"), {120, 1950, 11175, 255}, u"32.其他特别申明事项："),
    label("Label4", 4, inFrame("FrameSM"), {120, 1656, 11175, 255}, u"    如查有不实之处，我们承担由此导致的一切法律后果。"),
    label("Label4", 3, inFrame("FrameSM"), {120, 1362, 11175, 255}, u"完全一致。"),
    label("Label4", 2, inFrame("FrameSM"), {120, 1068, 11175, 255},
          u"法和数据均为本产品所采用的方法和由本产品得到的试验数据；③一并提交的电子文件与打印文件内容"),
    label("Label4", 1, inFrame("FrameSM"), {120, 774, 11175, 255},
          u"和规章的规定；②申请表内容及所提交资料均真实、来源合法，未侵犯他人的权益，其中试验研究的方"),
    label("Label4", 0, inFrame("FrameSM"), {120, 480, 11175, 255},
          u"31.我们保证：①本申请遵守《医疗器械监督管理条例》和《体外诊断试剂注册管理办法》等法律、法规"),

    // page 2: the registration agency
    page(1, 2).backColor(Background::ButtonFace),
    frame("FrameZCDLJG", onPage(1), {120, 8280, 11295, 4335}, u"注册代理机构"),
    text("TextZCDLJG", 4, inFrame("FrameZCDLJG"), {9000, 1560, 2175, 270}, 71),
    text("TextZCDLJG", 3, inFrame("FrameZCDLJG"), {1800, 1560, 6015, 270}, 70),
    text("TextZCDLJG", 6, inFrame("FrameZCDLJG"), {9000, 2040, 2175, 270}, 73),
    text("TextZCDLJG", 5, inFrame("FrameZCDLJG"), {2880, 2040, 4935, 270}, 72),
    text("TextZCDLJG", 7, inFrame("FrameZCDLJG"), {2880, 2400, 8295, 270}, 74),
    text("TextZCDLJG", 8, inFrame("FrameZCDLJG"), {3360, 3120, 7815, 270}, 75),
    text("TextZCDLJG", 1, inFrame("FrameZCDLJG"), {1800, 1080, 6015, 315}, 68),
    text("TextZCDLJG", 0, inFrame("FrameZCDLJG"), {1800, 720, 9375, 270}, 67),
    text("TextZCDLJG", 2, inFrame("FrameZCDLJG"), {9000, 1080, 2175, 270}, 69),
    option("OptionJFJG", 2, inFrame("FrameZCDLJG"), {7920, 240, 2655, 255}, u"本机构负责缴费", u"JFJG", 66),
    label("Label3", 1, inFrame("FrameZCDLJG"), {120, 1200, 1455, 255}, u"28.注册地址："),
    label("Label3", 0, inFrame("FrameZCDLJG"), {120, 720, 1455, 255}, u"27.机构名称："),
    label("Label3", 2, inFrame("FrameZCDLJG"), {120, 1680, 1455, 255}, u"29.联系人："),
    label("Label3", 3, inFrame("FrameZCDLJG"), {120, 3120, 3495, 255}, u"30.法定代表人或机构负责人："),
    label("Label3", 6, inFrame("FrameZCDLJG"), {1680, 2040, 1215, 255}, u"电话："),
    label("Label3", 8, inFrame("FrameZCDLJG"), {1680, 2400, 1695, 255}, u"电子信箱："),
    label("Label3", 5, inFrame("FrameZCDLJG"), {7920, 1560, 1095, 255}, u"职位："),
    label("Label3", 7, inFrame("FrameZCDLJG"), {7920, 2040, 975, 255}, u"传真："),
    label("Label3", 4, inFrame("FrameZCDLJG"), {7920, 1080, 975, 255}, u"邮政编码："),

    // page 2: the agent
    frame("FrameDLR", onPage(1), {120, 4200, 11295, 3855}, u"代理人"),
    text("TextDLR", 8, inFrame("FrameDLR"), {3360, 2880, 7815, 315}, 65),
    text("TextDLR", 7, inFrame("FrameDLR"), {3000, 2160, 8175, 315}, 64),
    text("TextDLR", 5, inFrame("FrameDLR"), {3000, 1800, 4935, 315}, 62),
    text("TextDLR", 6, inFrame("FrameDLR"), {9270, 1800, 1905, 315}, 63),
    text("TextDLR", 4, inFrame("FrameDLR"), {9270, 1440, 1905, 315}, 61),
    text("TextDLR", 2, inFrame("FrameDLR"), {9270, 1080, 1905, 315}, 59),
    text("TextDLR", 3, inFrame("FrameDLR"), {1680, 1440, 6255, 315}, 60),
    text("TextDLR", 1, inFrame("FrameDLR"), {1680, 1080, 6255, 315}, 58),
    text("TextDLR", 0, inFrame("FrameDLR"), {1680, 720, 9495, 315}, 57),
    option("OptionJFJG", 1, inFrame("FrameDLR"), {8040, 240, 2655, 255}, u"本机构负责缴费", u"JFJG", 56),
    label("LabelDLR", 3, inFrame("FrameDLR"), {120, 2880, 3135, 255}, u"26.法定代表人或机构负责人："),
    label("LabelDLR", 2, inFrame("FrameDLR"), {120, 1365, 2175, 255}, u"25.联系人："),
    label("LabelDLR", 1, inFrame("FrameDLR"), {120, 1035, 2175, 255}, u"24.注册地址："),
    label("LabelDLR", 0, inFrame("FrameDLR"), {120, 720, 2175, 255}, u"23.名    称："),
    label("LabelDLR", 4, inFrame("FrameDLR"), {8040, 1080, 1215, 255}, u"邮政编码："),
    label("LabelDLR", 7, inFrame("FrameDLR"), {8040, 1800, 1215, 255}, u"传真："),
    label("LabelDLR", 5, inFrame("FrameDLR"), {8040, 1440, 1215, 255}, u"职位："),
    label("LabelDLR", 8, inFrame("FrameDLR"), {1680, 2160, 1695, 255}, u"电子信箱："),
    label("LabelDLR", 6, inFrame("FrameDLR"), {1680, 1800, 1215, 255}, u"电话："),

    // page 2: the applicant
    frame("FrameSQR", onPage(1), {120, 120, 11295, 3975}, u"申请人"),
    option("OptionJFJG", 0, inFrame("FrameSQR"), {8040, 240, 2655, 255}, u"本机构负责缴费", u"JFJG", 44),
    text("TextSQR", 10, inFrame("FrameSQR"), {3360, 3015, 7815, 315}, 55),
    text("TextSQR", 9, inFrame("FrameSQR"), {3000, 2655, 8175, 315}, 54),
    text("TextSQR", 7, inFrame("FrameSQR"), {3000, 2295, 4935, 315}, 52),
    text("TextSQR", 8, inFrame("FrameSQR"), {9270, 2295, 1905, 315}, 53),
    text("TextSQR", 6, inFrame("FrameSQR"), {9270, 1935, 1905, 315}, 51),
    text("TextSQR", 4, inFrame("FrameSQR"), {9270, 1575, 1905, 315}, 49),
    text("TextSQR", 5, inFrame("FrameSQR"), {1680, 1935, 6255, 315}, 50),
    text("TextSQR", 3, inFrame("FrameSQR"), {1680, 1575, 6255, 315}, 48),
    text("TextSQR", 2, inFrame("FrameSQR"), {1680, 1215, 9495, 315}, 47),
    text("TextSQR", 1, inFrame("FrameSQR"), {9270, 855, 1905, 315}, 46),
    text("TextSQR", 0, inFrame("FrameSQR"), {1680, 855, 6255, 315}, 45),
    label("LabelSQR", 5, inFrame("FrameSQR"), {8040, 855, 1335, 255}, u"国别 地区："),
    label("LabelSQR", 6, inFrame("FrameSQR"), {8040, 1575, 1215, 255}, u"邮政编码："),
    label("LabelSQR", 9, inFrame("FrameSQR"), {8040, 2295, 1215, 255}, u"传真："),
    label("LabelSQR", 7, inFrame("FrameSQR"), {8040, 1935, 1215, 255}, u"职位："),
    label("LabelSQR", 10, inFrame("FrameSQR"), {1680, 2655, 1695, 255}, u"电子信箱："),
    label("LabelSQR", 8, inFrame("FrameSQR"), {1680, 2295, 1215, 255}, u"电话："),
    label("LabelSQR", 4, inFrame("FrameSQR"), {120, 3015, 3255, 255}, u"22.法定代表人："),
    label("LabelSQR", 3, inFrame("FrameSQR"), {120, 1935, 1815, 255}, u"21.联系人："),
    label("LabelSQR", 2, inFrame("FrameSQR"), {120, 1575, 1815, 255}, u"20.生产地址："),
    label("LabelSQR", 1, inFrame("FrameSQR"), {120, 1215, 1815, 255}, u"19.注册地址："),
    label("LabelSQR", 0, inFrame("FrameSQR"), {120, 870, 1815, 255}, u"18.生产企业："),

    // the window: viewport, scroll bar, tab strip and the two hidden header lines
    viewport(101),
    scrollBar(102),
    tabStrip(0),
    formTitle(u"境外体外诊断试剂变更申请表"),
    authorityLine(),
};

// The titles of the text boxes, keyed by array name and index, the pair each text row of kControls
// carries. They are grouped by party and run in index order, which is not the order of kControls.
// TextSQSX and TextQTZL are not here: each carries its title in tagged() instead, so every text
// row has a title one way or the other. A title follows the box, not the label of the same index:
// TextDLR 2 stands beside LabelDLR 4, 邮政编码, and its title is 邮政编码 too. A title can also differ
// from its label's words, as TextCPQK 5 shows: 主要成份 here, 主要组成成份 on its label.
constexpr FieldTitleRow kFieldTitles[] = {
    // the product and its certificate
    {"TextCPQK", 0, u"产品名称(CPMC)"},
    {"TextCPQK", 1, u"英文名称(CPMCYW)"},
    {"TextCPQK", 2, u"商品名称(SPMC)"},
    {"TextCPQK", 3, u"其他名称(QTMC)"},
    {"TextCPQK", 4, u"包装规格(GGXH)"},
    {"TextCPQK", 5, u"主要成份(XNJG)"},
    {"TextCPQK", 6, u"预期用途(SYFW)"},
    {"TextCPQK", 7, u"产品有效期(YXQ)"},
    {"TextCPQK", 8, u"方法原理(CPJJ)"},
    {"TextCPQK", 9, u"医疗器械注册证书编号(YZCZ)"},
    {"TextCPQK", 10, u"医疗器械注册证书批准日期(PZRQ)"},
    {"TextCPQK", 11, u"医疗器械注册证书有效期(JZRQ)"},
    {"TextCPQK", 12, u"注册产品标准编号(ZXBCMC)"},
    // the change content
    {"TextBGNR", 0, u"变更申请内容(QXBGNR)"},
    {"TextBGNR", 1, u"原批准注册的相应内容(YPZZCNR)"},
    {"TextBGNR", 2, u"变更申请理由(BGSQLY)"},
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

// The only names other files have for these tables, since the arrays sit in an unnamed namespace.
// The span views the array in place and copies nothing, and the array's static storage outlives
// every user. Its length is the number of rows, fixed when the program is built.
const std::span<const ControlRow> kJwbgControls = kControls;
// The field titles exposed the same way, as a fixed-length view of the array. Their order is not
// the filing order, which kJwbgControls alone sets.
const std::span<const FieldTitleRow> kJwbgFieldTitles = kFieldTitles;

} // namespace qv
