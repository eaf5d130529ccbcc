// enRandom: Schrage's method keeps 48271 * state within 32 bits.
#include "engine/core/enRandom.h"

#include <cmath>

enRandom& enRandom::instance() {
    static enRandom* shared = new enRandom();
    return *shared;
}

void enRandom::advance() {
    int32_t hi = state / 44488, lo = state % 44488;
    state = 48271 * lo - 3399 * hi;
    if (state <= 0) state += 2147483647;
}

float enRandom::nextUnit() {
    advance();
    return float(state & 0xFFFFFF) / 16777216.0f;
}

float enRandom::nextFloat(float lo, float hi) { return lo + (hi - lo) * nextUnit(); }

int32_t enRandom::nextInt(int32_t lo, int32_t hi) {
    float u = nextUnit();
    // Widened: hi - lo and the sum overflow 32 bits for ranges wider than half the integers.
    float offset = std::floor(float(int64_t(hi) - int64_t(lo)) * u);
    int64_t result = int64_t(lo) + int64_t(offset);
    return result == int64_t(hi) ? lo : int32_t(result);
}
