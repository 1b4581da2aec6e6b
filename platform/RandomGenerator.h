#pragma once
// The program's pseudo-random generator: single-precision numbers in [0, 1),
// re-seeded from the clock, and a draw whose argument 0 repeats the last number.

#include <cstdint>

namespace qv {

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0x50000);

    // Mixes a clock reading into the state, so that two re-seedings from the
    // same reading still lead to different numbers.
    void Randomize(std::int64_t clockReading);

    // k > 0: the next number; k == 0: the previous number again; k < 0: a
    // number determined by k alone (the generator restarts from it).
    float Rnd(double k = 1);

private:
    float current() const;
    std::uint32_t m_state;   // 24 bits
    float m_last;
};

} // namespace qv
