// The smallest forms of the render system's members that other subsystems build (collision
// services, resources, render-to-texture targets, crowd sprites, model switches, post-effects,
// frame profiler): each does nothing yet, and the subsystem that builds the real one replaces its
// form here. The renderer's own members (scene renderer, queue, transform stack, shader registry,
// particles) are made by the renderer through enRendererMembers.
#pragma once
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enName.h"

#include <cstdint>

class enDeviceState;

/// The collision subsystem's segment test against entities (11 operations in its slot order).
class enSegmentTester : public enEntitySegmentTester {
public:
    const enVector3* hitPoint() override { return &m_hitPoint; }
    void copyHitPoint(enVector3& out) override { out = m_hitPoint; }
    const enVector3* hitNormal() override { return &m_hitNormal; }
    void copyHitNormal(enVector3& out) override { out = m_hitNormal; }
    int32_t hitIndex() override { return m_hitPart; }
    bool hasHit() override { return m_hit != 0; }
    void begin() override {
        m_hitPart = -1;
        m_hit = 0;
    }
    int32_t reserved10() override { return m_surfaceType; }

private:
    enVector3 m_hitPoint{};
    float m_distanceSquared = 0.0f;
    unsigned char m_hit = 0;
    enVector3 m_hitNormal{};
    int m_hitPart = -1;
    int m_surfaceType = -1;
};

/// The collision manager (the scene query of 20 operations); answers nothing yet.
class enCollisionManager : public enSceneQuery {};

class enCollisionDebugDisplay : public enThirdQuery {};

/// Textures and model caches. A device stop releases their device objects and keeps the models.
class enResourceManager {
public:
    virtual ~enResourceManager() = default;
    virtual void releaseForDeviceStop() {}
    /// Empties the caches; models are released (keepModels) or destroyed.
    virtual void clear(bool keepModels) { (void)keepModels; }
    virtual void releaseDeviceObjects() {}
};

class enRenderTargetSet {
public:
    virtual ~enRenderTargetSet() = default;
    /// Draws the camera targets asked for this frame.
    virtual void renderCameraTargets() {}
};

class enCrowdSpriteBatch {
public:
    virtual ~enCrowdSpriteBatch() = default;
    /// Forgets the runs gathered last frame.
    virtual void clearRuns() {}
    /// Draws the gathered runs as quads.
    virtual void drawRuns() {}
};

/// The model switch lookup the render system installs in the graphics hooks.
class enModelSwitchLookup : public enModelSwitchInterface {};

/// The post-effects chain; failed() makes the device start fail as a whole. Until it exists it
/// never draws into a target of its own, so the frame is the back buffer.
class enPostEffects {
public:
    enPostEffects(uint32_t backBufferWidth, uint32_t backBufferHeight) : m_width(backBufferWidth), m_height(backBufferHeight) {}
    virtual ~enPostEffects() = default;
    virtual bool failed() const { return false; }
    /// Starts the frame in the chain's own target; false when the frame goes to the back buffer.
    virtual bool begin(bool debugListEmpty) { return (void)debugListEmpty, false; }
    virtual bool enabled() const { return false; }
    virtual void apply() {}
    /// The size the views are laid out in: the back buffer's, or the chain's target while it draws into one.
    virtual uint32_t frameWidth() const { return m_width; }
    virtual uint32_t frameHeight() const { return m_height; }
    /// Glare and bloom run through the chain's shaders (the sky is drawn a little darker then).
    virtual bool shaderPath() const { return false; }

private:
    uint32_t m_width, m_height;
};

/// The per-frame timing report.
class enFrameProfiler {
public:
    virtual ~enFrameProfiler() = default;
    virtual void frameStart() {}
    virtual void frameEnd() {}
};
