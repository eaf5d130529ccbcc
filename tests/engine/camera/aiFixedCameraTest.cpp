// The fixed and zoom cameras: the presets from the model box, the placement in the entity's frame, the
// zoom's bounds and sweep, and a bad view index.
#include <gtest/gtest.h>

#include "engine/camera/aiCameraZoom.h"
#include "engine/camera/aiFixedCamera.h"
#include "tests/engine/camera/cameraTestScene.h"

using camTest::Scene;

// Rows 3 and 6 differ only in the model: with the box, the sideways offset grows from 0.9 to 1.9,
// while dist and up stay fixed. Rows 0 to 2 scale up with H, for example 0.375 = 1.5 / 4 for type
// 1.
TEST(aiFixedCamera, PresetsComeFromTheModelBox) {
    // Box x -1..1, y 0..1.5, z -2..2: h = 2, H = 1.5.
    const struct {
        int32_t type;
        bool model;
        float dist, up, right;
        bool invert;
    } rows[] = {
        {0, true, 1.88f, 1.5f - 0.075f, 0, false},
        {1, true, 1.88f, 0.375f, 0, false},
        {2, true, -1.9f, 0.75f, 0, true},
        {3, true, -0.6f, 0.5f, -1.9f, false},
        {4, true, -0.6f, 0.5f, 1.9f, false},
        {5, true, -0.3f, 1.7f, 0, false},
        {3, false, -0.6f, 0.5f, -0.9f, false},  // no model: a zero box
        {7, true, 4.0f, 0.3f, 0, false},        // any other type keeps the offsets
    };
    for (const auto& r : rows) {
        Scene scene;
        enEgg* car = Scene::entity({0, 0, 0});
        if (r.model) scene.boxes.boxes[car] = {{-1, 0, -2}, {1, 1.5f, 2}};
        aiFixedCamera cam;
        cam.cameraType = r.type;
        // Set before start so that the last check can tell a cleared flag from an untouched one:
        // types 0 to 5 reset it, type 7 leaves it true.
        cam.flattenDir = true;
        cam.start(car);
        EXPECT_NEAR(cam.dist, r.dist, 1e-5f) << r.type;
        EXPECT_NEAR(cam.up, r.up, 1e-5f) << r.type;
        EXPECT_NEAR(cam.right, r.right, 1e-5f) << r.type;
        EXPECT_EQ(cam.invertLook, r.invert) << r.type;
        EXPECT_EQ(cam.flattenDir, r.type > 5) << r.type;
    }
}

TEST(aiFixedCamera, RidesInTheEntitysFrameAndRollsWithIt) {
    Scene scene;
    enEgg* car = Scene::entity({10, 0, 0}, {1, 0, 0});  // right axis (0, 0, -1)
    scene.boxes.boxes[car] = {{-1, 0, -2}, {1, 1.5f, 2}};
    aiFixedCamera cam;
    cam.cameraType = 2;  // rear, half way up, looking back
    cam.cameraId = 2;
    cam.start(car);
    const enView& v = Scene::view(2);
    // A dist of -1.9 runs against the entity's forward axis +x, so the eye lands at 10 - 1.9 =
    // 8.1.
    EXPECT_NEAR(v.transform.m[3][0], 10 - 1.9f, 1e-5f);
    EXPECT_NEAR(v.transform.m[3][1], 0.75f, 1e-5f);
    EXPECT_NEAR(-v.transform.m[2][0], -1.0f, 1e-5f);  // looks along -x
    // Rolled entity: up tilted toward +z; the view's up follows.
    enMatrix44& t = car->part3d()->transform;
    // Up (0, 0.8, 0.6) and right (0, 0.6, -0.8) are unit length and perpendicular to the unchanged
    // forward axis, so the frame stays orthonormal.
    t.m[1][0] = 0, t.m[1][1] = 0.8f, t.m[1][2] = 0.6f;
    t.m[0][0] = 0, t.m[0][1] = 0.6f, t.m[0][2] = -0.8f;
    // No second start is needed: update reads the entity's transform afresh and keeps the preset
    // offsets.
    cam.update(car);
    EXPECT_NEAR(v.transform.m[1][1], 0.8f, 1e-5f);
    EXPECT_NEAR(v.transform.m[1][2], 0.6f, 1e-5f);
}

TEST(aiFixedCamera, AViewIndexOutsideTheSetIsNamedAndWritesNothing) {
    Scene scene;
    enEgg* car = Scene::entity({1, 2, 3});
    car->setName(enName("Bonnet"));
    aiFixedCamera cam;
    cam.cameraId = 5;
    // The capture has to be running before start, which is the call that prints the message.
    testing::internal::CaptureStdout();
    cam.start(car);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "aiFixedCamera: Bonnet has view index 5, outside 0..3; it places no view\n");
    // All four views are checked, since masking index 5 to 0..3 would land on view 1, not view 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Scene::view(i).transform.m[3][0], 0.0f);
}

TEST(aiCameraZoom, ContinualZoomSweepsBetweenTheBounds) {
    Scene scene;
    enEgg* car = Scene::entity({0, 0, 5});
    aiCameraZoom zoom;
    zoom.zoomContinual = true;
    zoom.start(car);
    enView& v = Scene::view(0);
    EXPECT_EQ(v.fov, 90.0f);
    zoom.update(car);  // 90.5 is out of range: only the direction turns
    EXPECT_EQ(v.fov, 90.0f);
    EXPECT_TRUE(zoom.zoomIn);
    // 159 steps of 0.5 take 79.5 off 90. The lower bound is exclusive here, so 10.5 is the last
    // value reached, and the turning update leaves fov unchanged.
    for (int i = 1; i <= 159; ++i) {
        zoom.update(car);
        EXPECT_FLOAT_EQ(v.fov, 90.0f - 0.5f * float(i)) << i;
    }
    EXPECT_FLOAT_EQ(v.fov, 10.5f);
    zoom.update(car);  // 10.0 is not inside: reverse
    EXPECT_FLOAT_EQ(v.fov, 10.5f);
    EXPECT_FALSE(zoom.zoomIn);
    zoom.update(car);
    EXPECT_FLOAT_EQ(v.fov, 11.0f);
}

TEST(aiCameraZoom, OneWayZoomStaysAtItsBoundAndFarEntitiesDoNothing) {
    const struct {
        bool zoomIn;
        float entityZ;
        float fovAfter;
    } rows[] = {{true, 5, 10.0f}, {false, 5, 90.0f}, {true, 200, 10.0f}};
    for (const auto& r : rows) {
        Scene scene;
        enEgg* car = Scene::entity({0, 0, r.entityZ});
        aiCameraZoom zoom;
        zoom.zoomIn = r.zoomIn;
        // start itself puts fov on the bound that matches zoomIn, 10 or 90. The row at z = 200
        // shows this, as updates change nothing at that distance.
        zoom.start(car);
        for (int i = 0; i < 5; ++i) zoom.update(car);
        EXPECT_EQ(Scene::view(0).fov, r.fovAfter);
        EXPECT_EQ(zoom.zoomIn, r.zoomIn);
    }
    Scene scene;
    enEgg* far = Scene::entity({0, 0, 200});
    aiCameraZoom zoom;
    zoom.zoomContinual = true;
    // start is not called here, so it can't overwrite this value. 50 lies well inside the bounds,
    // where a single step would show.
    Scene::view(0).fov = 50;
    for (int i = 0; i < 5; ++i) zoom.update(far);
    EXPECT_EQ(Scene::view(0).fov, 50.0f);
}
