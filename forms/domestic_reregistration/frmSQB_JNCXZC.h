#pragma once
// The domestic re-registration application form (境内体外诊断试剂重新注册申请表).

#include "FilingForm.h"

namespace qv {

class frmSQB_JNCXZC : public FilingForm {
    Q_OBJECT
public:
    explicit frmSQB_JNCXZC(FormServices services, QWidget *parent = nullptr);
    static const FormDefinition &definition();
};

// The form's tables (JncxzcTables.cpp) and printed pages (JncxzcPages.cpp).
extern const std::span<const ControlRow> kJncxzcControls;
extern const std::span<const FieldTitleRow> kJncxzcFieldTitles;
void JncxzcPage1(FormPage &p);
void JncxzcPage2(FormPage &p);

} // namespace qv
