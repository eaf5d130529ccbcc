// One traffic car: speed control, junction choices, the parked advance, lane deviation, the obstacle check
// with its horn, lane changes when held up, knocks and the probe it hands the centre line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/sound/enSoundManager.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/world/traffic/gaRoadNetworkManager.h"
#include "game/world/traffic/gaTrafficCar.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/trafficScenario.h"

namespace {

using sfTest::laneLine;
using sfTest::setMarkers;

/// Straight lanes along +z from the origin ("RightLane1_0" and its neighbours 4 m either side), a centre
/// line beside them, eight vehicles, one racing car far behind; cars are made by the test.
struct CarFixture : ::testing::Test {
    // The lists are registered here, before make, because the network builds on the first tick
    // that make runs. A test that needs further lanes has to call setMarkers before make as well.
    void SetUp() override {
        sfTest::resetTraffic();
        setMarkers("RightLane1_0", laneLine({0, 0, 0}, 0, 1, 40));
        setMarkers("CentreLine", laneLine({2, 0, -100}, 0, 1, 60));
    }
    // The scene has no traffic manager, so a car changes only through the calls of the test, which
    // must also run the obstacle and deviation checks itself. The tick comes before the pool
    // set-up, and the sound requests are cleared last so that horns are counted from zero.
    void make(bool network = true) {
        sfTest::TrafficChoice c;
        c.manager = false;
        c.network = network;
        scene = std::make_unique<sfTest::TrafficScenario>(c);
        scene->ticks(1);  // the network builds, the centre line starts
        pool.setUp();
        racing = {enName("Car0")};
        enSoundManager::instance().requests.clear();
    }
    // Makes a car by hand with what it needs from its manager: the vehicle pool, the racing cars,
    // a lane and a marker. The car points at the pool and the list inside the fixture, so it must
    // not outlive them. It starts with junction alternation 1. An active car borrows one of the
    // pool's vehicles, and the pool lends at most six at a time, so tests that loop over rows park
    // the car at the end.
    std::unique_ptr<gaTrafficCar> car(enName lane, int32_t marker, bool active, int32_t number = 1) {
        auto c = std::make_unique<gaTrafficCar>();
        c->reset(1);
        c->number = number;
        c->pool = &pool;
        c->racingCars = &racing;
        c->state = gaTrafficCar::kParked;
        c->lane = lane;
        c->currentMarker = marker;
        if (active) {
            EXPECT_TRUE(c->activate(pool));
        }
        return c;
    }
    // Counts the requests queued so far under one name. The queue keeps old entries, so a test
    // finds a new horn by comparing the count before and after an update.
    int32_t horns(const char* name) const {
        int32_t n = 0;
        for (const enSoundRequest& r : enSoundManager::instance().requests) n += r.sound == enName(name) ? 1 : 0;
        return n;
    }
    std::unique_ptr<sfTest::TrafficScenario> scene;
    gaTrafficVehiclePool pool;
    std::vector<enName> racing;
    const enName lane1{"RightLane1_0"};
};

TEST_F(CarFixture, SpeedErrorSetsThrottleOrBrakeUpToThirtyMetresPerSecond) {
    make();
    struct Row {
        float speed, target;
        float throttle, brake;
        const char* shows;
    } rows[] = {
        {45.0f, 0.0f, 0.0f, 1.0f, "error 45: full brake"},
        {0.0f, 15.0f, 0.5f, 0.0f, "error -15: half throttle"},
        {0.0f, 60.0f, 1.0f, 0.0f, "error -60: capped at full throttle"},
        {10.0f, 10.0f, 0.0f, 0.0f, "no error: coasting (brake 0)"},
        {12.0f, 6.0f, 0.0f, 0.2f, "error 6: a fifth of the brake"},
    };
    // The error is speed minus target, divided by 30 and capped at 1; a positive error brakes and
    // a negative one gives throttle. Speed 12 against target 6 gives 6 / 30 = 0.2 of the brake,
    // and 0 against 15 gives 15 / 30 = 0.5 of the throttle.
    for (const Row& r : rows) {
        auto c = car(lane1, 10, true);
        gaSwitchableLODVehicle* v = c->vehicle();
        ASSERT_NE(v, nullptr);
        // Activation put the cruise speed here. The value 100 is above every speed and target in
        // the rows.
        v->maxSpeed = 100.0f;
        v->speed = r.speed;
        c->targetSpeed = r.target;
        c->update();
        EXPECT_NEAR(c->throttle, r.throttle, 1e-5f) << r.shows;
        EXPECT_NEAR(c->brake, r.brake, 1e-5f) << r.shows;
        // Gives the vehicle back to the pool before the next row borrows one.
        c->park(pool);
    }
}

TEST_F(CarFixture, JunctionChoiceAlternatesUnlessItIsALoopOrNearTheEnd) {
    // A lay-by leaves lane 1 at marker 12 and rejoins it at marker 20; a three-marker stub ends beside marker 37.
    setMarkers("RightLane2_5", {{0.5f, 0, 120}, {6, 0, 140}, {6, 0, 160}, {6, 0, 180}, {0.5f, 0, 200}});
    // Three markers is the whole lane, and its end at z 370 is beside marker 37 of lane 1. The
    // lay-by above gives two links: from marker 12 of lane 1 to its marker 0, and from its marker
    // 4 back to marker 20.
    setMarkers("RightLane0_5", {{30, 0, 0}, {30, 0, 10}, {0.5f, 0, 370}});
    make();
    const enName layby("RightLane2_5"), stub("RightLane0_5");
    struct Row {
        enName lane;
        int32_t marker;
        int32_t alternation;
        bool taken;
        int32_t alternationAfter;
        const char* shows;
    } rows[] = {
        {lane1, 5, 1, true, 0, "alternation 1 takes the optional junction"},
        {lane1, 5, 0, false, 1, "alternation 0 lets it pass"},
        {layby, 1, 0, true, 0, "its exit at the last marker is always taken"},
        {stub, 0, 0, false, 1, "a lane of three markers never forces its exit (unsigned compare)"},
    };
    // The cars are parked and have no vehicle, yet they find and decide junctions in the same
    // update. The choice is made once, when the junction becomes pending, and an optional one
    // flips the alternation: 1 takes it and leaves 0, 0 passes it and leaves 1. A forced exit
    // leaves the alternation as it was.
    for (const Row& r : rows) {
        auto c = car(r.lane, r.marker, false);
        c->junctionAlternation = r.alternation;
        c->update();
        EXPECT_TRUE(c->junctionPending) << r.shows;
        EXPECT_EQ(c->junctionTaken, r.taken) << r.shows;
        EXPECT_EQ(c->junctionAlternation, r.alternationAfter) << r.shows;
    }
    // Consecutive cars of the manager (alternation j mod 2) so split at the lay-by.
    auto first = car(lane1, 5, false), second = car(lane1, 5, false);
    // The arguments 0 and 1 give the two cars different alternations, so at the same junction one
    // turns off and the other goes straight on.
    first->reset(0), second->reset(1);
    for (auto* c : {first.get(), second.get()}) c->state = gaTrafficCar::kParked, c->lane = lane1, c->currentMarker = 5;
    first->update(), second->update();
    EXPECT_NE(first->junctionTaken, second->junctionTaken);
}

TEST_F(CarFixture, LoopLaneAlwaysTakesItsLoopBackToMarkerZero) {
    setMarkers("RightLane0_9", sfTest::laneRing(500, 0, 100, 50));
    make();
    const enName ring("RightLane0_9");
    // Both alternations are tried because a loop must not depend on them: a car that let the loop
    // pass would have no marker ahead of it. The ring has 50 markers, so index 49 is the last and
    // the link leads to index 0.
    for (int32_t alternation : {0, 1}) {
        auto c = car(ring, 49, false);
        c->junctionAlternation = alternation;
        c->update();  // the junction at the last marker: stored, taken, and followed at once
        EXPECT_TRUE(c->junctionTaken) << alternation;
        EXPECT_EQ(c->currentMarker, 0) << alternation;
        EXPECT_EQ(c->lane, ring);
    }
}

TEST_F(CarFixture, ParkedCarAdvancesAMarkerEveryCountdownPlusOneTicks) {
    make();
    struct Row {
        float offset;
        int32_t firstStep, secondStep;
    } rows[] = {
        {0.0f, 13, 27},  // trunc(10 / 22 x 30) = 13: every 14 ticks
        {3.5f, 11, 23},  // trunc(10 / 25.5 x 30) = 11: every 12 ticks
    };
    for (const Row& r : rows) {
        auto c = car(lane1, 3, false);
        c->cruiseOffset = r.offset;
        std::vector<int32_t> steps;
        // Thirty ticks are enough for two steps in both rows. With offset 3.5 the countdown is 11,
        // so the first step comes at tick 11 and the second 12 ticks later, at 23.
        for (int32_t t = 1; t <= 30; ++t) {
            const int32_t before = c->currentMarker;
            c->update();
            if (c->currentMarker != before) steps.push_back(t);
        }
        ASSERT_GE(steps.size(), 2u) << r.offset;
        EXPECT_EQ(steps[0], r.firstStep) << r.offset;
        EXPECT_EQ(steps[1], r.secondStep) << r.offset;
    }
    // At the lane's last marker it stays.
    auto last = car(lane1, 39, false);
    for (int32_t t = 0; t < 40; ++t) last->update();
    EXPECT_EQ(last->currentMarker, 39);
}

TEST_F(CarFixture, DeviationAtTheEndsUsesAMirroredSegment) {
    make();
    struct Row {
        int32_t marker;
        enVector3 at;
        float deviation;
        const char* shows;
    } rows[] = {
        {39, {0, 0, 395}, 0.0f, "past the last marker, on the lane's continuation"},
        {39, {1, 0, 395}, 1.0f, "1 m beside that continuation"},
        {0, {0, 0, -5}, 0.0f, "before the first marker"},
        {10, {1.5f, 0, 103}, 1.5f, "beside the middle of the lane"},
    };
    for (const Row& r : rows) {
        auto c = car(lane1, r.marker, true);
        gaSwitchableLODVehicle* v = c->vehicle();
        ASSERT_NE(v, nullptr);
        // Moves the vehicle away from its marker after activation, while the current marker of the
        // car stays. The last marker is at z 390 and has no successor, so the segment is continued
        // to z 400; a vehicle at z 395 is then measured beside the lane and not by its 5 m to the
        // marker.
        v->placeAt(r.at.x, r.at.y, r.at.z);
        c->runDeviationCheck();
        EXPECT_NEAR(c->laneDeviation, r.deviation, 1e-4f) << r.shows;
        EXPECT_EQ(c->ticksSinceDeviationCheck, 0);
        c->park(pool);
    }
    // A car without a vehicle only resets its count; an invalid marker reads deviation 0.
    auto parked = car(lane1, 10, false);
    // The 7 serves as a sign: it must survive when there is no vehicle to measure, and it must be
    // replaced by 0 when the marker is invalid.
    parked->laneDeviation = 7.0f;
    parked->runDeviationCheck();
    EXPECT_EQ(parked->laneDeviation, 7.0f);
    auto lost = car(lane1, 10, true);
    lost->laneDeviation = 7.0f;
    // One past the last index, so there is no segment to measure against.
    lost->currentMarker = 40;
    lost->runDeviationCheck();
    EXPECT_EQ(lost->laneDeviation, 0.0f);
}

TEST_F(CarFixture, RacingCarAheadStopsTheCarWithAHornEverySeventyFiveTicks) {
    make();
    struct Row {
        float side, ahead;
        bool obstacle;
        const char* shows;
    } rows[] = {
        {1.0f, 6.0f, true, "1 m to the side, 6 m ahead: one test segment (0.8 m out) hits"},
        {-1.0f, 6.0f, true, "the other side"},
        {2.0f, 6.0f, false, "2 m to the side: both miss"},
        {0.0f, 12.0f, false, "beyond the 8 m look-ahead of a standing car"},
        {0.0f, -4.0f, false, "behind"},
    };
    for (const Row& r : rows) {
        auto c = car(lane1, 10, true);
        const enVector3 p = c->position();
        // The racing car is placed relative to the traffic car, whose lane runs along +z, so side
        // is x and ahead is z.
        scene->racers[0]->place({p.x + r.side, 0, p.z + r.ahead}, {0, 0, 1}, 0.0f);
        c->runObstacleCheck();
        EXPECT_EQ(c->obstacleAhead, r.obstacle) << r.shows;
        c->park(pool);
    }
    // The horn: queued at once, then not again for 75 ticks; odd numbers sound the first horn.
    for (int32_t number : {3, 4}) {
        // Cleared for each number, so that the first request in the queue belongs to this car when
        // it is read after the loop.
        enSoundManager::instance().requests.clear();
        auto c = car(lane1, 10, true, number);
        const enVector3 p = c->position();
        scene->racers[0]->place({p.x + 1.0f, 0, p.z + 6.0f}, {0, 0, 1}, 0.0f);
        const char* horn = number % 2 ? "vehicles/horn1quick" : "vehicles/horn2quick";
        std::vector<int32_t> at;
        // At 75 ticks between horns, 160 ticks have room for three of them, at the start and then
        // 75 and 150 ticks later, but not for a fourth.
        for (int32_t t = 0; t < 160; ++t) {
            // No manager schedules the check here, so it runs before each update to keep the
            // obstacle flag current.
            c->runObstacleCheck();
            // Holds the car in place, so the distance to the racing car does not change. A
            // standing car also has no excess speed to brake for, so the full brake below comes
            // from the obstacle.
            c->vehicle()->speed = 0.0f;
            const int32_t before = horns(horn);
            c->update();
            EXPECT_EQ(c->brake, 1.0f);
            if (horns(horn) != before) at.push_back(t);
        }
        ASSERT_EQ(at.size(), 3u) << number;
        EXPECT_EQ(at[1] - at[0], 75) << number;
        EXPECT_EQ(horns(number % 2 ? "vehicles/horn2quick" : "vehicles/horn1quick"), 0) << number;
        const enSoundRequest& r = enSoundManager::instance().requests.front();
        EXPECT_EQ(r.minDistance, 6.0f);
        EXPECT_EQ(r.maxDistance, 85.0f);
        EXPECT_EQ(r.positioned, 1);
        c->park(pool);
    }
}

TEST_F(CarFixture, HeldUpCarTriesALaneChangeEverySeventySixTicks) {
    // The neighbours are 4 m away on either side. That is too far for their ends to join lane 1,
    // which needs less than 1.5, but well within the 30 m for a parallel lane, so a lane change is
    // the one way to reach them.
    setMarkers("RightLane0_0", laneLine({-4, 0, 0}, 0, 1, 40));
    setMarkers("RightLane2_0", laneLine({4, 0, 0}, 0, 1, 40));
    make();
    auto c = car(lane1, 10, true);
    std::vector<enName> wanted;
    for (int32_t t = 1; t <= 160; ++t) {
        // Being held up is normally decided by the manager's following step. Here the flag and the
        // zero speed are set again before each update, so that the waiting count runs on.
        c->heldUp = true;
        c->vehicle()->speed = 0.0f;
        c->update();
        if (c->laneChangeUnderWay) {
            wanted.push_back(c->junctionToLane);
            EXPECT_EQ(t % 76, 0) << t;
            // A lane change uses the junction fields: the car leaves its lane at the next marker,
            // as it would at a real junction.
            EXPECT_EQ(c->junctionFromMarker, c->currentMarker + 1);
            c->laneChangeUnderWay = false;  // as if the change had been driven
        }
    }
    // The alternation flips before each attempt: 1 becomes 0 (lane 0), then 1 (lane 2).
    ASSERT_EQ(wanted.size(), 2u);
    EXPECT_EQ(wanted[0], enName("RightLane0_0"));
    EXPECT_EQ(wanted[1], enName("RightLane2_0"));
}

TEST_F(CarFixture, NoParallelLaneWithinThirtyMetresMeansNoChange) {
    // At 31 m this lane is just beyond the limit of 30, and there is no lane 2 at all, so an
    // attempt fails with either alternation.
    setMarkers("RightLane0_0", laneLine({-31, 0, 0}, 0, 1, 40));
    make();
    auto c = car(lane1, 10, true);
    // The 160 ticks include the attempts due at ticks 76 and 152, one for each alternation.
    for (int32_t t = 0; t < 160; ++t) {
        c->heldUp = true;
        c->update();
        EXPECT_FALSE(c->laneChangeUnderWay);
    }
}

TEST_F(CarFixture, HardContactKnocksTheCarUntilItIsBackOnItsLane) {
    make();
    auto c = car(lane1, 10, true);
    gaVehicleOutputData* out = new gaVehicleOutputData();
    // The car finds its contact data in the broker under the name of its vehicle's entity, so the
    // object has to be stored under exactly that name.
    enBroker::instance().setObject(c->vehicleRef.entity.get()->name(), out);
    struct Row {
        float impact;
        bool knocked;
    } rows[] = {{0.1f, false}, {-0.11f, true}, {0.5f, true}};
    for (const Row& r : rows) {
        // The knocked state lasts beyond one update, so it is cleared for each row to show that
        // this impact alone caused it. The size of the impact counts and not its sign: 0.1 is not
        // enough, while -0.11 is.
        c->knocked = false;
        out->block.inContact = true;
        out->block.impact.relativeSpeed = r.impact;
        c->update();
        EXPECT_EQ(c->knocked, r.knocked) << r.impact;
    }
    out->block.inContact = false;
    EXPECT_EQ(c->brake, 0.0f) << "the drive's own value; the vehicle got full brake";
    EXPECT_EQ(c->vehicle()->brake, 1.0f);
    // Set by hand, as no manager runs the deviation check that would measure it. At 2.5 m the car
    // counts as off its lane, and at the 0.5 used below it counts as back.
    c->laneDeviation = 2.5f;
    for (int32_t t = 0; t < 95; ++t) c->update();
    EXPECT_TRUE(c->knocked) << "still off its lane after 90 ticks";
    // Starts the wait again. The 90 updates that follow must clear the knocked state and put the
    // timer back to 0.
    c->knockTimer = 1;
    c->laneDeviation = 0.5f;
    for (int32_t t = 0; t < 90; ++t) c->update();
    EXPECT_FALSE(c->knocked);
    EXPECT_EQ(c->knockTimer, 0);
}

TEST_F(CarFixture, BusyJunctionOneMarkerAheadStopsTheCar) {
    // The first marker is beside marker 13 of lane 1. The last one stays 6 m away, so this lane
    // has no exit back and lane 1 has a single junction.
    setMarkers("RightLane2_6", {{0.5f, 0, 130}, {6, 0, 150}, {6, 0, 170}, {6, 0, 190}, {6, 0, 210}, {6, 0, 230}});
    make();
    struct Row {
        int32_t marker;
        int32_t gap;
        float factor;
    } rows[] = {{12, 1, 0.0f}, {11, 1, 0.2f}, {10, 1, 0.4f}, {8, 1, 1.0f}, {12, 2, 1.0f}};
    for (const Row& r : rows) {
        auto c = car(lane1, r.marker, true);
        c->junctionAlternation = 0;  // not taken: the look-ahead stays on the straight lane
        // Speed 0 against target 30 is an error of -30, which asks for full throttle. The throttle
        // therefore shows the junction factor directly: 0 at one marker before the junction, 0.2
        // at two and 0.4 at three.
        c->vehicle()->speed = 0.0f;
        c->targetSpeed = 30.0f;
        // With a gap of 1 the junction counts as busy; the last row has a gap of 2 and drives at
        // full throttle from the same marker.
        c->junctionGap = r.gap;
        c->update();
        ASSERT_TRUE(c->junctionPending);
        ASSERT_EQ(c->junctionFromMarker, 13);
        EXPECT_NEAR(c->throttle, r.factor, 1e-5f) << r.marker << " gap " << r.gap;
        c->park(pool);
    }
}

TEST_F(CarFixture, ProbeReachesTheCentreLineWithTheSpeedSignedByTheLaneHand) {
    // Runs against z, from 390 down to 0, 8 m beside lane 1.
    setMarkers("LeftLane0_0", laneLine({8, 0, 390}, 0, -1, 40));
    make();
    struct Row {
        enName lane;
        float sign;
    } rows[] = {{lane1, 1.0f}, {enName("LeftLane0_0"), -1.0f}};
    for (const Row& r : rows) {
        // Each update adds a probe to this list, so it is emptied to leave exactly the one from
        // this row.
        scene->centre->clearTrafficList();
        auto c = car(r.lane, 10, true);
        c->vehicle()->speed = 12.0f;
        c->update();
        ASSERT_EQ(scene->centre->trafficList().size(), 1u);
        const gaCentreLineQuery& q = *scene->centre->trafficList().front();
        // The vehicle's own speed is 12 in both rows. A right-hand lane reports 12 and a left-hand
        // lane -12, so the sign carries the direction along the centre line.
        EXPECT_EQ(q.trafficSpeed, r.sign * 12.0f);
        EXPECT_GE(q.lastMarker, 0) << "located on the centre line";
        EXPECT_EQ(q.position.z, c->position().z);
        c->park(pool);
    }
}

TEST_F(CarFixture, ActivationNeedsAMarkerAndAFreeVehicle) {
    make();
    // Marker -1 means the car has no place on its lane. Activation must refuse it and leave the
    // car parked, without taking a vehicle.
    auto none = car(lane1, -1, false);
    EXPECT_FALSE(none->activate(pool));
    EXPECT_EQ(none->state, gaTrafficCar::kParked);
    std::vector<std::unique_ptr<gaTrafficCar>> cars;
    // The cars stand at markers 2, 6, 10 and so on up to 26. The seventh is refused although two
    // of the eight vehicles are free, because the pool stops at six out.
    for (int32_t i = 0; i < 7; ++i) {
        cars.push_back(car(lane1, 2 + 4 * i, false));
        EXPECT_EQ(cars.back()->activate(pool), i < 6) << i;
    }
    EXPECT_EQ(pool.free, 2);
    gaSwitchableLODVehicle* v = cars[0]->vehicle();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->enabled);
    EXPECT_EQ(v->maxSpeed, cars[0]->cruiseSpeed());
    EXPECT_EQ(v->forward.z, 1.0f);
    // Parking one car makes room under the limit, which the last line proves: the car refused
    // before now gets a vehicle.
    cars[0]->park(pool);
    EXPECT_EQ(v->taken, 0);
    // Parking clears the taken byte and nothing more that is checked here; the vehicle stays
    // enabled.
    EXPECT_TRUE(v->enabled) << "given back as it is";
    EXPECT_TRUE(cars[6]->activate(pool));
}

TEST_F(CarFixture, ACarWhoseVehicleIsGoneParksAndTheVehicleCountsFree) {
    make();
    auto c = car(lane1, 10, true);
    // Must not be used after the ticks below, as the world destroys the entity then.
    enEgg* egg = c->vehicleRef.entity.get();
    ASSERT_NE(egg, nullptr);
    const int32_t freeBefore = pool.free;
    egg->kill();
    scene->ticks(2);  // the world update destroys it
    // The car's reference notices that the entity is gone, so this gives null and not a stale
    // pointer. The next update relies on it to park the car and correct the pool's count.
    EXPECT_EQ(c->vehicle(), nullptr);
    c->update();
    EXPECT_EQ(c->state, gaTrafficCar::kParked);
    EXPECT_TRUE(c->vehicleRef.isEmpty());
    EXPECT_EQ(pool.free, freeBefore + 1) << "a vehicle that is gone is no longer out";
    EXPECT_TRUE(c->activate(pool)) << "another vehicle is borrowed";
}

}  // namespace
