// The attract and replay camera managers: the shot table, the alternation of the groups and their hold
// times, the pause, manual mode and its steps, following another car, and the published shot name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enRandom.h"
#include "engine/core/enString.h"
#include "engine/core/enView.h"
#include "engine/render/enRenderLayerList.h"
#include "game/camera/gaAttractCameraManager.h"
#include "game/camera/gaBlendCameraBehaviour.h"
#include "game/camera/gaCamera.h"
#include "game/camera/gaReplayCameraManager.h"
#include "game/race/gaRaceData.h"
#include "tests/support/cameraScene.h"

using sfTest::CameraScene;

namespace {
enBroker& broker() { return enBroker::instance(); }
// A missing entry and an entry with a null string both read as "", so a wrong name shows up as a
// failed comparison instead of a null dereference.
std::string cameraName() {
    const enString* s = broker().getString(enName("Replay/CameraName"));
    return s && s->c_str() ? s->c_str() : "";
}

// Each test sets the broker values it needs, builds a manager with build, steps it with run, and
// then reads the manager's public fields, the broker or view 0. Broker values meant to be seen by
// init have to be set before build.
class AttractCameras : public ::testing::Test {
protected:
    void SetUp() override {
        // Six cars give valid numbers 0 to 5, which the tests that ask for car 9 and car -3 depend
        // on. They stand 5 apart along x, from 0 to 25.
        for (int i = 0; i < 6; ++i) {
            scene.addCar(i, {5.0f * float(i), 0, 0}, {0, 0, 1}, 2);
            enString name;
            name.assign(("Driver " + std::to_string(i)).c_str());
            gaRaceData::instance().setDriverName(i, name);
        }
        CameraScene::addMarkers("Cameras", {{0, 1, 20}, {0, 2, 80}, {30, 3, 150}});
        CameraScene::addMarkers("CentreLine", {{0, 0, -100}, {0, 0, 100}, {50, 0, 200}, {50, 0, -200}});
        director = new enEgg();
        drivers = &scene.addDriverManager();
    }
    // The id has to be set before init, because it decides the car followed at the start: id 0
    // gives Car0, id 1 gives Car1. A test may call build twice; the new manager is constructed
    // before the assignment destroys the old one, and init runs after that.
    template <class M>
    void build(int32_t id = 0) {
        manager = std::make_unique<M>();
        manager->setCameraId(id);
        manager->init(director);
    }
    /// The shot shown after each of n updates.
    std::vector<int32_t> run(int n) {
        // Element i is the shot after update i + 1, so shown[299] belongs to update 300.
        std::vector<int32_t> shown;
        for (int i = 0; i < n; ++i) {
            manager->update(director);
            shown.push_back(manager->displayedShot);
        }
        return shown;
    }
    /// The shots in the order they came on screen.
    static std::vector<int32_t> changes(const std::vector<int32_t>& shown) {
        // Repeats are folded together, so 0, 0, 4, 4, 1 becomes 0, 4, 1. A shot that followed
        // itself would therefore not show as a change.
        std::vector<int32_t> out;
        for (int32_t s : shown)
            if (out.empty() || out.back() != s) out.push_back(s);
        return out;
    }

    // Members are destroyed in reverse order, so the manager goes before the scene it was built
    // in. Keep the scene declared first.
    CameraScene scene;
    enEgg* director = nullptr;
    sfTest::RecordingDriverManager* drivers = nullptr;
    std::unique_ptr<gaAttractCameraManager> manager;
};
}  // namespace

TEST_F(AttractCameras, TheShotTableForTheFollowedCar) {
    build<gaAttractCameraManager>();
    const std::vector<std::string> names{"MAIN Non-boom markerlist", "MAIN Zoom markerlist", "MAIN Boom markerlist",
                                         "MAIN Bumper", "SFX Car in front far", "SFX Car in front near"};
    EXPECT_EQ(manager->internalNames, names);
    EXPECT_EQ(manager->holdTimes, (std::vector<int32_t>{300, 300, 300, 200, 200, 300}));
    EXPECT_EQ(manager->displayTexts[2], "Boom Camera");
    EXPECT_EQ(manager->displayTexts[1], "Zoom Camera");
    // The groups are ranges into the shot table: shots 0 to 3 form the first and shots 4 and 5 the
    // second. The order of the names above therefore decides which group a shot belongs to.
    EXPECT_EQ(manager->groups[0].first, 0);
    EXPECT_EQ(manager->groups[0].count, 4);
    EXPECT_EQ(manager->groups[1].first, 4);
    EXPECT_EQ(manager->groups[1].count, 2);
    EXPECT_EQ(manager->shots[0]->mode, 5) << "an attract race, not a replay";
    EXPECT_EQ(manager->shots[1]->mode, 3);
    EXPECT_EQ(manager->shots[3]->desiredFov, 60.0f);
    EXPECT_FALSE(director->isFreezable()) << "the cameras run while the game is paused";
    EXPECT_EQ(manager->followedCar, enName("Car0"));
    build<gaAttractCameraManager>(1);
    EXPECT_EQ(manager->followedCar, enName("Car1"));
}

TEST_F(AttractCameras, TheGroupsAlternateEachShotHeldForItsTime) {
    build<gaAttractCameraManager>();
    // Each shot stays for its hold time less one update: the update that changes to it counts as its first.
    const std::vector<int32_t> shown = run(2200);
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[298], 0) << "update 299";
    EXPECT_EQ(shown[299], 4) << "update 300: shot 0 held for its 300 ticks";
    const std::vector<int32_t> order = changes(shown);
    // With the hold times 300, 300, 300, 200, 200, 300 less one, the shots begin at updates 1,
    // 300, 499, 798, 1097, 1396, 1595, 1794 and 2093. The 2200 updates thus reach the ninth shot;
    // longer hold times would need a longer run.
    ASSERT_GE(order.size(), 9u);
    // Each group keeps its own place: the first goes 0, 1, 2, 3 while the second goes 4, 5, 4, 5
    // between them. The closing 0 shows the first group wrapping round.
    EXPECT_EQ(std::vector<int32_t>(order.begin(), order.begin() + 9), (std::vector<int32_t>{0, 4, 1, 5, 2, 4, 3, 5, 0}));
    EXPECT_EQ(cameraName(), "Director Mode");
}

TEST_F(AttractCameras, EveryShotChangeIsACut) {
    build<gaAttractCameraManager>();
    // This stops one update short of the first change. The flag is then cleared by hand, so a cut
    // seen after the next update can only have been set by that update.
    run(299);
    enViewSet::instance().view(0).cut = 0;
    run(1);
    EXPECT_EQ(manager->displayedShot, 4);
    EXPECT_TRUE(enViewSet::instance().view(0).cut);
    enViewSet::instance().view(0).cut = 0;
    run(1);
    EXPECT_FALSE(enViewSet::instance().view(0).cut);
}

TEST_F(AttractCameras, PausedHoldsTheFirstShot) {
    broker().setBool(enName("Replay/Paused"), true);
    build<gaAttractCameraManager>();
    // 1000 updates are more than three times the 300 that shot 0 is held for when not paused.
    const std::vector<int32_t> shown = run(1000);
    EXPECT_EQ(changes(shown), std::vector<int32_t>{0});
}

TEST_F(AttractCameras, ManualModeStepsThroughTheShotsAndEndsPastTheLast) {
    build<gaAttractCameraManager>();
    // Update 300 is the first on shot 4, so manual mode has a shot other than 0 to take over.
    run(300);
    ASSERT_EQ(manager->displayedShot, 4);
    broker().setBool(enName("Replay/PlaybackChangeCameraMode"), true);
    run(1);
    EXPECT_TRUE(broker().getBool(enName("Replay/CameraMode")));
    EXPECT_EQ(manager->displayedShot, 4);
    EXPECT_EQ(cameraName(), "Lead Car Camera (Far)");
    const enVector3 eye = enViewSet::instance().view(0).transform.row(3);
    EXPECT_EQ(eye.x, manager->shots[4]->current.position.x) << "the shot camera itself is written";

    broker().setBool(enName("Replay/PlayBackCameraIncr"), true);
    run(1);
    EXPECT_EQ(manager->displayedShot, 5);
    EXPECT_EQ(cameraName(), "Lead Car Camera (Near)");
    // The manager clears the request once it has acted on it, so one press moves one shot and the
    // flag must be set again for the next step.
    EXPECT_FALSE(broker().getBool(enName("Replay/PlayBackCameraIncr")));

    // Shot 5 is the last, so this step runs past the table and ends manual mode instead of
    // wrapping round within it.
    broker().setBool(enName("Replay/PlayBackCameraIncr"), true);
    run(1);
    EXPECT_EQ(manager->displayedShot, 0) << "shot 0, written once";
    EXPECT_FALSE(manager->manualMode);
    EXPECT_EQ(cameraName(), "Director Mode");
    // The director's own place was not moved by the manual steps: it was on shot 4 when manual
    // mode began and shows shot 4 again.
    run(1);
    EXPECT_EQ(manager->displayedShot, 4) << "director mode again: its current shot";
    EXPECT_EQ(cameraName(), "Director Mode");
}

TEST_F(AttractCameras, ManualModeBeforeAnyShotStartsAtShotZero) {
    // The request is made before init, so no director shot has been on screen yet and there is
    // none to take over.
    broker().setBool(enName("Replay/PlaybackChangeCameraMode"), true);
    build<gaAttractCameraManager>();
    run(1);
    EXPECT_TRUE(manager->manualMode);
    EXPECT_EQ(manager->manualShot, 0);
    EXPECT_EQ(manager->displayedShot, 0);
    EXPECT_EQ(cameraName(), "Trackside Camera");
}

TEST_F(AttractCameras, AnIncrementInDirectorModeSwitchesToManual) {
    build<gaAttractCameraManager>();
    run(1);
    // The first press only changes the mode and does not step: manual mode then opens on shot 0,
    // the trackside camera, not on shot 1.
    broker().setBool(enName("Replay/PlayBackCameraIncr"), true);
    run(1);
    EXPECT_TRUE(manager->manualMode);
    EXPECT_EQ(cameraName(), "Director Mode") << "the switching tick is still the director's";
    run(1);
    EXPECT_EQ(cameraName(), "Trackside Camera");
}

TEST_F(AttractCameras, FollowingCarNineOfSixFollowsCarFiveAndRebuildsEveryShot) {
    build<gaAttractCameraManager>();
    run(3);
    // This pointer is kept for its address alone. The rebuild replaces the shot, so it must not be
    // dereferenced after the next update.
    const gaCamera* before = manager->shots[0].get();
    broker().setInt(enName("Replay/PlayBackCarCameraNo"), 9);
    run(1);
    EXPECT_EQ(manager->followedCar, enName("Car5"));
    EXPECT_EQ(manager->shots.size(), 6u);
    EXPECT_NE(manager->shots[0].get(), before);
    const enString* driver = broker().getString(enName("Replay/DriverName"));
    ASSERT_TRUE(driver && driver->c_str());
    EXPECT_STREQ(driver->c_str(), "Driver 5");
    const auto& layers = enRenderLayerList::instance().layers();
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].source, enName("Car5"));
    EXPECT_EQ(layers[0].entities, (std::vector<enName>{enName("Layer0"), enName("landscape")}));
    EXPECT_EQ(layers[0].fieldOfView, 70.0f);
    EXPECT_EQ(layers[0].size, 256);
    // The driver manager is told the clamped number 5, not the 9 that was asked for.
    EXPECT_EQ(drivers->calls, (std::vector<int32_t>{-1, 5}));
}

TEST_F(AttractCameras, ANegativeCarFollowsCarZeroAndNamesItsDriver) {
    // Starting on Car1 makes the move to Car0 a real change; with id 0 the followed car would
    // already be right.
    build<gaAttractCameraManager>(1);
    broker().setInt(enName("Replay/PlayBackCarCameraNo"), -3);
    run(1);
    EXPECT_EQ(manager->followedCar, enName("Car0"));
    EXPECT_STREQ(broker().getString(enName("Replay/DriverName"))->c_str(), "Driver 0");
    EXPECT_EQ(drivers->calls, (std::vector<int32_t>{-1, 0}));
}

TEST_F(AttractCameras, AChangedResetNumberMakesTheViewJump) {
    build<gaAttractCameraManager>();
    run(5);
    enViewSet::instance().view(0).cut = 0;
    // Only seven updates run in this test, far from the change at update 300, so the cut comes
    // from the new reset number and not from a new shot.
    broker().setInt(enName("Race/Car0/ResetNo"), 3);
    run(1);
    EXPECT_EQ(manager->lastReset, 3);
    EXPECT_TRUE(enViewSet::instance().view(0).cut);
    enViewSet::instance().view(0).cut = 0;
    run(1);
    EXPECT_FALSE(enViewSet::instance().view(0).cut);
}

TEST_F(AttractCameras, TheReplayManagerPicksAtRandomFromTheSharedGenerator) {
    broker().setBool(enName("Race/PlaybackReplay"), true);
    // The generator is shared by the whole process, so it is seeded before build to make the draws
    // independent of earlier tests.
    enRandom::instance().seed();
    build<gaReplayCameraManager>();
    EXPECT_EQ(manager->shots[0]->mode, 1) << "a replay's first trackside shot";
    const std::vector<int32_t> order = changes(run(2000));
    // The same choices from a generator of the same seed: one draw for each new shot, and one drawn
    // from the ending group and discarded before each switch. The groups alternate, so no two
    // neighbours are equal.
    enRandom check;
    std::vector<int32_t> expected{check.nextInt(0, 4)};
    // Here group is the one that is ending. From group 0 the loop discards a draw of 0 to 3 and
    // then picks 4 or 5; from group 1 it discards a draw of 0 or 1 and then picks 0 to 3. Swapping
    // the two draws would shift every later choice.
    for (int32_t group = 0; expected.size() < order.size(); group = 1 - group) {
        check.nextInt(0, group == 0 ? 4 : 2);
        expected.push_back(group == 0 ? 4 + check.nextInt(0, 2) : check.nextInt(0, 4));
    }
    // The expected list is made as long as the observed one, so without this minimum a manager
    // that never changed shot could pass on its first draw alone.
    ASSERT_GE(order.size(), 6u);
    EXPECT_EQ(order, expected);
}
