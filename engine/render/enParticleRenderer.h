// Owns the particle system, feeds it once per tick with the requests that behaviours left on their
// entities, and draws every live particle once per view: model particles as their model, the
// others as camera-facing or velocity-aligned quads gathered by record into one draw per batch.
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"
#include "platform/gfx/gfxTypes.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class en3d;
class enParticleSystem;
struct enParticleRecord;

/// The 24-byte billboard vertex: position, colour (alpha in the top byte), texture coordinates.
struct enParticleVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

class enParticleRenderer {
public:
    static constexpr int kCapacity = 3072;

    /// Creates the particle system of 3,072 particles and interns the blend modes and their materials.
    enParticleRenderer();
    ~enParticleRenderer();
    enParticleRenderer(const enParticleRenderer&) = delete;
    enParticleRenderer& operator=(const enParticleRenderer&) = delete;

    /// Drains every entity's requests into the system (tick priority 6 down to 0, each list from its last
    /// request), then runs one update unless the game is paused.
    void tick();
    /// Draws the live particles with the frame's interpolation from the current camera: model
    /// particles at once, then the additive batches, then the others, each in record order.
    void draw(float interpolation);
    /// One batch: the particles of `indices` as quads of the record's blend mode and texture.
    void drawBatch(const enParticleRecord& record, float interpolation, const gfxMatrix& camera, const enResourceRef& texture,
                   enName blendMode, const std::vector<int32_t>& indices);

    enParticleSystem& system() { return *m_system; }
    /// The batch lists by record index (kept for the renderer's life; emptied at every draw).
    const std::map<int64_t, std::vector<int32_t>>& batches() const { return m_batches; }

private:
    std::unique_ptr<enParticleSystem> m_system;
    enName m_solid, m_blend, m_add, m_colourAbsorb, m_densityAbsorb;
    enName m_solidMaterial, m_blendMaterial, m_addMaterial, m_colourAbsorbMaterial, m_densityAbsorbMaterial;
    std::map<int64_t, std::vector<int32_t>> m_batches;
    std::unique_ptr<en3d> m_modelPart;  // the one part (and so model instance) model particles are drawn with
};
