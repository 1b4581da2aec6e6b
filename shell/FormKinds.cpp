/*
 * Describes the six form kinds by key, caption and menu item names, but builds forms for only two
 * of them; formKindAvailable answers true for exactly the keys createApplicationForm turns into a
 * form.
 */
#include "FormKinds.h"

#include "domestic_registration/frmSQB_JNZC.h"
#include "overseas_registration/frmSQB_JWZC.h"

namespace qv {
namespace {

constexpr FormKind kKinds[] = {
    {"SQB_JWZC", u"体外诊断试剂_境外注册", "mnuSQB_JWZCNew", "mnuOpenJWZC"},
    {"SQB_JNZC", u"体外诊断试剂_境内注册", "mnuSQB_JNZCNew", "mnuOpenJNZC"},
    {"SQB_JWCXZC", u"体外诊断试剂_境外重新注册", "mnuSQB_JWCXZCNew", "mnuOpenJWCXZC"},
    {"SQB_JNCXZC", u"体外诊断试剂_境内重新注册", "mnuSQB_JNCXZCNew", "mnuOpenJNCXZC"},
    {"SQB_JWBG", u"体外诊断试剂_境外变更", "mnuSQB_JWBGNew", "mnuOpenJWBG"},
    {"SQB_JNBG", u"体外诊断试剂_境内变更", "mnuSQB_JNBGNew", "mnuOpenJNBG"},
};

} // namespace

std::span<const FormKind> formKinds() { return kKinds; }

ApplicationForm *createApplicationForm(const QString &key, MessageBoxes &messages)
{
    if (key == u"SQB_JNZC")
        return new frmSQB_JNZC(messages);
    if (key == u"SQB_JWZC")
        return new frmSQB_JWZC(messages);
    // Any other key, including the four remaining table keys or a key differing only in case,
    // gives null.
    return nullptr;
}

// Must list the same keys that createApplicationForm builds, so that true always means a non-null
// form.
bool formKindAvailable(const QString &key) { return key == u"SQB_JNZC" || key == u"SQB_JWZC"; }

} // namespace qv
