// The three printed pages of the overseas registration form.

#include "PrintSteps.h"
#include "RegistrationPages.h"
#include "frmSQB_JWZC.h"

#include <algorithm>

namespace qv {
namespace {
constexpr double kFooterFraction = 0.915;
} // namespace

double frmSQB_JWZC::minimumPageHeight()
{
    // Page 1: the agent box ends at 1980 + 975 s + 5655 + 4455 s + 3375 s; page
    // 2: the declaration box at 1980 + 3735 s + 8295 s + 3000; the footer stands
    // at 0.915 × 19800 s. Page 1 needs the taller paper.
    const double footer = kFooterFraction * 19800;
    const double s1 = (1980.0 + 5655) / (footer - 975 - 4455 - 3375);
    const double s2 = (1980.0 + 3000) / (footer - 3735 - 8295);
    return 19800 * std::max(s1, s2);
}

void frmSQB_JWZC::subPrintPage1(PrinterSurface &printer)
{
    PrintPage page(printer);
    PrintRegistrationHead(page, *this);

    PrintApplicantBlock(page, *this);
    page.BlockTop += control(QStringLiteral("FrameSQR"))->Height() * page.ScaleY;

    // The agent's fee-payer mark follows its fields.
    PrintFrameBox(page, frameOf(*this, "FrameDLR"));
    PrintItemCaptions(page, *this, "LabelDLR");
    PrintFittedTexts(page, *this, "TextDLR");
    PrintChoiceMark(page, *control(QStringLiteral("OptionJFJG"), 1));

    PrintPageFooter(page, kFooterFraction, kFooterText, textVerifyCode()->Text());
}

void frmSQB_JWZC::subPrintPage2(PrinterSurface &printer)
{
    PrintPage page(printer);
    page.BlockTop = kFirstBlockTop;
    const Frame &agency = frameOf(*this, "FrameZCDLJG");
    PrintFrameBox(page, agency, std::nullopt, 2800);
    PrintItemCaptions(page, *this, "Label3");
    PrintFittedTexts(page, *this, "TextZCDLJG");
    PrintChoiceMark(page, *control(QStringLiteral("OptionJFJG"), 2));
    page.BlockTop += agency.Height() * page.ScaleY;

    const Frame &declaration = frameOf(*this, "FrameSM");
    PrintFrameBox(page, declaration, page.BlockTop + declaration.Height() * page.ScaleY + 3000);
    PrintItemCaptions(page, *this, "Label4", 200);
    PrintFittedTextFullWidth(page, *textBox(QStringLiteral("TextSM"), 0), 1000);
    PrintPageFooter(page, kFooterFraction, kFooterText, textVerifyCode()->Text());
}

void frmSQB_JWZC::subPrintPage3(PrinterSurface &printer)
{
    PrintPage page(printer);
    PrintDocumentListPage(page, *this, kFooterFraction);
}

} // namespace qv
