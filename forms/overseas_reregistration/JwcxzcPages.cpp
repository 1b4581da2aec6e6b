// The printed pages of the overseas re-registration application form (境外体外诊断试剂重新注册申请表).

#include "frmSQB_JWCXZC.h"

namespace qv {

void JwcxzcPage1(FormPage &p) { p.footer(0.9); }

void JwcxzcPage2(FormPage &p) { p.footer(0.9); }

void JwcxzcPage3(FormPage &p) { p.footer(0.9); }

} // namespace qv
