#pragma once
// The overseas change form filled in as the golden file jwbg_filled.xml describes
// it: product class "一类"; the change categories "登记事项变更" (with "变更注册代理机构"
// and "变更代理人"), "许可事项变更" (with one licensing item) and "其他" (with its text);
// "精神药品" ticked; the registration agency pays; documents 4, two of its sub-items
// and "5．其他" (with its text) handed in; every text box a distinct value, among
// them one with "&" and "<", one with "]]>" and one with a line break; check code
// "POIUYT15". A controlling box is always ticked before the boxes it enables.

#include "ApplicationForm.h"

namespace qv::test {

inline void fillOverseasChange(ApplicationForm &f)
{
    auto set = [&](const char *array, int i, const QString &text) {
        f.textBox(QString::fromLatin1(array), i)->setText(text);
    };
    auto tick = [&](const char *array, int i) {
        f.checkBox(QString::fromLatin1(array), i)->setValue(1);
    };

    // Application items.
    f.optionButton(QStringLiteral("Option1"), 2)->setValue(true);
    tick("CheckBGSX", 0);
    tick("CheckBGDJSX", 2);
    tick("CheckBGDJSX", 3);
    tick("CheckBGSX", 1);
    tick("CheckBGXKSX", 3);
    tick("CheckBGSX", 2);
    set("TextSQSX", 0, QStringLiteral("变更售后服务机构"));

    // Product.
    set("TextCPQK", 0, QStringLiteral("人绒毛膜促性腺激素检测试剂盒"));
    set("TextCPQK", 1, QStringLiteral("hCG Test Kit ]]> v2"));
    set("TextCPQK", 2, QStringLiteral("快检"));
    set("TextCPQK", 3, QStringLiteral("无"));
    set("TextCPQK", 4, QStringLiteral("25人份/盒"));
    set("TextCPQK", 5, QStringLiteral("检测卡\r\n样本稀释液"));
    set("TextCPQK", 6, QStringLiteral("用于体外定性检测尿液中的hCG"));
    set("TextCPQK", 7, QStringLiteral("18个月"));
    set("TextCPQK", 8, QStringLiteral("胶体金免疫层析法"));
    set("TextCPQK", 9, QStringLiteral("国食药监械（进）字2009第3400123号"));
    set("TextCPQK", 10, QStringLiteral("2009-05-20"));
    set("TextCPQK", 11, QStringLiteral("2013-05-19"));
    set("TextCPQK", 12, QStringLiteral("YZB/GER 0123-2009"));
    tick("CheckXG", 1);

    // Change content.
    set("TextBGNR", 0, QStringLiteral("变更代理人及包装规格"));
    set("TextBGNR", 1, QStringLiteral("原代理人：上海旧代理有限公司"));
    set("TextBGNR", 2, QStringLiteral("原代理协议到期"));

    // Applicant.
    set("TextSQR", 0, QStringLiteral("Rhein Diagnostik GmbH & Co <KG>"));
    set("TextSQR", 1, QStringLiteral("德国"));
    set("TextSQR", 2, QStringLiteral("Rheinstrasse 5, Bonn"));
    set("TextSQR", 3, QStringLiteral("Werkstrasse 12, Koeln"));
    set("TextSQR", 4, QStringLiteral("50667"));
    set("TextSQR", 5, QStringLiteral("Anna Weber"));
    set("TextSQR", 6, QStringLiteral("注册经理"));
    set("TextSQR", 7, QStringLiteral("+49-221-100200"));
    set("TextSQR", 8, QStringLiteral("+49-221-100201"));
    set("TextSQR", 9, QStringLiteral("reg@rhein-dx.de"));
    set("TextSQR", 10, QStringLiteral("Karl Schmidt"));

    // Agent.
    set("TextDLR", 0, QStringLiteral("上海示例医疗器械有限公司"));
    set("TextDLR", 1, QStringLiteral("上海市浦东新区张江路100号"));
    set("TextDLR", 2, QStringLiteral("201203"));
    set("TextDLR", 3, QStringLiteral("王五"));
    set("TextDLR", 4, QStringLiteral("法规专员"));
    set("TextDLR", 5, QStringLiteral("021-50001000"));
    set("TextDLR", 6, QStringLiteral("021-50001001"));
    set("TextDLR", 7, QStringLiteral("ra@sh-example.cn"));
    set("TextDLR", 8, QStringLiteral("赵六"));

    // Registration agency, which pays the fees.
    f.optionButton(QStringLiteral("OptionJFJG"), 2)->setValue(true);
    set("TextZCDLJG", 0, QStringLiteral("北京示例注册代理有限公司"));
    set("TextZCDLJG", 1, QStringLiteral("北京市朝阳区建国路88号"));
    set("TextZCDLJG", 2, QStringLiteral("100022"));
    set("TextZCDLJG", 3, QStringLiteral("孙七"));
    set("TextZCDLJG", 4, QStringLiteral("项目经理"));
    set("TextZCDLJG", 5, QStringLiteral("010-65001000"));
    set("TextZCDLJG", 6, QStringLiteral("010-65001001"));
    set("TextZCDLJG", 7, QStringLiteral("agent@bj-example.cn"));
    set("TextZCDLJG", 8, QStringLiteral("周八"));

    // Declaration.
    set("TextSM", 0, QStringLiteral("本次变更不涉及其他事项"));

    // Documents.
    tick("CheckZLQD", 3);
    tick("CheckZLQD", 8);
    tick("CheckZLQD", 10);
    tick("CheckZLQD", 21);
    set("TextQTZL", 0, QStringLiteral("新代理人授权书"));

    f.textVerifyCode()->setText(QStringLiteral("POIUYT15"));
}

} // namespace qv::test
