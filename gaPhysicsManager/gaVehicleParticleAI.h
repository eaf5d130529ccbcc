// The race world's vehicle particle behaviours as the physics manager sees them: one per car index, found in
// a table that the race world fills, each emitting its car's spray and dust once a frame. Until the race world
// registers its own, the table is empty and the base emits nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"

class gaVehicle;

class gaVehicleParticleAI : public enAI {
public:
    gaVehicleParticleAI() : enAI("gaVehicleParticleAI") {}
    ~gaVehicleParticleAI() override;

    enAI* create() const override { return new gaVehicleParticleAI(); }
    /// The frame's emission for the car (its output record gives velocity, transform and the wheels).
    virtual void emit(enEgg* entity, gaVehicle* vehicle) { (void)entity, (void)vehicle; }

    /// The behaviour registered for index i, or null when the index is beyond the table or has none.
    static gaVehicleParticleAI* byIndex(int32_t i);
    /// Enters the behaviour (not owned) at index i, growing the table; a behaviour leaves it when destroyed.
    static void registerAt(int32_t i, gaVehicleParticleAI* behaviour);
    static void clearRegistry();

private:
    static std::vector<gaVehicleParticleAI*>& table();
};
