// The train: seconds held as ticks, the ends of its list, the fixed heading, the trip, the pause at each end
// and the far end it keeps with no pause.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/world/gaTrain.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// Resets the race rules on both sides of each test. egg stays a raw pointer to the train's carrier
// from the latest make(), and nothing in the fixture deletes it.
class TrainTest : public ::testing::Test {
protected:
    void SetUp() override { resetRaceRules(); }
    void TearDown() override { resetRaceRules(); }

    /// A train on "Line" from (10, 1, 0) to (10, 1, 30): three metres a tick over ten ticks at 10 ticks a trip.
    gaTrain* make(int32_t travelTicks, int32_t pauseTicks) {
        // The third marker lies far off the line, so a train that used more than the first two
        // markers would miss the expected positions.
        setMarkers("Line", {{10, 1, 0}, {10, 1, 30}, {99, 99, 99}});
        egg = new enEgg();
        auto* t = new gaTrain();
        // The fields have to be filled in before setBehaviour, because attaching is the moment the
        // train reads its list: step and the start position are already checked before the first
        // update.
        t->markerList = enName("Line");
        t->travelTicks = travelTicks;
        t->pauseTicks = pauseTicks;
        egg->setBehaviour(0, t);
        return t;
    }
    // The fourth matrix row holds the translation, so [3][2] is the z coordinate.
    float z() const { return egg->part3d()->transform.m[3][2]; }
    void run(gaTrain* t, int32_t n) {
        for (int32_t i = 0; i < n; ++i) t->update(egg);
    }

    enEgg* egg = nullptr;
};
}  // namespace

// Writing divides ticks by 30 and truncates toward zero: 59 / 30 gives 1, and -45 / 30 gives -1
// where rounding down would give -2.
TEST_F(TrainTest, SecondsAreHeldAsTicksAndWrittenTruncated) {
    const struct {
        int32_t durationTicks, pauseTicks;
        int32_t durationWritten, pauseWritten;
    } cases[] = {{150, 60, 5, 2}, {59, 31, 1, 1}, {29, 0, 0, 0}, {-45, -30, -1, -1}};
    for (const auto& c : cases) {
        gaTrain t;
        t.markerList = enName("Rails");
        t.travelTicks = c.durationTicks;
        t.pauseTicks = c.pauseTicks;
        std::unique_ptr<enXmlNode> e(t.writeProperties());
        enPropertyList p(e.get());
        // Starting at 99, a value no case expects, exposes a read that succeeds without storing
        // anything.
        int32_t d = 99, w = 99;
        enName list;
        ASSERT_TRUE(p.readInt("Duration", d));
        ASSERT_TRUE(p.readInt("Pause", w));
        ASSERT_TRUE(p.readName("MarkerList Name", list));
        EXPECT_EQ(d, c.durationWritten) << c.durationTicks;
        EXPECT_EQ(w, c.pauseWritten) << c.pauseTicks;
        EXPECT_EQ(list, enName("Rails"));
        // Reading multiplies by 30, so a part of a second does not survive the round trip: 59
        // ticks are written as 1 and come back as 30.
        gaTrain back;
        back.readProperties(nullptr, e.get());
        EXPECT_EQ(back.travelTicks, c.durationWritten * 30);
        EXPECT_EQ(back.pauseTicks, c.pauseWritten * 30);
        EXPECT_EQ(back.markerList, enName("Rails"));
    }
    gaTrain d;
    EXPECT_TRUE(d.markerList.isNull());
    EXPECT_EQ(d.travelTicks, 0);
    EXPECT_EQ(d.pauseTicks, 0);
}

TEST_F(TrainTest, AListWithoutTwoFiniteMarkersRemovesTheTrain) {
    setMarkers("One", {{1, 2, 3}});
    setMarkers("Two", {{0, 0, 0}, {0, 0, 5}});
    // The bad coordinate sits in the second marker here and in the first one below, so both ends
    // are checked.
    setMarkers("NotFinite", {{0, 0, 0}, {std::nanf(""), 0, 5}});
    setMarkers("Infinite", {{0, -INFINITY, 0}, {0, 0, 5}});
    const struct {
        const char* list;
        bool dies;
    } cases[] = {{"Missing", true}, {"One", true}, {"NotFinite", true}, {"Infinite", true}, {"Two", false}};
    for (const auto& c : cases) {
        enEgg* e = new enEgg();
        auto* t = new gaTrain();
        t->markerList = enName(c.list);
        // Only the attach is captured, and no update follows: the train must reject its list
        // there, with a message exactly when it dies.
        testing::internal::CaptureStdout();
        e->setBehaviour(0, t);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(e->isDead(), c.dies) << c.list;
        EXPECT_EQ(out.find("gaTrain: ") != std::string::npos, c.dies) << out;
    }
}

TEST_F(TrainTest, FacesFromTheFirstEndToTheSecond) {
    const struct {
        enVector3 a, b;
        enVector3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 8}, {0, 0, 1}},
        {{5, 0, 5}, {1, 0, 5}, {-1, 0, 0}},
        {{0, 0, 0}, {3, 4, 0}, {0.6f, 0.8f, 0}},
        {{2, 2, 2}, {2, 2, 2}, {0, 0, 0}},  // ends that coincide give no direction
    };
    for (const auto& c : cases) {
        setMarkers("Ends", {c.a, c.b});
        enEgg* e = new enEgg();
        auto* t = new gaTrain();
        t->markerList = enName("Ends");
        e->setBehaviour(0, t);
        const enMatrix44& m = e->part3d()->transform;
        const enVector3& d = c.forward;
        // Rows are side, up, forward and position. Up stays (0, 1, 0) whatever the slope; for the
        // climb (0.6, 0.8, 0) the side row is (0, 0.8, -0.6). Coinciding ends leave the side and
        // forward rows zero.
        const float want[4][4] = {{d.z, d.y, -d.x, 0}, {0, 1, 0, 0}, {d.x, d.y, d.z, 0}, {c.a.x, c.a.y, c.a.z, 1}};
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(m.m[r][k], want[r][k], 1e-6f) << r << "," << k;
    }
}

TEST_F(TrainTest, RunsOutPausesAndRunsBackBackwards) {
    gaTrain* t = make(10, 4);
    ASSERT_FALSE(egg->isDead());
    EXPECT_FLOAT_EQ(t->step, 0.1f);
    // A copy, not a reference, so the rows can be compared after the train has moved.
    const enMatrix44 heading = egg->part3d()->transform;
    run(t, 5);
    EXPECT_FLOAT_EQ(z(), 15.0f) << "half way out";
    run(t, 5);
    // Exact equality, unlike the midway checks: ten float additions of 0.1 do not make exactly 1,
    // so arrival has to land on the marker itself.
    EXPECT_EQ(z(), 30.0f) << "exactly at the far end on the trip's last tick";
    EXPECT_FALSE(t->moving);
    EXPECT_EQ(t->countdown, 4);
    run(t, 3);
    EXPECT_FALSE(t->moving) << "still pausing";
    run(t, 1);
    EXPECT_TRUE(t->moving) << "the countdown went from 1 to 0";
    EXPECT_FALSE(t->outbound);
    EXPECT_EQ(z(), 30.0f) << "the turn itself does not move";
    run(t, 2);
    EXPECT_FLOAT_EQ(z(), 24.0f);
    run(t, 8);
    EXPECT_EQ(z(), 0.0f) << "back at the first end";
    EXPECT_EQ(egg->part3d()->transform.m[3][0], 10.0f);
    EXPECT_EQ(egg->part3d()->transform.m[3][1], 1.0f);
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(egg->part3d()->transform.m[r][k], heading.m[r][k]) << "the heading never turns";
    // Enough for a pause of 4 ticks and one tick of travel.
    run(t, 5);
    EXPECT_TRUE(t->outbound && t->moving) << "out again after the second pause";
}

// The turn happens only when the countdown passes from 1 to 0. With no pause it starts at 0 and
// goes straight to -1, so 500 more ticks change nothing but the countdown.
TEST_F(TrainTest, WithNoPauseItStaysAtTheFarEnd) {
    gaTrain* t = make(10, 0);
    run(t, 10);
    EXPECT_EQ(z(), 30.0f);
    run(t, 500);
    EXPECT_EQ(z(), 30.0f);
    EXPECT_FALSE(t->moving);
    EXPECT_TRUE(t->outbound);
    EXPECT_LT(t->countdown, 0) << "the countdown runs below 0 without passing from 1 to 0";
}

// Zero and negative durations both cover the 30 metres in a single update; the pause of 30 then
// holds the train there.
TEST_F(TrainTest, ADurationOfNoTicksTravelsInOne) {
    for (int32_t ticks : {0, -30}) {
        gaTrain* t = make(ticks, 30);
        run(t, 1);
        EXPECT_EQ(z(), 30.0f) << ticks;
        EXPECT_FALSE(t->moving) << ticks;
    }
}
