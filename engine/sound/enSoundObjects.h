// The three kinds of sound object: each registers with the sound manager when made and retires when destroyed.
#pragma once
#include <cstdint>

#include "engine/core/enSound3dParams.h"
#include "engine/core/enSoundParams.h"
#include "engine/core/enSoundPlayback.h"

/// A sample played as a flat or positioned voice.
class enSoundEmitter : public enSoundPlayback, public enSound3dParams, public enSoundParams {
public:
    enSoundEmitter();
    ~enSoundEmitter() override;
    enSoundEmitter(const enSoundEmitter&) = delete;
    enSoundEmitter& operator=(const enSoundEmitter&) = delete;
};

/// A car's engine: `sound` names the engine-sound type; the rev ratio drives the voice.
class enEngineSound : public enSoundPlayback, public enSound3dParams, public enSoundParams {
public:
    enEngineSound();
    ~enEngineSound() override;
    enEngineSound(const enEngineSound&) = delete;
    enEngineSound& operator=(const enEngineSound&) = delete;

    int32_t gear = 0;
    float revRatio = 0.0f;  // 0 to 1
};

/// A named marker for a car's sounds; no voice is made for it.
class enSoundGroup : public enSoundPlayback, public enSound3dParams, public enSoundParams {
public:
    enSoundGroup();
    ~enSoundGroup() override;
    enSoundGroup(const enSoundGroup&) = delete;
    enSoundGroup& operator=(const enSoundGroup&) = delete;
};
