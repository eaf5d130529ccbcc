// One particle emitter type: how its particles look, move, age and give birth; kept by name in enParticleRecords.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

/// The fields read and written under the property names of the same meaning ("Mass", "Spawn Sleep Min"...).
/// Rates, per second in the file, are turned into per-tick rates at the start of every update.
struct enParticleRecord {
    enParticleRecord();

    enName name;
    enResourceRef modelName;
    enResourceRef textureName;
    enName visualType;  // blend mode of billboards; none (0) draws nothing
    uint8_t faceCamera = 0;
    int32_t renderMode = 0;
    float mass = 1.0f;
    float friction = 0.01f;
    float localGravity[3] = {0.0f, 0.001f, 0.0f};
    float birthDecayP = 0.01f;
    float birthSpawnDeathP = 0.0f;
    float birthSpawnRandomP = 0.0f;
    uint8_t spawnDistribute = 0;
    float intensityInitial = 1.0f;
    float intensityInherit = 0.0f;
    float intensityInitialTurb = 0.1f;
    float intensityInheritTurb = 0.0f;
    float intensityClamp = 1.0f;
    float intensityScale = 1.0f;  // negative: the sine curve
    float intensityBase = 0.0f;
    float intensityOrder = 0.0f;
    float intensityEntropy = 0.01f;
    float birthIntensityDeathP = 1.0f;
    uint8_t rotationEnabled = 0;
    float rotationInitial = 0.0f;
    float rotationInherit = 0.0f;
    float rotationInitialTurb = 0.0f;
    float rotationInheritTurb = 0.0f;
    float rotationOffset = 0.0f;
    float rotationOffsetTurb = 0.0f;
    float rotationScale = 0.0f;
    float rotationDecay = 0.0f;
    float speedInitial = 0.0f;
    float speedInherit = 0.0f;
    float speedInitialTurb = 0.0f;
    float speedInheritTurb = 0.0f;
    float directionInitial[3] = {0.0f, 0.0f, 0.0f};
    float directionInherit = 0.1f;
    float directionInitialTurb = 0.5f;
    float directionInheritTurb = 0.1f;
    float directionTurb = 0.3f;
    float directionNoiseP = 0.01f;
    float directionNoise = 0.01f;
    float sizeInitial = 1.0f;
    float sizeInherit = 0.0f;
    float sizeInitialTurb = 0.1f;
    float sizeInheritTurb = 0.1f;
    float sizeClamp = 1.0f;
    float sizeScale = 1.0f;
    float sizeBase = 0.0f;
    float sizeOrder = 0.0f;  // exponent of the size curve
    float sizeEntropy = 0.01f;
    float birthSizeDeathP = 1.0f;
    float spawnOffset = 0.01f;
    float spawnOffsetDirInherit = 0.01f;
    float spawnOffsetTurb = 0.01f;
    float spawnOffsetDirTurb = 0.01f;
    float spawnSleepMin = 0.0f;
    float spawnSleepMax = 0.0f;
    float spawnSleepTurb = 0.0f;  // 0: sleeps spread evenly over one birth; 1: random
    float spawnSleepDecay = 0.0f;
    uint8_t vortexEnable = 0;
    float vortexPull = 0.0f;
    float vortexLatt = 0.0f;
    float vortexRatt = 0.0f;
    float vortexAxis[3] = {0.0f, 1.0f, 0.0f};
    float birthSpawnMin = 0.0f;
    float birthSpawnMax = 0.0f;
    enName birthSpawnClassName1;
    enName birthSpawnClassName2;
    float birthSpawnRatio = 0.0f;  // chance of the second class
    float impactPlaneNormal[3] = {0.0f, 1.0f, 0.0f};
    float impactPlaneDistance = 0.0f;
    int32_t impactPlaneEnable = 0;

    // Per-tick rates, recomputed at every update and never stored.
    float sleepRate = 0.0f;
    float decayRate = 0.0f;
    float frictionRate = 0.0f;
    float gravityRate[3] = {0.0f, 0.0f, 0.0f};
    float noiseRate = 0.0f;
    float sizeRate = 0.0f;
    float intensityRate = 0.0f;
    float randomBirthRate = 0.0f;

    void computeRates();
};
