/*
 * Holds the six form kinds in menu order and derives each kind's menu item and handler names from
 * its key and short name. Each row pairs a kind with its definition accessor and a factory,
 * make<Form>, that builds that form class from the services. formKind finds a row by a linear
 * scan.
 */
#include "FormKinds.h"

#include "domestic_change/frmSQB_JNBG.h"
#include "domestic_registration/frmSQB_JNZC.h"
#include "domestic_reregistration/frmSQB_JNCXZC.h"
#include "overseas_change/frmSQB_JWBG.h"
#include "overseas_registration/frmSQB_JWZC.h"
#include "overseas_reregistration/frmSQB_JWCXZC.h"

namespace qv {
namespace {

// The form is made with no parent widget, so whoever calls create holds it.
template <class Form>
FilingForm *make(FormServices services)
{
    return new Form(std::move(services));
}

// The overseas kinds come first in the menus, then the domestic ones.
constexpr FormKind kKinds[] = {
    {"SQB_JWZC", "JWZC", &frmSQB_JWZC::definition, &make<frmSQB_JWZC>, "1071", "1271"},
    {"SQB_JWBG", "JWBG", &frmSQB_JWBG::definition, &make<frmSQB_JWBG>, "1073", "1273"},
    {"SQB_JWCXZC", "JWCXZC", &frmSQB_JWCXZC::definition, &make<frmSQB_JWCXZC>, "1072", "1272"},
    {"SQB_JNZC", "JNZC", &frmSQB_JNZC::definition, &make<frmSQB_JNZC>, "1074", "1274"},
    {"SQB_JNBG", "JNBG", &frmSQB_JNBG::definition, &make<frmSQB_JNBG>, "1076", "1276"},
    {"SQB_JNCXZC", "JNCXZC", &frmSQB_JNCXZC::definition, &make<frmSQB_JNCXZC>, "1075", "1275"},
};

} // namespace

QString FormKind::caption() const { return QString::fromUtf16(definition().caption); }
// Key SQB_JNZC gives mnuSQB_JNZCNew; the Open names use the short name instead, so JNZC gives
// mnuOpenJNZC and mnuOpenJNZC_Click.
QString FormKind::newItem() const { return QStringLiteral("mnu") + QLatin1String(key) + QStringLiteral("New"); }
QString FormKind::openItem() const { return QStringLiteral("mnuOpen") + QLatin1String(shortName); }
QString FormKind::openHandler() const { return openItem() + QStringLiteral("_Click"); }
// Only a JW prefix counts: JWCXZC is overseas, JNCXZC is not.
bool FormKind::overseas() const { return QLatin1String(shortName).startsWith(QLatin1String("JW")); }

std::span<const FormKind> formKinds() { return kKinds; }

const FormKind *formKind(const QString &key)
{
    for (const FormKind &k : kKinds) {
        if (key == QLatin1String(k.key))
            return &k;
    }
    return nullptr;
}

} // namespace qv
