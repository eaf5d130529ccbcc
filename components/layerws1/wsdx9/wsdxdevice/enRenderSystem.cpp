// The render system: long-lived members, the device start and stop, video-mode fallbacks, the
// adapter report and the default states and projection.
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRendererMembers.h"
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "platform/gfx/gfxSystemFactory.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Takes the one render system through its life. The constructor makes the members that outlast a
// device, startDevice builds the framework, state caches, buffers and the renderer's members, and
// stopDevice undoes that work. setVideoMode chains the two over other display selections until one
// starts. The static functions share the pointers below, and a maker has to be set before the
// first instance() call if it is to supply the resource manager or the crowd batcher.
enRenderSystem* g_instance = nullptr;
enRendererMembers* g_rendererMembers = nullptr;
enRenderSystem::ResourceMaker g_resourceMaker = nullptr;

void ruleLine() { std::printf("********************************************************************************\n"); }

template <class T>
void destroyMember(T*& member) {
    delete member;
    member = nullptr;
}

}  // namespace

enRenderSystem& enRenderSystem::instance() {
    if (!g_instance) g_instance = new enRenderSystem();
    return *g_instance;
}

void enRenderSystem::setRendererMembers(enRendererMembers* maker) {
    g_rendererMembers = maker;
    // A maker that arrives late is asked for its long-lived members at once, but crowdSprites
    // stays as the constructor left it. The first maker recorded is kept, so a second one does not
    // build the set twice.
    if (g_instance && maker && !g_instance->m_longLivedMaker) {
        g_instance->m_longLivedMaker = maker;
        maker->createLongLived(*g_instance);
    }
}

void enRenderSystem::setResourceMaker(ResourceMaker maker) { g_resourceMaker = maker; }

enRenderSystem* enRenderSystem::existing() { return g_instance; }

void enRenderSystem::destroy() {
    delete g_instance;
    // Cleared after the delete, because the destructor stops the device and the framework's
    // release calls instance(), which must still find this object and not build another.
    g_instance = nullptr;
}

// g_instance is still null while this runs, so a maker called from here has to work with what it
// is passed: a call to instance() would begin a second render system.
enRenderSystem::enRenderSystem() {
    segmentTester = new enSegmentTester();
    collisionManager = new enCollisionManager();
    collisionDebug = new enCollisionDebugDisplay(collisionManager);
    enCollisionQuery& q = enCollisionQuery::instance();
    q.segmentTester = segmentTester;
    q.sceneQuery = collisionManager;
    q.thirdQuery = collisionDebug;
    resources = g_resourceMaker ? g_resourceMaker() : nullptr;
    if (!resources) resources = new enDeviceResources();
    gfxSystem* system = gfxCreateSystem();
    displayModes = new enDisplayModeList(system);
    if (system) system->release();
    crowdSprites = g_rendererMembers ? g_rendererMembers->makeCrowdBatcher() : nullptr;
    if (!crowdSprites) crowdSprites = new enCrowdBatcher();
    if (g_rendererMembers) {
        // Remembered so that the destructor hands these members back to the maker that made them,
        // even if setRendererMembers has since been given another.
        m_longLivedMaker = g_rendererMembers;
        m_longLivedMaker->createLongLived(*this);
    }
    profiler = &enFrameProfiler::instance();  // the program-wide profiler, not owned
    m_started = false;
    m_modelSpecKey = enName("ModelSpec");
}

// Also the render system's destroy: the long-lived members go after the device.
enRenderSystem::~enRenderSystem() {
    // Goes first, since stopping the device still uses resources; it returns at once when no
    // device was started.
    stopDevice();
    enEggManager::instance().releaseRenderObjects();
    destroyMember(displayModes);
    destroyMember(resources);
    if (m_longLivedMaker) m_longLivedMaker->destroyLongLived(*this);
    destroyMember(crowdSprites);
    profiler = nullptr;
    // The shared query object was given pointers to the three members deleted next, so it is reset
    // before they go.
    enCollisionQuery::instance().resetToDefaults();
    destroyMember(segmentTester);
    destroyMember(collisionDebug);
    destroyMember(collisionManager);
}

gfxDevice* enRenderSystem::device() const { return framework ? framework->device() : nullptr; }

bool enRenderSystem::needsReset() const { return framework && framework->needsReset(); }

bool enRenderSystem::startDevice(wsWindowHandle window) {
    if (m_started) return false;
    m_window = window;
    framework = new wsDxDevice(true);
    // createDevice applies the default states through the render system, but m_started is false
    // and deviceState null here, so that call returns early and the states are set further down.
    if (framework->attachWindow(window) != 0 || framework->createDevice(*displayModes) != GFX_OK) {
        destroyMember(framework);
        return false;
    }
    printAdapterReport();
    // Set before the members are built, because stopDevice does nothing without it and has to
    // clean up when the post effects fail; applyDefaultStates checks it too.
    m_started = true;

    bool occlusion = false;
    if (gfxDevice* d = device()) occlusion = d->createQuery(GFX_QUERYTYPE_OCCLUSION, nullptr) != GFX_ERR_NOTAVAILABLE;
    deviceState = new enDeviceState(device());
    const uint32_t processing = framework->behaviourFlags();
    bufferManager = new enBufferManager(device(), (processing & (GFX_CREATE_HARDWARE_VERTEXPROCESSING | GFX_CREATE_MIXED_VERTEXPROCESSING)) != 0);
    if (g_rendererMembers) g_rendererMembers->create(*this, occlusion);
    // On failure stopDevice still calls destroyPostEffects, so a maker has to cope with a chain
    // that was not built.
    if (g_rendererMembers && !g_rendererMembers->createPostEffects(*this)) {
        stopDevice();
        return false;
    }
    applyDefaultStates();
    // Saved only after a complete start, so the fallback in setVideoMode returns to a selection
    // that has worked.
    displayModes->saveLastGood();
    displayModes->writeSettings();
    return true;
}

void enRenderSystem::printAdapterReport() {
    gfxDevice* d = device();
    gfxSystem* system = nullptr;
    if (!d || d->system(&system) != GFX_OK || !system) return;
    ruleLine();
    std::printf("Video Adapter\n");
    ruleLine();
    gfxAdapterIdentifier id;
    if (system->adapterIdentifier(framework->adapterOrdinal(), 0, id) == GFX_OK) {
        std::printf("\n");
        std::printf("Adapter  : %s\n", id.description);
        std::printf("Driver   : %s\n", id.driver);
        // Each half packs two 16-bit numbers: a high part of 0x00060001 prints as 6.1.
        std::printf("Version  : %d.%d.%d.%d\n", int(id.driverVersionHigh >> 16), int(id.driverVersionHigh & 0xFFFF),
                    int(id.driverVersionLow >> 16), int(id.driverVersionLow & 0xFFFF));
        std::printf("VendorID : %x\n", id.vendorId);
        std::printf("DeviceID : %x\n", id.deviceId);
        std::printf("SubSysID : %x\n", id.subSysId);
        std::printf("Revision : %d\n", int(id.revision));
        ruleLine();
    }
    std::printf("Texture memory estimate = %dMB\n", int(d->availableTextureMem() >> 20));
    const uint32_t ps = framework->pixelShaderVersion(), vs = framework->usableVertexShaderVersion();
    std::printf("Pixel shader version = %d.%d\n", int(ps >> 8), int(ps & 0xFF));
    std::printf("Vertex shader version = %d.%d\n", int(vs >> 8), int(vs & 0xFF));
    enBroker& broker = enBroker::instance();
    // More than a printout: this publishes the model spec, 1 for a usable version under 1.0 and 2
    // from there on, so 0x200 gives 2.
    broker.setInt(m_modelSpecKey, vs < 0x100 ? 1 : 2);
    broker.setScope(m_modelSpecKey, 0);
    const bool canCount = d->createQuery(GFX_QUERYTYPE_OCCLUSION, nullptr) != GFX_ERR_NOTAVAILABLE;
    std::printf("Device %s collect pixel stats\n", canCount ? "can" : "cannot");
    ruleLine();
    system->release();
}

void enRenderSystem::stopDevice() {
    if (!m_started) return;
    enEggManager::instance().resetRenderObjects();
    enGraphicsHooks::instance().resetToDefaults();
    if (g_rendererMembers) g_rendererMembers->destroyPostEffects(*this);
    if (resources) resources->releaseForDeviceStop();
    if (g_rendererMembers) g_rendererMembers->destroy(*this);
    // These go and become null before the framework, whose release runs invalidateDeviceObjects
    // and deleteDeviceObjects; those skip null members but still call resources.
    destroyMember(deviceState);
    destroyMember(bufferManager);
    destroyMember(framework);
    m_started = false;
}

bool enRenderSystem::setVideoMode() {
    if (!m_started) return false;
    const wsWindowHandle window = m_window;
    stopDevice();
    // A failed start leaves m_started false and no framework, so the next attempt begins afresh.
    // Whichever selection succeeds becomes the new last good one, the safe mode included.
    if (startDevice(window)) return true;
    displayModes->restoreLastGood();
    if (startDevice(window)) return true;
    displayModes->selectSafeMode();
    if (startDevice(window)) return true;
    // The window platform's stand-in for a fatal application exit: a message, then the end.
    std::fprintf(stderr, "Could not set any video mode!\n");
    wsPlatform::current().messageBox("Could not set any video mode!", "Fatal Application Exit", WS_MB_OK);
    std::exit(1);
}

void enRenderSystem::applyDefaultStates() {
    if (!framework || !m_started || !deviceState) return;
    deviceState->resetAll();
    int width = 0, height = 0;
    const wsRect client = wsPlatform::current().windowRect(m_window);
    width = client.width;
    height = client.height;
    if (width <= 0 || height <= 0) {
        // No window (off screen): the back buffer is the client area.
        width = int(framework->backBufferDesc().width);
        height = int(framework->backBufferDesc().height);
    }
    setDefaultProjection(width, height);
    enDeviceState& s = *deviceState;
    s.renderStates().set(GFX_RS_ZWRITEENABLE, 1);
    s.renderStates().set(GFX_RS_ZENABLE, GFX_ZB_TRUE);
    s.stageStates().set(0, GFX_TSS_ALPHAARG1, GFX_TA_TEXTURE);
    s.stageStates().set(0, GFX_TSS_ALPHAARG2, GFX_TA_DIFFUSE);
    s.samplers().set(0, GFX_SAMP_MAGFILTER, GFX_TEXF_LINEAR);
    s.samplers().set(0, GFX_SAMP_MINFILTER, GFX_TEXF_LINEAR);
    s.samplers().set(0, GFX_SAMP_MIPFILTER, GFX_TEXF_POINT);
    s.renderStates().set(GFX_RS_SRCBLEND, GFX_BLEND_SRCALPHA);
    s.renderStates().set(GFX_RS_DESTBLEND, GFX_BLEND_INVSRCALPHA);
}

void enRenderSystem::setDefaultProjection(int width, int height) {
    if (!deviceState) return;
    // The perspective builder takes radians: 45.0 is what the projection has always been given.
    const float fov = 45.0f, zn = 0.1f, zf = 10000.0f;
    // 800 by 600 gives 1.333, which makes xScale three quarters of yScale; a height of zero counts
    // as square.
    const float aspect = height != 0 ? float(width) / float(height) : 1.0f;
    const float yScale = 1.0f / std::tan(fov / 2.0f);
    const float xScale = yScale / aspect;
    gfxMatrix p{};
    p.m[0][0] = xScale;
    p.m[1][1] = yScale;
    // With w taken from z, these terms map depth zn to 0 and zf to 1: at z = 0.1 the two products
    // cancel, and at 10000 their sum equals z before the divide.
    p.m[2][2] = zf / (zf - zn);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -zn * zf / (zf - zn);
    deviceState->transforms().set(GFX_TS_PROJECTION, p);
    deviceState->transforms().set(GFX_TS_VIEW, gfxMatrix::identity());
}
