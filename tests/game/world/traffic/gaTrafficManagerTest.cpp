// The traffic manager: the spread, activation and parking by distance, following, and the vehicle pool.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/world/traffic/gaRoadNetworkManager.h"
#include "game/world/traffic/gaTrafficManager.h"
#include "gaPhysicsManager/gaPhysicsSwitchManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "tests/support/trafficScenario.h"

namespace {

using sfTest::laneLine;
using sfTest::setMarkers;

// Finds the distance in the ground plane from a point to the nearest segment of a marker list. The
// point is projected on each segment and the result clamped to its ends: from (0, 0) to (0, 10) in
// x and z, the point (3, 4) gives t = 0.4, the foot (0, 4) and the distance 3. Neighbouring
// markers must differ, because the squared length divides. A list with fewer than two markers
// returns 1e9, which fails any check for nearness.
float laneDistance(const enMarkerList& list, const enVector3& p) {
    float best = 1e9f;
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        const enMarker& a = list.markers[i];
        const enMarker& b = list.markers[i + 1];
        const enVector3 A{a.x, a.y, a.z}, B{b.x, b.y, b.z};
        const enVector3 ab = B - A;
        float t = enVector3::dot(p - A, ab) / ab.lengthSquared();
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        const enVector3 q = A + ab * t;
        const float dx = p.x - q.x, dz = p.z - q.z;
        best = std::min(best, std::sqrt(dx * dx + dz * dz));
    }
    return best;
}

TEST(gaTrafficManager, RingTrafficKeepsActiveCarsOnTheirLanes) {
    auto s = sfTest::makeRingTraffic(2);
    int32_t mostActive = 0;
    for (int32_t t = 0; t < 300; ++t) {
        s->ticks(1);
        mostActive = std::max(mostActive, s->traffic->activeCount());
        for (auto& car : s->traffic->cars) {
            // A knocked car may stand off its lane until it has recovered, so the 2 m limit is not
            // applied to it.
            if (car->state != gaTrafficCar::kActive || car->knocked) continue;
            // Looked up again in each tick, because a car gets another lane when it follows a
            // junction.
            const enMarkerList* l = enMarkerListRegistry::instance().find(car->lane);
            ASSERT_NE(l, nullptr);
            ASSERT_LT(laneDistance(*l, car->position()), 2.0f) << "car " << car->number << " tick " << t;
        }
    }
    // Checks both sides: the limit of six vehicles was reached at some tick and not passed at any.
    EXPECT_EQ(mostActive, 6);
}

}  // namespace

namespace {

/// The manager on straight lanes, started, with no centre line: the leading car's position is the test's.
struct ManagerFixture : ::testing::Test {
    void SetUp() override { sfTest::resetTraffic(); }
    // The parameters remove single pieces of the scene, so a test can start without vehicles,
    // switch manager or network. Lists have to be set before this call, because the network is
    // built inside it.
    void make(int32_t vehicles = 8, int32_t cars = 100, bool switcher = true, bool network = true) {
        sfTest::TrafficChoice c;
        c.vehicles = vehicles;
        c.trafficCars = cars;
        c.switcher = switcher;
        c.network = network;
        c.centreLine = false;
        // The assignment below makes the new scene before it frees the old one. Without this line
        // the end of the old scene would clear the entities of the new one.
        scene.reset();  // its end clears every entity
        scene = std::make_unique<sfTest::TrafficScenario>(c);
        // No tick has run yet, so the network is built by hand; otherwise the spread and the
        // searches would find no lanes.
        if (scene->network) scene->network->build();
        m = scene->traffic;
    }
    // Parks car j exactly at a marker that must exist. The leader is moved 1000 m up first,
    // because a place too near the leader is refused; a test that depends on the leader has to set
    // its position after this call.
    gaTrafficCar& parkAt(int32_t j, enName lane, int32_t marker) {
        m->leadingCarPosition = {0, 1000, 0};
        const enMarker& at = enMarkerListRegistry::instance().find(lane)->markers[size_t(marker)];
        m->placeParkedCar(j, {at.x, at.y, at.z}, lane, marker);
        return *m->cars[size_t(j)];
    }
    // Gives the markers in the order of the cars. The spread hands out cars in slot order, so the
    // result can be compared directly with the expected slots.
    std::vector<int32_t> placedMarkers(enName lane) const {
        std::vector<int32_t> out;
        for (const auto& c : m->cars)
            if (c->state == gaTrafficCar::kParked && c->lane == lane) out.push_back(c->currentMarker);
        return out;
    }
    std::unique_ptr<sfTest::TrafficScenario> scene;
    gaTrafficManager* m = nullptr;
};

TEST_F(ManagerFixture, StartMakesTheCarsWithAlternationAndNumbers) {
    make(8, 100);
    ASSERT_EQ(m->cars.size(), 100u);
    EXPECT_TRUE(m->started);
    // A sample from both ends of the list. Car 99 gets alternation 1 and number 100, since the
    // numbers start at 1.
    for (int32_t j : {0, 1, 2, 99}) {
        EXPECT_EQ(m->cars[size_t(j)]->junctionAlternation, j % 2) << j;
        EXPECT_EQ(m->cars[size_t(j)]->number, j + 1) << j;
        EXPECT_EQ(m->cars[size_t(j)]->state, gaTrafficCar::kIdle) << j;
    }
    EXPECT_TRUE(m->pool->ready);
    EXPECT_EQ(m->pool->total, 8);
    // Two of the eight vehicles stay in reserve.
    EXPECT_EQ(m->pool->maximumActive, 6);
}

TEST_F(ManagerFixture, SpreadSharesTheCarsByMarkerCountSkippingTheFirstSlotsOfLaterLanes) {
    // 11 cars over 100 markers: shares trunc(c x 0.11), spacing c / share; lane j starts at slot j.
    struct Row {
        int32_t counts[3];
        std::vector<int32_t> placed[3];
        const char* shows;
    } rows[] = {
        {{30, 20, 50}, {{0, 10, 20}, {10}, {20, 30, 40}}, "the third lane's share of 5 places slots 2, 3 and 4"},
        {{50, 30, 20}, {{0, 10, 20, 30, 40}, {10, 20}, {}}, "the third lane's share of 2 places nothing"},
    };
    int32_t run = 0;
    for (const Row& r : rows) {
        scene.reset();
        sfTest::resetTraffic();
        // Fresh names in creation order: the registry lists lanes by name id.
        enName lanes[3];
        for (int32_t j = 0; j < 3; ++j) {
            char name[32];
            // The second part of the name starts at 700 in the first row and at 710 in the second,
            // so no name comes up twice and each row gets new ids in the order of its lanes.
            std::snprintf(name, sizeof name, "RightLane%d_%d", int(j), int(700 + 10 * run + j));
            lanes[j] = enName(name);
            setMarkers(name, laneLine({40.0f * float(j), 0, 0}, 0, 1, r.counts[j]));
        }
        ++run;
        // Without vehicles no car can become active, so the spread is not disturbed by cars
        // already on the road.
        make(0, 11);
        m->leadingCarPosition = {0, 1000, 0};
        // In the first row the shares are 3, 2 and 5, with a spacing of 10 markers each. Lane 1
        // starts at slot 1 and gets marker 10 alone; lane 2 uses slots 2 to 4, markers 20 to 40.
        // In the second row lane 2 has a share of 2, so its first slot, 2, is already past the
        // end.
        m->spreadCars();
        for (int32_t j = 0; j < 3; ++j) EXPECT_EQ(placedMarkers(lanes[j]), r.placed[j]) << r.shows << " lane " << j;
    }
}

TEST_F(ManagerFixture, ShortLaneGetsSpacingTwoAndSlotsPastItsEndStayEmpty) {
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 0, 1, 10));
    make(0, 8);
    m->leadingCarPosition = {0, 1000, 0};
    // The share is trunc(10 x 0.8) = 8 and 10 / 8 would give a spacing of 1, which is raised to 2.
    // The slots are then 0, 2, 4 up to 14, and those at 10, 12 and 14 lie past the last marker, so
    // five cars are placed and three stay idle.
    m->spreadCars();
    EXPECT_EQ(placedMarkers(enName("RightLane0_0")), (std::vector<int32_t>{0, 2, 4, 6, 8}));
    EXPECT_EQ(m->firstIdleCar(), 5) << "cars the spread never placed stay idle";
}

TEST_F(ManagerFixture, SlotsNearAnActiveCarMoveForwardAndNoneLandNearTheLeader) {
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 0, 1, 100, 1.0f));
    make(8, 2);
    // An active car at marker 0: the first slot walks forward to the first marker 5.48 m or more away.
    gaTrafficCar& a = parkAt(1, enName("RightLane0_0"), 0);
    // The active car is number 1 of the two, which leaves car 0 for the first slot of the spread.
    ASSERT_TRUE(a.activate(*m->pool));
    m->leadingCarPosition = {0, 1000, 0};
    m->spreadCars();
    EXPECT_EQ(m->cars[0]->state, gaTrafficCar::kParked);
    // Markers are 1 m apart: marker 5 is 5 m away and too near, marker 6 is the first one beyond
    // 5.48.
    EXPECT_EQ(m->cars[0]->currentMarker, 6);
    // When all 20 markers of the walk are too close, the car lands at the walk's end only if that is free.
    struct Row {
        float leaderZ;
        bool placed;
    } rows[] = {{500.0f, true}, {30.0f, false}};
    for (const Row& r : rows) {
        // Back to idle first, so that a refused placement can be told from the place the car had
        // before.
        m->cars[0]->state = gaTrafficCar::kIdle;
        m->leadingCarPosition = {0, 0, r.leaderZ};
        // Marker 6 is 494 m from the leader in the first row and 24 m in the second, where the
        // walk finds no place and the car stays idle.
        m->placeParkedCar(0, {0, 0, 6}, enName("RightLane0_0"), 6);
        EXPECT_EQ(m->cars[0]->state == gaTrafficCar::kParked, r.placed) << "leader at " << r.leaderZ;
    }
}

// The shift rounds down and not towards zero, which decides the offset. Marker 5 gives -35,
// shifted to -5, masked to 3 and halved to 1.5; marker 8 gives -56, then -7, then 1, and so 0.5.
// The offset is therefore between 0 and 3.5, and neighbouring cars cruise at different speeds.
TEST_F(ManagerFixture, CruiseOffsetComesFromTheMarkerIndex) {
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 0, 1, 200));
    make(0, 1);
    struct Row {
        int32_t marker;
        float offset;
    } rows[] = {{0, 0.0f}, {1, 3.5f}, {2, 3.0f}, {5, 1.5f}, {8, 0.5f}, {100, 0.0f}};  // (m x -7 >> 3) & 7, halved
    for (const Row& r : rows) {
        m->cars[0]->state = gaTrafficCar::kIdle;
        parkAt(0, enName("RightLane0_0"), r.marker);
        EXPECT_EQ(m->cars[0]->cruiseOffset, r.offset) << r.marker;
    }
}

TEST_F(ManagerFixture, ActivationWindowAndParkingDistance) {
    // Markers along x from the leader at the origin; R = 450.
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 1, 0, 60, 10.0f));
    make(8, 1);
    const enName lane("RightLane0_0");
    struct Row {
        int32_t marker;  // 10 m each
        bool all;
        bool active;
        const char* shows;
    } rows[] = {
        {40, false, true, "400 m: between 337.5 and 450"},
        {30, false, false, "300 m: too near on a normal pass"},
        {30, true, true, "300 m on the pass of the second update"},
        {45, false, false, "450 m: outside the radius"},
        {34, false, true, "340 m"},
        {33, false, false, "330 m"},
    };
    for (const Row& r : rows) {
        gaTrafficCar& c = *m->cars[0];
        // Returns a vehicle the previous row may have taken, and the idle state below makes the
        // car available for placing again.
        c.park(*m->pool);
        c.state = gaTrafficCar::kIdle;
        parkAt(0, lane, r.marker);
        // Has to follow parkAt, which leaves the leader 1000 m up.
        m->leadingCarPosition = {0, 0, 0};
        // A normal pass activates only in the outer ring, from 0.75 x 450 = 337.5 m to below 450
        // m, so cars do not appear close to the leader. With the flag set the inner limit is
        // dropped and 300 m is accepted.
        m->activationPass(r.all);
        EXPECT_EQ(c.state == gaTrafficCar::kActive, r.active) << r.shows;
    }
    // Parking: R² + 25 and beyond; the car stands at marker 0 (the origin).
    struct Park {
        float radius;
        enVector3 leader;
        bool parked;
        const char* shows;
    } parks[] = {
        {20.0f, {20, 0, 5}, true, "R² + 25 exactly: parked"},
        {20.0f, {18, 0, 10}, false, "R² + 24: still active"},
    };
    for (const Park& p : parks) {
        gaTrafficCar& c = *m->cars[0];
        c.park(*m->pool);
        parkAt(0, lane, 0);
        // Activated directly, so the pass below has just the parking decision to make.
        ASSERT_TRUE(c.activate(*m->pool));
        m->spawnRadius = p.radius;
        // With radius 20 the limit is 400 + 25 = 425 in squared metres. The leader at (20, 5)
        // gives 400 + 25 = 425 and parks the car; at (18, 10) it gives 324 + 100 = 424 and the car
        // stays active.
        m->leadingCarPosition = p.leader;
        m->activationPass(false);
        EXPECT_EQ(c.state == gaTrafficCar::kParked, p.parked) << p.shows;
    }
}

TEST_F(ManagerFixture, AtMostSixOfEightVehiclesAreTaken) {
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 1, 0, 100, 10.0f));
    make(8, 10);
    // The cars stand 20 m apart, from 100 to 280 m. That is inside the normal inner limit, so the
    // full pass is needed, and far enough apart that none blocks another.
    for (int32_t j = 0; j < 10; ++j) parkAt(j, enName("RightLane0_0"), 10 + 2 * j);
    m->leadingCarPosition = {0, 0, 0};
    m->activationPass(true);
    EXPECT_EQ(m->activeCount(), 6);
    EXPECT_EQ(m->pool->free, 2);
    // Two vehicles are still free here, so the refusal, a negative index, comes from the limit on
    // active ones.
    EXPECT_FALSE(m->pool->take().index >= 0) << "six out: the pool refuses";
    // Counts the taken bytes on the vehicles themselves, which must agree with the pool's own
    // number.
    int32_t taken = 0;
    for (gaSwitchableLODVehicle* v : scene->vehicles) taken += v->taken;
    EXPECT_EQ(taken, 6);
}

TEST_F(ManagerFixture, NoCarActivatesNearAnActiveCarOfItsLaneOrWhereOneIsKnocked) {
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 1, 0, 100, 1.0f));
    setMarkers("RightLane1_0", laneLine({0, 0, 10}, 1, 0, 100, 1.0f));
    make(8, 3);
    const enName lane0("RightLane0_0"), lane1("RightLane1_0");
    gaTrafficCar& a = parkAt(0, lane0, 50);
    ASSERT_TRUE(a.activate(*m->pool));
    struct Row {
        enName lane;
        int32_t marker;
        bool knocked;
        bool active;
        const char* shows;
    } rows[] = {
        {lane0, 55, false, false, "5 m from an active car of its lane (25 is not above 25)"},
        {lane0, 56, false, true, "6 m away"},
        {lane1, 50, false, true, "beside it on another lane"},
        {lane0, 70, true, false, "the lane's active car is knocked"},
    };
    for (const Row& r : rows) {
        gaTrafficCar& b = *m->cars[1];
        b.park(*m->pool);
        b.state = gaTrafficCar::kIdle;
        a.knocked = r.knocked;
        m->leadingCarPosition = {0, 1000, 0};
        // The fields are set directly and not through parkAt, because placing a car moves it
        // forward when an active car is near. The row needs the exact marker.
        b.state = gaTrafficCar::kParked, b.lane = r.lane, b.currentMarker = r.marker;
        m->leadingCarPosition = {0, 0, 0};
        // The cursor is kept between passes, so each row points it at car b again.
        m->activationCursor = 1;
        m->activationPass(true);
        // The comparison uses squared distances: 5 m gives 25, which is refused, and 6 m gives 36.
        // A knocked car blocks its lane further away too, as the last row shows with 20 m.
        EXPECT_EQ(b.state == gaTrafficCar::kActive, r.active) << r.shows;
    }
}

TEST_F(ManagerFixture, FollowerTakesItsSpeedFromTheCarAhead) {
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 0, 1, 100, 1.0f));
    make(8, 2);
    const enName lane("RightLane0_0");
    struct Row {
        int32_t gap;  // metres between the cars
        float follower, leader;
        float target;
        bool heldUp;
        const char* shows;
    } rows[] = {
        {20, 10.0f, 0.0f, 0.0f, true, "a stopped car 20 m ahead: target 0"},
        {20, 10.0f, 30.0f, 30.0f, false, "a faster car ahead lifts the target to its speed"},
        {20, 10.0f, -3.0f, 0.0f, true, "a reversing car counts as standing"},
        {28, 20.0f, 10.0f, 8.0f, true, "slower ahead at 28 m: 28/35 of its speed"},
        {10, 20.0f, 10.0f, 7.0f, true, "under 15 m: 0.7 of its speed"},
        {36, 20.0f, 0.0f, 22.0f, false, "beyond 35 m: cruise"},
    };
    for (const Row& r : rows) {
        for (int32_t j = 0; j < 2; ++j) {
            m->cars[size_t(j)]->park(*m->pool);
            m->cars[size_t(j)]->state = gaTrafficCar::kIdle;
        }
        gaTrafficCar& back = parkAt(0, lane, 10);
        gaTrafficCar& front = parkAt(1, lane, 10 + r.gap);
        // Placing gave both cars an offset from their marker index. At zero both cruise at exactly
        // 22, the value expected when nothing is ahead.
        back.cruiseOffset = front.cruiseOffset = 0.0f;
        ASSERT_TRUE(back.activate(*m->pool));
        ASSERT_TRUE(front.activate(*m->pool));
        // The following step reads the speed stored in the car, so setting it here is enough and
        // the vehicles need not move.
        back.speed = r.follower;
        front.speed = r.leader;
        m->followCarsAhead();
        // At 28 m a slower leader at 10 gives 10 x 28 / 35 = 8; at 10 m the factor is fixed at 0.7
        // and gives 7. A faster leader is not scaled, so its 30 is taken as it is, above the
        // cruise speed.
        EXPECT_NEAR(back.targetSpeed, r.target, 1e-5f) << r.shows;
        EXPECT_EQ(back.heldUp, r.heldUp) << r.shows;
        EXPECT_EQ(front.targetSpeed, 22.0f) << "nothing ahead of the front car: " << r.shows;
    }
}

TEST_F(ManagerFixture, ChecksGoToTheCarsThatWaitedLongest) {
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 1, 0, 100, 10.0f));
    make(8, 6);
    for (int32_t j = 0; j < 6; ++j) parkAt(j, enName("RightLane0_0"), 10 + 2 * j);
    m->leadingCarPosition = {0, 0, 0};
    m->activationPass(true);
    ASSERT_EQ(m->activeCount(), 6);
    // The counts are 10 to 15, so the three longest waits are those of cars 3, 4 and 5. A check
    // sets the count back to 0, which is how the test sees who had one.
    for (int32_t j = 0; j < 6; ++j) m->cars[size_t(j)]->ticksSinceDeviationCheck = 10 + j;
    m->runDeviationChecks(3);
    for (int32_t j = 0; j < 6; ++j)
        EXPECT_EQ(m->cars[size_t(j)]->ticksSinceDeviationCheck == 0, j >= 3) << j;
    // The obstacle check has its own count and so its own order. Car 2 comes first with 40,
    // although its deviation check has not been run.
    for (int32_t j = 0; j < 6; ++j) m->cars[size_t(j)]->ticksSinceObstacleCheck = j == 2 ? 40 : 5;
    m->runObstacleChecks(1);
    for (int32_t j = 0; j < 6; ++j) EXPECT_EQ(m->cars[size_t(j)]->ticksSinceObstacleCheck == 0, j == 2) << j;
}

TEST(gaTrafficManagerInput, MissingPiecesLeaveTrafficParkedWithoutACrash) {
    struct Row {
        bool switcher, network;
        int32_t vehicles;
        bool lanes;
        const char* shows;
    } rows[] = {
        {false, true, 8, true, "no switch manager: the pool stays not ready"},
        {true, true, 0, true, "an empty vehicle list"},
        {true, false, 8, true, "no road network: the spread finds no lanes"},
        {true, true, 8, false, "lanes without markers: M = 0 places nothing"},
    };
    for (const Row& r : rows) {
        sfTest::resetTraffic();
        setMarkers("RightLane0_0", r.lanes ? laneLine({0, 0, -200}, 0, 1, 80) : std::vector<enVector3>{});
        setMarkers("LeftLane0_0", {});
        sfTest::TrafficChoice c;
        c.switcher = r.switcher;
        c.network = r.network;
        c.vehicles = r.vehicles;
        c.centreLine = false;
        sfTest::TrafficScenario s(c);
        // Ten ticks cover the start, the network build and the first spread, so what is absent
        // afterwards is due to the missing piece.
        s.ticks(10);
        EXPECT_EQ(s.traffic->activeCount(), 0) << r.shows;
        // Car 0 is the first one the spread places, so a first idle car other than 0 means that
        // something was placed.
        const bool placed = s.traffic->firstIdleCar() != 0;
        // Placing and pool are independent: cars are parked on the lanes even when there is no
        // vehicle to lend, and the pool gets ready even when no lane has a marker.
        EXPECT_EQ(placed, r.network && r.lanes) << r.shows;
        EXPECT_EQ(s.traffic->pool->ready, r.switcher && r.vehicles > 0) << r.shows;
    }
}

TEST(gaTrafficManagerInput, PoolSetUpIsRetriedUntilVehiclesAppear) {
    sfTest::resetTraffic();
    setMarkers("RightLane0_0", laneLine({0, 0, 0}, 0, 1, 80));
    sfTest::TrafficChoice c;
    c.vehicles = 0;
    c.centreLine = false;
    sfTest::TrafficScenario s(c);
    // Set-up fails on each of these ticks because the vehicle list is empty. The failure must not
    // be final, or the vehicle added below would not be found.
    s.ticks(3);
    EXPECT_FALSE(s.traffic->pool->ready);
    // A vehicle registered later is found at the next update.
    enEgg* egg = new enEgg();
    egg->setName(enName("Traffic99"));
    auto* v = new gaSwitchableLODVehicle();
    egg->setBehaviour(1, v);
    // Marked as taken beforehand, so that the cleared byte below is known to come from the set-up.
    v->taken = 1;
    // Registering with the switch manager is what makes the vehicle visible to the pool; the
    // entity's name and behaviour are set before that.
    s.switcher->add(egg, v);
    s.ticks(1);
    EXPECT_TRUE(s.traffic->pool->ready);
    EXPECT_EQ(v->taken, 0) << "set-up clears the taken byte";
    // The set-up also empties the collision mask, so a vehicle waiting in the pool has no
    // collision bits set.
    EXPECT_EQ(egg->collisionMask, 0u);
}

}  // namespace
