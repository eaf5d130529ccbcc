// The race playlist: its keys and the picks that keep the second and third most recent out.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/enRandom.h"
#include "game/world/gaMusicPlaylist.h"

// Rows 0 to 6 exist. 7 and -1 lie just outside at either end and fall back to row 0.
TEST(gaMusicPlaylist, KeysByRowAndRowZeroOutsideTheTable) {
    struct Case {
        int32_t index;
        const char* key;
    } cases[] = {{0, "Music/Frontend"}, {1, "Music/Finish"}, {2, "Music/Track01"}, {6, "Music/Track05"},
                 {7, "Music/Frontend"}, {-1, "Music/Frontend"}};
    for (const Case& c : cases) EXPECT_EQ(gaMusicPlaylist::trackKey(c.index), enName(c.key)) << c.index;
}

TEST(gaMusicPlaylist, PicksAvoidThePreviousTwoButNotTheLatest) {
    std::set<int32_t> firsts;
    for (int32_t seed = 1; seed < 400; ++seed) {
        enRandom::instance().state = seed;
        gaMusicPlaylist fresh;
        const enName first = fresh.nextRaceTrack();
        firsts.insert(fresh.latest);
        EXPECT_EQ(first, gaMusicPlaylist::trackKey(fresh.latest));
        // Picks come from rows 2 to 5. With 3 and 2 held back, only 4 and 5 remain, so the latest
        // track may repeat at once. Whatever is picked, the history shifts by one: 4 moves to
        // previous and 3 to beforePrevious.
        gaMusicPlaylist p;
        p.latest = 4;
        p.previous = 3;
        p.beforePrevious = 2;  // after the picks 2, 3 and 4
        p.nextRaceTrack();
        EXPECT_TRUE(p.latest == 4 || p.latest == 5) << seed;
        EXPECT_EQ(p.previous, 4);
        EXPECT_EQ(p.beforePrevious, 3);
    }
    // Many seeds are needed because one pick shows only one row; the set collects them all.
    EXPECT_EQ(firsts, (std::set<int32_t>{2, 3, 4, 5})) << "a first pick may be any of the four";
}
