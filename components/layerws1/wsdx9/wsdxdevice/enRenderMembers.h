// The render system's members: the collision services come from the physics; the others are the
// smallest forms of what other subsystems build (resources, render-to-texture targets, crowd sprites,
// scene renderer, model switches, post-effects, shader registry, render queue, transform stack): each
// does nothing yet, and the subsystem that builds the real one replaces its form here.
#pragma once
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enName.h"
#include "engine/physics/enCollisionDebugDisplay.h"
#include "engine/physics/enCollisionManager.h"
#include "engine/physics/enSegmentTester.h"
#include "engine/render/enParticleRenderer.h"

class enDeviceState;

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
