// The marker spline: ordered points, the Catmull-Rom curve through them, and the wrap and clamp rules.
#include <gtest/gtest.h>

#include "game/world/gaMarkerSpline.h"

namespace {
// Points along x at x = 0, 10, 20, 30, 40, each at its own x as distance.
gaMarkerSpline line(bool closed) {
    gaMarkerSpline s;
    s.insertPoint({0, 0, 0}, 0.0f);
    for (int i = 1; i < 5; ++i) s.appendPoint({10.0f * float(i), 0, 0}, 10.0f);
    s.closed = closed;
    s.closingLength = 40.0f;
    return s;
}
}  // namespace

TEST(gaMarkerSpline, InsertKeepsTheDistancesAscending) {
    gaMarkerSpline s;
    s.insertPoint({3, 0, 0}, 30.0f);
    s.insertPoint({1, 0, 0}, 10.0f);
    s.insertPoint({2, 0, 0}, 20.0f);
    s.appendPoint({4, 0, 0}, 5.0f);
    ASSERT_EQ(s.pointCount(), 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.pointPosition(i).x, float(i + 1));
    EXPECT_EQ(s.pointDistance(3), 35.0f);
    EXPECT_EQ(s.pointDistance(7), 0.0f) << "outside the path";
}

TEST(gaMarkerSpline, TheCurvePassesThroughThePointsAndBetweenThemOnAStraightLine) {
    const gaMarkerSpline s = line(false);
    const struct {
        float distance, x;
    } cases[] = {{0, 0}, {10, 10}, {15, 15}, {25, 25}, {40, 40}, {55, 40}, {-5, 0}};
    for (const auto& k : cases) EXPECT_NEAR(s.evaluate(k.distance).x, k.x, 1e-4f) << k.distance;
}

TEST(gaMarkerSpline, TheWeightsAtAHalfStep) {
    gaMarkerSpline s;
    const float y[4] = {0, 0, 8, 0};
    for (int i = 0; i < 4; ++i) s.appendPoint({float(i), y[i], 0}, 1.0f);
    // At u = 1/2 on the segment from point 1 to 2 the weights are -1/16, 9/16, 9/16, -1/16.
    EXPECT_NEAR(s.evaluate(2.5f).y, 8.0f * 9.0f / 16.0f, 1e-5f);
}

TEST(gaMarkerSpline, AClosedPathWrapsItsDistanceAndItsIndices) {
    const gaMarkerSpline s = line(true);
    EXPECT_EQ(s.length(), 80.0f);
    EXPECT_NEAR(s.evaluate(85.0f).x, s.evaluate(5.0f).x, 1e-4f);
    EXPECT_NEAR(s.evaluate(-75.0f).x, s.evaluate(5.0f).x, 1e-4f);
    // On the closing segment, from x = 40 back to 0: half way is near 20.
    EXPECT_NEAR(s.evaluate(60.0f).x, 20.0f, 2.0f);
}

TEST(gaMarkerSpline, ThreePointsOrFewerGiveTheFirst) {
    gaMarkerSpline s;
    EXPECT_EQ(s.evaluate(3.0f).x, 0.0f);
    s.appendPoint({7, 0, 0}, 0.0f);
    s.appendPoint({8, 0, 0}, 1.0f);
    s.appendPoint({9, 0, 0}, 1.0f);
    EXPECT_EQ(s.evaluate(1.5f).x, 7.0f);
}
