#pragma once
#include <QString>

#include <span>

namespace qv {

class ApplicationForm;
class MessageBoxes;

struct FormKind {
    const char *key;            // "SQB_JNZC", ...
    const char16_t *caption;    // the form's caption, which begins its file names
    const char *newItem;        // the New menu item
    const char *openItem;       // the Open menu item
};

// The six kinds, in the order the Open command tests its caller's name.
std::span<const FormKind> formKinds();

// Creates a form of the kind a key names; keys compare exactly. Nothing for a
// key whose form is not built.
ApplicationForm *createApplicationForm(const QString &key, MessageBoxes &messages);
bool formKindAvailable(const QString &key);

} // namespace qv
