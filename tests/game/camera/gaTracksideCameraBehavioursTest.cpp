// The television cameras: the trackside camera at the marker nearest the car (boom, zoom, crossing
// rating, tilt, marker hold) and the path camera running ahead of the car along the centre line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "game/camera/gaCamera.h"
#include "game/camera/gaMarkerPathCameraBehaviour.h"
#include "game/camera/gaTracksideCameraBehaviour.h"
#include "tests/support/cameraScene.h"

using sfTest::CameraScene;

namespace {
const enName kCar0("Car0");
const enName kCameras("Cameras");
const enName kCentreLine("CentreLine");
// Broker integer the path tests set by hand: the index of the last marker the car has passed. It
// has to agree with where the car is placed, since the path distance is counted on from that
// marker.
const enName kLastMarker("Race/Car0/LastMarker");

// One car filmed by one camera from the "Cameras" markers. A test must add its markers before
// building this, and sets the behaviour's switches afterwards, because activation puts them back
// to their defaults.
struct Trackside {
    explicit Trackside(CameraScene& scene, const enVector3& carAt = {0, 0, 0}) {
        car = scene.addCar(0, carAt);
        behaviour = new gaTracksideCameraBehaviour(kCar0, kCameras);
        camera.setBehaviour(behaviour);
    }
    // Tests that read the camera between the two calls, such as those on the rating and on the
    // cut, call update() by themselves.
    void tick() {
        camera.update();
        camera.deactivate();
    }
    enEgg* car;
    gaCamera camera;
    gaTracksideCameraBehaviour* behaviour;
};
}  // namespace

TEST(gaTracksideCameraBehaviour, TheBoomRisesAsTheCarComesNear) {
    // The lift is a tenth of what the distance lacks to 50 m, held between 0 and 5: 4 m gives (50
    // - 4) * 0.1 = 4.6, and 60 m would give -1, so 0.
    const struct {
        float distance, lift;
    } cases[] = {{4.0f, 4.6f}, {40.0f, 1.0f}, {60.0f, 0.0f}, {0.0f, 5.0f}};
    for (const auto& k : cases) {
        // The marker's height of -0.5 cancels the raise of 0.5, so the camera point's y is the
        // lift alone. The second marker, at 500, is too far off to be chosen.
        CameraScene scene;
        // The marker's point (0.5 above it) lies the distance from the car along x.
        CameraScene::addMarkers("Cameras", {{k.distance, -0.5f, 0}, {500, -0.5f, 0}});
        Trackside t(scene);
        t.behaviour->boom = true;
        t.tick();
        EXPECT_NEAR(t.behaviour->cameraPoint.y, k.lift, 1e-5f) << k.distance;
        EXPECT_NEAR(t.camera.current.position.y, k.lift, 1e-5f) << "a new marker cuts";
    }
}

TEST(gaTracksideCameraBehaviour, ZoomIsTheBaseOverTheDistanceTimes10WithinItsLimits) {
    // The field of view is 45 * 10 / distance, at most 60: 5 m would give 90 and is cut to 60, 7.5
    // m gives just 60, and 100 m gives 4.5.
    const struct {
        float distance, fov;
    } cases[] = {{5.0f, 60.0f}, {7.5f, 60.0f}, {10.0f, 45.0f}, {100.0f, 4.5f}};
    for (const auto& k : cases) {
        CameraScene scene;
        CameraScene::addMarkers("Cameras", {{k.distance, -0.5f, 0}, {500, -0.5f, 0}});
        Trackside t(scene);
        t.behaviour->zoom = true;
        t.behaviour->zoomBase = 45.0f;
        t.tick();
        EXPECT_NEAR(t.camera.desiredFov, k.fov, 1e-4f) << k.distance;
    }
    // Without zoom the field of view is left alone.
    CameraScene scene;
    CameraScene::addMarkers("Cameras", {{100, -0.5f, 0}, {500, -0.5f, 0}});
    Trackside t(scene);
    // With zoom on, 100 m would narrow this to 4.5, so an unchanged 45 shows that the base alone
    // has no effect.
    t.behaviour->zoomBase = 45.0f;
    t.tick();
    EXPECT_EQ(t.camera.desiredFov, 45.0f);
}

TEST(gaTracksideCameraBehaviour, TheRatingHalvesWhenTheCarCrossesIntoTheNextZoneWithinASecond) {
    // From x = 4 the border at x = 10 is 6 m away. At 30 ticks a second, 0.25 m a tick covers that
    // in 0.8 s, under the one second limit, so 0.5 halves to 0.25. Taking 1.2 s leaves it at 0.5.
    const struct {
        float speed;  // metres a tick along +x, the car starting at x = 4 after its first tick at 3
        float rating;
    } cases[] = {
        {6.0f / 0.8f / 30.0f, 0.25f},  // reaches x = 10 in 0.8 s
        {6.0f / 1.2f / 30.0f, 0.5f},   // in 1.2 s
        {0.0f, 0.5f},                  // standing: never
        {-0.2f, 0.5f},                 // going away from the border
    };
    for (const auto& k : cases) {
        CameraScene scene;
        // Zones of markers at x = 0 and x = 20 meet at x = 10 (the points are lifted alike).
        CameraScene::addMarkers("Cameras", {{0, 0, 5}, {20, 0, 5}});
        // The car starts one step short of x = 4, at 3.75 in the first row, so that moving it to 4
        // after the first tick gives the second update exactly the wanted speed.
        Trackside t(scene, {4.0f - k.speed, 0, 0});
        EXPECT_EQ(t.camera.getRating(), 0.0f) << "not updated yet";
        t.tick();
        CameraScene::place(t.car, {4.0f, 0, 0});
        t.camera.update();
        EXPECT_NEAR(t.camera.getRating(), k.rating, 1e-6f) << k.speed;
        t.camera.deactivate();
    }
}

TEST(gaTracksideCameraBehaviour, ANewMarkerCutsAndAHeldMarkerStaysWithoutStackingTheBoom) {
    CameraScene scene;
    CameraScene::addMarkers("Cameras", {{0, -0.5f, 0}, {20, -0.5f, 0}});
    Trackside t(scene, {2, 0, 0});
    t.behaviour->boom = true;
    t.tick();
    ASSERT_EQ(t.behaviour->lastMarker, 0);
    // The car drives on into the second marker's zone while the shot holds its marker.
    t.camera.notifyBehaviour(true);
    // The zones meet at x = 10, so from x = 11 on the second marker is the nearer one and only the
    // hold keeps marker 0.
    for (float x = 3; x <= 18; x += 1.0f) {
        CameraScene::place(t.car, {x, 0, 0});
        t.tick();
        EXPECT_EQ(t.behaviour->lastMarker, 0) << x;
        // The lift is worked out afresh from the unraised marker point: 4.7 at x = 3 down to 3.2
        // at x = 18. Adding it to the point of the tick before would make the height climb with
        // each tick.
        EXPECT_NEAR(t.behaviour->cameraPoint.y, std::clamp((50.0f - x) * 0.1f, 0.0f, 5.0f), 1e-4f) << x;
    }
    t.camera.notifyBehaviour(false);
    CameraScene::place(t.car, {18.5f, 0, 0});
    // Only update() runs here, so the cut is read before deactivate().
    t.camera.update();
    EXPECT_EQ(t.behaviour->lastMarker, 1);
    EXPECT_TRUE(t.behaviour->markerChanged);
    EXPECT_TRUE(t.camera.snapPosition);
    EXPECT_NEAR(t.camera.current.position.x, 20.0f, 1e-5f);
}

TEST(gaTracksideCameraBehaviour, TiltsOnceTheCarHasPassedWithinTheTiltDistance) {
    CameraScene scene;
    CameraScene::addMarkers("Cameras", {{0, 0, 3}, {200, 0, 3}});
    Trackside t(scene, {-10, 0, 0});
    t.behaviour->tiltAngle = 0.5f;
    t.behaviour->tiltDistance = 5.0f;
    std::vector<float> rolls;
    // Entry i is the roll at x = -10 + 2i, so entry 5 is x = 0 and entry 6 is x = 2. The other
    // marker, at x = 200, never comes nearer than the first.
    for (float x = -10; x <= 10; x += 2.0f) {
        CameraScene::place(t.car, {x, 0, 0});
        t.tick();
        rolls.push_back(t.camera.desiredRoll);
    }
    // Passed once the look direction turns against the start direction (x > 0), tilted within 5 m.
    EXPECT_EQ(rolls.front(), 0.0f);
    EXPECT_EQ(rolls[5], 0.0f) << "at x = 0 the car is still in front";
    EXPECT_EQ(rolls[6], 0.5f) << "x = 2: passed, 3.6 m away";
    // At x = 10 the car is about 10.4 m away, well outside the tilt distance, yet the roll
    // remains.
    EXPECT_EQ(rolls.back(), 0.5f) << "once tilted it stays";
}

TEST(gaTracksideCameraBehaviour, OneMarkerFilmsFromItNoneOrNoListPlacesNothing) {
    {
        CameraScene scene;
        CameraScene::addMarkers("Cameras", {{7, 0, 0}});
        Trackside t(scene);
        t.camera.update();
        EXPECT_EQ(t.camera.current.position.x, 7.0f);
        EXPECT_FLOAT_EQ(t.camera.getRating(), 0.5f) << "no zone to cross into";
    }
    CameraScene scene;
    CameraScene::addMarkers("Cameras", {});
    Trackside t(scene);
    // A position set beforehand acts as a tell-tale: it survives only if the behaviour places
    // nothing.
    t.camera.setDesiredPosition({1, 1, 1}, false);
    t.tick();
    EXPECT_EQ(t.behaviour->cameraPoint.x, 0.0f);
    EXPECT_EQ(t.camera.desiredPosition.x, 1.0f);
}

TEST(gaTracksideCameraBehaviour, ActivationRestoresEveryDefault) {
    CameraScene scene;
    CameraScene::addMarkers("Cameras", {{0, 0, 0}, {20, 0, 0}});
    Trackside t(scene);
    t.behaviour->zoom = t.behaviour->boom = true;
    t.behaviour->tiltAngle = 0.5f;
    t.tick();
    t.camera.activate();
    EXPECT_FALSE(t.behaviour->zoom);
    EXPECT_FALSE(t.behaviour->boom);
    EXPECT_EQ(t.behaviour->tiltAngle, 0.0f);
    // -1 stands for no marker chosen yet, so the next update counts as a new marker.
    EXPECT_EQ(t.behaviour->lastMarker, -1);
    EXPECT_EQ(t.behaviour->car, kCar0);
}

namespace {
// A square path of side 250 (length 1000): markers at the corners, in order.
void squarePath() { CameraScene::addMarkers("CentreLine", {{0, 0, 0}, {250, 0, 0}, {250, 0, 250}, {0, 0, 250}}); }
}  // namespace

TEST(gaMarkerPathCameraBehaviour, TheLeadMeetsItsGoalAcrossTheWrapHalvingTheGap) {
    CameraScene scene;
    squarePath();
    // Path distance 990: 240 m along the closing side from the last corner back to the first.
    scene.addCar(0, {0, 0, 10}, {0, 0, -1});
    // Corner 3 lies at path distance 750, and the car is 240 m beyond it.
    enBroker::instance().setInt(kLastMarker, 3);
    gaCamera camera;
    auto* path = new gaMarkerPathCameraBehaviour(kCar0, kCentreLine);
    path->leadDistance = 40.0f;
    camera.setBehaviour(path);
    // The length is known before the first update and includes the closing side from the last
    // corner to the first.
    EXPECT_FLOAT_EQ(path->pathLength, 1000.0f);
    // The goal is 990 + 40 = 1030, which wraps to 30. Starting from 0, the position goes 15, 22.5,
    // 26.25 and so on, forwards over the wrap and not back round the path.
    float gap = 30.0f;  // from the marker after the last passed one, at 0
    for (int t = 0; t < 8; ++t) {
        camera.update();
        camera.deactivate();
        gap /= 2;
        EXPECT_NEAR(path->pathPosition, 30.0f - gap, 1e-3f) << t;
    }
    const enVector3 on = path->path.evaluate(path->pathPosition);
    EXPECT_EQ(path->cameraPoint.x, on.x);
    EXPECT_EQ(path->cameraPoint.z, on.z);
}

TEST(gaMarkerPathCameraBehaviour, TheShakeGrowsWithTheCarsSpeed) {
    CameraScene scene;
    squarePath();
    enEgg* car = scene.addCar(0, {10, 0, 0}, {1, 0, 0});
    enBroker::instance().setInt(kLastMarker, 0);
    gaCamera camera;
    auto* path = new gaMarkerPathCameraBehaviour(kCar0, kCentreLine);
    camera.setBehaviour(path);
    camera.update();
    camera.deactivate();
    EXPECT_EQ(camera.rollShake, 0.0f) << "no speed on the reset tick";
    // Speed comes from how far the car moved since the tick before, so the rows build on each
    // other and x carries over. The shake is not in plain proportion: half the step gives 0.6.
    const struct {
        float metresPerTick, shake;
    } cases[] = {{1.0f, 1.0f}, {0.5f, 0.6f}, {0.0f, 0.0f}};
    float x = 10;
    for (const auto& k : cases) {
        x += k.metresPerTick;
        CameraScene::place(car, {x, 0, 0}, {1, 0, 0});
        camera.update();
        camera.deactivate();
        EXPECT_NEAR(camera.rollShake, k.shake, 1e-5f) << k.metresPerTick;
        EXPECT_NEAR(camera.positionShake[1], 0.05f * k.shake, 1e-6f);
    }
}

TEST(gaMarkerPathCameraBehaviour, LastMarkersOutsideTheListWrapAndShortListsPlaceNothing) {
    CameraScene scene;
    squarePath();
    scene.addCar(0, {100, 0, 0}, {1, 0, 0});
    // Valid indices are 0 to 3. -5 lies more than one list length below zero, so adding the length
    // once would still leave -1.
    const int32_t lastMarkers[] = {-1, 4, 7, -5};
    for (int32_t k : lastMarkers) {
        enBroker::instance().setInt(kLastMarker, k);
        gaCamera camera;
        auto* path = new gaMarkerPathCameraBehaviour(kCar0, kCentreLine);
        camera.setBehaviour(path);
        camera.update();
        EXPECT_GE(path->pathPosition, 0.0f) << k;
        EXPECT_LE(path->pathPosition, 1000.0f) << k;
    }
    // A single marker gives a path without length, and the preset position must then stay as it
    // was.
    CameraScene::addMarkers("CentreLine", {{0, 0, 0}});
    gaCamera camera;
    auto* path = new gaMarkerPathCameraBehaviour(kCar0, kCentreLine);
    camera.setBehaviour(path);
    camera.setDesiredPosition({5, 5, 5}, false);
    camera.update();
    EXPECT_EQ(camera.desiredPosition.x, 5.0f);
    EXPECT_EQ(path->pathLength, 0.0f);
}
