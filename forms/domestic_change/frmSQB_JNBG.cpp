#include "frmSQB_JNBG.h"

namespace qv {
namespace {

constexpr const char16_t *kTabs[] = {u"第一页", u"第二页", u"第三页"};
constexpr const char *kRequired[] = {"TextCPQK"};

constexpr RuleRow kRules[] = {
    {.shape = Rule::FieldCheck, .array = "TextCPQK"},
};

constexpr PageProcedure kPages[] = {&JnbgPage1, &JnbgPage2, &JnbgPage3};

} // namespace

const FormDefinition &frmSQB_JNBG::definition()
{
    static const FormDefinition def{
        .kind = "SQB_JNBG",
        .caption = u"体外诊断试剂_境内变更",
        .tabs = kTabs,
        .controls = kJnbgControls,
        .fieldTitles = kJnbgFieldTitles,
        .requiredArrays = kRequired,
        .rules = kRules,
    };
    return def;
}

frmSQB_JNBG::frmSQB_JNBG(FormServices services, QWidget *parent)
    : FilingForm(definition(), kPages, std::move(services), parent)
{
}

} // namespace qv
