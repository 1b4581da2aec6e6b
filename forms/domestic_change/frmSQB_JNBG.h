#pragma once
// The domestic change application form (境内体外诊断试剂变更申请表).

#include "FilingForm.h"

namespace qv {

class frmSQB_JNBG : public FilingForm {
    Q_OBJECT
public:
    explicit frmSQB_JNBG(FormServices services, QWidget *parent = nullptr);
    static const FormDefinition &definition();
};

// The form's tables (JnbgTables.cpp) and printed pages (JnbgPages.cpp).
extern const std::span<const ControlRow> kJnbgControls;
extern const std::span<const FieldTitleRow> kJnbgFieldTitles;
void JnbgPage1(FormPage &p);
void JnbgPage2(FormPage &p);
void JnbgPage3(FormPage &p);

} // namespace qv
