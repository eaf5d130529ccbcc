// Road traffic in memory: lanes, vehicles, racing cars and the traffic entities for tests and benchmarks.
#include "tests/support/trafficScenario.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaPhysicsSwitchManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/world/traffic/gaRoadNetworkManager.h"
#include "game/world/traffic/gaTrafficManager.h"

namespace sfTest {

// Builds road traffic in memory and answers segment tests against the racing cars as oriented
// boxes. Lane points come from the two lane helpers; the scenario's constructor puts its own
// tester into the shared collision query, places the racers, then makes the entities the choice
// asks for, each with a tick priority that fixes its turn in the world tick. The destructor hands
// the query its former tester back and clears the shared entity manager, so two scenarios should
// not overlap. The ring builder at the end strings these steps together in the order they need.
std::vector<enVector3> laneLine(const enVector3& from, float dx, float dz, int32_t n, float spacing) {
    const float l = std::sqrt(dx * dx + dz * dz);
    std::vector<enVector3> out;
    for (int32_t i = 0; i < n; ++i)
        out.push_back({from.x + dx / l * spacing * float(i), from.y, from.z + dz / l * spacing * float(i)});
    return out;
}

std::vector<enVector3> laneRing(float cx, float cz, float radius, int32_t n) {
    std::vector<enVector3> out;
    for (int32_t i = 0; i < n; ++i) {
        const double a = 2.0 * 3.14159265358979 * double(i) / double(n);
        // Point n would fall on point 0 and is left out, so the ring has no duplicate: 300 points
        // at radius 480 stand 1.2 degrees, about 10 m, apart.
        out.push_back({cx + radius * float(std::cos(a)), 0.0f, cz + radius * float(std::sin(a))});
    }
    return out;
}

void TrafficBoxTester::testSegment(const enVector3& start, const enVector3& end, enEgg* egg) {
    ++tests;
    if (!egg) return;
    const enMatrix44& t = egg->part3d()->transform;
    const enVector3 origin = t.row(3);
    const enVector3 axes[3] = {t.row(0), t.row(1), t.row(2)};
    const float half[3] = {halfWidth, 0.75f, halfLength};
    // Half height 0.75 about a centre 0.75 up makes the box span 0 to 1.5 above the origin.
    const float centreUp = 0.75f;
    // Slab test in the box's frame: the segment as s + d u, u in 0..1.
    const enVector3 rel = start - origin, d = end - start;
    float lo = 0.0f, hi = 1.0f;
    for (int32_t k = 0; k < 3; ++k) {
        const float s = enVector3::dot(rel, axes[k]) - (k == 1 ? centreUp : 0.0f);
        const float v = enVector3::dot(d, axes[k]);
        // A segment parallel to this slab cannot be divided by v: it misses if it lies outside,
        // otherwise this axis sets no limit.
        if (std::fabs(v) < 1e-9f) {
            if (std::fabs(s) > half[k]) return;
            continue;
        }
        // Entry and exit along this axis: s = -10, v = 20 and half 2 give a = 0.4 and b = 0.6. A
        // negative v yields them reversed, hence the swap.
        float a = (-half[k] - s) / v, b = (half[k] - s) / v;
        if (a > b) std::swap(a, b);
        lo = std::max(lo, a);
        hi = std::min(hi, b);
        if (lo > hi) return;
    }
    const enVector3 p = start + d * lo;
    // The nearest hit since begin() wins; m_hit is asked first because m_point still holds the
    // previous query's point.
    if (!m_hit || (p - start).lengthSquared() < (m_point - start).lengthSquared()) m_point = p;
    m_hit = true;
}

void resetTraffic() { resetRaceRules(); }

TrafficScenario::TrafficScenario(const TrafficChoice& c) : choice(c) {
    m_savedTester = enCollisionQuery::instance().segmentTester;
    enCollisionQuery::instance().segmentTester = &tester;
    racers = makeMemoryCars(c.racingCars);
    for (auto& car : racers) {
        car->place({c.leader.x + 4.0f * float(car->index), c.leader.y, c.leader.z}, {0, 0, 1}, 0.0f);
        car->entity->collisionMask = 0xFFFFFFFFu;
        car->entity->part3d()->flags3d = uint8_t(car->entity->part3d()->flags3d | EN3D_VISIBLE);
    }
    enBroker::instance().setBool(enName("Replay/ReallyStartReplay"), true);
    releaseCars(c.racingCars);
    if (c.network) {
        networkEgg = new enEgg();
        networkEgg->setName(enName("RoadNetworkManager"));
        // Higher priorities tick first: network and switch manager at 5, traffic manager at 4,
        // vehicles at 3, centre line at 1.
        networkEgg->tickPriority = 5;
        network = new gaRoadNetworkManager();
        networkEgg->setBehaviour(0, network);
    }
    if (c.switcher) {
        switcherEgg = new enEgg();
        switcherEgg->setName(enName("PhysicsSwitchManager"));
        switcherEgg->tickPriority = 5;
        switcher = new gaPhysicsSwitchManager();
        switcherEgg->setBehaviour(0, switcher);
    }
    for (int32_t i = 0; i < c.vehicles; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "Traffic%d", int(i));
        enEgg* egg = new enEgg();
        egg->setName(enName(name));
        egg->tickPriority = 3;
        egg->part3d()->transform.m[3][1] = -100.0f;  // out of the way until placed
        egg->setBehaviour(0, new AISimulateeTransform());
        auto* s = new gaSwitchableLODVehicle();
        egg->setBehaviour(1, s);
        // The switch manager must exist by now, so it is made before this loop; without it the
        // vehicles stand unregistered.
        if (switcher) switcher->add(egg, s);
        vehicleEggs.push_back(egg);
        vehicles.push_back(s);
    }
    if (c.centreLine) {
        centreEgg = new enEgg();
        centreEgg->setName(enName("RaceCentreLine"));
        centreEgg->tickPriority = 1;
        centre = new gaRaceCentreLineAI();
        centreEgg->setBehaviour(0, centre);
    }
    if (c.manager) {
        managerEgg = new enEgg();
        managerEgg->setName(enName("TrafficManager"));
        managerEgg->tickPriority = 4;  // before the physics (3)
        traffic = new gaTrafficManager();
        // Set before setBehaviour, which starts the manager.
        traffic->carCount = c.trafficCars;
        managerEgg->setBehaviour(0, traffic);
    }
}

TrafficScenario::~TrafficScenario() {
    // The tester is a member of this scenario, so the query must let go of its address before the
    // members are destroyed.
    enCollisionQuery::instance().segmentTester = m_savedTester;
    enEggManager::instance().clear();
}

gaSwitchableLODVehicle* TrafficScenario::vehicleOf(int32_t j) const {
    if (!traffic || j < 0 || size_t(j) >= traffic->cars.size()) return nullptr;
    return traffic->cars[size_t(j)]->vehicle();
}

std::unique_ptr<TrafficScenario> makeRingTraffic(int32_t warmTicks) {
    resetTraffic();
    constexpr float kRadius = 480.0f;  // 3 km round
    constexpr int32_t kMarkers = 300;
    std::vector<enVector3> lane0 = laneRing(0.0f, 0.0f, kRadius, kMarkers);
    std::vector<enVector3> lane1 = laneRing(0.0f, 0.0f, kRadius + 4.0f, kMarkers);
    std::vector<enVector3> against = laneRing(0.0f, 0.0f, kRadius - 4.0f, kMarkers);
    // Reversed so that the marker order, and with it the lane's direction, runs against the other
    // two.
    std::reverse(against.begin(), against.end());
    setMarkers("RightLane0_0", lane0);
    setMarkers("RightLane1_0", lane1);
    setMarkers("LeftLane0_0", against);
    setMarkers("CentreLine", laneRing(0.0f, 0.0f, kRadius + 2.0f, kMarkers));
    TrafficChoice c;
    // The centre line's own first marker, at angle 0, where the ring heads along +z, the way the
    // racers are placed facing.
    c.leader = {kRadius + 2.0f, 0.0f, 0.0f};
    auto s = std::make_unique<TrafficScenario>(c);
    s->ticks(warmTicks);
    return s;
}

}  // namespace sfTest
