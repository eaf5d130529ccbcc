// The view-distance level: the clamp on load, load leaving the broker alone, apply writing the level.
#include <gtest/gtest.h>

#include "engine/core/enBroker.h"
#include "game/world/gaViewDistanceSetting.h"

// Each case clears the broker, loads and then applies, so the expected level is checked in the
// field after load and in the broker after apply. A stored 9 becomes 4, a stored -1 becomes 0, and
// an absent key gives 3, which apply then writes.
TEST(gaViewDistanceSetting, LoadClampsAndOnlyApplyWrites) {
    gaViewDistanceSetting& s = gaViewDistanceSetting::instance();
    enBroker& broker = enBroker::instance();
    struct Case {
        bool present;
        int32_t stored, level;
    } cases[] = {{false, 0, 3}, {true, 9, 4}, {true, -1, 0}, {true, 0, 0}, {true, 4, 4}, {true, 1, 1}};
    for (const Case& c : cases) {
        broker.clear();
        if (c.present) broker.setInt(s.key, c.stored);
        // No row expects -7, so a load that leaves the field untouched fails the next check.
        s.level = -7;
        s.load();
        EXPECT_EQ(s.level, c.level) << c.stored;
        EXPECT_EQ(broker.exists(s.key), c.present) << "load reads only";
        if (c.present) {
            EXPECT_EQ(broker.getInt(s.key), c.stored);
        }
        s.apply();
        EXPECT_EQ(broker.getInt(s.key), c.level) << c.stored;
    }
    broker.clear();
}
