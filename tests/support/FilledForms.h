/*
 * Fills two registration forms with fixed test values. The domestic form sets each text box by its
 * array name and index, then the check code and ticked boxes. The overseas form sets its option
 * buttons and check boxes first, then fills every text box through fillByElement. There, a few
 * named filing elements get fixed values, and each other box gets its element name followed by
 * "值".
 */
#pragma once
// The domestic registration form filled in as the golden file jnzc_filled.xml
// describes it.

#include "ApplicationForm.h"

namespace qv::test {

inline void fillDomesticRegistration(ApplicationForm &f)
{
    auto set = [&](const char *array, int i, const QString &text) {
        f.textBox(QString::fromLatin1(array), i)->setText(text);
    };
    set("TextSQR", 2, QStringLiteral("北京市海淀区中关村大街1号"));
    set("TextSQR", 0, QStringLiteral("北京示例生物技术有限公司 & Co <Ltd>"));
    set("TextSQR", 1, QStringLiteral("京药管械生产许20100001号"));
    set("TextSQR", 3, QStringLiteral("北京市昌平区科技园路8号"));
    set("TextSQR", 5, QStringLiteral("张三"));
    set("TextSQR", 4, QStringLiteral("102200"));
    set("TextSQR", 6, QStringLiteral("注册专员"));
    set("TextSQR", 8, QStringLiteral("010-12345679"));
    set("TextSQR", 7, QStringLiteral("010-12345678"));
    set("TextSQR", 9, QStringLiteral("reg@example.cn"));
    set("TextSQR", 10, QStringLiteral("李四"));
    set("TextSQR", 11, QStringLiteral("100080"));
    // The check code box is reached through its own accessor, not through a named array and index.
    f.textVerifyCode()->setText(QStringLiteral("KQHDWA37"));
    set("TextCPQK", 0, QStringLiteral("乙型肝炎病毒表面抗原检测试剂盒（酶联免疫法）"));
    set("TextCPQK", 1, QStringLiteral("HBsAg ELISA Kit ]]> test"));
    set("TextCPQK", 2, QStringLiteral("   "));
    set("TextCPQK", 3, QStringLiteral("无"));
    set("TextCPQK", 4, QStringLiteral("96人份/盒"));
    set("TextCPQK", 5, QStringLiteral("包被板\r\n酶结合物\r\n显色剂A、B"));
    set("TextCPQK", 6, QStringLiteral("用于体外定性检测人血清中的乙型肝炎病毒表面抗原"));
    set("TextCPQK", 7, QStringLiteral("12个月"));
    set("TextCPQK", 8, QStringLiteral("双抗体夹心法"));
    f.checkBox(QStringLiteral("CheckXG"), 0)->setValue(1);
    f.checkBox(QStringLiteral("CheckXG"), 2)->setValue(1);
    // Ticks entries 0, 1, 3 and 15 of the document list.
    for (int i : {0, 1, 3, 15})
        f.checkBox(QStringLiteral("CheckZLQD"), i)->setValue(1);
    set("TextQTZL", 0, QStringLiteral("补充说明材料"));
    set("TextSM", 0, QStringLiteral("无特别申明事项。泰文字符") + QChar(0x0E01) + QStringLiteral("不在代码页中"));
}

} // namespace qv::test

#include "TextRoutines.h"

#include <functional>

namespace qv::test {

// Sets every text box of a form from its filing element.
inline void fillByElement(ApplicationForm &f, const std::function<QString(const QString &element)> &value)
{
    for (Control *c : f.Controls()) {
        // Only text boxes are filled; the static_cast below relies on this kind check.
        if (c->kind() != ControlKind::TextBox)
            continue;
        // The filing element is the part of the control's Tag between "(" and ")", as
        // GetTextBetween finds it.
        const QString element = GetTextBetween(c->Tag(), QStringLiteral("("), QStringLiteral(")"));
        static_cast<TextBox *>(c)->setText(value(element));
    }
}

// The overseas registration form filled in as the golden file jwzc_filled.xml describes it.
inline void fillOverseasRegistration(ApplicationForm &f)
{
    // Options and check boxes are set before any text box is filled.
    f.optionButton(QStringLiteral("Option1"), 1)->setValue(true);
    f.checkBox(QStringLiteral("CheckXG"), 1)->setValue(1);
    f.optionButton(QStringLiteral("OptionJFJG"), 2)->setValue(true);
    for (int i : {2, 5, 15})
        f.checkBox(QStringLiteral("CheckZLQD"), i)->setValue(1);
    fillByElement(f, [](const QString &e) {
        if (e == u"CPMC") return QStringLiteral("进口乙型肝炎病毒检测试剂盒");
        if (e == u"XNJG") return QStringLiteral("第一行\r\n第二行");
        if (e == u"CPMCYW") return QStringLiteral("Kit <A&B> ]]> end");
        if (e == u"SQQYGJ") return QStringLiteral("德国");
        if (e == u"VerifyCode") return QStringLiteral("QWERTY12");
        if (e == u"QTXSMWT") return QStringLiteral("无");
        // Any element not listed above gets its own name plus "值", so "SQR" gives "SQR值". Boxes
        // with different elements therefore get different values.
        return e + QStringLiteral("值");
    });
}

} // namespace qv::test
