// The traffic manager: the spread, activation and parking by distance, following, and the vehicle pool.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/enMarkerList.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/world/traffic/gaRoadNetworkManager.h"
#include "game/world/traffic/gaTrafficManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "tests/support/trafficScenario.h"

namespace {

using sfTest::laneLine;
using sfTest::setMarkers;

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
            if (car->state != gaTrafficCar::kActive || car->knocked) continue;
            const enMarkerList* l = enMarkerListRegistry::instance().find(car->lane);
            ASSERT_NE(l, nullptr);
            ASSERT_LT(laneDistance(*l, car->position()), 2.0f) << "car " << car->number << " tick " << t;
        }
    }
    EXPECT_EQ(mostActive, 6);
}

}  // namespace
