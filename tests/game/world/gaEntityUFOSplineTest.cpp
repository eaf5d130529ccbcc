// The UFO mover: its five states, the wait for car 0, the ray and the cabin it sets going, the leaving speed,
// the spin, the shrinking end, and the ways out when a path, the ray or car 0 is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/world/gaEntityUFOSpline.h"
#include "game/world/gaFunUFORay.h"
#include "game/world/gaFunWC.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
// Drives the UFO, the ray and the cabin by hand, one update() per tick, and compares their state
// with values worked out from the marker lists. Attaching a behaviour with setBehaviour() already
// runs its start code, so names and properties are filled in first. SetUp() supplies the lists and
// a distant car 0; a test then moves the car, drops it or names another list to steer the UFO
// through its states. The egg and behaviour pointers are overwritten by the next make(), so a test
// that builds several UFOs has to check one before making another.
class UFOTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetRaceRules();
        // First path along x at 50 m high, 10 m steps; second path up and away from its end. (A path
        // straight up has a side row along forward: no frame to orthonormalise.)
        setMarkers("Before", {{0, 50, 0}, {10, 50, 0}, {20, 50, 0}, {30, 50, 0}});
        setMarkers("After", {{30, 50, 0}, {30, 60, 10}, {30, 70, 20}, {30, 80, 30}});
        setMarkers("Three", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        setMarkers("WC", {{30, 0, 0}, {30, 10, 0}, {30, 20, 0}, {30, 30, 0}});
        cars = makeMemoryCars(1);
        farCar();
    }
    void TearDown() override {
        enEggManager::instance().setFrozen(false);
        resetRaceRules();
    }
    void farCar() { cars[0]->place({1000, 0, 0}, {1, 0, 0}, 0.0f); }
    // The first path ends at (30, 50, 0), so this car is 0 m off in x and 150 m off in z. It is
    // also 47 m lower, which makes the full distance about 157 m.
    void nearCar() { cars[0]->place({30, 3, 150}, {1, 0, 0}, 0.0f); }  // 150 m away horizontally

    gaEntityUFOSpline* make(const char* before = "Before", const char* after = "After", bool closed = false) {
        ufoEgg = new enEgg();
        // The low eight bits start set so that the change made at the start shows: 0xFF without
        // bit 5 (0x20) is 0xDF.
        ufoEgg->part3d()->flags3d = 0xFF;
        ufo = new gaEntityUFOSpline();
        ufo->props.beforeList = enName(before);
        ufo->props.afterList = enName(after);
        ufo->props.closedLoop = closed;
        // The first path is looked up and built inside this call, so properties set after it would
        // come too late.
        ufoEgg->setBehaviour(0, ufo);
        return ufo;
    }
    void makeRayAndCabin() {
        rayEgg = new enEgg();
        rayEgg->setName(enName("UFORay"));
        // Hidden to begin with, so that finding bit 0 set later proves that the UFO's firing has
        // shown it.
        rayEgg->set3dPartFlag(false);
        ray = new gaFunUFORay();
        rayEgg->setBehaviour(0, ray);
        wcEgg = new enEgg();
        wcEgg->setName(enName("WCObject"));
        wc = new gaFunWC();
        wcEgg->setBehaviour(0, wc);
    }
    /// One tick of the three in the order the test scene gives them.
    void tick() {
        // The order matters to the tick counts: a ray fired by the UFO is updated in the same tick
        // and starts the cabin, which also moves in that tick. On the way back the news takes
        // longer: the cabin stops, the ray sees it one tick later, and the UFO sees the ray out
        // one tick after that.
        if (!ufoEgg->isDead()) ufo->update(ufoEgg);
        if (ray) ray->update(rayEgg);
        if (wc) wc->update(wcEgg);
    }
    // Returns 0 if the state is already reached, and the limit if it never is, so a stuck UFO
    // fails the caller's comparison instead of hanging the test.
    int32_t runUntilState(int32_t state, int32_t limit = 1000) {
        int32_t n = 0;
        while (ufo->state != state && n < limit) {
            tick();
            ++n;
        }
        return n;
    }
    /// Ticks of an open path: placings until the float time passes the total.
    static int32_t pathTicks(float total) {
        // Adds the steps up in float rather than dividing, so that rounding near the total falls
        // the same way as in the motion itself. The tick that passes the total is counted too.
        int32_t n = 0;
        for (float t = 0.0f; n < 10000;) {
            ++n;
            t += gaSplineMotion::kStep;
            if (t > total) break;
        }
        return n;
    }
    float rowLength(int r) const { return ufoEgg->part3d()->transform.row(r).length(); }

    std::vector<std::unique_ptr<MemoryCar>> cars;
    enEgg* ufoEgg = nullptr;
    gaEntityUFOSpline* ufo = nullptr;
    enEgg* rayEgg = nullptr;
    gaFunUFORay* ray = nullptr;
    enEgg* wcEgg = nullptr;
    gaFunWC* wc = nullptr;
};
}  // namespace

TEST_F(UFOTest, AFirstPathThatCannotBeBuiltRemovesTheUFO) {
    const struct {
        const char* list;
        bool dies;
    } cases[] = {{"Missing", true}, {"Three", true}, {"Before", false}};
    // The buildable list has to stay last in the table: the checks after the loop read the UFO
    // left by the final case.
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        make(c.list);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ufoEgg->isDead(), c.dies) << c.list;
        EXPECT_EQ(out.find("gaEntityUFOSpline: ") != std::string::npos, c.dies) << out;
        EXPECT_EQ(ufoEgg->part3d()->flags3d, 0xDF) << c.list << ": bit 5 cleared";
    }
    EXPECT_EQ(ufo->state, 0);
    EXPECT_TRUE(ufo->moving);
    EXPECT_EQ(ufoEgg->part3d()->transform.row(3).y, 50.0f) << "placed at the first marker";
}

TEST_F(UFOTest, RunsWaitsFiresLeavesAtTripleSpeedAndShrinksAway) {
    makeRayAndCabin();
    make();
    // Kept as a copy, since firing replaces the motion's path with the second one. The 4 s are 30
    // m / 15 = 2 s along the markers and 2 s for the closing segment.
    const float firstTotal = ufo->motion.path.totalTime();
    EXPECT_FLOAT_EQ(firstTotal, 4.0f) << "30 m at 15 m/s and the 30 m closing segment";
    EXPECT_EQ(runUntilState(1), pathTicks(firstTotal));
    EXPECT_FALSE(ufo->moving);
    const enVector3 end = ufoEgg->part3d()->transform.row(3);
    // The closing segment counts in the time, yet an open path leaves the UFO at its last marker
    // and not back at x = 0.
    EXPECT_NEAR(end.x, 30.0f, 1e-3f);

    for (int i = 0; i < 30; ++i) tick();
    EXPECT_EQ(ufo->state, 1) << "car 0 far away: it waits";
    EXPECT_FALSE(ray->active);
    EXPECT_EQ(ufoEgg->part3d()->transform.row(3).x, end.x) << "hovering";

    nearCar();
    // This single tick sees the car, times the second path, triples the speed, fires the ray and
    // sets the cabin going. The state alone stays behind until the ray is out.
    tick();
    EXPECT_EQ(ufo->state, 1) << "waiting now for the ray";
    EXPECT_TRUE(ray->active);
    EXPECT_TRUE(rayEgg->part3d()->flags3d & 1) << "the ray is shown";
    EXPECT_EQ(rayEgg->part3d()->transform.row(3).x, ufo->motion.position.x) << "at the UFO";
    EXPECT_EQ(rayEgg->part3d()->transform.row(3).y, ufo->motion.position.y);
    EXPECT_EQ(ufo->ray(), ray);
    EXPECT_EQ(ufo->motion.speed, 45.0f) << "three times as fast";
    const float leg = std::sqrt(200.0f);
    EXPECT_FLOAT_EQ(ufo->motion.path.totalTime(), 6.0f * leg / 45.0f) << "the second path timed at 45 m/s";
    EXPECT_EQ(ufo->props.speed, 15.0f) << "the scene's speed stays";
    EXPECT_TRUE(wc->running);

    int32_t n = 0;
    // The cabin climbs 30 m at 15 m/s, 2 s or about 60 ticks, so 200 is a bound that a working
    // flight does not reach.
    while (ray->active && n < 200) {
        tick();
        ++n;
        EXPECT_EQ(ufo->state, 1);
    }
    EXPECT_FALSE(ray->active);
    EXPECT_FALSE(wc->running);
    EXPECT_NEAR(wcEgg->part3d()->transform.row(3).y, 30.0f, 1e-3f) << "the cabin rose to the UFO's list end";
    tick();
    EXPECT_EQ(ufo->state, 2);
    EXPECT_EQ(ufo->ticks, 0);
    EXPECT_TRUE(ufo->moving);
    EXPECT_EQ(ufo->motion.position.y, 50.0f) << "placed at the second path's start";
    tick();
    EXPECT_GT(ufo->motion.position.y, 50.0f) << "on its way up along the second path";

    const float secondTotal = ufo->motion.path.totalTime();
    // The two ticks above belong to this path as well: the one that entered state 2 placed the UFO
    // at time 0, and the next one moved it.
    EXPECT_EQ(runUntilState(3) + 2, pathTicks(secondTotal));
    EXPECT_NEAR(ufo->motion.position.y, 80.0f, 1e-3f);
    tick();
    EXPECT_EQ(ufo->state, 4);
    EXPECT_EQ(ufo->ticks, 0);
    // The scale is 1 - 0.01 k: 0.75 after 25 ticks and 0 after 100. The egg is still alive at zero
    // size, and the tick after that kills it.
    for (int32_t k = 1; k <= 100; ++k) {
        tick();
        ASSERT_FALSE(ufoEgg->isDead()) << k;
        EXPECT_NEAR(rowLength(0), 1.0f - 0.01f * float(k), 1e-5f) << k;
        EXPECT_NEAR(rowLength(1), 1.0f - 0.01f * float(k), 1e-5f) << k;
    }
    tick();
    EXPECT_TRUE(ufoEgg->isDead()) << "killed once the counter passes 100";
}

TEST_F(UFOTest, WaysOutOfTheWait) {
    const struct {
        const char* after;
        bool withRay;
        int32_t state;
        const char* what;
    } cases[] = {
        {"After", true, 1, "the ray fires and is waited for"},
        {"After", false, 2, "no ray: straight on along the second path"},
        {"Missing", true, 4, "no second path: it spins away"},
        {"Three", false, 4, "a second path too short: it spins away"},
    };
    for (const auto& c : cases) {
        // SetUp() runs again by hand for a fresh world per case. The ray and cabin pointers are
        // cleared because the fixture outlives the case, and tick() would otherwise update the
        // previous case's objects.
        cars.clear();
        SetUp();
        ray = nullptr;
        wc = nullptr;
        if (c.withRay) makeRayAndCabin();
        make("Before", c.after);
        runUntilState(1);
        nearCar();
        testing::internal::CaptureStdout();
        // The UFO is updated alone, not through tick(), so the ray's active flag read below is
        // just as the UFO left it.
        ufo->update(ufoEgg);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(ufo->state, c.state) << c.what;
        // For state 1 the counter is compared with itself, because it simply runs on while
        // waiting; a change to state 2 or 4 has to restart it at 0.
        EXPECT_EQ(ufo->ticks, c.state == 1 ? ufo->ticks : 0) << c.what;
        EXPECT_EQ(out.find("no usable path") != std::string::npos, c.state == 4) << c.what << ": " << out;
        if (c.withRay) {
            EXPECT_EQ(ray->active, c.state == 1) << c.what;
        }
    }
}

TEST_F(UFOTest, ClosedPathsNeverEndTheFirstState) {
    make("Before", "After", true);
    for (int i = 0; i < 600; ++i) tick();
    EXPECT_EQ(ufo->state, 0);
    EXPECT_TRUE(ufo->moving);
    // A state change sets the counter back to 0, so 600 after 600 ticks also shows that none
    // happened in between.
    EXPECT_EQ(ufo->ticks, 600);
}

TEST_F(UFOTest, NothingWithoutCarZeroOrWhilePaused) {
    make();
    enEggManager::instance().setFrozen(true);
    tick();
    EXPECT_EQ(ufo->ticks, 0) << "paused";
    enEggManager::instance().setFrozen(false);
    tick();
    EXPECT_EQ(ufo->ticks, 1);
    cars.clear();
    resetRaceRules();
    setMarkers("Before", {{0, 50, 0}, {10, 50, 0}, {20, 50, 0}, {30, 50, 0}});
    // A new UFO starts with its counter at 0, so a 0 after ten ticks means that none of them
    // counted. The first state needs car 0 too, although its path does not depend on the car.
    make();
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(ufo->ticks, 0) << "no output record for car 0";
    EXPECT_EQ(ufo->motion.t, 0.0f);
}

TEST_F(UFOTest, TheFrameSpinsATenthOfARadianATick) {
    make();
    for (int32_t k = 1; k <= 12; ++k) {
        tick();
        ASSERT_EQ(ufo->ticks, k);
        // After k ticks the frame has turned k tenths of a radian about the motion's up axis, so
        // row 1 stays as it is while side and forward mix. At k = 1, row 0 is 0.995 side - 0.0998
        // forward.
        const float a = 0.1f * float(k), c = std::cos(a), s = std::sin(a);
        const enVector3 side = ufo->motion.side, up = ufo->motion.up, fw = ufo->motion.forward;
        const enVector3 want[3] = {side * c + fw * -s, up, side * s + fw * c};
        const enMatrix44& m = ufoEgg->part3d()->transform;
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(m.m[r][0], want[r].x, 1e-4f) << k << " row " << r;
            EXPECT_NEAR(m.m[r][1], want[r].y, 1e-4f) << k << " row " << r;
            EXPECT_NEAR(m.m[r][2], want[r].z, 1e-4f) << k << " row " << r;
        }
        EXPECT_EQ(m.row(3).x, ufo->motion.position.x);
        EXPECT_EQ(m.m[3][3], 1.0f);
    }
}
