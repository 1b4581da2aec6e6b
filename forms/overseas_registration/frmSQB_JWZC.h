#pragma once
// The overseas registration application form (境外体外诊断试剂注册申请表): the
// domestic form's mechanics with three product classes, the agent and the
// registration agency, each party with its own fee-payer option.

#include "FilingForm.h"

namespace qv {

class frmSQB_JWZC : public FilingForm {
    Q_OBJECT
public:
    explicit frmSQB_JWZC(MessageBoxes &messages, QWidget *parent = nullptr);

    static const FormDefinition &definition();

    void subPrintPage1(PrinterSurface &printer);
    void subPrintPage2(PrinterSurface &printer);
    void subPrintPage3(PrinterSurface &printer);
    // The shortest paper the three pages fit on (see the pages).
    static double minimumPageHeight();
};

// The form's tables (JwzcTables.cpp).
extern const std::span<const ControlRow> kJwzcControls;
extern const std::span<const FieldTitleRow> kJwzcFieldTitles;

} // namespace qv
