// The lap-time table: reads out of range give 0, writes out of range change nothing, resize clears.
#include <gtest/gtest.h>

#include "game/race/gaLapTimeTable.h"

TEST(gaLapTimeTable, OutOfRangeReadsGiveZeroAndWritesAreIgnored) {
    gaLapTimeTable& t = gaLapTimeTable::instance();
    // Two cars, two laps and three splits per lap, so the highest valid indices are car 1, lap 1
    // and split 2. The stored values use those last cells.
    t.resize(2, 2, 3);
    t.setLapTime(1, 1, 61.5f);
    t.setSplitTime(1, 1, 2, 40.25f);
    struct Case {
        const char* what;
        int car, lap, split;  // split -1: the lap time
        float time;
    };
    const Case reads[] = {
        {"a stored lap", 1, 1, -1, 61.5f},        {"a stored split", 1, 1, 2, 40.25f},
        {"lap 3 of a two-lap race", 0, 3, -1, 0}, {"a negative car", -1, 0, -1, 0},
        {"car 2 of two", 2, 0, -1, 0},            {"split 3 of three", 1, 1, 3, 0},
        {"a negative lap", 0, -1, 0, 0},          {"a split of car 2", 2, 1, 2, 0},
    };
    for (const Case& c : reads) {
        const float got = c.split < 0 ? t.getLapTime(c.car, c.lap) : t.getSplitTime(c.car, c.lap, c.split);
        EXPECT_EQ(got, c.time) << c.what;
    }
    // Stands outside the table because there a split of -1 means the lap time.
    EXPECT_EQ(t.getSplitTime(1, 1, -1), 0.0f) << "a negative split";

    // These writes must not land in a neighbouring cell: lap 2 of car 0, for example, must not
    // become lap 0 of car 1. The loops below look through the whole table for a stray 5.
    for (int car : {-1, 2, 99}) t.setLapTime(car, 0, 5.0f);
    for (int lap : {-1, 2}) t.setSplitTime(0, lap, 0, 5.0f);
    t.setSplitTime(0, 0, 3, 5.0f);
    t.setSplitTime(0, 0, -1, 5.0f);
    for (int car = 0; car < 2; ++car)
        for (int lap = 0; lap < 2; ++lap) {
            // Passes over the one lap that holds 61.5; the split holding 40.25 is passed over in
            // the same way below.
            if (!(car == 1 && lap == 1)) {
                EXPECT_EQ(t.getLapTime(car, lap), 0.0f) << car << " " << lap;
            }
            for (int s = 0; s < 3; ++s) {
                if (!(car == 1 && lap == 1 && s == 2)) {
                    EXPECT_EQ(t.getSplitTime(car, lap, s), 0.0f);
                }
            }
        }

    // With no splits the table holds nothing, so even a write to car 0, lap 0 is dropped.
    t.resize(2, 2, 0);
    t.setLapTime(0, 0, 9.0f);
    EXPECT_EQ(t.getLapTime(0, 0), 0.0f) << "no splits: no lap times either";
    t.resize(1, -3, 2);
    EXPECT_EQ(t.laps(), 0) << "a negative lap count gives an empty table";
    t.clear();
    EXPECT_EQ(t.cars() + t.laps() + t.splits(), 0);
}
