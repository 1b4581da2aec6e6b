#include "FilingForm.h"

#include "FilingFile.h"
#include "PaperFit.h"
#include "Services.h"

#include <map>
#include <tuple>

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
        using Key = std::tuple<const PageProcedure *, double, double, int, double>;
        static std::map<Key, QSizeF> decided;
        const Key key{m_pages.data(), paper.width, paper.height, paper.resolution, paper.lineDots};
        auto it = decided.find(key);
        if (it == decided.end() && decided.size() >= 256)
            decided.clear();   // far more papers than a printer offers
        if (it == decided.end())
            it = decided.emplace(key, FitPaper(paper, [this](PrinterSurface &s) { drawPages(s); })).first;
        return it->second;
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
