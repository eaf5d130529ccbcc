// The general mover and the fun car: the trigger's hysteresis, the closing wait and rest on open paths, the
// hidden fun car and its single run, upright frames without banking, pauses, a missing car 0 and bad lists.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/world/gaEntityFUNCarSpline.h"
#include "game/world/gaEntitySpline.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// Holds the marker lists, car 0 and the egg of the mover made last. `placed` and `visible` read
// that egg, so after a second `make` they no longer describe the first mover.
class MoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before the lists are set, because it drops them: the test without
        // car 0 sets its list again after resetting.
        resetRaceRules();
        // A 40 m loop (square of 10 m) and a 30 m straight along z.
        setMarkers("Square", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
        setMarkers("Line", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
        // Three markers are too few for a path, which the kill test relies on. The field below is
        // a 40 m square about the origin and serves as the fun car's area.
        setMarkers("Three", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
        setMarkers("Field", {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}});
        cars = makeMemoryCars(1);
        // Far from all the lists, so no trigger or area sees the car until a test moves it.
        carAt({1000, 0, 1000});
    }
    void TearDown() override { resetRaceRules(); }
    void carAt(const enVector3& p) { cars[0]->place(p, {1, 0, 0}, 0.0f); }
    template <typename M>
    M* make(gaSplineMoverProperties props) {
        auto* m = new M();
        // The properties must be in place before setBehaviour, which starts the mover: tests read
        // `active` and isDead before any update.
        m->props = props;
        egg = new enEgg();
        egg->setName(enName("Mover"));
        egg->setBehaviour(0, m);
        return m;
    }
    enVector3 placed() const { return egg->part3d()->transform.row(3); }
    bool visible() const { return egg->part3d()->flags3d & gaSplineMover::kFlagVisible; }

    std::vector<std::unique_ptr<MemoryCar>> cars;
    enEgg* egg = nullptr;
};

gaSplineMoverProperties along(const char* list, bool closed, bool trigger) {
    gaSplineMoverProperties p;
    p.markerList = enName(list);
    p.closedLoop = closed;
    p.triggerSystem = trigger;
    // At 10 m/s the 10 m between neighbouring markers take 1 s, or 30 ticks.
    p.speed = 10.0f;
    return p;
}
}  // namespace

TEST_F(MoverTest, TriggerSwitchesOnNearerThanOnAndOffOnlyFartherThanOff) {
    gaSplineMoverProperties p = along("Square", true, true);
    p.triggerOn = 50.0f;
    p.triggerOff = 100.0f;
    gaEntitySpline* m = make<gaEntitySpline>(p);
    EXPECT_FALSE(m->active) << "with the trigger system a mover starts still";
    const struct {
        float carX;
        bool active;
        const char* what;
    } steps[] = {
        {200, false, "far: still"},
        {80, false, "between the distances: keeps standing"},
        {49, true, "nearer than on: moves"},
        {80, true, "between the distances: keeps moving"},
        {95, true, "just inside off from anywhere on the loop: keeps moving"},
        {115, false, "farther than off: stops"},
        {60, false, "between again: keeps standing"},
        {0, true, "near again: moves on"},
    };
    // The steps share one mover and each builds on the state left by the one before: 80 appears
    // twice with opposite results, depending on whether the mover was already running.
    for (const auto& s : steps) {
        // At x 49 the flat distance from the first marker is about 49.2, nearer than 50. With the
        // height of 30 it would be about 57.7 and the mover would stay still.
        carAt({s.carX, 30, 5});  // the car's height does not count
        const float t = m->motion.t;
        const enVector3 at = placed();
        for (int i = 0; i < 3; ++i) m->update(egg);
        EXPECT_EQ(m->active, s.active) << s.what;
        if (s.active) {
            // The four moving steps add up to 12 ticks, 0.4 s of a loop of about 4 s, so t cannot
            // wrap round and a plain comparison is enough.
            EXPECT_GT(m->motion.t, t) << s.what;
        } else {
            EXPECT_EQ(m->motion.t, t) << s.what << ": t is kept";
            EXPECT_EQ(placed().x, at.x) << s.what << ": stands where it stopped";
        }
    }
}

TEST_F(MoverTest, OpenPathsWaitTheClosingSegmentAtTheEndThenStayOrRest) {
    // Markers at 0, 1, 2, 3 s; the closing segment first-to-last is 30 m, 3 s more: the end is at 6 s.
    const struct {
        bool constSpeed, rest;
        int32_t restTicks;
        float total;
        int32_t arrive;       // a tick whose placing is past the last marker's time
        int32_t backAtStart;  // the tick whose placing is at the first marker again; 0 for never
        const char* what;
    } cases[] = {
        {true, false, 0, 6.0f, 92, 0, "const speed without rest: waits and stays at the end"},
        {true, true, 30, 6.0f, 92, 180 + 30 + 1, "const speed with a 1 s rest"},
        {false, true, 0, 2.25f, 69, 69, "mean step open: 30 m / 10 m/s / 4 markers apart, no closing time; rest 0"},
    };
    for (const auto& c : cases) {
        gaSplineMoverProperties p = along("Line", false, false);
        p.constSpeed = c.constSpeed;
        p.restOnNonLoop = c.rest;
        p.restTicks = c.restTicks;
        gaEntitySpline* m = make<gaEntitySpline>(p);
        ASSERT_TRUE(m->active) << c.what;
        EXPECT_NEAR(m->motion.path.totalTime(), c.total, 1e-4f) << c.what;
        const int32_t arrive = c.arrive;
        int32_t back = 0;
        // The limit of 260 lies well past 211, the latest expected return, so a mover that never
        // goes back ends the loop with `back` still 0.
        for (int32_t tick = 1; tick <= 260 && back == 0; ++tick) {
            m->update(egg);
            const enVector3 at = placed();
            // The lower bound leaves out the first ticks, when the mover is still at or near the
            // first marker and z may be 0 without any return.
            if (tick > arrive - 2 && at.z == 0.0f) back = tick;
            // For a total of 6 s this checks ticks 92 to 178. For 2.25 s the upper limit is 66,
            // below the arrival at 69, so that case has no wait to check.
            if (tick >= arrive && tick < int32_t(c.total * 30.0f) - 1) {
                EXPECT_EQ(at.z, 30.0f) << c.what << ": waits at the last marker, tick " << tick;
            }
        }
        if (c.backAtStart == 0) {
            EXPECT_EQ(back, 0) << c.what;
            EXPECT_EQ(m->motion.t, m->motion.path.totalTime()) << c.what;
            EXPECT_TRUE(m->active) << c.what << ": still active at the end";
        } else {
            // With the rest, 180 ticks of path and 30 of rest put the return at tick 211; one tick
            // either way is allowed.
            EXPECT_NEAR(back, c.backAtStart, 1) << c.what;
        }
    }
}

TEST_F(MoverTest, FunCarStaysHiddenWithoutItsAreaAndRunsOnceWhenCarZeroEntersIt) {
    const struct {
        const char* area;
        bool shows;
        const char* what;
    } cases[] = {{"NoSuchField", false, "missing area: hidden all race"}, {"Field", true, "the area shows it"}};
    for (const auto& c : cases) {
        gaSplineMoverProperties p = along("Line", false, false);
        p.activatorList = enName(c.area);
        p.banking = 0.003f;  // the fun car's up row stays (0, 1, 0) all the same
        carAt({1000, 0, 1000});
        auto* m = make<gaEntityFUNCarSpline>(p);
        const en3d* part = egg->part3d();
        // These checks come before any update, so start alone must clear both flags and place the
        // car at the first marker.
        EXPECT_FALSE(part->flags3d & gaSplineMover::kFlagBit5) << c.what;
        EXPECT_FALSE(visible()) << c.what;
        EXPECT_EQ(placed().z, 0.0f) << c.what;
        for (int i = 0; i < 10; ++i) m->update(egg);
        EXPECT_FALSE(visible()) << c.what << ": car 0 outside";
        EXPECT_EQ(m->motion.t, 0.0f) << c.what;
        // Inside the field, whose sides lie 20 m from the origin. In the missing-area case the
        // same move must change nothing.
        carAt({5, 0, 5});
        int32_t ran = 0;
        // Two runs would take 360 ticks, so 400 are enough for a second run to show up in the
        // count.
        for (int i = 0; i < 400; ++i) {
            m->update(egg);
            if (m->moving) ++ran;
            EXPECT_EQ(part->transform.row(1).y, 1.0f) << c.what;
            EXPECT_EQ(part->transform.row(1).x, 0.0f) << c.what;
        }
        EXPECT_EQ(visible(), c.shows) << c.what;
        if (c.shows) {
            EXPECT_NEAR(ran, 180, 2) << c.what << ": one run of 6 s, no second one";
            EXPECT_EQ(placed().z, 30.0f) << c.what << ": at the end";
            EXPECT_EQ(part->transform.row(2).z, 1.0f) << c.what << ": facing along the line";
        } else {
            EXPECT_EQ(ran, 0) << c.what;
            EXPECT_EQ(placed().z, 0.0f) << c.what;
        }
    }
}

TEST_F(MoverTest, BankingZeroKeepsTheGeneralMoverUprightAndBankingLeansIt) {
    const struct {
        float banking;
        bool leans;
    } cases[] = {{0.0f, false}, {0.004f, true}};
    for (const auto& c : cases) {
        gaSplineMoverProperties p = along("Square", true, false);
        p.banking = c.banking;
        p.samples = 4;
        gaEntitySpline* m = make<gaEntitySpline>(p);
        float lowest = 1.0f;
        // 150 ticks are 5 s, more than one lap of the 40 m loop, so the mover passes each corner
        // at least once.
        for (int i = 0; i < 150; ++i) {
            m->update(egg);
            const enVector3 up = egg->part3d()->transform.row(1);
            if (!c.leans) {
                EXPECT_EQ(up.y, 1.0f) << "tick " << i;
            }
            lowest = std::fmin(lowest, up.y);
            EXPECT_NEAR(up.lengthSquared(), 1.0f, 1e-4f);
        }
        // An up y of 0.999 is a lean of about 2.6 degrees, so rounding alone does not count as
        // leaning.
        EXPECT_EQ(lowest < 0.999f, c.leans) << c.banking;
    }
}

TEST_F(MoverTest, NothingMovesWhilePausedOrWithoutCarZero) {
    gaEntitySpline* m = make<gaEntitySpline>(along("Square", true, false));
    enEggManager::instance().setFrozen(true);
    for (int i = 0; i < 5; ++i) m->update(egg);
    EXPECT_EQ(m->motion.t, 0.0f) << "paused";
    // The freeze is global and would hold later tests too. The tick that follows shows that only
    // the pause kept t at 0.
    enEggManager::instance().setFrozen(false);
    m->update(egg);
    EXPECT_GT(m->motion.t, 0.0f);

    cars.clear();
    resetRaceRules();
    setMarkers("Square", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    m = make<gaEntitySpline>(along("Square", true, false));
    // A missing car 0 does not kill the mover at start, unlike a missing path; its updates just
    // leave t alone.
    ASSERT_FALSE(egg->isDead());
    for (int i = 0; i < 5; ++i) m->update(egg);
    EXPECT_EQ(m->motion.t, 0.0f) << "no record for car 0: the tick does nothing";
}

TEST_F(MoverTest, AMissingOrShortPathKillsEitherMover) {
    const char* lists[] = {"NoSuchList", "Three"};
    for (const char* list : lists) {
        // Both movers report on standard output, so one capture spans the two starts. It must be
        // read back in each pass, which also ends it before the next begins.
        testing::internal::CaptureStdout();
        make<gaEntitySpline>(along(list, true, false));
        EXPECT_TRUE(egg->isDead()) << list;
        make<gaEntityFUNCarSpline>(along(list, false, false));
        EXPECT_TRUE(egg->isDead()) << list;
        const std::string out = testing::internal::GetCapturedStdout();
        // The message names the mover's class and its egg, so each of the two has to report for
        // itself.
        EXPECT_NE(out.find("gaEntitySpline: Mover has no usable path"), std::string::npos) << out;
        EXPECT_NE(out.find("gaEntityFUNCarSpline: Mover has no usable path"), std::string::npos) << out;
    }
}
