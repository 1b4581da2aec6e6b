// The three printed pages of the domestic change application form (境内体外诊断试剂变更申请表).

#include "frmSQB_JNBG.h"

namespace qv {

void JnbgPage1(FormPage &p)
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
    p.footer(0.94);
}

void JnbgPage2(FormPage &p)
{
    p.frameBox("FrameSQR");
    p.captions("LabelSQR");
    p.choice("OptionJFJG", 0);
    p.fittedTexts("TextSQR");
    p.advance("FrameSQR");

    // The declaration's box reaches 3000 below the scaled frame, on any paper.
    p.frameBox("FrameSM", p.page.BlockTop + p.scaledHeight("FrameSM") + 3000);
    p.captions("Label4", 200);
    p.declaration("TextSM", 0, 1000);
    p.footer(0.94);
}

void JnbgPage3(FormPage &p) { p.documentListPage(0.94); }

} // namespace qv
