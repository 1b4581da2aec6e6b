// The two printed pages of the domestic re-registration form.

#include "frmSQB_JNCXZC.h"

namespace qv {

void JncxzcPage1(FormPage &p)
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

    // The fitted texts take the face of the last drug class. The applicant's
    // block follows 800 below the design height, neither scaled: on paper lower
    // than the design grid the gap below this box widens.
    p.frameBox("FrameXGQK");
    p.captions("LabelXGQK");
    p.choices("OptionYesNo");
    p.choices("CheckXG");
    p.fittedTexts("TextXGQK");
    p.choices("CheckSBGBGSX");
    p.advanceUnscaled("FrameXGQK", 800);

    // Only the applicant pays on this form: member 0 alone.
    p.frameBox("FrameSQR");
    p.captions("LabelSQR");
    p.choice("OptionJFJG", 0);
    p.fittedTexts("TextSQR");
    p.footer(0.9);
}

void JncxzcPage2(FormPage &p)
{
    // The declaration's lines stand 200 further apart each than their design rows.
    p.frameBox("FrameSM");
    p.captions("Label4", 200);
    p.declaration("TextSM", 0, 1000);
    p.advance("FrameSM");

    // The document list on the same page, its heading 500 below the declaration box.
    p.page.BlockTop += 500;
    p.documentList(p.page.BlockTop, 1000, p.scaledHeight("FrameZLQD"));
    p.footer(0.9);
}

} // namespace qv
