#pragma once
// The overseas registration application form (境外体外诊断试剂注册申请表): the
// domestic form's mechanics with three product classes, the agent and the
// registration agency, each party with its own fee-payer option.

#include "FilingForm.h"

namespace qv {

class frmSQB_JWZC : public FilingForm {
    Q_OBJECT
public:
    explicit frmSQB_JWZC(FormServices services, QWidget *parent = nullptr);
    static const FormDefinition &definition();
};

// The form's tables (JwzcTables.cpp) and printed pages (JwzcPages.cpp).
extern const std::span<const ControlRow> kJwzcControls;
extern const std::span<const FieldTitleRow> kJwzcFieldTitles;
void JwzcPage1(FormPage &p);
void JwzcPage2(FormPage &p);
void JwzcPage3(FormPage &p);

} // namespace qv
