/*
 * Holds a 24-bit state advanced by step at each draw; each number is the state divided by 2^24, so
 * it lies in [0, 1) exactly.
 */
#include "RandomGenerator.h"

#include <cstring>

namespace qv {
namespace {

constexpr std::uint32_t kMask = 0xFFFFFF;

std::uint32_t step(std::uint32_t x) { return (x * 1140671485u + 12820163u) & kMask; }

// A 64-bit mixer so that nearby readings land far apart.
std::uint64_t mix(std::uint64_t z)
{
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// m_state is declared before m_last, so current() here already reads the masked seed.
RandomGenerator::RandomGenerator(std::uint32_t seed) : m_state(seed & kMask), m_last(current()) {}

float RandomGenerator::current() const { return float(m_state) / float(1u << 24); }

void RandomGenerator::Randomize(std::int64_t clockReading)
{
    m_state = std::uint32_t(mix(std::uint64_t(clockReading) ^ (std::uint64_t(m_state) << 40)) & kMask);
}

float RandomGenerator::Rnd(double k)
{
    if (k == 0)
        return m_last;
    if (k < 0) {
        float f = float(k);
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        // A negative k sets the state from the bits of k as a float, so the same k always restarts
        // the sequence at the same point.
        m_state = (bits + (bits >> 24)) & kMask;
    }
    m_state = step(m_state);
    m_last = current();
    return m_last;
}

} // namespace qv
