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
    // height, unscaled: on paper as high as the design grid the two boxes
    // would overlap, and such a paper prints the A4 page scaled.
    PrintReregistrationHead(p, -200);
    PrintApplicantBlock(p);
    p.advance("FrameSQR");
    PrintAgentBlock(p);
    p.footer(kFooter);
}

void JwcxzcPage2(FormPage &p) { PrintAgencyAndDeclarationPage(p, kFooter); }

void JwcxzcPage3(FormPage &p) { p.documentListPage(kFooter); }

} // namespace qv
