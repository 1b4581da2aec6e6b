#pragma once
#include <QString>

class QWidget;

namespace qv {

class ApplicationForm;
class MessageBoxes;

// Creates a form of the kind a key names ("SQB_JNZC", ...); keys compare exactly.
// Nothing for a key of no kind.
ApplicationForm *createApplicationForm(const QString &key, MessageBoxes &messages);
bool formKindAvailable(const QString &key);

} // namespace qv
