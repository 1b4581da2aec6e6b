#pragma once
// What every kind of application form does alike with its data: it saves itself
// as a filing file. Each kind derives from this and adds its tables and pages.

#include "ApplicationForm.h"

namespace qv {

class PrinterSurface;

class FilingForm : public ApplicationForm {
    Q_OBJECT
public:
    using ApplicationForm::ApplicationForm;

    // Writes the form's filing file; an error while writing reaches the caller.
    void subSaveFile(const QString &sfile) override;
    // Prints every page of the form in order. An error ends the job, which is
    // then abandoned (never left open), and reaches the caller.
    void subFilePrint() override;
    void subPrintPages();

protected:
    virtual int printedPages() const = 0;
    virtual void printPage(int index, PrinterSurface &printer) = 0;
    // The shortest paper the pages fit on without boxes meeting each other or the footer.
    virtual double minPageHeight() const = 0;
};

} // namespace qv
