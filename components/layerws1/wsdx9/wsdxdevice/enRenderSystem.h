// The render singleton: the one door to the graphics device. Long-lived members live as long as
// the program; device members are made by startDevice and deleted by stopDevice, and
// setVideoMode rebuilds them, falling back to the last good selection and then the safe mode.
#pragma once
#include "components/layerws1/wsdx9/wsdxdevice/enFrameProfiler.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderMembers.h"
#include "platform/gfx/gfxDevice.h"
#include "platform/window/wsPlatform.h"

class wsDxDevice;
class enDeviceState;
class enBufferManager;
class enDisplayModeList;
class enRendererMembers;
class enSceneRenderer;
class enRenderQueue;
class enTransformStack;
class enShaderRegistry;
class enParticleRenderer;
class enPostEffects;
class enRenderTargetSet;

class enRenderSystem {
public:
    /// Created on first call (its display-mode list enumerates the adapters at once).
    static enRenderSystem& instance();
    /// Stops the device and deletes everything; the next instance() makes a new render system.
    static void destroy();
    /// The render system when one exists, else null (never makes one).
    static enRenderSystem* existing();
    /// The maker of the renderer's members (not owned); without one a device starts without them.
    /// A render system made before the maker gets its long-lived members from it here.
    static void setRendererMembers(enRendererMembers* maker);
    /// The maker of the resource manager, called by the constructor; without one the render
    /// system gets a do-nothing one.
    using ResourceMaker = enDeviceResources* (*)();
    static void setResourceMaker(ResourceMaker maker);

    /// The framework's device, null before startDevice.
    gfxDevice* device() const;
    /// False when already started or when a step fails (the render system is then stopped).
    bool startDevice(wsWindowHandle window);
    void stopDevice();
    /// False when not started; true after a rebuild; ends the program when every selection fails.
    bool setVideoMode();
    void setDefaultProjection(int width, int height);
    void applyDefaultStates();

    /// The device framework's request to rebuild the device after the frame.
    bool needsReset() const;
    bool started() const { return m_started; }
    /// The particle renderer while the device runs, else null (its particles go with it).
    enParticleRenderer* particleRenderer() const { return particles; }
    wsWindowHandle window() const { return m_window; }

    // Members, read directly by the renderer (null while they do not exist).
    enDeviceResources* resources = nullptr;
    enSegmentTester* segmentTester = nullptr;
    enCollisionManager* collisionManager = nullptr;
    enCollisionDebugDisplay* collisionDebug = nullptr;
    enSceneRenderer* sceneRenderer = nullptr;
    enModelSwitchLookup* modelSwitches = nullptr;
    enPostEffects* postEffects = nullptr;  // made by the renderer's member maker
    wsDxDevice* framework = nullptr;
    enDeviceState* deviceState = nullptr;
    enBufferManager* bufferManager = nullptr;
    enShaderRegistry* shaderRegistry = nullptr;
    enRenderQueue* renderQueue = nullptr;
    enTransformStack* transformStack = nullptr;
    enDisplayModeList* displayModes = nullptr;
    enRenderTargetSet* renderTargets = nullptr;  // made by the renderer's member maker
    enCrowdBatcher* crowdSprites = nullptr;
    enFrameProfiler* profiler = nullptr;
    /// Set by the renderer's member maker.
    enParticleRenderer* particles = nullptr;

private:
    enRenderSystem();
    ~enRenderSystem();
    void printAdapterReport();

    wsWindowHandle m_window = WS_NO_WINDOW;
    enRendererMembers* m_longLivedMaker = nullptr;  // the maker that made the long-lived members
    bool m_started = false;
    enName m_modelSpecKey;
};
