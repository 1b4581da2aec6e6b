#pragma once
// The number conversions of the program's texts: whole 16-bit numbers rounded
// half to even, the leading number of a text, single-precision values.

#include <QString>
#include <cstdint>
#include <optional>

namespace qv {

// Nearest integer, a half going to the even neighbour.
double roundHalfEven(double v);

// A numeric value rounded to a 16-bit integer; nothing when out of range.
std::optional<std::int16_t> toInt16(double v);

// The whole text as a number ("12", " 3.5 ", "-7", "1e2", "&H1F"); nothing when
// it is empty or not a number.
std::optional<double> parseNumber(const QString &text);

// The whole text as a 16-bit whole number, rounding; nothing when it fails.
std::optional<std::int16_t> wholeNumber(const QString &text);

// The numeric value of the leading number of the text; 0 when there is none.
// Blanks, tabs and line feeds inside the number are skipped.
double leadingNumber(const QString &text);

} // namespace qv
