// The debug camera flown by scripted keys, the transform publisher and the debug primitive list.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/aiTestCamera.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enDebugDraw.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"

namespace {
// Keys held for the whole test; "pressed" answers once per key and tick, as a real keyboard would.
struct ScriptedKeys : enKeyboard {
    // Neither a query nor a tick empties these sets. A key in pressed is reported as pressed on
    // every update until the test removes it.
    std::set<char> held, pressed;
    bool left = false, home = false;
    bool charHeld(char c) override { return held.count(c) != 0; }
    bool charPressed(char c) override { return pressed.count(c) != 0; }
    bool leftHeld() override { return left; }
    bool homePressed() override { return home; }
};

// Each test gets an entity at (7, 0, -3) and the scripted keyboard. The input manager is given a
// pointer to the member keys, so TearDown has to take it out before the object is destroyed. The
// views, markers, eggs and broker are shared by the whole process and are cleared for the same
// reason.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        enMarkerListRegistry::instance().clear();
        enViewSet::instance().resetAll();
        enInputManager::instance().setKeyboard(&keys);
        egg = new enEgg();
        egg->part3d()->transform = enMatrix44::identity();
        egg->part3d()->transform.m[3][0] = 7;
        egg->part3d()->transform.m[3][2] = -3;
    }
    void TearDown() override {
        enInputManager::instance().setKeyboard(nullptr);
        enMarkerListRegistry::instance().clear();
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    enMatrix44& view() { return enViewSet::instance().view(0).transform; }
    ScriptedKeys keys;
    enEgg* egg = nullptr;
};
}  // namespace

// The first start finds no StartArea list and falls back to the entity's position. The list is
// created only afterwards, so the second start on the same camera takes the marker at (1, 2, 3)
// instead.
TEST_F(CameraTest, StartsAtTheStartAreaOrTheEntity) {
    aiTestCamera camera;
    EXPECT_FLOAT_EQ(camera.speed, 0.3f);
    camera.start(egg);
    EXPECT_FLOAT_EQ(camera.speed, 0.25f) << "start overrides a stored speed";
    EXPECT_FLOAT_EQ(view().m[3][0], 7.0f) << "no StartArea: the entity's position";
    EXPECT_FLOAT_EQ(view().m[3][2], -3.0f);
    // The start also turns the view by 45 degrees about y, which gives elements of size 0.7071 in
    // the first and third rows.
    EXPECT_NEAR(view().m[0][0], std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(view().m[0][2], std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(view().m[2][0], -std::sqrt(0.5f), 1e-6);

    enMarkerListRegistry::instance().create(enName("StartArea"))->append(enMarker{1, 2, 3, 0, 0, 1});
    camera.start(egg);
    EXPECT_FLOAT_EQ(view().m[3][0], 1.0f);
    EXPECT_FLOAT_EQ(view().m[3][1], 2.0f);
    EXPECT_FLOAT_EQ(view().m[3][2], 3.0f);

    std::unique_ptr<enXmlNode> props(camera.writeProperties());
    enPropertyList list(props.get());
    float fov = 0;
    EXPECT_TRUE(list.readFloat("FOV", fov));
    EXPECT_FLOAT_EQ(fov, 70.0f);
}

TEST_F(CameraTest, FliesWithScriptedKeys) {
    aiTestCamera camera;
    camera.start(egg);
    // Removes the 45 degree turn made by start. With an identity view its axes are the world's, so
    // Step::row names both the axis flown along and the element of the position that changes.
    view() = enMatrix44::identity();
    struct Step {
        char key;
        int row;
        float sign;
    };
    for (const Step s : {Step{'w', 2, -1}, Step{'s', 2, 1}, Step{'a', 0, -1}, Step{'d', 0, 1}, Step{'r', 1, 1}, Step{'f', 1, -1}}) {
        // Begins each key at the origin again; four updates at speed 0.25 must then move the view
        // by exactly 1.
        view() = enMatrix44::identity();
        keys.held = {s.key};
        for (int i = 0; i < 4; ++i) camera.update(egg);
        EXPECT_FLOAT_EQ(view().m[3][s.row], s.sign * 4 * 0.25f) << s.key;
    }
    keys.held.clear();

    // The key stays in the set for two updates and so toggles twice: 0.25 to 2.5 and back to 0.25.
    keys.pressed = {'e'};
    camera.update(egg);
    EXPECT_FLOAT_EQ(camera.speed, 2.5f);
    camera.update(egg);
    EXPECT_FLOAT_EQ(camera.speed, 0.25f) << "pressing e twice returns to the slow speed";
    keys.pressed.clear();
    EXPECT_FLOAT_EQ(enViewSet::instance().view(0).fov, 70.0f);

    // 90 degrees in 45 updates is 2 degrees per update. The absolute value leaves the sense of the
    // turn open.
    view() = enMatrix44::identity();
    keys.left = true;
    for (int i = 0; i < 45; ++i) camera.update(egg);
    keys.left = false;
    EXPECT_NEAR(std::fabs(view().m[0][2]), 1.0f, 1e-4) << "45 ticks of Left turn by 90 degrees about y";
    EXPECT_NEAR(view().m[0][0], 0.0f, 1e-4);
    EXPECT_NEAR(view().m[1][1], 1.0f, 1e-5);

    // Home puts the whole matrix back to identity: the x position of 5 returns to 0, and m[0][0],
    // near 0 after the quarter turn, returns to 1.
    keys.home = true;
    view().m[3][0] = 5;
    camera.update(egg);
    EXPECT_EQ(view().m[3][0], 0.0f);
    EXPECT_EQ(view().m[0][0], 1.0f);
}

// Replaces the keyboard that SetUp installed. The update must still run and write the field of
// view, so that write may not depend on a key.
TEST_F(CameraTest, WithTheNullKeyboardOnlyTheFieldOfViewIsSet) {
    enInputManager::instance().setKeyboard(nullptr);
    aiTestCamera camera;
    camera.fov = 55;
    view() = enMatrix44::identity();
    camera.update(egg);
    EXPECT_FLOAT_EQ(enViewSet::instance().view(0).fov, 55.0f);
    EXPECT_EQ(view().m[3][0], 0.0f);
}

TEST_F(CameraTest, TransformPublisherCopiesAndCountsDownTheDelay) {
    // The name has to be set before start, because start builds the broker keys from it.
    egg->setName(enName("Car0"));
    AISimulateeTransform publisher;
    publisher.start(egg);
    const enName key("Physics/Car0/Transform"), delay("Physics/Car0/DelayInterpolation");
    EXPECT_EQ(publisher.transformKey, key);
    EXPECT_EQ(AISimulateeTransform::makePhysicsTransformKey(egg), key);
    ASSERT_EQ(enBroker::instance().value(key).type(), EN_BT_MATRIX);
    EXPECT_EQ(enBroker::instance().getMatrix(key)[0], 1.0f) << "published as the identity";

    enMatrix44 moved = enMatrix44::identity();
    moved.m[3][1] = 4;
    enBroker::instance().setMatrix(key, &moved.m[0][0]);
    // With a delay of 3 the updates leave 2, 1 and 0, and the interpolated flag stays off
    // throughout. Only the fourth update, which finds the delay already at 0, sets the flag, and
    // it must not count below 0.
    enBroker::instance().setInt(delay, 3);
    for (int tick = 0; tick < 3; ++tick) {
        publisher.update(egg);
        EXPECT_FALSE(egg->part3d()->flags3d & EN3D_INTERPOLATED) << tick;
        EXPECT_EQ(enBroker::instance().getInt(delay), 2 - tick);
    }
    EXPECT_EQ(egg->part3d()->transform.m[3][1], 4.0f);
    publisher.update(egg);
    EXPECT_TRUE(egg->part3d()->flags3d & EN3D_INTERPOLATED);
    EXPECT_EQ(enBroker::instance().getInt(delay), 0);
    EXPECT_EQ(publisher.writeProperties(), nullptr);
}

TEST(enDebugDraw, PrimitivesInOrderAndSphereRings) {
    // The list is a single shared instance, so it is cleared before use and again at the end, or
    // other tests would see these primitives.
    enDebugDraw& d = enDebugDraw::instance();
    d.clear();
    const float colour[4] = {1, 0, 0, 1}, a[2] = {10, 20}, b[2] = {30, 40};
    d.addRect2d(a, b, colour);
    d.addLine({0, 0, 0}, {1, 1, 1}, colour, nullptr);
    d.addTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, colour, nullptr);
    ASSERT_EQ(d.primitives().size(), 3u);
    EXPECT_EQ(d.primitives()[0].kind, EN_DEBUG_RECT2D);
    EXPECT_EQ(d.primitives()[0].points[1][1], 40.0f);
    EXPECT_EQ(d.primitives()[2].kind, EN_DEBUG_TRIANGLE);
    d.clear();
    d.addSphere({0, 5, 0}, 2, colour, 8, 8);
    // Eight rings of 8 segments would give 64 lines. Each ring also begins with a line from its
    // first point to itself, so the total is 8 x 9 = 72.
    ASSERT_EQ(d.primitives().size(), 72u) << "9 lines per ring";
    const enDebugPrimitive& first = d.primitives()[0];
    EXPECT_EQ(first.points[0][0], first.points[1][0]) << "the first line of a ring has length zero";
    EXPECT_EQ(first.points[0][2], first.points[1][2]);
    d.clear();
}
