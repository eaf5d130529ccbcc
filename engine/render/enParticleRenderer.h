// Owns the particle system and feeds it once per tick with the requests that behaviours left on their entities.
#pragma once
#include <memory>

class enParticleSystem;

class enParticleRenderer {
public:
    static constexpr int kCapacity = 3072;

    /// Creates the particle system of 3,072 particles.
    enParticleRenderer();
    ~enParticleRenderer();
    enParticleRenderer(const enParticleRenderer&) = delete;
    enParticleRenderer& operator=(const enParticleRenderer&) = delete;

    /// Drains every entity's requests into the system (tick priority 6 down to 0, each list from its last
    /// request), then runs one update unless the game is paused.
    void tick();
    /// Draws the live particles with the frame's interpolation; nothing until the particle batch
    /// renderer is built.
    void draw(float interpolation) { (void)interpolation; }
    enParticleSystem& system() { return *m_system; }

private:
    std::unique_ptr<enParticleSystem> m_system;
};
