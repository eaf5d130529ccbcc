// The engine's random generator and the tick counters.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/enFrameCounters.h"
#include "engine/core/enRandom.h"

// Checks that the random generator gives a repeatable sequence inside its stated ranges, and that
// frame counters count only while running. The generator carries one integer state, which each
// draw advances and seed() puts back to the start. Counters are advanced together through one
// shared registry.
TEST(enRandom, FirstStateAndUnitFromTheSeedArePinned) {
    enRandom r;
    EXPECT_EQ(r.state, 12345);
    float u = r.nextUnit();
    // 12345 * 48271 = 595905495, below the modulus 2147483647, so nothing is subtracted yet. In
    // hex it is 0x2384CBD7, whose low 24 bits over 2^24 give the unit value, about 0.519.
    EXPECT_EQ(r.state, 595905495);
    EXPECT_EQ(u, float(0x84CBD7) / 16777216.0f);
    r.nextUnit();
    r.seed();
    EXPECT_EQ(r.state, 12345);
}

TEST(enRandom, StateStaysWithinTheModulus) {
    enRandom r;
    for (int i = 0; i < 100000; ++i) {
        r.nextUnit();
        // Zero must stay out of reach: a multiplicative generator would remain there.
        ASSERT_GT(r.state, 0);
        ASSERT_LT(r.state, 2147483647);
    }
}

TEST(enRandom, IntegerAndFloatRanges) {
    enRandom r;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded, except that an empty range answers its lower bound.
        EXPECT_EQ(r.nextInt(5, 5), 5);
        EXPECT_EQ(r.nextInt(0, 1), 0);
        int v = r.nextInt(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LE(v, 3);
        // Bounds may be reversed; the first is still the included one.
        float f = r.nextFloat(2, 1);
        EXPECT_GT(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

TEST(enRandom, FullIntegerRangeDoesNotOverflow) {
    enRandom r;
    for (int i = 0; i < 1000; ++i) {
        // The span is 4294967295, too wide for a signed 32-bit integer.
        int v = r.nextInt(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(enFrameCounters, StoppedCounterKeepsItsCount) {
    enFrameCounter counter;
    // The counter was reached without being added by hand, so constructing it is enough to
    // register it.
    enFrameCounters::instance().advanceAll();
    counter.running = 0;
    enFrameCounters::instance().advanceAll();
    EXPECT_EQ(counter.ticks, 1);
    counter.running = 1;
    enFrameCounters::instance().advanceAll();
    EXPECT_EQ(counter.ticks, 2);
    counter.restart();
    EXPECT_EQ(counter.ticks, 0);
}

TEST(enFrameCounters, ResetBuiltInRestartsBothBuiltIns) {
    enFrameCounters& c = enFrameCounters::instance();
    c.engineCounter().running = 0;
    c.sceneCounter().ticks = 40;
    c.resetBuiltIn();
    EXPECT_EQ(c.engineCounter().running, 1);
    EXPECT_EQ(c.engineCounter().ticks, 0);
    EXPECT_EQ(c.sceneCounter().ticks, 0);
}
