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

} // namespace qv
