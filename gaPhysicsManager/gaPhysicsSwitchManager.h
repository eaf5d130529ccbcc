// Decides once a tick which switchable traffic cars may run full dynamics: at most seven, nearest first among
// those close to a race car, or close to another switchable while either moves. The rest stay kinematic,
// and those beyond the seven that were candidates are frozen as immovable bodies.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"

class enRigidBody;
class gaPhysicsManager;
class gaSwitchableLODVehicle;

class gaPhysicsSwitchManager : public enAI {
public:
    static constexpr const char* kClassName = "gaPhysicsSwitchManager";

    struct Candidate {
        float key;
        int32_t index;
    };

    gaPhysicsSwitchManager() : enAI(kClassName) {}

    enAI* create() const override { return new gaPhysicsSwitchManager(); }
    void update(enEgg* egg) override;

    /// Registers a switchable car (the race start code does, for each); counted only before the first update.
    void add(enEgg* entity, gaSwitchableLODVehicle* switchable);

    // Entities are held by handle and looked up again every update: a car may die during the race.
    enEggHandle managerEntity;
    std::vector<enEggHandle> entities;
    std::vector<enEggHandle> referenceCars;  // the race cars 0 .. "Race/NumCars" - 1, taken at the first update
    std::vector<gaSwitchableLODVehicle*> switchables;  // parallel to entities; used only while the entity lives
    int32_t count = 0;
    bool firstUpdate = true;
    int32_t granted = 0;
    float radiusSquared = 156.25f;  // 12.5 m
    int32_t maxFullDynamics = 7;
    std::vector<Candidate> candidates;

private:
    /// The switchable i while its entity lives, else null.
    gaSwitchableLODVehicle* live(int32_t i, enEgg** entity) const;
    /// The chassis bodies of the race cars that are still in the race.
    void referenceBodies(gaPhysicsManager* manager, std::vector<enRigidBody*>& out) const;
};
