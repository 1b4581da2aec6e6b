/*
 * Rewrites every line break of a text as a given string, copying the unbroken runs between breaks
 * in one pass.
 */
#include "LineBreaks.h"

namespace qv {

QString withLineBreaks(QStringView text, QStringView lineBreak)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    qsizetype plain = 0;   // start of the run not yet copied
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n' && c != 0x2028 && c != 0x2029)
            continue;
        out.append(text.mid(plain, i - plain));
        out.append(lineBreak);
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        plain = i + 1;
    }
    // plain is still 0 only when no break was seen, so the text comes back as a plain copy.
    if (plain == 0)
        return text.toString();
    out.append(text.mid(plain));
    return out;
}

} // namespace qv
