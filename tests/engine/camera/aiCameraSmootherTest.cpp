// The camera smoother: its easing factors, the start capture, the end after 60 ticks and the editors' hold.
#include <gtest/gtest.h>

#include "engine/camera/aiCameraSmoother.h"
#include "tests/engine/camera/cameraTestScene.h"

using camTest::Scene;

TEST(aiCameraSmoother, TheFactorEasesInAndOut) {
    const struct {
        float t, d, weight;
    } rows[] = {
        {0, 0.0f, -1.0f / 8388608.0f},
        {15, 0.125f, 0.125f - 1.0f / 8388608.0f},
        {30, 0.5f, 0.5f + 1.0f / 8388608.0f},  // the half already takes the second formula
        {45, 0.875f, 0.875f + 1.0f / 8388608.0f},
        {59, 1.0f - 2.0f / 3600.0f, 1.0f - 2.0f / 3600.0f + 1.0f / 8388608.0f},
    };
    for (const auto& r : rows) {
        float w = 0;
        EXPECT_FLOAT_EQ(aiCameraSmoother::factor(r.t, 60.0f, &w), r.d) << r.t;
        EXPECT_FLOAT_EQ(w, r.weight) << r.t;
    }
}

TEST(aiCameraSmoother, EasesTheEyeFromTheStartToTheDrivenPlacement) {
    Scene scene;
    enView& v = Scene::view(0);
    aiCameraSmoother s;
    s.start(nullptr);  // the view stands at the origin looking along -z
    for (int t = 0; t < 60; ++t) {
        // The driving camera puts the eye at x = 10 every tick, looking the same way.
        v.transform = enMatrix44::identity();
        v.transform.m[3][0] = 10.0f;
        s.update(nullptr);
        if (t == 15 || t == 30 || t == 45) {
            EXPECT_NEAR(v.transform.m[3][0], 10.0f * aiCameraSmoother::factor(float(t), 60), 1e-5f) << t;
        }
        EXPECT_NEAR(Scene::view(0).transform.m[2][2], 1.0f, 1e-6f);
        Scene::tick();
    }
    EXPECT_EQ(s.active, 1);
    s.update(nullptr);  // t = 60: the transition ends and the view is left alone
    EXPECT_EQ(s.active, 0);
    EXPECT_EQ(s.counter.ticks, 0);
}

TEST(aiCameraSmoother, AnUndrivenViewStaysWhereItWas) {
    Scene scene;
    enView& v = Scene::view(1);
    aiCameraSmoother s;
    s.viewIndex = 1;
    v.transform.m[3][0] = 3, v.transform.m[3][1] = 4, v.transform.m[3][2] = 5;
    s.start(nullptr);
    for (int t = 0; t < 61; ++t, Scene::tick()) s.update(nullptr);
    EXPECT_EQ(s.active, 0);
    EXPECT_NEAR(v.transform.m[3][0], 3, 1e-5f);
    EXPECT_NEAR(v.transform.m[3][2], 5, 1e-5f);
    EXPECT_NEAR(v.transform.m[2][2], 1, 1e-5f);
}

TEST(aiCameraSmoother, TheCounterRunsWhileTheEditorsAreOpen) {
    Scene scene;
    aiCameraSmoother s;
    s.start(nullptr);
    Scene::editors(1);
    for (int t = 0; t < 80; ++t, Scene::tick()) s.update(nullptr);
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.counter.ticks, 80);
    Scene::editors(0);
    s.update(nullptr);  // the first update after the editors close ends it
    EXPECT_EQ(s.active, 0);
}

TEST(aiCameraSmoother, AViewIndexOutsideTheSetWritesNothing) {
    Scene scene;
    aiCameraSmoother s;
    s.viewIndex = 4;  // would be view 0 through the set's mask
    Scene::view(0).transform.m[3][0] = 7;
    s.start(nullptr);
    Scene::tick();
    s.update(nullptr);
    EXPECT_EQ(Scene::view(0).transform.m[3][0], 7);
    EXPECT_EQ(Scene::view(0).transform.m[2][2], 1);
}
