#include "frmSQB_JWCXZC.h"

namespace qv {
namespace {

constexpr const char16_t *kTabs[] = {u"第一页", u"第二页", u"第三页"};

constexpr ToolTipSuffixRow kToolTipSuffixes[] = {
    {"TextXGQK", 3, u"，只需要提供最近一次的变更申请情况!"},
};

// The earlier certificate's, the applicant's and the registration agency's
// fields trim spaces before the empty test. Every text box scrolls into view
// before turning green, the other-documents box too; of the choices all but
// the merged change items scroll. The merged change item "其他" enables its
// text only while ticked; the last document enables its text at any non-zero
// value.
constexpr RuleRow kRules[] = {
    {.shape = Rule::FieldCheck, .array = "TextCPQK"},
    {.shape = Rule::FieldCheck, .array = "TextSQR", .trimmed = true},
    {.shape = Rule::FieldCheck, .array = "TextXGQK", .trimmed = true},
    {.shape = Rule::FieldCheck, .array = "TextDLR"},
    {.shape = Rule::FieldCheck, .array = "TextZCDLJG", .trimmed = true},
    {.shape = Rule::FieldCheck, .array = "TextSM"},
    {.shape = Rule::Focus, .array = "TextSQSX", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextCPQK", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextXGQK", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSQR", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextDLR", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextZCDLJG", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSM", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextQTZL", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "Option1", .scroll = true},
    {.shape = Rule::Focus, .array = "OptionYesNo", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckXG", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckSBGBGSX", .scroll = true},
    {.shape = Rule::Focus, .array = "OptionJFJG", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckZLQD", .scroll = true},
    {.shape = Rule::DrugAnswer, .array = "CheckXG", .other = "OptionYesNo"},
    {.shape = Rule::Exclusive, .array = "OptionJFJG"},
    {.shape = Rule::Enables, .array = "CheckBGSX", .caption = u"其他", .onlyTicked = true, .other = "TextSQSX"},
    {.shape = Rule::Enables, .array = "CheckZLQD", .member = kLastMember, .other = "TextQTZL"},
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
        .toolTipSuffixes = kToolTipSuffixes,
        .rules = kRules,
    };
    return def;
}

frmSQB_JWCXZC::frmSQB_JWCXZC(FormServices services, QWidget *parent)
    : FilingForm(definition(), kPages, std::move(services), parent)
{
}

} // namespace qv
