// The four printed pages of the overseas change form.

#include "SharedPages.h"
#include "frmSQB_JWBG.h"

namespace qv {
namespace {
constexpr double kFooter = 0.935;
} // namespace

void JwbgPage1(FormPage &p)
{
    PrintChangeHead(p);
    p.footer(kFooter);
}

void JwbgPage2(FormPage &p)
{
    // The applicant's fee-payer mark comes before its fields, the other two
    // parties' after theirs.
    PrintApplicantBlock(p);
    p.advance("FrameSQR");

    // The agency starts the agent's design height lower, unscaled: on paper
    // taller than the design grid it would begin inside the agent's box, which
    // the paper range keeps off the paper.
    PrintAgentBlock(p);
    p.advanceUnscaled("FrameDLR");

    PrintAgencyBlock(p);
    p.footer(kFooter);
}

void JwbgPage3(FormPage &p)
{
    // The declaration's box reaches three quarters of the page below its top,
    // whatever the frame's height.
    PrintDeclarationBlock(p, p.page.printer.ScaleHeight() * 0.75);
    p.footer(kFooter);
}

void JwbgPage4(FormPage &p) { p.documentListPage(kFooter); }

} // namespace qv
