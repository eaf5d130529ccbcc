// A race start built in code, shared by the race-start tests and the benchmark: a clean broker with the
// race key table's defaults, car entities "Car0".., a start line, and a ground a fixed height below.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enView.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceStarterAI.h"

namespace sfTest {

/// Answers every segment with a hit at the given height straight under its start; keeps what it was asked.
class FlatGroundTester : public enEntitySegmentTester {
public:
    explicit FlatGroundTester(float height) : height(height) {}
    const enVector3* hitPoint() override { return &m_hit; }
    bool hasHit() override { return m_hasHit; }
    void begin() override { m_hasHit = false; }
    void testSegment(const enVector3& start, const enVector3& end, enEgg* egg) override {
        starts.push_back(start);
        ends.push_back(end);
        entities.push_back(egg);
        m_hit = {start.x, height, start.z};
        m_hasHit = true;
    }

    float height;
    std::vector<enVector3> starts, ends;
    std::vector<enEgg*> entities;

private:
    enVector3 m_hit{0, 0, 0};
    bool m_hasHit = false;
};

/// Empties what a race start reads and writes: broker (then the race table's defaults), entities,
/// marker lists, views and the collision queries.
inline void resetRaceStart() {
    enEggManager::instance().clear();
    enBroker::instance().clear();
    gaRaceData::instance().writeDefaults();
    enMarkerListRegistry::instance().clear();
    enViewSet::instance().resetAll();
    enViewSet::instance().activeViews = 1;
    enCollisionQuery::instance().resetToDefaults();
}

/// A two-marker list from a to b.
inline void addStartLine(const char* name, enVector3 a, enVector3 b) {
    enMarkerList* list = enMarkerListRegistry::instance().create(enName(name));
    list->append({a.x, a.y, a.z, 0, 0, 0});
    list->append({b.x, b.y, b.z, 0, 0, 0});
}

/// Entities "Car0" .. "Car<n-1>", each given the player type of its row (1 when the list is short).
inline std::vector<enEgg*> makeCars(int32_t n, const std::vector<int32_t>& types = {}) {
    std::vector<enEgg*> cars;
    for (int32_t i = 0; i < n; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Car%d", i);
        enEgg* egg = new enEgg();
        egg->setName(enName(name));
        egg->collisionMask = 1;
        cars.push_back(egg);
        gaRaceData::instance().setCarPlayerType(i, size_t(i) < types.size() ? types[size_t(i)] : 1);
    }
    return cars;
}

/// A landscape entity "Landscape" with the given collision mask.
inline enEgg* makeLandscape(uint32_t mask) {
    enEgg* egg = new enEgg();
    egg->setName(enName("Landscape"));
    egg->collisionMask = mask;
    return egg;
}

/// A standing start of `cars` cars on a 10 m line along x with `players` human players: the cars, the
/// race keys, and the starter on its own entity, started (which lays out the grid and makes the
/// countdown). Answers the starter's entity.
inline enEgg* beginRaceStart(int32_t cars, int32_t players) {
    addStartLine("StartArea", {0, 0, 0}, {10, 0, 0});
    makeCars(cars);
    gaRaceData& race = gaRaceData::instance();
    race.setNumCars(cars);
    race.setTotalNumCars(cars);
    race.setNumPlayers(players);
    enEgg* egg = new enEgg();
    egg->setBehaviour(0, new gaRaceStarterAI());
    return egg;
}

}  // namespace sfTest
