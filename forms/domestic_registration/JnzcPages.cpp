// The three printed pages of the domestic registration form.

#include "PrintSteps.h"
#include "RegistrationPages.h"
#include "frmSQB_JNZC.h"

namespace qv {

double frmSQB_JNZC::minimumPageHeight()
{
    // Page 1: the applicant box ends at 1980 + 975 s + 6975 + 5415 s, the footer
    // stands at 0.9 × 19800 s; they meet at s = 8955 / 11430.
    return 19800.0 * 8955.0 / 11430.0;
}

void frmSQB_JNZC::subPrintPage1(PrinterSurface &printer)
{
    PrintPage page(printer);
    PrintRegistrationHead(page, *this);

    PrintApplicantBlock(page, *this);

    PrintPageFooter(page, 0.9, kFooterText, textVerifyCode()->Text());
}

void frmSQB_JNZC::subPrintPage2(PrinterSurface &printer)
{
    PrintPage page(printer);
    page.BlockTop = kFirstBlockTop;
    PrintFrameBox(page, frameOf(*this, "FrameSM"), page.BlockTop + printer.ScaleHeight() * 0.75);
    PrintItemCaptions(page, *this, "Label4", 200);
    PrintFittedTextFullWidth(page, *textBox(QStringLiteral("TextSM"), 0), 1000);
    PrintPageFooter(page, 0.9, kFooterTextTight, textVerifyCode()->Text());
}

void frmSQB_JNZC::subPrintPage3(PrinterSurface &printer)
{
    PrintPage page(printer);
    PrintDocumentListPage(page, *this, 0.9);
}

} // namespace qv
