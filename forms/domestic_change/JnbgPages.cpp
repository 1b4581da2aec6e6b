// The three printed pages of the domestic change application form (境内体外诊断试剂变更申请表).

#include "SharedPages.h"
#include "frmSQB_JNBG.h"

namespace qv {

void JnbgPage1(FormPage &p)
{
    PrintChangeHead(p);
    p.footer(0.94);
}

void JnbgPage2(FormPage &p)
{
    PrintApplicantBlock(p);
    p.advance("FrameSQR");
    // The declaration's box reaches 3000 below the scaled frame, on any paper.
    PrintDeclarationBlock(p, p.scaledHeight("FrameSM") + 3000);
    p.footer(0.94);
}

void JnbgPage3(FormPage &p) { p.documentListPage(0.94); }

} // namespace qv
