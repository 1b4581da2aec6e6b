#include "frmSQB_JNCXZC.h"

namespace qv {
namespace {

constexpr const char16_t *kTabs[] = {u"第一页", u"第二页"};

// Only the latest change application is asked for; the box stays required.
constexpr ToolTipSuffixRow kToolTipSuffixes[] = {
    {"TextXGQK", 3, u"，只需要提供最近一次的变更申请情况!"},
};

// The earlier certificate and the applicant trim spaces before the empty test.
// Every field scrolls into view when focused but the other-documents box (green
// only), the earlier change applications and the fee payer (neither). The
// change item "其他" enables its text only while ticked; the last document
// enables the other-documents text at any tick state but clear.
constexpr RuleRow kRules[] = {
    {.shape = Rule::FieldCheck, .array = "TextCPQK"},
    {.shape = Rule::FieldCheck, .array = "TextSQR", .trimmed = true},
    {.shape = Rule::FieldCheck, .array = "TextXGQK", .trimmed = true},
    {.shape = Rule::FieldCheck, .array = "TextSM"},
    {.shape = Rule::Focus, .array = "TextSQSX", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextCPQK", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextXGQK", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSQR", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSM", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextQTZL", .green = true},
    {.shape = Rule::Focus, .array = "Option1", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckBGSX", .scroll = true},
    {.shape = Rule::Focus, .array = "OptionYesNo", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckXG", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckZLQD", .scroll = true},
    {.shape = Rule::DrugAnswer, .array = "CheckXG", .other = "OptionYesNo"},
    {.shape = Rule::Exclusive, .array = "OptionJFJG"},
    {.shape = Rule::Enables, .array = "CheckBGSX", .caption = u"其他", .onlyTicked = true, .other = "TextSQSX"},
    {.shape = Rule::Enables, .array = "CheckZLQD", .member = kLastMember, .other = "TextQTZL"},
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
        .toolTipSuffixes = kToolTipSuffixes,
        .rules = kRules,
    };
    return def;
}

frmSQB_JNCXZC::frmSQB_JNCXZC(FormServices services, QWidget *parent)
    : FilingForm(definition(), kPages, std::move(services), parent)
{
}

} // namespace qv
