// gaStartGrid: the slot walk over the start line, the ground probe under each slot, and the debug restart.
#include "game/race/gaStartGrid.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enMatrix44.h"
#include "game/race/gaRaceData.h"

namespace {
constexpr int32_t kTrafficCar = 5;
constexpr int32_t kPoliceCar = 6;
constexpr int32_t kRollingStart = 4;
constexpr float kHalfWidth = 3.0f;    // each car of a pair stands 3 m from the line's midpoint
constexpr float kLineGap = 2.25f;     // the front row stands this far behind the line
constexpr float kPairGap = 10.0f;     // the second car of a pair, further back
constexpr float kRowGap = 20.0f;      // from one pair to the next
constexpr float kProbeReach = 15.0f;  // the ground is looked for this far above and below a slot
constexpr float kProbeLift = 0.5f;    // a car found on the ground stands this much above it

bool doesNotRace(int32_t type) { return type == kTrafficCar || type == kPoliceCar; }

enEgg* carEntity(int32_t car) {
    char name[16];
    std::snprintf(name, sizeof name, "Car%d", car);
    return enEggManager::instance().findByName(enName(name));
}

void publish(int32_t car, const enMatrix44& placement) {
    gaRaceData::instance().setCarTransform(car, &placement.m[0][0]);
    if (enEgg* egg = carEntity(car)) egg->part3d()->transform = placement;
}

void setPosition(enMatrix44& m, const enVector3& p) {
    m.m[3][0] = p.x;
    m.m[3][1] = p.y;
    m.m[3][2] = p.z;
}

// The slot's height from the landscape under it, when the landscape takes part in collisions.
void standOnGround(enMatrix44& placement, const enVector3& slot) {
    enEgg* landscape = enEggManager::instance().findByName(enName("Landscape"));
    if (!landscape || landscape->collisionMask == 0) return;
    enEntitySegmentTester* tester = enCollisionQuery::instance().segmentTester;
    tester->begin();
    tester->testSegment(slot + enVector3{0, kProbeReach, 0}, slot - enVector3{0, kProbeReach, 0}, landscape);
    if (!tester->hasHit()) return;
    const enVector3* hit = tester->hitPoint();
    if (hit) setPosition(placement, *hit + enVector3{0, kProbeLift, 0});
}

const enMarkerList* startLine() {
    enMarkerListRegistry& lists = enMarkerListRegistry::instance();
    const char* name = "StartArea";
    const enMarkerList* list = nullptr;
    if (gaRaceData::instance().getStartType() == kRollingStart) {
        list = lists.find(enName("RollingStartArea"));
        if (list) name = "RollingStartArea";
    }
    if (!list) list = lists.find(enName("StartArea"));
    if (!list) return nullptr;
    if (list->size() < 2) {
        std::printf("gaStartGrid: the marker list %s has %zu marker(s), two are needed; no car is placed\n", name,
                    list->size());
        return nullptr;
    }
    return list;
}
}  // namespace

int32_t gaStartGrid::layOut(int32_t cars) {
    enBroker& broker = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    if (cars < 0 || cars > kMaxCars) {
        const int32_t kept = cars < 0 ? 0 : kMaxCars;
        std::printf("gaStartGrid: %d cars asked for; the grid takes 0 to %d, so %d are placed\n", cars, kMaxCars, kept);
        cars = kept;
    }

    if (broker.getBool(enName("Race/Debug"))) {
        const enName restart("Physics/Car0/Transform");
        if (broker.exists(restart)) {
            race.setCarTransform(0, broker.getMatrix(restart));
            return 1;
        }
        broker.setPersistent(restart, true);
        broker.setGroup(restart, enName("dev"));
    }

    const enMarkerList* line = startLine();
    if (!line) return 0;
    const enMarker& a = line->markers[0];
    const enMarker& b = line->markers[1];
    enVector3 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
    const enVector3 across = enVector3::normalizeOrZero({b.x - a.x, 0.0f, b.z - a.z}, 0.0);
    const enVector3 ahead = enVector3::normalizeOrZero({-across.z, 0.0f, across.x}, 0.0);

    enMatrix44 placement = enMatrix44::identity();
    placement.m[0][0] = across.x, placement.m[0][1] = across.y, placement.m[0][2] = across.z;
    placement.m[2][0] = ahead.x, placement.m[2][1] = ahead.y, placement.m[2][2] = ahead.z;

    int32_t placed = 0;
    int32_t next = cars - 1;
    int32_t type = 0;
    for (int32_t slotsUsed = 0; slotsUsed <= cars;) {
        enVector3 p = cars == 1 ? mid - across * kHalfWidth : mid + across * kHalfWidth;
        p = p - ahead * kLineGap;
        bool rowUsed = false;
        for (int32_t j = 0; j < 2; ++j) {
            if (j == 1 && cars > 2) p = p - ahead * kPairGap;
            setPosition(placement, p);
            if (next >= 0) type = race.getCarPlayerType(next);
            if (next >= 0 && next < cars) {
                if (!doesNotRace(type)) {
                    standOnGround(placement, p);
                    publish(next, placement);
                    ++placed;
                }
                --next;
            }
            if (!doesNotRace(type)) rowUsed = true;
            p = p - across * (2.0f * kHalfWidth);
            ++slotsUsed;
        }
        if (rowUsed) mid = mid - ahead * kRowGap;
    }

    // Traffic and police cars stand out of the way at the last slot and take part in no collision.
    for (int32_t car = 0; car < cars; ++car) {
        if (!doesNotRace(race.getCarPlayerType(car))) continue;
        publish(car, placement);
        if (enEgg* egg = carEntity(car)) egg->collisionMask = 0;
    }
    return placed;
}
