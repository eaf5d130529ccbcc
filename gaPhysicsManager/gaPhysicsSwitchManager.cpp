// gaPhysicsSwitchManager: candidates by squared distance, a stable sort, then grants in that order.
#include "gaPhysicsManager/gaPhysicsSwitchManager.h"

#include <cmath>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "game/race/gaRaceData.h"

namespace {
constexpr float kPairAlong = 15.0f;   // metres ahead or behind along the first car's heading
constexpr float kPairAcross = 2.0f;   // metres to either side: the same lane
constexpr float kPairMoving = 0.1f;   // m/s: one of the two must move

// Row 3 of the transform holds the translation. The entity must have a 3D part: it is dereferenced
// without a test.
enVector3 positionOf(const enEgg* egg) { return egg->part3d()->transform.row(3); }
}  // namespace

// Both lists grow together, even for a null entity, which gets an empty handle: one index must
// keep naming the same car in both.
void gaPhysicsSwitchManager::add(enEgg* entity, gaSwitchableLODVehicle* switchable) {
    entities.push_back(entity ? entity->handle() : enEggHandle());
    switchables.push_back(switchable);
}

// The out pointer may be null, and is written only on success, so a caller must test the result
// before using it.
gaSwitchableLODVehicle* gaPhysicsSwitchManager::live(int32_t i, enEgg** entity) const {
    if (i < 0 || size_t(i) >= entities.size() || size_t(i) >= switchables.size()) return nullptr;
    enEgg* egg = entities[size_t(i)].get();
    gaSwitchableLODVehicle* s = switchables[size_t(i)];
    // The behaviour lives in its car's behaviour array and dies with the car.
    if (!egg || egg->isDead() || !s) return nullptr;
    if (entity) *entity = egg;
    return s;
}

// The bodies keep the order of referenceCars, skipping cars the manager no longer finds. The front
// one is therefore the lowest-numbered race car left, from which the pair distances are measured.
// Without a manager the list comes back empty, and no candidates follow.
void gaPhysicsSwitchManager::referenceBodies(gaPhysicsManager* manager, std::vector<enRigidBody*>& out) const {
    out.clear();
    if (!manager) return;
    for (const enEggHandle& h : referenceCars)
        if (gaVehicle* car = manager->findVehicleForEntity(h.get())) out.push_back(&car->body());
}

void gaPhysicsSwitchManager::update(enEgg* egg) {
    (void)egg;
    // Runs before the replay test below, so the race cars and the count are fixed on the very
    // first call even if the replay has not begun.
    if (firstUpdate) {
        enEgg* managerEgg = enEggManager::instance().findByName(enName(gaPhysicsManager::kClassName));
        managerEntity = managerEgg ? managerEgg->handle() : enEggHandle();
        gaPhysicsManager* manager = gaPhysicsManager::find();
        const int32_t raceCars = gaRaceData::instance().getNumCars();
        for (int32_t i = 0; manager && i < raceCars; ++i) {
            gaVehicle* car = manager->vehicleAt(i);
            enEgg* carEgg = car ? car->findEntity() : nullptr;
            if (carEgg) referenceCars.push_back(carEgg->handle());
        }
        count = int32_t(switchables.size());
        granted = 0;
        firstUpdate = false;
    }
    static const enName replayKey("Replay/ReallyStartReplay");
    // Leaving here keeps the grants and frozen bodies as the last full update left them.
    if (!enBroker::instance().getBool(replayKey)) return;

    enEgg* managerEgg = managerEntity.get();
    gaPhysicsManager* manager = managerEgg ? dynamic_cast<gaPhysicsManager*>(managerEgg->behaviour(0)) : nullptr;
    // Every live switchable starts again without a grant and with a movable body, so a freeze
    // lasts only until the next full update. This must come before the grants below, which would
    // otherwise be wiped.
    for (int32_t i = 0; i < count; ++i) {
        gaSwitchableLODVehicle* s = live(i, nullptr);
        if (!s) continue;
        s->granted = false;
        gaVehicle* car = s->vehicle();
        if (car && !car->body().movable) {
            car->body().makeMovable();
            car->chassis->restoreInertia();
        }
    }

    candidates.clear();
    std::vector<enRigidBody*> references;
    referenceBodies(manager, references);
    // A car enters once for each race car in range, so it can appear several times with different
    // keys. At 10 m from one and 12 m from another it is listed with 100 and 144; at exactly 12.5
    // m the key equals 156.25 and it stays out.
    for (const enRigidBody* r : references)
        for (int32_t i = 0; i < count; ++i) {
            enEgg* e = nullptr;
            if (!live(i, &e)) continue;
            const float d = (r->position - positionOf(e)).lengthSquared();
            if (d < radiusSquared) candidates.push_back({d, i});
        }
    // No radius applies to pairs: one far from the race cars still enters, but its large keys sort
    // it behind nearer candidates.
    if (!references.empty()) {
        const enVector3 first = references.front()->position;
        for (int32_t a = 0; a < count; ++a) {
            enEgg* ea = nullptr;
            gaSwitchableLODVehicle* sa = live(a, &ea);
            if (!sa) continue;
            const enMatrix44& ta = ea->part3d()->transform;
            // Starting at a + 1 meets each pair once, so the box is laid along the axes of the
            // lower-indexed car only.
            for (int32_t b = a + 1; b < count; ++b) {
                enEgg* eb = nullptr;
                gaSwitchableLODVehicle* sb = live(b, &eb);
                if (!sb) continue;
                const enVector3 v = positionOf(eb) - ta.row(3);
                // An offset of 10 m along and 1.5 m across passes; 10 m along and 2.5 m across
                // does not.
                if (!(std::fabs(enDot(v, ta.row(2))) < kPairAlong && std::fabs(enDot(v, ta.row(0))) < kPairAcross)) continue;
                if (!(sa->forwardSpeed() > kPairMoving || sb->forwardSpeed() > kPairMoving)) continue;
                candidates.push_back({(first - ta.row(3)).lengthSquared(), a});
                candidates.push_back({(first - positionOf(eb)).lengthSquared(), b});
            }
        }
    }
    // An exchange sort that never swaps equal keys, so ties keep the order in which they were found.
    for (size_t i = 1; i < candidates.size(); ++i)
        for (size_t j = i; j > 0 && candidates[j].key < candidates[j - 1].key; --j) std::swap(candidates[j], candidates[j - 1]);

    granted = 0;
    for (const Candidate& c : candidates) {
        gaSwitchableLODVehicle* s = live(c.index, nullptr);
        if (!s) continue;
        if (granted < maxFullDynamics) {
            // A refusal uses up no place, so the next candidate gets its chance. With seven places
            // and nine different cars of which only the third refuses, the other eight compete:
            // seven are granted and the ninth is frozen.
            if (!s->allowsFullDynamics()) continue;
            s->granted = true;
            ++granted;
        } else if (!s->granted) {  // a grant of this update stands against a later occurrence
            s->freeze();
        }
    }
}
