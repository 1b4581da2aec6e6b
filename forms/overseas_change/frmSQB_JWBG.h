#pragma once
// The overseas change application form (境外体外诊断试剂变更申请表): the change
// categories with their item changes, the product and its certificate, the
// change content, the applicant, the agent and the registration agency, each
// party with its own fee-payer option, the declaration and the document list,
// on four pages.

#include "FilingForm.h"

namespace qv {

class frmSQB_JWBG : public FilingForm {
    Q_OBJECT
public:
    explicit frmSQB_JWBG(FormServices services, QWidget *parent = nullptr);
    static const FormDefinition &definition();
};

// The form's tables (JwbgTables.cpp) and printed pages (JwbgPages.cpp).
extern const std::span<const ControlRow> kJwbgControls;
extern const std::span<const FieldTitleRow> kJwbgFieldTitles;
void JwbgPage1(FormPage &p);
void JwbgPage2(FormPage &p);
void JwbgPage3(FormPage &p);
void JwbgPage4(FormPage &p);

} // namespace qv
