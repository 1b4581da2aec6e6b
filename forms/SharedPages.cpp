/*
 * Prints the blocks several forms share as fixed sequences of FormPage calls, each starting at the
 * page's current BlockTop. A block draws its frame, its captions, then its choices and texts, and
 * advance moves BlockTop past that frame before the next block. The registration and
 * re-registration heads end with an unscaled advance, the latter adding the caller's gap; the
 * change head ends with no advance. The applicant, agent and agency blocks each print one
 * OptionJFJG member, 0, 1 and 2, and do not advance. PrintAgencyAndDeclarationPage runs the agency
 * block, its advance, the declaration and the footer, in that order.
 */
#include "SharedPages.h"

#include "FormPage.h"

namespace qv {

void PrintRegistrationHead(FormPage &p)
{
    p.header();

    p.frameBox("FrameSQSX");
    p.captions("LabelSQSX");
    p.choices("Option1");
    p.advance("FrameSQSX");

    p.frameBox("FrameCPQK");
    p.captions("LabelCPQK");
    p.choices("OptionYesNo");
    p.choices("CheckXG");
    p.fittedTexts("TextCPQK");
    p.advanceUnscaled("FrameCPQK");
}

void PrintReregistrationHead(FormPage &p, double gapAfterRelated)
{
    p.header();

    p.frameBox("FrameSQSX");
    p.captions("LabelSQSX");
    p.choices("Option1");
    p.choices("CheckBGSX");
    p.textsToFrame("TextSQSX");
    p.advance("FrameSQSX");

    p.frameBox("FrameCPQK");
    p.captions("LabelCPQK");
    p.fittedTexts("TextCPQK");
    p.advance("FrameCPQK");

    // The fitted texts take the face of the last drug class.
    p.frameBox("FrameXGQK");
    p.captions("LabelXGQK");
    p.choices("OptionYesNo");
    p.choices("CheckXG");
    p.fittedTexts("TextXGQK");
    p.choices("CheckSBGBGSX");
    p.advanceUnscaled("FrameXGQK", gapAfterRelated);
}

void PrintChangeHead(FormPage &p)
{
    p.header();

    p.frameBox("FrameSQSX");
    p.captions("LabelSQSX");
    p.choices("Option1");
    p.choices("CheckBGSX");
    p.choices("CheckBGDJSX");
    p.choices("CheckBGXKSX");
    p.textsToFrame("TextSQSX");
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
}

void PrintApplicantBlock(FormPage &p)
{
    p.frameBox("FrameSQR");
    p.captions("LabelSQR");
    p.choice("OptionJFJG", 0);
    p.fittedTexts("TextSQR");
}

void PrintAgentBlock(FormPage &p)
{
    p.frameBox("FrameDLR");
    p.captions("LabelDLR");
    p.fittedTexts("TextDLR");
    p.choice("OptionJFJG", 1);
}

void PrintAgencyBlock(FormPage &p)
{
    p.frameBox("FrameZCDLJG", std::nullopt, 2800);
    p.captions("Label3");
    p.fittedTexts("TextZCDLJG");
    p.choice("OptionJFJG", 2);
}

void PrintDeclarationBlock(FormPage &p, double depth)
{
    // The box's lower edge is set as a position, not a height: with BlockTop at 1200 and a depth
    // of 5000 the box ends at 6200.
    p.frameBox("FrameSM", p.page.BlockTop + depth);
    p.captions("Label4", 200);
    p.declaration("TextSM", 0, 1000);
}

void PrintAgencyAndDeclarationPage(FormPage &p, double footer)
{
    PrintAgencyBlock(p);
    p.advance("FrameZCDLJG");
    PrintDeclarationBlock(p, p.scaledHeight("FrameSM") + 3000);
    p.footer(footer);
}

} // namespace qv
