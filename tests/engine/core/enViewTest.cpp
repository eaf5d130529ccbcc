// Views: frustum values, the interpolation drop on jumps, projection and sphere visibility.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enView.h"

namespace {
// Checks a view's derived frustum values, when its previous state survives an update, and which
// points and spheres it accepts. Most tests build their own enView and call update() before they
// read tangents, side planes or a projection. The sphere cases also install a renderer in the
// shared enGraphicsHooks instance, because visibility depends on its view distances. The last test
// works on the enViewSet singleton, so it resets the set both before and after its changes.
constexpr float kPi = 3.14159265358979f;

// A renderer stand-in that only answers the view distances.
struct EnvironmentOnly : enGraphicsInterface {
    enEnvironment env;
    EnvironmentOnly() {
        env.nearDistance = 0.2f;
        env.farDistance = 100.0f;
    }
    const enEnvironment* environment() override { return &env; }
};

class ViewFixture : public ::testing::Test {
protected:
    // The hooks object outlives each test, so TearDown has to reset it before the renderer member
    // is destroyed; otherwise draw would keep pointing at a dead object.
    void SetUp() override { enGraphicsHooks::instance().draw = &renderer; }
    void TearDown() override { enGraphicsHooks::instance().resetToDefaults(); }
    EnvironmentOnly renderer;
    enView view;
};

// Writes rows 0 and 1 only. Row 2 and the translation in row 3 stay as they were, so the result is
// a pure turn only if row 2 is still (0, 0, 1).
void turnAboutZ(enMatrix44& m, float degrees) {
    float c = std::cos(degrees * kPi / 180), s = std::sin(degrees * kPi / 180);
    m.m[0][0] = c, m.m[0][1] = s, m.m[0][2] = 0;
    m.m[1][0] = -s, m.m[1][1] = c, m.m[1][2] = 0;
}
}  // namespace

TEST(enView, Fov45On320By240GivesTheTangents) {
    enView view;
    view.update();
    EXPECT_NEAR(view.tanHalfFovY, std::tan(22.5 * M_PI / 180), 1e-6);
    // The field of view is vertical: tan 22.5° is 0.41421, and the 320:240 shape widens it to
    // 0.41421 * 4 / 3 = 0.5523.
    EXPECT_NEAR(view.tanHalfFovX, 0.5523f, 1e-4);
    EXPECT_NEAR(view.cornerTangent, std::sqrt(0.5523 * 0.5523 + 0.41421 * 0.41421), 1e-4);
}

TEST(enView, TurnsBeyondThirtyDegreesAreNotInterpolated) {
    struct Case {
        float degrees;
        bool interpolated;
    };
    for (Case c : {Case{31, false}, Case{29, true}}) {
        enView view;
        view.update();  // the first update after a reset drops the previous state anyway
        view.storePrevious();
        turnAboutZ(view.transform, c.degrees);
        view.update();
        // The stored state was the identity, whose first element is 1. A dropped state takes over
        // the turned matrix instead, where it is cos 31°, about 0.857.
        bool kept = view.previousTransform.m[0][0] == 1.0f;
        EXPECT_EQ(kept, c.interpolated) << c.degrees << " degrees";
    }
}

TEST(enView, CutDropsTheInterpolationOfTheNextUpdate) {
    enView view;
    view.update();
    view.storePrevious();
    view.transform.m[3][0] = 100;
    view.fov = 60;
    view.cut = 1;
    view.update();
    EXPECT_EQ(view.previousTransform.m[3][0], 100.0f);
    EXPECT_EQ(view.previousFov, 60.0f);
    view.storePrevious();
    EXPECT_EQ(view.cut, 0);
}

TEST(enView, DollyMovesForwardAlongMinusRowTwo) {
    enView view;
    view.dolly(3);
    EXPECT_EQ(view.transform.m[3][2], -3.0f);
}

TEST(enView, SidePlanesPointOutward) {
    enView view;
    view.update();
    const enVector3 ahead{0, 0, -10};
    // The normals face away from the view volume, so a point inside it gives a negative dot
    // product with each of the four.
    for (const enVector3& n : view.sidePlanes) EXPECT_LT(enVector3::dot(ahead, n), 0.0f);
    EXPECT_GT(enVector3::dot({0, 10, -1}, view.sidePlanes[0]), 0.0f);   // far above: outside the upper side
    EXPECT_GT(enVector3::dot({0, -10, -1}, view.sidePlanes[1]), 0.0f);  // below
    EXPECT_GT(enVector3::dot({10, 0, -1}, view.sidePlanes[2]), 0.0f);   // right
    EXPECT_GT(enVector3::dot({-10, 0, -1}, view.sidePlanes[3]), 0.0f);  // left
}

TEST(enView, ProjectionScalesBothAxesByTheHorizontalTangent) {
    enView view;
    view.update();
    float px[2];
    ASSERT_TRUE(view.projectToScreen({0, 0, -10}, px));
    EXPECT_FLOAT_EQ(px[0], 160);
    EXPECT_FLOAT_EQ(px[1], 120);
    ASSERT_TRUE(view.projectToScreen({1, 1, -10}, px));
    // The offset is 1 / 10 of the depth, so x is 160 + 160 / 0.5523 * 0.1, about 188.97. The y
    // line divides by the same horizontal tangent and gives about 141.73.
    EXPECT_FLOAT_EQ(px[0], 160 + 160 / view.tanHalfFovX * 0.1f);
    EXPECT_FLOAT_EQ(px[1], 120 + 120 / view.tanHalfFovX * 0.1f);
    EXPECT_FALSE(view.projectToScreen({1, 0, 0}, px)) << "a point in the eye's plane has no projection";
}

TEST(enView, SphereIsNeverVisibleWithoutARenderer) {
    // Drops any renderer left installed, so the result does not depend on test order. The same
    // sphere is visible once the fixture's renderer is in place.
    enGraphicsHooks::instance().resetToDefaults();
    enView view;
    view.update();
    EXPECT_FALSE(view.isSphereVisible({0, 0, -10}, 1, false, 0));
}

TEST_F(ViewFixture, SphereVisibilityCases) {
    view.update();
    struct Case {
        const char* what;
        enVector3 centre;
        float radius;
        bool visible;
    };
    // The far distance is 100, so the limit is 200: a sphere at 202 with radius 1 starts at 201
    // and is out. At depth 10 the half width is 5.52, so a centre at -6 is outside but radius 2
    // reaches in. Behind the eye, 0.9 with radius 1 reaches only 0.1 forward, short of the near
    // distance 0.2, while 0.5 reaches past it.
    const Case cases[] = {
        {"straight ahead", {0, 0, -10}, 1, true},
        {"beyond twice the far distance", {0, 0, -202}, 1, false},
        {"just within twice the far distance", {0, 0, -199}, 1, true},
        {"wholly behind the eye", {0, 0, 5}, 1, false},
        {"far outside the right side", {100, 0, -10}, 1, false},
        {"outside the left side but reaching in", {-6, 0, -10}, 2, true},
        {"around the near point", {0, 0, -0.2f}, 0.1f, true},
        {"centre 0.9 behind the eye, radius 1: past step 3, then missing the near rectangle", {0, 0, 0.9f}, 1, false},
        {"centre 0.5 behind the eye, radius 1: covers the near point", {0, 0, 0.5f}, 1, true},
    };
    for (const Case& c : cases) EXPECT_EQ(view.isSphereVisible(c.centre, c.radius, false, 0), c.visible) << c.what;
}

TEST_F(ViewFixture, SphereOfExactlyTheMinimumSizeIsNotVisible) {
    view.update();
    const enVector3 centre{0, 0, -10};
    // Radius over depth is 0.1, times 480 / 0.41421, about 115.9. The test sits exactly on the
    // limit, so reordering this float expression could round differently and flip the first check.
    float size = 1.0f / 10.0f * (2.0f * 240.0f / view.tanHalfFovY);
    EXPECT_FALSE(view.isSphereVisible(centre, 1, true, size));
    EXPECT_TRUE(view.isSphereVisible(centre, 1, true, size * 0.99f));
    // With the flag false the minimum size is ignored, even at the value that hid the sphere
    // above.
    EXPECT_TRUE(view.isSphereVisible(centre, 1, false, size));
}

TEST(enViewSet, ResetGivesOneActiveViewAndOnlyActiveViewsStep) {
    enViewSet& set = enViewSet::instance();
    set.resetAll();
    EXPECT_EQ(set.activeViews, 1);
    for (int i = 0; i < 4; ++i) set.view(i).update();
    set.activeViews = 2;
    for (int i = 0; i < 4; ++i) set.view(i).transform.m[3][0] = 9;
    set.storePreviousAll();
    EXPECT_EQ(set.view(1).previousTransform.m[3][0], 9.0f);
    // With two active views only indices 0 and 1 are stored, so view 2 keeps its old previous
    // position although its transform moved to 9.
    EXPECT_EQ(set.view(2).previousTransform.m[3][0], 0.0f);
    set.resetAll();
    EXPECT_EQ(set.activeViews, 1);
    EXPECT_EQ(set.view(2).transform.m[3][0], 0.0f);
}
