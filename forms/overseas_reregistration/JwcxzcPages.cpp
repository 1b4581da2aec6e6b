// The three printed pages of the overseas re-registration form.

#include "SharedPages.h"
#include "frmSQB_JWCXZC.h"

namespace qv {
namespace {
constexpr double kFooter = 0.915;
} // namespace

void JwcxzcPage1(FormPage &p)
{
    // The applicant's block starts 200 above the related situation's design
    // height, unscaled: on paper near the design grid the two boxes would
    // overlap, which the paper range keeps off the paper.
    PrintReregistrationHead(p, -200);
    PrintApplicantBlock(p);
    p.advance("FrameSQR");
    PrintAgentBlock(p);
    p.footer(kFooter);
}

void JwcxzcPage2(FormPage &p)
{
    PrintAgencyBlock(p);
    p.advance("FrameZCDLJG");
    // The declaration's box reaches 3000 below the scaled frame.
    PrintDeclarationBlock(p, p.page.BlockTop + p.scaledHeight("FrameSM") + 3000);
    p.footer(kFooter);
}

void JwcxzcPage3(FormPage &p) { p.documentListPage(kFooter); }

} // namespace qv
