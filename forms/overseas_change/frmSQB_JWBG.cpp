#include "frmSQB_JWBG.h"

namespace qv {
namespace {

constexpr const char16_t *kTabs[] = {u"第一页", u"第二页", u"第三页", u"第四页"};
constexpr const char *kRequired[] = {"TextCPQK"};

constexpr RuleRow kRules[] = {
    {.shape = Rule::FieldCheck, .array = "TextCPQK"},
};

constexpr PageProcedure kPages[] = {&JwbgPage1, &JwbgPage2, &JwbgPage3, &JwbgPage4};

} // namespace

const FormDefinition &frmSQB_JWBG::definition()
{
    static const FormDefinition def{
        .kind = "SQB_JWBG",
        .caption = u"体外诊断试剂_境外变更",
        .tabs = kTabs,
        .controls = kJwbgControls,
        .fieldTitles = kJwbgFieldTitles,
        .requiredArrays = kRequired,
        .rules = kRules,
    };
    return def;
}

frmSQB_JWBG::frmSQB_JWBG(FormServices services, QWidget *parent)
    : FilingForm(definition(), kPages, std::move(services), parent)
{
}

} // namespace qv
