// Road traffic in memory, shared by the traffic tests and the benchmark: flat ground (no scene query), lanes
// laid as marker lists, the road network and switch manager entities, kinematic switchable vehicles
// registered with the switch manager, racing cars as memory cars whose boxes a segment tester of our own
// answers, an optional centre line, and the traffic manager at its tick priority.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enCollisionQuery.h"
#include "engine/core/enVector3.h"
#include "tests/support/raceRulesScenario.h"

class enEgg;
class gaPhysicsSwitchManager;
class gaRaceCentreLineAI;
class gaRoadNetworkManager;
class gaSwitchableLODVehicle;
class gaTrafficManager;

namespace sfTest {

/// n points from `from`, `spacing` apart along the level direction (dx, dz).
std::vector<enVector3> laneLine(const enVector3& from, float dx, float dz, int32_t n, float spacing = 10.0f);
/// n points on a circle about (cx, 0, cz), anticlockwise seen from above (+y).
std::vector<enVector3> laneRing(float cx, float cz, float radius, int32_t n);

/// Answers segment tests against the racing cars as boxes about their entities' origins (half width across,
/// half length along their forward row, 1.5 m tall from the origin); every other entity is missed.
class TrafficBoxTester : public enEntitySegmentTester {
public:
    float halfWidth = 0.5f, halfLength = 2.0f;
    const enVector3* hitPoint() override { return &m_point; }
    bool hasHit() override { return m_hit; }
    void begin() override { m_hit = false; }
    void testSegment(const enVector3& start, const enVector3& end, enEgg* egg) override;
    int32_t tests = 0;

private:
    bool m_hit = false;
    enVector3 m_point{0, 0, 0};
};

struct TrafficChoice {
    int32_t vehicles = 8;       // switchables listed by the switch manager
    int32_t trafficCars = 100;  // the manager's car count
    int32_t racingCars = 1;     // memory cars "Car0".."Car(n-1)"
    bool manager = true;        // the traffic manager entity
    bool network = true;        // the "RoadNetworkManager" entity
    bool switcher = true;       // the "PhysicsSwitchManager" entity
    bool centreLine = true;     // a "RaceCentreLine" entity over the "CentreLine" list (set before)
    enVector3 leader{0.0f, 0.0f, -600.0f};  // where car 0 stands, facing +z
};

/// Lanes and "CentreLine" are set by the caller (after `resetTraffic`) before the scenario is made; the
/// network builds at the first world update.
struct TrafficScenario {
    explicit TrafficScenario(const TrafficChoice& choice = TrafficChoice());
    ~TrafficScenario();
    TrafficScenario(const TrafficScenario&) = delete;
    TrafficScenario& operator=(const TrafficScenario&) = delete;

    void ticks(int32_t n = 1) { worldTicks(n); }
    /// The switchable bound to traffic car j, or null.
    gaSwitchableLODVehicle* vehicleOf(int32_t j) const;

    TrafficChoice choice;
    std::vector<std::unique_ptr<MemoryCar>> racers;
    enEgg* networkEgg = nullptr;
    gaRoadNetworkManager* network = nullptr;
    enEgg* switcherEgg = nullptr;
    gaPhysicsSwitchManager* switcher = nullptr;
    std::vector<enEgg*> vehicleEggs;
    std::vector<gaSwitchableLODVehicle*> vehicles;
    enEgg* centreEgg = nullptr;
    gaRaceCentreLineAI* centre = nullptr;
    enEgg* managerEgg = nullptr;
    gaTrafficManager* traffic = nullptr;
    TrafficBoxTester tester;

private:
    enEntitySegmentTester* m_savedTester = nullptr;
};

/// A clean world for traffic: the race rules' reset, then the prototypes the scenario's entities use.
void resetTraffic();

/// The benchmark's and end-to-end scenario: a 3 km ring of right-hand lanes 0 and 1 and a left-hand lane
/// against them, 100 traffic cars on 8 vehicles, car 0 driving the ring; answers it after `warmTicks`.
std::unique_ptr<TrafficScenario> makeRingTraffic(int32_t warmTicks);

}  // namespace sfTest
