// End to end: the showroom scene from data/ in process with the real models subsystem: the CrazyBug turns
// on "car0" with its wheels and axles set from its descriptor, the driver sits in it and waves, the
// showroom camera lights the scene and places view 0; off-screen OpenGL pictures (kept under test-output/)
// probe the car's side, its front and a wheel, and the paint the race keys give it; and the executable runs
// the scene headless until SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/wsDisplayWindow.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enView.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelServices.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enResourceServices.h"
#include "engine/render/enTransformStack.h"
#include "engine/ui/enUIHooks.h"
#include "engine/ui/enUIState.h"
#include "game/gaGameHooks.h"
#include "game/ui/gaFrontendCarMoverAI.h"
#include "game/ui/gaFrontendDriverAI.h"
#include "game/ui/gaCarPaintTable.h"
#include "game/world/applyCarPaintSets.h"
#include "game/world/gaColourModifierAI.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/gameProcess.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/inputRig.h"
#include "tests/support/cabinPicture.h"
#include "tests/support/pngWriter.h"
#include "tools/animgen/anmGenShowroom.h"

namespace {

using namespace anmShowroom;

gfxSystem* recording() { return new gfxRecordingSystem({testAdapter()}); }
gfxSystem* makeGl() { return new gfxGlSystem(); }

enEgg* egg(const char* name) { return enEggManager::instance().findByName(enName(name)); }

/// The showroom scene and its profile loaded as "-loadscene showroom" would, ticked as the loop does.
class ShowroomScene : public ::testing::Test {
protected:
    explicit ShowroomScene(gfxSystem* (*device)() = recording) : m_device(device) {}
    void SetUp() override {
        wsPlatform::install(&platform);
        ASSERT_TRUE(rig.open());
        paths = std::make_unique<enPathManager>(SF_SOURCE_DIR);
        enPathManager::setInstance(paths.get());
        enGame::setFiles(&enDataFiles::instance());
        enGame::setHooks(&gaGameHooks::instance());
        gaGameHooks::instance().setStartTokens("-loadscene", "showroom");
        gfxSetSystemFactory(m_device);
        enRendererInstall();
        enModelsInstall();
        enUIHooks::install();
        enRenderSystem& rs = enRenderSystem::instance();
        testing::internal::CaptureStdout();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        const bool started = rs.startDevice(WS_NO_WINDOW);
        enGame& game = enGame::instance();
        game.loadSettings();
        ASSERT_TRUE(game.init());
        game.start();
        for (int i = 0; i < 16 && !egg("car0"); ++i) tick();
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << output;
        ASSERT_EQ(enSceneManager::instance().currentScene, enName("showroom")) << output;
        enEgg* car = egg("car0");
        ASSERT_NE(car, nullptr);
        mover = dynamic_cast<gaFrontendCarMoverAI*>(car->behaviour(0));
        ASSERT_NE(mover, nullptr);
    }
    void TearDown() override {
        gaGameHooks::instance().setStartTokens("", "");
        enGame::instance().reset();
        enEggManager::instance().update();
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
        enRenderSystem::destroy();
        enRenderSystem::setResourceMaker(nullptr);
        enResourceServices::install(nullptr);
        enModelCache::setReader(nullptr);
        gfxSetSystemFactory(nullptr);
        enGame::setHooks(nullptr);
        enGame::setFiles(nullptr);
        enPathManager::setInstance(nullptr);
        enViewSet::instance().activeViews = 1;
        wsPlatform::install(nullptr);
    }
    void tick() {
        rig.tick();
        enGame::instance().stepBegin();
        enGame::instance().stepUpdate();
        enGame::instance().stepEnd();
        enFileRequestQueue::instance().process();
    }
    /// Ticks until the car has turned `steps` times.
    void turnTo(int steps) {
        // The scene's text keeps five decimals of the speed.
        const float step = mover->rotationSpeed;
        ASSERT_NEAR(step, kTurnPerTick, 1e-5f);
        for (int i = 0; i < 400 && mover->angle < float(steps) * step - 1e-5f; ++i) tick();
        ASSERT_NEAR(mover->angle, float(steps) * step, 1e-5f);
    }

    /// Holds the key for a tick, then releases it for a tick.
    void press(int key) {
        rig.system.setKey(key, true);
        tick();
        rig.system.setKey(key, false);
        tick();
    }

    inputRig rig;
    wsScriptedPlatform platform;
    std::unique_ptr<enPathManager> paths;
    std::string output;
    gaFrontendCarMoverAI* mover = nullptr;

private:
    gfxSystem* (*m_device)();
};

TEST_F(ShowroomScene, TheCarTurnsWithItsWheelsTheDriverWavesAndTheShowroomIsLit) {
    EXPECT_EQ(output.find("no behaviour class"), std::string::npos) << output;
    EXPECT_EQ(output.find("Cannot"), std::string::npos) << output;
    turnTo(1);
    enEgg* car = egg("car0");
    EXPECT_EQ(car->part3d()->model(), enResourceRef::fromPath("vehicles\\crazybug\\car"));
    const float before = mover->angle;
    tick();
    EXPECT_NEAR(mover->angle - before, 3.14159265f / 90.0f, 1e-5) << "pi/90 a tick";

    // Wheels and axles from the descriptor: 1.3 m ahead or behind, 1.03 m out, 0.45 m down.
    const enMatrix44& T = car->part3d()->transform;
    for (int i = 0; i < 4; ++i) {
        const float s = (i & 1) ? 1.0f : -1.0f, e = i < 2 ? 1.0f : -1.0f;
        const enVector3 want = T.row(3) + T.row(0) * (s * kTrack / 2) + T.row(2) * (e * kWheelBase / 2) - T.row(1) * kRideHeight;
        for (const char* base : {"Wheel", "Axe"}) {
            enEgg* w = egg((std::string(base) + std::to_string(i)).c_str());
            ASSERT_NE(w, nullptr);
            const enVector3 at = w->part3d()->transform.row(3);
            EXPECT_NEAR(at.x, want.x, 1e-4) << base << i;
            EXPECT_NEAR(at.y, want.y, 1e-4) << base << i;
            EXPECT_NEAR(at.z, want.z, 1e-4) << base << i;
            EXPECT_EQ((w->part3d()->flags3d & EN3D_MIRRORED) != 0, (i & 1) != 0) << base << i;
        }
    }

    // The driver sits at the descriptor's seat, lowered by 0.03, with the wheel in front of him.
    enEgg* driver = egg("Driver");
    ASSERT_NE(driver, nullptr);
    auto* figure = dynamic_cast<gaFrontendDriverAI*>(driver->behaviour(0));
    ASSERT_NE(figure, nullptr);
    const float seat[3] = {kDriverPos[0], kDriverPos[1], kDriverPos[2] - 0.03f};
    const enVector3 seated = T.row(3) + T.row(0) * seat[0] + T.row(1) * seat[1] + T.row(2) * seat[2];
    tick();  // the driver follows this tick's car
    const enMatrix44& D = driver->part3d()->transform;
    const enVector3 placed = car->part3d()->transform.row(3) + car->part3d()->transform.row(0) * seat[0] +
                             car->part3d()->transform.row(1) * seat[1] + car->part3d()->transform.row(2) * seat[2];
    (void)seated;
    EXPECT_NEAR(D.m[3][0], placed.x, 1e-4);
    EXPECT_NEAR(D.m[3][1], placed.y, 1e-4);
    EXPECT_NEAR(D.m[3][2], placed.z, 1e-4);
    EXPECT_EQ(driver->part3d()->model(), enResourceRef::fromPath(kDriverModel));
    ASSERT_NE(egg("Wheel"), nullptr) << "the steering wheel from \"DriverPositions\"";
    EXPECT_EQ(egg("Wheel")->drawPriority, 13);
    ASSERT_TRUE(figure->animationSetUp) << output;
    auto* channels = dynamic_cast<enAnimChannelSet*>(driver->part3d()->animationObject());
    ASSERT_NE(channels, nullptr);
    EXPECT_EQ(channels->channels[0].animation, enName("frontwave"));
    // The wave: 16 frames at a sixth of the normal rate, 96 ticks; it moves, then pauses.
    EXPECT_NEAR(figure->waveStep, 1.0f / 96.0f, 1e-6);
    const float t0 = channels->channels[0].time;
    tick();
    EXPECT_GT(channels->channels[0].time, t0) << "waving";
    int paused = 0;
    for (int i = 0; i < 120 && figure->waveCountdown <= 0; ++i) tick();
    paused = figure->waveCountdown;
    EXPECT_GE(paused, 58);
    EXPECT_LE(paused, 119);

    // The showroom camera: lighting mode 14, the sun straight down, view 0 on the car, and fog around it.
    const enEnvironment* env = enGraphicsHooks::instance().draw->environment();
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->carried5, 14);
    const float* sun = enBroker::instance().getVec3(enName("Lights/Solar/Direction"));
    EXPECT_FLOAT_EQ(sun[1], -1.0f);
    const enView& v = enViewSet::instance().view(0);
    EXPECT_NEAR(v.transform.m[3][0], -5.613f, 1e-3);
    EXPECT_NEAR(v.transform.m[3][1], 0.990f, 1e-3);
    EXPECT_EQ(v.showroomFlag, 1);
    EXPECT_NE(enParticleRequestList::of(car), nullptr) << "the fog emitter hangs on the car";

    // The screen helper: a new prompt type slides the line down out of sight, redraws it there and brings it back.
    enEgg* helper = egg("ScreenHelper");
    ASSERT_NE(helper, nullptr);
    ASSERT_NE(helper->part2d(), nullptr);
    const float home = helper->part2d()->transform.m[3][1];
    EXPECT_FLOAT_EQ(home, float(kHelperY));
    EXPECT_TRUE(helper->part2d()->records().empty() || helper->part2d()->records()[0].indices.empty()) << "type 1: no prompt";
    enBroker::instance().setInt(enName(kHelperTypeKey), 2);
    float lowest = home;
    int back = -1;
    for (int i = 0; i < 80 && back < 0; ++i) {
        tick();
        const float y = helper->part2d()->transform.m[3][1];
        lowest = std::min(lowest, y);
        if (lowest < home && y == home) back = i;
    }
    EXPECT_FLOAT_EQ(lowest, float(kHelperY + kHelperDrop)) << "slid all the way out";
    EXPECT_GT(back, 0) << "and back home";
    size_t glyphs = 0;
    bool symbol = false;
    for (const en2dEntry& r : helper->part2d()->records()) {
        glyphs += r.indices.size();
        for (uint16_t i : r.indices) symbol |= i == 181;
    }
    EXPECT_GT(glyphs, 4u) << "the new prompt is drawn";
    EXPECT_TRUE(symbol) << "with the font's button symbol 181";
}

bool visible2d(const char* name) {
    enEgg* e = egg(name);
    return e && e->part2d() && (e->part2d()->flags2d & EN2D_VISIBLE);
}
int intKey(const char* key) { return enBroker::instance().getInt(enName(key)); }

TEST_F(ShowroomScene, SliderArrowsAndTitlesAnswerScriptedKeys) {
    constexpr int kUp = 200, kLeft = 203, kRight = 205, kDown = 208;
    tick();
    ASSERT_EQ(enUIState::instance().active(), kSliderButton);
    EXPECT_FLOAT_EQ(enBroker::instance().getFloat(enName(kSliderKey)), 0.5f);
    EXPECT_TRUE(visible2d("SliderTitle"));
    EXPECT_FALSE(visible2d("OtherTitle"));
    struct Step {
        const char* what;
        int key;
        int active;
        float value;
        int left, right;
        bool sliderTitle;
    } steps[] = {
        {"right lights a sixth cell", kRight, kSliderButton, 0.6f, 1, 1, true},
        {"left steps back", kLeft, kSliderButton, 0.5f, 1, 1, true},
        {"down to the other button", kDown, kOtherButton, 0.5f, 1, 1, false},
        {"the slider is not highlighted: right leaves it", kRight, kOtherButton, 0.5f, 1, 1, false},
        {"up to the slider again", kUp, kSliderButton, 0.5f, 1, 1, true},
    };
    for (const Step& st : steps) {
        press(st.key);
        EXPECT_EQ(enUIState::instance().active(), st.active) << st.what;
        EXPECT_NEAR(enBroker::instance().getFloat(enName(kSliderKey)), st.value, 1e-5) << st.what;
        EXPECT_EQ(intKey("Arrows/Slider_ArrowLeft"), st.left) << st.what;
        EXPECT_EQ(intKey("Arrows/Slider_ArrowRight"), st.right) << st.what;
        EXPECT_EQ(visible2d("SliderTitle"), st.sliderTitle) << st.what;
        EXPECT_EQ(visible2d("OtherTitle"), !st.sliderTitle) << st.what;
    }
    // Left down to the empty row: the left arrow goes out with the last cell.
    for (int i = 0; i < 5; ++i) press(kLeft);
    EXPECT_FLOAT_EQ(enBroker::instance().getFloat(enName(kSliderKey)), 0.0f);
    EXPECT_EQ(intKey("Arrows/Slider_ArrowLeft"), 0);
    tick();
    EXPECT_TRUE(visible2d("SliderRight"));
}

// --- pictures ---

class ShowroomPicture : public ShowroomScene {
protected:
    ShowroomPicture() : ShowroomScene(makeGl) {}
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        ShowroomScene::SetUp();
    }
    void draw(const char* picture) {
        wsDisplayWindow window;
        window.render(1.0f);
        gfxSurface* back = nullptr;
        px.assign(640 * 480, 0);
        ASSERT_EQ(enRenderSystem::instance().device()->backBuffer(0, 0, &back), GFX_OK);
        gfxLockedRect lr;
        ASSERT_EQ(back->lockRect(lr, nullptr, GFX_LOCK_READONLY), GFX_OK);
        for (int y = 0; y < 480; ++y) std::memcpy(&px[size_t(y) * 640], static_cast<uint8_t*>(lr.bits) + y * lr.pitch, 640 * 4);
        const std::string dir = ::testing::UnitTest::GetInstance()->original_working_dir();
        EXPECT_TRUE(writePng(dir + "/test-output/" + picture, lr.bits, 640, 480, uint32_t(lr.pitch)));
        back->unlockRect();
        back->release();
        for (uint32_t& p : px) p &= 0xFFFFFF;
    }
    /// The colour where a world point lands through view 0's camera set.
    bool probe(const enVector3& p, uint32_t& out) {
        const enTransformSet& s = enRenderSystem::instance().transformStack->set(0);
        enMatrix44 vp;
        enMatrix44::multiply(s.viewMatrix, s.projection, vp);
        float c[4];
        for (int k = 0; k < 4; ++k) c[k] = p.x * vp.m[0][k] + p.y * vp.m[1][k] + p.z * vp.m[2][k] + vp.m[3][k];
        if (c[3] <= 0.0f) return false;
        const int x = int(std::floor((c[0] / c[3] + 1.0f) * 0.5f * 640.0f));
        const int y = int(std::floor((1.0f - c[1] / c[3]) * 0.5f * 480.0f));
        if (x < 0 || x >= 640 || y < 0 || y >= 480) return false;
        out = px[size_t(y) * 640 + size_t(x)];
        return true;
    }
    static int r(uint32_t c) { return int((c >> 16) & 0xFF); }
    static int g(uint32_t c) { return int((c >> 8) & 0xFF); }
    static int b(uint32_t c) { return int(c & 0xFF); }
    /// 1.6 m from the car's centre along the world's z axis, 0.9 m towards the camera: just inside the car's
    /// near side (1 m out) while it shows its side, open air beside its nose once it faces the camera.
    enVector3 besideTheCar() { return egg("car0")->part3d()->transform.row(3) + enVector3{-0.9f, 0.0f, 1.6f}; }

    std::vector<uint32_t> px;
    uint32_t background = 0;
};

TEST_F(ShowroomPicture, SideThenFrontAPaintThatFollowsTheColourKeyAndARubberWheel) {
    turnTo(1);
    draw("showroomSide.png");
    uint32_t side = 0, corner = 0;
    ASSERT_TRUE(probe(besideTheCar(), side));
    background = px[5 * 640 + 5];
    corner = px[470 * 640 + 630];
    EXPECT_EQ(background, corner) << "the clear colour in two corners";
    EXPECT_NE(side, background) << std::hex << side;
    EXPECT_GT(b(side), r(side) + 30) << "sky blue paint, colour 6: " << std::hex << side;

    // The front left wheel, nearest the camera: dark rubber.
    uint32_t tyre = 0;
    // Between the hub and the rim, below the centre: the tyre's tread side.
    ASSERT_TRUE(probe(egg("Wheel0")->part3d()->transform.row(3) + enVector3{-0.2f, -0.4f, 0.0f}, tyre));
    EXPECT_LT(r(tyre) + g(tyre) + b(tyre), 3 * 90) << std::hex << tyre;
    EXPECT_LT(std::abs(r(tyre) - b(tyre)), 40) << "grey, not paint: " << std::hex << tyre;

    // Red instead: the colour key, then another car and this one again, as the car choice does; the model
    // drawn anew takes the paint.
    enBroker::instance().setInt(enName(kColourKey), 1);
    enBroker::instance().setStringByKeyText(kCarKey, "Locked");
    tick();
    EXPECT_EQ(egg("car0")->part3d()->model(), enResourceRef::fromPath("Vehicles/Cloth/cloth")) << "the locked car's cover";
    enBroker::instance().setStringByKeyText(kCarKey, kCarName);
    tick();
    draw("showroomRed.png");
    uint32_t red = 0;
    ASSERT_TRUE(probe(besideTheCar(), red));
    EXPECT_GT(r(red), b(red) + 30) << "red paint, colour 1: " << std::hex << red;

    // The colour changed while the car stays on screen, as the colour widget's painter does it: the car
    // already drawn takes the new paint.
    applyCarPaintSets(egg("car0"), 6);
    draw("showroomBlueAgain.png");
    uint32_t blue = 0;
    ASSERT_TRUE(probe(besideTheCar(), blue));
    EXPECT_GT(b(blue), r(blue) + 30) << "sky blue again, colour 6: " << std::hex << blue;

    turnTo(46);
    draw("showroomFront.png");
    uint32_t front = 0;
    ASSERT_TRUE(probe(besideTheCar(), front));
    EXPECT_EQ(front, background) << "beyond the car's side once it faces the camera: " << std::hex << front;
}

// The driver, seen side on through the car's window with and without it: seated in the cabin, its head under
// the roof, nothing of it above the roof or below the belt line.
TEST_F(ShowroomPicture, TheDriverSitsInTheCabinUnderTheRoof) {
    turnTo(1);
    draw("showroomDriver.png");
    const std::vector<uint32_t> seated = px;
    en3d* figure = egg("Driver")->part3d();
    figure->flags3d &= uint8_t(~EN3D_VISIBLE);
    draw("showroomNoDriver.png");
    figure->flags3d |= EN3D_VISIBLE;
    const sfTest::CabinPixels cabin = sfTest::cabinPixels(seated, px, egg("car0")->part3d()->transform);
    EXPECT_GT(cabin.inCabin, 200) << "the driver through the window";
    EXPECT_EQ(cabin.outside, 0) << "nothing of it above the roof, below the belt line or beside the body";
    uint32_t head = 0, without = 0;
    const enVector3 top = sfTest::onCar(egg("car0")->part3d()->transform, kDriverPos[0], kDriverPos[1] + 1.66f, kDriverPos[2] - 0.03f);
    ASSERT_TRUE(probe(top, without));
    px = seated;
    ASSERT_TRUE(probe(top, head));
    EXPECT_NE(head, without) << "the head's middle shows through the glass";
}

// The race's paint keys on the same car, as the colour modifier reads them at start: red, then (the car shown
// anew) sky blue; the side takes each colour.
TEST_F(ShowroomPicture, TheColourModifierPaintsTheCarFromTheRacePaintKeys) {
    turnTo(1);
    enBroker& broker = enBroker::instance();
    const gaCarPaintTable& table = gaCarPaintTable::instance();
    const struct {
        const char* picture;
        int colour;
        bool redder;
    } paints[] = {{"colourModifierRed.png", 1, true}, {"colourModifierBlue.png", 6, false}};
    for (const auto& p : paints) {
        enName first, second;
        ASSERT_TRUE(table.paintSetName(p.colour, 1, first) && table.paintSetName(p.colour, 2, second));
        broker.setString(enName("CarPaintSet/car0"), first.text());
        broker.setString(enName("CarPaintSet2/car0"), second.text());
        // The showroom's own colour key holds the other colour: the modifier's paint is the one seen.
        broker.setInt(enName(kColourKey), paints[p.redder ? 1 : 0].colour);
        broker.setStringByKeyText(kCarKey, "Locked");
        tick();
        broker.setStringByKeyText(kCarKey, kCarName);
        tick();
        gaColourModifierAI modifier;
        modifier.start(egg("car0"));
        EXPECT_TRUE(egg("car0")->flags & gaColourModifierAI::kPaintedFlag);
        draw(p.picture);
        uint32_t side = 0;
        ASSERT_TRUE(probe(besideTheCar(), side));
        if (p.redder)
            EXPECT_GT(r(side), b(side) + 30) << p.picture << " " << std::hex << side;
        else
            EXPECT_GT(b(side), r(side) + 30) << p.picture << " " << std::hex << side;
    }
}

// --- the executable ---

TEST(GameExecutable, RunsTheShowroomHeadlessUntilSigterm) {
    const std::string out = sfTest::expectRunsHeadlessUntilSigterm("showroom");
    EXPECT_EQ(out.find("Cannot"), std::string::npos) << out;
    EXPECT_NE(out.find("showroom.xml] has been loaded"), std::string::npos) << out;
}

}  // namespace
