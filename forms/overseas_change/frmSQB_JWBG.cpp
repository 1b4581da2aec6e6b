#include "frmSQB_JWBG.h"

namespace qv {
namespace {

constexpr const char16_t *kTabs[] = {u"第一页", u"第二页", u"第三页", u"第四页"};

// The applicant's and the registration agency's fields trim spaces before the
// empty test, the agent's do not. Every text box and every choice scrolls into
// view when focused, but for the fee payer, which never does. A ticked change
// category enables its item changes (all of them), and document 4 its
// sub-items; unticking clears and disables them again.
constexpr RuleRow kRules[] = {
    {.shape = Rule::FieldCheck, .array = "TextCPQK"},
    {.shape = Rule::FieldCheck, .array = "TextSQR", .trimmed = true},
    {.shape = Rule::FieldCheck, .array = "TextDLR"},
    {.shape = Rule::FieldCheck, .array = "TextZCDLJG", .trimmed = true},
    {.shape = Rule::FieldCheck, .array = "TextBGNR"},
    {.shape = Rule::FieldCheck, .array = "TextSM"},
    {.shape = Rule::Focus, .array = "TextCPQK", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextBGNR", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSQR", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextDLR", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextZCDLJG", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSM", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSQSX", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextQTZL", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "Option1", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckBGSX", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckBGDJSX", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckBGXKSX", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckXG", .scroll = true},
    {.shape = Rule::Focus, .array = "OptionYesNo", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckZLQD", .scroll = true},
    {.shape = Rule::DrugAnswer, .array = "CheckXG", .other = "OptionYesNo"},
    {.shape = Rule::Exclusive, .array = "OptionJFJG"},
    {.shape = Rule::Enables, .array = "CheckBGSX", .member = 0, .other = "CheckBGDJSX", .to = kLastMember},
    {.shape = Rule::Enables, .array = "CheckBGSX", .member = 1, .other = "CheckBGXKSX", .to = kLastMember},
    {.shape = Rule::Enables, .array = "CheckBGSX", .member = 2, .other = "TextSQSX", .to = kLastMember},
    {.shape = Rule::Enables, .array = "CheckZLQD", .member = 3, .other = "CheckZLQD", .from = 4, .to = 20},
    {.shape = Rule::Enables, .array = "CheckZLQD", .member = kLastMember, .other = "TextQTZL"},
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
        .rules = kRules,
    };
    return def;
}

frmSQB_JWBG::frmSQB_JWBG(FormServices services, QWidget *parent)
    : FilingForm(definition(), kPages, std::move(services), parent)
{
}

} // namespace qv
