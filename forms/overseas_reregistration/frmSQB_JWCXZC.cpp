#include "frmSQB_JWCXZC.h"

namespace qv {
namespace {

constexpr const char16_t *kTabs[] = {u"第一页", u"第二页", u"第三页"};
constexpr const char *kRequired[] = {"TextCPQK"};

constexpr RuleRow kRules[] = {
    {.shape = Rule::FieldCheck, .array = "TextCPQK"},
};

constexpr PageProcedure kPages[] = {&JwcxzcPage1, &JwcxzcPage2, &JwcxzcPage3};

} // namespace

const FormDefinition &frmSQB_JWCXZC::definition()
{
    static const FormDefinition def{
        .kind = "SQB_JWCXZC",
        .caption = u"体外诊断试剂_境外重新注册",
        .tabs = kTabs,
        .controls = kJwcxzcControls,
        .fieldTitles = kJwcxzcFieldTitles,
        .requiredArrays = kRequired,
        .rules = kRules,
    };
    return def;
}

frmSQB_JWCXZC::frmSQB_JWCXZC(FormServices services, QWidget *parent)
    : FilingForm(definition(), kPages, std::move(services), parent)
{
}

} // namespace qv
