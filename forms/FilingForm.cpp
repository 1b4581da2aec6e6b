#include "FilingForm.h"

#include "FilingFile.h"
#include "Services.h"

namespace qv {

void FilingForm::subSaveFile(const QString &sfile)
{
    if (!WriteFilingXml(sfile, *this))
        messageBoxes().information(this, QStringLiteral("数据保存不成功，请重新保存！"));
}

void FilingForm::subFilePrint() {}

} // namespace qv
