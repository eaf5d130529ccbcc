// Emission requests that behaviours leave on their entity for the next particle tick.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enPartObjects.h"

class enEgg;

struct enParticleRequest {
    float position[3] = {0, 0, 0};
    float velocity[3] = {0, 0, 0};         // inherited through the records' "Inherit" weights
    float carrierVelocity[3] = {0, 0, 0};  // the emitter's own motion, for "Spawn Distribute"
    float intensity = 1.0f;
    float size = 1.0f;
    float spin = 0.0f;
    float countMin = 1.0f;
    float countMax = 1.0f;
    float sleepOffset = 0.0f;
    float deathRadius = 16.0f;
    uint8_t emitter = 0;  // the first particle becomes a persistent emitter
    int32_t recordIndex = -1;
};

/// An entity's requests, installed as its attached object; drained every particle tick.
class enParticleRequestList : public enPartObject {
public:
    std::vector<enParticleRequest> requests;

    /// The entity's list, or null when its attachment is none or something else.
    static enParticleRequestList* of(const enEgg* egg);
    /// The entity's list, created and attached when it has no attachment; null when another object is attached.
    static enParticleRequestList* ensure(enEgg* egg);
};
