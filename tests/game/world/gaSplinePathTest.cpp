// The time-keyed spline path and the shared mover motion: marker timing, failures, wrap and clamp, the
// hinted search against the binary one, and the frame with and without banking.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/enMarkerList.h"
#include "game/world/gaMarkerSpline.h"
#include "game/world/gaSplineMotion.h"
#include "game/world/gaSplinePath.h"

namespace {
// A 10 m square: (0,0,0), (10,0,0), (10,0,10), (0,0,10); mirrored in x when asked.
enMarkerList square(float xSign = 1.0f) {
    // Consecutive corners, and the last one back to the first, lie 10 m apart, so at speed 5 a
    // side takes 2 s. The tests below take their expected key times from that.
    enMarkerList l;
    const float p[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const auto& q : p) l.append(enMarker{xSign * q[0], 0, q[1], 0, 0, 0});
    return l;
}
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(gaSplinePath, KeyTimesFollowTheTimingRules) {
    // In the mean step rows one average step goes between all markers, and the path length is
    // divided by the number of markers even when open: 30 m / 5 m/s / 4 gives 1.5 s, so the last
    // marker comes at 4.5 s. In the last row the markers stay at time 0 while the closing side is
    // still divided by the speed: 10 / 0.00005 = 200000.
    const enMarkerList l = square();
    const struct {
        const char* what;
        bool constSpeed, closed;
        float speed;
        float times[4], closing;
    } cases[] = {
        {"const speed: distance / speed, closing first-to-last even when open", true, false, 5, {0, 2, 4, 6}, 2},
        {"const speed closed", true, true, 5, {0, 2, 4, 6}, 2},
        {"mean step, closed: loop 40 m / 5 m/s / 4 markers", false, true, 5, {0, 2, 4, 6}, 2},
        {"mean step, open: 30 m without the closing side, no closing time", false, false, 5, {0, 1.5f, 3, 4.5f}, 0},
        {"const speed at or below 0.0001: later markers stay at 0", true, true, 0.00005f, {0, 0, 0, 0}, 200000},
    };
    for (const auto& c : cases) {
        gaSplinePath p;
        ASSERT_TRUE(p.build(&l, "Square", c.constSpeed, c.closed, c.speed)) << c.what;
        ASSERT_EQ(p.pointCount(), 4) << c.what;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.pointTime(i), c.times[i], 1e-4f) << c.what << " marker " << i;
        EXPECT_NEAR(p.closingTime, c.closing, 1e-2f) << c.what;
        // The total is the last key time plus the closing time in both modes. For the open
        // constant-speed row that is 6 + 2 = 8, although nothing travels the closing side.
        EXPECT_NEAR(p.totalTime(), c.times[3] + c.closing, 1e-2f) << c.what;
        EXPECT_EQ(p.closed, c.closed) << c.what;
    }
}

TEST(gaSplinePath, BuildFailsOnBadListsAndTotals) {
    enMarkerList three = square();
    three.markers.pop_back();
    // Five markers on one spot pass the marker count that stops the three-marker list, so this
    // list can fail only through its total time.
    enMarkerList stacked;
    for (int i = 0; i < 5; ++i) stacked.append(enMarker{3, 0, 3, 0, 0, 0});
    // One bad coordinate spoils the two distances next to it, and through them the sum. The total
    // is therefore enough to catch it.
    enMarkerList nan = square();
    nan.markers[2].x = kNaN;
    const enMarkerList sq = square();
    const struct {
        const char* what;
        const enMarkerList* list;
        bool constSpeed, closed;
        float speed;
    } cases[] = {
        {"missing list", nullptr, true, true, 15},
        {"three markers", &three, true, true, 15},
        {"all markers on one spot: total 0", &stacked, true, true, 15},
        {"const speed 0: infinite closing time", &sq, true, true, 0},
        {"mean step at speed 0: infinite step", &sq, false, true, 0},
        {"negative speed: total below 0", &sq, false, true, -5},
        {"infinite speed: total 0", &sq, true, true, kInf},
        {"a NaN marker: total not finite", &nan, true, true, 15},
    };
    for (const auto& c : cases) {
        gaSplinePath p;
        EXPECT_FALSE(p.build(c.list, "Bad", c.constSpeed, c.closed, c.speed)) << c.what;
        // A failed build must leave the path empty, not half filled. Evaluating an empty path is
        // allowed and gives x = 0 instead of reading a marker.
        EXPECT_EQ(p.pointCount(), 0) << c.what;
        const enVector3 at = p.evaluate(1.0f);
        EXPECT_EQ(at.x, 0.0f) << c.what;
    }
    // Build fills an empty path only. The second call is refused and must leave the first call's
    // four points as they were, neither replaced nor doubled to eight.
    gaSplinePath twice;
    ASSERT_TRUE(twice.build(&sq, "Square", true, true, 5));
    EXPECT_FALSE(twice.build(&sq, "Square", true, true, 5)) << "a path that already has points";
    EXPECT_EQ(twice.pointCount(), 4);
}

TEST(gaSplinePath, PointsAlongThePath) {
    const enMarkerList l = square();
    // Both paths are built at constant speed, so they share the key times 0, 2, 4, 6 and the
    // closing time 2. Only the closed flag differs, and with it what happens outside 0..6.
    gaSplinePath closedPath, openPath;
    ASSERT_TRUE(closedPath.build(&l, "Square", true, true, 5));  // times 0, 2, 4, 6; total 8
    ASSERT_TRUE(openPath.build(&l, "Square", true, false, 5));
    // For t = 3 the x values 0, 10, 10, 0 give (90 + 90) / 16 = 11.25 and the z values 0, 0, 10,
    // 10 give (90 - 10) / 16 = 5. Times 27 and -5 must reach the same point, as 27 - 3 * 8 = 3 and
    // -5 + 8 = 3.
    const struct {
        const char* what;
        gaSplinePath* path;
        float t, x, z;
    } cases[] = {
        // u = 0.5 between markers 1 and 2: weights -1/16, 9/16, 9/16, -1/16 of markers 0..3.
        {"u = 0.5 of segment 1", &closedPath, 3, 180.0f / 16, 80.0f / 16},
        {"a key time gives its marker", &closedPath, 4, 10, 10},
        {"closed: t above total loses whole totals", &closedPath, 8 * 3 + 3, 180.0f / 16, 80.0f / 16},
        {"closed: a negative t gains them", &closedPath, -5, 180.0f / 16, 80.0f / 16},
        {"closed: t at total is the start", &closedPath, 8, 0, 0},
        // Closing segment from marker 3 back to 0, u = 0.5: markers 2, 3, 0, 1 wrapped.
        {"closed: closing segment wraps its indices", &closedPath, 7, -20.0f / 16, 80.0f / 16},
        {"open: first segment clamps its index -1 to 0", &openPath, 1, (0 * -1 + 0 * 9 + 10 * 9 - 10 * 1) / 16.0f, (0 + 0 + 0 - 10) / 16.0f},
        {"open: waits at the last marker for the closing time", &openPath, 7, 0, 10},
        {"open: far beyond the end", &openPath, 1000, 0, 10},
        {"open: before the start", &openPath, -3, 0, 0},
        {"a non-finite t reads as 0", &openPath, kNaN, 0, 0},
    };
    // The rows share two path objects, so each look starts from the segment an earlier row left
    // behind. The jumps between rows test that too.
    for (const auto& c : cases) {
        const enVector3 p = c.path->evaluate(c.t);
        EXPECT_NEAR(p.x, c.x, 1e-4f) << c.what;
        EXPECT_NEAR(p.z, c.z, 1e-4f) << c.what;
        EXPECT_EQ(p.y, 0.0f) << c.what;
    }
}

TEST(gaSplinePath, EqualTimesGoToTheLowerIndex) {
    gaSplinePath p;
    // Markers 1, 2 and 3 share time 1, which leaves two segments of no length. Each marker's x is
    // its own index, so the x that comes back tells which marker was chosen.
    const float times[5] = {0, 1, 1, 1, 2};
    for (int i = 0; i < 5; ++i) p.appendKey({float(i), 0, 0}, times[i]);
    // Coming from either side the hint must settle on marker 1, the lowest with time 1.
    EXPECT_EQ(p.evaluate(1.9f).x > 3.0f, true);
    // The look at 1.9 left the path in the segment from marker 3 to 4. The search has to walk back
    // past markers 3 and 2 rather than stop at the first key with time 1.
    EXPECT_NEAR(p.evaluate(1.0f).x, 1.0f, 1e-6f);
    // This moves the kept segment to the start, so that the next look at time 1 comes from below.
    EXPECT_NEAR(p.evaluate(0.0f).x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.evaluate(1.0f).x, 1.0f, 1e-6f);
}

TEST(gaSplinePath, HintedSearchMatchesTheBinarySearchOfTheMarkerSpline) {
    // 40 markers on a wobbly loop with uneven times; the marker spline keyed by the same values searches
    // from scratch every time, so any hint or cache fault shows as a difference.
    gaSplinePath path;
    gaMarkerSpline reference;
    float time = 0.0f;
    for (int i = 0; i < 40; ++i) {
        // Forty steps of 0.157 make 6.28, nearly one full turn, so marker 39 ends up just short of
        // marker 0 and the closing segment is about as long as the others.
        const float a = float(i) * 0.157f;
        const enVector3 at{100.0f * std::cos(a), float(i % 3), 80.0f * std::sin(a) + float(i % 5)};
        path.appendKey(at, time);
        // The spline takes the step from the previous point, while the path takes the time since
        // the start. The steps cycle through 0.5, 0.6, 0.7 and 0.8, and the first point has no
        // step.
        reference.appendPoint(at, i == 0 ? 0.0f : 0.5f + 0.1f * float(i % 4));
        // This is the key time for the next round: the running sum kept by the spline plus the
        // step that marker i + 1 will be appended with. After marker 0 it is 0 + 0.6.
        time = reference.pointDistance(i) + 0.5f + 0.1f * float((i + 1) % 4);
    }
    path.closed = reference.closed = true;
    path.closingTime = reference.closingLength = 1.25f;
    ASSERT_FLOAT_EQ(path.totalTime(), reference.length());
    // The steps add up to 25.5, and the closing 1.25 makes the total 26.75. The visits include a
    // repeated time, a tiny step back, long jumps both ways, and times outside the loop: -4
    // becomes 22.75 and 100 becomes 19.75.
    const float visits[] = {0.0f, 0.02f, 0.5f, 7.3f, 7.3f, 3.1f, 22.0f, 21.99f, 0.01f, -4.0f, 100.0f, 15.0f, 14.9f};
    for (float t : visits) {
        const enVector3 a = path.evaluate(t), b = reference.evaluate(t);
        EXPECT_NEAR(a.x, b.x, 1e-3f) << t;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << t;
        EXPECT_NEAR(a.z, b.z, 1e-3f) << t;
    }
    for (int k = 0; k < 30 * 30; ++k) {  // ticking round the loop more than once
        const float t = float(k) / 30.0f;
        EXPECT_NEAR(path.evaluate(t).x, reference.evaluate(t).x, 2e-3f) << t;
    }
}

TEST(gaSplinePath, TickingThroughSegmentsGivesTheBitsOfAFreshPath) {
    // The segment kept from one tick to the next must change nothing: every point a ticking path gives
    // equals, bit for bit, what an untouched copy of the path gives on its first look, and matches the
    // marker spline's search with fresh weights at that time to float rounding. Open and closed, uneven
    // times, from before the start and round the loop more than twice.
    for (const bool closedLoop : {true, false}) {
        gaSplinePath path;
        gaMarkerSpline reference;
        for (int i = 0; i < 40; ++i) {
            const float a = float(i) * 0.157f;
            const enVector3 at{100.0f * std::cos(a), float(i % 3), 80.0f * std::sin(a) + float(i % 5)};
            reference.appendPoint(at, i == 0 ? 0.0f : 0.5f + 0.1f * float(i % 4));
            // The time is read back from the spline after its append, so both curves hold the very
            // same float keys and a difference can come only from the search or the weights.
            path.appendKey(at, reference.pointDistance(i));
        }
        path.closed = reference.closed = closedLoop;
        path.closingTime = reference.closingLength = closedLoop ? 1.25f : 0.0f;
        // The copy has to be taken before the first evaluate, as evaluate changes what the path
        // keeps. Copied later, it would carry a segment along and no longer stand for a first
        // look.
        const gaSplinePath pristine = path;
        const float total = path.totalTime();
        // Ticks run from -1.5 s to just under 60 s. The closed total is 26.75 s, so the loop is
        // travelled about 2.2 times.
        for (int k = -45; k < 30 * 60; ++k) {
            const float t = float(k) / 30.0f;
            const enVector3 a = path.evaluate(t);
            // An open path waits at its last marker. The spline is therefore asked for no time
            // beyond the total in that case, while earlier times go to it unchanged.
            const enVector3 b = reference.evaluate(closedLoop || t < total ? t : total);
            gaSplinePath fresh = pristine;
            const enVector3 c = fresh.evaluate(t);
            // The fresh copy runs the same arithmetic and must agree exactly. The spline reaches
            // its weights by another way, so the checks against it below allow for rounding.
            ASSERT_EQ(a.x, c.x) << closedLoop << " t " << t;
            ASSERT_EQ(a.y, c.y) << closedLoop << " t " << t;
            ASSERT_EQ(a.z, c.z) << closedLoop << " t " << t;
            ASSERT_NEAR(a.x, b.x, 1e-4f) << closedLoop << " t " << t;
            ASSERT_NEAR(a.y, b.y, 1e-5f) << closedLoop << " t " << t;
            ASSERT_NEAR(a.z, b.z, 1e-4f) << closedLoop << " t " << t;
        }
    }
}

TEST(gaSplinePath, ARepeatedTimeSeesChangesToThePath) {
    const enMarkerList l = square();
    // The rows build on each other: every change is made to the same path, so their order matters.
    // With a closing time of 4 the last segment runs from 6 to 10, and t = 7 is u = (7 - 6) / 4 =
    // 0.25 with markers 2, 3, 0, 1.
    const struct {
        const char* what;
        void (*change)(gaSplinePath&);
        float x, z;
    } steps[] = {
        {"closed, on the closing segment", [](gaSplinePath&) {}, -20.0f / 16, 80.0f / 16},
        {"the same time again", [](gaSplinePath&) {}, -20.0f / 16, 80.0f / 16},
        {"opened: now past the last marker", [](gaSplinePath& q) { q.closed = false; }, 0, 10},
        {"closed with a longer closing time: u = 0.25 of it", [](gaSplinePath& q) { q.closed = true; q.closingTime = 4; },
         (10 * -0.0703125f + 0 + 0 + 10 * -0.0234375f), 10 * -0.0703125f + 10 * 0.8671875f},
        {"a key appended at 7: marker 4 now ends the path", [](gaSplinePath& q) { q.appendKey({50, 0, 50}, 7); q.closed = false; }, 50, 50},
    };
    // Looked at before each change: the same time, or another time in the same (closing) segment.
    for (const float before : {7.0f, 6.5f}) {
        gaSplinePath p;
        ASSERT_TRUE(p.build(&l, "Square", true, true, 5));
        for (const auto& s : steps) {
            // The result is dropped on purpose. The call only makes the path keep a time and a
            // segment, which the change that follows must make stale.
            p.evaluate(before);
            s.change(p);
            const enVector3 at = p.evaluate(7.0f);
            EXPECT_NEAR(at.x, s.x, 1e-4f) << s.what << ", looked at " << before;
            EXPECT_NEAR(at.z, s.z, 1e-4f) << s.what << ", looked at " << before;
        }
    }
}

TEST(gaSplineMotion, AClosedPathNeverEndsAndAnOpenOneWaitsThenStops) {
    const enMarkerList l = square();
    gaSplineMotion loop, line;
    ASSERT_TRUE(loop.start(&l, "Square", true, true, 5, 0, 30));
    ASSERT_TRUE(line.start(&l, "Square", true, false, 5, 0, 30));
    int endedAt = -1;
    // One advance is 1/30 s, so 600 ticks are 20 s, or two and a half rounds of the 8 s loop. The
    // bound on the loop's time shows that it wraps instead of growing.
    for (int k = 1; k <= 600; ++k) {
        loop.place();
        EXPECT_FALSE(loop.advance()) << k;
        EXPECT_LE(loop.t, 8.0f);
        line.place();
        // The first tick that reports the end is remembered, and the mover is still advanced after
        // it. Its time must then stay at exactly 8 instead of running on.
        if (line.advance() && endedAt < 0) endedAt = k;
    }
    // Total 8 s: 6 s to the last marker and 2 s of closing time spent standing there.
    EXPECT_GE(endedAt, 240);
    // 240 ticks of 1/30 s make 8 s. One tick more is allowed because the summed float steps may
    // fall just short of the total.
    EXPECT_LE(endedAt, 241);
    EXPECT_EQ(line.t, 8.0f);
    EXPECT_NEAR(line.position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(line.position.z, 10.0f, 1e-5f);
}

TEST(gaSplineMotion, StartFacesThePointOneSecondOnAndBankingBendsTheUpAxisToOppositeSides) {
    const enMarkerList right = square(), left = square(-1.0f);
    const struct {
        const char* what;
        float banking;
        bool upright;
    } cases[] = {{"banking 0 keeps the mover upright", 0.0f, true}, {"banking leans into the corners", 0.0005f, false}};
    for (const auto& c : cases) {
        gaSplineMotion a, b;
        ASSERT_TRUE(a.start(&right, "Right", true, true, 5, c.banking, 10));
        ASSERT_TRUE(b.start(&left, "Left", true, true, 5, c.banking, 10));
        // One second on is u = 0.5 of the first side, the point (5, 0, -1.25) because the curve
        // bulges outwards. Seen from the origin its direction has x = 5 / 5.15, about 0.97.
        EXPECT_GT(a.forward.x, 0.9f) << c.what;
        EXPECT_EQ(a.up.y, 1.0f) << c.what;
        float leanA = 0.0f, leanB = 0.0f;
        // The 75 ticks cover 2.5 s and marker 1 is reached at 2 s, so the sum takes in the run up
        // to the corner as well as the way out of it.
        for (int k = 0; k < 75; ++k) {  // through the corner at marker 1
            a.place();
            a.advance();
            b.place();
            b.advance();
            ASSERT_TRUE(std::isfinite(a.up.x) && std::isfinite(a.up.y) && std::isfinite(a.up.z)) << c.what;
            if (c.upright) {
                EXPECT_EQ(a.up.x, 0.0f);
                EXPECT_EQ(a.up.y, 1.0f);
                EXPECT_EQ(a.up.z, 0.0f);
            }
            // The part of the up axis that lies along the side axis is the signed lean. An upright
            // mover adds 0, and a bend to the other side adds the opposite sign.
            leanA += enVector3::dot(a.up, a.side);
            leanB += enVector3::dot(b.up, b.side);
        }
        if (!c.upright) {
            EXPECT_GT(std::fabs(leanA), 1e-3f) << c.what;
            EXPECT_NEAR(leanA, -leanB, std::fabs(leanA) * 0.05f) << "mirrored path, mirrored lean";
        }
        // A tolerance of 0 demands equality: the side axis is the forward axis turned by a quarter
        // in the xz plane. Forward (1, 0, 0) gives side z = -1.
        EXPECT_NEAR(a.side.x, a.forward.z, 0.0f);
        EXPECT_NEAR(a.side.z, -a.forward.x, 0.0f);
    }
}

TEST(gaSplineMotion, ASampleCountBelowOneIsOne) {
    const enMarkerList l = square();
    gaSplineMotion m;
    ASSERT_TRUE(m.start(&l, "Square", true, true, 5, 0.001f, 0));
    // The count 0 passed to start is raised to one slot. The index then has nowhere to go but 0,
    // and the mean over the ring has to stay finite through 3 s of ticks, which include the corner
    // at 2 s.
    EXPECT_EQ(m.ring.size(), 1u);
    for (int k = 0; k < 90; ++k) {
        m.place();
        m.advance();
        EXPECT_EQ(m.ringIndex, 0);
        EXPECT_TRUE(std::isfinite(m.meanBank));
    }
}
