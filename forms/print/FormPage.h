#pragma once
// One printed page of a form while it is drawn: the drawing steps applied to
// the form's controls by name. A form's page procedures call these in the
// order the paper form needs; the order decides which face a fitted text or
// the footer inherits, so it stays visible in each page.

#include "PrintSteps.h"

namespace qv {

class FormPage {
public:
    FormPage(PrinterSurface &printer, const ApplicationForm &form) : page(printer), form(form) {}

    PrintPage page;   // the page's scales and the block top
    const ApplicationForm &form;

    // The authority line at 900 and the form title at 1450.
    void header() { PrintPageHeader(page, form); }
    // A frame's box at the block top (another bottom or caption-cell edge where given).
    void frameBox(const char *frame, std::optional<double> bottom = std::nullopt,
                  double captionRight = kCaptionCellRight);
    // Every member of an array, member 0 first; a label array can be lowered by
    // an unscaled step per member.
    void captions(const char *array, double lowerEach = 0);
    void choices(const char *array);
    void choice(const char *array, int index);
    void fittedTexts(const char *array);
    // Every member fitted into the room up to its frame's right line.
    void textsToFrame(const char *array);
    void declaration(const char *box, int index, double offset);
    // The block top moves below a frame: by its height on the page, or by its
    // design height unscaled and an unscaled gap.
    void advance(const char *frame);
    void advanceUnscaled(const char *frame, double gap = 0);
    double scaledHeight(const char *frame) const;
    void documentList(double V, double G, double K) { PrintDocumentList(page, form, V, G, K); }
    void documentListPage(double footerFraction) { PrintDocumentListPage(page, form, footerFraction); }
    void footer(double fraction, const QString &text = kFooterText);
};

// A form's page procedure.
using PageProcedure = void (*)(FormPage &);

} // namespace qv
