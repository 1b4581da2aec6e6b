#include "TextRoutines.h"

namespace qv {

qsizetype FindDelimiter(QStringView text, QStringView what, qsizetype from)
{
    const qsizetype n = text.size(), m = what.size();
    if (m == 0)
        return from <= n ? qMax<qsizetype>(from, 0) : -1;
    const char16_t *t = text.utf16();
    const char16_t *w = what.utf16();
    const char16_t first = w[0];
    // The first character by a plain walk, which costs nothing to set up (most
    // searches are over a line and end within a few characters); after a
    // long stretch without it, by the library's vector search.
    qsizetype misses = 0;
    for (qsizetype at = qMax<qsizetype>(from, 0); at <= n - m; ++at) {
        if (t[at] != first) {
            if (++misses < 64 || n - at < 256)
                continue;
            misses = 0;
            at = text.indexOf(QChar(first), at);
            if (at < 0 || at > n - m)
                return -1;
        }
        qsizetype k = 1;   // the rest, compared in place: a few characters at most
        while (k < m && t[at + k] == w[k])
            ++k;
        if (k == m)
            return at;
    }
    return -1;
}

namespace {

// Whether a text can differ in case. ASCII symbols ("<", "</", ">", "(") and
// the Chinese characters and punctuation have no case: for them the exact
// search finds the same, much faster.
bool hasCase(QStringView s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        const bool caseless = (u < 0x80 && !c.isLetter()) || (u >= 0x2E80 && u < 0xA000) || (u >= 0xF900 && u < 0xFB00);
        if (!caseless)
            return true;
    }
    return false;
}

qsizetype find(QStringView text, QStringView what, qsizetype from, Qt::CaseSensitivity cs)
{
    return cs == Qt::CaseSensitive ? FindDelimiter(text, what, from) : text.indexOf(what, from, cs);
}

} // namespace

QStringView GetTextBetween(QStringView text, QStringView start, QStringView end)
{
    if (start.isEmpty())
        return {};
    const qsizetype a = find(text, start, 0, hasCase(start) ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (a < 0)
        return {};
    const qsizetype from = a + start.size();
    const qsizetype b = find(text, end, a, Qt::CaseSensitive);
    if (b < 0)
        return text.mid(from);
    return b > from ? text.mid(from, b - from) : QStringView();
}

bool ContainsIgnoringCase(QStringView text, QStringView what)
{
    return find(text, what, 0, hasCase(what) ? Qt::CaseInsensitive : Qt::CaseSensitive) >= 0;
}

QString GetTextBetween(const QString &text, const QString &start, const QString &end)
{
    return GetTextBetween(QStringView(text), QStringView(start), QStringView(end)).toString();
}

} // namespace qv
