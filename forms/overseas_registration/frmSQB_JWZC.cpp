/*
 * Assembles the overseas registration form from constant tables: tab captions, validation and
 * focus rules, and three page procedures. These are bundled with the control and field-title
 * tables into one FormDefinition, which the constructor hands to FilingForm along with the pages.
 */
#include "frmSQB_JWZC.h"

namespace qv {
namespace {

// One caption per tab, three in all, matching the three page procedures in kPages.
constexpr const char16_t *kTabs[] = {u"第一页", u"第二页", u"第三页"};

// The applicant's and the registration agency's fields trim spaces before the
// empty test; the other-documents box scrolls into view before turning green;
// of the choices only the document list scrolls.
constexpr RuleRow kRules[] = {
    {.shape = Rule::FieldCheck, .array = "TextCPQK"},
    {.shape = Rule::FieldCheck, .array = "TextSQR", .trimmed = true},
    {.shape = Rule::FieldCheck, .array = "TextDLR"},
    {.shape = Rule::FieldCheck, .array = "TextZCDLJG", .trimmed = true},
    {.shape = Rule::FieldCheck, .array = "TextSM"},
    {.shape = Rule::Focus, .array = "TextCPQK", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSQR", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextDLR", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextZCDLJG", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSM", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextQTZL", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "CheckZLQD", .scroll = true},
    {.shape = Rule::DrugAnswer, .array = "CheckXG", .other = "OptionYesNo"},
    {.shape = Rule::Exclusive, .array = "OptionJFJG"},
    {.shape = Rule::Enables, .array = "CheckZLQD", .member = kLastMember, .other = "TextQTZL"},
};

// Page procedures in printed order, JwzcPage1 first.
constexpr PageProcedure kPages[] = {&JwzcPage1, &JwzcPage2, &JwzcPage3};

} // namespace

const FormDefinition &frmSQB_JWZC::definition()
{
    // A function-local static is built once, on the first call, and lives for the rest of the
    // program, so the reference handed to the base class never dangles.
    static const FormDefinition def{
        .kind = "SQB_JWZC",
        .caption = u"体外诊断试剂_境外注册",
        .tabs = kTabs,
        .controls = kJwzcControls,
        .fieldTitles = kJwzcFieldTitles,
        .rules = kRules,
    };
    return def;
}

// definition() is static, so it can be called in the base initializer before this object exists.
frmSQB_JWZC::frmSQB_JWZC(FormServices services, QWidget *parent)
    : FilingForm(definition(), kPages, std::move(services), parent)
{
}

} // namespace qv
