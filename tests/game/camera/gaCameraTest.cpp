// The camera object: view axes, easing with and without shake, the view write with its blur key and
// camera mode, and the landscape camera's lift above water and sand and its obstruction flag.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enRandom.h"
#include "engine/core/enView.h"
#include "engine/physics/enSurfaceTypeParser.h"
#include "game/camera/gaCamera.h"
#include "game/camera/gaCameraBehaviour.h"
#include "game/camera/gaLandscapeCamera.h"
#include "tests/support/cameraScene.h"

using sfTest::CameraScene;

namespace {
// A camera after its first (cut) update, so the next one eases.
void settle(gaCamera& c) {
    // update() leaves cut set, and deactivate() is what clears it; without the second call the
    // next step would jump again.
    c.update();
    c.deactivate();
}

// Log slots: 0 counts updates, 1 deactivations, 2 activations, and 3 holds the last notice as 0 or
// 1. The array belongs to the test and has to outlive the camera.
struct Counting : gaCameraBehaviour {
    explicit Counting(int* log) : log(log) {}
    void update(gaCamera& c) override { (void)c, ++log[0]; }
    float getRating(gaCamera& c) override { return (void)c, 0.75f; }
    void onDeactivate() override { ++log[1]; }
    void onActivate() override { ++log[2]; }
    void notify(bool f) override { log[3] = f ? 1 : 0; }
    int* log;
};
}  // namespace

// Looking straight down, the direction has no part square to the world's up, so right and up can't
// be derived. They must come out as zero rows, not as NaN from dividing by a zero length.
TEST(gaCamera, ADirectionAlongTheUpAxisGivesZeroRightAndUpRows) {
    CameraScene scene;
    gaCamera c;
    c.setDesiredDirection({0, -1, 0}, true);
    c.setDesiredPosition({1, 20, 3}, true);
    c.update();
    enView view;
    c.writeView(view, false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view.transform.m[0][i], 0.0f) << i;
        EXPECT_EQ(view.transform.m[1][i], 0.0f) << i;
    }
    EXPECT_EQ(view.transform.row(2).y, 1.0f) << "the back row is the negated direction";
    EXPECT_EQ(view.transform.row(3).y, 20.0f);
    EXPECT_EQ(view.transform.m[3][3], 1.0f);
}

TEST(gaCamera, ViewRowsAreRightUpBackAndPositionWithTheRoll) {
    CameraScene scene;
    gaCamera c;
    c.setDesiredDirection({0, 0, 1}, true);
    c.setDesiredRoll(float(M_PI / 2), true);
    c.setDesiredFov(60.0f, true);
    c.update();
    enView view;
    c.writeView(view, false);
    // Unrolled, looking along +z: right (-1, 0, 0), up (0, 1, 0); a quarter roll turns right into -up.
    EXPECT_NEAR(view.transform.m[0][1], -1.0f, 1e-6f);
    // The up row takes the old right axis, (-1, 0, 0), while the back row is the negated direction
    // and isn't touched by the roll.
    EXPECT_NEAR(view.transform.m[1][0], -1.0f, 1e-6f);
    EXPECT_EQ(view.transform.m[2][2], -1.0f);
    EXPECT_EQ(view.fov, 60.0f);
    EXPECT_TRUE(view.cut) << "the first update is a cut";
}

TEST(gaCamera, RollFromUpTurnsTheViewsUpAxisToTheGivenOne) {
    CameraScene scene;
    const float a = 0.4f;
    // For a = 0.4 this is about (-0.389, 0.921, 0). The camera has to find the roll about its line
    // of sight that makes axes() return this same vector.
    const enVector3 up{-std::sin(a), std::cos(a), 0.0f};  // a car rolled by a about its forward axis +z
    gaCamera c;
    c.setDesiredDirection({0, 0, 1}, true);
    c.setDesiredRollFromUp(up, {0, 0, 1}, true);
    c.update();
    enVector3 right, viewUp;
    c.current.axes(right, viewUp);
    EXPECT_NEAR(viewUp.x, up.x, 1e-6f);
    EXPECT_NEAR(viewUp.y, up.y, 1e-6f);
    // The last argument of the setter is kept as the snap flag of the roll channel.
    EXPECT_TRUE(c.snapRoll);
}

// An eased step covers w / (w + 1) of the distance. With the weight of 100 that a new camera has,
// 101 m leaves 1 m to go.
TEST(gaCamera, AHundredWeightCovers100Of101InOneUpdate) {
    CameraScene scene;
    gaCamera c;
    settle(c);  // at the origin looking along +z
    c.setDesiredPosition({0, 0, 101}, false);
    c.update();
    EXPECT_NEAR(c.current.position.z, 100.0f, 1e-4f);
    // Once update() returns, previousPosition already holds the new point, not the one before the
    // step.
    EXPECT_NEAR(c.previousPosition.z, 100.0f, 1e-4f);

    // The other channels by their own weights: field of view 2000 and blur 100.
    c.setDesiredFov(45.0f + 2001.0f, false);
    c.setDesiredBlur(1.0f, false);
    c.update();
    // 2001 * 2000 / 2001 = 2000 on top of the starting 45 degrees; blur goes by its own weight to
    // 100 / 101, about 0.99.
    EXPECT_NEAR(c.current.fov, 45.0f + 2000.0f, 1e-2f);
    EXPECT_NEAR(c.current.blur, 100.0f / 101.0f, 1e-6f);
}

TEST(gaCamera, WithoutABehaviourItRates051AndKeepsEasing) {
    CameraScene scene;
    gaCamera c;
    EXPECT_FLOAT_EQ(c.getRating(), 0.51f);
    settle(c);
    // A weight of 1 halves what is left at each step: of 8 m, 4, 2 and 1 remain, giving 4, 6 and
    // 7.
    c.setPositionWeights(1.0f, 1.0f, 1.0f);
    c.setDesiredPosition({0, 0, 8}, false);
    const float expected[] = {4.0f, 6.0f, 7.0f};
    for (float z : expected) {
        c.update();
        EXPECT_NEAR(c.current.position.z, z, 1e-5f);
    }
}

TEST(gaCamera, TheBehaviourRunsFirstAndHearsActivationAndNotices) {
    CameraScene scene;
    // Slot 3 starts at -1 to tell "never notified" from a notice of false.
    int log[4] = {0, 0, 0, -1};
    gaCamera c;
    c.setBehaviour(new Counting(log));
    c.update();
    EXPECT_EQ(log[0], 1);
    EXPECT_FLOAT_EQ(c.getRating(), 0.75f);
    c.deactivate();
    EXPECT_FALSE(c.cut);
    EXPECT_FALSE(c.active);
    // Activation sets cut again, so a camera coming back on view jumps to its place and does not
    // ease from where it was left.
    c.activate();
    EXPECT_TRUE(c.cut);
    EXPECT_TRUE(c.active);
    c.notifyBehaviour(true);
    EXPECT_EQ(log[1], 1);
    EXPECT_EQ(log[2], 1);
    EXPECT_EQ(log[3], 1);
}

TEST(gaCamera, MotionBlurKeyFromTheClampedBlur) {
    // The key is 128 * (1 - blur) with blur held to 0..1: 0.5 gives 64, while -0.5 and 1.5 give
    // the same keys as 0 and 1.
    CameraScene scene;
    const struct {
        float blur;
        int32_t key;
    } cases[] = {{-0.5f, 128}, {0.0f, 128}, {0.5f, 64}, {1.0f, 0}, {1.5f, 0}};
    for (const auto& k : cases) {
        gaCamera c;
        c.setDesiredBlur(k.blur, true);
        c.update();
        enView view;
        c.writeView(view, false);
        EXPECT_EQ(enBroker::instance().getInt(enName("PS2/MotionBlur")), k.key) << k.blur;
    }
}

TEST(gaCamera, SoftCamIsReadOncePerCamera) {
    CameraScene scene;
    // The key is read in the constructor, so turning it off afterwards leaves soft at mode 4 and
    // affects only cameras made later.
    enBroker::instance().setBool(enName("Cheats/SoftCam"), true);
    gaCamera soft;
    enBroker::instance().setBool(enName("Cheats/SoftCam"), false);
    gaCamera plain;
    EXPECT_EQ(soft.mode, 4);
    EXPECT_EQ(plain.mode, 1);
    soft.update();
    EXPECT_EQ(soft.current.mode, 4);
}

TEST(gaCamera, TheViewWriteHandsTheModeToTheRendererAndADeadCameraPutsBack1) {
    CameraScene scene;
    {
        // The inner scope matters: the camera's destructor is what puts mode 1 back, and that is
        // checked after the closing brace.
        gaCamera c;
        c.mode = 3;
        c.update();
        enView view;
        // Clears the cut of the first update, so the true seen after the second write can only
        // come from the force argument.
        c.deactivate();
        c.writeView(view, false);
        EXPECT_FALSE(view.cut);
        EXPECT_EQ(scene.renderer.record.carried8, 3);
        c.writeView(view, true);
        EXPECT_TRUE(view.cut) << "forced";
    }
    EXPECT_EQ(scene.renderer.record.carried8, 1);

    // Without a settings record no mode is written.
    scene.renderer.hasRecord = false;
    // Counted from here to after the camera is destroyed, so neither the view write nor the
    // destructor may set a mode.
    const int32_t sets = scene.renderer.sets;
    {
        gaCamera c;
        c.update();
        enView view;
        c.writeView(view, false);
    }
    EXPECT_EQ(scene.renderer.sets, sets);
}

TEST(gaCamera, ShakeDrawsFromTheCamerasOwnGenerator) {
    CameraScene scene;
    enRandom::instance().seed();
    gaCamera a, b;
    settle(a);
    settle(b);
    // Only a gets shake amplitudes. b draws the same count of numbers and multiplies them by zero,
    // which keeps both generators in step.
    a.positionShake[0] = a.positionShake[1] = a.positionShake[2] = 2.0f;
    a.directionShake[0] = a.directionShake[1] = 1.0f;
    a.rollShake = 1.0f;
    a.setDesiredPosition({0, 0, 10}, false);
    b.setDesiredPosition({0, 0, 10}, false);
    a.update();
    b.update();
    EXPECT_EQ(enRandom::instance().state, 12345) << "the shared sequence is untouched";
    EXPECT_NE(a.current.position.x, b.current.position.x);
    EXPECT_EQ(a.random.state, b.random.state) << "both drew six numbers";
    EXPECT_EQ(b.current.position.x, 0.0f);
}

TEST(gaLandscapeCamera, LiftsAboveWaterAndSandAndReportsObstruction) {
    CameraScene scene;
    scene.addLandscape();
    // The water stands at 1.5 and the sand at 0.3, and the eye is kept 0.8 above either. So 1.0
    // over the pond is raised to 2.3, 3.0 is already clear, and 0.5 over the sand is raised to
    // 1.1. The wall and the ground set the flag without moving the eye.
    const struct {
        const char* shows;
        enVector3 desired;
        float height;  // the point eased toward
        bool obstructed;
    } cases[] = {
        {"below the pond's surface: lifted to water + 0.8", {30, 1.0f, 0}, 1.5f + 0.8f, true},
        {"high over the pond: left alone", {30, 3.0f, 0}, 3.0f, false},
        {"low over the sand: lifted to sand + 0.8", {-30, 0.5f, 0}, 0.3f + 0.8f, true},
        {"over grass: no lift", {0, 1.0f, 0}, 1.0f, false},
        {"in the wall: obstructed, not lifted", {5, 2.0f, 60.5f}, 2.0f, true},
        {"at the ground: the segment up meets it", {0, -0.2f, 0}, -0.2f, true},
    };
    for (const auto& k : cases) {
        gaLandscapeCamera c;
        c.probeList.push_back(enName("landscape"));
        // A probe name without an entity has to be passed over without spoiling the probes of the
        // others.
        c.probeList.push_back(enName("NoSuchEntity"));
        c.surfaceIds = scene.surfaceIds();
        c.setDesiredPosition(k.desired, false);
        settle(c);  // cut: straight to the desired point, no probing
        EXPECT_FALSE(c.obstructed) << k.shows;
        c.update();
        // D = 0.9 (P - current) with weight 100 along the view's up axis.
        const float expected = k.height - 0.9f * (k.height - k.desired.y) / 101.0f;
        // For the pond case that is 2.3 - 0.9 * 1.3 / 101, about 2.2884. Where nothing is lifted,
        // the height equals the desired one and the second term vanishes.
        EXPECT_NEAR(c.current.position.y, expected, 1e-5f) << k.shows;
        EXPECT_EQ(c.obstructed, k.obstructed) << k.shows;
        EXPECT_EQ(c.current.mode, 1) << "a landscape camera's view keeps mode 1";
    }
}

TEST(gaLandscapeCamera, ObstructionIsClearedByEachEasedStepAndKeptBySnappedOnes) {
    CameraScene scene;
    scene.addLandscape();
    gaLandscapeCamera c;
    c.probeList.push_back(enName("landscape"));
    c.surfaceIds = scene.surfaceIds();
    c.mode = 3;
    c.setDesiredPosition({30, 1.0f, 0}, false);
    settle(c);
    c.update();
    ASSERT_TRUE(c.obstructed);
    // (0, 2, 0) is over open grass, so a probe there would clear the flag. That it stays shows
    // that a snapped step does no probing at all.
    c.setDesiredPosition({0, 2.0f, 0}, true);
    c.update();
    EXPECT_TRUE(c.obstructed) << "a snapped step leaves the flag";
    c.activate();
    c.setDesiredPosition({0, 2.0f, 0}, false);
    c.update();
    EXPECT_TRUE(c.obstructed) << "so does a cut one";
    // Drops the cut, so the next update is an eased one, which probes afresh and finds nothing in
    // the way.
    c.deactivate();
    c.update();
    EXPECT_FALSE(c.obstructed);
    EXPECT_EQ(c.current.mode, 1);
}

TEST(gaLandscapeCamera, AMaterialTheTableDoesNotKnowIsNeverWater) {
    CameraScene scene;
    scene.addLandscape();
    // No surface table: every material reads -1, and so do the water and sand entries.
    enBroker::instance().setObject(enName("Surface/enSurfaceTypeParser"), nullptr);
    // Done after the table is taken away, so that no surface found with it is used again.
    enSurfaceProbe::instance().clearCache();
    const enSurfaceTypeParser empty;
    const gaSurfaceTypeIds none(&empty);
    // The material and the water entry are now both -1. A plain comparison would call every
    // unknown surface water and lift the camera, so unknown must be ruled out first.
    ASSERT_EQ(none.water, -1);
    gaLandscapeCamera c;
    c.probeList.push_back(enName("landscape"));
    c.surfaceIds = &none;
    c.setDesiredPosition({30, 1.0f, 0}, false);
    settle(c);
    c.update();
    EXPECT_NEAR(c.current.position.y, 1.0f, 1e-6f);
    EXPECT_FALSE(c.obstructed);
}
