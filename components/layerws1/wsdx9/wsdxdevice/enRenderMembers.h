// The render system's members: the collision services come from the physics; the others are the
// smallest forms of what other subsystems build (resources, crowd sprites, model switches, frame
// profiler): each does nothing, and the subsystem that builds the real one replaces its form here
// or derives from it. The renderer's own members (scene renderer, queue, transform stack, shader
// registry, particles, post-effects chain, render-to-texture set) are made by the renderer through
// enRendererMembers.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enRenderTargetRegistry.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enName.h"
#include "engine/physics/enCollisionDebugDisplay.h"
#include "engine/physics/enCollisionManager.h"
#include "engine/physics/enSegmentTester.h"

#include <cstdint>
#include <vector>

class enDeviceState;

/// What the device layer and the renderer ask of the resource manager (textures and the model,
/// animation-set and image-bank caches); the models subsystem's manager is the real one.
class enDeviceResources {
public:
    virtual ~enDeviceResources() = default;
    /// The device stops: the caches are emptied, the models kept without their device objects.
    virtual void releaseForDeviceStop() { clear(true); }
    /// Empties the caches; models are released (keepModels) or destroyed.
    virtual void clear(bool keepModels) { (void)keepModels; }
    /// The device is lost: every device object goes, to be made again on its next use.
    virtual void releaseDeviceObjects() {}
    /// Releases every resource first asked for in the group.
    virtual void releaseGroup(enName group) { (void)group; }
};

/// The crowd batcher: the runs of impostor figures the crowd nodes hand it during a frame. Until
/// they are drawn here, it keeps them for the frame.
class enCrowdSpriteBatch {
public:
    struct Run {
        const void* batch;  // the crowd impostor batch that owns the figures' variants
        const std::vector<uint8_t>* figures;
        int32_t first, count;
        const void* instance;
    };
    virtual ~enCrowdSpriteBatch() = default;
    /// Ignores a count of 0 and a first figure outside the figures (36 bytes each); keeps the rest.
    virtual void addRun(const void* batch, const std::vector<uint8_t>* figures, int32_t first, int32_t count, const void* instance) {
        const int32_t total = figures ? int32_t(figures->size() / 36) : 0;
        if (count <= 0 || first < 0 || first >= total) return;
        m_runs.push_back({batch, figures, first, count, instance});
    }
    /// Forgets the runs gathered last frame.
    virtual void clearRuns() { m_runs.clear(); }
    /// Draws the gathered runs as quads.
    virtual void drawRuns() {}
    const std::vector<Run>& runs() const { return m_runs; }

private:
    std::vector<Run> m_runs;
};

/// The model switch lookup the render system installs in the graphics hooks.
class enModelSwitchLookup : public enModelSwitchInterface {};
