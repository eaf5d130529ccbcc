// A car's race-state stage: holds the car on the grid, revs its engine in the countdown and brakes it after the
// finish, by the broker value "Race/" + entity name + "/RaceState" (0 racing, 1 held, 2 countdown, 3 finished).
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class gaVehicleControlState;

class gaVehicleRaceState {
public:
    enum State : int32_t { RACING = 0, HELD = 1, COUNTDOWN = 2, FINISHED = 3 };

    explicit gaVehicleRaceState(const enName* entityName);

    /// Once a frame, after the controls have been read; acts on the control state's car.
    void update(gaVehicleControlState& controlState);

    enName stateKey;
    int32_t lastState = 0;
    bool savedAutomatic = true;
    float spare = 0.25f;
    float stopSpeed = 1.0f;  // a finished car slower than this is put to sleep
    int32_t frameCount = 0;
};
