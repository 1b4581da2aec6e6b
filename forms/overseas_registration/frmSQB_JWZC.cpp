#include "frmSQB_JWZC.h"

namespace qv {
namespace {

constexpr const char16_t *kTabs[] = {u"第一页", u"第二页", u"第三页"};
constexpr const char *kRequired[] = {"TextCPQK", "TextSQR", "TextDLR", "TextZCDLJG", "TextSM"};

// The applicant's and the registration agency's fields trim spaces before the
// empty test; the other-documents box scrolls into view before turning green.
constexpr TextArrayRule kTextRules[] = {
    {"TextCPQK", TextArrayRule::Untrimmed, true, true},
    {"TextSQR", TextArrayRule::Trimmed, true, true},
    {"TextDLR", TextArrayRule::Untrimmed, true, true},
    {"TextZCDLJG", TextArrayRule::Trimmed, true, true},
    {"TextSM", TextArrayRule::Untrimmed, true, true},
    {"TextQTZL", TextArrayRule::NoCheck, true, true},
};
// Only the document list scrolls on focus; the choices do not.
constexpr const char *kScrollOnFocus[] = {"CheckZLQD"};
constexpr const char *kExclusive[] = {"OptionJFJG"};

} // namespace

const FormDefinition &frmSQB_JWZC::definition()
{
    static const FormDefinition def{
        "SQB_JWZC",
        u"体外诊断试剂_境外注册",
        kTabs,
        kJwzcControls,
        kJwzcFieldTitles,
        kRequired,
        FormRules{kTextRules, kScrollOnFocus, "CheckXG", "OptionYesNo", kExclusive, "CheckZLQD", "TextQTZL", 0},
    };
    return def;
}

frmSQB_JWZC::frmSQB_JWZC(MessageBoxes &messages, QWidget *parent) : FilingForm(definition(), messages, parent)
{
    setPrintedPages({[this](PrinterSurface &p) { subPrintPage1(p); }, [this](PrinterSurface &p) { subPrintPage2(p); },
                     [this](PrinterSurface &p) { subPrintPage3(p); }},
                    minimumPageHeight());
}

} // namespace qv
