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

void JwcxzcPage2(FormPage &p) { PrintAgencyAndDeclarationPage(p, kFooter); }

void JwcxzcPage3(FormPage &p) { p.documentListPage(kFooter); }

} // namespace qv
