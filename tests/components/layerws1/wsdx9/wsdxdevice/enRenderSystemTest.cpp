// The render system and device framework on the recording back-end: start and stop, the
// video-mode fallbacks, resets after a resize, lost devices, and what the framework decides
// from the declared caps (vertex processing, shader versions, mip bias); the same questions
// answered by the OpenGL back-end's real caps when it can run here.
#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDeviceState.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/core/enAdvertDeviceReset.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enSceneRenderer.h"
#include "engine/render/enTransformStack.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/window/wsTablePlatform.h"
#include "tests/support/gfxTestAdapters.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A render system is started, stopped and reset on a recording back-end, and the tests compare the
// text log of its device calls. SetUp installs a factory that the render-system singleton uses to
// build its graphics system from g_adapters, so a test that wants other caps must edit g_adapters
// before makeSystem. makeSystem picks the mode, start creates the device and hands back the
// printed report, and creations() lists the attempts to make a device. TearDown destroys the
// singleton, so the next test begins without one.
std::vector<gfxFakeAdapter> g_adapters;
// It is null until the factory has run, and it is not an owning pointer.
gfxRecordingSystem* g_system = nullptr;  // the render system's, alive while it is

// The factory runs when the render system is first made, not at startDevice, because the display
// modes are already usable before any start. That is what lets a test call refuseBackBuffer ahead
// of the first device.
gfxSystem* makeRecordingSystem() {
    g_system = new gfxRecordingSystem(g_adapters);
    return g_system;
}

gfxSystem* makeGlSystem() { return new gfxGlSystem(); }

class enRenderSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        // Tests overwrite caps and mip bias in place, so the adapter is built afresh for each one.
        g_adapters = {testAdapter()};
        gfxSetSystemFactory(makeRecordingSystem);
        // This flag is global and the lost-device test leaves it set.
        setAdDeviceReset(false);
        enRendererInstall();
    }
    void TearDown() override {
        // The render system goes first, while its back-end is still in place. g_system points into
        // what is destroyed here, so it is cleared afterwards to avoid a dangling pointer.
        enRenderSystem::destroy();
        gfxSetSystemFactory(nullptr);
        g_system = nullptr;
        enBroker::instance().clear();
    }

    /// A render system whose first requested mode is 800x600 32-bit, windowed unless asked.
    enRenderSystem& makeSystem(bool fullscreen = false) {
        testing::internal::CaptureStdout();
        enRenderSystem& rs = enRenderSystem::instance();
        // The list starts in the safe mode of 640x480 with 16 bits, and these three calls move it
        // step by step. The colour request fixes just the total of 32, so the depth follows to a
        // 32-bit format.
        rs.displayModes->setFullscreen(fullscreen);
        rs.displayModes->setResolution(800, 600, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        testing::internal::GetCapturedStdout();
        return rs;
    }
    // The start-up report is captured whether or not the caller wants it; out may be null.
    bool start(enRenderSystem& rs, wsWindowHandle window, std::string* out = nullptr) {
        testing::internal::CaptureStdout();
        bool ok = rs.startDevice(window);
        std::string text = testing::internal::GetCapturedStdout();
        if (out) *out = text;
        return ok;
    }
    // Dereferences g_system, so it can be used only after makeSystem and only with the recording
    // back-end.
    gfxRecordLog& log() { return *g_system->log(); }
    int indexOf(const std::string& line, size_t from = 0) { return log().find(line, from); }
    // Failed attempts are logged too, ending in FAILED, so the size of this list counts tries and
    // not devices.
    std::vector<std::string> creations() { return log().matching("CREATEDEVICE"); }
};

TEST_F(enRenderSystemTest, BeforeTheFirstStartThereIsNoDeviceAndStopAndSetVideoModeDoNothing) {
    enRenderSystem& rs = makeSystem();
    EXPECT_EQ(rs.device(), nullptr);
    rs.stopDevice();
    // Changing the mode is a rebuild of a running device, so before the first start it answers
    // false and does not create one.
    EXPECT_FALSE(rs.setVideoMode());
    EXPECT_FALSE(rs.started());
    EXPECT_NE(rs.displayModes, nullptr);
    EXPECT_NE(rs.resources, nullptr);
    // The collision members belong to the long-lived part of the render system: they are hooked up
    // at construction, before there is a device.
    EXPECT_EQ(enCollisionQuery::instance().segmentTester, rs.segmentTester);
    EXPECT_EQ(enCollisionQuery::instance().sceneQuery, rs.collisionManager);
    EXPECT_TRUE(creations().empty());
}

TEST_F(enRenderSystemTest, StartMakesTheDeviceMembersInOrderAndReportsTheAdapter) {
    enRenderSystem& rs = makeSystem();
    std::string out;
    ASSERT_TRUE(start(rs, WS_NO_WINDOW, &out));
    // A second start is refused without touching the running device, which the single creation
    // below confirms.
    EXPECT_FALSE(start(rs, WS_NO_WINDOW));  // already started
    ASSERT_EQ(creations().size(), 1u);
    // The line holds the behaviour flags, size and format code: 0x50 is hardware vertex
    // processing, 0x40, plus pure device, 0x10, and 22 is X8R8G8B8.
    EXPECT_EQ(creations()[0], "CREATEDEVICE 0 1 0x50 800x600 22 windowed OK");
    for (const char* line : {"Video Adapter\n", "Adapter  : Test adapter\n", "Driver   : null\n", "Version  : 1.0.0.1\n",
                             "Texture memory estimate = 256MB\n", "Pixel shader version = 2.0\n", "Vertex shader version = 2.0\n",
                             "Device can collect pixel stats\n", "Found external mip bias = 0.00 (max mip = 0)\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << " in\n" << out;
    EXPECT_EQ(enBroker::instance().getInt(enName("ModelSpec")), 2);
    EXPECT_EQ(enBroker::instance().getInt(enName("DirectX/Mode/Width")), 800);  // the display keys after a good start

    ASSERT_NE(rs.device(), nullptr);
    // The members have unrelated types, so they are cast to plain pointers to be checked in one
    // loop.
    for (const void* member : {(const void*)rs.framework, (const void*)rs.sceneRenderer, (const void*)rs.modelSwitches,
                               (const void*)rs.deviceState, (const void*)rs.bufferManager, (const void*)rs.renderQueue,
                               (const void*)rs.transformStack, (const void*)rs.shaderRegistry, (const void*)rs.particleRenderer(),
                               (const void*)rs.postEffects})
        EXPECT_NE(member, nullptr);
    EXPECT_EQ(enGraphicsHooks::instance().draw, static_cast<enGraphicsInterface*>(rs.sceneRenderer));
    EXPECT_EQ(enGraphicsHooks::instance().switches, rs.modelSwitches);
    EXPECT_TRUE(rs.bufferManager->hardwareProcessing());
    EXPECT_EQ(rs.transformStack->renderer(), rs.sceneRenderer);

    // The device, then the probe, then the device state's unfiltered defaults, then the default states.
    const int created = indexOf("CREATEDEVICE 0 1 0x50 800x600 22 windowed OK");
    const int probe = indexOf("DRAWUP 5 2 24");
    const int defaults = indexOf("RS 27 0", size_t(probe));
    const int alphaArg = indexOf("TSS 0 5 2", size_t(defaults));
    const int blend = indexOf("RS 20 6", size_t(alphaArg));
    EXPECT_LT(created, probe);
    EXPECT_LT(probe, defaults);
    EXPECT_LT(defaults, alphaArg);
    EXPECT_LT(alphaArg, blend);
    // These lines must come after the first of the defaults, but their order among themselves is
    // left open.
    for (const char* line : {"TSS 0 6 0", "SS 0 5 2", "SS 0 6 2", "SS 0 7 1", "RS 19 5"}) EXPECT_GT(indexOf(line, size_t(alphaArg)), alphaArg) << line;

    rs.stopDevice();
    EXPECT_FALSE(rs.started());
    EXPECT_EQ(rs.device(), nullptr);
    // Pointers to device-bound members are cleared as well as their objects, so a later use finds
    // null and not freed memory.
    for (const void* member : {(const void*)rs.framework, (const void*)rs.sceneRenderer, (const void*)rs.deviceState,
                               (const void*)rs.bufferManager, (const void*)rs.shaderRegistry, (const void*)rs.postEffects,
                               (const void*)rs.particleRenderer()})
        EXPECT_EQ(member, nullptr);
    // The draw hook stays callable after a stop, so code that draws through it needs no check for
    // a missing device.
    EXPECT_NE(enGraphicsHooks::instance().draw, nullptr);  // the do-nothing interface is back
    EXPECT_NE(rs.displayModes, nullptr);
}

TEST_F(enRenderSystemTest, SetVideoModeRebuildsTheDeviceAndKeepsTheLongLivedMembers) {
    enRenderSystem& rs = makeSystem();
    ASSERT_TRUE(start(rs, WS_NO_WINDOW));
    // The addresses are kept to show that the same objects survive the rebuild, since other code
    // may hold pointers to them.
    enDisplayModeList* modes = rs.displayModes;
    enDeviceResources* resources = rs.resources;
    enSegmentTester* tester = rs.segmentTester;
    std::string out;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(rs.setVideoMode());
    out = testing::internal::GetCapturedStdout();
    // One creation from the start and one from the rebuild: a selection that works is not tried
    // again.
    EXPECT_EQ(creations().size(), 2u);
    EXPECT_NE(out.find("Video Adapter"), std::string::npos);  // the report at every start
    EXPECT_EQ(rs.displayModes, modes);
    EXPECT_EQ(rs.resources, resources);
    EXPECT_EQ(rs.segmentTester, tester);
    EXPECT_TRUE(rs.started());
}

TEST_F(enRenderSystemTest, SetVideoModeFallsBackToTheLastGoodSelectionThenToTheSafeMode) {
    enRenderSystem& rs = makeSystem();
    ASSERT_TRUE(start(rs, WS_NO_WINDOW));  // 800x600 becomes the last good selection
    // The log is cleared so that creations() shows the attempts of the next setVideoMode alone.
    log().clear();

    // The last good selection works again.
    g_system->refuseBackBuffer(1024, 768);
    ASSERT_TRUE(rs.displayModes->setResolution(1024, 768, 0));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(rs.setVideoMode());
    testing::internal::GetCapturedStdout();
    // A failing selection costs two attempts, because the framework tries twice, and then the last
    // good one is taken. A success at 800x600 leaves it as the last good selection for the next
    // round.
    EXPECT_EQ(creations(), (std::vector<std::string>{"CREATEDEVICE 0 1 0x50 1024x768 22 windowed FAILED",
                                                     "CREATEDEVICE 0 1 0x50 1024x768 22 windowed FAILED",
                                                     "CREATEDEVICE 0 1 0x50 800x600 22 windowed OK"}));

    // Neither the request nor the last good one: the safe mode (640x480, 16 bits, full screen).
    log().clear();
    g_system->refuseBackBuffer(800, 600);
    ASSERT_TRUE(rs.displayModes->setResolution(1024, 768, 0));
    testing::internal::CaptureStdout();
    ASSERT_TRUE(rs.setVideoMode());
    testing::internal::GetCapturedStdout();
    // Two selections fail twice each before the safe mode succeeds at its first attempt, five
    // lines in all. Format 23 is R5G6B5, and the switch from windowed to fullscreen comes from the
    // safe mode too.
    EXPECT_EQ(creations(), (std::vector<std::string>{"CREATEDEVICE 0 1 0x50 1024x768 22 windowed FAILED",
                                                     "CREATEDEVICE 0 1 0x50 1024x768 22 windowed FAILED",
                                                     "CREATEDEVICE 0 1 0x50 800x600 22 windowed FAILED",
                                                     "CREATEDEVICE 0 1 0x50 800x600 22 windowed FAILED",
                                                     "CREATEDEVICE 0 1 0x50 640x480 23 fullscreen OK"}));
    // Full screen uses the default interval, while the windowed start in the resize test uses the
    // immediate one.
    EXPECT_EQ(rs.framework->presentParams().presentationInterval, uint32_t(GFX_PRESENT_INTERVAL_DEFAULT));
    EXPECT_EQ(rs.framework->presentParams().autoDepthStencilFormat, uint32_t(GFX_FMT_D16));
}

TEST_F(enRenderSystemTest, WhenEverySelectionFailsTheProgramEnds) {
    // In this style the child process runs the test again from its beginning instead of continuing
    // from a fork, so everything above the exit statement is executed there once more.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    enRenderSystem& rs = makeSystem();
    ASSERT_TRUE(start(rs, WS_NO_WINDOW));
    // A size of 0 by 0 refuses all back buffers, the safe mode included, which leaves no selection
    // to fall back to.
    g_system->refuseBackBuffer(0, 0);
    // The pattern is matched against the standard error of the child, so the message must go
    // there; the standard output captured inside has no reader because the process ends.
    EXPECT_EXIT(
        {
            testing::internal::CaptureStdout();
            rs.setVideoMode();
        },
        testing::ExitedWithCode(1), "Could not set any video mode!");
}

TEST_F(enRenderSystemTest, AFailedStartLeavesTheSystemStopped) {
    enRenderSystem& rs = makeSystem();
    g_system->refuseBackBuffer(0, 0);
    EXPECT_FALSE(start(rs, WS_NO_WINDOW));
    EXPECT_FALSE(rs.started());
    // A start that fails half-way has to take down the framework it had made, so the system looks
    // the same as before the call.
    EXPECT_EQ(rs.framework, nullptr);
    EXPECT_EQ(creations().size(), 2u);  // the framework tries twice
}

TEST_F(enRenderSystemTest, AWindowedResizeAsksForAResetOnlyWhenTheDragEnds) {
    enRenderSystem& rs = makeSystem();
    wsPlatform& platform = wsPlatform::current();
    // The window is made at 640x480 on purpose, so that the 800 checked after the start shows that
    // the device resized it.
    const wsWindowHandle window = platform.createWindow("display", 640, 480, nullptr);
    ASSERT_TRUE(start(rs, window));
    EXPECT_EQ(platform.windowRect(window).width, 800);  // placed at the selected size
    EXPECT_EQ(rs.framework->presentParams().presentationInterval, uint32_t(GFX_PRESENT_INTERVAL_IMMEDIATE));
    EXPECT_FALSE(rs.needsReset());

    // windowProc is static and is handed messages directly, as the system would do during a drag.
    // Between the enter and exit messages a new size is noted but raises no reset, since
    // rebuilding the device at each step of the drag would be slow.
    wsDxDevice::windowProc(window, WS_MSG_ENTERSIZEMOVE, 0, 0);
    // The client size is changed before the message so that the window and the message agree on
    // 700x500.
    platform.setClientSize(window, 700, 500);
    wsDxDevice::windowProc(window, WS_MSG_SIZE, 0, wsMakeLParam(700, 500));
    EXPECT_FALSE(rs.needsReset());  // still dragging
    wsDxDevice::windowProc(window, WS_MSG_EXITSIZEMOVE, 0, 0);
    // At the end of the drag 700x500 differs from the 800x600 back buffer, so the flag goes up. It
    // only asks: the rebuild happens when setVideoMode is called.
    EXPECT_TRUE(rs.needsReset());

    testing::internal::CaptureStdout();
    ASSERT_TRUE(rs.setVideoMode());
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(rs.needsReset());
    // The dragged size is not adopted; the rebuild follows the display-mode list, which still
    // holds 800x600.
    EXPECT_EQ(platform.windowRect(window).width, 800);  // sized back to the selection
    EXPECT_EQ(platform.windowRect(window).height, 600);

    // A size message with an unchanged size asks for nothing; a minimised window is inactive.
    wsDxDevice::windowProc(window, WS_MSG_SIZE, 0, wsMakeLParam(800, 600));
    EXPECT_FALSE(rs.needsReset());
    wsDxDevice::windowProc(window, WS_MSG_SIZE, WS_SIZE_MINIMIZED, 0);
    EXPECT_FALSE(rs.framework->windowActive());
    // The device is stopped before its window is destroyed, because the framework still refers to
    // that window.
    rs.stopDevice();
    platform.destroyWindow(window);
}

TEST_F(enRenderSystemTest, ALostDeviceSkipsTheFrameUntilItCanBeRebuilt) {
    enRenderSystem& rs = makeSystem(true);
    ASSERT_TRUE(start(rs, WS_NO_WINDOW));
    // The device state is faked through a setter that exists on the null device and not on the
    // general interface, hence the cast.
    auto* device = dynamic_cast<gfxNullDevice*>(rs.device());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(rs.framework->checkDevice(), GFX_OK);
    device->setCooperativeLevel(GFX_ERR_DEVICELOST);
    // While the device is lost it cannot be reset yet, so -1 tells the caller to skip the frame,
    // and no reset is requested.
    EXPECT_EQ(rs.framework->checkDevice(), -1);
    EXPECT_FALSE(rs.needsReset());
    device->setCooperativeLevel(GFX_ERR_DEVICENOTRESET);
    // Once the device can be reset, the error is passed on and both signals go up: the render
    // system's own flag and the global one that tells other code.
    EXPECT_EQ(rs.framework->checkDevice(), GFX_ERR_DEVICENOTRESET);
    EXPECT_TRUE(rs.needsReset());
    EXPECT_TRUE(adDeviceReset());
}

TEST_F(enRenderSystemTest, WindowMessagesOfAFullScreenProgram) {
    enRenderSystem& rs = makeSystem(true);
    ASSERT_TRUE(start(rs, WS_NO_WINDOW));
    enBroker& b = enBroker::instance();
    struct Case {
        uint32_t message;
        uintptr_t wParam;
        intptr_t answer;
    };
    // A message answered here gives 0 or 1. Paint and power event 4 give -1, as does the cursor
    // message in the windowed test, where this full-screen case gives 1.
    const Case cases[] = {
        {WS_MSG_ACTIVATEAPP, 0, 0},        {WS_MSG_NCHITTEST, 0, 1},      {WS_MSG_SYSCOMMAND, WS_SC_MOVE, 1},
        {WS_MSG_SYSCOMMAND, WS_SC_KEYMENU, 1}, {WS_MSG_SYSCOMMAND, WS_SC_SCREENSAVE, 1}, {WS_MSG_POWERBROADCAST, 0, 1},
        {WS_MSG_POWERBROADCAST, 7, 1},     {WS_MSG_POWERBROADCAST, 4, -1}, {WS_MSG_SETCURSOR, 0, 1},
        {WS_MSG_PAINT, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(wsDxDevice::windowProc(WS_NO_WINDOW, c.message, c.wParam, 0), c.answer) << c.message;
    // The cursor is hidden over the full-screen game, and a window keeps a 100 by 100 minimum.
    auto* platform = dynamic_cast<wsTablePlatform*>(&wsPlatform::current());
    ASSERT_NE(platform, nullptr);
    EXPECT_FALSE(platform->cursorVisible());
    const wsWindowHandle window = platform->createWindow("game", 640, 480, nullptr);
    // The last argument is 0, so the minimum cannot be returned through the message; it is stored
    // in the platform's window table, where the next lines read it.
    EXPECT_EQ(wsDxDevice::windowProc(window, WS_MSG_GETMINMAXINFO, 0, 0), 0);
    EXPECT_EQ(platform->windows().find(window)->minWidth, 100);
    EXPECT_EQ(platform->windows().find(window)->minHeight, 100);
    platform->destroyWindow(window);
    // The platform is not rebuilt by the fixture, so the hidden cursor is put back for later
    // tests.
    platform->setCursorVisible(true);
    wsDxDevice::windowProc(WS_NO_WINDOW, WS_MSG_CHAR, 'a', 0);
    EXPECT_EQ(b.getInt(enName("Controller/Win32/WM_CHAR")), 'a');
    // While the keyboard is locked, typed characters are dropped: the key still holds 'a' after
    // 'b' arrives.
    b.setBool(enName("Keyboard/Locked"), true);
    wsDxDevice::windowProc(WS_NO_WINDOW, WS_MSG_CHAR, 'b', 0);
    EXPECT_EQ(b.getInt(enName("Controller/Win32/WM_CHAR")), 'a');
    // Closing does not end the program at once; it sets a key in the broker for the game to act
    // on.
    wsDxDevice::windowProc(WS_NO_WINDOW, WS_MSG_SYSCOMMAND, WS_SC_CLOSE, 0);
    EXPECT_TRUE(b.getBool(enName("Game/Quit")));
}

TEST_F(enRenderSystemTest, TheCursorShowsOverAWindowedProgram) {
    enRenderSystem& rs = makeSystem(false);
    ASSERT_TRUE(start(rs, WS_NO_WINDOW));
    auto* platform = dynamic_cast<wsTablePlatform*>(&wsPlatform::current());
    ASSERT_NE(platform, nullptr);
    // The cursor is hidden first, so that the visible state checked below must come from the
    // message.
    platform->setCursorVisible(false);
    EXPECT_EQ(wsDxDevice::windowProc(WS_NO_WINDOW, WS_MSG_SETCURSOR, 0, 0), -1);
    EXPECT_TRUE(platform->cursorVisible());
}

// ---- what the framework decides from the caps ----

struct CapsCase {
    const char* what;
    // Shader versions are written as major times 256 plus minor, so 0x101 is 1.1 and 0x300 is 3.0;
    // 0 means no shaders.
    uint32_t devCaps, vertexShader, pixelShader;
    // These are the expected results: hardwareVs is what the framework reports for the hardware,
    // usableVs what it lets the program use.
    uint32_t behaviour, hardwareVs, usableVs, ps;
};

class wsDxDeviceCapsTest : public enRenderSystemTest, public ::testing::WithParamInterface<CapsCase> {};

TEST_P(wsDxDeviceCapsTest, VertexProcessingAndShaderVersions) {
    const CapsCase& c = GetParam();
    // The caps are edited before makeSystem, because the back-end is built from g_adapters when
    // the singleton is made.
    g_adapters[0].caps.devCaps = c.devCaps;
    // The table's compact form is split into major and minor for the caps encoding. Zero is passed
    // through as it is, since the helper would build a version number from it.
    g_adapters[0].caps.vertexShaderVersion = c.vertexShader ? gfxVertexShaderVersion(c.vertexShader >> 8, c.vertexShader & 0xFF) : 0;
    g_adapters[0].caps.pixelShaderVersion = c.pixelShader ? gfxPixelShaderVersion(c.pixelShader >> 8, c.pixelShader & 0xFF) : 0;
    enRenderSystem& rs = makeSystem();
    std::string out;
    ASSERT_TRUE(start(rs, WS_NO_WINDOW, &out));
    EXPECT_EQ(rs.framework->behaviourFlags(), c.behaviour);
    EXPECT_EQ(rs.framework->hardwareVertexShaderVersion(), c.hardwareVs);
    EXPECT_EQ(rs.framework->usableVertexShaderVersion(), c.usableVs);
    EXPECT_EQ(rs.framework->pixelShaderVersion(), c.ps);
    EXPECT_EQ(enBroker::instance().getInt(enName("ModelSpec")), 2);  // never below 2.0
    // Mixed processing, 0x80, still counts as hardware for the buffers; in the table only the row
    // without hardware transform, 0x20, does not.
    EXPECT_EQ(rs.bufferManager->hardwareProcessing(), (c.behaviour & GFX_CREATE_SOFTWARE_VERTEXPROCESSING) == 0);
}

constexpr uint32_t kHw = GFX_DEVCAPS_HWTRANSFORMANDLIGHT, kPure = GFX_DEVCAPS_PUREDEVICE;
// Pure device is added only to full hardware processing: the fourth row declares it but gets 0x80,
// mixed, without it. When hardware transform is there and either kind of shader is missing, both
// are reported as 0, so a vertex version of 0x200 without pixel shaders comes out as 0. The usable
// vertex version does not fall below 0x200, which lifts 0x101 to 0x200 and leaves 0x300 alone.
INSTANTIATE_TEST_SUITE_P(Caps, wsDxDeviceCapsTest,
                         ::testing::Values(CapsCase{"hardware shaders, pure", kHw | kPure, 0x200, 0x200, 0x50, 0x200, 0x200, 0x200},
                                           CapsCase{"hardware shaders", kHw, 0x300, 0x300, 0x40, 0x300, 0x300, 0x300},
                                           CapsCase{"old hardware shaders", kHw, 0x101, 0x104, 0x40, 0x101, 0x200, 0x104},
                                           CapsCase{"transform without shaders", kHw | kPure, 0, 0, 0x80, 0, 0x200, 0},
                                           CapsCase{"vertex but no pixel shaders", kHw, 0x200, 0, 0x80, 0, 0x200, 0},
                                           CapsCase{"pixel but no vertex shaders", kHw, 0, 0x104, 0x80, 0, 0x200, 0},
                                           CapsCase{"no hardware transform", 0, 0x101, 0x104, 0x20, 0x101, 0x200, 0x104}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "hardware shaders, pure" becomes
                             // "hardware_shaders__pure". The descriptions must stay distinct after
                             // this replacement.
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(enRenderSystemTest, MipBiasProbeFindsWhatTheDriverAdds) {
    struct Case {
        int driverBias;
        float bias;
        int base;
        const char* line;  // null: nothing printed
    };
    // The probe draws at rising attempts and watches for the mip level to change. With a driver
    // bias of -3, attempt 4 is the first to see level 1, and 1 - 4 gives -3. With 1, the first
    // attempt already sees level 1, which becomes the base level. With 20 the level does not
    // change at all, so the bias stays 0 and no line is printed.
    const Case cases[] = {
        {0, 0.0f, 0, "Found external mip bias = 0.00 (max mip = 0)\n"},
        {1, 1.0f, 1, "Found external mip bias = 1.00 (max mip = 1)\n"},
        {-3, -3.0f, 0, "Found external mip bias = -3.00 (max mip = 0)\n"},  // level 0 until attempt 4 sees level 1
        {20, 0.0f, 0, nullptr},  // always the smallest level: the level never changes
    };
    for (const Case& c : cases) {
        g_adapters[0].mipBias = c.driverBias;
        enRenderSystem& rs = makeSystem();
        std::string out;
        ASSERT_TRUE(start(rs, WS_NO_WINDOW, &out));
        EXPECT_FLOAT_EQ(rs.framework->mipBias(), c.bias) << c.driverBias;
        EXPECT_EQ(rs.framework->mipBiasBaseLevel(), c.base) << c.driverBias;
        if (c.line) EXPECT_NE(out.find(c.line), std::string::npos) << out;
        else EXPECT_EQ(out.find("Found external mip bias"), std::string::npos) << out;
        // The singleton is destroyed inside the loop so that the next round builds a new one from
        // the changed adapter; otherwise it would keep the old bias.
        enRenderSystem::destroy();
    }
}

TEST_F(enRenderSystemTest, WithoutConditionalNonPowerOfTwoTexturesTheFrameworkSaysSo) {
    // The power-of-two flag is set without the conditional flag that would relax it, so the
    // framework must treat other sizes as unsupported.
    g_adapters[0].caps.textureCaps = GFX_PTEXTURECAPS_MIPMAP | GFX_PTEXTURECAPS_POW2;
    enRenderSystem& rs = makeSystem();
    std::string out;
    ASSERT_TRUE(start(rs, WS_NO_WINDOW, &out));
    EXPECT_FALSE(rs.framework->nonPow2Textures());
    EXPECT_NE(out.find("Device does not support NONPOW2 textures\n"), std::string::npos);
}

TEST_F(enRenderSystemTest, TheOpenGLBackEndAnswersFromItsRealCaps) {
    std::string why;
    // A machine without a suitable context skips the test instead of failing it, and the reason is
    // printed.
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    // The factory is replaced before instance() is called. g_system stays null here, so log() and
    // creations() must not be used in this test.
    gfxSetSystemFactory(makeGlSystem);
    testing::internal::CaptureStdout();
    // The mode is not changed, so the device starts with the list's own first selection.
    enRenderSystem& rs = enRenderSystem::instance();
    testing::internal::GetCapturedStdout();
    std::string out;
    ASSERT_TRUE(start(rs, WS_NO_WINDOW, &out)) << out;
    EXPECT_EQ(rs.framework->behaviourFlags(), uint32_t(GFX_CREATE_HARDWARE_VERTEXPROCESSING | GFX_CREATE_PUREDEVICE));
    EXPECT_EQ(rs.framework->usableVertexShaderVersion(), 0x300u);
    EXPECT_EQ(rs.framework->pixelShaderVersion(), 0x300u);
    EXPECT_TRUE(rs.framework->nonPow2Textures());
    // A real sampler picks level r at attempt r: no bias.
    EXPECT_NE(out.find("Found external mip bias = 0.00 (max mip = 0)\n"), std::string::npos) << out;
    EXPECT_NE(out.find("Device can collect pixel stats\n"), std::string::npos);
    EXPECT_GE(rs.framework->caps().maxTextureWidth, 2048u);
}

}  // namespace
