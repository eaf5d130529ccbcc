// The broker keys a car's sound reads every tick, made once from its car index, and the checks both car
// sounds share: the car's output record, the race being over for it, and the game being quiet.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"

class gaVehicleOutputData;
struct enMatrix44;
struct enVector3;

struct gaCarSoundKeys {
    /// Keys of car `car`; an index outside the race table's cars reads no race value.
    explicit gaCarSoundKeys(int32_t car);

    /// The car's output record, or null while it has none.
    gaVehicleOutputData* record() const;
    /// Race state 3 (finished) or the finished flag.
    bool raceOver() const;
    /// Paused (the entity manager frozen), the sound manager silenced, or the pause menu up.
    static bool quiet();
    /// "Sound/Engine/Volume".
    static float engineVolume();
    /// The three components into a sound object's float triple.
    static void copy(const enVector3& v, float* out);
    /// The translation row of a transform.
    static void place(enMatrix44& transform, const enVector3& v);

    int32_t car;
    enName output;     // "Car%d"
    enName raceState;  // "Race/Car%d/RaceState"
    enName bumperCam;  // "Race/Car%d/BumperCam"
    enName inTunnel;   // "Race/Car%d/InTunnel"
};
