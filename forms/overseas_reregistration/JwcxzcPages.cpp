// The three printed pages of the overseas re-registration form.

#include "frmSQB_JWCXZC.h"

namespace qv {
namespace {
constexpr double kFooter = 0.915;
} // namespace

void JwcxzcPage1(FormPage &p)
{
    p.header();

    p.frameBox("FrameSQSX");
    p.captions("LabelSQSX");
    p.choices("Option1");
    p.choices("CheckBGSX");
    p.plainTexts("TextSQSX");
    p.advance("FrameSQSX");

    p.frameBox("FrameCPQK");
    p.captions("LabelCPQK");
    p.fittedTexts("TextCPQK");
    p.advance("FrameCPQK");

    // The applicant's block starts 200 above the design height of this block,
    // unscaled: on paper near the design grid the two boxes overlap.
    p.frameBox("FrameXGQK");
    p.captions("LabelXGQK");
    p.choices("OptionYesNo");
    p.choices("CheckXG");
    p.fittedTexts("TextXGQK");
    p.choices("CheckSBGBGSX");
    p.advanceUnscaled("FrameXGQK", -200);

    p.frameBox("FrameSQR");
    p.captions("LabelSQR");
    p.choice("OptionJFJG", 0);
    p.fittedTexts("TextSQR");
    p.advance("FrameSQR");

    // The agent's fee-payer mark follows its fields.
    p.frameBox("FrameDLR");
    p.captions("LabelDLR");
    p.fittedTexts("TextDLR");
    p.choice("OptionJFJG", 1);
    p.footer(kFooter);
}

void JwcxzcPage2(FormPage &p)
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

void JwcxzcPage3(FormPage &p) { p.documentListPage(kFooter); }

} // namespace qv
