#include "frmSQB_JNCXZC.h"

namespace qv {
namespace {

constexpr const char16_t *kTabs[] = {u"第一页", u"第二页"};
constexpr const char *kRequired[] = {"TextCPQK"};

constexpr RuleRow kRules[] = {
    {.shape = Rule::FieldCheck, .array = "TextCPQK"},
};

constexpr PageProcedure kPages[] = {&JncxzcPage1, &JncxzcPage2};

} // namespace

const FormDefinition &frmSQB_JNCXZC::definition()
{
    static const FormDefinition def{
        .kind = "SQB_JNCXZC",
        .caption = u"体外诊断试剂_境内重新注册",
        .tabs = kTabs,
        .controls = kJncxzcControls,
        .fieldTitles = kJncxzcFieldTitles,
        .requiredArrays = kRequired,
        .rules = kRules,
    };
    return def;
}

frmSQB_JNCXZC::frmSQB_JNCXZC(FormServices services, QWidget *parent)
    : FilingForm(definition(), kPages, std::move(services), parent)
{
}

} // namespace qv
