// The engine's pseudo-random generator (Park-Miller minimal standard, multiplier 48271).
#pragma once
#include <cstdint>

class enRandom {
public:
    static enRandom& instance();
    enRandom() = default;

    void seed() { state = 12345; }
    /// Advances and answers (state & 0xFFFFFF) / 2^24, in [0, 1).
    float nextUnit();
    /// lo + (hi - lo) * u.
    float nextFloat(float lo, float hi);
    /// lo + floor((hi - lo) * u), taken in float; lo when that reaches hi.
    int32_t nextInt(int32_t lo, int32_t hi);

    int32_t state = 12345;

private:
    void advance();
};
