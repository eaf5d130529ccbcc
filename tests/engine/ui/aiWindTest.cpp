// The wind: the three tuning values it drives, the ninth peaking at 1.85 after 42 pi / 2 ticks, and the
// six values it leaves alone.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/enTuningParams.h"
#include "engine/ui/aiWind.h"
#include "tests/support/propertyLayout.h"

namespace {

TEST(aiWind, DrivesTheSixthEighthAndNinthTuningValuesFromItsTickCount) {
    enTuningParams& tuning = enTuningParams::instance();
    float others[9];
    for (int i = 0; i < 9; ++i) others[i] = tuning.get(i);
    aiWind wind;
    EXPECT_EQ(wind.counter, 0.0f);
    float ninth[68];
    for (int n = 1; n <= 67; ++n) {
        wind.update(nullptr);
        ninth[n] = tuning.get(8);
        if (n == 1) {
            // sin(1/42), sin(sin(0.02)), sin(sin(1/66))
            EXPECT_NEAR(tuning.get(8), 1.7 + 0.15 * std::sin(1.0 / 42), 1e-6);
            EXPECT_NEAR(tuning.get(5), 0.06 + 0.021 * std::sin(std::sin(0.02)), 1e-7);
            EXPECT_NEAR(tuning.get(7), 0.062 + 0.031 * std::sin(std::sin(1.0 / 66)), 1e-7);
        }
    }
    EXPECT_EQ(wind.counter, 67.0f);
    // 42 pi / 2 is 65.97: tick 66 is the peak
    EXPECT_NEAR(ninth[66], 1.85f, 1e-6f);
    EXPECT_LT(ninth[65], ninth[66]);
    EXPECT_LT(ninth[67], ninth[66]);
    for (int i : {0, 1, 2, 3, 4, 6}) EXPECT_EQ(tuning.get(i), others[i]) << "value " << i + 1;
    EXPECT_TRUE(propertyLayout(wind).empty()) << "no properties";
    for (int i = 0; i < 9; ++i) tuning.set(i, others[i]);
}

}  // namespace
