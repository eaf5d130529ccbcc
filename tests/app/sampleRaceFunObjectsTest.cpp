// End to end on data/pc/scenes/samplerace.xml without a display: the train shuttling beside the start
// straight, and the UFO that runs its first path, waits for car 0 (driven by the computer from the end of the
// countdown), fires its ray, beams up the cabin once, leaves at triple speed and shrinks away.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaEntityUFOSpline.h"
#include "game/world/gaFunUFORay.h"
#include "game/world/gaFunWC.h"
#include "game/world/gaTrain.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/behaviourOf.h"
#include "tests/support/sampleRaceAutoDrive.h"
#include "tests/support/sceneRig.h"

using sfTest::behaviourOf;

namespace {
// Each test gets a freshly loaded race and drives it through tick(), so car 0 is handed over the
// same way in both. Positions and visibility are read straight from the 3D part of an entity, and
// the expected places come from the scene's own marker lists, not from numbers repeated here.
class SampleRaceFunObjects : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, yet TearDown still runs and
        // unloads the rig.
        ASSERT_TRUE(rig.load(sfTest::twoLapFourCarRace));
        ASSERT_NE(gaPhysicsManager::find(), nullptr);
    }
    void TearDown() override { rig.unload(); }
    /// One tick with car 0 handed to the computer once the countdown has finished.
    void tick() {
        autoDrive.beforeTick();
        rig.tick();
    }
    static enVector3 position(const enEgg* e) { return e->part3d()->transform.row(3); }
    // A missing list or index gives NaN, which compares unequal to everything and fails
    // EXPECT_NEAR too, so a lost marker can't pass as a real place the way zeros might.
    static enVector3 marker(const char* list, size_t i) {
        const enMarkerList* l = enMarkerListRegistry::instance().find(enName(list));
        const enMarker* m = l ? l->at(i) : nullptr;
        return m ? enVector3{m->x, m->y, m->z} : enVector3{NAN, NAN, NAN};
    }
    static bool shown(const enEgg* e) { return e->part3d()->flags3d & 1; }

    sfSceneRig rig{"samplerace"};
    sfTest::CarZeroAutoDrive autoDrive;
};
}  // namespace

TEST_F(SampleRaceFunObjects, TheTrainReachesItsFarEndAfterItsDurationAndIsBackAfterThePause) {
    enEgg* egg = sfSceneRig::entity("Train");
    ASSERT_NE(egg, nullptr);
    gaTrain* train = behaviourOf<gaTrain>(egg);
    ASSERT_NE(train, nullptr);
    // 240 ticks for 8 s means 30 ticks a second, the rate behind the other tick counts here.
    EXPECT_EQ(train->travelTicks, 240) << "8 s";
    EXPECT_EQ(train->pauseTicks, 120) << "4 s";
    EXPECT_EQ(egg->collisionMask, 0u) << "nothing hits it";
    const enVector3 a = marker("TrainLine", 0), b = marker("TrainLine", 1);
    // The first trip may have begun in the loading ticks: run it to its end.
    int t = 0;
    // The limit of 400 lies well above the 240 ticks of a trip, so a train that never stops ends
    // the loop and fails the assertion below instead of hanging.
    while (train->moving && t < 400) {
        tick();
        ++t;
    }
    ASSERT_FALSE(train->moving);
    EXPECT_EQ(position(egg).x, b.x) << "at marker 1";
    EXPECT_EQ(position(egg).z, b.z);
    int paused = 0;
    // The tick that sets moving again is counted in the pause. The train must still stand at
    // marker 1 after it, so the 240 ticks of the way back start with the next one.
    while (!train->moving && paused < 400) {
        tick();
        ++paused;
    }
    EXPECT_EQ(paused, 120) << "the pause";
    EXPECT_EQ(position(egg).x, b.x);
    int back = 0;
    float lastX = position(egg).x;
    while (train->moving && back < 400) {
        tick();
        ++back;
        // Strictly less: a single tick without progress fails, and so does a step the wrong way.
        EXPECT_LT(position(egg).x, lastX) << back;
        lastX = position(egg).x;
    }
    EXPECT_EQ(back, 240) << "the trip back";
    EXPECT_EQ(position(egg).x, a.x) << "back at marker 0";
    EXPECT_EQ(position(egg).z, a.z);
    EXPECT_EQ(egg->part3d()->transform.m[2][0], 1.0f) << "still facing marker 1: it ran backwards";
}

TEST_F(SampleRaceFunObjects, TheUFOWaitsForCarZeroFiresItsRayBeamsUpTheCabinOnceAndShrinksAway) {
    enEgg* ufoEgg = sfSceneRig::entity("UFO");
    enEgg* rayEgg = sfSceneRig::entity("UFORay");
    enEgg* cabinEgg = sfSceneRig::entity("WCObject");
    ASSERT_TRUE(ufoEgg && rayEgg && cabinEgg);
    gaEntityUFOSpline* ufo = behaviourOf<gaEntityUFOSpline>(ufoEgg);
    gaFunUFORay* ray = behaviourOf<gaFunUFORay>(rayEgg);
    gaFunWC* cabin = behaviourOf<gaFunWC>(cabinEgg);
    ASSERT_TRUE(ufo && ray && cabin);
    for (const enEgg* e : {ufoEgg, rayEgg, cabinEgg}) EXPECT_EQ(e->collisionMask, 0u) << "nothing hits them";
    EXPECT_FALSE(shown(rayEgg)) << "the ray waits hidden";
    EXPECT_FALSE(ufo->props.closedLoop);
    const enVector3 wait = marker("UFOBefore", 3);
    const float cabinStart = position(cabinEgg).y;

    // -1 stands for "not seen yet"; each of these tick numbers is written once, at the first
    // sighting.
    int firstEnd = -1, fired = -1, rayOff = -1, leaving = -1, spinning = -1, died = -1, cabinStarts = 0, cabinStops = 0;
    float cabinTop = cabinStart;
    bool cabinWasRunning = false;
    int rayShownTicks = 0;
    for (int t = 1; t <= 3000 && died < 0; ++t) {
        // Taken before the tick so that the step from state 1 to state 2 can be recognised below.
        const int stateBefore = ufo->state;
        tick();
        // Checked before anything else is read, so the checks below run only while the UFO lives.
        if (ufoEgg->isDead()) {
            died = t;
            break;
        }
        if (firstEnd < 0 && ufo->state == 1) {
            firstEnd = t;
            EXPECT_NEAR(position(ufoEgg).x, wait.x, 0.01f);
            EXPECT_NEAR(position(ufoEgg).y, wait.y, 0.01f);
        }
        if (fired < 0 && ray->active) {
            fired = t;
            // The speed is already tripled in the tick that fires the ray, although the UFO leaves
            // state 1 only after the ray has gone out.
            EXPECT_EQ(ufo->motion.speed, 3.0f * ufo->props.speed) << "leaving at triple speed";
            EXPECT_TRUE(shown(rayEgg));
            EXPECT_NEAR(position(rayEgg).x, position(ufoEgg).x, 1e-3f) << "the ray hangs from the UFO";
            EXPECT_NEAR(position(rayEgg).y, position(ufoEgg).y, 1e-3f);
            const gaVehicleOutputData* car = gaVehicleOutputData::find(enName("Car0"));
            ASSERT_NE(car, nullptr);
            const enVector3 c = car->block.position;
            // Distance over the ground only, height left out, and measured from the waiting
            // marker.
            EXPECT_LT(std::hypot(c.x - wait.x, c.z - wait.z), ufo->props.triggerOn) << "car 0 within the ray distance";
        }
        rayShownTicks += shown(rayEgg);
        if (fired > 0 && rayOff < 0 && !ray->active) rayOff = t;
        if (leaving < 0 && stateBefore == 1 && ufo->state == 2) leaving = t;
        if (spinning < 0 && ufo->state == 4) spinning = t;
        // Starts and stops are counted by comparing with the previous tick, so a change undone
        // within one tick isn't seen.
        if (cabinWasRunning && !cabin->running) ++cabinStops;
        if (!cabinWasRunning && cabin->running) ++cabinStarts;
        cabinWasRunning = cabin->running;
        cabinTop = std::fmax(cabinTop, position(cabinEgg).y);
        if (spinning > 0 && ufo->ticks > 0) {
            // The length of a transform row is the scale along that axis. At ticks 25 it must be
            // 0.75, and at 100 nothing is left.
            const float scale = ufoEgg->part3d()->transform.row(1).length();
            EXPECT_NEAR(scale, 1.0f - 0.01f * float(ufo->ticks), 1e-4f) << t;
        }
    }
    ASSERT_GT(firstEnd, 0) << "the first path ran to its end";
    ASSERT_GT(fired, 0) << "car 0 came near and the ray fired";
    // The same tick is allowed, as car 0 may already be near when the path ends.
    EXPECT_GE(fired, firstEnd);
    ASSERT_GT(rayOff, fired) << "the ray switched itself off when the cabin stopped";
    EXPECT_FALSE(shown(rayEgg));
    EXPECT_EQ(leaving, rayOff + 1) << "the UFO leaves the tick after the ray went out";
    ASSERT_GT(spinning, leaving);
    // If spinning starts at tick 500, the UFO must be dead at 601: 100 ticks of shrinking and one
    // more.
    EXPECT_EQ(died, spinning + 101) << "spinning and shrinking for 100 ticks";
    // Set going again by the ray at its end, it stops within the same tick where it stands.
    EXPECT_EQ(cabinStarts, 1) << "it flies once";
    EXPECT_EQ(cabinStops, 1);
    EXPECT_NEAR(cabinTop, marker("WC", 3).y, 1e-3f) << "risen into the UFO";
    // Keeps the check above from passing on a marker hardly higher than the cabin's starting
    // place.
    EXPECT_GT(cabinTop, cabinStart + 20.0f);
    EXPECT_FALSE(shown(cabinEgg)) << "hidden at the end of its flight";
    EXPECT_GT(rayShownTicks, 0);
}
