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
class enCrowd;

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

/// What the render system's crowd sprite batcher offers: the crowd nodes hand it runs of sprites
/// while a frame is drawn, the frame's start empties them and the particle priority draws them.
/// This one keeps nothing; the renderer's maker gives the render system the real one.
class enCrowdBatcher {
public:
    virtual ~enCrowdBatcher() = default;
    /// `sprites` is the crowd's list of 36-byte sprite records; `extra` is the caller's word.
    virtual void addRun(const enCrowd* crowd, const std::vector<uint8_t>* sprites, int32_t firstIndex, int32_t count, const void* extra) {
        (void)crowd, (void)sprites, (void)firstIndex, (void)count, (void)extra;
    }
    virtual void beginFrame() {}
    virtual void draw() {}
};

/// The model switch lookup the render system installs in the graphics hooks.
class enModelSwitchLookup : public enModelSwitchInterface {};
