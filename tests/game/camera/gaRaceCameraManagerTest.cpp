// The race camera manager: the camera lists, stepping and the stored choice, the cameras by race state,
// cuts and blends, the rescue of a blend through a car, speed effects, resets, the HUD layers and the
// own car hidden in the inside views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enView.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/camera/gaBlendCameraBehaviour.h"
#include "game/camera/gaCamera.h"
#include "game/camera/gaLandscapeCamera.h"
#include "game/camera/gaRaceCameraManager.h"
#include "game/race/gaRaceData.h"
#include "tests/support/cameraScene.h"

using sfTest::CameraScene;

namespace {
enBroker& broker() { return enBroker::instance(); }
gaRaceData& race() { return gaRaceData::instance(); }

class RaceCameras : public ::testing::Test {
protected:
    void SetUp() override {
        car = scene.addCar(0, {0, 0, 0});
        hud = &scene.addHud();
        scene.addLandscape();
    }
    // Stored choices, eras and the number of views must be set before this call, as the list is
    // made here. On a second call the new manager is constructed before the assignment destroys
    // the old one; call manager.reset() first where that overlap matters.
    void build(int32_t id = 0) {
        manager = std::make_unique<gaRaceCameraManager>();
        manager->setCameraId(id);
        manager->init(nullptr);
    }
    void tick() {
        // Cleared before each update so that viewCut() speaks of this tick alone.
        enViewSet::instance().view(manager->cameraId).cut = 0;
        manager->update(nullptr);
    }
    void next() {
        // The key is a request that the manager takes back once it has stepped, so one call moves
        // on by one camera.
        broker().setBool(enName("Camera0/Next"), true);
        tick();
    }
    bool viewCut() const { return enViewSet::instance().view(manager->cameraId).cut != 0; }

    // Declared before manager, and so destroyed after it: the manager's cameras go while the cars
    // and the HUD still exist.
    CameraScene scene;
    enEgg* car = nullptr;
    sfTest::RecordingHudLayout* hud = nullptr;
    std::unique_ptr<gaRaceCameraManager> manager;
};
}  // namespace

TEST_F(RaceCameras, SingleViewHasFiveCamerasTwoOfThemBumpers) {
    build();
    EXPECT_EQ(manager->cameras.size(), 5u);
    // Cameras 0 to 2 are the outside views; the inside ones are the last two of the list.
    EXPECT_EQ(manager->firstBumper, 3);
    EXPECT_EQ(manager->secondBumper, 4);
    tick();
    // Trail camera 0: W + 6 = 8 m from the car, its slope clamped to the 2 m floor and made unit again.
    const enVector3 eye = enViewSet::instance().view(0).transform.row(3);
    EXPECT_NEAR(eye.y, 1.9403f, 1e-4f);
    EXPECT_NEAR(eye.z, -7.7611f, 1e-4f);
    EXPECT_TRUE(viewCut()) << "the first tick cuts";
}

TEST_F(RaceCameras, NextStepsAroundTheListAndStoresTheChoice) {
    // The last of five cameras, so one step has to wrap round to 0.
    broker().setInt(enName("Camera0/CameraSelected"), 4);
    build();
    EXPECT_EQ(manager->selected, 4);
    next();
    EXPECT_EQ(manager->selected, 0);
    EXPECT_EQ(broker().getInt(enName("Camera0/CameraSelected")), 0);
    EXPECT_FALSE(broker().getBool(enName("Camera0/Next")));
}

TEST_F(RaceCameras, AStoredChoiceIsClampedToTheList) {
    // Clamped, not wrapped: 9 becomes the last index and -3 the first.
    const struct {
        int32_t stored, selected;
    } cases[] = {{9, 4}, {-3, 0}, {2, 2}};
    for (const auto& k : cases) {
        broker().setInt(enName("Camera0/CameraSelected"), k.stored);
        build();
        EXPECT_EQ(manager->selected, k.selected) << k.stored;
    }
}

TEST_F(RaceCameras, AFinishedCarShowsTheFinishCameraUnlessItsFinishKeepsTheChoice) {
    const struct {
        // Camera 1 is the stored choice, so shown 1 means it was kept. That takes both
        // FinishingType 2 and finish type 1; changing either one gives -1.
        int32_t finishingType, finishType, shown;
    } cases[] = {{2, 1, 1}, {2, 0, -1}, {1, 1, -1}, {0, 0, -1}, {2, 2, -1}};
    for (const auto& k : cases) {
        broker().setInt(enName("Camera0/CameraSelected"), 1);
        build();
        // One tick before the finish puts the chosen camera on view, so the next tick has
        // something to change from.
        tick();
        broker().setInt(enName("Race/FinishingType"), k.finishingType);
        race().setFinishType(0, k.finishType);
        race().setCarFinished(0, true);
        tick();
        EXPECT_EQ(manager->previousIndex, k.shown) << k.finishingType << " " << k.finishType;
        // The race data is shared by all the rows, so the flag is put back before the next manager
        // is built.
        race().setCarFinished(0, false);
    }
}

TEST_F(RaceCameras, TheRearCameraWinsOverTheStartCamera) {
    CameraScene::addMarkers("StartArea", {{-5, 0, 10}, {5, 0, 10}});  // a fly-in long enough to last the test
    race().setStartCameraState(0, true);
    build();
    tick();
    EXPECT_EQ(manager->previousIndex, gaRaceCameraManager::kStart);
    broker().setBool(enName("Camera0/Rear"), true);
    tick();
    EXPECT_EQ(manager->previousIndex, gaRaceCameraManager::kRear);
    EXPECT_TRUE(viewCut()) << "into the rear camera is a cut";
    // A hidden view of -1 means that the car is drawn in every view; otherwise it is the number of
    // the view that leaves it out.
    EXPECT_EQ(car->getHiddenView(), -1) << "while the start runs the HUD switch stops before the hiding";
    broker().setBool(enName("Camera0/Rear"), false);
    tick();
    EXPECT_EQ(manager->previousIndex, gaRaceCameraManager::kStart);
    // The start is ended with a tick of its own before the rear view is asked for again, so the
    // hiding seen below belongs to that second request.
    race().setStartCameraState(0, false);
    tick();
    broker().setBool(enName("Camera0/Rear"), true);
    tick();
    EXPECT_EQ(manager->previousIndex, gaRaceCameraManager::kRear);
    EXPECT_EQ(car->getHiddenView(), 0) << "after the start the rear view hides the own car";
    // The rear view hides the car without setting this key, so the two can't be used in place of
    // each other.
    EXPECT_FALSE(broker().getBool(enName("Race/Car0/BumperCam")));
}

TEST_F(RaceCameras, FromOneTrailCameraToAnotherIsAThirtyTickBlend) {
    build();
    tick();
    next();
    EXPECT_EQ(manager->previousIndex, 1);
    EXPECT_FALSE(viewCut());
    EXPECT_EQ(manager->blend->from, manager->cameras[0].get());
    EXPECT_EQ(manager->blend->to, manager->cameras[1].get());
    int ticks = 0;
    // The end is taken just short of 1 because the factor is a sum of rounded steps, and the limit
    // of 100 turns a blend that stalls into a failure instead of a hang.
    while (manager->blend->factor < 0.999f && ticks < 100) {
        tick();
        EXPECT_FALSE(viewCut());
        ++ticks;
    }
    // Counted from the tick after next(), which has already started the blend.
    EXPECT_EQ(ticks, 30);
}

TEST_F(RaceCameras, IntoABumperCameraCutsAndHidesTheOwnCarOnTheSameTick) {
    enEgg* driver = new enEgg();
    // The driver and the wheel are found by name with the car's number at the end, so both are
    // named before the manager runs.
    driver->setName(enName("Driver0"));
    enEgg* wheel = new enEgg();
    wheel->setName(enName("Wheel0"));
    // Camera 2 is the last outside view, so the next step goes into the first bumper camera.
    broker().setInt(enName("Camera0/CameraSelected"), 2);
    build();
    tick();
    EXPECT_EQ(car->getHiddenView(), -1);
    next();
    EXPECT_EQ(manager->previousIndex, 3);
    EXPECT_TRUE(viewCut());
    EXPECT_TRUE(broker().getBool(enName("Race/Car0/BumperCam")));
    EXPECT_EQ(car->getHiddenView(), 0);
    EXPECT_EQ(driver->getHiddenView(), 0);
    EXPECT_EQ(wheel->getHiddenView(), 0);
    next();
    EXPECT_TRUE(viewCut()) << "bumper to bumper";
    EXPECT_EQ(car->getHiddenView(), 0);
    // From index 4 this wraps to trail camera 0, which must show again everything that was hidden.
    next();
    EXPECT_EQ(manager->previousIndex, 0);
    EXPECT_TRUE(viewCut()) << "out of a bumper camera";
    EXPECT_FALSE(broker().getBool(enName("Race/Car0/BumperCam")));
    EXPECT_EQ(car->getHiddenView(), -1);
    EXPECT_EQ(wheel->getHiddenView(), -1);
}

TEST_F(RaceCameras, TheFieldOfViewWidensWithSpeedUpToTheErasTopSpeed) {
    // Era 9 widens from 25 to 120 mph, so 80 mph is (80 - 25) / (120 - 25) of the way. The share
    // is cubed: 50 + 22.25 * 0.194 is about 54.3 degrees.
    const float k = 55.0f / 95.0f;
    // Shake starts at 15 mph and grows with the square up to 4 at 120: at 80 mph it is 4 * (65 /
    // 105)^2, about 1.53. Unlike the field of view, it doesn't depend on the era.
    const auto shake = [](float mph) {
        const float s = std::clamp((mph - 15.0f) / 105.0f, 0.0f, 1.0f);
        return 4.0f * s * s;
    };
    // Blur also starts at 15 mph but grows in a straight line to 0.4 at 80, whatever the era: 25
    // mph gives 0.4 * 10 / 65, about 0.06.
    const struct {
        int32_t era;
        float mph, fov, blur;
    } cases[] = {
        {9, 25.0f, 50.0f, 0.4f * 10.0f / 65.0f},
        {9, 20.0f, 50.0f, 0.4f * 5.0f / 65.0f},
        {9, 120.0f, 72.25f, 0.4f},
        {9, 200.0f, 72.25f, 0.4f},
        {9, 80.0f, 50.0f + 22.25f * k * k * k, 0.4f},
        {0, 80.0f, 72.25f, 0.4f},  // eras 0 and 1 top out at 80 mph
        {3, 90.0f, 72.25f, 0.4f},  // 2 to 5 at 90
        {3, -30.0f, 50.0f, 0.0f},  // reversing
    };
    for (const auto& c : cases) {
        race().setCarEra(0, c.era);
        build();
        // The manager turns forwardSpeed into mph by a factor of 2.2356, so the row's speed is
        // divided by it here.
        scene.output(0).block.forwardSpeed = c.mph / 2.2356f;
        tick();
        for (const auto& camera : manager->cameras) {
            // The desired values are compared because they are set in full on each tick, while the
            // current ones would still be easing. All cameras get them, not just the one on view,
            // so a switch shows no sudden change of width.
            EXPECT_NEAR(camera->desiredFov, c.fov, 1e-3f) << c.era << " " << c.mph;
            EXPECT_NEAR(camera->desiredBlur, c.blur, 1e-5f) << c.era << " " << c.mph;
            EXPECT_NEAR(camera->directionShake[0], shake(c.mph), 1e-4f) << c.era << " " << c.mph;
            EXPECT_EQ(camera->directionShake[1], camera->directionShake[0]);
        }
    }

    // Without the car there is no speed to read, and the effects must fall back to those of a
    // standing car.
    broker().setObject(enName("Car0"), nullptr);
    build();
    tick();
    EXPECT_EQ(manager->cameras[2]->desiredFov, 50.0f) << "no output record";
    EXPECT_EQ(manager->cameras[2]->directionShake[1], 0.0f);
}

TEST_F(RaceCameras, AChangedResetNumberMakesEveryCameraJump) {
    build();
    for (int t = 0; t < 5; ++t) tick();
    CameraScene::place(car, {60, 0, 0}, {1, 0, 0});
    // Any change of the number counts as a reset; the manager compares it with the one it saw
    // last.
    broker().setInt(enName("Race/Car0/ResetNo"), 1);
    tick();
    EXPECT_TRUE(viewCut());
    for (const auto& camera : manager->cameras) {
        // Exactly equal, since every camera has to jump, including those off view. One that eased
        // would still be on its way from the old place when the player switched to it.
        EXPECT_EQ(camera->current.position.x, camera->desiredPosition.x);
        EXPECT_EQ(camera->current.position.z, camera->desiredPosition.z);
    }
    tick();
    EXPECT_FALSE(viewCut()) << "one jump per change";
}

TEST_F(RaceCameras, ABlendThroughACarIsHurriedOn) {
    // A second car parked between the two trail cameras' places.
    scene.addCar(1, {0, 0.9f, -7.5f}, {0, 0, 1}, 2);
    build();
    tick();
    next();
    // An ordinary step of a thirty-tick blend is about 0.033, so passing 0.05 on the first tick
    // proves that extra steps were taken.
    EXPECT_GT(manager->blend->factor, 0.05f) << "the blend was stepped on by tenths";
    // The hurrying stops as soon as the output camera rates 0.5 or more, or when the blend has run
    // out.
    const bool left = manager->outputCamera->getRating() >= 0.5f || manager->blend->factor >= 1.0f;
    EXPECT_TRUE(left);
}

TEST_F(RaceCameras, TheHudFollowsTheStartAndTheCamera) {
    race().setStartCameraState(0, true);
    build();
    // init() already switches the layers off, first for all players and then for the manager's
    // own, so nothing shows before the first tick.
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"commonActive 0", "overlaysActive 0", "playersActive 0", "commonActive 0",
                                                    "overlayActive 0 0", "playerActive 0 0"}));
    hud->calls.clear();
    tick();
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"commonActive 0", "overlayActive 0 0", "playerActive 0 0"}))
        << "while the start runs the layers stay off";
    hud->calls.clear();
    race().setStartCameraState(0, false);
    tick();
    // Layers are made active before their visibility is set, and "apply" comes last. In an outside
    // view the overlay is active but not visible.
    EXPECT_EQ(hud->calls, (std::vector<std::string>{"overlayActive 0 1", "playerActive 0 1", "commonVisible 1",
                                                    "overlayVisible 0 0", "playerVisible 0 1", "apply"}));
}

TEST_F(RaceCameras, ViewsTwoAndThreeMakeNoHudCallsButStillHideTheirCar) {
    enViewSet::instance().activeViews = 4;
    enEgg* third = nullptr;
    for (int i = 1; i < 4; ++i) {
        enEgg* c = scene.addCar(i, {10.0f * float(i), 0, 0});
        if (i == 2) third = c;
    }
    // Four views and no computer cars, so view 2 gets car 2. Its single camera is an inside one,
    // which is why the car is hidden from the first tick without any step.
    build(2);
    EXPECT_EQ(manager->car, 2) << "the third human's car";
    EXPECT_EQ(manager->cameras.size(), 1u);
    tick();
    EXPECT_TRUE(hud->calls.empty());
    EXPECT_TRUE(broker().getBool(enName("Race/Car2/BumperCam")));
    EXPECT_EQ(third->getHiddenView(), 2);
}

TEST_F(RaceCameras, SplitScreenHasOneInsideCameraAndOnlyPlayerOneAppliesTheLayers) {
    enViewSet::instance().activeViews = 2;
    race().setCarPlayerType(0, 2);  // a computer car first: camera 0 follows the first human, car 1
    enEgg* second = scene.addCar(1, {10, 0, 0});
    enEgg* third = scene.addCar(2, {20, 0, 0});
    // The split screen has a key of its own for the choice. The 3 stored here is beyond its list
    // of one camera and is cut to 0.
    broker().setInt(enName("Camera0/SplitScreen/CameraSelected"), 3);
    build(0);
    EXPECT_EQ(manager->car, 1);
    EXPECT_EQ(manager->selected, 0);
    EXPECT_EQ(manager->firstBumper, 0);
    tick();
    EXPECT_EQ(second->getHiddenView(), 0);
    EXPECT_EQ(car->getHiddenView(), -1);
    EXPECT_EQ(std::count(hud->calls.begin(), hud->calls.end(), "apply"), 0) << "player 0 leaves it to player 1";
    // Destroyed before the calls are cleared, so nothing the first manager does can be counted for
    // the second.
    manager.reset();
    hud->calls.clear();
    build(1);
    EXPECT_EQ(manager->car, 2);
    tick();
    EXPECT_EQ(third->getHiddenView(), 1);
    EXPECT_EQ(std::count(hud->calls.begin(), hud->calls.end(), "apply"), 1);
}

TEST(gaRaceCameraManager, WithoutAHudManagerTheHudStepsAreSkipped) {
    CameraScene scene;
    enEgg* car = scene.addCar(0, {0, 0, 0});
    // Camera 3 is a bumper view: the key and the hiding of the car must work with no HUD to talk
    // to.
    broker().setInt(enName("Camera0/CameraSelected"), 3);
    gaRaceCameraManager manager;
    manager.setCameraId(0);
    manager.init(nullptr);
    manager.update(nullptr);
    EXPECT_TRUE(broker().getBool(enName("Race/Car0/BumperCam")));
    EXPECT_EQ(car->getHiddenView(), 0);
}

TEST(gaRaceCameraManager, AnEmptyListDoesNothing) {
    CameraScene scene;
    gaRaceCameraManager manager;
    // Neither setCameraId() nor init() has run, so there is no camera to choose and update() must
    // return before using one.
    manager.update(nullptr);
    EXPECT_EQ(manager.previousIndex, gaRaceCameraManager::kNone);
}

TEST_F(RaceCameras, ATrailCameraBehindACarAtThePondsEdgeIsLiftedAndObstructed) {
    // The pond lies from z = -10 to 10 with its water at 1.5; the car stands just past its edge.
    CameraScene::place(car, {30, 0, 14}, {0, 0, 1});
    build();
    // Done after build(), which makes the cameras. The cast is unchecked and relies on every entry
    // of the list being a landscape camera.
    for (auto& c : manager->cameras) static_cast<gaLandscapeCamera*>(c.get())->surfaceIds = scene.surfaceIds();
    // The first tick is a cut and does no probing; the rest give the eased height time to settle.
    // The trail point is 7.76 m behind the car, near z = 6.2, at a height of 1.94, which is below
    // the 2.3 needed over the water.
    for (int t = 0; t < 40; ++t) tick();
    auto* trail = static_cast<gaLandscapeCamera*>(manager->cameras[0].get());
    EXPECT_TRUE(trail->obstructed);
    EXPECT_NEAR(trail->current.position.y, 1.5f + 0.8f, 1e-3f);
    EXPECT_LT(trail->current.position.z, 10.0f) << "over the water";
    const enVector3 eye = enViewSet::instance().view(0).transform.row(3);
    EXPECT_NEAR(eye.y, 2.3f, 0.01f) << "the view follows";

    CameraScene::place(car, {0, 0, 40}, {0, 0, 1});
    broker().setInt(enName("Race/Car0/ResetNo"), 1);
    // Two ticks are needed: the first is the jump of the reset, which leaves the flag alone, and
    // the second is an eased step that probes over the grass and clears it.
    tick();
    tick();
    EXPECT_FALSE(trail->obstructed) << "over grass again";
}
