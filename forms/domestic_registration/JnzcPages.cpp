// The three printed pages of the domestic registration form.

#include "PrintSteps.h"
#include "frmSQB_JNZC.h"

namespace qv {

void frmSQB_JNZC::printPage(int index, PrinterSurface &printer)
{
    switch (index) {
    case 0: subPrintPage1(printer); break;
    case 1: subPrintPage2(printer); break;
    default: subPrintPage3(printer); break;
    }
}

double frmSQB_JNZC::minPageHeight() const
{
    // Page 1: the applicant box ends at 1980 + 975 s + 6975 + 5415 s, the footer
    // stands at 0.9 × 19800 s; they meet at s = 8955 / 11430.
    return 19800.0 * 8955.0 / 11430.0;
}

void frmSQB_JNZC::subPrintPage1(PrinterSurface &printer)
{
    PrintPage page(printer);
    page.BlockTop = kFirstBlockTop;
    PrintCentredHeading(page, *control(QStringLiteral("LabelGJJ")), 900);
    PrintCentredHeading(page, *control(QStringLiteral("LabelTitle")), 1450);

    auto each = [this](const char *array, auto step) {
        const QString name = QString::fromLatin1(array);
        for (int i = 0; i <= UBound(name); ++i)
            step(*control(name, i));
    };
    auto caption = [&](Control &c) { PrintItemCaption(page, c); };
    auto mark = [&](Control &c) { PrintChoiceMark(page, c); };
    auto fitted = [&](Control &c) { PrintFittedText(page, static_cast<TextBox &>(c)); };

    PrintFrameBox(page, static_cast<Frame &>(*control(QStringLiteral("FrameSQSX"))));
    each("LabelSQSX", caption);
    each("Option1", mark);
    page.BlockTop += 975 * page.ScaleY;

    PrintFrameBox(page, static_cast<Frame &>(*control(QStringLiteral("FrameCPQK"))));
    each("LabelCPQK", caption);
    each("OptionYesNo", mark);
    each("CheckXG", mark);
    each("TextCPQK", fitted);
    // The product block's design height, unscaled: on paper lower than the grid
    // a gap opens below the product box. (The printer never offers a page higher
    // than the grid, where the applicant box would start inside it.)
    page.BlockTop += 6975;

    PrintFrameBox(page, static_cast<Frame &>(*control(QStringLiteral("FrameSQR"))));
    each("LabelSQR", caption);
    PrintChoiceMark(page, *control(QStringLiteral("OptionJFJG"), 0));
    each("TextSQR", fitted);

    PrintPageFooter(page, 0.9, kFooterText, textVerifyCode()->Text());
}

void frmSQB_JNZC::subPrintPage2(PrinterSurface &printer)
{
    PrintPage page(printer);
    page.BlockTop = kFirstBlockTop;
    PrintFrameBox(page, static_cast<Frame &>(*control(QStringLiteral("FrameSM"))),
                  page.BlockTop + printer.ScaleHeight() * 0.75);
    const QString lines = QStringLiteral("Label4");
    for (int i = 0; i <= UBound(lines); ++i)
        PrintItemCaption(page, *control(lines, i), i * 200.0);
    PrintFittedTextFullWidth(page, *textBox(QStringLiteral("TextSM"), 0), 1000);
    PrintPageFooter(page, 0.9, kFooterTextTight, textVerifyCode()->Text());
}

void frmSQB_JNZC::subPrintPage3(PrinterSurface &printer)
{
    PrintPage page(printer);
    PrintDocumentListPage(page, *this, 0.9);
}

} // namespace qv
