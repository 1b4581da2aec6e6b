#pragma once
// The data check code: six capital letters other than "Z" and two digits, drawn
// from a clock-seeded generator. It ties the printed form to its filing file.

#include <QString>

namespace qv {

class Clock;
class RandomGenerator;

QString MakeVerifyCode(const Clock &clock, RandomGenerator &random);

// The generator the program's codes are drawn from.
RandomGenerator &programRandom();

} // namespace qv
