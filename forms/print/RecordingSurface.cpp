/*
 * Measures text for the recording surface with fixed widths: each full-width character is 20 twips
 * per point of font size, and any other character is half that.
 */
#include "RecordingSurface.h"

namespace qv {

bool RecordingSurface::isFullWidth(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFF60) ||
           (u >= 0x3000 && u <= 0x303F) || (u >= 0x25A0 && u <= 0x25FF) || u == 0x221A;
}

double RecordingSurface::TextWidth(const QString &text)
{
    double w = 0;
    // Counts UTF-16 units, so at size 10.5 "A中" measures 105 + 210 = 315 twips.
    for (QChar c : text)
        w += isFullWidth(c) ? m_size * 20 : m_size * 10;
    return w;
}

} // namespace qv
