#include "FilingForm.h"

#include "FilingFile.h"
#include "PaperFit.h"
#include "Services.h"

namespace qv {

FilingForm::FilingForm(const FormDefinition &definition, std::span<const PageProcedure> pages,
                       FormServices services, QWidget *parent)
    : ApplicationForm(definition, std::move(services), parent), m_pages(pages)
{
}

void FilingForm::subSaveFile(const QString &sfile)
{
    if (!WriteFilingXml(sfile, *this))
        messageBoxes().information(this, QStringLiteral("数据保存不成功，请重新保存！"));
}

void FilingForm::drawPages(PrinterSurface &surface) const
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (i > 0)
            surface.NewPage();
        FormPage page(surface, *this);
        m_pages[i](page);
    }
}

PaperFit FilingForm::paperFit() const
{
    // The form's own content is its kind's, whatever the boxes hold: the page
    // is decided once per kind (its page procedures) and paper.
    return [this](const Paper &paper) {
        return PageDecisions::shared().page(m_pages.data(), paper, [this](PrinterSurface &s) { drawPages(s); });
    };
}

void FilingForm::subFilePrint()
{
    std::unique_ptr<PrinterSurface> printer = printers() ? printers()->open(paperFit()) : nullptr;
    if (!printer)
        return;   // no printer: nothing is printed and nothing reported
    try {
        drawPages(*printer);
        printer->EndDoc();
    } catch (...) {
        printer->KillDoc();
        throw;
    }
}

} // namespace qv
