#pragma once
// The overseas re-registration form filled in as the golden file jwcxzc_filled.xml
// describes it: class "二类"; change items "登记事项变更" and "其他" (with its text);
// earlier change application "许可事项变更"; controlled drug "医疗用毒性药品"; the
// agent pays; documents 1, 4 and 7 (with its text) ticked; every text box a distinct
// value, among them one with "&" and "<", one with "]]>" and the main composition
// over two lines; check code "QWERTY13".

#include "ApplicationForm.h"

namespace qv::test {

inline void fillOverseasReregistration(ApplicationForm &f)
{
    auto set = [&](const QString &array, int i, const QString &text) {
        f.textBox(array, i)->setText(text);
    };
    const QString dlr = QStringLiteral("TextDLR");
    const QString sqr = QStringLiteral("TextSQR");
    const QString xgqk = QStringLiteral("TextXGQK");
    const QString cpqk = QStringLiteral("TextCPQK");
    const QString zcdljg = QStringLiteral("TextZCDLJG");

    // Choices; each controller is ticked before the box it enables gets its text.
    f.optionButton(QStringLiteral("Option1"), 1)->setValue(true);
    f.checkBox(QStringLiteral("CheckBGSX"), 0)->setValue(1);
    f.checkBox(QStringLiteral("CheckBGSX"), 2)->setValue(1);
    f.checkBox(QStringLiteral("CheckSBGBGSX"), 1)->setValue(1);
    f.checkBox(QStringLiteral("CheckXG"), 2)->setValue(1);
    f.optionButton(QStringLiteral("OptionJFJG"), 1)->setValue(true);
    for (int i : {0, 3, 6})
        f.checkBox(QStringLiteral("CheckZLQD"), i)->setValue(1);

    // Text boxes, in the order of the file.
    set(dlr, 8, QStringLiteral("王立新"));
    set(dlr, 7, QStringLiteral("agent@example.cn"));
    set(dlr, 5, QStringLiteral("021-61234567"));
    set(dlr, 6, QStringLiteral("021-61234568"));
    set(dlr, 4, QStringLiteral("注册经理"));
    set(dlr, 2, QStringLiteral("200120"));
    set(dlr, 3, QStringLiteral("赵敏"));
    set(dlr, 1, QStringLiteral("上海市浦东新区世纪大道100号"));
    set(dlr, 0, QStringLiteral("上海示例医疗器械代理有限公司"));
    set(sqr, 0, QStringLiteral("Nordlicht Diagnostik GmbH & Co. <KG>"));
    set(sqr, 1, QStringLiteral("德国"));
    set(sqr, 2, QStringLiteral("Hauptstrasse 12, 10115 Berlin"));
    set(sqr, 3, QStringLiteral("Werkstrasse 7, 20095 Hamburg"));
    set(sqr, 5, QStringLiteral("Anna Weber"));
    set(sqr, 4, QStringLiteral("20095"));
    set(sqr, 6, QStringLiteral("Regulatory Manager"));
    set(sqr, 8, QStringLiteral("+49-30-1234568"));
    set(sqr, 7, QStringLiteral("+49-30-1234567"));
    set(sqr, 9, QStringLiteral("ra@nordlicht.example"));
    set(sqr, 10, QStringLiteral("Klaus Fischer"));
    f.textVerifyCode()->setText(QStringLiteral("QWERTY13"));
    set(xgqk, 4, QStringLiteral("批件2012第0456号"));
    set(xgqk, 3, QStringLiteral("CQZ1200789"));
    set(xgqk, 2, QStringLiteral("2014-05-31"));
    set(xgqk, 1, QStringLiteral("2010-06-01"));
    set(xgqk, 0, QStringLiteral("国食药监械（进）字2010第3400123号"));
    set(cpqk, 0, QStringLiteral("丙型肝炎病毒抗体检测试剂盒（化学发光法）"));
    set(cpqk, 1, QStringLiteral("Anti-HCV CLIA Kit ]]> v2"));
    set(cpqk, 2, QStringLiteral("诺德HCV"));
    set(cpqk, 3, QStringLiteral("无"));
    set(cpqk, 4, QStringLiteral("100测试/盒"));
    set(cpqk, 5, QStringLiteral("磁微粒试剂\r\n发光底物"));
    set(cpqk, 6, QStringLiteral("用于体外定性检测人血清中的丙型肝炎病毒抗体"));
    set(cpqk, 7, QStringLiteral("18个月"));
    set(cpqk, 8, QStringLiteral("间接法化学发光免疫分析"));
    set(QStringLiteral("TextSQSX"), 0, QStringLiteral("变更代理人"));
    set(QStringLiteral("TextQTZL"), 0, QStringLiteral("原注册证复印件"));
    set(QStringLiteral("TextSM"), 0, QStringLiteral("无其他特别申明事项"));
    set(zcdljg, 2, QStringLiteral("100022"));
    set(zcdljg, 0, QStringLiteral("北京示例注册咨询有限公司"));
    set(zcdljg, 1, QStringLiteral("北京市朝阳区建国路88号"));
    set(zcdljg, 8, QStringLiteral("孙立"));
    set(zcdljg, 7, QStringLiteral("agency@example.cn"));
    set(zcdljg, 5, QStringLiteral("010-65123456"));
    set(zcdljg, 6, QStringLiteral("010-65123457"));
    set(zcdljg, 3, QStringLiteral("周洁"));
    set(zcdljg, 4, QStringLiteral("项目主管"));
}

} // namespace qv::test
