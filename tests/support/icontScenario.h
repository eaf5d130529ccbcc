// The computer drivers' scenario, shared by their tests and benchmark: clean state on top of the race
// rules' one, straight and ring centre lines with edge lines, and a started driver manager.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enVector3.h"
#include "game/control/icont/gaIContAIManager.h"
#include "game/control/icont/gaIContTrafficGrid.h"
#include "game/control/icont/gaTrackPathModel.h"
#include "game/world/gaPoliceManager.h"
#include "tests/support/raceRulesScenario.h"

namespace sfTest {

/// Race rules' clean state, and no track model, traffic grid or police table left from an earlier case.
inline void resetDrivers() {
    resetRaceRules();
    gaIContTrafficGrid::destroy();
    gaTrackPathModel::destroy();
    gaPoliceManager::installTable(nullptr);
}

/// n markers along +z at x = x0, from z = 0, `spacing` apart.
inline std::vector<enVector3> straightPoints(float x0, int32_t n, float spacing) {
    std::vector<enVector3> p;
    for (int32_t i = 0; i < n; ++i) p.push_back({x0, 0.0f, float(i) * spacing});
    return p;
}

/// The tuning keys of the sample profile: cornering factor 8 and braking -7 in every era.
inline void sampleTuning() {
    enBroker& b = enBroker::instance();
    char key[64];
    for (int32_t e = 0; e <= 6; ++e) {
        std::snprintf(key, sizeof key, "ICont/CorneringFactor/Era%d", e);
        b.setFloat(enName(key), 8.0f);
        std::snprintf(key, sizeof key, "ICont/BrakingDeceleration/Era%d", e);
        b.setFloat(enName(key), -7.0f);
    }
    b.setFloat(enName("ICont/SteerController/MaxDistanceFromPath"), 6.0f);
    b.setFloat(enName("ICont/SteerController/MinDistanceFromPath"), 0.0f);
}

/// A manager on the entity "IContManager", started now (its start reads the race table).
inline gaIContAIManager* startManager(float skill = 0.0f) {
    auto* m = new gaIContAIManager();
    m->skill = skill;
    enEgg* egg = new enEgg();
    egg->setName(enName("IContManager"));
    egg->setBehaviour(0, m);
    return m;
}

/// The race rules' stadium turned to run along z on the physics track's ground (z 0..900, x 0..100); its
/// 400 m closing straight has no markers, as on the rules' own circuit. Stored as "CentreLine" and "RaceLine".
inline CircuitPath icontStadium() {
    std::vector<enVector3> points = makeStadium(400.0f, 50.0f, 10.0f).points();
    for (enVector3& q : points) q = enVector3{q.z, 0.0f, q.x + 450.0f};
    setMarkers("CentreLine", points);
    setMarkers("RaceLine", points);
    return CircuitPath(points);
}

/// Car i's start on the circuit: in pairs 8 m apart behind the line, 2 m either side of it.
inline void icontGridSlot(const CircuitPath& path, int32_t i, enVector3& position, enVector3& forward) {
    path.sample(-12.0f - 8.0f * float(i / 2) - 4.0f * float(i % 2), i % 2 ? 2.0f : -2.0f, position, forward);
}

}  // namespace sfTest
