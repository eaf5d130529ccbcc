// Tests of the vector, matrix and quaternion maths, with results worked out by hand.
#include "engine/core/enMarker.h"
#include "engine/core/enMathUtil.h"
#include "engine/core/enMatrix33.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enQuat.h"
#include "engine/core/enVector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Sine and cosine of 45 degrees, which is also the length left when two perpendicular unit axes
// are averaged without normalising.
constexpr float kHalfSqrt2 = 0.70710677f;

// Builds a transform in the row-vector layout: rows 0 to 2 are the right, up and forward axes, row
// 3 is the position, and column 3 is filled with 0, 0, 0, 1.
enMatrix44 rows(enVector3 r0, enVector3 r1, enVector3 r2, enVector3 r3)
{
    return {{{r0.x, r0.y, r0.z, 0.0f}, {r1.x, r1.y, r1.z, 0.0f}, {r2.x, r2.y, r2.z, 0.0f}, {r3.x, r3.y, r3.z, 1.0f}}};
}

// Exact comparison, for inputs whose arithmetic has no rounding or for matrices that must come
// back untouched. Float equality treats -0 and 0 as equal, so a negated zero does not fail it.
void expectMatrixEq(const enMatrix44& expected, const enMatrix44& actual)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(expected.m[i][j], actual.m[i][j]) << "element [" << i << "][" << j << "]";
}

void expectMatrixNear(const enMatrix44& expected, const enMatrix44& actual, float tolerance = 1e-6f)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(expected.m[i][j], actual.m[i][j], tolerance) << "element [" << i << "][" << j << "]";
}

// Compares component by component, so q and -q count as different although they are the same
// rotation; a caller that accepts either sign must align them first.
void expectQuatNear(const enQuat& expected, const enQuat& actual, float tolerance = 1e-6f)
{
    EXPECT_NEAR(expected.w, actual.w, tolerance);
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// 4x4 products

TEST(enMatrix44, MultiplyFormsFullProductAndAllowsAliasing)
{
    const enMatrix44 a = {{{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {3, 4, 5, 1}}};
    const enMatrix44 b = {{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {1, 1, 1, 1}}};
    // Row 0 is 1 * (2, 0, 0, 0) + 2 * (0, 3, 0, 0) = (2, 6, 0, 0). In row 3, b's position is added
    // after the turn: 3*2 + 1 = 7, 4*3 + 1 = 13, 5*4 + 1 = 21.
    const enMatrix44 expected = {{{2, 6, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {7, 13, 21, 1}}};

    enMatrix44 out;
    enMatrix44::multiply(a, b, out);
    expectMatrixEq(expected, out);

    // With the output on top of an operand, a product written straight into place would overwrite
    // elements that later sums still read. Both operands are tried because each is read in a
    // different order.
    enMatrix44 intoA = a;
    enMatrix44::multiply(intoA, b, intoA);
    expectMatrixEq(expected, intoA);

    enMatrix44 intoB = b;
    enMatrix44::multiply(a, intoB, intoB);
    expectMatrixEq(expected, intoB);
}

TEST(enMatrix44, MultiplyRotationKeepsPositionAndColumnThreeOfA)
{
    struct Case {
        const char* shows;
        enMatrix44 a, b, expected;
    };
    // The first case reuses the matrices of the full product: row 3 stays (3, 4, 5, 1) where
    // multiply gives (7, 13, 21, 1). In the second, a's 9 in column 3 weighs b's row 3, so row 0
    // becomes (1 + 9*1, 9*2, 9*3) = (10, 18, 27), and the 9 itself stays.
    const Case cases[] = {
        {"a transform's axes turn by b; b's position is ignored, a's kept",
         {{{1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {3, 4, 5, 1}}},
         {{{2, 0, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {1, 1, 1, 1}}},
         {{{2, 6, 0, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}, {3, 4, 5, 1}}}},
        {"the sum still has four terms when a's column 3 is not zero",
         {{{1, 0, 0, 9}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
         {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {1, 2, 3, 1}}},
         {{{10, 18, 27, 9}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enMatrix44 out;
        enMatrix44::multiplyRotation(c.a, c.b, out);
        expectMatrixEq(c.expected, out);
        enMatrix44 alias = c.a;
        enMatrix44::multiplyRotation(alias, c.b, alias);
        expectMatrixEq(c.expected, alias);
    }
}

// ---------------------------------------------------------------------------------------------
// Re-orthonormalisation

TEST(enMatrix44, OrthonormalizeLeavesOrthogonalRowsOfOtherLengthsAlone)
{
    // The rows are perpendicular but of length 2. Orthogonality alone decides whether anything is
    // rebuilt, so a scaled matrix keeps its scale, and the answer is still true.
    enMatrix44 m = rows({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {5, 6, 7});
    const enMatrix44 before = m;
    EXPECT_TRUE(enMatrix44::orthonormalize(m));
    expectMatrixEq(before, m);
}

TEST(enMatrix44, OrthonormalizeRefusesParallelAxes)
{
    // With all three rows on one line no pair spans a plane, so no cross product can supply a
    // missing axis. The answer is false and the matrix must stay unwritten, position included.
    enMatrix44 m = rows({1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {5, 6, 7});
    const enMatrix44 before = m;
    EXPECT_FALSE(enMatrix44::orthonormalize(m));
    expectMatrixEq(before, m);
}

TEST(enMatrix44, OrthonormalizeKeepsMostOrthogonalPairAndRebuildsTheRest)
{
    // Row 1 leans 45 degrees towards row 0; rows 1 and 2 are the orthogonal pair, so row 0 is rebuilt
    // as row1 x row2 and lands on the side of the old row 0. Column 3 and row 3 are untouched.
    enMatrix44 m = rows({1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {5, 6, 7});
    m.m[0][3] = 0.25f;
    m.m[1][3] = 0.5f;
    EXPECT_TRUE(enMatrix44::orthonormalize(m));
    // (1, 1, 0) x (0, 0, 1) = (1, -1, 0), which normalises to (0.7071, -0.7071, 0). Its dot with
    // the old row 0 is positive, so no flip is needed. Row 1 is normalised too, from length 1.414
    // to 1: once a rebuild happens, the old lengths are lost.
    enMatrix44 expected = rows({kHalfSqrt2, -kHalfSqrt2, 0}, {kHalfSqrt2, kHalfSqrt2, 0}, {0, 0, 1}, {5, 6, 7});
    expected.m[0][3] = 0.25f;
    expected.m[1][3] = 0.5f;
    expectMatrixNear(expected, m);
}

TEST(enMatrix44, OrthonormalizeTreatsSkewUpToEpsilonAsOrthogonal)
{
    struct Case {
        const char* shows;
        float skew;
        bool changed;
    };
    // Only rows 0 and 1 have a nonzero dot product, and it equals the skew, so the two rows
    // bracket the 2^-23 threshold from either side.
    const Case cases[] = {
        {"a skew of 2^-24 sums to under 2^-23: the matrix is left as it was", 0x1p-24f, false},
        {"a skew of 2^-22 is above 2^-23: row 0 is rebuilt orthogonal to row 1", 0x1p-22f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enMatrix44 m = rows({1, 0, 0}, {c.skew, 1, 0}, {0, 0, 1}, {0, 0, 0});
        const enMatrix44 before = m;
        // True means the axes are usable, not that they were changed, so both cases expect it.
        EXPECT_TRUE(enMatrix44::orthonormalize(m));
        if (!c.changed) {
            expectMatrixEq(before, m);
            continue;
        }
        // Row 1 x row 2 is (1, -skew, 0), so the old zero at [0][1] becomes about -2^-22: tiny,
        // but still distinct from 0 as a float.
        EXPECT_NE(before.m[0][1], m.m[0][1]);
        EXPECT_NEAR(0.0f, enVector3::dot(m.row(0), m.row(1)), 1e-7f);
        EXPECT_NEAR(1.0f, m.row(0).length(), 1e-6f);
        // Both directions along the rebuilt axis are perpendicular to row 1; the sign check
        // demands the one on the old row 0's side.
        EXPECT_GT(m.m[0][0], 0.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// Scaling and inversion

TEST(enMatrix44, ScaledWritesThreeColumnsKeepsDestinationColumnThreeAndAnswersSource)
{
    const enMatrix44 source = {{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
    // Distinct negative values in column 3 show that the destination's own entries survive, rather
    // than the source's 4, 8, 12, 16 or their halves.
    enMatrix44 dest = {{{0, 0, 0, -1}, {0, 0, 0, -2}, {0, 0, 0, -3}, {0, 0, 0, -4}}};
    const enMatrix44& answered = enMatrix44::scaled(source, 0.5f, dest);
    // The returned reference is the source, not the destination, so a chained call would go on
    // with the unscaled matrix.
    EXPECT_EQ(&source, &answered);
    // Row 3 is scaled along with the axes, so the position shrinks too: 13 * 0.5 = 6.5.
    const enMatrix44 expected = {
        {{0.5f, 1, 1.5f, -1}, {2.5f, 3, 3.5f, -2}, {4.5f, 5, 5.5f, -3}, {6.5f, 7, 7.5f, -4}}};
    expectMatrixEq(expected, dest);

    enMatrix44 same = source;
    enMatrix44::scaled(same, 2.0f, same);
    // In place, the destination's column 3 is also the source's, so 4, 8, 12, 16 remain undoubled.
    const enMatrix44 doubled = {{{2, 4, 6, 4}, {10, 12, 14, 8}, {18, 20, 22, 12}, {26, 28, 30, 16}}};
    expectMatrixEq(doubled, same);
}

TEST(enMatrix44, InvertSimilarityUndoesScaledRotationAndTranslation)
{
    // A quarter turn about y at scale 2, placed at (1, 2, 3). Powers of two keep every step exact.
    const enMatrix44 m = rows({0, 0, -2}, {0, 2, 0}, {2, 0, 0}, {1, 2, 3});
    // The axes are the transpose divided by row 0's squared length, 4: the -2 at [0][2] becomes
    // -0.5 at [2][0]. The position is -(1, 2, 3) turned by those new axes: -(1 * (0, 0, 0.5) + 2 *
    // (0, 0.5, 0) + 3 * (-0.5, 0, 0)) = (1.5, -1, -0.5).
    const enMatrix44 expected = rows({0, 0, 0.5f}, {0, 0.5f, 0}, {-0.5f, 0, 0}, {1.5f, -1, -0.5f});

    enMatrix44 inv;
    enMatrix44::invertSimilarity(m, inv);
    expectMatrixEq(expected, inv);

    enMatrix44 product;
    enMatrix44::multiply(m, inv, product);
    expectMatrixEq(enMatrix44::identity(), product);

    // The transpose swaps elements and the new position needs both the old position and the new
    // axes, so the in-place call fails if any of them is overwritten too early.
    enMatrix44 alias = m;
    enMatrix44::invertSimilarity(alias, alias);
    expectMatrixEq(expected, alias);
}

TEST(enMatrix44, InvertSimilarityGivesIdentityWhenRowZeroSquaredIsAtMostEpsilon)
{
    struct Case {
        const char* shows;
        enVector3 row0;
        bool identity;
    };
    // The limit applies to the squared length of row 0 and includes 2^-23 itself. Rows 1 and 2
    // have length 1 throughout, yet the first two cases still give identity, so they have no say
    // in the decision.
    const Case cases[] = {
        {"squared length 2^-24", {0x1p-12f, 0, 0}, true},
        {"squared length exactly 2^-23", {0x1p-12f, 0x1p-12f, 0}, true},
        {"squared length 2^-22 still inverts", {0x1p-11f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        const enMatrix44 m = rows(c.row0, {0, 1, 0}, {0, 0, 1}, {4, 5, 6});
        enMatrix44 inv;
        enMatrix44::invertSimilarity(m, inv);
        if (c.identity) {
            expectMatrixEq(enMatrix44::identity(), inv);
        } else {
            EXPECT_EQ(0x1p11f, inv.m[0][0]); // m[0][0] / 2^-22
            // The position uses the new axes: -(4 * 2^11) = -8192. Its 5 and 6 add nothing,
            // because the first elements of inverse rows 1 and 2 are zero.
            EXPECT_EQ(-4.0f * 0x1p-11f * 0x1p22f, inv.m[3][0]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Look-at

TEST(enMatrix44, MakeLookAtBuildsAxesFromSightLineAndUp)
{
    struct Case {
        const char* shows;
        enVector3 eye, target, up;
        enMatrix44 expected;
    };
    // Forward is the normalised line from eye to target, up loses its part along forward, and
    // right is up x forward. For the leaning up, (0, 3, 3) less its z part is (0, 3, 0),
    // normalised to (0, 1, 0). A caller must expect two kinds of degenerate result: a zero sight
    // line or an up parallel to it gives plain identity at the origin, while a zero up keeps the
    // eye and forward but leaves rows 0 and 1 zero, which is no rotation.
    const Case cases[] = {
        {"looking along +z with y up gives the identity axes at the eye",
         {1, 2, 3}, {1, 2, 13}, {0, 1, 0},
         rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3})},
        {"looking along +x: right is up x forward = -z",
         {0, 0, 0}, {10, 0, 0}, {0, 1, 0},
         rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0})},
        {"a leaning up vector is made orthogonal to the sight line",
         {0, 0, 0}, {0, 0, 5}, {0, 3, 3},
         rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0})},
        {"target on the eye: identity, eye dropped",
         {5, 6, 7}, {5, 6, 7}, {0, 1, 0},
         enMatrix44::identity()},
        {"up along the sight line: identity, eye dropped",
         {5, 6, 7}, {5, 6, 9}, {0, 0, 2},
         enMatrix44::identity()},
        {"up against the sight line: identity, eye dropped",
         {5, 6, 7}, {5, 6, 9}, {0, 0, -1},
         enMatrix44::identity()},
        {"zero up: rows 0 and 1 are zero, forward and eye kept",
         {1, 2, 3}, {1, 2, 4}, {0, 0, 0},
         rows({0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {1, 2, 3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enMatrix44 out;
        enMatrix44::makeLookAt(c.eye, c.target, c.up, out);
        expectMatrixNear(c.expected, out);
    }
}

// ---------------------------------------------------------------------------------------------
// Vectors

TEST(enVector3, OrthogonalPartIsUnitRemainderOrZero)
{
    struct Case {
        const char* shows;
        enVector3 v, axis, expected;
    };
    // In the first case the axis has length 5 and need not be unit: removing z from (3, 4, 7)
    // leaves (3, 4, 0), of length 5, hence (0.6, 0.8, 0). The axis's sign does not matter either,
    // as the opposed pair shows. Where nothing remains the result is zero rather than a division
    // by zero, so callers can test for it.
    const Case cases[] = {
        {"the axis component is removed, the rest normalised", {3, 4, 7}, {0, 0, 5}, {0.6f, 0.8f, 0}},
        {"v along the axis leaves nothing", {0, 0, 3}, {0, 0, -2}, {0, 0, 0}},
        {"a zero axis removes nothing", {0, 3, 4}, {0, 0, 0}, {0, 0.6f, 0.8f}},
        {"a zero v stays zero", {0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enVector3 out;
        enVector3::orthogonalPart(c.v, c.axis, out);
        EXPECT_NEAR(c.expected.x, out.x, 1e-6f);
        EXPECT_NEAR(c.expected.y, out.y, 1e-6f);
        EXPECT_NEAR(c.expected.z, out.z, 1e-6f);
        // The same input must give bit-identical output in place, hence equality here and a
        // tolerance above.
        enVector3 alias = c.v;
        enVector3::orthogonalPart(alias, c.axis, alias);
        EXPECT_EQ(out.x, alias.x);
        EXPECT_EQ(out.y, alias.y);
        EXPECT_EQ(out.z, alias.z);
    }
}

TEST(enVector3, CrossFollowsRowVectorConvention)
{
    // y x z = +x, the order that yields right from up x forward; swapping the operands would
    // negate every axis built this way.
    const enVector3 x = enVector3::cross({0, 1, 0}, {0, 0, 1});
    EXPECT_EQ(1.0f, x.x);
    EXPECT_EQ(0.0f, x.y);
    EXPECT_EQ(0.0f, x.z);
    // Worked out: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6, 1*5 - 2*4 = -3.
    const enVector3 c = enVector3::cross({1, 2, 3}, {4, 5, 6});
    EXPECT_EQ(-3.0f, c.x);
    EXPECT_EQ(6.0f, c.y);
    EXPECT_EQ(-3.0f, c.z);
}

TEST(enVector3, SetFromDoublesRoundsEachToNearestFloat)
{
    enVector3 v{};
    // The call answers the vector itself, so it can be chained or used inside an expression.
    EXPECT_EQ(&v, &v.setFromDoubles(0.1, 1.0 / 3.0, -2.5));
    EXPECT_EQ(0.1f, v.x);
    EXPECT_EQ(static_cast<float>(1.0 / 3.0), v.y);
    EXPECT_EQ(-2.5f, v.z);
}

TEST(enMathUtil, NormalizeVector2dZeroUnitAndGeneral)
{
    // Squared lengths within 2^-23 of 1 (inclusive) are returned bit for bit; the band is on the
    // squared length, so 1 + 2^-22 is outside it.
    const float rootOfEpsilon = std::sqrt(0x1p-23f);
    // Floats just above 1 are 2^-23 apart, so 1 + 2^-22 is exact and is the second float after 1,
    // the first one outside the band.
    const float scaleOutside = 1.0f / std::sqrt(1.0f + 0x1p-22f);
    struct Case {
        const char* shows;
        enVector2 in, expected;
    };
    // Squaring the small component gives the sum under test: (2^-13)^2 = 2^-26 is lost when added
    // to 1, while (2^-11)^2 = 2^-22 is kept and leads to scaling. The zero pair must skip the
    // division.
    const Case cases[] = {
        {"zero stays zero", {0, 0}, {0, 0}},
        {"a 3-4-5 pair scales by 1/5", {3, 4}, {0.6f, 0.8f}},
        {"a squared length that rounds to 1 is kept", {1, 0x1p-13f}, {1, 0x1p-13f}},
        {"a squared length of exactly 1 + 2^-23 is kept", {1, rootOfEpsilon}, {1, rootOfEpsilon}},
        {"a squared length of 1 + 2^-22 is scaled", {1, 0x1p-11f}, {scaleOutside, 0x1p-11f * scaleOutside}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enVector2 out;
        normalizeVector2d(c.in, out);
        EXPECT_EQ(c.expected.x, out.x);
        EXPECT_EQ(c.expected.y, out.y);
        enVector2 alias = c.in;
        normalizeVector2d(alias, alias);
        EXPECT_EQ(out.x, alias.x);
        EXPECT_EQ(out.y, alias.y);
    }
    // The root of 2^-23 is not exact in float, so its square may be slightly off; this confirms
    // that the sum with 1 still lands exactly on 1 + 2^-23.
    ASSERT_EQ(0x1p-23f, (1.0f + rootOfEpsilon * rootOfEpsilon) - 1.0f); // the row above sits on the edge
}

// ---------------------------------------------------------------------------------------------
// Transform blending and Euler angles

TEST(enMathUtil, InterpolateTransformOfUnitBasesStaysUnit)
{
    const enMatrix44 a = enMatrix44::identity();
    const enMatrix44 b = rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {2, 4, 6}); // quarter turn about y
    enMatrix44 out;
    interpolateTransform(a, b, 0.5f, out);
    // Halfway through a quarter turn is 45 degrees, while the position blends linearly: half of
    // (2, 4, 6) is (1, 2, 3).
    const enMatrix44 expected = rows({kHalfSqrt2, 0, -kHalfSqrt2}, {0, 1, 0}, {kHalfSqrt2, 0, kHalfSqrt2}, {1, 2, 3});
    expectMatrixNear(expected, out);
    // Averaging the rows alone gives (0.5, 0, -0.5), of length 0.7071, so a blend without
    // renormalising would shrink the transform midway.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(1.0f, out.row(i).length(), 1e-6f);

    interpolateTransform(a, b, 0.0f, out);
    expectMatrixNear(a, out);
    interpolateTransform(a, b, 1.0f, out);
    expectMatrixNear(b, out);
}

TEST(enMathUtil, InterpolateTransformBlendsScaleSeparately)
{
    const enMatrix44 a = enMatrix44::identity();
    // Scale 1 blended with scale 3 at one half is 2, applied to unit axes; the position's 4 halves
    // to 2.
    const enMatrix44 b = rows({3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {4, 0, 0});
    enMatrix44 out = a;
    interpolateTransform(out, b, 0.5f, out); // out may be a
    expectMatrixEq(rows({2, 0, 0}, {0, 2, 0}, {0, 0, 2}, {2, 0, 0}), out);
}

TEST(enMathUtil, InterpolateTransformKeepsSideOfBlendedRightAxis)
{
    // A left-handed pair of bases: right must stay on the side the blend gives, not up x forward.
    const enMatrix44 a = rows({-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});
    enMatrix44 out;
    interpolateTransform(a, a, 0.5f, out);
    // Up x forward is (1, 0, 0) here, opposite to row 0. Taking the cross product as it comes
    // would mirror the transform even though both ends of the blend are the same matrix.
    expectMatrixEq(a, out);
}

TEST(enMathUtil, PositionAnglesToMatrixTurnsAboutEachAxis)
{
    struct Case {
        const char* shows;
        enPositionAngles record;
        enMatrix44 expected;
    };
    // Angles are in degrees and stored in the order x, z, y, but applied in the order z, x, y. In
    // the last case row 0 goes from (1, 0, 0) to (0, -1, 0) about z, to (0, 0, -1) about x, then
    // to (-1, 0, 0) about y; another order would give a different matrix.
    const Case cases[] = {
        {"no angles: identity axes at the position", {1, 2, 3, 0, 0, 0},
         rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3})},
        {"first angle, about x", {0, 0, 0, 90, 0, 0}, rows({1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, 0})},
        {"second angle, about z", {0, 0, 0, 0, 90, 0}, rows({0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0})},
        {"third angle, about y", {0, 0, 0, 0, 0, 90}, rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0})},
        {"all three at once", {-4, 5, 6, 90, 90, 90}, rows({-1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {-4, 5, 6})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enMatrix44 out;
        positionAnglesToMatrix(c.record, out);
        expectMatrixNear(c.expected, out);
    }
}

// ---------------------------------------------------------------------------------------------
// Point in loop

TEST(enMathUtil, IsPointInsideLoopInXzPlane)
{
    // The last marker does not repeat the first, so the closing side is implied. Square and
    // triangle both wind from +x towards +z.
    const std::vector<enMarker> square = {
        {-1, 0, -1, 0, 0, 1}, {1, 0, -1, 0, 0, 1}, {1, 0, 1, 0, 0, 1}, {-1, 0, 1, 0, 0, 1}};
    const std::vector<enMarker> triangle = {{0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, {0, 0, 4, 0, 0, 0}};
    const std::vector<enMarker> two = {{-1, 0, -1, 0, 0, 0}, {1, 0, 1, 0, 0, 0}};
    struct Case {
        const char* shows;
        const std::vector<enMarker>* loop;
        enVector3 point;
        bool inside;
    };
    // The triangle's slanted side is x + z = 4, so (1, 1) lies inside with a sum of 2. With two
    // points, the tested point is the middle of their segment, and the answer is still false
    // because no area is enclosed.
    const Case cases[] = {
        {"centre of a square", &square, {0, 0, 0}, true},
        {"height is ignored", &square, {0, 50, 0}, true},
        {"near a corner, inside", &square, {0.9f, 0, 0.45f}, true},
        {"just outside a side", &square, {1.1f, 0, 0.55f}, false},
        {"far outside", &square, {100, 0, 50}, false},
        {"inside a triangle", &triangle, {1, 0, 1}, true},
        {"two points never make a loop", &two, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        EXPECT_EQ(c.inside, isPointInsideLoop(*c.loop, c.point));
    }
    // An empty loop answers false, without reading a first or last marker.
    EXPECT_FALSE(isPointInsideLoop({}, {0, 0, 0}));
}

// ---------------------------------------------------------------------------------------------
// Quaternions

TEST(enQuat, SlerpBlendsAlongTheGivenArc)
{
    const enQuat identity{1, 0, 0, 0};
    // Components are in the order w, x, y, z, and a quaternion holds half the turn's angle: 90
    // degrees about y gives cos 45 and sin 45.
    const enQuat quarterY{kHalfSqrt2, 0, kHalfSqrt2, 0};     // quarter turn about y
    const enQuat quarterYNeg{-kHalfSqrt2, 0, -kHalfSqrt2, 0}; // the same turn, other sign
    struct Case {
        const char* shows;
        enQuat a, b;
        float t;
        enQuat expected;
    };
    // The eighth turn is cos 22.5 = 0.9239 and sin 22.5 = 0.3827. Against the negated quaternion
    // the dot is -0.7071, an arc of 135 degrees, so halfway lies 67.5 degrees from identity:
    // (0.3827, 0, -0.9239, 0). Callers wanting the shorter way must flip a sign beforehand. Equal
    // or opposite inputs make the sine of the arc about 0, which cannot be divided by, so a is
    // answered.
    const Case cases[] = {
        {"t = 0 gives a", identity, quarterY, 0.0f, identity},
        {"t = 1 gives b", identity, quarterY, 1.0f, quarterY},
        {"t = 0.5 gives the eighth turn", identity, quarterY, 0.5f, {0.9238795f, 0, 0.38268343f, 0}},
        {"no shorter-arc flip: the long way round", identity, quarterYNeg, 0.5f, {0.38268343f, 0, -0.9238795f, 0}},
        {"equal quaternions give a", quarterY, quarterY, 0.3f, quarterY},
        {"opposite quaternions (sine near 0) give a", identity, {-1, 0, 0, 0}, 0.5f, identity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enQuat out;
        enQuat::slerp(out, c.t, c.a, c.b);
        expectQuatNear(c.expected, out);
    }
}

TEST(enQuat, SlerpOfUnitQuaternionWhoseSelfDotRoundsAboveOneGivesA)
{
    const enQuat q{0.00150000001f, 0.599999368f, 0.799999118f, 0.0f};
    // Guards the premise: if the rounded self dot were not above 1, the test would prove nothing.
    // The arc cosine of such a value is NaN, and a NaN in the result would fail every equality
    // below.
    ASSERT_GT(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1.0f);
    enQuat out;
    enQuat::slerp(out, 0.5f, q, q);
    EXPECT_EQ(q.w, out.w);
    EXPECT_EQ(q.x, out.x);
    EXPECT_EQ(q.y, out.y);
    EXPECT_EQ(q.z, out.z);
}

TEST(enQuat, ToMatrix3GivesRotation)
{
    struct Case {
        const char* shows;
        enQuat q;
        enMatrix33 expected;
    };
    // These nine values are row by row for column vectors, the transpose of the 4x4 layout: the
    // quarter turn about y has +1 at the end of row 0 here, while the 4x4 axes for that turn have
    // -1. Mixing the two without transposing reverses the rotation. In the last case the columns
    // show x going to y, y to z and z to x.
    const Case cases[] = {
        {"identity", {1, 0, 0, 0}, {{1, 0, 0, 0, 1, 0, 0, 0, 1}}},
        {"half turn about x", {0, 1, 0, 0}, {{1, 0, 0, 0, -1, 0, 0, 0, -1}}},
        {"quarter turn about y", {kHalfSqrt2, 0, kHalfSqrt2, 0}, {{0, 0, 1, 0, 1, 0, -1, 0, 0}}},
        {"third turn about the diagonal cycles the axes", {0.5f, 0.5f, 0.5f, 0.5f}, {{0, 0, 1, 1, 0, 0, 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enMatrix33 out;
        enQuat::toMatrix3(c.q, out);
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(c.expected.m[k], out.m[k], 1e-6f) << "element " << k;
    }
}

TEST(enQuat, FromMatrix3TakesTraceOrLargestDiagonalBranch)
{
    struct Case {
        const char* shows;
        enMatrix33 p;
        enQuat expected;
    };
    // The half turns have trace -1 and w = 0, so w cannot serve as a divisor and the largest
    // diagonal element picks the component to start from. With trace 0 all three diagonals tie at
    // 0 and x is taken: its root is sqrt(1 + 0 - 0 - 0) = 1, giving x = 0.5.
    const Case cases[] = {
        {"positive trace", {{1, 0, 0, 0, 1, 0, 0, 0, 1}}, {1, 0, 0, 0}},
        {"trace 0 is not positive: diagonal branch from x", {{0, 0, 1, 1, 0, 0, 0, 1, 0}}, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"largest diagonal x", {{1, 0, 0, 0, -1, 0, 0, 0, -1}}, {0, 1, 0, 0}},
        {"largest diagonal y", {{-1, 0, 0, 0, 1, 0, 0, 0, -1}}, {0, 0, 1, 0}},
        {"largest diagonal z", {{-1, 0, 0, 0, -1, 0, 0, 0, 1}}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enQuat q;
        enQuat::fromMatrix3(c.p, q);
        // Exact equality holds because the roots are of 4 or 1 and the divisions are by powers of
        // two.
        EXPECT_EQ(c.expected.w, q.w);
        EXPECT_EQ(c.expected.x, q.x);
        EXPECT_EQ(c.expected.y, q.y);
        EXPECT_EQ(c.expected.z, q.z);
    }
}

TEST(enQuat, FromMatrix3InvertsToMatrix3)
{
    // For a unit quaternion the trace is 4w^2 - 1: about 2.41 for the first, -0.96 for the two
    // with w = 0.1, and 0 for the last, right on the border between the branches.
    const enQuat cases[] = {
        {0.9238795f, 0, 0.38268343f, 0},
        {0.1f, 0.7f, -0.1f, 0.7f},        // trace below 0, largest x
        {0.1f, -0.1f, 0.7f, 0.7f},        // largest y or z
        {0.5f, -0.5f, 0.5f, -0.5f},
    };
    for (const enQuat& c : cases) {
        enMatrix33 m;
        enQuat::toMatrix3(c, m);
        enQuat back;
        enQuat::fromMatrix3(m, back);
        // q and -q are the same rotation.
        const float sign = back.w * c.w + back.x * c.x + back.y * c.y + back.z * c.z < 0 ? -1.0f : 1.0f;
        // The conversion may return either sign, so the result is first turned to the side of the
        // input, judged by their dot product.
        expectQuatNear(c, {back.w * sign, back.x * sign, back.y * sign, back.z * sign}, 1e-6f);
    }
}

// ---------------------------------------------------------------------------------------------
// 3x3 matrices

TEST(enMatrix33, TryInverseAnswersInverseOrAdjugate)
{
    struct Case {
        const char* shows;
        enMatrix33 m;
        bool invertible;
        enMatrix33 expected; // inverse, or the adjugate when not invertible
    };
    // The general case has determinant 2 * (1*1 - 0*3) + 1 * (1*3 - 1*0) = 5, hence the fifths.
    // The limit is on the magnitude, so -2e-6 passes and gives 1 / -2e-6 = -5e5, while exactly
    // 1e-6 is refused. On refusal the output is still written, with the undivided adjugate, so
    // callers must check the answer before using it as an inverse.
    const Case cases[] = {
        {"diagonal", {{2, 0, 0, 0, 4, 0, 0, 0, 8}}, true, {{0.5f, 0, 0, 0, 0.25f, 0, 0, 0, 0.125f}}},
        {"shear", {{1, 2, 0, 0, 1, 0, 0, 0, 1}}, true, {{1, -2, 0, 0, 1, 0, 0, 0, 1}}},
        {"general", {{2, 0, 1, 1, 1, 0, 0, 3, 1}}, true,
         {{1.0f / 5, 3.0f / 5, -1.0f / 5, -1.0f / 5, 2.0f / 5, 1.0f / 5, 3.0f / 5, -6.0f / 5, 2.0f / 5}}},
        {"determinant 1e-7", {{1, 0, 0, 0, 1, 0, 0, 0, 1e-7f}}, false, {{1e-7f, 0, 0, 0, 1e-7f, 0, 0, 0, 1}}},
        {"determinant exactly at the limit 1e-6", {{1, 0, 0, 0, 1, 0, 0, 0, 1e-6f}}, false,
         {{1e-6f, 0, 0, 0, 1e-6f, 0, 0, 0, 1}}},
        {"determinant -2e-6 inverts", {{1, 0, 0, 0, 1, 0, 0, 0, -2e-6f}}, true,
         {{1, 0, 0, 0, 1, 0, 0, 0, -5e5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shows);
        enMatrix33 out;
        EXPECT_EQ(c.invertible, enMatrix33::tryInverse(c.m, out));
        // The tolerance grows with the expected value, allowing about 0.5 on -5e5, and the fixed
        // 1e-7 covers expected zeros.
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(c.expected.m[k], out.m[k], std::fabs(c.expected.m[k]) * 1e-6f + 1e-7f) << "element " << k;
    }
}

TEST(enMatrix33, InverseOfSingularMatrixIsNineZeros)
{
    enMatrix33 m = {{1, 0, 0, 0, 1, 0, 0, 0, 1e-7f}};
    // Unlike tryInverse, which leaves the adjugate behind, this gives no flag; nine zeros are the
    // sign of failure. Since m is also the output, the old ones on its diagonal must be
    // overwritten.
    enMatrix33::inverse(m, m);
    for (float e : m.m)
        EXPECT_EQ(0.0f, e);

    enMatrix33 d = {{2, 0, 0, 0, 4, 0, 0, 0, 8}};
    enMatrix33::inverse(d, d);
    EXPECT_EQ(0.5f, d.m[0]);
    EXPECT_EQ(0.25f, d.m[4]);
    EXPECT_EQ(0.125f, d.m[8]);
}

TEST(enMatrix33, TransposeAllowsAliasing)
{
    enMatrix33 m = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};
    // Each mirrored pair must be swapped through a saved value: writing the 4 over the 2 first
    // would leave 4 in both places.
    transposeMatrix3(m, m);
    const float expected[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(expected[k], m.m[k]);
}
