#pragma once
// The blocks that several forms print alike. Each prints at the block top and
// leaves the block top where the page's own procedure goes on.

namespace qv {

class FormPage;

// The authority line and the form title, the application-items block and the
// product block of the registration forms. BlockTop then stands below the
// product block's top by the block's design height, unscaled: on paper lower
// than the design grid a gap opens below the product box.
void PrintRegistrationHead(FormPage &p);

// The head of the re-registration forms: the authority line and the title,
// the application items with the merged change items and their other-items
// text, the product, and the related situation. The block after the related
// situation starts its design height and a gap lower, neither scaled.
void PrintReregistrationHead(FormPage &p, double gapAfterRelated);

// The whole first page of the change forms but its footer: the authority line
// and the title, the application items with the change items and their
// sub-items, the product with the controlled drugs, and the change content.
void PrintChangeHead(FormPage &p);

// The applicant block: its box, its labels, the applicant's fee-payer mark,
// then its fitted texts.
void PrintApplicantBlock(FormPage &p);

// The agent block of the overseas forms; the agent's fee-payer mark follows its fields.
void PrintAgentBlock(FormPage &p);

// The registration agency block of the overseas forms, with its wider caption
// cell; the agency's fee-payer mark follows its fields.
void PrintAgencyBlock(FormPage &p);

// The declaration: its box reaching the given depth below the block top, the
// declaration lines each 200 further apart than their design rows, and the
// other declarations 1000 lower than their box.
void PrintDeclarationBlock(FormPage &p, double depth);

// The overseas registration and re-registration forms' second page: the
// registration agency, then the declaration, whose box reaches 3000 below its
// scaled frame, then the footer at the given height.
void PrintAgencyAndDeclarationPage(FormPage &p, double footer);

} // namespace qv
