// The lane helpers that stand in for compare-and-select forms give those forms' bits lane by lane.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

#include "gaPhysicsManager/gaTyreForces.h"
#include "gaPhysicsManager/gaVehicleMath.h"
#include "gaPhysicsManager/gaWheelLanes.h"

namespace {
const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();
// Zeros of both signs, NaNs of both signs, infinities, the smallest subnormal, values on and beside the bounds.
const float kValues[] = {0.0f, -0.0f, kNaN,    -kNaN, kInf,   -kInf, 1e-45f, -1e-45f, 1.0f,         -1.0f,
                         0.1f, 2.5f,  2.5001f, 10.0f, -10.0f, 11.0f, -11.0f, 3e38f,   -0.99999994f, 0.2f};

uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

// Runs op over the values four at a time and compares every lane with the one-value form.
template <typename Lanes, typename One>
void expectLanesMatch(const char* what, Lanes lanes, One one) {
    constexpr size_t n = std::size(kValues);
    for (size_t start = 0; start < n; ++start) {
        float in[4];
        for (size_t k = 0; k < 4; ++k) in[k] = kValues[(start + k) % n];
        float out[4];
        lanes(gaLanes(in[0], in[1], in[2], in[3])).store(out);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(bits(out[k]), bits(one(in[k]))) << what << " of " << in[k] << " in lane " << k;
    }
}
}  // namespace

TEST(gaWheelLanes, BoundsAndSignMatchTheirCompareAndSelectForms) {
    const struct {
        float lo, hi;
    } bounds[] = {{0.0f, 2.5f},  {-10.0f, 10.0f}, {-1.0f, 1.0f}, {0.1f, 0.1f},
                  {-0.0f, 0.0f}, {0.0f, -0.0f},   {-kInf, kInf}};
    for (const auto& b : bounds) {
        const float lo = b.lo, hi = b.hi;
        expectLanesMatch(
            "at most", [hi](gaLanes x) { return lanesAtMost(x, gaLanes(hi)); },
            [hi](float x) { return x > hi ? hi : x; });
        expectLanesMatch(
            "at least", [lo](gaLanes x) { return lanesAtLeast(x, gaLanes(lo)); },
            [lo](float x) { return x < lo ? lo : x; });
        expectLanesMatch(
            "clamp", [lo, hi](gaLanes x) { return lanesClamp(x, lo, hi); },
            [lo, hi](float x) { return x < lo ? lo : (x > hi ? hi : x); });
    }
    for (const float b : kValues) {
        expectLanesMatch(
            "minimum", [b](gaLanes x) { return lanesMinimum(x, gaLanes(b)); }, [b](float x) { return x < b ? x : b; });
        expectLanesMatch(
            "maximum", [b](gaLanes x) { return lanesMaximum(x, gaLanes(b)); }, [b](float x) { return x > b ? x : b; });
    }
    expectLanesMatch(
        "sign", [](gaLanes x) { return lanesSign(x); }, [](float x) { return x > 0.0f ? 1.0f : -1.0f; });
    expectLanesMatch(
        "negated where negative", [](gaLanes x) { return lanesNegatedWhere(x < gaLanes(0.0f), x); },
        [](float x) { return x < 0.0f ? -x : x; });
}

// Every four-bit mask gives all-ones lanes where its bit is set and zero lanes elsewhere, and lanesMask answers
// the bits back; only the lowest four bits count.
TEST(gaWheelLanes, MasksFromBitsAreTheLanesTheirBitsName) {
    for (int32_t bits = 0; bits < 64; ++bits) {
        alignas(16) uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), _mm_castps_si128(lanesFromMask(bits).v));
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(lanes[i], bits & (1 << i) ? 0xffffffffu : 0u) << "bits " << bits << ", lane " << i;
        EXPECT_EQ(lanesMask(lanesFromMask(bits)), bits & 15) << "bits " << bits;
    }
}

// Rounding lane by lane gives std::round's bits: halves away from zero, signed zeros, the last fractions below
// 2^23, whole floats beyond it, infinities and NaN.
TEST(gaWheelLanes, RoundMatchesTheLibrary) {
    expectLanesMatch(
        "round", [](gaLanes x) { return lanesRound(x); }, [](float x) { return std::round(x); });
    const float values[] = {0.5f,       -0.5f,      1.5f,      -1.5f,       2.5f,        -2.5f,      0.49999997f,
                            -0.49999997f, 0.3f,     -0.3f,     8388607.5f,  -8388607.5f, 8388608.0f, -8388609.0f,
                            4194303.75f, 1e30f,     -1e30f,    2147483648.0f, 1.0000001f, -6.9999995f, 7.5f};
    for (size_t start = 0; start < std::size(values); start += 4) {
        float in[4] = {}, out[4];
        for (size_t k = 0; k < 4 && start + k < std::size(values); ++k) in[k] = values[start + k];
        lanesRound(gaLanes(in[0], in[1], in[2], in[3])).store(out);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(bits(out[k]), bits(std::round(in[k]))) << "round of " << in[k];
    }
}

// Slip angles a step's evaluation leaves to its end are the one-wheel model's angles of the speeds it left, over
// the value table as lateral and longitudinal speeds; angles worked out already come back as they are.
TEST(gaWheelLanes, SlipAnglesLeftToTheStepsEndAreTheOneWheelAngles) {
    constexpr size_t n = std::size(kValues);
    for (const float lateral : kValues)
        for (size_t start = 0; start < n; ++start) {
            float longitudinal[4];
            for (size_t k = 0; k < 4; ++k) longitudinal[k] = kValues[(start + k) % n];
            gaWheelEvaluationLanes e;
            e.lateralSpeed = gaLanes(lateral);
            e.longitudinalSpeed = gaLanes(longitudinal[0], longitudinal[1], longitudinal[2], longitudinal[3]);
            e.slipAngle = gaLanes(0.25f, -0.5f, kNaN, -0.0f);
            float out[4], kept[4];
            gaTyreForces::slipAnglesOf(e).store(kept);
            e.slipAngleDue = true;
            gaTyreForces::slipAnglesOf(e).store(out);
            for (size_t k = 0; k < 4; ++k) {
                const float want = gaAtanOfRatio(lateral, std::fabs(longitudinal[k]) + 1e-6f);
                if (std::isnan(want))  // the sign of a NaN of NaNs is the lanes' own
                    EXPECT_TRUE(std::isnan(out[k])) << lateral << " over " << longitudinal[k];
                else
                    EXPECT_EQ(bits(out[k]), bits(want)) << lateral << " over " << longitudinal[k];
                EXPECT_EQ(bits(kept[k]), bits(e.slipAngle[int(k)])) << "lane " << k;
            }
        }
}
