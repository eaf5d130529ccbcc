// The developer overlay drawn off screen with OpenGL over a cleared frame: the menu bar from the
// main menu's tree with the Game menu opened by a click, and the output window with an "Error" line
// in its red; and the animation mixer's window, whose weight sliders and buttons the mouse and keys
// reach through it; and the marker and particle editors' lists, whose rows a mouse click selects in
// the editor. The pictures are kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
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
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGame.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enTextSink.h"
#include "engine/core/enView.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationSet.h"
#include "engine/render/enFrameOverlay.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enSceneRenderer.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/keptPicture.h"
#include "tests/support/renderScene.h"
#include "tools/wsAnimationMixer.h"
#include "tools/wsMarkerEditor.h"
#include "tools/wsParticleEditor.h"

namespace {

// Each test gets a started OpenGL render system of 640 by 480 with no window, and an overlay
// hooked into its scene renderer. A test alternates input to the overlay with frame(), then reads
// the returned pixels or asks the overlay where it drew a control. The platform, broker, system
// factory and render system are shared by the whole process, so what SetUp puts in place TearDown
// has to take out again, or one test's state reaches the next.
class DevOverlayPicture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // The skip returns before anything is installed, so resources and overlay are still null.
        // GoogleTest calls TearDown after a skip as well, which is why TearDown tests both
        // pointers before using them.
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        wsPlatform::install(&platform);
        enBroker::instance().clear();
        // The factory has to stand before startDevice below, so that the device started there is
        // the OpenGL one.
        gfxSetSystemFactory([]() -> gfxSystem* { return new gfxGlSystem(); });
        enRendererInstall();
        resources = std::make_unique<sfTest::TestResources>();
        enRenderSystem& rs = enRenderSystem::instance();
        // What the start prints is held back and shown only as the message of a failed ASSERT. The
        // result goes into a variable first because an ASSERT between the capture and its end
        // would return with the capture still open, and GoogleTest allows one capture of stdout at
        // a time.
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
        // The renderer holds a plain pointer to the overlay, so it is cleared first. Device
        // objects are released while the device still exists, and the C++ objects are deleted
        // after destroy(). A test that has already reset the overlay passes over this block.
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
    // Runs the renderer's begin and end calls with no scene drawn between them, so the pixels the
    // tests find different from the cleared value 0 are the overlay's. The result is row by row,
    // 640 pixels to a row, so (x, y) stands at y * 640 + x. A picture name keeps the frame under
    // that name.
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
    // Counts the pixels of exactly this colour in a rectangle whose x1 and y1 lie outside it.
    // Callers get the drawn pixels by subtracting the count of 0 from the area. Coordinates are
    // not clipped, so the rectangle must lie within 640 by 480.
    static int count(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1, uint32_t colour) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += px[size_t(y) * 640 + size_t(x)] == colour;
        return n;
    }

    // wsPlatform keeps the address of this member from SetUp on, so it has to live until TearDown
    // installs null.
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
    // The band of 19 rows holds 640 * 19 = 12160 pixels, and the bar must fill more than 9600 of
    // them, the worth of 15 whole rows. The slack leaves room for pixels that are 0 inside the
    // bar.
    const int barPixels = 640 * 19 - count(closed, 0, 0, 640, 19, 0);
    EXPECT_GT(barPixels, 640 * 15) << "the menu bar spans the top of the frame";
    EXPECT_GT(count(closed, 0, 0, 640, 480, wsOutputWindow::kErrorColour), 20) << "the Error line is drawn in 0xEE1111";
    // The box of 60 by 100 below "Game" is measured with the menu closed first, since something
    // else may already cover part of it. The open menu then has to add more than 2000 of its 6000
    // pixels, whatever the starting count was.
    const int belowGame = 60 * 100 - count(closed, 0, 30, 60, 130, 0);

    // setMouse states where the mouse is and whether its button is down, so a frame is drawn while
    // it is down. Setting it up again at once would leave no frame that saw the press.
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

// This overlay reaches the renderer through enFrameOverlay::install, not setOverlay. The fixture's
// own is taken off first, so the bar's pixels can come from the installed one alone. Its font
// follows the device: there after a frame, gone after setVideoMode, there again after the next
// frame, and gone after stopDevice.
TEST_F(DevOverlayPicture, TheInstalledOverlayOutlivesARebuiltRendererAndLetsGoOfItsFontWithTheDevice) {
    enRenderSystem& rs = enRenderSystem::instance();
    rs.sceneRenderer->setOverlay(nullptr);
    wsWindow mainWindow;
    wsMainMenu().build(mainWindow);
    wsDevOverlay installed;
    // The overlay is given the window and not its menu, because build() replaces the menu while
    // the window stays. A pointer to the first menu would not follow the rebuild further down.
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
    // The installed overlay is a local of this test, so it is taken out before it goes out of
    // scope. The device is then started once more because TearDown releases the fixture's
    // resources and expects a device to be there.
    enFrameOverlay::install(nullptr);
    ASSERT_TRUE(rs.startDevice(WS_NO_WINDOW));
    overlay.reset();  // the fixture's overlay was never drawn on the new device
}

// The same menu is opened as in the first test, but along the application's own path: messages are
// posted to the scripted platform, taken by the message pump and handed to the overlay that wsApp
// installed. The red line likewise comes through the text sink and not from addText.
TEST_F(DevOverlayPicture, WindowMessagesOpenTheGamesMenuAndTheTextSinkFillsTheOutputWindow) {
    enRenderSystem& rs = enRenderSystem::instance();
    rs.sceneRenderer->setOverlay(nullptr);
    wsApp& app = wsApp::instance();
    app.installOverlay();
    ASSERT_TRUE(app.overlay());
    // Posts one message and pumps one, so the two stay in step. The && first demands that a
    // message was taken and then that it was handled; handled starts as false, so an untouched
    // flag cannot pass.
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
    // handleInput answers whether the overlay kept the message. With the menu open it keeps a move
    // to (15, 40), below the bar, while the key W is left over for others because no text field is
    // being edited.
    EXPECT_TRUE(app.overlay()->handleInput(WS_MSG_MOUSEMOVE, 0, wsMakeLParam(15, 40))) << "the open menu takes the mouse";
    EXPECT_FALSE(app.overlay()->handleInput(WS_MSG_KEYDOWN, 'W', 0)) << "no text field has the keyboard";
    // wsApp is a singleton that outlives the fixture, so the test itself undoes installOverlay.
    // Both the overlay and the text sink must be null afterwards, and the windows are closed as
    // well.
    app.removeOverlay();
    EXPECT_EQ(enFrameOverlay::installed(), nullptr);
    EXPECT_EQ(textSink(), nullptr);
    app.outputWindow().close();
    app.mainWindow().close();
}

// Every part's animation set: three animations of a second.
struct ThreeAnimations : enAnimSetLookup {
    enAnimationSet set;
    ThreeAnimations() {
        set.animations = std::make_unique<enAnimationList>();
        for (const char* n : {"turnleft", "turnright", "cheer"}) {
            enAnimation a;
            a.name = enName(n);
            a.frameCount = 30;
            a.framesPerSecond = 30;
            set.animations->entries.push_back(std::move(a));
        }
    }
    // Answers the same set for whatever reference is asked, so the paths the test uses need no
    // files behind them. The comma only marks ref as unused; the result is &set. The set stays
    // owned by this object, which must therefore outlive its registration with enResourceServices.
    enAnimationSet* findAnimSet(const enResourceRef& ref) override { return (void)ref, &set; }
};

// Input goes to the overlay, a frame turns it into queued actions, and running those actions calls
// the mixer's handlers, which change the channel's weight. The test follows that whole path and
// compares both ends: the pixels and boxes drawn, and the weights in the channel set.
TEST_F(DevOverlayPicture, TheAnimationMixersControlsAreDrawnAndTheMouseAndKeysChangeALayersWeight) {
    ThreeAnimations sets;
    enResourceServices::instance().setAnimationSets(&sets);
    // mixer.open() is passed no entity, so it has to find this one. Name, channel set and the
    // manager's update therefore all come before the mixer is opened.
    enEgg* entity = new enEgg();
    entity->setName(enName("AnimationMixer_Entity"));
    entity->part3d()->setModel(enResourceRef::fromPath("figures/walker"));
    entity->part3d()->setAnimationSet(enResourceRef::fromPath("drivers/anims/turnleft"));
    auto* channels = new enAnimChannelSet();
    entity->setAnimation(channels);
    // Layer 1 starts enabled at 0.5, so its grab has a place that differs from layer 0's, and the
    // later click at its left end has a weight to bring down to 0.
    channels->channels[1].setEnabled(1);
    channels->channels[1].setAnimation(enName("turnright"));
    channels->channels[1].setWeight(0.5f);
    enEggManager::instance().update();
    wsAnimationMixer mixer;
    ASSERT_TRUE(mixer.open(WS_NO_WINDOW));
    overlay->setEditors({&mixer});

    frame();
    const std::vector<uint32_t> shown = frame("dev_overlay_mixer.png");
    struct Box {
        float l = 0, t = 0, r = 0, b = 0;
    };
    // Uses EXPECT because a lambda that returns a value cannot use ASSERT. It asks for the box
    // anew at each call, so the answer belongs to the latest frame.
    auto box = [this](int id) {
        Box b;
        EXPECT_TRUE(overlay->controlRect(id, b.l, b.t, b.r, b.b)) << "control " << id << " drawn";
        return b;
    };
    // The rows of layer combo, weight slider and Auto-Blend, then the speeds, top to bottom, inside the frame.
    float above = 0.0f;
    for (int i = 0; i < wsAnimationMixer::kLayers; ++i) {
        const Box c = box(wsAnimationMixer::LAYER_COMBO + i), w = box(wsAnimationMixer::WEIGHT_SLIDER + i), a = box(wsAnimationMixer::AUTO_BLEND + i);
        EXPECT_GT(c.t, above) << "layer " << i;
        EXPECT_LT(c.r, w.l) << "layer " << i;
        EXPECT_LT(w.r, a.l) << "layer " << i;
        EXPECT_LT(a.r, 640.0f) << "layer " << i;
        above = c.b;
    }
    EXPECT_GT(box(wsAnimationMixer::SPEED_COMBO).t, above);
    EXPECT_GT(box(wsAnimationMixer::SPEED_COMBO + 1).t, box(wsAnimationMixer::SPEED_COMBO).b);
    EXPECT_LT(box(wsAnimationMixer::SPEED_COMBO + 1).b, 480.0f);
    // Each control is drawn: no more than a fifth of its box is the cleared frame.
    for (int id : {20, 21, 22, 23, 30, 31, 32, 33, 50, 51, 52, 53}) {
        // The box is taken in by one pixel on each side to leave out its edge. For a box of 100 by
        // 20 the inner area is 98 * 18 = 1764, so 352 cleared pixels pass (1760) and 353 do not
        // (1765).
        const Box b = box(id);
        const int x0 = int(b.l) + 1, y0 = int(b.t) + 1, x1 = int(b.r) - 1, y1 = int(b.b) - 1;
        EXPECT_LT(count(shown, x0, y0, x1, y1, 0) * 5, (x1 - x0) * (y1 - y0)) << "control " << id;
    }
    // The weight sliders' grabs stand where the weights are: layer 0 at the left end, layer 1 in the middle.
    auto grabColumn = [&shown](const Box& b) {
        // The grab is the column with the most plain grey pixels (the value's text is white).
        int best = -1, most = 0;
        // Counts in each column the pixels whose three channels are equal and between 0x60 and
        // 0xC0. The strict comparison below keeps the leftmost of equal columns, so the answer
        // lies near the grab's left edge, which the tolerance of 0.15 allows for. A best column of
        // 150 in a box from 100 to 200 gives 0.5.
        for (int x = int(b.l) + 1; x < int(b.r) - 1; ++x) {
            int n = 0;
            for (int y = int(b.t) + 1; y < int(b.b) - 1; ++y) {
                const uint32_t p = shown[size_t(y) * 640 + size_t(x)];
                const uint32_t red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
                n += red == green && green == blue && red >= 0x60 && red <= 0xC0;
            }
            if (n > most) most = n, best = x;
        }
        return (float(best) - b.l) / (b.r - b.l);
    };
    EXPECT_LT(grabColumn(box(wsAnimationMixer::WEIGHT_SLIDER)), 0.2f);
    EXPECT_NEAR(grabColumn(box(wsAnimationMixer::WEIGHT_SLIDER + 1)), 0.5f, 0.15f);

    // A frame follows each message, so that move, press and release are seen one at a time and not
    // as one final state.
    auto send = [this](uint32_t message, uintptr_t wParam, float x, float y) {
        overlay->handleInput(message, wParam, wsMakeLParam(int(x), int(y)));
        frame();
    };
    // The overlay queues what a control did and does not call the editor while drawing. Until the
    // taken actions are called here, the mixer and its channels keep their old values. The frame
    // afterwards shows the new ones.
    auto runActions = [this] {
        for (auto& action : overlay->takeEditorActions()) action();
        frame();
    };
    // A click at either end of a slider sets that layer's weight through the mixer's own handler.
    const struct {
        int layer;
        bool rightEnd;
        float weight;
    } clicks[] = {{0, true, 1.0f}, {1, false, 0.0f}};
    for (const auto& c : clicks) {
        const Box b = box(wsAnimationMixer::WEIGHT_SLIDER + c.layer);
        // The click lands one pixel inside the end of the slider, yet the weight has to come out
        // as exactly 1 or 0. The slider counts 50 steps, so a weight of 1 stands at position 50.
        const float x = c.rightEnd ? b.r - 1.0f : b.l + 1.0f, y = (b.t + b.b) * 0.5f;
        send(WS_MSG_MOUSEMOVE, 0, x, y);
        send(WS_MSG_LBUTTONDOWN, 0, x, y);
        send(WS_MSG_LBUTTONUP, 0, x, y);
        runActions();
        EXPECT_EQ(channels->channels[c.layer].weight, c.weight) << "layer " << c.layer;
        EXPECT_EQ(mixer.sliderPosition(c.layer), int32_t(c.weight * 50.0f)) << "layer " << c.layer;
    }
    EXPECT_EQ(channels->channels[2].weight, 0.0f) << "the other layers keep theirs";

    // Keys: a click with Ctrl held makes layer 2's slider a text field; "20" and Enter give 0.4.
    {
        const Box b = box(wsAnimationMixer::WEIGHT_SLIDER + 2);
        const float x = (b.l + b.r) * 0.5f, y = (b.t + b.b) * 0.5f;
        send(WS_MSG_MOUSEMOVE, 0, x, y);
        send(WS_MSG_KEYDOWN, WS_VK_CONTROL, x, y);
        send(WS_MSG_LBUTTONDOWN, 0, x, y);
        send(WS_MSG_LBUTTONUP, 0, x, y);
        send(WS_MSG_KEYUP, WS_VK_CONTROL, x, y);
        EXPECT_TRUE(overlay->wantsTextInput());
        // The actions taken here are dropped, so that the runActions below runs only what the
        // typed text caused. The typed 20 is a slider position, and 20 of 50 steps is the weight
        // 0.4.
        overlay->takeEditorActions();  // nothing moved yet
        send(WS_MSG_CHAR, '2', x, y);
        send(WS_MSG_CHAR, '0', x, y);
        send(WS_MSG_KEYDOWN, WS_VK_RETURN, x, y);
        send(WS_MSG_KEYUP, WS_VK_RETURN, x, y);
        runActions();
        EXPECT_FLOAT_EQ(channels->channels[2].weight, 0.4f);
        EXPECT_EQ(mixer.sliderPosition(2), 20);
    }

    // Auto-Blend on layer 3 starts its fade in on the mixer's timer.
    {
        const Box b = box(wsAnimationMixer::AUTO_BLEND + 3);
        const float x = (b.l + b.r) * 0.5f, y = (b.t + b.b) * 0.5f;
        send(WS_MSG_MOUSEMOVE, 0, x, y);
        send(WS_MSG_LBUTTONDOWN, 0, x, y);
        send(WS_MSG_LBUTTONUP, 0, x, y);
        EXPECT_FALSE(mixer.timerRunning()) << "actions run after the frame";
        runActions();
        EXPECT_TRUE(mixer.timerRunning());
        EXPECT_EQ(mixer.fade(3), 1);
    }

    mixer.close();
    // controlRect speaks of what was drawn, so a frame has to pass after close() before it can
    // answer false.
    frame();
    float l, t, r, b;
    EXPECT_FALSE(overlay->controlRect(wsAnimationMixer::WEIGHT_SLIDER, l, t, r, b)) << "a closed mixer is not drawn";
    // The entity goes before the animation sets are unregistered, since it still refers to them,
    // and the local lookup is unregistered before it goes out of scope.
    enGame::instance().reset();
    enEggManager::instance().update();
    enResourceServices::instance().setAnimationSets(nullptr);
}

// An editor's list drawn by the overlay: a mouse click on a row selects it in the editor's own
// handlers; the picked row shows the selection's highlight, the others their text on the frame.
TEST_F(DevOverlayPicture, MarkerAndParticleEditorsListsAreDrawnAndAClickedRowSelectsInTheEditor) {
    // Both registries are shared by the process, and the cases below count on exact rows:
    // CentreLine as row 0 of the lists with three markers, and "smoke" as row 1 of three particle
    // records. Leftover entries would shift those rows.
    enMarkerListRegistry::instance().clear();
    for (const auto& [name, xs] : {std::pair<const char*, std::vector<float>>{"CentreLine", {0, 10, 20}}, {"StartArea", {5}}}) {
        enMarkerList* list = enMarkerListRegistry::instance().create(enName(name));
        for (float x : xs) list->append(enMarker{x, 0, 0, 0, 0, 0});
    }
    enParticleRecords::instance().clear();
    for (const char* name : {"dust", "smoke", "spark"}) {
        enParticleRecord r;
        r.name = enName(name);
        enParticleRecords::instance().addOrReplace(r);
    }
    wsMarkerEditor markers;
    wsParticleEditor particles;
    struct Box {
        float l = 0, t = 0, r = 0, b = 0;
    };
    auto rowBox = [this](const wsToolWindow& editor, int list, int32_t row) {
        Box b;
        EXPECT_TRUE(overlay->rowRect(editor, list, row, b.l, b.t, b.r, b.b)) << "list " << list << " row " << row << " drawn";
        return b;
    };
    // Clicks the middle of the box. The move comes first so that the pointer is over the row
    // before the press, and each of the three messages gets its own frame.
    auto click = [this](const Box& b) {
        const int x = int(b.l + b.r) / 2, y = int(b.t + b.b) / 2;
        for (uint32_t m : {WS_MSG_MOUSEMOVE, WS_MSG_LBUTTONDOWN, WS_MSG_LBUTTONUP}) {
            overlay->handleInput(m, 0, wsMakeLParam(x, y));
            frame();
        }
    };
    auto runActions = [this] {
        const auto actions = overlay->takeEditorActions();
        EXPECT_FALSE(actions.empty()) << "the click reached an action";
        for (auto& action : actions) action();
    };
    // Pixels of the row's box (inset by one) that are not the cleared frame.
    auto lit = [](const std::vector<uint32_t>& px, const Box& b) {
        // Answers the share of drawn pixels from 0 to 1. A row's box may reach past the frame's
        // edge and count() does not clip, so the right and bottom are held to 640 and 480.
        const int x0 = int(b.l) + 1, y0 = int(b.t) + 1, x1 = std::min(int(b.r) - 1, 640), y1 = std::min(int(b.b) - 1, 480);
        return double((x1 - x0) * (y1 - y0) - count(px, x0, y0, x1, y1, 0)) / double((x1 - x0) * (y1 - y0));
    };
    // A case names the editor, the list in it, how many rows that list must show and which row is
    // clicked. The before step brings the list into view, and selected asks the editor itself, not
    // the overlay. The lambdas hold references to the two editors above, which live as long as the
    // table.
    const struct Case {
        const char* what;
        wsToolWindow* editor;
        int list;
        int32_t rows, row;
        const char* picture;
        std::function<void()> before;
        std::function<bool()> selected;
    } cases[] = {
        {"marker", &markers, wsMarkerEditor::MARKERS, 3, 1, "dev_overlay_markers.png",
         // The list itself is picked by a click on its row first.
         [&] {
             // The marker rows belong to the chosen list, so CentreLine is picked first. The frame
             // before it is needed because rowBox can only find rows that have been drawn.
             frame();
             click(rowBox(markers, wsMarkerEditor::LISTS, 0));
             runActions();
             EXPECT_EQ(markers.currentList(), enName("CentreLine"));
         },
         [&] { return markers.currentMarker() == 1 && markers.markers().isItemSelected(1) && !markers.markers().isItemSelected(0); }},
        {"particle", &particles, wsParticleEditor::RECORDS, 3, 1, "dev_overlay_particles.png", [] {},
         [&] { return particles.currentName() == enName("smoke") && particles.currentRow() == 1 && particles.records().isItemSelected(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.editor->open(WS_NO_WINDOW));
        overlay->setEditors({c.editor});
        c.before();
        frame();
        for (int32_t row = 0; row < c.rows; ++row) {
            const Box b = rowBox(*c.editor, c.list, row);
            EXPECT_GT(b.r, b.l);
            EXPECT_LT(b.b, 480.0f) << "row " << row << " inside the frame";
        }
        EXPECT_FALSE(c.selected()) << "nothing chosen before the click";
        click(rowBox(*c.editor, c.list, c.row));
        EXPECT_FALSE(c.selected()) << "actions run after the frame";
        runActions();
        EXPECT_TRUE(c.selected());
        overlay->setMouse(639, 479, false);  // away from the rows: no hover colour
        frame();
        const std::vector<uint32_t> shown = frame(c.picture);
        EXPECT_GT(lit(shown, rowBox(*c.editor, c.list, c.row)), 0.8) << "the selected row is highlighted";
        // Text alone has to light between 2 and 50 percent of a row, while the selected row needs
        // more than 80. The gap between the limits keeps a row with long text from passing as a
        // highlighted one.
        for (int32_t row = 0; row < c.rows; ++row) {
            if (row == c.row) continue;
            const double l = lit(shown, rowBox(*c.editor, c.list, row));
            EXPECT_GT(l, 0.02) << "row " << row << " shows its text";
            EXPECT_LT(l, 0.5) << "row " << row << " is not highlighted";
        }
        c.editor->close();
        frame();
        float l, t, r, b;
        EXPECT_FALSE(overlay->rowRect(*c.editor, c.list, 0, l, t, r, b)) << "a closed editor is not drawn";
    }
    // The overlay lives on until TearDown while both editors are locals of this test, so it is
    // made to forget them here.
    overlay->setEditors({});
    enMarkerListRegistry::instance().clear();
    enParticleRecords::instance().reset();
    enEggManager::instance().clear();
    enBroker::instance().clear();
}

}  // namespace
