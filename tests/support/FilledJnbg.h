#pragma once
// The domestic change form filled in as the golden file jnbg_filled.xml describes it: all three
// change categories ticked, with "变更生产企业注册地址", two licensing items and an "其他" text;
// "精神药品" as the controlled drug; documents 1, 2, 4 (with sub-documents 4, 9, 10, 11) and
// "5．其他" with its text; a line break in the change content, "&" and "<" in the trade name,
// "]]>" in the English name; every other text box a short value of its own; check code ZXCVBN14.
// Categories and documents are ticked before the items they enable.

#include "ApplicationForm.h"

namespace qv::test {

inline void fillDomesticChange(ApplicationForm &f)
{
    auto tick = [&](const char *array, int i) {
        f.checkBox(QString::fromLatin1(array), i)->setValue(1);
    };
    auto set = [&](const char *array, int i, const QString &text) {
        f.textBox(QString::fromLatin1(array), i)->setText(text);
    };

    f.optionButton(QStringLiteral("Option1"), 0)->setValue(true);
    tick("CheckBGSX", 0);
    tick("CheckBGSX", 1);
    tick("CheckBGSX", 2);
    tick("CheckBGDJSX", 1);
    tick("CheckBGXKSX", 1);
    tick("CheckBGXKSX", 4);
    set("TextSQSX", 0, QStringLiteral("变更产品标签样式"));
    tick("CheckXG", 1);
    f.optionButton(QStringLiteral("OptionJFJG"), 0)->setValue(true);

    for (int i : {0, 1, 3})
        tick("CheckZLQD", i);
    for (int i : {4, 9, 10, 11})
        tick("CheckZLQD", i);
    tick("CheckZLQD", 21);
    set("TextQTZL", 0, QStringLiteral("稳定性研究原始记录"));

    set("TextBGNR", 0, QStringLiteral("延长产品有效期\r\n增加包装规格"));
    set("TextBGNR", 1, QStringLiteral("有效期12个月，包装规格96人份/盒"));
    set("TextBGNR", 2, QStringLiteral("稳定性研究支持延长有效期"));

    set("TextCPQK", 0, QStringLiteral("丙型肝炎病毒抗体检测试剂盒（酶联免疫法）"));
    set("TextCPQK", 1, QStringLiteral("HCV Ab Kit ]]> EIA"));
    set("TextCPQK", 2, QStringLiteral("Probe A&B <v2>"));
    set("TextCPQK", 3, QStringLiteral("丙肝抗体试剂盒"));
    set("TextCPQK", 4, QStringLiteral("48人份/盒"));
    set("TextCPQK", 5, QStringLiteral("包被板、酶结合物、显色剂"));
    set("TextCPQK", 6, QStringLiteral("用于体外定性检测人血清中的丙型肝炎病毒抗体"));
    set("TextCPQK", 7, QStringLiteral("18个月"));
    set("TextCPQK", 8, QStringLiteral("间接法"));
    set("TextCPQK", 9, QStringLiteral("国食药监械（准）字2010第3400123号"));
    set("TextCPQK", 10, QStringLiteral("2010-03-15"));
    set("TextCPQK", 11, QStringLiteral("2014-03-14"));
    set("TextCPQK", 12, QStringLiteral("YZB/国 1234-2010"));

    set("TextSQR", 0, QStringLiteral("上海示例诊断试剂有限公司"));
    set("TextSQR", 1, QStringLiteral("上海市浦东新区张江路100号"));
    set("TextSQR", 2, QStringLiteral("上海市浦东新区科苑路200号"));
    set("TextSQR", 3, QStringLiteral("201203"));
    set("TextSQR", 4, QStringLiteral("王五"));
    set("TextSQR", 5, QStringLiteral("注册经理"));
    set("TextSQR", 6, QStringLiteral("021-50001111"));
    set("TextSQR", 7, QStringLiteral("021-50001112"));
    set("TextSQR", 8, QStringLiteral("ra@example.com.cn"));
    set("TextSQR", 9, QStringLiteral("赵六"));

    set("TextSM", 0, QStringLiteral("本申请无其他特别申明事项"));

    f.textVerifyCode()->setText(QStringLiteral("ZXCVBN14"));
}

} // namespace qv::test
