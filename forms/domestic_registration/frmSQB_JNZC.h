#pragma once
// The domestic registration application form (境内体外诊断试剂注册申请表).

#include "FilingForm.h"

namespace qv {

class frmSQB_JNZC : public FilingForm {
    Q_OBJECT
public:
    explicit frmSQB_JNZC(FormServices services, QWidget *parent = nullptr);
    static const FormDefinition &definition();
};

// The form's tables (JnzcTables.cpp) and printed pages (JnzcPages.cpp).
extern const std::span<const ControlRow> kJnzcControls;
extern const std::span<const FieldTitleRow> kJnzcFieldTitles;
void JnzcPage1(FormPage &p);
void JnzcPage2(FormPage &p);
void JnzcPage3(FormPage &p);

} // namespace qv
