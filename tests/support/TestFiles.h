#pragma once
// Fixture files, and byte comparisons that show the first differing line.

#include "CodePage.h"

#include <QFile>
#include <QtTest>

namespace qv::test {

inline QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(QV_FIXTURES "/") + QString::fromLatin1(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return f.readAll();
}

// Equal bytes; on a difference the first differing line is compared as text first.
inline bool sameFilingBytes(const QByteArray &actual, const QByteArray &expected)
{
    if (actual == expected)
        return true;
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    for (qsizetype i = 0; i < qMin(a.size(), e.size()); ++i) {
        if (a[i] != e[i]) {
            qWarning("line %lld differs:\n  actual   %s\n  expected %s", qlonglong(i + 1),
                     qPrintable(fromCodePage936(a[i])), qPrintable(fromCodePage936(e[i])));
            return false;
        }
    }
    qWarning("%lld lines written, %lld expected", qlonglong(a.size()), qlonglong(e.size()));
    return false;
}

} // namespace qv::test
