// The race cameras in the world update with a race start: the start shots of "StartCamList", the fly-in
// and the hand-over to the countdown, the trail camera behind a driving car, stepping through the list,
// looking back, and the attract race's television shots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/camera/gaAttractCameraManager.h"
#include "game/camera/gaCameraDirectorAI.h"
#include "game/camera/gaRaceCameraManager.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaRaceStarterAI.h"
#include "tests/support/cameraScene.h"

using sfTest::CameraScene;

namespace {
enBroker& broker() { return enBroker::instance(); }

// Two shots along the start straight (x = 0, cars from z = 0 on): each from a camera start to a camera
// end, looking from a look start to a look end.
const std::vector<enVector3> kShots{{-12, 3, -20}, {-12, 3, 20}, {0, 1, -10}, {0, 1, 10},
                                    {12, 6, 40},   {8, 2, 10},   {0, 1, 20},  {0, 1, 0}};

// Builds the track and the cars but no director: a test first sets the broker switches it needs,
// then calls start(), and only then tick(). The googletest fixture is made anew for each test, so
// cars and director carry nothing over.
class RaceCamerasWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The cars stand on the z axis at 0, 10, 20 and 30, facing +z. Car 0 alone gets 1 as the
        // last argument, and it is the one that drive() moves and the tests watch.
        for (int i = 0; i < 4; ++i) cars.push_back(scene.addCar(i, {0, 0, 10.0f * float(i)}, {0, 0, 1}, i == 0 ? 1 : 2));
        scene.addLandscape();
        CameraScene::addMarkers("StartArea", {{-5, 0, 40}, {5, 0, 40}});
        CameraScene::addMarkers("StartCamList", kShots);
        CameraScene::addMarkers("Cameras", {{-10, 2, 0}, {10, 1, 60}, {-10, 3, 120}, {10, 2, 180}});
        CameraScene::addMarkers("CentreLine", {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {50, 0, 200}, {50, 0, 0}});
        gaRaceData& race = gaRaceData::instance();
        race.setNumCars(4);
        race.setTotalNumCars(4);
        race.setNumPlayers(1);
        // The bounds checked after projectToScreen, 640 across and 480 down, are those of this
        // viewport; change them together.
        enViewSet::instance().view(0).setViewport(0, 0, 640, 480);
    }
    void start() {
        enEgg* starter = new enEgg();
        starter->setName(enName("RaceStarter"));
        starter->tickPriority = 5;
        starter->setBehaviour(0, new gaRaceStarterAI());
        auto* d = new gaCameraDirectorAI();
        enXmlNode props(enName("gaCameraDirectorAI"));
        enPropertyList(&props).writeInt("Camera ID", 0);
        enEgg* egg = new enEgg();
        egg->setName(enName("CameraDirector0"));
        // The properties are read before setBehaviour, so the director has its camera ID by the
        // time the egg holds it. The ID 0 shows up later in view 0 and in the Camera0 keys.
        d->readProperties(egg, &props);
        egg->setBehaviour(0, d);
        director = d;
    }
    /// One tick: the world update, then the engine's view step.
    void tick() {
        // Last tick's views are stored before anything moves, and the views are updated after the
        // eggs, so eye() read after a tick reflects that tick's update.
        enViewSet::instance().storePreviousAll();
        enEggManager::instance().update();
        enViewSet::instance().updateAll();
    }
    enVector3 eye() const { return enViewSet::instance().view(0).transform.row(3); }
    // Null when the director runs another kind of manager, as in an attract race. It reads through
    // director, so start() must have run.
    gaRaceCameraManager* race() const { return dynamic_cast<gaRaceCameraManager*>(director->manager()); }
    /// Car 0 moved on along +z by the step, its output record saying so.
    void drive(float step) {
        // The step is added to the car's present position, so calls add up: 150 calls with 0.3
        // carry it 45 units.
        const enVector3 p = cars[0]->part3d()->transform.row(3);
        CameraScene::place(cars[0], {p.x, p.y, p.z + step}, {0, 0, 1});
        // The speed is derived from the step, 0.3 giving 9.0, so that the output record agrees
        // with the movement.
        scene.output(0).block.forwardSpeed = step * 30.0f;
    }

    CameraScene scene;
    std::vector<enEgg*> cars;
    // Null until start() sets it. The egg made there holds the director; the fixture only looks at
    // it and does not delete it.
    gaCameraDirectorAI* director = nullptr;
};

float distance(const enVector3& a, const enVector3& b) { return (a - b).length(); }
}  // namespace

TEST_F(RaceCamerasWorld, TheStartShotsTheFlyInThenTheCountdownAndTheChaseCamera) {
    start();
    ASSERT_NE(race(), nullptr);
    EXPECT_TRUE(gaRaceData::instance().getStartCameraState(0));
    bool atShot0 = false, atShot1 = false;
    int cleared = -1, released = -1;
    // Ends at the first tick that finds the start lock off. The 700 is a ceiling: a race that is
    // never released leaves released at -1 and fails the ASSERT_GT below instead of looping on.
    for (int t = 1; t <= 700 && released < 0; ++t) {
        tick();
        atShot0 |= distance(eye(), kShots[0]) < 0.5f;
        // Each shot takes four markers, so index 4 is the camera start of the second one, at (12,
        // 6, 40). The result is or-ed in because the camera moves on, and one hit within half a
        // unit has to be remembered.
        atShot1 |= distance(eye(), kShots[4]) < 0.5f;
        // The test against -1 keeps the first tick on which the flag is down. Later ticks must not
        // overwrite it, as the distance to the release is checked to the exact tick.
        if (cleared < 0 && !broker().getBool(enName("Race/StartCameraState0"))) cleared = t;
        if (released < 0 && !broker().getBool(enName("Race/Car0/StartLock"))) released = t;
    }
    EXPECT_TRUE(atShot0) << "the first shot from its start marker";
    EXPECT_TRUE(atShot1) << "the second shot";
    EXPECT_GT(cleared, 202) << "two shots of 100 ticks and the fly-in";
    ASSERT_GT(released, cleared) << "the countdown runs once the start cameras are done";
    EXPECT_EQ(released - cleared, 104) << "the count from its first counting tick";
    // Two outcomes count as a finished fade: the egg is no longer found, or it is still found but
    // marked dead.
    EXPECT_EQ(enEggManager::instance().findByName(enName("ScreenFader_StartCam")) == nullptr ||
                  enEggManager::instance().findByName(enName("ScreenFader_StartCam"))->isDead(),
              true);

    // Car 0 drives off: view 0 follows in trail camera 0's distance and height band, the car in the view.
    for (int t = 0; t < 60; ++t) tick();  // the blend from the start camera is over
    // The car moves before the world update, so the camera is measured against the position it had
    // to follow in that same tick.
    for (int t = 0; t < 150; ++t) {
        drive(0.3f);
        tick();
        const enVector3 car = cars[0]->part3d()->transform.row(3);
        const float d = distance(eye(), car);
        EXPECT_NEAR(d, 8.0f, 0.25f) << t;
        EXPECT_GT(eye().y - car.y, 1.8f) << t;
        EXPECT_LT(eye().y - car.y, 10.0f) << t;
        float px[2];
        ASSERT_TRUE(enViewSet::instance().view(0).projectToScreen(car, px)) << t;
        EXPECT_GT(px[0], 0.0f) << t;
        EXPECT_LT(px[0], 640.0f) << t;
        EXPECT_GT(px[1], 0.0f) << t;
        EXPECT_LT(px[1], 480.0f) << t;
    }
}

TEST_F(RaceCamerasWorld, ChangeViewStepsThroughTheListAndLookBackShowsTheRearCamera) {
    // With the shots skipped, 20 ticks must be enough to clear the start camera state, which
    // otherwise takes more than 202.
    broker().setBool(enName("Race/SkipStartCam"), true);
    start();
    for (int t = 0; t < 20; ++t) tick();
    ASSERT_FALSE(gaRaceData::instance().getStartCameraState(0));
    std::vector<int32_t> shown;
    std::vector<bool> bumper, hidden;
    // Five presses go once round the list, 1, 2, 3, 4 and back to 0. Each press gets one tick, so
    // a press that stepped twice would upset the recorded order.
    for (int step = 0; step < 5; ++step) {
        broker().setBool(enName("Camera0/Next"), true);
        tick();
        shown.push_back(race()->previousIndex);
        bumper.push_back(broker().getBool(enName("Race/Car0/BumperCam")));
        // getHiddenView() gives a view number, so 0 means hidden from view 0, not "not hidden". It
        // must agree with the bumper flag: both hold for cameras 2 and 3 only.
        hidden.push_back(cars[0]->getHiddenView() == 0);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 4, 0}));
    EXPECT_EQ(bumper, (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(hidden, (std::vector<bool>{false, false, true, true, false}));
    EXPECT_EQ(broker().getInt(enName("Camera0/CameraSelected")), 0);

    // Rear works for as long as it is on: one tick with it shows kRear, and one tick without it
    // returns to camera 0, the one selected before.
    broker().setBool(enName("Camera0/Rear"), true);
    tick();
    EXPECT_EQ(race()->previousIndex, gaRaceCameraManager::kRear);
    // The rear camera looks back along -z from inside the car's box.
    EXPECT_GT(enViewSet::instance().view(0).transform.m[2][2], 0.99f) << "the back row points forward";
    broker().setBool(enName("Camera0/Rear"), false);
    tick();
    EXPECT_EQ(race()->previousIndex, 0);
}

TEST_F(RaceCamerasWorld, AnAttractRaceShowsTheTelevisionShots) {
    broker().setBool(enName("Race/AttractMode"), true);
    start();
    ASSERT_NE(dynamic_cast<gaAttractCameraManager*>(director->manager()), nullptr);
    std::vector<int32_t> order;
    auto* attract = dynamic_cast<gaAttractCameraManager*>(director->manager());
    // 1000 ticks of 0.2 take the car about 200 units, the length of the centre line's first
    // straight and past all four camera markers.
    for (int t = 0; t < 1000; ++t) {
        drive(0.2f);
        tick();
        // Only changes are noted, so a shot held over many ticks gives one entry and the list is a
        // sequence of cuts.
        if (order.empty() || order.back() != attract->displayedShot) order.push_back(attract->displayedShot);
    }
    // The comparison below copies four entries, so fewer must stop the test here; begin() + 4
    // would otherwise run past the end.
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 4), (std::vector<int32_t>{0, 4, 1, 5}));
    const enString* name = broker().getString(enName("Replay/CameraName"));
    ASSERT_TRUE(name && name->c_str());
    EXPECT_STREQ(name->c_str(), "Director Mode");
}
