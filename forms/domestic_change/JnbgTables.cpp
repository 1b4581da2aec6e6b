// The tables of the domestic change application form (境内体外诊断试剂变更申请表): every control in declared order, and the field
// titles of its text boxes.

#include "frmSQB_JNBG.h"

namespace qv {
namespace {

constexpr ControlRow kControls[] = {
    page(0, 4),
    text("TextCPQK", 0, onPage(0), {2040, 570, 9135, 315}, 47),
    verifyCode(onPage(0), {9480, 240, 1935, 270}, 30),
    check("CheckZLQD", 0, onPage(0), {120, 240, 11175, 255}, u"1．其他", u"", 74),
    text("TextQTZL", 0, onPage(0), {1440, 7440, 9855, 315}, 90).disabled(),
    viewport(31),
    scrollBar(32),
    tabStrip(3),
};

constexpr FieldTitleRow kFieldTitles[] = {
    {"TextCPQK", 0, u"产品名称(CPMC)"},
};

} // namespace

const std::span<const ControlRow> kJnbgControls = kControls;
const std::span<const FieldTitleRow> kJnbgFieldTitles = kFieldTitles;

} // namespace qv
