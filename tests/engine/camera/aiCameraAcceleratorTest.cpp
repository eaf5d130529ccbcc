// The camera accelerator: the pull back while the ring still holds zeros, no touch at a steady speed, the
// push forward along the view when the entity stops, and the clamp.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/aiCameraAccelerator.h"
#include "tests/engine/camera/cameraTestScene.h"

using camTest::Scene;

namespace {
// The driving camera of the test: eye 10 behind the entity, looking along +z.
void drive(enEgg* e) {
    enView& v = Scene::view(0);
    v.transform = enMatrix44::identity();
    v.transform.m[2][2] = -1.0f;  // looking along +z
    v.transform.m[0][0] = -1.0f;
    v.transform.m[3][2] = e->part3d()->transform.m[3][2] - 10.0f;
    v.transform.m[3][1] = 2.0f;
}
}  // namespace

TEST(aiCameraAccelerator, AMovingEntityPullsTheEyeBackUntilTheAverageCatchesUp) {
    Scene scene;
    enEgg* car = Scene::entity({0, 0, 0});
    aiCameraAccelerator acc;
    acc.start(car);
    const float perTick = 0.5f;  // 15 m/s
    for (int t = 1; t <= 70; ++t) {
        Scene::place(car, {0, 0, perTick * float(t)});
        drive(car);
        const float before = Scene::view(0).transform.m[3][2];
        acc.update(car);
        // Average after t-1 speeds of 15 in a ring of 60; the offset clamps at "MaxDist".
        const float avg = 15.0f * float(std::min(t - 1, 60)) / 60.0f;
        float A = (15.0f - avg) * 0.9f;
        if (std::fabs(A) < 0.001f) A = 0;
        A = std::fmin(A, 10.0f);
        EXPECT_NEAR(Scene::view(0).transform.m[3][2], before - A * 0.15f, 2e-4f) << t;
        EXPECT_NEAR(Scene::view(0).transform.m[3][1], 2.0f, 1e-6f) << t;
    }
    EXPECT_NEAR(acc.offset, 0.0f, 1e-5f);  // the ring is full of the steady speed
}

TEST(aiCameraAccelerator, StoppingPushesTheEyeForwardAlongTheView) {
    Scene scene;
    enEgg* car = Scene::entity({0, 0, 0});
    aiCameraAccelerator acc;
    acc.start(car);
    for (int t = 1; t <= 60; ++t) {
        Scene::place(car, {0, 0, 0.2f * float(t)});  // 6 m/s
        drive(car);
        acc.update(car);
    }
    drive(car);  // stopped: speed 0 against an average of 6
    const float before = Scene::view(0).transform.m[3][2];
    acc.update(car);
    EXPECT_NEAR(acc.offset, -6.0f * 0.9f, 1e-4f);
    EXPECT_NEAR(Scene::view(0).transform.m[3][2], before + 6.0f * 0.9f * 0.15f, 1e-4f);
}

TEST(aiCameraAccelerator, AnUnplacedViewIsLeftAloneWhileTheEntityStands) {
    Scene scene;
    enEgg* car = Scene::entity({4, 0, 4});
    aiCameraAccelerator acc;
    acc.start(car);
    Scene::view(0).transform.m[3][0] = 1.0f;
    for (int t = 0; t < 5; ++t) acc.update(car);
    EXPECT_EQ(Scene::view(0).transform.m[3][0], 1.0f);
    EXPECT_EQ(Scene::view(0).transform.m[2][2], 1.0f);
}
