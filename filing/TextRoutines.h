#pragma once
#include <QString>
#include <QStringView>

namespace qv {

// The text between the first start delimiter (found without regard to case) and
// the next end delimiter at or after it (found exactly); all the rest when there
// is no end delimiter; empty when there is no start delimiter.
QString GetTextBetween(const QString &text, const QString &start, const QString &end);
// The same part as a view of the text, without a copy.
QStringView GetTextBetween(QStringView text, QStringView start, QStringView end);

// The first place at or after from where a short delimiter ("</", "]]>")
// stands, compared exactly; -1 if none. A general search sets up tables that
// cost more than the few characters of markup take to compare.
qsizetype FindDelimiter(QStringView text, QStringView what, qsizetype from = 0);

// Whether the text holds the other, compared without regard to letter case.
bool ContainsIgnoringCase(QStringView text, QStringView what);

} // namespace qv
