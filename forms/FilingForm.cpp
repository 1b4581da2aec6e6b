#include "FilingForm.h"

#include "FilingFile.h"
#include "PaperFit.h"
#include "Services.h"

#include <QHash>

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

PaperRange FilingForm::paperRange() const
{
    // The layout is the kind's, whatever the form holds: one drawing per kind.
    static QHash<const FormDefinition *, PaperRange> known;
    const auto it = known.constFind(&definition());
    if (it != known.cend())
        return *it;
    const PaperRange range = FindPaperRange([this](PrinterSurface &s) { drawPages(s); });
    known.insert(&definition(), range);
    return range;
}

void FilingForm::subFilePrint()
{
    std::unique_ptr<PrinterSurface> printer = printers() ? printers()->open(paperRange()) : nullptr;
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
