// Closest points on segments and marker polylines, the nearest marker, the four-float helpers, and the
// smallest-sphere routines.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "engine/core/enMarker.h"
#include "engine/core/enMarkerList.h"
#include "engine/physics/enMinimumSphere.h"
#include "engine/physics/enPointListQuery.h"

namespace {
// Keeps the order of the points, which decides both the segments of the polyline and which of two
// equal distances wins.
enMarkerList markers(std::initializer_list<enVector3> points) {
    enMarkerList list;
    for (const enVector3& p : points) list.append(enMarker{p.x, p.y, p.z, 0, 0, 0});
    return list;
}

// Compares each component on its own, and what names the case that failed.
void expectNear(const enVector3& a, const enVector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5) << what;
}
}  // namespace

TEST(enPointListQuery, ClosestPointOnASegment) {
    struct Row {
        const char* what;
        // The projection parameter is clamped to 0..1: 4 along a length of 10 gives 0.4 and the
        // point x = 4, while 14 gives 1.4 and ends at b. With a = b the length is zero and there
        // is nothing to divide by.
        enVector3 a, b, p, expected;
    } rows[] = {
        {"a = b gives a", {1, 2, 3}, {1, 2, 3}, {5, 5, 5}, {1, 2, 3}},
        {"beside the middle: the projection", {0, 0, 0}, {10, 0, 0}, {4, 3, 0}, {4, 0, 0}},
        {"beyond b on the line: b", {0, 0, 0}, {10, 0, 0}, {14, 0, 0}, {10, 0, 0}},
        {"before a on the line: a", {0, 0, 0}, {10, 0, 0}, {-3, 1, 0}, {0, 0, 0}},
        {"at an end", {0, 0, 0}, {0, 0, 5}, {0, 2, 5}, {0, 0, 5}},
    };
    for (const Row& r : rows) expectNear(closestPointOnSegment(r.a, r.b, r.p), r.expected, r.what);
}

TEST(enPointListQuery, NearestPointOnAPolylineKeepsTheEarlierOfTiesAndSetsTheHeight) {
    enPointListQuery q;
    enMarkerList line = markers({{0, 1, 0}, {5, 1, 0}, {10, 1, 0}});
    // The query is given the list's address, so the list has to outlive the calls that follow.
    q.setPoints(&line);
    // Both segments offer the shared marker at the same distance of 3.
    expectNear(q.nearestOnPolyline({5, 1, 3}), {5, 1, 0}, "three collinear markers, beside the middle");
    EXPECT_EQ(q.lastHeight, 1.0f);
    expectNear(q.nearestOnPolyline({7, 1, -2}), {7, 1, 0}, "beside the second segment");

    enMarkerList corner = markers({{0, 0, 0}, {10, 0, 0}, {10, 4, 10}});
    q.setPoints(&corner);
    expectNear(q.nearestOnPolyline({10, 0, 0}), {10, 0, 0}, "the shared marker");
    // On the second segment the parameter is 232 / 116 = 2, clamped to 1, so the result is the end
    // marker and its y becomes the height.
    expectNear(q.nearestOnPolyline({20, 8, 20}), {10, 4, 10}, "past the last marker");
    EXPECT_EQ(q.lastHeight, 4.0f);

    enMarkerList single = markers({{3, 3, 3}});
    q.setPoints(&single);
    // A marker value that shows whether a query without a result touches the height.
    q.lastHeight = 7.0f;
    expectNear(q.nearestOnPolyline({0, 0, 0}), {0, 0, 0}, "fewer than two markers");
    EXPECT_EQ(q.lastHeight, 7.0f) << "left as it was";
}

TEST(enPointListQuery, NearestMarkerKeepsTheFirstOfEqualDistances) {
    enPointListQuery q;
    enMarkerList list = markers({{-2, 5, 0}, {2, 6, 0}, {9, 0, 9}});
    q.setPoints(&list);
    const enMarker* found = nullptr;
    // Height counts in the distance: both markers are 4 + 0.25 = 4.25 away, squared.
    expectNear(q.nearestPoint({0, 5.5f, 0}, &found), {-2, 5, 0}, "equal distances: the first");
    // The pointer leads to the marker inside the list and is not a copy, so it must not be used
    // after the list is gone.
    EXPECT_EQ(found, list.at(0));
    EXPECT_EQ(q.lastHeight, 5.0f);
    expectNear(q.nearestPoint({8, 0, 8}, &found), {9, 0, 9}, "the last");
    EXPECT_EQ(found, list.at(2));

    enMarkerList empty;
    q.setPoints(&empty);
    q.lastHeight = 3.0f;
    expectNear(q.nearestPoint({1, 1, 1}, &found), {0, 0, 0}, "an empty list");
    // A failed search clears the pointer, so the marker found in the earlier list does not linger.
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(q.lastHeight, 3.0f);
    q.setPoints(nullptr);
    expectNear(q.nearestPoint({1, 1, 1}, &found), {0, 0, 0}, "no list");
}

TEST(enPointListQuery, FourFloatHelpers) {
    const float a[4] = {0, 1, 2, 3}, b[4] = {4, 5, 6, 7};
    float out[4];
    lerp4(a, b, 0.25f, out);
    // 0 + (4 - 0) x 0.25 = 1, and the last element is 3 + (7 - 3) x 0.25 = 4.
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[3], 4.0f);
    float m[4] = {1, 2, 3, 4};
    // Multiplies element by element and writes into the first array: 1 x 4 = 4 and 4 x 7 = 28.
    multiply4(m, b);
    EXPECT_EQ(m[0], 4.0f);
    EXPECT_EQ(m[3], 28.0f);
}

TEST(enMinimumSphere, SpheresThroughPointsAndTheirDegenerateCases) {
    const enSphere two = sphereThrough({0, 0, 0}, {2, 0, 0});
    expectNear(two.centre, {1, 0, 0}, "two points: the midpoint");
    EXPECT_FLOAT_EQ(two.radiusSquared, 1.0f);
    const enSphere three = sphereThrough({0, 0, 0}, {2, 0, 0}, {0, 2, 0});
    expectNear(three.centre, {1, 1, 0}, "a right triangle: the middle of its long side");
    // The long side measures the square root of 8, so half of it squared is 2.
    EXPECT_FLOAT_EQ(three.radiusSquared, 2.0f);
    const enSphere four = sphereThrough({1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    expectNear(four.centre, {0, 0, 0}, "four points of the unit sphere");
    EXPECT_NEAR(four.radiusSquared, 1.0f, 1e-5);
    const enSphere flat3 = sphereThrough({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    expectNear(flat3.centre, {0, 0, 0}, "collinear");
    // Points with no finite sphere through them are reported by the largest float as squared
    // radius, so callers can tell this result from a real sphere.
    EXPECT_EQ(flat3.radiusSquared, FLT_MAX);
    const enSphere flat4 = sphereThrough({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
    EXPECT_EQ(flat4.radiusSquared, FLT_MAX) << "coplanar";
    enSphere unit{{0, 0, 0}, 1.0f};
    // The slack applies to the squared radius: 1.0004 squared is about 1.0008 and passes, 1.001
    // squared is about 1.002 and does not.
    EXPECT_TRUE(sphereContains(unit, {1.0004f, 0, 0})) << "within the 1.001 slack";
    EXPECT_FALSE(sphereContains(unit, {1.001f, 0, 0}));
}

TEST(enMinimumSphere, TheUpdatesFindTheSmallestSphereAroundAPointSet) {
    enSphereSupport support;
    support.count = 1;
    support.points[0] = {0, 0, 0};
    // The update is picked by the support count minus one, and it rewrites the support. Points at
    // 0 and 4 give a radius of 2, squared 4.
    const enSphere grown = kSphereUpdates[0]({4, 0, 0}, support);
    EXPECT_FLOAT_EQ(grown.radiusSquared, 4.0f);
    EXPECT_EQ(support.count, 2);
    // A point that keeps the old support inside a sphere of two.
    const enSphere wider = kSphereUpdates[1]({-6, 0, 0}, support);
    EXPECT_FLOAT_EQ(wider.radiusSquared, 25.0f);
    EXPECT_EQ(support.count, 2) << "the new point and the far end";

    const enVector3 cube[8] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    const enSphere around = minimumSphere(cube, 8);
    expectNear(around.centre, {0.5f, 0.5f, 0.5f}, "a cube's centre");
    // The sphere passes through the corners: half the diagonal, squared, is 3 x 0.25 = 0.75.
    EXPECT_NEAR(around.radiusSquared, 0.75f, 1e-4);
    for (const enVector3& p : cube) EXPECT_TRUE(sphereContains(around, p));
    const enVector3 one[1] = {{3, 4, 5}};
    EXPECT_EQ(minimumSphere(one, 1).radiusSquared, 0.0f);
    // With a count of 0 the null pointer must not be read, and the result is a sphere of zero
    // radius.
    EXPECT_EQ(minimumSphere(nullptr, 0).radiusSquared, 0.0f);
}
