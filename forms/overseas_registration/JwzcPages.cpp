// The three printed pages of the overseas registration form.

#include "SharedPages.h"
#include "frmSQB_JWZC.h"

namespace qv {
namespace {
constexpr double kFooter = 0.915;
} // namespace

void JwzcPage1(FormPage &p)
{
    PrintRegistrationHead(p);
    PrintApplicantBlock(p);
    p.advance("FrameSQR");
    PrintAgentBlock(p);
    p.footer(kFooter);
}

void JwzcPage2(FormPage &p) { PrintAgencyAndDeclarationPage(p, kFooter); }

void JwzcPage3(FormPage &p) { p.documentListPage(kFooter); }

} // namespace qv
