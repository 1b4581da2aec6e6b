// The printed pages of the domestic re-registration application form (境内体外诊断试剂重新注册申请表).

#include "frmSQB_JNCXZC.h"

namespace qv {

void JncxzcPage1(FormPage &p) { p.footer(0.9); }

void JncxzcPage2(FormPage &p) { p.footer(0.9); }

} // namespace qv
