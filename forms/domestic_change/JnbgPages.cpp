// The printed pages of the domestic change application form (境内体外诊断试剂变更申请表).

#include "frmSQB_JNBG.h"

namespace qv {

void JnbgPage1(FormPage &p) { p.footer(0.9); }

void JnbgPage2(FormPage &p) { p.footer(0.9); }

void JnbgPage3(FormPage &p) { p.footer(0.9); }

} // namespace qv
