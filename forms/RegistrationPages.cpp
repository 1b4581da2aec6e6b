/*
 * Prints page 1's shared registration blocks as fixed FormPage call sequences; the head ends with
 * an unscaled advance, and the applicant block marks fee-payer member 0.
 */
#include "RegistrationPages.h"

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

void PrintApplicantBlock(FormPage &p)
{
    p.frameBox("FrameSQR");
    p.captions("LabelSQR");
    p.choice("OptionJFJG", 0);
    p.fittedTexts("TextSQR");
}

} // namespace qv
