// gaAiVehiclePlayerSound: silent for the first half second, the engine held down at every gear change and
// let back up over 13 ticks, skid loops shaped from the wheels' effect intensity, and crashes chosen by how
// hard the car was hit, no closer together than five ticks.
#include "game/sound/gaAiVehiclePlayerSound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enRandom.h"
#include "engine/core/enString.h"
#include "engine/sound/enAiSoundSource.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/enSoundObjects.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
// Turns the physics record of one car into an engine sound, four looping surface sounds and single
// crash sounds. start creates the sounds, the loops already playing at zero volume, so that update
// only has to move volumes and positions. Each tick update handles the engine first and then
// passes the same record to updateSurfaceLoops and updateCrash. Both depend on ticks having been
// advanced earlier in update, since it holds them back at the start of a race. While the game is
// quiet, update returns early and every counter and ramp waits.
constexpr int32_t kOwnViewMode = 11;  // every player has a view of their own
constexpr float kEngineFactor = 0.78f;
constexpr int32_t kQuietTicks = 15;    // the start of a race belongs to the countdown's sounds
constexpr int32_t kReverse = 0, kNeutral = 1;
// The dip recovers by 0.03 a tick: 0.62 reaches 0.98 after 12 steps, and the 13th is capped at 1.
constexpr float kGearDip = 0.62f;
constexpr float kGearRecovery = 0.03f;
// Entering a tunnel takes 12 ticks to reach the full 0.7, and leaving it takes as long.
constexpr float kTunnelStep = 0.06f, kTunnelMost = 0.7f;
constexpr int32_t kCrashCooldown = 5;
constexpr int32_t kLoopHints = EN_HINT_CHANNEL_FIRST << 3;  // "Hint: Channel Char Extra"
constexpr int32_t kBigCrashHints = EN_HINT_CENTRE_EMPHASIS | (1 << 13);
// The order has to follow the Loop enum, because start pairs name i with loops[i] and
// updateSurfaceLoops picks the loops by enum value.
const char* const kLoopNames[gaAiVehiclePlayerSound::kLoopCount] = {"vehicles/dirt_skid", "vehicles/tarmac_skid",
                                                                    "vehicles/dirt", "vehicles/tarmac"};

enName numbered(const char* format, int32_t n) {
    char text[48];
    std::snprintf(text, sizeof text, format, n);
    return enName(text);
}

float length(const enVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
}  // namespace

gaAiVehiclePlayerSound::gaAiVehiclePlayerSound(int32_t car) : enAI("gaAiVehiclePlayerSound"), m_keys(car) {}

gaAiVehiclePlayerSound::~gaAiVehiclePlayerSound() = default;

void gaAiVehiclePlayerSound::start(enEgg* egg) {
    enString carName;
    gaRaceData::instance().getCarName(m_keys.car, carName);
    // The "ai" prefix makes this a different sound name from the one gaAiVehicleNonPlayerSound
    // uses for the same car, which is the bare car name.
    const std::string type = std::string("ai") + (carName.text() ? carName.text() : "");
    engine = std::make_unique<enEngineSound>();
    engine->sound = enName(type.c_str());
    engine->volume = 0.0f;
    engine->minDistance = 2.5f;
    engine->maxDistance = 60.0f;
    if (egg) engine->attached = egg->handle();
    engine->changed = 1;

    group = std::make_unique<enSoundGroup>();
    group->sound = numbered("VehicleGroup%d", m_keys.car);

    for (int32_t i = 0; i < kLoopCount; ++i) {
        loops[i] = std::make_unique<enSoundEmitter>();
        enSoundEmitter& loop = *loops[i];
        loop.sound = enName(kLoopNames[i]);
        // The loops are never started or stopped later; their volume alone decides whether they
        // are heard.
        loop.looping = 1;
        loop.playing = 1;
        loop.volume = 0.0f;
        loop.minDistance = 8.0f;
        loop.maxDistance = 50.0f;
        loop.hints = kLoopHints;
        if (egg) loop.attached = egg->handle();
        loop.changed = 1;
    }

    fadingVolume = gaCarSoundKeys::engineVolume() * kEngineFactor;
    fadeStep = fadingVolume / 90.0f;
    engineFactor = 0.9f;
    ownView = gaFrontendData::instance().getMode() == kOwnViewMode;
    // With views of their own, players are matched to views by car index; otherwise view 0 is
    // used.
    viewIndex = ownView ? m_keys.car : 0;
    m_cameraRear = numbered("Camera%d/Rear", viewIndex);
}

void gaAiVehiclePlayerSound::update(enEgg* egg) {
    const gaVehicleOutputData* record = m_keys.record();
    if (!record || !engine) return;
    const gaVehicleOutputBlock& car = record->block;
    enBroker& broker = enBroker::instance();
    const float d = gaCarSoundKeys::engineVolume();
    // With the factor of 0.9 set in start, the full engine level is 0.9 * 0.78 = 0.702 of the
    // volume setting.
    const float e = d * engineFactor * kEngineFactor;
    const bool over = m_keys.raceOver();

    // Engine and loops lose a quarter of their volume each tick instead of being cut. ticks, the
    // gear ramp and the crash cooldown stand still meanwhile and carry on afterwards.
    if (gaCarSoundKeys::quiet()) {
        engine->volume *= 0.75f;
        engine->changed = 1;
        for (auto& loop : loops) {
            loop->volume *= 0.75f;
            loop->changed = 1;
        }
        return;
    }

    // From the bumper, and in a view of one's own, the engine is heard from ahead of the car.
    if (egg) {
        const bool ahead = broker.getBool(m_keys.bumperCam) || ownView;
        gaCarSoundKeys::place(egg->part3d()->transform, ahead ? car.position + car.transform.row(2) * 12.0f : car.position);
    }
    enSoundManager& manager = enSoundManager::instance();
    // The check keeps the index within 0 to 3, since the view index can be a car index.
    if (viewIndex >= 0 && viewIndex < 4) manager.keepForward[viewIndex] = broker.getBool(m_cameraRear) ? 1 : 0;

    // In reverse the revs sink no faster than 0.03 a tick.
    float revs = car.revFraction;
    if (car.gear == kReverse && revs < lastRevRatio) revs = lastRevRatio - 0.03f;
    engine->revRatio = revs;
    lastRevRatio = revs;

    // ticks stops at 16. The engine is silent for the updates that count 1 to 14, while loops and
    // crashes wait until the count reaches 16.
    if (ticks <= kQuietTicks) ++ticks;  // only the first 16 ticks are told apart
    if (ticks < kQuietTicks) {
        engine->volume = 0.0f;
    } else if (over) {
        fadingVolume = std::max(0.0f, fadingVolume - fadeStep);
        engine->volume = fadingVolume;
    } else {
        // Neutral is never stored in lastGear, so it differs from it on every tick and holds the
        // ramp at 0.62. Going from 2 through neutral to 3 stays at the dip until 3 is engaged and
        // recovers from there.
        if (car.gear != lastGear) gearRamp = kGearDip;
        engine->volume = e * gearRamp;
        // The ramp is raised after use, so the tick of the change plays at the full dip. A car
        // that has kept one driving gear through the silent ticks starts with a ramp of 0 and
        // needs 34 ticks to reach full volume.
        gearRamp = std::min(1.0f, gearRamp + kGearRecovery);
    }
    if (car.gear != kNeutral) lastGear = car.gear;

    engine->gear = car.gear;
    gaCarSoundKeys::copy(car.velocity, engine->velocity);
    gaCarSoundKeys::copy(car.position, engine->position);
    gaCarSoundKeys::copy(car.velocity, group->velocity);
    gaCarSoundKeys::copy(car.position, group->position);

    tunnel = std::clamp(tunnel + (broker.getBool(m_keys.inTunnel) ? kTunnelStep : -kTunnelStep), 0.0f, kTunnelMost);
    engine->environment = tunnel;
    engine->changed = 1;

    const float speed = length(car.velocity);
    updateSurfaceLoops(*record, d, over, speed);
    updateCrash(*record, d, speed);
    // The count drops in the same tick that updateCrash sets it, so 5 becomes 4 at once and
    // reaches 0 four ticks later. The next crash can then sound on the fifth tick after the first.
    if (crashCooldown > 0) --crashCooldown;
}

// Derives one skid level and one rolling level for the whole car and gives them to the pair of
// loops that fits the surface. The wheel with the strongest effect sets the skid, and one wheel
// with compression above -0.5 is enough to count as grounded.
void gaAiVehiclePlayerSound::updateSurfaceLoops(const gaVehicleOutputData& record, float d, bool over, float speed) {
    float skid = 0.0f;
    bool grounded = false;
    for (const gaVehicleOutputWheel& w : record.wheels) {
        skid = std::max(skid, w.effectIntensity);
        if (w.compression > -0.5f) grounded = true;
    }
    float step;
    if (grounded) {
        const float rest = 1.0f - skid;
        // The cubic curve makes light skids clearly audible: an intensity of 0.5 gives a target of
        // 0.875. The level then closes half the gap each tick, so from 0 it goes to 0.4375 and
        // then about 0.656.
        skidTarget = 1.0f - rest * rest * rest;
        step = (skidTarget - skidLevel) * 0.5f;
    } else {
        skidTarget = 0.0f;
        // In the air the skid falls by a fixed 0.1 a tick.
        step = -0.1f;
    }
    if ((step > 0.0f && skidLevel < skidTarget) || (step < 0.0f && skidLevel > skidTarget)) skidLevel += step;
    // This also catches a fall that went below zero. From silence the first half step has to reach
    // 0.1, so a target under 0.2 never becomes audible.
    if (skidLevel < 0.1f) skidLevel = 0.0f;

    // Rolling grows with speed and reaches its limit of 0.6 at a speed of 12.
    const float rolling = grounded ? std::clamp(speed * 0.05f, 0.0f, 0.6f) : 0.0f;

    if (over) {
        for (auto& loop : loops) loop->volume *= 0.9f;
    } else if (ticks > kQuietTicks) {
        // Wheel 0 alone decides the surface for the whole car.
        const bool tarmac = record.wheels[0].surfaceIndex == gaSurfaceTypeIds::instance().tarmac;
        if (tarmac) {
            loops[kTarmacSkid]->volume = d * skidLevel * 0.74f;
            loops[kDirtSkid]->volume = 0.0f;
            loops[kTarmac]->volume = d * rolling;
            // On a change of surface the old skid loop is cut at once, but the old rolling loop
            // loses 17 percent a tick, so the two rolling sounds overlap briefly.
            loops[kDirt]->volume *= 0.83f;
        } else {
            loops[kDirtSkid]->volume = d * skidLevel;
            loops[kTarmacSkid]->volume = 0.0f;
            loops[kDirt]->volume = d * rolling;
            loops[kTarmac]->volume *= 0.83f;
        }
    }
    for (auto& loop : loops) loop->changed = 1;
}

// Rates the blow from 0 to 7 by adding a bonus for the contact force to the impact speed, then
// plays at most one sound. An impact speed of 2 with a new force of 12000 gives 2 + 5 = 7.
void gaAiVehiclePlayerSound::updateCrash(const gaVehicleOutputData& record, float d, float speed) {
    const gaVehicleOutputBlock& car = record.block;
    float intensity = std::fabs(car.impact.relativeSpeed);
    const float force = length(car.strongestForce.force);
    // A force that stays high from one tick to the next is a car leaning on something, not a new blow.
    if (!(force > 100.0f && lastForceLength > 100.0f)) {
        if (force > 30000.0f) intensity += 7.0f;
        else if (force > 20000.0f) intensity += 6.0f;
        else if (force > 10000.0f) intensity += 5.0f;
        else if (force > 5000.0f) intensity += 3.5f;
        else if (force > 2000.0f) intensity += 2.5f;
    }
    // Stored before the early return below, so that a force is remembered even when no crash
    // sounds.
    lastForceLength = force;
    intensity = std::clamp(intensity, 0.0f, 7.0f);

    if (!car.inContact || !(intensity > 1.0f) || ticks <= kQuietTicks || crashCooldown != 0) return;
    // The floor of 0.7 gives every blow up to 4.9 the same volume, 0.665 of the setting; a blow of
    // 7 reaches 0.95.
    const float volume = 0.95f * std::max(d * intensity / 7.0f, d * 0.7f);
    enRandom& random = enRandom::instance();
    enName sound;
    int32_t hints;
    // A hard blow at a speed of 10 or less still uses the ordinary crashes. The upper bound of
    // nextInt is left out, so the big ones are numbered 1 to 4 and the others 4 to 12.
    if (intensity > 5.0f && speed > 10.0f) {
        sound = numbered("vehicles/big_crash%d", random.nextInt(0, 4) + 1);
        hints = kBigCrashHints;
    } else {
        sound = numbered("vehicles/crash%d", random.nextInt(0, 9) + 4);
        hints = EN_HINT_CENTRE_EMPHASIS;
    }
    const float frequency = random.nextFloat(0.8f, 1.0f);
    float at[3];
    gaCarSoundKeys::copy(car.impactPoint, at);
    enSoundManager::instance().play3d(sound, volume, frequency, at, 8.0f, 50.0f, hints);
    crashCooldown = kCrashCooldown;
}
