#pragma once
// Each kind's form filled as its golden filing file describes it, and the
// names of its golden files.

#include "FilledForms.h"
#include "FilledJnbg.h"
#include "FilledJncxzc.h"
#include "FilledJwbg.h"
#include "FilledJwcxzc.h"

namespace qv::test {

inline void fillForm(const QString &kind, ApplicationForm &f)
{
    if (kind == u"SQB_JNZC")
        fillDomesticRegistration(f);
    else if (kind == u"SQB_JWZC")
        fillOverseasRegistration(f);
    else if (kind == u"SQB_JNCXZC")
        fillDomesticReregistration(f);
    else if (kind == u"SQB_JWCXZC")
        fillOverseasReregistration(f);
    else if (kind == u"SQB_JNBG")
        fillDomesticChange(f);
    else if (kind == u"SQB_JWBG")
        fillOverseasChange(f);
    else
        qFatal("no fill for the kind %s", qPrintable(kind));
}

// "jnzc_new.xml", "jnzc_filled.xml", ...
inline QString goldenName(const QString &kind, bool filled)
{
    return kind.mid(4).toLower() + (filled ? QStringLiteral("_filled.xml") : QStringLiteral("_new.xml"));
}

} // namespace qv::test
