// The blend camera: copies at factor 0.999 and above, steps of 1 / (duration x 30), interpolation and its
// short-direction rule, cuts, and the exclusion spheres of the cars.
#include <gtest/gtest.h>

#include "engine/core/enEgg.h"
#include "game/camera/gaBlendCameraBehaviour.h"
#include "game/camera/gaCamera.h"
#include "tests/support/cameraScene.h"

using sfTest::CameraScene;

namespace {
// A camera settled at the position, looking along the direction.
void put(gaCamera& c, const enVector3& position, const enVector3& direction, float fov = 45.0f) {
    // The true arguments ask for the values to be snapped to, so the single update below is enough
    // to settle the camera.
    c.setDesiredPosition(position, true);
    c.setDesiredDirection(direction, true);
    c.setDesiredFov(fov, true);
    c.update();
    c.deactivate();
}

// Two settled cameras that differ in position, direction and field of view, and an output camera
// that blends them. At factor f the output should have x = 30f and a field of view of 40 + 30f.
struct Blend {
    Blend() {
        blend = new gaBlendCameraBehaviour();
        output.setBehaviour(blend);
        put(a, {0, 0, 0}, {1, 0, 0}, 40.0f);
        put(b, {30, 0, 0}, {0, 0, 1}, 70.0f);
        // The output gets one update before the blend has its cameras. The deactivate after it
        // leaves the blend's cut flag clear, so a test's first step can interpolate.
        output.update();
        output.deactivate();
        blend->from = &a;
        blend->to = &b;
        blend->duration = 1.0f;
    }
    // The blend points at a and b, so they are declared before output and outlive it.
    gaCamera a, b, output;
    gaBlendCameraBehaviour* blend;
};
}  // namespace

TEST(gaBlendCameraBehaviour, AtFactor099OneStepInterpolatesAndTheNextCopies) {
    CameraScene scene;
    Blend s;
    // 0.99 is below the copying threshold, so this update still adds 1/30 and interpolates at
    // about 1.0233. The factor is not limited during that step: x goes to about 30.7, past the
    // to-camera's 30, and the next update brings it back with a factor of exactly 1.
    s.blend->factor = 0.99f;
    s.output.update();
    const float f = 0.99f + 1.0f / 30.0f;
    EXPECT_FLOAT_EQ(s.blend->factor, f);
    EXPECT_FLOAT_EQ(s.output.desiredPosition.x, 30.0f * f);
    EXPECT_FLOAT_EQ(s.output.desiredFov, 40.0f + 30.0f * f);
    EXPECT_FALSE(s.output.snapPosition);
    s.output.update();
    EXPECT_EQ(s.blend->factor, 1.0f);
    EXPECT_EQ(s.output.desiredPosition.x, 30.0f);
    EXPECT_EQ(s.output.desiredFov, 70.0f);
    EXPECT_FALSE(s.output.snapPosition) << "the to-camera is not cut: not snapped";
}

TEST(gaBlendCameraBehaviour, ABlendOfOneSecondTakes30Ticks) {
    CameraScene scene;
    Blend s;
    s.blend->factor = 0.0f;
    int ticks = 0;
    // After 29 steps the factor is about 0.967 and after 30 about 1, so rounding in the sum cannot
    // change the count. The limit of 100 ends the loop if the factor stops moving.
    while (s.blend->factor < 0.999f && ticks < 100) {
        s.output.update();
        s.output.deactivate();
        ++ticks;
    }
    EXPECT_EQ(ticks, 30);
}

TEST(gaBlendCameraBehaviour, OppositeDirectionsHalfWayGiveTheZAxis) {
    CameraScene scene;
    Blend s;
    put(s.b, {30, 0, 0}, {-1, 0, 0});
    // The update adds its step before it blends, so starting 1/30 short lands on one half. There
    // (1, 0, 0) and (-1, 0, 0) cancel to a zero vector, which has no direction of its own.
    s.blend->factor = 0.5f - 1.0f / 30.0f;
    s.output.update();
    EXPECT_EQ(s.output.desiredDirection.x, 0.0f);
    EXPECT_EQ(s.output.desiredDirection.y, 0.0f);
    EXPECT_EQ(s.output.desiredDirection.z, 1.0f);
}

TEST(gaBlendCameraBehaviour, AnyCutFlagCopiesTheToCameraSnapped) {
    CameraScene scene;
    const struct {
        const char* shows;
        bool fromCut, toCut, ownCut;
    } cases[] = {{"from-camera cut", true, false, false}, {"to-camera cut", false, true, false}, {"own cut", false, false, true}};
    for (const auto& k : cases) {
        Blend s;
        // Interpolating from here would put x at about 7, so an x of 30 can only come from a copy.
        s.blend->factor = 0.2f;
        s.a.cut = k.fromCut;
        s.b.cut = k.toCut;
        s.blend->cut = k.ownCut;
        s.b.mode = 3;
        s.b.update();  // its view takes mode 3
        // The flag is set again so that the blend sees the table's value whatever the update of b
        // did to it.
        s.b.cut = k.toCut;
        s.output.update();
        EXPECT_EQ(s.output.current.position.x, 30.0f) << k.shows;
        EXPECT_TRUE(s.output.snapPosition) << k.shows;
        EXPECT_EQ(s.output.mode, 3) << k.shows;
    }
    // Activating the output camera makes its next blend step a cut.
    Blend s;
    s.blend->factor = 0.2f;
    s.output.activate();
    EXPECT_TRUE(s.blend->cut);
    s.output.deactivate();
    EXPECT_FALSE(s.blend->cut);
}

TEST(gaBlendCameraBehaviour, WithoutOneOfTheCamerasOnlyTheFactorMoves) {
    CameraScene scene;
    Blend s;
    s.blend->from = nullptr;
    s.blend->factor = 0.0f;
    // This is a copy, taken before the update, so it can show that the output was left alone.
    const enVector3 before = s.output.desiredPosition;
    s.output.update();
    EXPECT_FLOAT_EQ(s.blend->factor, 1.0f / 30.0f);
    EXPECT_EQ(s.output.desiredPosition.x, before.x);
}

TEST(gaBlendCameraBehaviour, TheRatingIs0InsideACarsSphereAndCarsWithoutAModelAddNone) {
    CameraScene scene;
    enEgg* car = scene.addCar(0, {100, 0, 0}, {1, 0, 0});
    // Car1 exists but has no model, and no egg called Car9 is made here; addCar has to pass over
    // both without leaving an entry in either list.
    enEgg* bare = new enEgg();
    bare->setName(enName("Car1"));
    gaCamera output;
    auto* blend = new gaBlendCameraBehaviour();
    output.setBehaviour(blend);
    blend->addCar(enName("Car0"));
    blend->addCar(enName("Car1"));
    blend->addCar(enName("Car9"));
    ASSERT_EQ(blend->cars.size(), 1u) << "only the car with a model";
    ASSERT_EQ(blend->spheres.size(), 1u);
    // The points at z 2.5 and 2.51 pin the radius from both sides, and the surface itself counts
    // as inside.
    const struct {
        enVector3 at;
        float rating;
    } cases[] = {
        {{100, 0.6f, 0}, 0.0f},       // the sphere's centre, the car's position plus the offset
        {{100, 0.6f, 2.5f}, 0.0f},    // on the sphere
        {{100, 0.6f, 2.51f}, 0.5f},   // just outside
        {{0, 0, 0}, 0.5f},
    };
    for (const auto& k : cases) {
        // The position is written straight into the current state, so the rating is taken there
        // without an update that could move the camera.
        output.current.position = k.at;
        EXPECT_EQ(output.getRating(), k.rating) << k.at.z;
    }
    car->kill();
}
