#pragma once
// The domestic re-registration form filled in as the golden file
// jncxzc_filled.xml describes it: merged change items "登记事项变更" and
// "其他" (with its text), earlier change applications "许可事项变更" and
// "其他", controlled drugs "麻醉药品" and "医疗用毒性药品" (so "否" is
// cleared), documents 1, 3, 4 and 7 (with its text) ticked, every text box
// filled: a three-line composition, "&" and "<" in the maker's name, "]]>" in
// the English name, a trade name of spaces only; check code "KQHDWA38".

#include "ApplicationForm.h"

namespace qv::test {

inline void fillDomesticReregistration(ApplicationForm &f)
{
    auto set = [&](const char *array, int i, const QString &text) {
        f.textBox(QString::fromLatin1(array), i)->setText(text);
    };
    auto tick = [&](const char *array, int i) {
        f.checkBox(QString::fromLatin1(array), i)->setValue(1);
    };

    // Item 2: "其他" enables its text box, so it is ticked first.
    tick("CheckBGSX", 0);
    tick("CheckBGSX", 2);
    set("TextSQSX", 0, QStringLiteral("说明书文字修改"));

    // Items 3 to 11.
    set("TextCPQK", 0, QStringLiteral("丙型肝炎病毒抗体检测试剂盒（酶联免疫法）"));
    set("TextCPQK", 1, QStringLiteral("Anti-HCV ELISA Kit ]]> v2"));
    set("TextCPQK", 2, QStringLiteral("   "));
    set("TextCPQK", 3, QStringLiteral("无"));
    set("TextCPQK", 4, QStringLiteral("48人份/盒"));
    set("TextCPQK", 5, QStringLiteral("包被板\r\n酶结合物\r\n显色液"));
    set("TextCPQK", 6, QStringLiteral("用于体外定性检测人血清中的丙型肝炎病毒抗体"));
    set("TextCPQK", 7, QStringLiteral("18个月"));
    set("TextCPQK", 8, QStringLiteral("间接法"));

    // Items 12 to 14.
    tick("CheckXG", 0);
    tick("CheckXG", 2);
    set("TextXGQK", 0, QStringLiteral("国食药监械（准）字2009第3400123号"));
    set("TextXGQK", 1, QStringLiteral("2009-07-01"));
    set("TextXGQK", 2, QStringLiteral("2013-06-30"));
    tick("CheckSBGBGSX", 1);
    tick("CheckSBGBGSX", 2);
    set("TextXGQK", 3, QStringLiteral("CQZ1100123"));
    set("TextXGQK", 4, QStringLiteral("BG20110457"));

    // Items 15 to 20.
    set("TextSQR", 0, QStringLiteral("上海示例诊断技术有限公司 & Co <Ltd>"));
    set("TextSQR", 1, QStringLiteral("沪食药监械生产许20120005号"));
    set("TextSQR", 2, QStringLiteral("上海市浦东新区张江路100号"));
    set("TextSQR", 11, QStringLiteral("201203"));
    set("TextSQR", 3, QStringLiteral("上海市闵行区工业园路18号"));
    set("TextSQR", 4, QStringLiteral("201100"));
    set("TextSQR", 5, QStringLiteral("王五"));
    set("TextSQR", 6, QStringLiteral("注册经理"));
    set("TextSQR", 7, QStringLiteral("021-87654321"));
    set("TextSQR", 8, QStringLiteral("021-87654322"));
    set("TextSQR", 9, QStringLiteral("ra@example.com.cn"));
    set("TextSQR", 10, QStringLiteral("赵六"));

    f.textVerifyCode()->setText(QStringLiteral("KQHDWA38"));

    // Page 2: item 22 and the document list; "7．其他" enables its text box.
    set("TextSM", 0, QStringLiteral("无其他特别申明事项。"));
    for (int i : {0, 2, 3, 6})
        tick("CheckZLQD", i);
    set("TextQTZL", 0, QStringLiteral("原注册证复印件"));
}

} // namespace qv::test
