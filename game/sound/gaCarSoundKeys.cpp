// gaCarSoundKeys: the per-car keys are formatted once; the shared keys are interned once.
#include "game/sound/gaCarSoundKeys.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/sound/enSoundManager.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
// Gathers what both car sound behaviours ask about a car and about the game as a whole. The
// constructor builds the names for one car index, and record and raceOver use them on each call,
// so no text is formatted per tick. The static functions depend on no car and read shared state or
// fill in coordinates.
const enName kPauseMenuEnabled("Game/PauseMenuEnabled");
const enName kEngineVolume("Sound/Engine/Volume");

enName formatted(const char* format, int32_t car) {
    char text[48];
    std::snprintf(text, sizeof text, format, car);
    return enName(text);
}
}  // namespace

gaCarSoundKeys::gaCarSoundKeys(int32_t car)
    : car(car),
      output(formatted("Car%d", car)),
      raceState(formatted("Race/Car%d/RaceState", car)),
      bumperCam(formatted("Race/Car%d/BumperCam", car)),
      inTunnel(formatted("Race/Car%d/InTunnel", car)) {}

// The record is looked up on each call and no pointer is kept, so callers have to test for null
// every time.
gaVehicleOutputData* gaCarSoundKeys::record() const { return gaVehicleOutputData::find(output); }

bool gaCarSoundKeys::raceOver() const {
    return enBroker::instance().getInt(raceState) == 3 || gaRaceData::instance().getCarFinished(car);
}

bool gaCarSoundKeys::quiet() {
    return enEggManager::instance().frozen() || enSoundManager::instance().silenced ||
           enBroker::instance().getBool(kPauseMenuEnabled);
}

float gaCarSoundKeys::engineVolume() { return enBroker::instance().getFloat(kEngineVolume); }

// out needs room for three floats.
void gaCarSoundKeys::copy(const enVector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Only the translation is written; the rotation rows stay as they are.
void gaCarSoundKeys::place(enMatrix44& transform, const enVector3& v) {
    transform.m[3][0] = v.x;
    transform.m[3][1] = v.y;
    transform.m[3][2] = v.z;
}
