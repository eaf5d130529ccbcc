// The car registry of the per-frame car effects: the physics manager calls the effects step of the entry at each
// simulated car's index after the bodies are published; the race world's vehicle particles fill it.
#pragma once
#include <cstdint>
#include <vector>

class enEgg;
class gaVehicle;

class gaVehicleEffects {
public:
    virtual ~gaVehicleEffects();

    /// The frame's effects of the car (its output record gives velocity, transform and the wheels).
    virtual void effectsStep(enEgg* carEntity, gaVehicle* vehicle) = 0;

    /// The entry at index i, or null when the index is beyond the table or has none.
    static gaVehicleEffects* byIndex(int32_t i);
    /// Enters the object (not owned) at index i, growing the table with empty entries; negative indices
    /// enter nothing. An object leaves the table when destroyed.
    static void registerAt(int32_t i, gaVehicleEffects* effects);
    static void clearRegistry();

private:
    static std::vector<gaVehicleEffects*>& table();
};
