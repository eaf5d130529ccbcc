// The gain curve, the software pan and the combination of several listeners.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/enView.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/wsDsGain.h"

TEST(wsDsGain, CurveWorkedCases) {
    struct Case {
        float gain;
        int32_t attenuation;
    } cases[] = {
        {0.0005f, -10000}, {0.001f, -9952}, {0.125f, -4000}, {0.25f, -2000}, {0.5f, -1000},
        {0.75f, -500},     {1.0f, 0},       {2.0f, 0},       {0.0f, -10000}, {-1.0f, -10000},
        {0.0625f, -7000},  {0.375f, -1500},
        {std::numeric_limits<float>::quiet_NaN(), -10000}, {std::numeric_limits<float>::infinity(), -10000},
    };
    for (const Case& c : cases) EXPECT_EQ(wsDsGainToAttenuation(c.gain), c.attenuation) << c.gain;
}

TEST(wsDsGain, SoftwarePanFromViewZero) {
    enSoundManager& m = enSoundManager::instance();
    m.reset();
    // View 0 at the origin looking along -z with +y up: its side axis is +x.
    const float front[3] = {0, 0, -1}, top[3] = {0, 1, 0};
    for (int a = 0; a < 3; ++a) {
        m.listenerFront[0][a] = front[a];
        m.listenerTop[0][a] = top[a];
        m.listenerPosition[0][a] = 0;
    }
    struct Case {
        float source[3];
        int32_t pan, behind;
    } cases[] = {
        {{10, 0, 0}, 2500, 0},      // on the side axis: right
        {{-10, 0, 0}, -2500, 0},
        {{0, 0, -10}, 0, 0},        // straight ahead
        {{0, 0, 10}, 0, -500},      // straight behind loses 500 more
        {{0, 0, 0}, 0, 0},          // at the listener: no direction
    };
    for (const Case& c : cases) {
        const wsDsPan p = wsDsSoftwarePan(m, c.source);
        EXPECT_EQ(p.pan, c.pan) << c.source[0] << "," << c.source[2];
        EXPECT_EQ(p.behind, c.behind) << c.source[0] << "," << c.source[2];
    }
}

TEST(wsDsGain, ListenerGainsAddWithDecayAndAreLimitedAfterEachView) {
    enSoundManager& m = enSoundManager::instance();
    m.reset();
    const float source[3] = {0, 0, 0};
    for (int i = 0; i < 4; ++i) m.listenerPosition[i][0] = 0;
    m.listenerPosition[2][0] = 75;  // half-way into the fade of 50 to 100
    EXPECT_FLOAT_EQ(wsDsListenerGain(m, 1, source, 50, 100, 0.8f), 0.8f);
    EXPECT_FLOAT_EQ(wsDsListenerGain(m, 2, source, 50, 100, 0.5f), 0.5f + 0.65f * 0.5f);
    // 1, then limited to 1, then 0.4 + 0.65 = 1.05, limited, then 0.8 + 0.65.
    EXPECT_FLOAT_EQ(wsDsListenerGain(m, 3, source, 50, 100, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(wsDsListenerGain(m, 0, source, 50, 100, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(wsDsDistanceGain(10, 5, 5, 0.7f), 0.0f) << "beyond equal distances";
    EXPECT_FLOAT_EQ(wsDsDistanceGain(5, 5, 5, 0.7f), 0.7f) << "no fade band to divide by";
}
