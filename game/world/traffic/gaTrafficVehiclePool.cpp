// The traffic vehicle pool: round-robin borrowing of the switch manager's kinematic vehicles.
#include "game/world/traffic/gaTrafficVehiclePool.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "gaPhysicsManager/gaPhysicsSwitchManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"

// The handle is kept between calls and the entity is looked up by name again only when it is gone
// or dead.
gaPhysicsSwitchManager* gaTrafficVehiclePool::manager() {
    enEgg* egg = m_manager.get();
    if (!egg || egg->isDead()) {
        static const enName kEntity("PhysicsSwitchManager");
        egg = enEggManager::instance().findByName(kEntity);
        m_manager = egg ? egg->handle() : enEggHandle();
    }
    if (!egg || egg->isDead()) return nullptr;
    static const enName kClass(gaPhysicsSwitchManager::kClassName);
    enAI* ai = egg->behaviour(0);
    // The class name is compared before the cast, as the entity's first behaviour could be of
    // another type.
    return ai && ai->className == kClass ? static_cast<gaPhysicsSwitchManager*>(ai) : nullptr;
}

void gaTrafficVehiclePool::setUp() {
    if (ready) return;
    ready = false;
    total = free = cursor = 0;
    // Replaces the field's initial 12, so that six is the limit in force once set up.
    maximumActive = kMaxActive;
    gaPhysicsSwitchManager* m = manager();
    if (!m || m->switchables.empty()) return;
    const size_t n = m->switchables.size();
    for (size_t i = 0; i < n; ++i) {
        if (gaSwitchableLODVehicle* v = m->switchables[i]) v->taken = 0;
        enEgg* egg = i < m->entities.size() ? m->entities[i].get() : nullptr;
        if (!egg) continue;
        // Parked vehicles are out of sight and out of collisions until a traffic car places one.
        egg->part3d()->flags3d = uint8_t(egg->part3d()->flags3d & ~EN3D_VISIBLE);
        egg->collisionMask = 0;
    }
    ready = true;
    total = free = int32_t(n);
}

gaTrafficVehicleRef gaTrafficVehiclePool::take() {
    // The difference is the number of vehicles out: with 20 in total and 14 free, six are out and
    // the request is refused.
    if (!ready || free == 0 || total - free >= maximumActive) return {};
    gaPhysicsSwitchManager* m = manager();
    if (!m) return {};
    const int32_t n = int32_t(m->switchables.size());
    for (int32_t step = 0; step < n; ++step) {
        // The cursor moves before the look, so the search begins after the vehicle lent last and a
        // vehicle just returned is not the first choice. After n steps each entry has been looked
        // at once.
        cursor = cursor + 1 >= n ? 0 : cursor + 1;
        gaSwitchableLODVehicle* v = m->switchables[size_t(cursor)];
        enEgg* egg = size_t(cursor) < m->entities.size() ? m->entities[size_t(cursor)].get() : nullptr;
        if (!v || !egg || egg->isDead() || v->taken) continue;
        v->taken = 1;
        --free;
        return {cursor, egg->handle()};
    }
    return {};
}

void gaTrafficVehiclePool::giveBack(const gaTrafficVehicleRef& vehicle) {
    if (!ready || vehicle.isEmpty()) return;
    gaSwitchableLODVehicle* v = resolve(vehicle);
    if (!v) {
        // Its entity is gone (and the vehicle with it): the vehicle is no longer out.
        ++free;
        return;
    }
    // Guards the count: returning a vehicle twice must not raise free a second time.
    if (!v->taken) return;
    v->taken = 0;
    ++free;
}

gaSwitchableLODVehicle* gaTrafficVehiclePool::resolve(const gaTrafficVehicleRef& vehicle) {
    if (vehicle.isEmpty()) return nullptr;
    enEgg* egg = vehicle.entity.get();
    if (!egg || egg->isDead()) return nullptr;
    gaPhysicsSwitchManager* m = manager();
    if (!m || size_t(vehicle.index) >= m->switchables.size() || size_t(vehicle.index) >= m->entities.size()) return nullptr;
    // The index alone is not enough. If the manager's list now has another entity at this place,
    // the reference reads as none and does not hand out someone else's vehicle.
    if (m->entities[size_t(vehicle.index)].get() != egg) return nullptr;
    return m->switchables[size_t(vehicle.index)];
}
