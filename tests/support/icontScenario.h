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

}  // namespace sfTest
