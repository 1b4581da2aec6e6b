#include "FilingForm.h"

#include "FilingFile.h"
#include "PrinterSurface.h"
#include "Services.h"

namespace qv {

void FilingForm::subSaveFile(const QString &sfile)
{
    if (!WriteFilingXml(sfile, *this))
        messageBoxes().information(this, QStringLiteral("数据保存不成功，请重新保存！"));
}

void FilingForm::subFilePrint() { subPrintPages(); }

void FilingForm::subPrintPages()
{
    std::unique_ptr<PrinterSurface> printer = openPrinter(minPageHeight());
    if (!printer)
        return;   // no printer: nothing is printed and nothing reported
    try {
        for (qsizetype i = 0; i < m_pages.size(); ++i) {
            if (i > 0)
                printer->NewPage();
            m_pages[i](*printer);
        }
        printer->EndDoc();
    } catch (...) {
        printer->KillDoc();
        throw;
    }
}

} // namespace qv
