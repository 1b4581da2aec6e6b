#pragma once
// What page 1 of both registration forms is made of alike.

namespace qv {

class ApplicationForm;
struct PrintPage;

// The authority line and the form title, the application-items block and the
// product block. BlockTop then stands below the product block's top by the
// block's design height, unscaled: on paper lower than the design grid a gap
// opens below the product box. (The printer never offers a page higher than
// the grid, where the next box would start inside it.)
void PrintRegistrationHead(PrintPage &page, const ApplicationForm &form);

// The applicant block at BlockTop: its box, its labels, the applicant's
// fee-payer mark, then its fitted texts.
void PrintApplicantBlock(PrintPage &page, const ApplicationForm &form);

} // namespace qv
