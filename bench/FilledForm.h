#pragma once
// A fully filled domestic registration form, for the benchmark that saves and opens one.

#include "FilledForms.h"
#include "TestForms.h"

struct FilledForm {
    qv::test::KindForm kind{QStringLiteral("SQB_JNZC")};
    qv::FilingForm &form = *kind;
    FilledForm() { qv::test::fillDomesticRegistration(form); }
};
