// The cameras that follow a car by fixed rules: the tethered trail camera, the camera mounted in the
// car's frame and the swinging finish camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/enEgg.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/camera/gaCamera.h"
#include "game/camera/gaMountCameraBehaviour.h"
#include "game/camera/gaSwingCameraBehaviour.h"
#include "game/camera/gaTrailCameraBehaviour.h"
#include "tests/support/cameraScene.h"

using sfTest::CameraScene;

namespace {
const enName kCar0("Car0");

// A car turned about its forward axis +z by a radians.
void roll(enEgg* car, float a) {
    // Only the right and up rows are written; forward and position stay as they are, so the car
    // must be facing +z. Each call sets the angle afresh and does not add to the last one.
    enMatrix44& m = car->part3d()->transform;
    const enVector3 right{std::cos(a), std::sin(a), 0}, up{-std::sin(a), std::cos(a), 0};
    m.m[0][0] = right.x, m.m[0][1] = right.y, m.m[0][2] = right.z;
    m.m[1][0] = up.x, m.m[1][1] = up.y, m.m[1][2] = up.z;
}
}  // namespace

TEST(gaTrailCameraBehaviour, FirstUpdateSnapsBehindAndClampsTheHeightInOneStep) {
    CameraScene scene;
    scene.addCar(0, {0, 0, 0});
    gaCamera camera;
    // The first four numbers are the distance from the car, the tether length and the height band,
    // here 2 to 10 m.
    auto* trail = new gaTrailCameraBehaviour(kCar0, 8.0f, 2.0f, 2.0f, 10.0f, 0.0f, 0.0f);
    camera.setBehaviour(trail);
    camera.update();
    // Snapped to (0, 0, -8), then the direction (0, 0, -1) turned to (0, 0.25, -1), made unit.
    EXPECT_NEAR(trail->cameraPoint.x, 0.0f, 1e-6f);
    // The floor makes the slope 2 / 8 = 0.25, and (0, 0.25, -1) has length 1.0308. So y = 8 * 0.25
    // / 1.0308 = 1.9403 and z = -8 / 1.0308 = -7.7611: the distance is kept exactly and the height
    // ends slightly under the floor.
    EXPECT_NEAR(trail->cameraPoint.y, 1.9403f, 1e-4f);
    EXPECT_NEAR(trail->cameraPoint.z, -7.7611f, 1e-4f);
    EXPECT_NEAR(camera.current.position.y, 1.9403f, 1e-4f);
    EXPECT_TRUE(camera.snapDirection) << "the snapped first look";
    EXPECT_FALSE(camera.snapPosition) << "the position is never snapped by the trail";
}

TEST(gaTrailCameraBehaviour, TheTetherSwingsOutInATurnAndSettlesBehindOnAStraight) {
    CameraScene scene;
    enEgg* car = scene.addCar(0, {0, 0, 0});
    gaCamera camera;
    auto* trail = new gaTrailCameraBehaviour(kCar0, 6.0f, 2.0f, 1.0f, 10.0f, 1.0f, 1.0f);
    camera.setBehaviour(trail);
    camera.update();
    camera.deactivate();
    // Drive 40 m along +x: the camera ends up behind the car, on the -x side.
    for (int i = 1; i <= 40; ++i) {
        // One metre a tick, facing along the way it moves, after a first tick in which the car
        // faced +z. The tether therefore starts out 90 degrees off and has to swing round.
        CameraScene::place(car, {float(i), 0, 0}, {1, 0, 0});
        camera.update();
        camera.deactivate();
    }
    // Settled, the camera is 6 / 1.0138 = 5.92 m behind the car, near x = 34.1.
    EXPECT_LT(trail->cameraPoint.x, 40.0f - 5.0f);
    EXPECT_NEAR(trail->cameraPoint.z, 0.0f, 0.5f);
    // The slope is clamped to the band and made unit again, so the height ends a little under the floor.
    const float h = trail->cameraPoint.y;
    // The floor of 1 m over 6 m gives a height of 1 / 1.0138, about 0.986.
    EXPECT_NEAR(h, 6.0f * (1.0f / 6.0f) / std::sqrt(1.0f + 1.0f / 36.0f), 0.02f);
    EXPECT_NEAR((trail->cameraPoint - enVector3{40, 0, 0}).length(), 6.0f, 1e-4f) << "always the distance from the car";
}

TEST(gaTrailCameraBehaviour, ACollapsedTetherSitsOnTheCarLookingNowhere) {
    CameraScene scene;
    scene.addCar(0, {3, 0, 4});
    gaCamera camera;
    // No tether and a band from 0: the tether point is the car, the slope stays zero.
    auto* trail = new gaTrailCameraBehaviour(kCar0, 8.0f, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f);
    camera.setBehaviour(trail);
    camera.update();
    camera.deactivate();
    camera.update();
    // With no length to divide by, the direction must stay zero; a NaN here would spread to the
    // camera's position.
    EXPECT_EQ(trail->cameraPoint.x, 3.0f);
    EXPECT_EQ(trail->cameraPoint.z, 4.0f);
    EXPECT_EQ(camera.desiredDirection.lengthSquared(), 0.0f);
}

TEST(gaTrailCameraBehaviour, AMissingCarChangesNothing) {
    CameraScene scene;
    gaCamera camera;
    auto* trail = new gaTrailCameraBehaviour(kCar0, 8.0f, 2.0f, 2.0f, 10.0f, 0.0f, 0.0f);
    camera.setBehaviour(trail);
    camera.setDesiredPosition({1, 2, 3}, false);
    camera.update();
    EXPECT_EQ(camera.desiredPosition.y, 2.0f);
    // The snap is kept for the first update that finds the car, so the camera doesn't ease in from
    // a stale place.
    EXPECT_TRUE(trail->snap);
}

TEST(gaMountCameraBehaviour, TheWorldUpFlagKeepsTheEyeHeightWhileTheCarRolls) {
    CameraScene scene;
    enEgg* car = scene.addCar(0, {0, 0, 0});
    // With worldUp the eye's height is measured along the world's up and stays 1.2. Without it the
    // offset turns with the car: 1.2 * cos(0.6) is about 0.990. The roll is followed in both
    // cases.
    const struct {
        bool worldUp;
        float roll;
        float eyeY;
    } cases[] = {
        {true, 0.0f, 1.2f}, {true, 0.6f, 1.2f}, {false, 0.0f, 1.2f}, {false, 0.6f, 1.2f * std::cos(0.6f)},
    };
    for (const auto& k : cases) {
        roll(car, k.roll);
        gaCamera camera;
        auto* mount = new gaMountCameraBehaviour(kCar0);
        // Eye and look are offsets in the car's frame as right, up and forward, so this looks at a
        // point 50 m beyond the eye.
        mount->eye[0] = 0, mount->eye[1] = 1.2f, mount->eye[2] = 2.0f;
        mount->look[0] = 0, mount->look[1] = 0.8f, mount->look[2] = 52.0f;
        mount->worldUp = k.worldUp;
        mount->rollFollow = true;
        camera.setBehaviour(mount);
        camera.update();
        EXPECT_NEAR(camera.current.position.y, k.eyeY, 1e-5f) << k.worldUp << " " << k.roll;
        EXPECT_NEAR(camera.current.roll, k.roll, 1e-3f) << "the roll follows the car";
        EXPECT_FALSE(mount->snap) << "the mount clears its snap itself";
    }
}

TEST(gaMountCameraBehaviour, AfterTheSnapItLooksFromTheCamerasOwnPosition) {
    CameraScene scene;
    scene.addCar(0, {0, 0, 0});
    gaCamera camera;
    auto* mount = new gaMountCameraBehaviour(kCar0);  // defaults: eye (0, 3, -10), look (0, 0, 5)
    camera.setBehaviour(mount);
    camera.update();
    camera.deactivate();
    // Moved by hand to 10 m behind the mounted eye, to tell the two possible origins apart: from
    // here the look point is (0, -3, 25) away, from the eye it would be (0, -3, 15).
    camera.current.position = {0, 3, -20};
    // Called on the behaviour directly, since a full camera update would also ease the position
    // just set.
    mount->update(camera);
    const enVector3 d = camera.desiredDirection;
    const enVector3 expected = enVector3::normalizeOrZero(enVector3{0, -3, 25}, 0.0);
    EXPECT_NEAR(d.y, expected.y, 1e-6f);
    EXPECT_NEAR(d.z, expected.z, 1e-6f);
    EXPECT_FALSE(camera.snapDirection);
}

TEST(gaSwingCameraBehaviour, StraightAwayItMovesByTheWeightsSidewaysItGoesToTheIdealPoint) {
    CameraScene scene;
    enEgg* car = scene.addCar(0, {0, 0, 0});
    // B measures how far the line from the old position to the car agrees with the car's heading.
    // Straight away, Q = (0, 0, -8.5) and E is 2.3 above it, so a share of 0.2 raises y to 0.46.
    // Sideways, Q = (-8.5, 0, 0) and the whole step to E is taken.
    const struct {
        const char* shows;
        enVector3 previous;  // the previous desired position
        float k;             // the share of E - Q taken
    } cases[] = {
        {"straight away (B = 1)", {0, 0, -20}, 0.2f},
        {"crossing sideways (B = 0)", {-20, 0, 0}, 1.0f},
    };
    for (const auto& c : cases) {
        CameraScene::place(car, {0, 0, 0});
        gaCamera camera;
        // The band of -100 to 100 keeps the height clamp out of this test.
        auto* swing = new gaSwingCameraBehaviour(kCar0, 8.5f, 2.3f, -100.0f, 100.0f, 2.0f, 2.0f, 0.2f, 0.2f, 0.2f);
        camera.setBehaviour(swing);
        // Cleared by hand so the very first update works from previousDesired.
        swing->snap = false;
        swing->previousDesired = c.previous;
        camera.update();
        const enVector3 E{0, 2.3f, -8.5f};
        const enVector3 n = enVector3::normalizeOrZero(enVector3{0, 0, 0} - c.previous, 0.0);
        const enVector3 Q = n * -8.5f;
        const enVector3 expected = Q + (E - Q) * c.k;
        EXPECT_NEAR(camera.desiredPosition.x, expected.x, 1e-5f) << c.shows;
        EXPECT_NEAR(camera.desiredPosition.y, expected.y, 1e-5f) << c.shows;
        EXPECT_NEAR(camera.desiredPosition.z, expected.z, 1e-5f) << c.shows;
    }
}

TEST(gaSwingCameraBehaviour, TheHeightBandHoldsFromTheUnclampedHeight) {
    CameraScene scene;
    scene.addCar(0, {0, 5, 0});
    // The band is relative to the car, which stands at y = 5: 0.5 is raised to 1.2 and gives 6.2,
    // 12 is lowered to 10 and gives 15, and 2.3 passes unchanged.
    const struct {
        float height, minimum, maximum, expected;
    } cases[] = {{0.5f, 1.2f, 10.0f, 5 + 1.2f}, {12.0f, 1.2f, 10.0f, 5 + 10.0f}, {2.3f, 1.2f, 10.0f, 5 + 2.3f}};
    for (const auto& k : cases) {
        gaCamera camera;
        auto* swing = new gaSwingCameraBehaviour(kCar0, 8.5f, k.height, k.minimum, k.maximum, 2.0f, 2.0f, 1, 1, 1);
        camera.setBehaviour(swing);
        swing->snap = false;
        swing->previousDesired = {-20, 5, 0};  // sideways: the ideal point itself
        camera.update();
        EXPECT_NEAR(camera.desiredPosition.y, k.expected, 1e-5f) << k.height;
    }
}

TEST(gaSwingCameraBehaviour, TheForwardWeightTightensWhileDrivingAndDecaysTo01Within30Ticks) {
    CameraScene scene;
    scene.addCar(0, {0, 0, 0});
    // A reference to the car's live record, so each speed written below is seen by the next
    // update.
    gaVehicleOutputData& out = scene.output(0);
    gaCamera camera;
    auto* swing = new gaSwingCameraBehaviour(kCar0, 8.5f, 2.3f, 1.2f, 10.0f, 2.0f, 2.0f, 0.2f, 0.2f, 0.2f);
    camera.setBehaviour(swing);

    out.block.forwardSpeed = 10.0f;
    for (int t = 0; t < 360; ++t) camera.update();
    // travel grows by 1/360 a tick and the weight is 7.5 * travel^3, so 360 ticks make travel 1
    // and the weight 7.5.
    EXPECT_NEAR(camera.positionWeights[2], 7.5f, 0.05f) << "a whole unit of travel after 12 s";
    EXPECT_EQ(camera.positionWeights[0], 1000.0f);
    for (int t = 0; t < 3600; ++t) camera.update();
    // At the top the accumulator meets its goal, falls back by a third and climbs again.
    EXPECT_GT(swing->travel, 10.0f - 1.0f / 3.0f - 1e-4f);
    // Even just after falling back, travel is about 9.67, so 9.6 is a safe lower bound for the
    // cube.
    EXPECT_GT(camera.positionWeights[2], 7.5f * 9.6f * 9.6f * 9.6f);

    out.block.forwardSpeed = 0.0f;
    swing->travel = 10.0f;
    // At a standstill travel loses a third each tick. After 29 ticks a third is left and the
    // weight is 7.5 / 27, about 0.28; the thirtieth brings travel to 0 and the weight to its floor
    // of 0.1.
    for (int t = 0; t < 29; ++t) camera.update();
    EXPECT_GT(camera.positionWeights[2], 0.1f);
    camera.update();
    EXPECT_NEAR(camera.positionWeights[2], 0.1f, 1e-5f);

    // Reversing (below -1 mph) fills it by 1/360 + 1/60 a tick.
    out.block.forwardSpeed = -1.0f;
    camera.update();
    // travel had reached 0 above, so this is the gain of a single tick, about 0.0194.
    EXPECT_NEAR(swing->travel, 1.0f / 360 + 1.0f / 60, 1e-5f);
}
