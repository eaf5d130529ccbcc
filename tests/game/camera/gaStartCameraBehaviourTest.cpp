// The race start camera: marker shots, the fly-in and its end, the cut behind the car on a skip, the
// fades on "ScreenFader_StartCam", and the hand-over that clears the start camera state.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/camera/gaCamera.h"
#include "game/camera/gaStartCameraBehaviour.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaTransitionFadeAI.h"
#include "tests/support/cameraScene.h"

using sfTest::CameraScene;

namespace {
const enName kCar0("Car0");

class StartCamera : public ::testing::Test {
protected:
    void SetUp() override {
        car = scene.addCar(0, {0, 0, 0});
        hud = &scene.addHud();
        gaRaceData::instance().setStartCameraState(0, true);
        CameraScene::addMarkers("StartArea", {{-5, 0, 10}, {5, 0, 10}});
    }
    /// n shots along x: camera from (10i, 2, 0) to (10i + 1, 2, 0), looking from (10i, 0, 20) to (10i + 1, 0, 20).
    static void addShots(int markers) {
        std::vector<enVector3> m;
        for (int i = 0; i < markers; ++i) {
            const float base = 10.0f * float(i / 4);
            const enVector3 point[4] = {{base, 2, 0}, {base + 1, 2, 0}, {base, 0, 20}, {base + 1, 0, 20}};
            m.push_back(point[i % 4]);
        }
        CameraScene::addMarkers("StartCamList", m);
    }
    gaStartCameraBehaviour* make() {
        behaviour = new gaStartCameraBehaviour(kCar0, 0);
        camera.setBehaviour(behaviour);
        return behaviour;
    }
    void tick() {
        camera.update();
        camera.deactivate();
    }
    static gaTransitionFadeAI* fader() {
        enEgg* egg = enEggManager::instance().findByName(enName("ScreenFader_StartCam"));
        return egg && !egg->isDead() ? static_cast<gaTransitionFadeAI*>(egg->behaviour(0)) : nullptr;
    }
    bool state() const { return gaRaceData::instance().getStartCameraState(0); }

    CameraScene scene;
    enEgg* car = nullptr;
    sfTest::RecordingHudLayout* hud = nullptr;
    gaCamera camera;
    gaStartCameraBehaviour* behaviour = nullptr;
};
}  // namespace

TEST_F(StartCamera, MarkerListsPlayTheirShotsThenTheFlyIn) {
    const struct {
        int markers;
        std::vector<int> stageOneAt;  // the update at which the fly-in is entered
        int shotsLoaded;
    } cases[] = {
        {8, {202}, 2},  // two shots of 100 ticks each, and the tick that starts the second
        {6, {202}, 1},  // one shot, then a period with nothing left to load
        {4, {101}, 1},
    };
    for (const auto& k : cases) {
        addShots(k.markers);
        gaRaceData::instance().setStartCameraState(0, true);
        gaCamera cam;
        auto* b = new gaStartCameraBehaviour(kCar0, 0);
        cam.setBehaviour(b);
        std::vector<int> entered;
        int loads = 0;
        enVector3 lastEnd{-99, -99, -99};
        for (int u = 1; u <= 400 && entered.empty(); ++u) {
            cam.update();
            if (b->cameraEnd.x != lastEnd.x && b->stage == gaStartCameraBehaviour::kShots) ++loads, lastEnd = b->cameraEnd;
            cam.deactivate();
            if (b->stage == gaStartCameraBehaviour::kFlyIn) entered.push_back(u);
        }
        EXPECT_EQ(entered, k.stageOneAt) << k.markers;
        EXPECT_EQ(loads, k.shotsLoaded) << k.markers;
    }
}

TEST_F(StartCamera, AShotCutsToItsFirstMarkerAndRunsToItsEndIn100Ticks) {
    addShots(4);
    make();
    tick();
    EXPECT_NEAR(camera.current.position.x, 0.01f, 1e-6f) << "the start marker, one step along";
    EXPECT_EQ(camera.current.position.y, 2.0f);
    for (int t = 0; t < 99; ++t) tick();
    EXPECT_NEAR(behaviour->cameraPoint.x, 1.0f, 1e-4f) << "at the end marker after 100 steps";
    EXPECT_FLOAT_EQ(camera.positionWeights[0], 0.5f);
    ASSERT_NE(fader(), nullptr);
    EXPECT_FLOAT_EQ(fader()->endColour[3], 1.0f) << "faded out from tick 80";
}

TEST_F(StartCamera, SkipCutsBehindTheCarAndEndsOnTheThirdTick) {
    addShots(8);
    enBroker::instance().setBool(enName("Race/SkipStartCam"), true);
    make();
    tick();
    // The car-frame point of (0, 1.2, -(2 + 3)): the height doubled along world x and y.
    EXPECT_FLOAT_EQ(camera.current.position.x, 2.4f);
    EXPECT_FLOAT_EQ(camera.current.position.y, 2.4f);
    EXPECT_FLOAT_EQ(camera.current.position.z, -5.0f);
    EXPECT_TRUE(state());
    tick();
    EXPECT_TRUE(state());
    tick();
    EXPECT_FALSE(state());
    EXPECT_EQ(fader(), nullptr) << "the fade entity goes with the sequence";
    ASSERT_FALSE(hud->calls.empty());
    EXPECT_EQ(hud->calls.back(), "commonActive 1");
    const enVector3 before = camera.current.position;
    tick();
    EXPECT_EQ(camera.current.position.z, before.z) << "nothing more once the state is false";
}

TEST_F(StartCamera, TheFlyInEndsWhenTheCameraArrivesOrOvershoots) {
    make();  // no "StartCamList": straight to the fly-in
    tick();
    ASSERT_EQ(behaviour->stage, gaStartCameraBehaviour::kFlyIn);
    const enVector3 end = behaviour->cameraEnd;
    // The end point: the car-frame point of (5, 1.2, -(2 + 5)).
    EXPECT_FLOAT_EQ(end.x, 5.0f + 2.4f);
    EXPECT_FLOAT_EQ(end.y, 2.4f);
    EXPECT_FLOAT_EQ(end.z, -7.0f);
    // The behaviour measures from the camera's position of the tick before.
    std::vector<float> d;
    int ended = -1;
    for (int t = 0; t < 2000 && ended < 0; ++t) {
        tick();
        d.push_back((end - camera.current.position).length());
        if (behaviour->stage == gaStartCameraBehaviour::kEnd) ended = t;
    }
    ASSERT_GT(ended, 10);
    const float last = d[size_t(ended) - 1], before = d[size_t(ended) - 2];
    EXPECT_TRUE(last < 0.07f || last > before) << last << " after " << before;
    EXPECT_LT(last, 0.2f) << "near the end point";
    tick();
    EXPECT_FALSE(state());
}

TEST_F(StartCamera, AFlyInThatOvershootsEndsAtOnce) {
    make();
    tick();
    const enVector3 end = behaviour->cameraEnd;
    // Far too fast: the next target lies as far beyond the end as the start lay before it.
    behaviour->cameraSpeed = 2.0f * (end - behaviour->cameraPoint).length();
    std::vector<float> d;
    int ended = -1;
    for (int t = 0; t < 10 && ended < 0; ++t) {
        tick();
        d.push_back((end - camera.current.position).length());
        if (behaviour->stage == gaStartCameraBehaviour::kEnd) ended = t;
    }
    // The behaviour measures from the camera's position of the tick before: it ends on the tick after
    // the distance first grew.
    ASSERT_EQ(ended, 2);
    EXPECT_GT(d[1], d[0]);
}

TEST_F(StartCamera, AStartAreaOfOneMarkerGoesBehindTheCar) {
    CameraScene::addMarkers("StartArea", {{0, 0, 10}});
    addShots(8);
    make();
    tick();
    EXPECT_EQ(behaviour->stage, gaStartCameraBehaviour::kBehindCar);
    EXPECT_FLOAT_EQ(camera.current.position.z, -5.0f);
    tick();
    tick();
    EXPECT_FALSE(state());
}

TEST_F(StartCamera, NothingRunsWhileTheStateIsFalseAndActivationRestarts) {
    addShots(8);
    gaRaceData::instance().setStartCameraState(0, false);
    make();
    tick();
    EXPECT_FALSE(behaviour->started);
    gaRaceData::instance().setStartCameraState(0, true);
    tick();
    EXPECT_TRUE(behaviour->started);
    for (int t = 0; t < 150; ++t) tick();
    EXPECT_EQ(behaviour->shotIndex, 4);
    camera.activate();
    EXPECT_EQ(behaviour->stage, gaStartCameraBehaviour::kShots);
    EXPECT_EQ(behaviour->shotIndex, 0);
    EXPECT_FALSE(behaviour->started);
}
