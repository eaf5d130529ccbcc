// The smallest forms of the render system's members that other subsystems build (collision
// services, resources, render-to-texture targets, crowd sprites, scene renderer, model switches,
// post-effects, shader registry, render queue, transform stack): each does nothing yet, and the
// subsystem that builds the real one replaces its form here.
#pragma once
#include "engine/core/enName.h"

class enDeviceState;

/// The collision subsystem's segment test against entities (11 operations in its slot order).
class enSegmentTester {
public:
    virtual ~enSegmentTester() = default;
    const float* hitPoint() const { return m_hitPoint; }
    const float* hitNormal() const { return m_hitNormal; }
    int hitPart() const { return m_hitPart; }
    bool hit() const { return m_hit != 0; }
    void reset() {
        m_hitPart = -1;
        m_hit = 0;
    }
    int surfaceType() const { return m_surfaceType; }

private:
    float m_hitPoint[3] = {};
    float m_distanceSquared = 0.0f;
    unsigned char m_hit = 0;
    float m_hitNormal[3] = {};
    int m_hitPart = -1;
    int m_surfaceType = -1;
};

/// The collision manager (the scene query of 20 operations); answers nothing yet.
class enCollisionManager {
public:
    virtual ~enCollisionManager() = default;
};

class enCollisionDebugDisplay {
public:
    virtual ~enCollisionDebugDisplay() = default;
};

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

class enSceneRenderer {
public:
    explicit enSceneRenderer(bool occlusionQueries) : m_occlusionQueries(occlusionQueries) {}
    virtual ~enSceneRenderer() = default;
    bool occlusionQueries() const { return m_occlusionQueries; }

private:
    bool m_occlusionQueries;
};

class enModelSwitchInterface {
public:
    virtual ~enModelSwitchInterface() = default;
};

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
