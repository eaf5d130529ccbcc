// gaAiVehicleNonPlayerSound: the engine at the effects' engine volume while the race runs, faded over about
// 1.5 s once it is over (3 s in the first 43 ticks).
#include "game/sound/gaAiVehicleNonPlayerSound.h"

#include <algorithm>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enString.h"
#include "engine/sound/enSoundObjects.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
// Drives one engine sound from the physics output record of one car. start creates the sound
// silent and fixes the size of a fade step; update then copies revs, gear, velocity and position
// into it each tick and sets its volume. Until start has made the engine, update does nothing.
constexpr float kEngineFactor = 0.88f;
constexpr int32_t kTickLimit = 43;
}  // namespace

gaAiVehicleNonPlayerSound::gaAiVehicleNonPlayerSound(int32_t car) : enAI("gaAiVehicleNonPlayerSound"), m_keys(car) {}

gaAiVehicleNonPlayerSound::~gaAiVehicleNonPlayerSound() = default;

void gaAiVehicleNonPlayerSound::start(enEgg* egg) {
    enString carName;
    gaRaceData::instance().getCarName(m_keys.car, carName);
    engine = std::make_unique<enEngineSound>();
    engine->sound = enName::fromString(carName);
    engine->volume = 0.0f;
    engine->minDistance = 2.5f;
    engine->maxDistance = 70.0f;
    if (egg) engine->attached = egg->handle();
    engine->changed = 1;
    // The fade starts from the volume setting as it is now; later changes to the setting affect
    // the running engine but not the fade.
    fadingVolume = gaCarSoundKeys::engineVolume() * kEngineFactor;
    fadeStep = fadingVolume / 90.0f;  // three seconds from full to silent at one step a tick
}

void gaAiVehicleNonPlayerSound::update(enEgg* egg) {
    const gaVehicleOutputData* record = m_keys.record();
    // Without a record the engine keeps its last values and the tick is not counted.
    if (!record || !engine) return;
    const gaVehicleOutputBlock& car = record->block;
    const bool hidden = egg && !(egg->part3d()->flags3d & 1);
    const float e = hidden ? 0.0f : gaCarSoundKeys::engineVolume() * kEngineFactor;
    const bool over = m_keys.raceOver();
    // A quiet game fades the engine by a quarter each tick, to about a tenth after 8 ticks.
    // Returning here also holds the tick count and the end-of-race fade where they are.
    if (gaCarSoundKeys::quiet()) {
        engine->volume *= 0.75f;
        engine->changed = 1;
        return;
    }
    if (egg) gaCarSoundKeys::place(egg->part3d()->transform, car.position);
    engine->revRatio = std::clamp(car.revFraction, 0.0f, 1.0f);
    if (!over) {
        engine->volume = e;
    } else {
        fadingVolume = std::max(0.0f, fadingVolume - fadeStep);
        // From the limit on, a second step is taken each tick, so the 90 steps last 45 ticks.
        if (ticks >= kTickLimit) fadingVolume = std::max(0.0f, fadingVolume - fadeStep);
        engine->volume = fadingVolume;
    }
    // Counting after the fade lets the first 43 counted ticks take the single step.
    if (ticks < kTickLimit) ++ticks;
    engine->gear = car.gear;
    gaCarSoundKeys::copy(car.velocity, engine->velocity);
    gaCarSoundKeys::copy(car.position, engine->position);
    engine->environment = 0.0f;
    engine->changed = 1;
}
