// A car's race-state stage: holds the car on the grid, revs its engine in the countdown and brakes it after the
// finish, by the broker value "Race/" + entity name + "/RaceState". Until the race rules drive that value the
// stage only keeps its fields: its update changes nothing.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class gaVehicleControlState;

class gaVehicleRaceState {
public:
    explicit gaVehicleRaceState(const enName* entityName);

    /// Once a frame, after the controls have been read.
    void update(gaVehicleControlState& controlState) { (void)controlState; }

    enName stateKey;
    int32_t lastState = 0;
    bool savedAutomatic = true;
    float spare = 0.25f;
    float stopSpeed = 1.0f;
    int32_t frameCount = 0;
};
