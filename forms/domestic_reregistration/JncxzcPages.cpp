// The two printed pages of the domestic re-registration form.

#include "SharedPages.h"
#include "frmSQB_JNCXZC.h"

namespace qv {

void JncxzcPage1(FormPage &p)
{
    // The applicant's block follows 800 below the related situation's design
    // height, neither scaled: on paper lower than the design grid the gap widens.
    PrintReregistrationHead(p, 800);
    PrintApplicantBlock(p);
    p.footer(0.9);
}

void JncxzcPage2(FormPage &p)
{
    PrintDeclarationBlock(p, p.scaledHeight("FrameSM"));
    p.advance("FrameSM");

    // The document list on the same page, its heading 500 below the declaration box.
    p.page.BlockTop += 500;
    p.documentList(p.page.BlockTop, 1000, p.scaledHeight("FrameZLQD"));
    p.footer(0.9);
}

} // namespace qv
