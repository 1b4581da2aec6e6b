// The three printed pages of the overseas registration form.

#include "RegistrationPages.h"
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

    // The agent's fee-payer mark follows its fields.
    p.frameBox("FrameDLR");
    p.captions("LabelDLR");
    p.fittedTexts("TextDLR");
    p.choice("OptionJFJG", 1);
    p.footer(kFooter);
}

void JwzcPage2(FormPage &p)
{
    p.frameBox("FrameZCDLJG", std::nullopt, 2800);
    p.captions("Label3");
    p.fittedTexts("TextZCDLJG");
    p.choice("OptionJFJG", 2);
    p.advance("FrameZCDLJG");

    p.frameBox("FrameSM", p.page.BlockTop + p.scaledHeight("FrameSM") + 3000);
    p.captions("Label4", 200);
    p.declaration("TextSM", 0, 1000);
    p.footer(kFooter);
}

void JwzcPage3(FormPage &p) { p.documentListPage(kFooter); }

} // namespace qv
