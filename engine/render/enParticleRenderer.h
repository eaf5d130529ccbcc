// Batches and draws particles; its tick ages the particle system once per engine tick.
#pragma once

class enParticleRenderer {
public:
    static void tick() {}
};
