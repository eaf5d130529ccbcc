// The rotate and orbit cameras: the spin and its blend, the jump in from afar, the ground clearance, a zero
// distance, the keypad orbit, its distance floor and the stored third angle.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/camera/aiRotateCamera.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "tests/engine/camera/cameraTestScene.h"

using camTest::Scene;

namespace {
// The digits, minus and plus answer from plain members, so a test scripts input by filling them.
// Nothing empties pressed after a query, so a digit left there counts as newly pressed on every
// update.
class Keys : public enKeyboard {
public:
    bool padDigitHeld(int32_t d) override { return held.count(d) > 0; }
    bool padDigitPressed(int32_t d) override { return pressed.count(d) > 0; }
    bool padMinusHeld() override { return minus; }
    bool padPlusHeld() override { return plus; }
    std::set<int32_t> held, pressed;
    bool minus = false, plus = false;
};
}  // namespace

// The factor is pi / 180 / 30, so a second counts as 30 ticks: 30 degrees a second becomes about
// 0.01745 radians, one degree, a tick. Writing must undo both conversions. The node from
// writeProperties belongs to the caller, hence the delete.
TEST(aiRotateCamera, SpeedIsReadInDegreesASecondAndHeldInRadiansATick) {
    enXmlNode props(enName("aiRotateCamera"));
    enPropertyList(&props).writeFloat("Speed deg", 30.0f);
    aiRotateCamera cam;
    cam.readProperties(nullptr, &props);
    EXPECT_FLOAT_EQ(cam.speed, 30.0f * 0.00058177643f);
    enXmlNode* out = cam.writeProperties();
    float deg = 0;
    enPropertyList(out).readFloat("Speed deg", deg);
    EXPECT_NEAR(deg, 30.0f, 1e-4f);
    delete out;
}

// The eye starts 100 out, beyond twice the largest distance (2 x 15 = 30), so start pulls it in to
// 30 at once. The later updates then have to bring it below 15 while the blend turns the sight
// onto the hub.
TEST(aiRotateCamera, AFarViewJumpsInAndTheBlendTurnsItOntoTheEntityIn120Ticks) {
    Scene scene;
    enEgg* hub = Scene::entity({0, 0, 0});
    enView& v = Scene::view(2);
    v.transform = enMatrix44::identity();  // looking along -z from far out on +x
    v.transform.m[3][0] = 100.0f;
    aiRotateCamera cam;
    cam.cameraNo = 2;
    cam.start(hub);
    EXPECT_NEAR(v.transform.m[3][0], 30.0f, 1e-4f);  // 2 x "max Dist Away"
    // The sight is the negated third row of the view matrix. From +x towards a hub at the origin
    // it must be (-1, 0, 0).
    EXPECT_NEAR(-v.transform.m[2][0], -1.0f, 1e-5f);  // and looks at the hub
    // 200 updates run well past the 120 of the blend, which shows that the counter stops there
    // instead of running on.
    for (int t = 0; t < 200; ++t) {
        cam.update(hub);
        const enVector3 E = v.transform.row(3);
        EXPECT_GE(E.y, 1.0f - 1e-5f) << t;  // a metre above the ground plane
        EXPECT_LE(std::hypot(E.x, E.z), 30.0f + 1e-3f) << t;
    }
    EXPECT_EQ(cam.blendCounter, 120);
    const enVector3 E = v.transform.row(3), d = -v.transform.row(2);
    const enVector3 want = aiRotateCamera::unit(enVector3{0, 0, 0} - E);
    EXPECT_NEAR(d.x, want.x, 1e-4f);
    EXPECT_NEAR(d.y, want.y, 1e-4f);
    EXPECT_NEAR(d.z, want.z, 1e-4f);
    EXPECT_LT(std::hypot(E.x, E.z), 15.0f);  // eased in below the largest distance
}

// With distAway at 0 a division by the distance would put NaN or infinity into the matrix, and it
// would stay there through later ticks. All 16 elements are therefore tested after ten updates.
TEST(aiRotateCamera, AZeroDistanceTakesTheHeightAndWritesNoNaN) {
    Scene scene;
    enEgg* hub = Scene::entity({0, 0, 0});
    Scene::view(0).transform.m[3][0] = 5.0f;
    aiRotateCamera cam;
    cam.distAway = 0.0f;
    cam.start(hub);
    for (int t = 0; t < 10; ++t) cam.update(hub);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(Scene::view(0).transform.m[r][c])) << r << c;
}

TEST(aiOrbitCamera, TheDefaultsLookStraightDownFromTenMetres) {
    Scene scene;
    Keys keys;
    enInputManager::instance().setKeyboard(&keys);
    enEgg* e = Scene::entity({3, 1, 2});
    aiOrbitCamera cam;
    cam.camIndex = 3;
    cam.start(e);
    // Scene leaves one active view. Starting on view index 3 has to raise the count to 4, or that
    // view would lie outside the active ones.
    EXPECT_EQ(enViewSet::instance().activeViews, 4);
    Scene::editors(1);  // the orbit camera does not pause for the editors
    cam.update(e);
    const enView& v = Scene::view(3);
    // The default angle about x is a quarter turn, which puts the eye straight above the entity:
    // (3, 1 + 10, 2).
    EXPECT_NEAR(v.transform.m[3][0], 3, 1e-5f);
    EXPECT_NEAR(v.transform.m[3][1], 11, 1e-5f);
    EXPECT_NEAR(v.transform.m[3][2], 2, 1e-5f);
    EXPECT_NEAR(-v.transform.m[2][1], -1.0f, 1e-5f);
    EXPECT_EQ(v.fov, 60.0f);
}

TEST(aiOrbitCamera, KeysTurnZoomAndReset) {
    const struct {
        int32_t held;  // -1: none
        bool minus, plus;
        int ticks;
        float wantX, wantY, wantThird, wantDistance;
        const char* shows;
    } rows[] = {
        {4, false, false, 3, 1.5707964f, 3 * 0.010471975f, 0, 10, "4 turns about y"},
        {6, false, false, 3, 1.5707964f, -3 * 0.010471975f, 0, 10, "6 the other way"},
        {8, false, false, 2, 1.5707964f + 2 * 0.010471975f, 0, 0, 10, "8 about x"},
        {9, false, false, 2, 1.5707964f, 0, 2 * 0.010471975f, 10, "9 only the stored third angle"},
        {-1, true, false, 200, 1.5707964f, 0, 0, 0.1f, "minus stops at 0.1"},
        {-1, false, true, 5, 1.5707964f, 0, 0, 10.5f, "plus lengthens"},
    };
    for (const auto& r : rows) {
        Scene scene;
        Keys keys;
        enInputManager::instance().setKeyboard(&keys);
        if (r.held >= 0) keys.held.insert(r.held);
        keys.minus = r.minus, keys.plus = r.plus;
        enEgg* e = Scene::entity({0, 0, 0});
        aiOrbitCamera cam;
        // This update already counts as the first tick, so the loop below starts at 1. The camera
        // is updated without a start and works from its constructed defaults.
        cam.update(e);
        const enMatrix44 first = Scene::view(0).transform;
        for (int t = 1; t < r.ticks; ++t) cam.update(e);
        EXPECT_NEAR(cam.rotation[0], r.wantX, 1e-5f) << r.shows;
        EXPECT_NEAR(cam.rotation[1], r.wantY, 1e-5f) << r.shows;
        EXPECT_NEAR(cam.rotation[2], r.wantThird, 1e-5f) << r.shows;
        EXPECT_NEAR(cam.distance, r.wantDistance, 1e-4f) << r.shows;
        // Key 9 changes rotation[2] alone. The sight row must match the one after the first update
        // exactly, since that angle is stored but does not reach the view's direction.
        if (r.held == 9) {
            for (int i = 0; i < 3; ++i) EXPECT_EQ(Scene::view(0).transform.m[2][i], first.m[2][i]) << r.shows;
        }
    }
    Scene scene;
    Keys keys;
    enInputManager::instance().setKeyboard(&keys);
    enEgg* e = Scene::entity({0, 0, 0});
    aiOrbitCamera cam;
    // Distance and field of view are moved off their defaults first, so that the reset by key 0
    // shows. The reset differs from a new camera in one angle: rotation[0] becomes 0, not a
    // quarter turn, and the eye ends level with the entity at z = 10.
    cam.distance = 3, cam.fov = 20;
    keys.pressed.insert(0);
    cam.update(e);
    EXPECT_EQ(cam.distance, 10.0f);
    EXPECT_EQ(cam.rotation[0], 0.0f);
    EXPECT_EQ(Scene::view(0).fov, 60.0f);
    EXPECT_NEAR(Scene::view(0).transform.m[3][2], 10.0f, 1e-5f);  // looks along -z from +z
}
