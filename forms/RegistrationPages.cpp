#include "RegistrationPages.h"

#include "ApplicationForm.h"
#include "PrintSteps.h"

namespace qv {

void PrintRegistrationHead(PrintPage &page, const ApplicationForm &form)
{
    page.BlockTop = kFirstBlockTop;
    PrintCentredHeading(page, *form.control(QStringLiteral("LabelGJJ")), 900);
    PrintCentredHeading(page, *form.control(QStringLiteral("LabelTitle")), 1450);

    PrintFrameBox(page, frameOf(form, "FrameSQSX"));
    PrintItemCaptions(page, form, "LabelSQSX");
    PrintChoiceMarks(page, form, "Option1");
    page.BlockTop += form.control(QStringLiteral("FrameSQSX"))->Height() * page.ScaleY;

    PrintFrameBox(page, frameOf(form, "FrameCPQK"));
    PrintItemCaptions(page, form, "LabelCPQK");
    PrintChoiceMarks(page, form, "OptionYesNo");
    PrintChoiceMarks(page, form, "CheckXG");
    PrintFittedTexts(page, form, "TextCPQK");
    page.BlockTop += form.control(QStringLiteral("FrameCPQK"))->Height();
}

void PrintApplicantBlock(PrintPage &page, const ApplicationForm &form)
{
    PrintFrameBox(page, frameOf(form, "FrameSQR"));
    PrintItemCaptions(page, form, "LabelSQR");
    PrintChoiceMark(page, *form.control(QStringLiteral("OptionJFJG"), 0));
    PrintFittedTexts(page, form, "TextSQR");
}

} // namespace qv
