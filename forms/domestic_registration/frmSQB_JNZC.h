#pragma once
// The domestic registration application form (境内体外诊断试剂注册申请表).

#include "FilingForm.h"

namespace qv {

class frmSQB_JNZC : public FilingForm {
    Q_OBJECT
public:
    explicit frmSQB_JNZC(MessageBoxes &messages, QWidget *parent = nullptr);

    static const FormDefinition &definition();

    void subPrintPage1(PrinterSurface &printer);
    void subPrintPage2(PrinterSurface &printer);
    void subPrintPage3(PrinterSurface &printer);
    // The shortest paper the three pages fit on (see the pages).
    static double minimumPageHeight();
};

// The form's tables (JnzcTables.cpp).
extern const std::span<const ControlRow> kJnzcControls;
extern const std::span<const FieldTitleRow> kJnzcFieldTitles;

} // namespace qv
