// The follow camera: the snapped first placement, the turning limit on a sudden reversal, pitch on and
// off, the upside-down flattening, the editors' hold and the properties' stored forms.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/aiFollowCamera.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "tests/engine/camera/cameraTestScene.h"

using camTest::Scene;

namespace {
constexpr float kDeg = 0.017453292f;
enVector3 eye(const enView& v) { return v.transform.row(3); }
enVector3 sight(const enView& v) { return -v.transform.row(2); }
}  // namespace

TEST(aiFollowCamera, AStationaryEntityIsWatchedFromBehindAndAbove) {
    Scene scene;
    enEgg* car = Scene::entity({5, 1, 5}, {1, 0, 0});
    aiFollowCamera cam;
    cam.start(car);
    for (int t = 0; t < 5; ++t) cam.update(car);
    const enVector3 e = eye(Scene::view(0));
    EXPECT_NEAR(e.x, 5 - 8, 1e-4f);
    EXPECT_NEAR(e.y, 1 + 2, 1e-4f);
    EXPECT_NEAR(e.z, 5, 1e-4f);
    EXPECT_NEAR(cam.lastTarget.x, 5 + 12, 1e-4f);
    EXPECT_NEAR(cam.lastTarget.y, 1, 1e-4f);
    // The view looks from the eye at the target.
    const enVector3 d = sight(Scene::view(0));
    const enVector3 want = aiFollowCamera::unit(cam.lastTarget - e);
    EXPECT_NEAR(d.x, want.x, 1e-5f);
    EXPECT_NEAR(d.y, want.y, 1e-5f);
}

TEST(aiFollowCamera, ASuddenReversalTurnsByAStepGrowingToTheLimit) {
    Scene scene;
    enEgg* car = Scene::entity({0, 0, 0}, {0, 0, 1});
    aiFollowCamera cam;
    cam.start(car);
    Scene::place(car, {0, 0, 0}, {0, 0, -1});  // stands still, so k is 0.05 and the heading is the body
    for (int t = 1; t <= 25; ++t) {
        cam.update(car);
        const float want = -std::fmin(float(t) * 0.1f, 2.0f) * kDeg;
        EXPECT_NEAR(cam.lastStep, want, 1e-6f) << t;
    }
}

TEST(aiFollowCamera, TheTargetFollowsThePitchOnlyWhenAsked) {
    const struct {
        bool pitchOn;
        float upY;   // the entity's up axis (0, upY, upZ), normalised below
        float upZ;
        bool wantLevel;
    } rows[] = {
        {false, 0.9f, -0.3f, true},  // the target stays at the entity's height
        {true, 0.9f, -0.3f, false},  // nose up: the target rises
        {true, 1.0f, 0.0f, true},    // level ground
    };
    for (const auto& r : rows) {
        Scene scene;
        enEgg* car = Scene::entity({0, 0, 0}, {0, 0, 1});
        const float l = std::sqrt(r.upY * r.upY + r.upZ * r.upZ);
        enMatrix44& t = car->part3d()->transform;
        t.m[1][1] = r.upY / l, t.m[1][2] = r.upZ / l;
        t.m[2][1] = -r.upZ / l, t.m[2][2] = r.upY / l;
        aiFollowCamera cam;
        cam.pitchOn = r.pitchOn;
        cam.start(car);
        cam.update(car);
        EXPECT_EQ(std::fabs(cam.lastTarget.y) < 1e-4f, r.wantLevel) << r.pitchOn << " " << cam.lastTarget.y;
    }
}

TEST(aiFollowCamera, AnUpsideDownEntityFlattensThePitchedDirection) {
    Scene scene;
    enEgg* car = Scene::entity({0, 0, 0}, {0, 0, 1});
    aiFollowCamera cam;
    cam.start(car);
    // Tilted nose up and then upside down: U.y negative. Pitching uses the clamped normal, then 0.4.
    enMatrix44& t = car->part3d()->transform;
    t.m[1][0] = 0, t.m[1][1] = -0.9f, t.m[1][2] = -0.43588989f;
    cam.update(car);
    // n = (0, 0.6427876, -0.3572124) normalised; the level target (0, 0, 12) rises to S = n.T.
    const enVector3 n = aiFollowCamera::unit({0, 0.6427876f, -0.3572124f});
    const float S = n.z * 12.0f;
    const enVector3 d = aiFollowCamera::unit(aiFollowCamera::unit({0, -S, 12}) * 1.0f);
    const enVector3 flat = aiFollowCamera::unit({d.x, d.y * 0.4f, d.z});
    // Without height lag (the eye is already where it eased to) the target is DistFront along flat.
    EXPECT_NEAR(cam.lastTarget.y / (cam.lastTarget - enVector3{0, 0, 0}).length(), flat.y, 0.02f);
}

TEST(aiFollowCamera, WhileTheEditorsAreOpenTheViewAndResetStay) {
    Scene scene;
    enEgg* car = Scene::entity({0, 0, 0});
    aiFollowCamera cam;
    Scene::editors(1);
    cam.start(car);
    EXPECT_EQ(cam.reset, 1);
    EXPECT_EQ(Scene::view(0).transform.m[3][2], 0.0f);
    Scene::editors(0);
    cam.update(car);
    EXPECT_EQ(cam.reset, 0);
    EXPECT_NEAR(Scene::view(0).transform.m[3][2], -8.0f, 1e-4f);
}

TEST(aiFollowCamera, ModelExtentsLengthenAndRaiseTheEye) {
    Scene scene;
    enEgg* car = Scene::entity({0, 0, 0});
    scene.boxes.boxes[car] = {{-1, 0, -2}, {1, 1.5f, 2.5f}};
    aiFollowCamera cam;
    cam.useModelExtents = true;
    cam.start(car);
    EXPECT_FLOAT_EQ(cam.halfLength, 2.25f);
    EXPECT_FLOAT_EQ(cam.modelHeight, 1.5f);
    EXPECT_NEAR(Scene::view(0).transform.m[3][2], -(8 + 2.25f), 1e-4f);
    EXPECT_NEAR(Scene::view(0).transform.m[3][1], 2 + 1.5f, 1e-4f);
}

TEST(aiFollowCamera, AnglesAreReadInDegreesAndHeldInRadiansAndACosine) {
    enXmlNode props(enName("aiFollowCamera"));
    enPropertyList p(&props);
    p.writeFloat("MinRotAngle Deg", 0.5f);
    p.writeFloat("MaxRotAngle Deg", 3.0f);
    p.writeFloat("MaxPitchAngle Deg", 60.0f);
    aiFollowCamera cam;
    cam.readProperties(nullptr, &props);
    EXPECT_FLOAT_EQ(cam.minRot, 0.5f * kDeg);
    EXPECT_FLOAT_EQ(cam.maxRot, 3.0f * kDeg);
    EXPECT_NEAR(cam.pitchCos, 0.5f, 1e-6f);
    EXPECT_EQ(cam.distFront, 0.0f);  // missing properties read as zero
    enXmlNode* out = cam.writeProperties();
    float deg = 0;
    enPropertyList(out).readFloat("MaxPitchAngle Deg", deg);
    EXPECT_NEAR(deg, 60.0f, 1e-3f);
    delete out;
}
