#pragma once
// The overseas re-registration application form (境外体外诊断试剂重新注册申请表).

#include "FilingForm.h"

namespace qv {

class frmSQB_JWCXZC : public FilingForm {
    Q_OBJECT
public:
    explicit frmSQB_JWCXZC(FormServices services, QWidget *parent = nullptr);
    static const FormDefinition &definition();
};

// The form's tables (JwcxzcTables.cpp) and printed pages (JwcxzcPages.cpp).
extern const std::span<const ControlRow> kJwcxzcControls;
extern const std::span<const FieldTitleRow> kJwcxzcFieldTitles;
void JwcxzcPage1(FormPage &p);
void JwcxzcPage2(FormPage &p);
void JwcxzcPage3(FormPage &p);

} // namespace qv
