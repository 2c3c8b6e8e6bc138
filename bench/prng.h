#pragma once

// A small, fixed pseudo-random sequence: the generated files must come out byte for byte the
// same on every machine and with every standard library, which rules out <random>'s
// distributions.

#include <cstdint>

namespace kinscope::bench {

class Prng
{
public:
    explicit Prng(std::uint64_t seed) : m_state(seed) {}
    // An independent sequence for one record, so that a record's contents do not depend on
    // which records were written before it.
    Prng(std::uint64_t seed, std::uint64_t stream) : m_state(seed ^ (stream * kGolden)) { next(); }

    std::uint64_t next()
    {
        // SplitMix64
        std::uint64_t z = (m_state += kGolden);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 to bound - 1.
    std::uint32_t below(std::uint32_t bound)
    {
        return static_cast<std::uint32_t>(((next() >> 32) * bound) >> 32);
    }
    // lowest to highest, both included.
    int between(int lowest, int highest)
    {
        return lowest + static_cast<int>(below(static_cast<std::uint32_t>(highest - lowest + 1)));
    }
    // True with the given chance in percent.
    bool percent(int chance) { return below(100) < static_cast<std::uint32_t>(chance); }

private:
    static constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
    std::uint64_t m_state;
};

} // namespace kinscope::bench
