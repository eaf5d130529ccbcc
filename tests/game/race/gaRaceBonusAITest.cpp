// Stunt and pickup bonuses: jump awards by length and drop, rolls, flips and spins counted once per jump, a
// half roll, a wall hit in the air, resets, pickups with their respawn, and the HUD's bonus number.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceRef.h"
#include "game/race/gaRaceBonusAI.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaBonusAI.h"
#include "tests/support/raceRulesScenario.h"

using namespace sfTest;

namespace {
constexpr float kDeg = 3.14159265358979f / 180.0f;

// Runs the bonus behaviour against in-memory cars whose pose, wheel count and body contact the
// test dictates on each update. resetRaceRules runs before and after each test. Tests that try
// several cases in one body also call it before each begin, so no score carries over.
class BonusTest : public ::testing::Test {
protected:
    void SetUp() override { resetRaceRules(); }
    void TearDown() override { resetRaceRules(); }
    static gaRaceData& race() { return gaRaceData::instance(); }
    // Marker lists have to be set before this call, since the tests read the placed objects
    // straight after it without a tick. The parameter hides the member of the same name, hence
    // this->cars.
    gaRaceBonusAI* begin(int32_t cars) {
        this->cars = makeMemoryCars(cars);
        for (auto& c : this->cars) c->place({0, 0, 0}, {0, 0, 1}, 10.0f);
        race().setHudPlayerID(0, 0);
        enEgg* egg = new enEgg();
        egg->tickPriority = 1;
        auto* b = new gaRaceBonusAI();
        egg->setBehaviour(0, b);
        return b;
    }
    /// One update of car 0 with an orientation, position and wheels; answers the points it earned.
    int32_t step(const enVector3& right, const enVector3& up, const enVector3& forward, const enVector3& p, int wheels,
                 bool touching = false) {
        MemoryCar& car = *cars[0];
        car.orient(right, up, forward, p);
        car.setVelocity({0, 0, 20});
        car.setWheelsOnGround(wheels);
        car.setBodyContact(touching);
        // The score is read on both sides of a single update, so the answer is what that update
        // alone awarded, not the running total.
        const int32_t before = carInt("Race/Car%d/Score", 0);
        worldTicks();
        return carInt("Race/Car%d/Score", 0) - before;
    }
    // The car sits square to the world axes, so an update made through here adds no rotation to a
    // stunt.
    int32_t level(const enVector3& p, int wheels, bool touching = false) {
        return step({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, p, wheels, touching);
    }
    /// A jump along +z: take-off at z 0, `airTicks` updates in the air ending `length` m on, up to `peak`
    /// metres; each update in the air also turns the car by `turn` (angle of the update 1..airTicks).
    /// Answers the points of the landing.
    int32_t jump(float length, float peak, int32_t airTicks,
                 const std::function<void(int32_t, enVector3&, enVector3&, enVector3&)>& turn = {}) {
        // One update with four wheels down comes first, so that the next one, with none, is a
        // change from ground to air.
        level({0, 0, -1}, 4);
        level({0, 0, 0}, 0);  // took off
        for (int32_t i = 1; i <= airTicks; ++i) {
            const float f = float(i) / float(airTicks);
            // A parabola that is 0 at both ends and reaches the peak half way. With a peak of 3 m
            // and 20 updates, update 5 gives 3 * 4 * 0.25 * 0.75 = 2.25 m and update 10 gives 3 m.
            const float y = peak * 4.0f * f * (1.0f - f);
            enVector3 r{1, 0, 0}, u{0, 1, 0}, fw{0, 0, 1};
            // An empty function tests false, so a jump without a turn stays level throughout.
            if (turn) turn(i, r, u, fw);
            step(r, u, fw, {0, y, length * f}, 0);
        }
        // The wheels touch 1 m past the last airborne position. The expected points fit a length
        // that ends at that last airborne position: the 21 m case lands at z 22 and still scores
        // 0, although 22 m is worth 200.
        return level({0, 0, length + 1.0f}, 4);
    }
    // Owns the cars the broker values are read from. A second begin destroys the previous set,
    // which is why resetRaceRules comes first.
    std::vector<std::unique_ptr<MemoryCar>> cars;
};
}  // namespace

TEST_F(BonusTest, JumpAwardsByLength) {
    struct Case {
        float metres;
        int32_t points;
    };
    // The award starts between 21 and 22 m, climbs to 690 just under 110 m and then falls to a
    // flat 500, so 109.99 and 110 pin the upper edge from both sides.
    const Case cases[] = {{21, 0}, {22, 200}, {40, 300}, {60, 410}, {100, 640}, {109, 690}, {109.99f, 690},
                          {110, 500}, {300, 500}};
    // jumpPoints takes the squared length: 40 m goes in as 1600 and comes out as 300.
    for (const Case& c : cases) EXPECT_EQ(gaRaceBonusAI::jumpPoints(c.metres * c.metres), c.points) << c.metres << " m";
}

TEST_F(BonusTest, JumpsScoreByLengthWhenTheCarCameDownFarEnough) {
    struct Case {
        const char* what;
        float length, peak;
        int32_t points;
    };
    // In the last case the length alone would be worth 410; the low peak is what brings it to 0.
    const Case cases[] = {
        {"40 m with a 3 m peak", 40, 3, 300},   {"100 m", 100, 3, 640}, {"109 m", 109, 3, 690},
        {"110 m or more", 110, 3, 500},          {"21 m", 21, 3, 0},
        {"60 m over flat ground, peak 1.2 m", 60, 1.2f, 0},
    };
    for (const Case& c : cases) {
        resetRaceRules();
        begin(1);
        EXPECT_EQ(jump(c.length, c.peak, 20), c.points) << c.what;
        // jump answers just the landing update, so the total is compared as well, to catch points
        // given while still in the air.
        EXPECT_EQ(carInt("Race/Car%d/Score", 0), c.points) << c.what;
    }
}

TEST_F(BonusTest, TurnsInTheAirScoreOncePerKind) {
    // The inner function copies the number of turns, because the outer parameter is gone by the
    // time the jump calls it.
    auto roll = [](float turns) {
        return [turns](int32_t i, enVector3& r, enVector3& u, enVector3& f) {
            // Spread over 36 updates, one turn is 10 degrees an update and two turns are 20.
            const float a = 360.0f * turns * float(i) / 36.0f * kDeg;
            r = {std::cos(a), std::sin(a), 0};
            u = {-std::sin(a), std::cos(a), 0};
            f = {0, 0, 1};
        };
    };
    struct Case {
        const char* what;
        std::function<void(int32_t, enVector3&, enVector3&, enVector3&)> turn;
        int32_t points;
    };
    const Case cases[] = {
        {"one full roll", roll(1.0f), 500},
        {"two full rolls score 500, not 1000", roll(2.0f), 500},
        {"a half roll that comes back the way it went",
         [](int32_t i, enVector3& r, enVector3& u, enVector3& f) {
             // Climbs to 180 degrees at update 18 and unwinds: update 19 is back at 170 and update
             // 36 at 0. The car sweeps 360 degrees in total, but its net turn is none.
             const float a = (i <= 18 ? float(i) : float(36 - i)) * 10.0f * kDeg;
             r = {std::cos(a), std::sin(a), 0};
             u = {-std::sin(a), std::cos(a), 0};
             f = {0, 0, 1};
         },
         0},
        {"a roll, a flip and a spin",
         [](int32_t i, enVector3& r, enVector3& u, enVector3& f) {
             // Each third takes 12 updates at 30 degrees and ends on a whole turn, so the next
             // axis starts from a level car. Update 13, for example, gives (130 - 120) * 3 = 30
             // degrees of flip. Three kinds at 500 make the 1500.
             const float a = float(i) * 10.0f * kDeg;
             if (i <= 12) {  // a roll in the first third
                 const float t = a * 3.0f;
                 r = {std::cos(t), std::sin(t), 0}, u = {-std::sin(t), std::cos(t), 0}, f = {0, 0, 1};
             } else if (i <= 24) {  // a flip about the right axis
                 const float t = (a - 120.0f * kDeg) * 3.0f;
                 r = {1, 0, 0}, u = {0, std::cos(t), -std::sin(t)}, f = {0, std::sin(t), std::cos(t)};
             } else {  // a spin about the vertical
                 const float t = (a - 240.0f * kDeg) * 3.0f;
                 r = {std::cos(t), 0, -std::sin(t)}, u = {0, 1, 0}, f = {std::sin(t), 0, std::cos(t)};
             }
         },
         1500},
    };
    for (const Case& c : cases) {
        resetRaceRules();
        begin(1);
        EXPECT_EQ(jump(10.0f, 5.0f, 36, c.turn), c.points) << c.what << " (a 10 m jump scores nothing itself)";
    }
}

TEST_F(BonusTest, AWallHitInTheAirScoresOnlyWithAQuickLanding) {
    // The last update that still counts, and the first that is too late.
    for (int32_t after : {10, 11}) {
        resetRaceRules();
        gaRaceBonusAI* b = begin(1);
        level({0, 0, -1}, 4);
        level({0, 0, 0}, 0);
        for (int32_t i = 1; i <= 10; ++i) level({0, 3.0f * float(i) / 10.0f, 4.0f * float(i)}, 0);
        level({0, 3, 41}, 0, true);  // hits a wall
        EXPECT_EQ(b->stunt(0).state, gaRaceBonusAI::TOUCHED);
        int32_t points = 0;
        // With 10, nine updates on one wheel come before the three wheels. Points are summed over
        // all of them, so the 0 expected for 11 also shows that one wheel earns nothing by itself.
        // The 300 is what the table gives for 40 m.
        for (int32_t i = 1; i < after; ++i) points += level({0, 1, 41}, 1);
        points += level({0, 0, 41}, 3);
        EXPECT_EQ(points, after <= 10 ? 300 : 0) << "on three wheels " << after << " updates after the hit";
    }
}

TEST_F(BonusTest, AResettingCarScoresNoStunts) {
    gaRaceBonusAI* b = begin(1);
    level({0, 0, -1}, 4);
    level({0, 0, 0}, 0);
    // Set after take-off, so a stunt already under way has to be dropped.
    setCarBool("Race/Car%d/Resetting", 0, true);
    // A full roll over 108 m, which would otherwise be worth points for both the turn and the
    // length.
    for (int32_t i = 1; i <= 36; ++i) {
        const float a = float(i) * 10.0f * kDeg;
        step({std::cos(a), std::sin(a), 0}, {-std::sin(a), std::cos(a), 0}, {0, 0, 1}, {0, 5, float(i) * 3}, 0);
    }
    EXPECT_EQ(b->stunt(0).state, gaRaceBonusAI::RESETTING);
    EXPECT_EQ(b->stunt(0).roll.count, 0) << "rotations while resetting are not counted";
    setCarBool("Race/Car%d/Resetting", 0, false);
    EXPECT_EQ(level({0, 0, 200}, 3), 0) << "back on three wheels: on the ground, no landing";
    EXPECT_EQ(b->stunt(0).state, gaRaceBonusAI::GROUND);

    // Without a controls record the turns are not tracked, but the jump still counts.
    resetRaceRules();
    begin(1);
    // Dropped after begin and before the first update. The roll below would add 500 if it were
    // tracked, so 300 is the 40 m length alone.
    cars[0]->controls.reset();
    EXPECT_EQ(jump(40.0f, 3.0f, 36,
                   [](int32_t i, enVector3& r, enVector3& u, enVector3& f) {
                       const float a = float(i) * 10.0f * kDeg;
                       r = {std::cos(a), std::sin(a), 0}, u = {-std::sin(a), std::cos(a), 0}, f = {0, 0, 1};
                   }),
              300);
}

TEST_F(BonusTest, PickupsRespawnAndTheHudsNumber) {
    setMarkers("Bonus2", {{10, 0, 0}, {50, 0, 0}});
    setMarkers("Bonus4", {{100, 0, 0}});
    gaRaceBonusAI* b = begin(3);
    ASSERT_EQ(b->objectCount(2), 2);
    ASSERT_EQ(b->objectCount(4), 1);
    EXPECT_EQ(b->objectCount(0), 0) << "a missing list gives no objects";
    enEgg* object = b->object(2, 0);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->name(), enName("Bonus2:0"));
    EXPECT_EQ(object->drawPriority, 1);
    EXPECT_TRUE(object->part3d()->model() == enResourceRef::fromPath("bonus/bonus150"));
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(carInt("Race/Car%d/Score", i), 0) << "every score starts at 0";

    // Cars 0 and 1 stand at the same spot, 2.5 m from the marker at x 10 (squared 6.25, below 10),
    // so index order alone decides between them. With speed 0 they stay there for the respawn.
    cars[0]->place({12.5f, 0, 0}, {1, 0, 0}, 0.0f);
    cars[1]->place({12.5f, 0, 0}, {1, 0, 0}, 0.0f);
    cars[2]->place({51, 0, 3}, {1, 0, 0}, 0.0f);  // squared distance exactly 10
    worldTicks();
    EXPECT_EQ(carInt("Race/Car%d/Score", 0), 150) << "2.5 m from a visible bonus of kind 2";
    EXPECT_EQ(carInt("Race/Car%d/Score", 1), 0) << "the lower index takes it";
    EXPECT_EQ(carInt("Race/Car%d/Score", 2), 0) << "a squared distance of 10 is not below 10";
    EXPECT_EQ(enBroker::instance().getInt(enName("BonusNumber")), 150);
    EXPECT_FALSE(object->part3d()->flags3d & EN3D_VISIBLE);
    worldTicks();
    EXPECT_EQ(enBroker::instance().getInt(enName("BonusNumber")), 0) << "nothing earned this update";
    // The update that took the bonus counts as 0 and the one after it as 1, hence the start at 2.
    // A total of 300 means a second 150.
    int32_t back = -1;
    for (int32_t t = 2; t <= 310 && back < 0; ++t) {
        worldTicks();
        if (carInt("Race/Car%d/Score", 0) == 300) back = t;
    }
    EXPECT_EQ(back, 300) << "shown again once its 300 updates have run out, and taken again";
    const float x = object->part3d()->transform.m[3][0];
    EXPECT_EQ(x, 10.0f) << "turning in place";
    // Updates 0 to 300 make 301 turns of 0.2 radians, so the object kept turning while it was
    // hidden.
    EXPECT_NEAR(object->part3d()->transform.m[0][0], std::cos(301 * 0.2f), 1e-3);
}

TEST(gaBonusAI, HiddenObjectsReturnAfterTheirCount) {
    // A count of 0 selects the default of 300 updates; 50 is taken as given.
    for (int32_t n : {0, 50}) {
        enEgg* egg = new enEgg();
        auto* bonus = new gaBonusAI();
        egg->setBehaviour(0, bonus);
        bonus->hide(n);
        EXPECT_FALSE(egg->part3d()->flags3d & EN3D_VISIBLE);
        const int32_t expect = n == 0 ? 300 : n;
        int32_t shown = -1;
        // A nonzero position shows that rebuilding the rotation leaves the translation row alone.
        egg->part3d()->transform.m[3][0] = 7.0f;
        for (int32_t t = 1; t <= 400 && shown < 0; ++t) {
            // Called directly, not through the world, so t is exactly the number of updates.
            bonus->update(egg);
            if (egg->part3d()->flags3d & EN3D_VISIBLE) shown = t;
            // Turned about the vertical by 0.2 radians an update, in place.
            const float a = float(t) * 0.2f;
            const enMatrix44& m = egg->part3d()->transform;
            // Exact equality holds for an angle worked out as count times 0.2; adding 0.2 each
            // time would soon differ by rounding.
            ASSERT_EQ(m.m[0][0], std::cos(a)) << t;
            ASSERT_EQ(m.m[0][1], 0.0f);
            ASSERT_EQ(m.m[0][2], -std::sin(a)) << t;
            ASSERT_EQ(m.m[2][0], std::sin(a)) << t;
            ASSERT_EQ(m.m[2][2], std::cos(a)) << t;
            ASSERT_EQ(m.m[3][0], 7.0f);
        }
        EXPECT_EQ(shown, expect) << "hidden with " << n;
        egg->kill();
    }
}
