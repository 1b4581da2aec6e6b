#pragma once
// A fully filled domestic registration form, for the benchmarks that save and print one.

#include "FilledForms.h"
#include "TestForms.h"

struct FilledForm {
    qv::test::KindForm kind;
    qv::FilingForm &form = *kind;
    explicit FilledForm(std::shared_ptr<qv::PrinterSource> printer = nullptr)
        : kind(QStringLiteral("SQB_JNZC"), qv::test::kA4Paper, 9000, std::move(printer))
    {
        qv::test::fillDomesticRegistration(form);
    }
};
