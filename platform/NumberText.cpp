/*
 * Converts between text and numbers. scanNumber reads a decimal or &H/&O literal from the start of
 * a string and reports how many characters it used. parseNumber, wholeNumber and leadingNumber
 * differ only in how much of the text must be used and whether the result is rounded to 16 bits.
 */
#include "NumberText.h"

#include <cmath>
#include <limits>

namespace qv {

double roundHalfEven(double v)
{
    return std::nearbyint(v);   // the default rounding mode is to nearest, ties to even
}

std::optional<std::int16_t> toInt16(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = roundHalfEven(v);
    // The range check is on the rounded value: 32767.5 rounds to 32768 and fails, while -32768.5
    // rounds to -32768 and passes.
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return std::int16_t(r);
}

namespace {

// Reads a number from the start of s (after skipping blanks inside it when
// skipBlanks). Returns the value and how many characters were used; 0 used
// means there was no number.
std::pair<double, qsizetype> scanNumber(const QString &s, bool skipBlanks)
{
    QByteArray digits;
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto skip = [&] {
        while (i < n && (s[i] == u' ' || (skipBlanks && (s[i] == u'\t' || s[i] == u'\n' || s[i] == u'\r'))))
            ++i;
    };
    skip();
    // A & followed by H or O starts a hexadecimal or octal literal; blanks are not skipped between
    // its digits.
    if (i + 1 < n && s[i] == u'&' && (s[i + 1] == u'H' || s[i + 1] == u'h' || s[i + 1] == u'O' || s[i + 1] == u'o')) {
        const int base = (s[i + 1] == u'H' || s[i + 1] == u'h') ? 16 : 8;
        i += 2;
        qint64 value = 0;
        qsizetype start = i;
        while (i < n) {
            const int d = QChar(s[i]).isDigit() ? s[i].unicode() - '0'
                        : (base == 16 && s[i].toLower() >= u'a' && s[i].toLower() <= u'f')
                              ? s[i].toLower().unicode() - 'a' + 10
                              : -1;
            // Reading stops once the value passes 2^40, leaving later digits unused, which keeps
            // value * base + d within qint64.
            if (d < 0 || d >= base || value > (qint64(1) << 40))
                break;
            value = value * base + d;
            ++i;
        }
        if (i == start)
            return {0, 0};
        // 16-bit hexadecimal literals are signed
        if (value <= 0xFFFF && value > 0x7FFF)
            value -= 0x10000;
        // Values from 0x8000 to 0xFFFF in either base were made negative above: &HFFFF gives -1,
        // &O100000 gives -32768.
        return {double(value), i};
    }
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        digits += char(s[i++].unicode());
    bool any = false;
    auto readDigits = [&] {
        for (;;) {
            // skip runs before each digit, so spaces inside the number are dropped: "1 2" reads as
            // 12, and with skipBlanks a tab or line break is dropped too.
            skip();
            if (i < n && s[i] >= u'0' && s[i] <= u'9') {
                digits += char(s[i++].unicode());
                any = true;
            } else {
                break;
            }
        }
    };
    readDigits();
    if (i < n && s[i] == u'.') {
        digits += '.';
        ++i;
        readDigits();
    }
    if (!any)
        return {0, 0};
    qsizetype beforeExp = i;
    // D is taken as an exponent mark like E, and strtod is always given an e.
    if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QByteArray exp = "e";
        ++i;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            exp += char(s[i++].unicode());
        qsizetype expStart = i;
        while (i < n && s[i] >= u'0' && s[i] <= u'9')
            exp += char(s[i++].unicode());
        if (i == expStart)
            i = beforeExp;   // "12e" is just 12
        else
            digits += exp;
    }
    return {std::strtod(digits.constData(), nullptr), i};
}

} // namespace

std::optional<double> parseNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto [value, used] = scanNumber(t, false);
    if (used == 0 || used != t.size())
        return std::nullopt;
    return value;
}

std::optional<std::int16_t> wholeNumber(const QString &text)
{
    const auto v = parseNumber(text);
    if (!v)
        return std::nullopt;
    return toInt16(*v);
}

double leadingNumber(const QString &text)
{
    return scanNumber(text, true).first;
}

} // namespace qv
