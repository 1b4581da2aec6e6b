#pragma once
// What every kind of application form does alike with its data: it saves itself
// as a filing file. Each kind derives from this and adds its tables and pages.

#include "ApplicationForm.h"

#include <functional>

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

    // The shortest paper the pages fit on without boxes meeting each other or the footer.
    double minPageHeight() const { return m_minPageHeight; }

protected:
    using PageProcedure = std::function<void(PrinterSurface &)>;
    // Each kind names its page procedures, in print order, once it is built.
    void setPrintedPages(QList<PageProcedure> pages, double minPageHeight)
    {
        m_pages = std::move(pages);
        m_minPageHeight = minPageHeight;
    }

private:
    QList<PageProcedure> m_pages;
    double m_minPageHeight = 0;
};

} // namespace qv
