// The shared controllers on single drivers: target speed on straights, circles and ahead of tight corners,
// the car-0 boxes, steering values and the reverse swing, stuck detection and its releases, the pedals.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "game/control/icont/gaIContAIManager.h"
#include "game/control/icont/gaIContDriver.h"
#include "game/control/icont/gaIContDriverParams.h"
#include "game/control/icont/gaIContGeometry.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/icontScenario.h"

using namespace sfTest;

namespace {
// Sets up a car and its driver by hand, calls one shared controller directly and compares the
// answer with a worked figure. The fixture starts a manager over three cars in memory on a
// straight, and no world tick runs, so a test has to supply what a driver's step would leave
// behind, such as speed, path and target direction. Positions go through the car's output block or
// the shared progress table. Drivers keep state between calls, such as the reverse counter and
// latch, so the order of calls and cases within a test matters.
constexpr float kPi = 3.14159265358979f;

// The car list owns the cars, while the manager is a plain pointer that the fixture never deletes.
class ControllersTest : public ::testing::Test {
protected:
    // The manager starts last, once tuning, markers, cars and the centre-line behaviour are in
    // place. The assertion confirms one driver per car, because the tests index the driver list
    // without a check.
    void SetUp() override {
        resetDrivers();
        sampleTuning();
        setMarkers("CentreLine", straightPoints(0, 201, 10));
        setMarkers("RaceLine", straightPoints(0, 201, 10));
        cars = makeMemoryCars(3, {2, 2, 2});
        enEgg* egg = new enEgg();
        egg->setBehaviour(0, new gaRaceCentreLineAI());
        manager = startManager();
        ASSERT_EQ(manager->drivers().size(), 3u);
    }
    void TearDown() override {
        cars.clear();
        resetDrivers();
    }
    // Each access refreshes the driver's records. A reference taken earlier names the same driver,
    // so a test may hold one and still call this again after moving the car.
    gaIContDriver& driver(int32_t i) {
        gaIContDriver& d = *manager->drivers()[size_t(i)];
        d.refreshRecords();
        return d;
    }
    /// Car i at p heading f at speed v, gear index g (2 = first forward gear, 0 = reverse).
    void put(int32_t i, enVector3 p, enVector3 f, float v, int32_t g = 2) {
        // No step runs to work out the speed, so it is written on the driver as well as on the
        // car.
        cars[size_t(i)]->place(p, f, v);
        cars[size_t(i)]->output->block.gear = g;
        driver(i).speed = v;
    }
    std::vector<std::unique_ptr<MemoryCar>> cars;
    gaIContAIManager* manager = nullptr;
};

TEST_F(ControllersTest, StraightPathGivesTheLargestRadius) {
    gaIContDriver& d = driver(0);
    // With the radius at its cap of 150 and F = 8 x 1.2 = 9.6, the target is the square root of
    // 150 x 9.6 x 9.81, about 118.9 m/s.
    d.path = straightPoints(0, 25, 15);
    const float target = manager->speedController->targetSpeed(d);
    EXPECT_NEAR(target, std::sqrt(150.0f * d.corneringFactor * 9.81f), 1e-3f);
    EXPECT_EQ(d.corneringFactor, 8.0f * 1.2f);  // handling 0 (the default) raises the key by a fifth
    for (float r : manager->speedController->radii()) EXPECT_EQ(r, 150.0f);
    // Without a path the answer is 0, not the speed of a clear straight.
    d.path.clear();
    EXPECT_EQ(manager->speedController->targetSpeed(d), 0.0f);
}

// The corner rule takes lengths at a tenth, so a 100 m circle is 10 units in plain geometry. The
// band pins what the controller gives, slightly above that.
TEST_F(ControllersTest, CircleOfHundredMetresReadsTenAndAHalfUnits) {
    gaIContDriver& d = driver(0);
    d.path.clear();
    for (int32_t i = 0; i < 25; ++i) {
        const float a = float(i) * 0.15f;  // 15 m apart on a 100 m circle
        d.path.push_back({100.0f * std::cos(a), 0.0f, 100.0f * std::sin(a)});
    }
    manager->speedController->targetSpeed(d);
    // 25 points make 24 segments, and each neighbouring pair of segments makes a corner, hence 23.
    ASSERT_EQ(manager->speedController->radii().size(), 23u);
    for (float r : manager->speedController->radii()) {
        EXPECT_GE(r, 10.5f);
        EXPECT_LE(r, 10.71f);
    }
}

// The corner radii by the one-corner rule: the perpendicular bisectors of two segments (the first 58) crossed
// by the shared segment test, at most 150, then each raised halfway to a larger next one.
std::vector<float> oneCornerRadii(const std::vector<enVector3>& path) {
    std::vector<enVector3> dirs;
    std::vector<float> lengths, radii;
    // Writing the bound as i + 1 keeps an empty path from wrapping the unsigned size. 58 segments
    // leave at most 57 corners, however long the path is.
    for (size_t i = 0; i + 1 < path.size() && dirs.size() < 58; ++i) {
        const enVector3 d = path[i + 1] - path[i];
        const float l = icontLength(d);
        // A repeated point or a length that is not finite gets a zero direction instead of a
        // division. Its length is still stored, so both lists keep the same index.
        dirs.push_back(l > 0.0f && std::isfinite(l) ? enVector3{d.x / l, d.y / l, d.z / l} : enVector3{0, 0, 0});
        lengths.push_back(0.1f * l);
    }
    for (size_t v = 0; v + 1 < dirs.size(); ++v) {
        const enVector3 &d1 = dirs[v], &d2 = dirs[v + 1];
        const float l1 = lengths[v], l2 = lengths[v + 1];
        // The corner's first point is the origin here, m1 and m2 are the segments' midpoints, and
        // p1 and p2 are their directions turned by a right angle and stretched to 150. For two 15
        // m legs at a right angle the lengths are 1.5, the midpoints (0.75, 0) and (1.5, 0.75),
        // and the bisectors meet geometrically at (0.75, 0.75).
        const float m1x = 0.5f * l1 * d1.x, m1z = 0.5f * l1 * d1.z;
        const float m2x = l1 * d1.x + 0.5f * l2 * d2.x, m2z = l1 * d1.z + 0.5f * l2 * d2.z;
        const float p1x = -d1.z * 150.0f, p1z = d1.x * 150.0f, p2x = -d2.z * 150.0f, p2z = d2.x * 150.0f;
        // Bisectors that do not cross within 150 either way, as on a straight, leave the radius at
        // the cap.
        float x = 0.0f, z = 0.0f, r = 150.0f;
        // The crossing is the circle's centre seen from the first point, so its distance from the
        // origin is the radius.
        if (segmentIntersection(m1x - p1x, m1z - p1z, m1x + p1x, m1z + p1z, m2x - p2x, m2z - p2z, m2x + p2x, m2z + p2z,
                                x, z))
            r = std::min(std::sqrt(x * x + z * z), 150.0f);
        radii.push_back(r);
    }
    // Going forward, each entry is compared with a next one that has not been raised yet: 10, 50,
    // 150 becomes 30, 100, 150. Going backward would carry the 150 further and give other figures.
    for (size_t v = 0; v + 1 < radii.size(); ++v)
        if (radii[v] < radii[v + 1]) radii[v] = (radii[v] + radii[v + 1]) / 2.0f;
    return radii;
}

TEST_F(ControllersTest, CornerRadiiMatchTheOneCornerRuleBitForBit) {
    gaIContDriver& d = driver(0);
    // The heading changes by turn times 0, 2, -1, 1, -2 and then repeats, so the path bends both
    // ways and regains its heading every five steps. Heights cycle through 0, 0.1 and 0.2, which
    // brings the third dimension into the segment lengths.
    auto walk = [](int32_t n, float turn, float step) {
        std::vector<enVector3> p;
        float x = 0.0f, z = 0.0f, h = 0.3f;
        for (int32_t i = 0; i < n; ++i, h += turn * float((i * 7) % 5 - 2)) {
            p.push_back({x, 0.1f * float(i % 3), z});
            x += step * std::cos(h), z += step * std::sin(h);
        }
        return p;
    };
    struct Case {
        std::string what;
        std::vector<enVector3> path;
    };
    std::vector<Case> cases = {
        {"one point: no segment", walk(1, 0.2f, 15.0f)},
        {"two points: no corner", walk(2, 0.2f, 15.0f)},
        {"a whole path of 25 points", walk(25, 0.1f, 15.0f)},
        {"the longest built path, 51 points", walk(51, 0.3f, 15.0f)},
        {"70 points: only the first 58 segments count", walk(70, 0.3f, 15.0f)},
        {"a zig-zag of right angles", {{0, 0, 0}, {15, 0, 0}, {15, 0, 15}, {30, 0, 15}, {30, 0, 30}, {45, 0, 30}}},
        {"a U-turn back on itself", {{0, 0, 0}, {15, 0, 0}, {30, 0, 0}, {15, 0, 0}, {0, 0, 0}}},
        {"repeated points: zero segments", {{0, 0, 0}, {0, 0, 0}, {15, 0, 0}, {15, 0, 0}, {15, 0, 15}, {30, 0, 15}}},
        {"a far and a huge point", {{0, 0, 0}, {15, 0, 0}, {1e30f, 0, 5}, {30, 0, 15}, {45, 0, 15}, {45, 0, 30}}},
        {"a point that is not a number", {{0, 0, 0}, {15, 0, 0}, {NAN, 0, 0}, {30, 0, 15}, {45, 0, 15}, {60, 0, 30}}},
    };
    // One to nine corners: every count of corners in a last, partly filled group of four.
    for (int32_t n = 3; n <= 11; ++n) cases.push_back({std::to_string(n) + " points", walk(n, 0.25f, 12.0f)});
    for (const Case& c : cases) {
        d.path = c.path;
        const std::vector<float> expected = oneCornerRadii(d.path);
        // The radii read on the next line belong to the latest targetSpeed call, so this call
        // comes first.
        const float target = manager->speedController->targetSpeed(d);
        const auto radii = manager->speedController->radii();
        ASSERT_EQ(radii.size(), expected.size()) << c.what;
        // Comparing bits tells 0 from -0 and lets a NaN match the same NaN, which a float
        // comparison would not do.
        for (size_t v = 0; v < radii.size(); ++v)
            EXPECT_EQ(std::bit_cast<uint32_t>(radii[v]), std::bit_cast<uint32_t>(expected[v])) << c.what << ", corner " << v;
        // The target must stay a usable number even for the paths with a huge point or one that is
        // not a number.
        EXPECT_TRUE(std::isfinite(target)) << c.what;
    }
}

TEST_F(ControllersTest, CatchUpScalesCornerSpeedAndStopsBraking) {
    gaIContDriver& d = driver(0);
    // F is 9.6 here, so the three expected squares are about 941.8, 470.9 and 188.4.
    const float F = d.corneringFactor;
    d.difficultyCornering = 0.5f;
    struct Case {
        const char* what;
        float catchUp;
        float expected;
    } cases[] = {
        {"catch-up -1 leaves the corner speed", -1.0f, 10.0f * F * 9.81f},
        {"catch-up +1 with factor 0.5 halves F", 1.0f, 10.0f * F * 0.5f * 9.81f},
        {"radius below 2 counts as 2", 0.0f, 2.0f * F * 9.81f},
    };
    for (const Case& c : cases) {
        d.catchUp = c.catchUp;
        // The first letter of the label picks the radius: the case starting with r passes 0.5 and
        // the others 10. Rewording a label can therefore change what is tested.
        EXPECT_FLOAT_EQ(d.cornerSpeedSquared(c.what[0] == 'r' ? 0.5f : 10.0f), c.expected) << c.what;
    }
    // A straight of 10 points, then a hairpin: at 50 m/s the braking pass lowers the entries before it,
    // unless catch-up 1 takes the braking away (w = 1, a = 0).
    std::vector<enVector3> path = straightPoints(0, 12, 15);
    // The hairpin jumps between x = 15 and x = 0 while z creeps on by half a metre every second
    // point, which gives very tight corners right after the straight.
    for (int32_t i = 1; i <= 13; ++i) path.push_back({float(i % 2) * 15.0f, 0.0f, 165.0f + float(i / 2) * 0.5f});
    // With both difficulties at 0, catch-up 1 leaves F whole, so the two targets below differ only
    // through the braking pass.
    d.difficultyCornering = 0.0f;
    d.difficultyBraking = 0.0f;
    d.speed = 50.0f;
    d.path = path;
    d.catchUp = 0.0f;
    const float braked = manager->speedController->targetSpeed(d);
    d.catchUp = 1.0f;
    const float unbraked = manager->speedController->targetSpeed(d);
    EXPECT_NEAR(unbraked, std::sqrt(150.0f * F * 9.81f), 1e-2f);
    EXPECT_LT(braked, unbraked);
    EXPECT_TRUE(std::isfinite(braked));
}

TEST_F(ControllersTest, CarZeroInTheBoxesAhead) {
    gaCarProgressTable& t = *gaRaceCentreLineAI::progressTable();
    // Car 1 stands at the origin facing +z, so q reads directly as car 0's place relative to it.
    // The answer is 1 or 2 for the two mirrored sides and 0 when car 0 is in neither box.
    t.cars[1].position = {0, 0, 0};
    t.cars[1].direction = {0, 0, 1};
    t.cars[0].direction = {0, 0, 1};
    struct Case {
        const char* what;
        enVector3 q;
        int32_t expected;
    } cases[] = {
        {"4 m ahead, 1 m along s", {1, 0, 4}, 1},
        {"4 m ahead, 1 m the other way", {-1, 0, 4}, 2},
        {"20 m ahead", {1, 0, 20}, 0},
        {"straight ahead, 1.5 m from either box axis and 0.1 m below it", {0, 0, 4}, 0},
    };
    for (const Case& c : cases) {
        t.cars[0].position = c.q;
        EXPECT_EQ(manager->speedController->carZeroTest(driver(1), 1, 0), c.expected) << c.what;
    }
}

TEST_F(ControllersTest, SteeringTowardTargetsAroundTheCar) {
    struct Case {
        const char* what;
        enVector3 dir;
        float expected;
    } cases[] = {
        {"target at +x", {1, 0, 0}, 0.55f},
        {"target right behind (s = 0)", {0, 0, -1}, 0.55f},
        {"behind, to -x", {-0.2f, 0, -1}, -0.55f},
        {"behind, to +x", {0.2f, 0, -1}, 0.55f},
        {"straight ahead", {0, 0, 1}, 0.0f},
    };
    for (const Case& c : cases) {
        put(1, {0, 0, 50}, {0, 0, 1}, 10.0f);
        gaIContDriver& d = driver(1);
        // These two are cleared for every case so that none starts from what the previous one left
        // on the same driver.
        d.smoothedDirection = {0, 0, 0};
        d.reverseCounter = 0;
        EXPECT_NEAR(manager->steerController->steering(d, c.dir), c.expected, 1e-5f) << c.what;
    }
}

TEST_F(ControllersTest, LookAheadPointMovesOutWithSpeed) {
    // Path points 2, 3 and 4 lie at distinct sides; on the path (d = 0) the direction leans toward the chosen one.
    struct Case {
        float speed;
        float sign;
    } cases[] = {{40.0f, 1.0f}, {55.0f, -1.0f}, {62.6f, 1.0f}};
    // Neighbouring points lie on opposite sides, so a look-ahead that is one point off flips the
    // sign of x and fails.
    for (const Case& c : cases) {
        // The car's front point lies about 2.5 m ahead of its position, so z = -2.5 brings the
        // nose to the start of the path.
        put(1, {0, 0, -2.5f}, {0, 0, 1}, c.speed);
        gaIContDriver& d = driver(1);
        d.path = {{0, 0, 0}, {0, 0, 15}, {20, 0, 30}, {-60, 0, 45}, {200, 0, 60}};
        enVector3 dir;
        manager->steerController->targetDirection(d, dir);
        EXPECT_GT(dir.x * c.sign, 0.0f) << c.speed;
    }
}

TEST_F(ControllersTest, ReverseSwingFollowsTheCounter) {
    gaIContDriver& d = driver(1);
    const enVector3 q = icontNormalise(enVector3{0.3f, 0, 1});
    put(1, {0, 0, 50}, {0, 0, 1}, 3.0f, 0);  // reverse gear
    // In reverse gear each call adds one to the counter, and in a forward gear each call takes one
    // away.
    for (int32_t k = 0; k < 60; ++k) manager->steerController->reverseBlend(driver(1), q);
    EXPECT_EQ(d.reverseCounter, 60);
    put(1, {0, 0, 50}, {0, 0, 1}, 3.0f, 2);
    const enVector3 swung = manager->steerController->reverseBlend(driver(1), q);  // counter 60 -> 59
    EXPECT_LT(swung.x, 0.0f);  // the mirror image across the heading
    // The call above took the counter from 60 to 59, and these nine bring it to 50.
    for (int32_t k = 0; k < 9; ++k) manager->steerController->reverseBlend(driver(1), q);
    EXPECT_EQ(d.reverseCounter, 50);
    const enVector3 still = manager->steerController->reverseBlend(driver(1), q);  // m0 = 50: fully swung
    EXPECT_NEAR(still.x, swung.x, 1e-6f);
    // The call before took 50 to 49, so 49 more end exactly at 0, where the direction comes back
    // unchanged.
    for (int32_t k = 0; k < 49; ++k) manager->steerController->reverseBlend(driver(1), q);
    EXPECT_EQ(d.reverseCounter, 0);
    const enVector3 back = manager->steerController->reverseBlend(driver(1), q);
    EXPECT_EQ(back.x, q.x);
}

// The contact normal points against the direction the car wants to go, and one update is enough to
// set the latch and remember the place.
TEST_F(ControllersTest, NoseOnTheWallBacksOffAndReleases) {
    put(1, {0, 0, 50}, {0, 0, 1}, 0.0f);
    cars[1]->setBodyContact(true);
    cars[1]->output->block.strongestForce.normal = {0, 0, -1};  // from the wall toward the car
    gaIContDriver& d = driver(1);
    d.targetDirection = {0, 0, 1};
    manager->stuckController->update(d);
    ASSERT_TRUE(d.reverseLatch);
    EXPECT_EQ(manager->stuckController->state, gaIContStuckController::STUCK_MOVED);
    const enVector3 stopped = d.reversePoint;
    EXPECT_NEAR(stopped.z, 50.0f + 0.49f * 5.0f, 1e-4f);  // the probe is the front point (offset max 0)

    // Contact is removed so that only the distance backed off can decide. With a car length of 5 m
    // the threshold is 15 m.
    cars[1]->setBodyContact(false);
    struct Case {
        const char* what;
        float back;
        bool released;
    } cases[] = {{"14 m back, under 3 lengths", 14.0f, false}, {"16 m back, past 3 lengths", 16.0f, true}};
    // The cases share one latch and run in order: the 14 m case must leave it set for the 16 m
    // case to release it.
    for (const Case& c : cases) {
        put(1, {0, 0, 50.0f - c.back}, {0, 0, 1}, 2.5f, 0);
        manager->stuckController->update(driver(1));
        EXPECT_EQ(!d.reverseLatch, c.released) << c.what;
    }
}

TEST_F(ControllersTest, ReverseCounterReleasesAtExactly150) {
    struct Case {
        int32_t counter;
        bool released;
    } cases[] = {{149, false}, {150, true}, {151, false}};
    for (const Case& c : cases) {
        put(1, {0, 0, 50}, {0, 0, 1}, 2.5f, 0);
        gaIContDriver& d = driver(1);
        d.reverseLatch = true;
        // Putting the reverse point at the car's own front makes the distance backed off 0, so the
        // release by distance cannot hide the counter's rule. That rule is an equality: 151 no
        // longer releases.
        d.reversePoint = d.frontPoint();
        d.reverseCounter = c.counter;
        manager->stuckController->update(d);
        EXPECT_EQ(!d.reverseLatch, c.released) << c.counter;
    }
}

// Low speed alone, without body contact, is no reason to back off, even over ten updates in a row.
TEST_F(ControllersTest, SlowCarInOpenGroundIsNeverLatched) {
    put(1, {0, 0, 50}, {0, 0, 1}, 0.5f);
    gaIContDriver& d = driver(1);
    for (int32_t k = 0; k < 10; ++k) manager->stuckController->update(d);
    EXPECT_FALSE(d.reverseLatch);
    EXPECT_EQ(manager->stuckController->state, gaIContStuckController::DRIVING);
}

TEST_F(ControllersTest, PedalsAndRevving) {
    gaIContDriver& d = driver(2);
    manager->oscillator = 0.4f;
    EXPECT_FLOAT_EQ(d.revThrottle(), 0.9f);
    // Each car index adds 0.1, so going from car 2 to car 8 lifts 0.9 to 1.5, which comes back as
    // 0.5. The index is restored afterwards because the parameter record below is stored for slot
    // 2.
    d.car = 8;
    EXPECT_FLOAT_EQ(d.revThrottle(), 0.5f);  // 1.5 is above 1
    d.car = 2;

    auto* params = new gaIContDriverParams();
    enBroker::instance().setObject(gaIContDriverParams::slotKey(2), params);
    // The driver has to refresh to pick up the new record. Later edits to it, such as the limit
    // set per case, take effect without another refresh.
    d.refreshRecords();
    struct Case {
        // The brake is 5 x (speed - target - 2.4) / speed, held to at most 1, where 2.4 is the
        // default margin. In the last two cases only the acceleration limit differs: at 70 the
        // slide of 0.75 releases the brake, at 80 it scales the brake by 0.75.
        const char* what;
        float speed, target, sideslip, accelLimit, expected;
    } cases[] = {
        {"5 x 7.6 / 30 = 1.27 clamps to 1", 30, 20, 0.0f, 70, 1.0f},
        {"under the margin: none", 22, 20, 0.0f, 70, 0.0f},
        {"5 x 0.6 / 30", 30, 27, 0.0f, 70, 0.1f},
        {"sliding past both limits: none", 30, 27, 0.75f, 70, 0.0f},
        {"sliding past the brake limit only", 30, 27, 0.75f, 80, 0.1f * 0.75f},
    };
    for (const Case& c : cases) {
        params->accelSlideLimit = c.accelLimit;
        d.speed = c.speed;
        d.sideslip = c.sideslip;
        EXPECT_NEAR(manager->pedal->brake(d, c.target, 0.0f), c.expected, 1e-5f) << c.what;
    }
    d.speed = 10.0f;
    // The throttle is either full or off: half a metre per second below the target gives 1, and
    // being exactly on it gives 0.
    EXPECT_EQ(manager->pedal->throttle(d, 10.5f), 1.0f);
    EXPECT_EQ(manager->pedal->throttle(d, 10.0f), 0.0f);
}

TEST_F(ControllersTest, DragOutFallsOverItsDistance) {
    gaIContDriver& d = driver(1);
    d.dragOutDistance = 500.0f;
    gaCarProgressTable& t = *gaRaceCentreLineAI::progressTable();
    // The value falls in a line, 1 - 200 / 500 = 0.6, and stays at 0 beyond the distance instead
    // of going negative.
    struct Case {
        float d, expected;
    } cases[] = {{0, 1.0f}, {200, 0.6f}, {500, 0.0f}, {800, 0.0f}};
    for (const Case& c : cases) {
        t.cars[1].farthestDistance = c.d;
        d.updateDragOut();
        EXPECT_FLOAT_EQ(d.dragOut, c.expected) << c.d;
    }
    // A distance of 0 is a valid setting and gives no drag-out at all.
    d.dragOutDistance = 0.0f;
    d.updateDragOut();
    EXPECT_EQ(d.dragOut, 0.0f);
}
}  // namespace
