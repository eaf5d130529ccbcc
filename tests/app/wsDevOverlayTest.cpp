// The developer overlay drawn off screen with OpenGL over a cleared frame: the menu bar from the
// main menu's tree with the Game menu opened by a click, and the output window with an "Error" line
// in its red. The picture is kept.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/wsApp.h"
#include "app/wsDevOverlay.h"
#include "app/ui/wsMessagePump.h"
#include "app/wsMainMenu.h"
#include "app/ui/wsMenuBuilder.h"
#include "app/ui/wsOutputWindow.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enTextSink.h"
#include "engine/core/enView.h"
#include "engine/render/enFrameOverlay.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enSceneRenderer.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/keptPicture.h"
#include "tests/support/renderScene.h"

namespace {

class DevOverlayPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        wsPlatform::install(&platform);
        enBroker::instance().clear();
        gfxSetSystemFactory([]() -> gfxSystem* { return new gfxGlSystem(); });
        enRendererInstall();
        resources = std::make_unique<sfTest::TestResources>();
        enRenderSystem& rs = enRenderSystem::instance();
        testing::internal::CaptureStdout();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        const bool started = rs.startDevice(WS_NO_WINDOW);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << out;
        overlay = std::make_unique<wsDevOverlay>();
        rs.sceneRenderer->setOverlay(overlay.get());
    }
    void TearDown() override {
        if (overlay) {
            enRenderSystem::instance().sceneRenderer->setOverlay(nullptr);
            overlay->releaseDeviceObjects();
        }
        if (resources) resources->releaseDeviceObjects();
        enEggManager::instance().clear();
        enRenderSystem::destroy();
        overlay.reset();
        resources.reset();
        gfxSetSystemFactory(nullptr);
        enBroker::instance().clear();
        wsPlatform::install(nullptr);
    }
    std::vector<uint32_t> frame(const char* picture = nullptr) {
        enRenderSystem& rs = enRenderSystem::instance();
        enView& v = enViewSet::instance().view(0);
        v.setViewport(0, 0, 640, 480);
        enSceneRenderer& r = *rs.sceneRenderer;
        r.setCamera(&v);
        r.beginFrame(1.0f);
        r.beginView();
        r.applyViewport();
        r.endView();
        r.endFrame();
        return sfTest::backBufferPicture(picture);
    }
    static int count(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, uint32_t colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += px[size_t(y) * 640 + size_t(x)] == colour;
        return n;
    }

    wsScriptedPlatform platform;
    std::unique_ptr<sfTest::TestResources> resources;
    std::unique_ptr<wsDevOverlay> overlay;
};

TEST_F(DevOverlayPicture, MenuBarOpensAMenuOnAClickAndTheOutputWindowShowsErrorsInRed) {
    wsWindow mainWindow;
    wsMainMenu().build(mainWindow);
    ASSERT_TRUE(mainWindow.menu());
    wsOutputWindow output;
    ASSERT_TRUE(output.open(nullptr, 0, true));
    output.addText("plain text line\n");
    output.addText("an Error line in red\n");
    overlay->setMenu(mainWindow.menu());
    overlay->setOutput(&output);

    const std::vector<uint32_t> closed = frame();
    const int barPixels = 640 * 19 - count(closed, 0, 0, 640, 19, 0);
    EXPECT_GT(barPixels, 640 * 15) << "the menu bar spans the top of the frame";
    EXPECT_GT(count(closed, 0, 0, 640, 480, wsOutputWindow::kErrorColour), 20) << "the Error line is drawn in 0xEE1111";
    const int belowGame = 60 * 100 - count(closed, 0, 30, 60, 130, 0);

    overlay->setMouse(15, 8, true);  // press on "Game"
    frame();
    overlay->setMouse(15, 8, false);
    const std::vector<uint32_t> open = frame("dev_overlay.png");
    const int belowGameOpen = 60 * 100 - count(open, 0, 30, 60, 130, 0);
    EXPECT_GT(belowGameOpen, belowGame + 2000) << "the Game menu's items cover the frame below it";
    EXPECT_GT(overlay->lastTriangles(), 100u);
    EXPECT_TRUE(overlay->takePicked().empty()) << "opening a menu runs no command";
    output.close();
}

TEST_F(DevOverlayPicture, TheInstalledOverlayOutlivesARebuiltRendererAndLetsGoOfItsFontWithTheDevice) {
    enRenderSystem& rs = enRenderSystem::instance();
    rs.sceneRenderer->setOverlay(nullptr);
    wsWindow mainWindow;
    wsMainMenu().build(mainWindow);
    wsDevOverlay installed;
    installed.setMenuWindow(&mainWindow);
    enFrameOverlay::install(&installed);
    auto barPixels = [](const std::vector<uint32_t>& px) { return 640 * 19 - count(px, 0, 0, 640, 19, 0); };
    EXPECT_GT(barPixels(frame()), 640 * 15);
    EXPECT_TRUE(installed.hasDeviceObjects());

    testing::internal::CaptureStdout();
    const bool rebuilt = rs.setVideoMode();
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(rebuilt) << out;
    EXPECT_FALSE(installed.hasDeviceObjects()) << "the font went before the old device";
    wsMainMenu().build(mainWindow);  // a command's rebuild of the bar is read at the next frame
    EXPECT_GT(barPixels(frame("dev_overlay_rebuilt.png")), 640 * 15) << "the new scene renderer draws it too";
    EXPECT_TRUE(installed.hasDeviceObjects());
    rs.stopDevice();
    EXPECT_FALSE(installed.hasDeviceObjects());
    enFrameOverlay::install(nullptr);
    ASSERT_TRUE(rs.startDevice(WS_NO_WINDOW));
    overlay.reset();  // the fixture's overlay was never drawn on the new device
}

TEST_F(DevOverlayPicture, WindowMessagesOpenTheGamesMenuAndTheTextSinkFillsTheOutputWindow) {
    enRenderSystem& rs = enRenderSystem::instance();
    rs.sceneRenderer->setOverlay(nullptr);
    wsApp& app = wsApp::instance();
    app.installOverlay();
    ASSERT_TRUE(app.overlay());
    auto send = [this](uint32_t message, int x, int y) {
        platform.postMessage(wsMessage{WS_NO_WINDOW, message, 0, wsMakeLParam(x, y)});
        bool handled = false;
        EXPECT_TRUE(wsMessagePump::pumpOne(handled) && handled);
    };
    textSinkWrite("cannot open the Error test scene\n");
    const std::vector<uint32_t> closed = frame();
    EXPECT_GT(count(closed, 0, 0, 640, 480, wsOutputWindow::kErrorColour), 20) << "the sink's error line in red";
    const int belowGame = 60 * 100 - count(closed, 0, 30, 60, 130, 0);
    send(WS_MSG_MOUSEMOVE, 15, 8);
    send(WS_MSG_LBUTTONDOWN, 15, 8);
    frame();
    send(WS_MSG_LBUTTONUP, 15, 8);
    const std::vector<uint32_t> open = frame("dev_overlay_input.png");
    EXPECT_GT(60 * 100 - count(open, 0, 30, 60, 130, 0), belowGame + 2000) << "the Game menu opened";
    EXPECT_TRUE(app.overlay()->handleInput(WS_MSG_MOUSEMOVE, 0, wsMakeLParam(15, 40))) << "the open menu takes the mouse";
    EXPECT_FALSE(app.overlay()->handleInput(WS_MSG_KEYDOWN, 'W', 0)) << "no text field has the keyboard";
    app.removeOverlay();
    EXPECT_EQ(enFrameOverlay::installed(), nullptr);
    EXPECT_EQ(textSink(), nullptr);
    app.outputWindow().close();
    app.mainWindow().close();
}

}  // namespace
