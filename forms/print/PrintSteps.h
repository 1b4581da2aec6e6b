#pragma once
// The printed form's page grid and the drawing steps the pages are made of.
// Every form's pages call these in their own order; the order decides which
// font face a step that sets none (the fitted texts, the footer) inherits.

#include "PrinterSurface.h"

#include <optional>

namespace qv {

class Control;
class Frame;
class TextBox;
class ApplicationForm;

// One printed page while it is drawn: the scales of the 14000 by 19800-twip
// design grid to the paper, and the top of the frame block being printed.
struct PrintPage {
    explicit PrintPage(PrinterSurface &printer);
    PrinterSurface &printer;
    double ScaleX;
    double ScaleY;
    double BlockTop = 1980;

    double x(const Control &c) const;   // 1000 + Left × ScaleX
    double y(const Control &c) const;   // BlockTop + Top × ScaleY
};

constexpr double kLeftMargin = 1000;
constexpr double kFirstBlockTop = 1980;
constexpr double kCaptionCellHeight = 280;
constexpr double kCaptionCellRight = 2100;

// The footer sentence; the declaration page of the domestic registration form
// prints it without the two spaces.
extern const QString kFooterText;
extern const QString kFooterTextTight;

// The printer takes the control's face name and then its size; never the weight.
void setPrinterFont(PrinterSurface &printer, const Control &c);

void PrintCentredHeading(PrintPage &page, const Control &label, double down);
// A box of six lines with a caption cell, and the frame's caption.
void PrintFrameBox(PrintPage &page, const Frame &frame, std::optional<double> bottom = std::nullopt,
                   double captionRight = kCaptionCellRight);
void PrintItemCaption(PrintPage &page, const Control &c, double lowered = 0);
void PrintChoiceMark(PrintPage &page, const Control &c);
// The wrap: a line is closed once its width and that of "1" exceed the width.
QStringList WrapLines(PrinterSurface &printer, const QString &text, double width);
// Fits a box's text into its box, measured.
void PrintFittedText(PrintPage &page, const TextBox &box);
// The same, estimating every character as full-width, lowered by an offset.
void PrintFittedTextFullWidth(PrintPage &page, const TextBox &box, double offset);
void PrintPageFooter(PrintPage &page, double fraction, const QString &text, const QString &code);

// The steps over a whole control array, member 0 to its upper bound.
void PrintItemCaptions(PrintPage &page, const ApplicationForm &form, const char *array, double lowerEach = 0);
void PrintChoiceMarks(PrintPage &page, const ApplicationForm &form, const char *array);
void PrintFittedTexts(PrintPage &page, const ApplicationForm &form, const char *array);
const Frame &frameOf(const ApplicationForm &form, const char *name);

// The document-list page that every form with such a page prints last.
void PrintDocumentListPage(PrintPage &page, const ApplicationForm &form, double footerFraction);

} // namespace qv
