#include "TextRoutines.h"

namespace qv {

QStringView GetTextBetween(QStringView text, QStringView start, QStringView end)
{
    const qsizetype a = text.indexOf(start, 0, Qt::CaseInsensitive);
    if (a < 0 || start.isEmpty())
        return {};
    const qsizetype from = a + start.size();
    const qsizetype b = text.indexOf(end, a);
    if (b < 0)
        return text.mid(from);
    return b > from ? text.mid(from, b - from) : QStringView();
}

QString GetTextBetween(const QString &text, const QString &start, const QString &end)
{
    return GetTextBetween(QStringView(text), QStringView(start), QStringView(end)).toString();
}

} // namespace qv
