#pragma once
// The kinds of application form: one row each, used by the New and Open menus,
// the New and Open commands and wherever a form is made.

#include "FilingForm.h"

#include <span>

namespace qv {

struct FormKind {
    const char *key;                        // "SQB_JNZC", ...
    const char *shortName;                  // "JNZC": names the Open item
    const FormDefinition &(*definition)();
    FilingForm *(*create)(FormServices services);
    const char *newCaptionId;               // the two items' captions in the string table
    const char *openCaptionId;

    QString caption() const;                // the form's caption, which begins its file names
    QString newItem() const;                // "mnuSQB_JNZCNew"
    QString openItem() const;               // "mnuOpenJNZC"
    QString openHandler() const;            // "mnuOpenJNZC_Click"
    bool overseas() const;
};

// In the order of the New and Open submenus.
std::span<const FormKind> formKinds();
// The kind of a key, compared exactly; nothing for another key.
const FormKind *formKind(const QString &key);

} // namespace qv
