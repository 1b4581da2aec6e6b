/*
 * Builds the domestic registration form from its tabs, its rules and its three page procedures,
 * plus the tables exported by JnzcTables.cpp, through the same definition-then-FilingForm path as
 * the domestic change form.
 */
#include "frmSQB_JNZC.h"

namespace qv {
namespace {

constexpr const char16_t *kTabs[] = {u"第一页", u"第二页", u"第三页"};

// TextQTZL's focus rule has no scroll, unlike the other text arrays; Option1, CheckXG,
// OptionYesNo, OptionJFJG and CheckZLQD scroll into view but are not green.
constexpr RuleRow kRules[] = {
    {.shape = Rule::FieldCheck, .array = "TextCPQK"},
    {.shape = Rule::FieldCheck, .array = "TextSQR", .trimmed = true},
    {.shape = Rule::FieldCheck, .array = "TextSM"},
    {.shape = Rule::Focus, .array = "TextCPQK", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSQR", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSM", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextQTZL", .green = true},
    {.shape = Rule::Focus, .array = "Option1", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckXG", .scroll = true},
    {.shape = Rule::Focus, .array = "OptionYesNo", .scroll = true},
    {.shape = Rule::Focus, .array = "OptionJFJG", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckZLQD", .scroll = true},
    {.shape = Rule::DrugAnswer, .array = "CheckXG", .other = "OptionYesNo"},
    {.shape = Rule::Exclusive, .array = "OptionJFJG"},
    {.shape = Rule::Enables, .array = "CheckZLQD", .member = kLastMember, .other = "TextQTZL"},
};

// The print order: the application page, the declaration page, then the materials list.
constexpr PageProcedure kPages[] = {&JnzcPage1, &JnzcPage2, &JnzcPage3};

} // namespace

const FormDefinition &frmSQB_JNZC::definition()
{
    static const FormDefinition def{
        .kind = "SQB_JNZC",
        .caption = u"体外诊断试剂_境内注册",
        .tabs = kTabs,
        .controls = kJnzcControls,
        .fieldTitles = kJnzcFieldTitles,
        .rules = kRules,
    };
    return def;
}

frmSQB_JNZC::frmSQB_JNZC(FormServices services, QWidget *parent)
    : FilingForm(definition(), kPages, std::move(services), parent)
{
}

} // namespace qv
