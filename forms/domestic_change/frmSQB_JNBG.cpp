/*
 * Builds the domestic change form from its tab captions, its rules and its three page procedures,
 * together with the control and field-title tables exported by JnbgTables.cpp. definition()
 * assembles these into one FormDefinition on its first call and returns that same object
 * afterwards. The constructor hands the definition and kPages to FilingForm, which saves the
 * filing file and prints the pages. The rules name control arrays by their string names as the
 * tables spell them.
 */
#include "frmSQB_JNBG.h"

namespace qv {
namespace {

// One caption per tab; three, as there are three page procedures in kPages.
constexpr const char16_t *kTabs[] = {u"第一页", u"第二页", u"第三页"};

// The change categories enable their items, or the other-change text; document 4
// enables its sub-documents and the last document the other-documents text.
// Any value but 0 counts as ticked. The controlled-drug boxes, "否" and the fee
// payer never scroll into view.
constexpr RuleRow kRules[] = {
    {.shape = Rule::FieldCheck, .array = "TextCPQK"},
    {.shape = Rule::FieldCheck, .array = "TextSQR", .trimmed = true},
    {.shape = Rule::FieldCheck, .array = "TextBGNR"},
    {.shape = Rule::FieldCheck, .array = "TextSM"},
    {.shape = Rule::Focus, .array = "TextCPQK", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSQR", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextBGNR", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSM", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextSQSX", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "TextQTZL", .scroll = true, .green = true},
    {.shape = Rule::Focus, .array = "CheckBGSX", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckBGDJSX", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckBGXKSX", .scroll = true},
    {.shape = Rule::Focus, .array = "CheckZLQD", .scroll = true},
    {.shape = Rule::Focus, .array = "Option1", .scroll = true},
    {.shape = Rule::Enables, .array = "CheckBGSX", .member = 0, .other = "CheckBGDJSX", .from = 0, .to = kLastMember},
    {.shape = Rule::Enables, .array = "CheckBGSX", .member = 1, .other = "CheckBGXKSX", .from = 0, .to = kLastMember},
    {.shape = Rule::Enables, .array = "CheckBGSX", .member = 2, .other = "TextSQSX", .from = 0, .to = kLastMember},
    {.shape = Rule::Enables, .array = "CheckZLQD", .member = 3, .other = "CheckZLQD", .from = 4, .to = 20},
    {.shape = Rule::Enables, .array = "CheckZLQD", .member = kLastMember, .other = "TextQTZL"},
    {.shape = Rule::DrugAnswer, .array = "CheckXG", .other = "OptionYesNo"},
    {.shape = Rule::Exclusive, .array = "OptionJFJG"},
};

// FilingForm draws these one after another with new pages between, so this order is the printed
// order.
constexpr PageProcedure kPages[] = {&JnbgPage1, &JnbgPage2, &JnbgPage3};

} // namespace

const FormDefinition &frmSQB_JNBG::definition()
{
    // A function-local static: built once on the first call, with initialization guarded by the
    // language, and alive for the rest of the program, so returning a reference to it stays valid.
    static const FormDefinition def{
        .kind = "SQB_JNBG",
        .caption = u"体外诊断试剂_境内变更",
        .tabs = kTabs,
        .controls = kJnbgControls,
        .fieldTitles = kJnbgFieldTitles,
        .rules = kRules,
    };
    return def;
}

// definition() is evaluated before the FilingForm base is constructed; the first such call builds
// the static definition.
frmSQB_JNBG::frmSQB_JNBG(FormServices services, QWidget *parent)
    : FilingForm(definition(), kPages, std::move(services), parent)
{
}

} // namespace qv
