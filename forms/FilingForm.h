#pragma once
// What every kind of application form does alike with its data: it saves itself
// as a filing file. Each kind derives from this and adds its tables and pages.

#include "ApplicationForm.h"

namespace qv {

class FilingForm : public ApplicationForm {
    Q_OBJECT
public:
    using ApplicationForm::ApplicationForm;

    // Writes the form's filing file; an error while writing reaches the caller.
    void subSaveFile(const QString &sfile) override;
    void subFilePrint() override;
};

} // namespace qv
