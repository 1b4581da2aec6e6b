#pragma once
// What every kind of application form does alike with its data: it saves itself
// as a filing file and prints its pages. Each kind gives its tables and its
// page procedures.

#include "ApplicationForm.h"
#include "FormPage.h"

#include <span>

namespace qv {

class FilingForm : public ApplicationForm {
    Q_OBJECT
public:
    FilingForm(const FormDefinition &definition, std::span<const PageProcedure> pages, FormServices services,
               QWidget *parent = nullptr);

    // Writes the form's filing file; an error while writing reaches the caller.
    void subSaveFile(const QString &sfile) override;
    // Prints every page of the form in order on the form's printer. An error
    // ends the job, which is then abandoned (never left open), and reaches the
    // caller. With no printer nothing is printed and nothing reported.
    void subFilePrint() override;

    // Draws the pages on a surface, one after another, with new pages between.
    void drawPages(PrinterSurface &surface) const;
    // The page the pages are drawn on for a paper, decided by the paper's size
    // and the form's own content (never by what its boxes hold), once for its
    // kind and the paper.
    PaperFit paperFit() const;

private:
    std::span<const PageProcedure> m_pages;
};

} // namespace qv
