#pragma once
// A fully filled domestic registration form, for the benchmarks that save and print one.

#include "FilledForms.h"
#include "TestServices.h"
#include "domestic_registration/frmSQB_JNZC.h"

struct FilledForm {
    qv::test::RecordingMessages messages;
    qv::frmSQB_JNZC form{messages};
    FilledForm() { qv::test::fillDomesticRegistration(form); }
};
