#include "FormKinds.h"

#include "domestic_registration/frmSQB_JNZC.h"

namespace qv {

ApplicationForm *createApplicationForm(const QString &key, MessageBoxes &messages)
{
    if (key == u"SQB_JNZC")
        return new frmSQB_JNZC(messages);
    return nullptr;
}

bool formKindAvailable(const QString &key) { return key == u"SQB_JNZC"; }

} // namespace qv
