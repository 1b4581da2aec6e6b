// The printed pages of the overseas change application form (境外体外诊断试剂变更申请表).

#include "frmSQB_JWBG.h"

namespace qv {

void JwbgPage1(FormPage &p) { p.footer(0.9); }

void JwbgPage2(FormPage &p) { p.footer(0.9); }

void JwbgPage3(FormPage &p) { p.footer(0.9); }

void JwbgPage4(FormPage &p) { p.footer(0.9); }

} // namespace qv
