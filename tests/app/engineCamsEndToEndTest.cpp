// End to end: the "enginecams" scene from data/ with its profile, in process on the recording device: the
// hub turns the car, four engine cameras ride with it over 600 ticks (follow behind the car and out of the
// ground, the marker list cutting from marker to marker, the rotate camera above the ground, the orbit
// camera looking down), open editors freeze all but the orbit camera, the panel's widgets draw and its
// mover reaches B; and the executable headless on the scene until SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/camera/enCameraHooks.h"
#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enView.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enModelServices.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/render/enRenderer.h"
#include "engine/ui/enUIHooks.h"
#include "engine/ui/enUIState.h"
#include "game/gaGameHooks.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/gameProcess.h"
#include "tests/support/gfxTestAdapters.h"
#include "tools/animgen/anmGenEngineCams.h"

namespace {

using namespace anmEngineCams;

gfxSystem* recording() { return new gfxRecordingSystem({testAdapter()}); }

enEgg* egg(const char* name) { return enEggManager::instance().findByName(enName(name)); }
enVector3 eyeOf(int view) { return enViewSet::instance().view(view).transform.row(3); }

class EngineCamsScene : public ::testing::Test {
protected:
    void SetUp() override {
        wsPlatform::install(&platform);
        paths = std::make_unique<enPathManager>(SF_SOURCE_DIR);
        enPathManager::setInstance(paths.get());
        enPhysicsHooks::install();  // the game's settings name the surface-type records
        enUIHooks::install();
        enCameraHooks::install();
        enGame::setFiles(&enDataFiles::instance());
        enGame::setHooks(&gaGameHooks::instance());
        gaGameHooks::instance().setStartTokens("-loadscene", "enginecams");
        gfxSetSystemFactory(recording);
        enRendererInstall();
        enModelsInstall();
        enRenderSystem& rs = enRenderSystem::instance();
        testing::internal::CaptureStdout();
        rs.displayModes->setFullscreen(false);
        rs.displayModes->setResolution(640, 480, 0);
        rs.displayModes->setColourBits({-1, -1, -1, -1, -1, 32});
        const bool started = rs.startDevice(WS_NO_WINDOW);
        enGame& game = enGame::instance();
        game.loadSettings();
        const bool initialised = game.init();
        if (initialised) game.start();
        for (int i = 0; initialised && i < 16 && !egg("Rider"); ++i) tick();
        tick();
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started) << output;
        ASSERT_TRUE(initialised) << output;
        ASSERT_EQ(enSceneManager::instance().currentScene, enName("enginecams")) << output;
        ASSERT_NE(egg("Rider"), nullptr) << output;
    }
    void TearDown() override {
        gaGameHooks::instance().setStartTokens("", "");
        enGame::instance().reset();
        enEggManager::instance().update();
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
        enRenderSystem::destroy();
        gfxSetSystemFactory(nullptr);
        enGame::setHooks(nullptr);
        enGame::setFiles(nullptr);
        enPathManager::setInstance(nullptr);
        wsPlatform::install(nullptr);
    }
    void tick() {
        enGame::instance().stepBegin();
        enGame::instance().stepUpdate();
        enGame::instance().stepEnd();
        enFileRequestQueue::instance().process();
    }
    /// The marker of "CameraList" at the point, or -1.
    static int markerAt(const enVector3& p) {
        const enMarkerList* list = enMarkerListRegistry::instance().find(enName("CameraList"));
        if (!list) return -1;
        for (size_t i = 0; i < list->size(); ++i) {
            const enMarker& m = *list->at(i);
            if ((p - enVector3{m.x, m.y, m.z}).length() < 0.001f) return int(i);
        }
        return -1;
    }

    wsScriptedPlatform platform;
    std::unique_ptr<enPathManager> paths;
    std::string output;
};

TEST_F(EngineCamsScene, FourCamerasFollowTheTurningCarForSixHundredTicks) {
    EXPECT_EQ(output.find("no behaviour class"), std::string::npos) << output;
    EXPECT_FALSE(sfTest::hasErrorLine(output)) << output;
    EXPECT_EQ(enViewSet::instance().activeViews, 4) << "the orbit camera on view 3 opens four views";
    enEgg* rider = egg("Rider");
    int cuts = 0, markerChanges = 0, lastMarker = -2, behind = 0, ahead = 0;
    float lowestFollow = 1e9f, lowestRotate = 1e9f, travelled = 0;
    enVector3 lastCar = rider->part3d()->transform.row(3);
    for (int t = 0; t < 600; ++t) {
        tick();
        const enMatrix44& car = rider->part3d()->transform;
        const enVector3 P = car.row(3), forward = car.row(2);
        const float step = (P - lastCar).length();
        EXPECT_NEAR(step, kRiderOut * 36.0f / 30.0f * 3.14159265f / 180.0f, 0.01f) << t << ": the car keeps its pace";
        if (enVector3::dot(P - lastCar, forward) > 0) travelled += step;
        lastCar = P;
        EXPECT_NEAR((P - enVector3{kHubX, kHubY, kHubZ}).length(), kRiderOut, 0.01f) << t;

        const enVector3 e0 = eyeOf(0);
        (enVector3::dot(e0 - P, forward) < 0 ? behind : ahead) += 1;
        lowestFollow = std::min(lowestFollow, e0.y);

        const enView& v1 = enViewSet::instance().view(1);
        const int m = markerAt(v1.transform.row(3));
        EXPECT_GE(m, 0) << t << ": view 1's eye stands on a marker";
        if (m != lastMarker && lastMarker != -2) {
            ++markerChanges;
            if (v1.cut) ++cuts;
        }
        lastMarker = m;
        lowestRotate = std::min(lowestRotate, eyeOf(2).y);
        const enMatrix44& v3 = enViewSet::instance().view(3).transform;
        EXPECT_NEAR(v3.m[2][1], 1.0f, 1e-4) << t << ": view 3 looks straight down";
        EXPECT_NEAR(eyeOf(3).y - P.y, 18.0f, 1e-3) << t;
    }
    EXPECT_NEAR(travelled, 2 * 2 * 3.14159265f * kRiderOut, 1.0f) << "two turns, driven forwards";
    EXPECT_EQ(ahead, 0) << "view 0's eye stays behind the car";
    EXPECT_GT(lowestFollow, 0.5f) << "and out of the ground, whose road lies at 0";
    EXPECT_GE(markerChanges, 10) << "the car passes the six markers twice";
    EXPECT_EQ(cuts, markerChanges) << "every change of marker cuts";
    EXPECT_GE(lowestRotate, 1.0f - 1e-4f) << "the rotate camera keeps a metre over the ground plane";
}

TEST_F(EngineCamsScene, OpenEditorsFreezeEveryViewButTheOrbit) {
    for (int t = 0; t < 30; ++t) tick();
    enMatrix44 before[4];
    for (int v = 0; v < 4; ++v) before[v] = enViewSet::instance().view(v).transform;
    enBroker::instance().setInt(enUIState::keyEditorsOpen(), 1);
    for (int t = 0; t < 10; ++t) tick();
    for (int v = 0; v < 3; ++v)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) EXPECT_EQ(enViewSet::instance().view(v).transform.m[r][c], before[v].m[r][c]) << "view " << v;
    EXPECT_GT((eyeOf(3) - before[3].row(3)).length(), 1.0f) << "the orbit camera runs on";
    enBroker::instance().setInt(enUIState::keyEditorsOpen(), 0);
    tick();
    EXPECT_GT((eyeOf(0) - before[0].row(3)).length(), 1.0f) << "closed again, the follow camera moves";
}

TEST_F(EngineCamsScene, PanelWidgetsDrawAndTheMoverReachesB) {
    // The glyphs or images an entity draws, and the runs (records holding any) they come in.
    const auto glyphs = [](const char* name, bool runs = false) {
        enEgg* e = egg(name);
        int n = 0;
        if (e && e->part2d())
            for (const en2dEntry& r : e->part2d()->records()) n += runs ? int(!r.indices.empty()) : int(r.indices.size());
        return n;
    };
    bool reachedB = false;
    float farthest = 0;
    for (int t = 0; t < 600 && !reachedB; ++t) {
        tick();
        const float* row = egg("Mover")->part2d()->transform.m[3];
        farthest = std::max(farthest, row[0]);
        reachedB = std::fabs(row[0] - kMoverB.x) < 1e-3f && std::fabs(row[1] - kMoverB.y) < 1e-3f;
    }
    EXPECT_TRUE(reachedB) << "farthest x " << farthest;
    EXPECT_EQ(glyphs("TileBox"), kTileBoxW * kTileBoxH) << "corner, edges, corner in each row";
    EXPECT_EQ(glyphs("TileBox", true), kTileBoxH);
    EXPECT_EQ(glyphs("Gradient", true), 1 + kLevel) << "the background and the lit cells";
    EXPECT_EQ(glyphs("Browser", true), 2 * kBrowserRows) << "each row and its shadow";
    EXPECT_EQ(glyphs("Image"), 1);
    EXPECT_EQ(egg("Image")->part2d()->current().resource, enResourceRef::fromPath((std::string(kDigitBank) + "_1").c_str()))
        << "image 6 is image 2 of the second bank of four";
    EXPECT_EQ(glyphs("Title"), int(std::char_traits<char>::length(kTitle)));
    EXPECT_EQ(glyphs("Value"), 1) << "the value 3";
}

TEST(GameExecutable, RunsTheEngineCamsSceneHeadlessUntilSigterm) {
    sfTest::GameProcess game("enginecams");
    ASSERT_TRUE(game.started());
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_TRUE(game.running()) << "the game ended early\n" << game.output();
    const int status = game.stop(SIGTERM);
    ASSERT_NE(status, -1) << "the game did not end on SIGTERM";
    const std::string out = game.output();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_FALSE(sfTest::hasErrorLine(out)) << out;
    EXPECT_EQ(out.find("no behaviour class"), std::string::npos) << out;
    EXPECT_NE(out.find("enginecams.xml] has been loaded"), std::string::npos) << out;
}

}  // namespace
