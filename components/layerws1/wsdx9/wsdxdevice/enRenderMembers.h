// The smallest forms of the render system's members that other subsystems build (collision
// services, resources, render-to-texture targets, crowd sprites, scene renderer, model switches,
// post-effects, shader registry, render queue, transform stack): each does nothing yet, and the
// subsystem that builds the real one replaces its form here.
#pragma once
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enName.h"
#include "engine/render/enParticleRenderer.h"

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
    virtual void releaseDeviceObjects() {}
};

class enRenderTargetSet {
public:
    virtual ~enRenderTargetSet() = default;
};

class enCrowdSpriteBatch {
public:
    virtual ~enCrowdSpriteBatch() = default;
};

class enSceneRenderer : public enGraphicsInterface {
public:
    explicit enSceneRenderer(bool occlusionQueries) : m_occlusionQueries(occlusionQueries) {}
    bool occlusionQueries() const { return m_occlusionQueries; }

private:
    bool m_occlusionQueries;
};

/// The model switch lookup the render system installs in the graphics hooks.
class enModelSwitchLookup : public enModelSwitchInterface {};


/// The post-effects chain; failed() makes the device start fail as a whole.
class enPostEffects {
public:
    virtual ~enPostEffects() = default;
    virtual bool failed() const { return false; }
};

class enShaderRegistry {
public:
    virtual ~enShaderRegistry() = default;
    /// The built-in shader and material table.
    virtual void buildBuiltInTable() {}
};

class enRenderQueue {
public:
    virtual ~enRenderQueue() = default;
};

class enTransformStack {
public:
    explicit enTransformStack(enSceneRenderer* renderer) : m_renderer(renderer) {}
    virtual ~enTransformStack() = default;
    enSceneRenderer* renderer() const { return m_renderer; }

private:
    enSceneRenderer* m_renderer;
};
