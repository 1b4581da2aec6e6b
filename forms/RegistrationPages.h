#pragma once
// What page 1 of both registration forms is made of alike.

namespace qv {

class FormPage;

// The authority line and the form title, the application-items block and the
// product block. BlockTop then stands below the product block's top by the
// block's design height, unscaled: on paper lower than the design grid a gap
// opens below the product box.
void PrintRegistrationHead(FormPage &p);

// The applicant block at BlockTop: its box, its labels, the applicant's
// fee-payer mark, then its fitted texts.
void PrintApplicantBlock(FormPage &p);

} // namespace qv
