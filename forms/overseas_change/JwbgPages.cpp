// The four printed pages of the overseas change form.

#include "frmSQB_JWBG.h"

namespace qv {
namespace {
constexpr double kFooter = 0.935;
} // namespace

void JwbgPage1(FormPage &p)
{
    p.header();

    p.frameBox("FrameSQSX");
    p.captions("LabelSQSX");
    p.choices("Option1");
    p.choices("CheckBGSX");
    p.choices("CheckBGDJSX");
    p.choices("CheckBGXKSX");
    p.plainTexts("TextSQSX");
    p.advance("FrameSQSX");

    p.frameBox("FrameCPQK");
    p.captions("LabelCPQK");
    p.fittedTexts("TextCPQK");
    p.captions("LabelXGQK");
    p.choices("OptionYesNo");
    p.choices("CheckXG");
    p.advance("FrameCPQK");

    p.frameBox("FrameBGNR");
    p.captions("LabelBGNR");
    p.fittedTexts("TextBGNR");
    p.footer(kFooter);
}

void JwbgPage2(FormPage &p)
{
    // The applicant's fee-payer mark comes before its fields, the other two
    // parties' after theirs.
    p.frameBox("FrameSQR");
    p.captions("LabelSQR");
    p.choice("OptionJFJG", 0);
    p.fittedTexts("TextSQR");
    p.advance("FrameSQR");

    // The agency starts the agent's design height lower, unscaled: on paper
    // taller than the design grid it begins inside the agent's box.
    p.frameBox("FrameDLR");
    p.captions("LabelDLR");
    p.fittedTexts("TextDLR");
    p.choice("OptionJFJG", 1);
    p.advanceUnscaled("FrameDLR");

    p.frameBox("FrameZCDLJG", std::nullopt, 2800);
    p.captions("Label3");
    p.fittedTexts("TextZCDLJG");
    p.choice("OptionJFJG", 2);
    p.footer(kFooter);
}

void JwbgPage3(FormPage &p)
{
    // The declaration's box reaches three quarters of the page below its top,
    // whatever the frame's height.
    p.frameBox("FrameSM", p.page.BlockTop + p.page.printer.ScaleHeight() * 0.75);
    p.captions("Label4", 200);
    p.declaration("TextSM", 0, 1000);
    p.footer(kFooter);
}

void JwbgPage4(FormPage &p) { p.documentListPage(kFooter); }

} // namespace qv
