#pragma once
// The printed form's page grid and the drawing steps the pages are made of.
// Every form's pages call these in their own order; the order decides which
// font face a step that sets none (the fitted texts, the footer) inherits.

#include "PrinterSurface.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace qv {

class Control;
class Frame;
class TextBox;
class ApplicationForm;

constexpr double kLeftMargin = 1000;
constexpr double kFirstBlockTop = 1980;

// One printed page while it is drawn: the scales of the design grid to the
// paper, and the top of the frame block being printed.
struct PrintPage {
    explicit PrintPage(PrinterSurface &printer);
    PrinterSurface &printer;
    double ScaleX;
    double ScaleY;
    double BlockTop = kFirstBlockTop;
    // The em box of every line of a value printed on the page so far: a
    // single-line box's wrapped lines rise above it only where none stands.
    QList<QRectF> valueLines;

    double x(const Control &c) const;   // kLeftMargin + Left × ScaleX
    double y(const Control &c) const;   // BlockTop + Top × ScaleY
};

constexpr double kCaptionCellHeight = 280;
constexpr double kCaptionCellRight = 2100;

// The footer sentence; the declaration page of the domestic registration form
// prints it without the two spaces.
extern const QString kFooterText;
extern const QString kFooterTextTight;

// The printer takes the control's face name and then its size; never the weight.
void setPrinterFont(PrinterSurface &printer, const Control &c);

void PrintCentredHeading(PrintPage &page, const Control &label, double down);
// The authority line and the form title at the head of page 1.
void PrintPageHeader(PrintPage &page, const ApplicationForm &form);
// A box of six lines with a caption cell, and the frame's caption.
void PrintFrameBox(PrintPage &page, const Frame &frame, std::optional<double> bottom = std::nullopt,
                   double captionRight = kCaptionCellRight);
void PrintItemCaption(PrintPage &page, const Control &c, double lowered = 0);
void PrintChoiceMark(PrintPage &page, const Control &c);
// The steps that print a box's text (and the footer its check code) print it as
// the filing file holds it: a character that code page 936 lacks is "?".
// The wrap: a line is closed once its width and that of "1" exceed the width;
// a line break in the text starts a new line.
QStringList WrapLines(PrinterSurface &printer, const QString &text, double width);
// Fits a box's text into its box, measured. A text with line breaks is never
// printed on one line: each break starts a new line. Wrapped, the lines that
// carry characters are never taller than the box (to where a box below it
// begins): where they would be at the size the estimate gives, they print at
// the largest smaller size at which they are not. A single-line box's wrapped
// lines stand up to half a line higher, unless one line alone carries
// characters: as high as the lines of the values above it, printed before or
// after it, leave room for. The boxes print in the same face, in their order.
void PrintFittedTexts(PrintPage &page, const QList<const TextBox *> &boxes);
// A box's text in its own face and size, fitted as a box's text is into the
// room from its place to its frame's right line, as high as the box: on one
// line where it fits there, else wrapped, its lines never reaching the line.
void PrintTextToFrame(PrintPage &page, const TextBox &box);
// The declaration's variant: every character estimated as full-width, and
// every line lowered by an offset; its lines no taller than the box either.
void PrintDeclarationText(PrintPage &page, const TextBox &box, double offset);
void PrintPageFooter(PrintPage &page, double fraction, const QString &text, const QString &code);

const Frame &frameOf(const ApplicationForm &form, const char *name);

// The document list: its heading centred at V, its box G below the heading's
// top and K deep, then every document's mark with the box glyph over it, and
// the other-documents text.
void PrintDocumentList(PrintPage &page, const ApplicationForm &form, double V, double G, double K);
// The page that holds the document list alone: heading at a tenth of the
// page, the box 600 below it and three quarters of the page deep, the footer.
void PrintDocumentListPage(PrintPage &page, const ApplicationForm &form, double footerFraction);

} // namespace qv
