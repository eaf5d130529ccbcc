// Four floats worked on together, one per wheel of a car, with SSE2: every lane does exactly the operations the
// one-wheel code does, in the same order, so the four-wheel stages give the same bits as running the wheels in turn.
#pragma once
#include <emmintrin.h>

#include <cstdint>

class enRigidBody;

struct gaLanes {
    __m128 v;

    gaLanes() : v(_mm_setzero_ps()) {}
    constexpr explicit gaLanes(__m128 x) : v(x) {}
    explicit gaLanes(float x) : v(_mm_set1_ps(x)) {}
    gaLanes(float a, float b, float c, float d) : v(_mm_setr_ps(a, b, c, d)) {}

    float operator[](int i) const {
        alignas(16) float f[4];
        _mm_store_ps(f, v);
        return f[i];
    }
    void store(float out[4]) const { _mm_storeu_ps(out, v); }
};

inline gaLanes operator+(gaLanes a, gaLanes b) { return gaLanes(_mm_add_ps(a.v, b.v)); }
inline gaLanes operator-(gaLanes a, gaLanes b) { return gaLanes(_mm_sub_ps(a.v, b.v)); }
inline gaLanes operator*(gaLanes a, gaLanes b) { return gaLanes(_mm_mul_ps(a.v, b.v)); }
inline gaLanes operator/(gaLanes a, gaLanes b) { return gaLanes(_mm_div_ps(a.v, b.v)); }
/// The sign flipped, as unary minus does.
inline gaLanes operator-(gaLanes a) { return gaLanes(_mm_xor_ps(a.v, _mm_set1_ps(-0.0f))); }
inline gaLanes lanesSqrt(gaLanes a) { return gaLanes(_mm_sqrt_ps(a.v)); }
inline gaLanes lanesAbs(gaLanes a) { return gaLanes(_mm_andnot_ps(_mm_set1_ps(-0.0f), a.v)); }

// Comparisons give all-ones lanes where true (false for NaN, as the scalar comparisons are).
inline gaLanes operator<(gaLanes a, gaLanes b) { return gaLanes(_mm_cmplt_ps(a.v, b.v)); }
inline gaLanes operator<=(gaLanes a, gaLanes b) { return gaLanes(_mm_cmple_ps(a.v, b.v)); }
inline gaLanes operator>(gaLanes a, gaLanes b) { return gaLanes(_mm_cmpgt_ps(a.v, b.v)); }
inline gaLanes operator>=(gaLanes a, gaLanes b) { return gaLanes(_mm_cmpge_ps(a.v, b.v)); }
inline gaLanes operator&(gaLanes a, gaLanes b) { return gaLanes(_mm_and_ps(a.v, b.v)); }
inline gaLanes operator|(gaLanes a, gaLanes b) { return gaLanes(_mm_or_ps(a.v, b.v)); }
inline gaLanes operator==(gaLanes a, gaLanes b) { return gaLanes(_mm_cmpeq_ps(a.v, b.v)); }
/// One bit a lane, lane 0 lowest: set where the mask lane is true.
inline int lanesMask(gaLanes mask) { return _mm_movemask_ps(mask.v); }
/// x in every lane, for tables of constant lanes.
constexpr gaLanes lanesConstant(float x) { return gaLanes(__m128{x, x, x, x}); }
/// The sixteen masks of four lanes, by the bits lanesMask answers for them: one load instead of building a mask
/// from its bits at every use.
struct gaLaneMaskTable {
    alignas(16) int32_t lanes[16][4];
};
inline constexpr gaLaneMaskTable kGaLaneMasks = [] {
    gaLaneMaskTable t{};
    for (int32_t bits = 0; bits < 16; ++bits)
        for (int32_t i = 0; i < 4; ++i) t.lanes[bits][i] = bits & (1 << i) ? -1 : 0;
    return t;
}();
/// The mask lanesMask answers bits for (bits above the lowest four play no part).
inline gaLanes lanesFromMask(int bits) {
    return gaLanes(_mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(kGaLaneMasks.lanes[bits & 15]))));
}

/// mask ? a : b, lane by lane.
inline gaLanes lanesSelect(gaLanes mask, gaLanes a, gaLanes b) {
    return gaLanes(_mm_or_ps(_mm_and_ps(mask.v, a.v), _mm_andnot_ps(mask.v, b.v)));
}
/// a < b ? a : b and a > b ? a : b lane by lane, as the minimum and maximum instructions answer them (b where
/// either is NaN).
inline gaLanes lanesMinimum(gaLanes a, gaLanes b) { return gaLanes(_mm_min_ps(a.v, b.v)); }
inline gaLanes lanesMaximum(gaLanes a, gaLanes b) { return gaLanes(_mm_max_ps(a.v, b.v)); }
/// x > hi ? hi : x, lane by lane (x where x is NaN).
inline gaLanes lanesAtMost(gaLanes x, gaLanes hi) { return lanesMinimum(hi, x); }
/// x < lo ? lo : x, lane by lane (x where x is NaN).
inline gaLanes lanesAtLeast(gaLanes x, gaLanes lo) { return lanesMaximum(lo, x); }
/// mask ? -x : x lane by lane, as unary minus flips the sign.
inline gaLanes lanesNegatedWhere(gaLanes mask, gaLanes x) {
    return gaLanes(_mm_xor_ps(x.v, _mm_and_ps(mask.v, _mm_set1_ps(-0.0f))));
}
/// x < lo ? lo : (x > hi ? hi : x) for lo <= hi: below lo the inner bound leaves x, above hi the outer leaves hi.
inline gaLanes lanesClamp(gaLanes x, gaLanes lo, gaLanes hi) { return lanesAtLeast(lanesAtMost(x, hi), lo); }
inline gaLanes lanesClamp(gaLanes x, float lo, float hi) { return lanesClamp(x, gaLanes(lo), gaLanes(hi)); }
/// x > 0 ? 1 : -1 lane by lane (-1 for zeros and NaN): the sign bit set on 1 where the test fails. signBit and
/// one hold -0 and 1, for callers with the constants at hand.
inline gaLanes lanesSign(gaLanes x, gaLanes signBit, gaLanes one) {
    return gaLanes(_mm_or_ps(_mm_andnot_ps(_mm_cmpgt_ps(x.v, _mm_setzero_ps()), signBit.v), one.v));
}
inline gaLanes lanesSign(gaLanes x) { return lanesSign(x, gaLanes(-0.0f), gaLanes(1.0f)); }
/// std::round lane by lane (halves away from zero, the sign of x kept on a zero): below 2^23 the truncation is
/// exact and so is the fraction left; from there on every float, infinities and NaN pass through as they are.
inline gaLanes lanesRound(gaLanes x) {
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 truncated = _mm_cvtepi32_ps(_mm_cvttps_epi32(x.v));
    const __m128 half = _mm_cmpge_ps(_mm_andnot_ps(sign, _mm_sub_ps(x.v, truncated)), _mm_set1_ps(0.5f));
    const __m128 away = _mm_or_ps(_mm_and_ps(x.v, sign), _mm_set1_ps(1.0f));
    const __m128 rounded = _mm_or_ps(_mm_add_ps(truncated, _mm_and_ps(half, away)), _mm_and_ps(x.v, sign));
    const __m128 small = _mm_cmplt_ps(_mm_andnot_ps(sign, x.v), _mm_set1_ps(8388608.0f));
    return lanesSelect(gaLanes(small), gaLanes(rounded), x);
}
/// Lanes 1, 0, 3, 2: each wheel's axle partner (the wheel index with its lowest bit flipped).
inline gaLanes lanesPartner(gaLanes a) { return gaLanes(_mm_shuffle_ps(a.v, a.v, _MM_SHUFFLE(2, 3, 0, 1))); }

/// Three components of four vectors.
struct gaLanes3 {
    gaLanes x, y, z;
};

inline gaLanes3 operator+(const gaLanes3& a, const gaLanes3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline gaLanes3 operator-(const gaLanes3& a, const gaLanes3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline gaLanes3 operator*(const gaLanes3& a, gaLanes k) { return {a.x * k, a.y * k, a.z * k}; }
/// (a.x b.x + a.y b.y) + a.z b.z, as enDot sums.
inline gaLanes lanesDot(const gaLanes3& a, const gaLanes3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
/// As enCross.
inline gaLanes3 lanesCross(const gaLanes3& a, const gaLanes3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline gaLanes3 lanesSelect(gaLanes mask, const gaLanes3& a, const gaLanes3& b) {
    return {lanesSelect(mask, a.x, b.x), lanesSelect(mask, a.y, b.y), lanesSelect(mask, a.z, b.z)};
}

/// The tyre's ground frame before toe and steer: forward = side x n normalised (zero where n is along the side
/// axis), lateral = n x forward scaled by 1 / |n|, as gaNormalizeOrZero and enCross give them.
inline void lanesGroundFrame(const gaLanes3& side, const gaLanes3& n, gaLanes normalScale, gaLanes3& forward,
                             gaLanes3& lateral) {
    const gaLanes zero(0.0f);
    const gaLanes3 across = lanesCross(side, n);
    const gaLanes q = lanesDot(across, across);
    const gaLanes usable = q > gaLanes(1.1754944e-38f);
    const gaLanes k = gaLanes(1.0f) / lanesSqrt(q);
    forward = lanesSelect(usable, across * k, {zero, zero, zero});
    lateral = lanesCross(n, forward) * normalScale;
}

/// The sine and cosine series of the toe and steer angles a, exactly 0 and 1 at a = ±0.
inline void lanesToeSeries(gaLanes a, gaLanes& sine, gaLanes& cosine) {
    const gaLanes zero(0.0f);
    const gaLanes a2 = a * a;
    const gaLanes straight = gaLanes(_mm_cmpeq_ps(a.v, zero.v));
    sine = lanesSelect(straight, zero, a - a * a * a / gaLanes(6.0f));
    cosine = lanesSelect(straight, gaLanes(1.0f), gaLanes(1.0f) - a2 * gaLanes(0.5f) + a2 * a2 / gaLanes(24.0f));
}

/// What one force evaluation's four-wheel stages hand on to the next in lanes, holding what the wheels hold:
/// the world positions and point velocities; the contact and suspension values; the toe and steer angles; the
/// normal model's speeds, slips and tyre forces.
struct gaWheelEvaluationLanes {
    gaLanes3 worldPosition, pointVelocity;
    gaLanes3 contactNormal;
    gaLanes radius, maxDroop, compression, bumpPenetration, approachSpeed, compressionRate, suspensionForce, tyreLoad;
    gaLanes toeSteerAngle;
    gaLanes longitudinalSpeed, lateralSpeed, slipRatio, slipAngle;
    gaLanes3 lateralForce, longitudinalForce;
    gaLanes3 groundForward, groundLateral;  // lanesGroundFrame, set early in a step's evaluation
    bool haveForces = false;                // set by the normal model only
    bool slipAngleDue = false;  // slipAngle not yet worked out from the speeds: gaTyreForces::slipAnglesOf
};

/// What stays the same through the evaluations of one sub-step of a car, gathered from the wheels, their tyre
/// records and the controls before the step, and the last evaluation's lanes. While a step holds them the
/// evaluations leave the values only read after the step (positions, suspension, slips, forces) in the lanes,
/// and the step hands them to the wheels once at its end; what the drivetrain and the next evaluation read
/// from the wheels is written at every evaluation.
struct gaWheelStepLanes {
    const enRigidBody* body = nullptr;  // the car's chassis, one load away for the stages
    // Geometry and suspension settings.
    gaLanes3 rest;  // the rest centres less the body's centre-of-mass offset
    gaLanes radius, reach, maxBounce, maxDroop, sprungShare, rollStiffness11, effectiveDamper, effectiveSpring;
    gaLanes toeIn, toeVsBounce, steeringInput, inverseMOI, offsetLat, offsetLong, offsetVert;
    int32_t frontMask = 0;  // one bit a front wheel
    // Without toe change over bounce the angles stay toeIn + steering through the step (up to the sign of a
    // zero, where the series give 0 and 1 either way); each evaluation checks its angles against them.
    bool toeSettled = false;
    gaLanes settledToe, settledSine, settledCosine;
    // The contact candidates of the frame and the contact point the compression rate starts from.
    gaLanes3 candidateNormal, candidatePoint, lastContact;
    gaLanes candidateNormalScale;
    // The tyre record's values for each wheel's axle, and the surface grip.
    gaLanes peakMu, cornering, gradient, longitudinalStiffness, scaleFactor, surfaceGrip;
    gaLanes inflationStiffness, inflationDamping, retardation;
    bool zeroStiffnessOrScale = false;  // a lane of longitudinalStiffness or scaleFactor is zero
    int32_t fullByControls = 0;   // wheels the controls put in the full model whatever their speed
    gaLanes fullByControlsLanes;  // the same as a mask

    int32_t evaluations = 0;  // run so far in this step
    bool held = false;        // a step holds these values now
    bool laterSubStep = false;  // the step is not its frame's first: nothing held has been written since then
    gaWheelEvaluationLanes evaluation;
};
