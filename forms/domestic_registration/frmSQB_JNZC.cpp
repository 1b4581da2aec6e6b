#include "frmSQB_JNZC.h"

namespace qv {
namespace {

constexpr const char16_t *kTabs[] = {u"第一页", u"第二页", u"第三页"};
constexpr const char *kRequired[] = {"TextCPQK", "TextSQR", "TextSM"};

constexpr TextArrayRule kTextRules[] = {
    {"TextCPQK", TextArrayRule::Untrimmed, true, true},
    {"TextSQR", TextArrayRule::Trimmed, true, true},
    {"TextSM", TextArrayRule::Untrimmed, true, true},
    {"TextQTZL", TextArrayRule::NoCheck, false, true},
};
constexpr const char *kScrollOnFocus[] = {"Option1", "CheckXG", "OptionYesNo", "OptionJFJG", "CheckZLQD"};
constexpr const char *kExclusive[] = {"OptionJFJG"};

} // namespace

const FormDefinition &frmSQB_JNZC::definition()
{
    static const FormDefinition def{
        "SQB_JNZC",
        u"体外诊断试剂_境内注册",
        kTabs,
        kJnzcControls,
        kJnzcFieldTitles,
        kRequired,
        FormRules{kTextRules, kScrollOnFocus, "CheckXG", "OptionYesNo", kExclusive, "CheckZLQD", "TextQTZL", 0},
    };
    return def;
}

frmSQB_JNZC::frmSQB_JNZC(MessageBoxes &messages, QWidget *parent) : FilingForm(definition(), messages, parent)
{
    setPrintedPages({[this](PrinterSurface &p) { subPrintPage1(p); }, [this](PrinterSurface &p) { subPrintPage2(p); },
                     [this](PrinterSurface &p) { subPrintPage3(p); }},
                    minimumPageHeight());
}

} // namespace qv
