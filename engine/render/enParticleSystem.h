// The particle simulator: one fixed pool, per-tick ageing and motion, births from records, table-driven randomness.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enVector3.h"

struct enParticleRecord;
struct enParticleRequest;

struct enParticle {
    enVector3 position;
    enVector3 origin;  // the position of the request the particle descends from
    enVector3 previousPosition;
    enVector3 velocity;       // units per second
    enVector3 birthVelocity;
    float rotation;  // turns, kept within 0..1 by spinning
    float rotationAngle;  // radians
    float spin;
    float sizeLife;
    float sizeCurve;
    float drawSize;
    float intensityLife;
    float clampedIntensity;
    float drawIntensity;
    float sleep;  // the particle does not move while it is not 0
    int32_t birthTick;
    uint8_t emitter;
    float deathRadius;
    int32_t recordIndex;
};

class enParticleSystem {
public:
    static constexpr int32_t kRandomCount = 1024;
    static constexpr int32_t kDirectionCount = 256;

    /// Fills the random tables from enRandom, allocates the pool and becomes the instance.
    explicit enParticleSystem(int32_t capacity);
    ~enParticleSystem();
    enParticleSystem(const enParticleSystem&) = delete;
    enParticleSystem& operator=(const enParticleSystem&) = delete;

    /// The one system, or null; never creates one.
    static enParticleSystem* instance();

    void clear() { m_count = 0; }
    /// Makes the particles of one request; an index outside the record table does nothing.
    void emit(const enParticleRequest& request, int32_t recordIndex);
    /// One fixed tick of simulation.
    void update();

    int32_t count() const { return m_count; }
    int32_t capacity() const { return m_capacity; }
    const enParticle* pool() const { return m_pool.get(); }
    enParticle* pool() { return m_pool.get(); }
    int32_t tickCounter() const { return m_tick; }
    /// Cursor positions of the two tables (they run on for ever and wrap through the masks).
    int32_t randomCursor() const { return m_randomCursor; }
    int32_t directionCursor() const { return m_directionCursor; }
    float randomEntry(int32_t i) const { return m_random[i & (kRandomCount - 1)]; }
    const enVector3& directionEntry(int32_t i) const { return m_directions[i & (kDirectionCount - 1)]; }

    /// The emitter's jitter factor: 1 for x = 0 without a draw, else 1 + x (2 r - 1) with r the next entry
    /// of the random table, a factor between 1 - x and 1 + x.
    float turbulence(float x) { return x == 0.0f ? 1.0f : 1.0f + x * (2.0f * draw() - 1.0f); }

private:
    float draw() { return m_random[++m_randomCursor & (kRandomCount - 1)]; }
    const enVector3& nextDirection() { return m_directions[++m_directionCursor & (kDirectionCount - 1)]; }
    void spawnChildren(const enParticle& parent, const enParticleRecord& record, bool fromEmit, uint8_t requestEmitter);
    void computeDerived(enParticle& p, const enParticleRecord& r) const;

    std::unique_ptr<enParticle[]> m_pool;
    int32_t m_count = 0;
    int32_t m_capacity;
    enParticle m_parent{};
    float m_sleepOffset = 0.0f;
    int32_t m_tick = -1;
    float m_random[kRandomCount];
    enVector3 m_directions[kDirectionCount];
    int32_t m_randomCursor = 0;
    int32_t m_directionCursor = 0;
};

/// The particle system's jitter factor for callers outside it (1.0 while there is no particle system).
float particleJitter(float x);
