#pragma once
// Fixture files, and byte comparisons that show the first differing line.

#include "CodePage.h"

#include <QFile>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace qv::test {

// Lowers a resource limit of the process (the largest file it may write, the
// open files it may hold) for as long as it lives. A file cut by the size
// limit is a write error, not a signal that ends the process.
class LimitedResource {
public:
    LimitedResource(int resource, rlim_t value) : m_resource(resource)
    {
        getrlimit(m_resource, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_saved;
        lowered.rlim_cur = value;
        setrlimit(m_resource, &lowered);
    }
    ~LimitedResource()
    {
        setrlimit(m_resource, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    LimitedResource(const LimitedResource &) = delete;
    LimitedResource &operator=(const LimitedResource &) = delete;

private:
    int m_resource;
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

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
