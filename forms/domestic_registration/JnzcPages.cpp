// The three printed pages of the domestic registration form.

#include "SharedPages.h"
#include "frmSQB_JNZC.h"

namespace qv {

void JnzcPage1(FormPage &p)
{
    PrintRegistrationHead(p);
    PrintApplicantBlock(p);
    p.footer(0.9);
}

void JnzcPage2(FormPage &p)
{
    // The declaration's box reaches three quarters of the page below its top.
    PrintDeclarationBlock(p, p.page.printer.ScaleHeight() * 0.75);
    p.footer(0.9, kFooterTextTight);
}

void JnzcPage3(FormPage &p) { p.documentListPage(0.9); }

} // namespace qv
