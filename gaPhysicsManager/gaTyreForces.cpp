// gaTyreForces: the wheel frame on the ground, slip angle and slip ratio, the combined-slip force law of each
// model, the hold model for creeping cars, and the spin step with the limited-slip locking torque.
#include "gaPhysicsManager/gaTyreForces.h"

#include <cmath>

#include "engine/physics/enPhysicsMath.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleMath.h"
#include "gaPhysicsManager/gaWheelLanes.h"

namespace {
constexpr float kDegreesPerRadian = 57.295826f;  // the descriptors give cornering per degree
constexpr float kRearCornering = 515.6624f;      // 9 degrees' worth, whatever the descriptor says
constexpr float kRearGradient = 8.5f;
constexpr float kSlipGuard = 1e-6f;          // keeps slip finite for a wheel standing still
constexpr float kCreepSlip = 0.01370864f;    // the lateral slip of a wheel creeping sideways
constexpr float kHoldPerKilogram = 2.4525f;  // a quarter of 9.81
constexpr float kHoldPush = 100.0f;
constexpr float kLevel = 0.015f;
constexpr float kRollingDrag = 0.05f;

struct WheelFrame {
    enVector3 longitudinal, lateral;
    float vx, vy;
};

// The ground frame of the wheel turned by its toe and steer angle, and the point velocity in it.
WheelFrame frameOf(const enRigidBody& body, const gaVehicleWheel& w) {
    const enVector3& n = w.contactNormal;
    const enVector3 f0 = gaNormalizeOrZero(enCross(body.sideAxis, n));
    // n x f0 with f0 of unit length across n is as long as n: its own inverse length normalises it.
    const enVector3 l0 = enCross(n, f0) * w.contactNormalScale;
    const float a = w.toeSteerAngle;
    // The series give exactly 0 and 1 at a = ±0 (every rear wheel, and a front wheel held straight).
    const bool straight = a == 0.0f;
    const float s = straight ? 0.0f : gaSinSeries(a), c = straight ? 1.0f : gaCosSeries(a);
    WheelFrame f;
    f.longitudinal = f0 * c + l0 * s;
    f.lateral = l0 * c - f0 * s;
    f.vx = enDot(w.pointVelocity, f.longitudinal);
    f.vy = enDot(w.pointVelocity, f.lateral);
    return f;
}

// Rolling down a slope the drivetrain feels the load pulling the wheel round.
void slopeTorque(const enRigidBody& body, gaVehicleWheel& w, float vx) {
    const float nf = enDot(w.contactNormal, body.forwardAxis);
    w.slopeTorque = nf < 0.0f && vx >= 0.1f ? -vx * nf * nf * w.tyreLoad * w.radius : 0.0f;
}

// A wheel creeping sideways faster than it rolls gets a fixed small slip and a slip angle of one radian.
void creepRule(const WheelFrame& f, float& slipY, float& slipAngle) {
    if (!(std::fabs(f.vy) > std::fabs(f.vx))) return;
    const float s = gaSign(slipAngle);
    slipY = s * kCreepSlip;
    slipAngle = s;
}

// The hold model: a creeping or standing wheel is held against its motion instead of sliding on its slip.
// Answers the radius the spin step uses.
float holdModel(const gaVehicle& car, gaVehicleWheel& w, const WheelFrame& f, float dt, float& fx, float& fy) {
    const float grip = w.surfaceGrip < 1.0f ? w.surfaceGrip : 1.0f;
    const float stop = std::fabs(f.vy) * w.sprungShare * 2.0f * grip / dt;
    fy = -gaSign(f.vy) * (w.frictionLimit < stop ? w.frictionLimit : stop);
    const bool level = std::fabs(car.body().forwardAxis.y) < kLevel;
    float radius = w.radius;
    float hold;
    if ((level && std::fabs(w.driveTorque) < 1.0f && !w.front) || std::fabs(w.brakingTorque) > 1.0f ||
        std::fabs(w.handbrakeTorque) > 1.0f) {
        hold = -gaSign(f.vx) * std::trunc(w.sprungShare) * kHoldPerKilogram;
        if (std::fabs(w.brakingTorque) > 1.0f) w.driveTorque = 0.0f;
        radius = 0.0f;
    } else {
        hold = -gaSign(f.vx) * kHoldPush;
    }
    fx = w.driveTorque * w.inverseRadius + hold;
    // A wheel that carries nothing is off the ground: it can neither hold the car nor push it.
    if (!(w.tyreLoad > 0.0f)) fx = 0.0f;
    w.angularVelocity = f.vx * w.inverseRadius;
    return radius;
}

// Friction limit, the force vectors and the spin of the evaluation. resistance is the wheel's rolling (or
// water) drag torque; radius the radius the spin step uses.
void finish(gaVehicleWheel& w, const WheelFrame& f, float fx, float fy, float radius, bool onWater) {
    w.frictionLimit = w.surfaceGrip * w.tyreLoad;
    w.lateralForce = f.lateral * fy;
    w.longitudinalForce = f.longitudinal * fx;
    if (0.01f * std::fabs(w.brakingTorque) > std::fabs(w.angularVelocity)) {
        w.angularVelocity = 0.0f;  // locked by the brake
        w.angularAcceleration = 0.0f;
        return;
    }
    float resistance;
    if (onWater) {
        const float depth = w.waterDepth < 2.0f * radius ? w.waterDepth : 2.0f * radius;
        float drag = depth * w.angularVelocity * w.angularVelocity * radius;
        if (drag > w.fullBrakeTorque) drag = w.fullBrakeTorque;
        resistance = gaSign(w.angularVelocity) * drag;
    } else {
        resistance = gaSign(f.vx) * w.frictionLimit * kRollingDrag * radius;
    }
    w.angularAcceleration = (w.driveTorque - resistance - fx * radius + w.differentialTorque) * w.inverseMOI;
}

bool fullModel(const gaVehicle& car, const gaVehicleWheel& w, const WheelFrame& f) {
    const gaVehicleControlState& c = *car.controlState;
    return std::fabs(f.vx) > 1.0f || (!w.front && (c.throttle != 0.0f || c.reverse));
}

// The cubic saturation of the normal model over the combined slip.
void normalForceLaw(float mu, float cx, float cy, float scale, float load, float slipX, float slipY, float& fx,
                    float& fy) {
    fx = fy = 0.0f;
    if (scale == 0.0f) return;  // a zero scale factor (a surface without tyre data) gives no force
    const float limit = mu * load;
    float lambda = std::fabs(limit) <= 0.0001f
                       ? 2.5f / scale
                       : std::sqrt((cy * slipY) * (cy * slipY) + (cx * slipX) * (cx * slipX)) / (limit * scale);
    lambda = gaClamp(lambda, 0.0f, 2.5f);
    float f = lambda - std::fabs(lambda) * lambda * 0.333333f + lambda * lambda * lambda * 0.037037037f;
    if (f > 1.0f) f = 1.0f;
    if (cx == 0.0f) {
        // No longitudinal stiffness: the limit of the law as the stiffness ratio grows without bound.
        fy = slipY == 0.0f ? 0.0f : -limit * f * scale * gaSign(slipY);
        return;
    }
    const float r = cy / cx;
    const float b = ((r + 1.0f) - (1.0f - r) * gaCosSeries(lambda / 2.0f)) / 2.0f;
    const float root = std::sqrt((b * slipY) * (b * slipY) + slipX * slipX);
    const float q = root == 0.0f ? 1.0f : limit / root;
    fx = q * f * scale * slipX;
    fy = -q * b * f * scale * slipY;
}
}  // namespace

namespace {
// One wheel's way through the normal model. The stages run for all four wheels in turn, so that the four
// wheels' divisions and roots are in flight together.
struct NormalLane {
    WheelFrame f;
    float slipX, slipY, slipAngle;
    float fx, fy, spinRadius;
};

void normalFrame(const gaVehicle& car, gaVehicleWheel& w, NormalLane& lane) {
    lane.f = frameOf(car.body(), w);
    slopeTorque(car.body(), w, lane.f.vx);
}

// The model's constants in whole lanes. They are read through a pointer the compiler cannot see through, so
// that each use is an operand in memory rather than a scalar load and a broadcast taking up a register.
struct LaneConstants {
    gaLanes one, half, twentyFour, signBit, minusOne, slipGuard, pi, creepSlip, three, tenth, ten, minusTen;
    gaLanes typeTwoScale, noLimit, lambdaMax, third, cube, brakeLock, rollingDrag;
    gaLanes tan15, tan30, atanA, atanB, atanC, sixthPi, halfPi;
};
constexpr LaneConstants kLaneConstants = {
    lanesConstant(1.0f),         lanesConstant(0.5f),        lanesConstant(24.0f),        lanesConstant(-0.0f),
    lanesConstant(-1.0f),        lanesConstant(kSlipGuard),  lanesConstant(3.14159265f),  lanesConstant(kCreepSlip),
    lanesConstant(3.0f),         lanesConstant(0.1f),        lanesConstant(10.0f),        lanesConstant(-10.0f),
    lanesConstant(1.2f),         lanesConstant(0.0001f),     lanesConstant(2.5f),         lanesConstant(0.333333f),
    lanesConstant(0.037037037f), lanesConstant(0.01f),       lanesConstant(kRollingDrag), lanesConstant(0.2679492f),
    lanesConstant(0.57735026f),  lanesConstant(0.25797766f), lanesConstant(0.99999905f),  lanesConstant(0.5912045f),
    lanesConstant(0.5235988f),   lanesConstant(1.5707964f)};
const LaneConstants& laneConstants() {
    const LaneConstants* p = &kLaneConstants;
    asm("" : "+r"(p));
    return *p;
}

gaLanes3 lanesOf(const enVector3& a, const enVector3& b, const enVector3& c, const enVector3& d) {
    return {gaLanes(a.x, b.x, c.x, d.x), gaLanes(a.y, b.y, c.y, d.y), gaLanes(a.z, b.z, c.z, d.z)};
}
gaLanes3 broadcast(const enVector3& v) { return {gaLanes(v.x), gaLanes(v.y), gaLanes(v.z)}; }

// The four wheels' frames as normalFrames leaves them in lanes.
struct FrameLanes {
    gaLanes3 longitudinal, lateral, pointVelocity;
    gaLanes vx, vy;
    gaLanes slope;  // slopeTorque's values, for the wheels at the end of the model
};

// normalFrame for the four wheels together: frameOf and slopeTorque lane by lane, with the same values. The
// wheels get their slope torques with the model's other values: nothing in between reads them.
void normalFrames(const gaVehicle& car, gaVehicleWheel* const w[4], FrameLanes& frames,
                  const gaWheelEvaluationLanes* given, const gaWheelStepLanes* step) {
    const enRigidBody& body = car.body();
    const gaVehicleWheel &w0 = *w[0], &w1 = *w[1], &w2 = *w[2], &w3 = *w[3];
    const gaLanes zero(0.0f);
    const gaLanes3 n =
        given ? given->contactNormal : lanesOf(w0.contactNormal, w1.contactNormal, w2.contactNormal, w3.contactNormal);
    const gaLanes3 pv =
        given ? given->pointVelocity : lanesOf(w0.pointVelocity, w1.pointVelocity, w2.pointVelocity, w3.pointVelocity);
    // gaNormalizeOrZero of side x n, and n x that; a step's evaluation has them already.
    gaLanes3 f0, l0;
    if (step && given) {
        f0 = given->groundForward, l0 = given->groundLateral;
    } else {
        const gaLanes scale(w0.contactNormalScale, w1.contactNormalScale, w2.contactNormalScale,
                            w3.contactNormalScale);
        lanesGroundFrame(broadcast(body.sideAxis), n, scale, f0, l0);
    }
    // The series, exactly 0 and 1 at a = ±0: the step's own where the angles are the ones it settled on, the
    // same bits or both zero.
    const gaLanes a =
        given ? given->toeSteerAngle : gaLanes(w0.toeSteerAngle, w1.toeSteerAngle, w2.toeSteerAngle, w3.toeSteerAngle);
    gaLanes sine, cosine;
    const bool settled =
        step && given && step->toeSettled &&
        lanesMask(gaLanes(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_castps_si128(a.v),
                                                            _mm_castps_si128(step->settledToe.v)))) |
                  ((a == zero) & (step->settledToe == zero))) == 15;
    if (settled)
        sine = step->settledSine, cosine = step->settledCosine;
    else
        lanesToeSeries(a, sine, cosine);
    const gaLanes3 longitudinal = f0 * cosine + l0 * sine;
    const gaLanes3 lateral = l0 * cosine - f0 * sine;
    const gaLanes vx = lanesDot(pv, longitudinal);
    const gaLanes vy = lanesDot(pv, lateral);
    // slopeTorque.
    const gaLanes nf = lanesDot(n, broadcast(body.forwardAxis));
    const gaLanes load = given ? given->tyreLoad : gaLanes(w0.tyreLoad, w1.tyreLoad, w2.tyreLoad, w3.tyreLoad);
    const gaLanes radius = given ? given->radius : gaLanes(w0.radius, w1.radius, w2.radius, w3.radius);
    const gaLanes slope =
        lanesSelect((nf < zero) & (vx >= laneConstants().tenth), -vx * nf * nf * load * radius, zero);

    frames = {longitudinal, lateral, pv, vx, vy, slope};
}

// Wheel i's frame out of the lanes, for the one-wheel stages.
WheelFrame frameOfLane(const FrameLanes& frames, int32_t i) {
    WheelFrame f;
    f.longitudinal = {frames.longitudinal.x[i], frames.longitudinal.y[i], frames.longitudinal.z[i]};
    f.lateral = {frames.lateral.x[i], frames.lateral.y[i], frames.lateral.z[i]};
    f.vx = frames.vx[i];
    f.vy = frames.vy[i];
    return f;
}

gaLanes absOf(gaLanes x, const LaneConstants& k) { return gaLanes(_mm_andnot_ps(k.signBit.v, x.v)); }
// Halving by a product is exact, as the division is: the same bits without a division's wait.
gaLanes lanesHalf(gaLanes a, const LaneConstants& k) { return a * k.half; }
gaLanes lanesCosSeries(gaLanes a, const LaneConstants& k) {
    const gaLanes a2 = a * a;
    return k.one - lanesHalf(a2, k) + a2 * a2 / k.twentyFour;
}

// gaAtanOfRatio lane by lane; inline, so that its division overlaps the model's other work.
[[gnu::always_inline]] inline gaLanes lanesAtanOfRatio(gaLanes n, gaLanes d, const LaneConstants& k) {
    const gaLanes negative = n < gaLanes(0.0f);
    const gaLanes a0 = lanesNegatedWhere(negative, n);
    const gaLanes folded = a0 > d;
    const gaLanes a1 = lanesAtMost(a0, d), b1 = lanesMaximum(a0, d);  // folded ? d : a0, folded ? a0 : d
    const gaLanes shifted = a1 > k.tan15 * b1;
    const gaLanes a = lanesSelect(shifted, a1 - k.tan30 * b1, a1);
    const gaLanes b = lanesSelect(shifted, a1 * k.tan30 + b1, b1);
    const gaLanes a2 = a * a, b2 = b * b;
    gaLanes r = a * (k.atanA * a2 + k.atanB * b2) / (b * (k.atanC * a2 + b2));
    r = lanesSelect(shifted, r + k.sixthPi, r);
    r = lanesSelect(folded, k.halfPi - r, r);
    return lanesNegatedWhere(negative, r);
}

gaLanes laneOf(gaVehicleWheel* const w[4], float gaVehicleWheel::*field) {
    return gaLanes(w[0]->*field, w[1]->*field, w[2]->*field, w[3]->*field);
}

// The tyre record's values for each wheel's axle, as the normal model and the force sum take them.
struct TyreLanes {
    gaLanes mu, k, g, cx, scale;
    int32_t fullByControls;
};

// One wheel's tyre record values for its axle.
struct AxleTyre {
    float mu, k, g, cx, scale;
};
AxleTyre axleTyreOf(const gaVehicleWheel& wheel) {
    const gaTyreParams& t = *wheel.tyre;
    if (wheel.front)
        return {t.FrontPeakMu, t.FrontCorneringCoeff * kDegreesPerRadian, t.FrontCorneringCoeffGradient,
                t.FrontLongitudinalStiffness, t.FrontScaleFactor};
    return {t.RearPeakMu,
            wheel.handbrakeInput != 0.0f ? (t.RearCorneringCoeff - t.CornerReduction) * kDegreesPerRadian
                                         : kRearCornering,
            kRearGradient, t.RearLongitudinalStiffness, t.RearScaleFactor};
}

TyreLanes tyreLanesOf(const gaVehicle& car, gaVehicleWheel* const w[4]) {
    const gaVehicleControlState& c = *car.controlState;
    const bool rearFull = c.throttle != 0.0f || c.reverse;
    const AxleTyre a = axleTyreOf(*w[0]), b = axleTyreOf(*w[1]), d = axleTyreOf(*w[2]), e = axleTyreOf(*w[3]);
    TyreLanes out;
    out.fullByControls = 0;
    if (rearFull)
        for (int32_t i = 0; i < 4; ++i)
            if (!w[i]->front) out.fullByControls |= 1 << i;
    out.mu = gaLanes(a.mu, b.mu, d.mu, e.mu);
    out.k = gaLanes(a.k, b.k, d.k, e.k);
    out.g = lanesAtLeast(gaLanes(a.g, b.g, d.g, e.g), gaLanes(0.2f));
    out.cx = gaLanes(a.cx, b.cx, d.cx, e.cx);
    out.scale = gaLanes(a.scale, b.scale, d.scale, e.scale);
    return out;
}

// The normal model for the four wheels of a car together: normalSlip, normalForces (the full model; a wheel
// in the hold model takes the one-wheel form) and normalFinish lane by lane, with the same values.
// held: a step's lanes (with lanes to hand on) give the tyre values, and the wheels wait for the step's end.
template <bool held>
void normalModelLanes(gaVehicle& car, gaVehicleWheel* const w[4], float dt, const FrameLanes& frames,
                      gaWheelEvaluationLanes* handOn, const gaWheelStepLanes* step,
                      const gaDifferential& differential) {
    const LaneConstants& k = laneConstants();
    const gaLanes zero(0.0f), one = k.one;
    const gaLanes vx = frames.vx, vy = frames.vy;
    const gaLanes absVx = absOf(vx, k);
    if constexpr (held) {
        // A step's first evaluation is followed by a second at the same time, before anything reads its lanes'
        // speeds, slips and forces (its force sum is skipped) or its spin accelerations (the integrator's first
        // evaluation takes no derivatives, and the next one's chassis callback comes before the wheels'); each
        // evaluation of a step writes them anew. With no wheel held, only the spins, friction limits, slope and
        // locking torques it leaves the wheels are read, and they do not come from the force law.
        if (step->evaluations == 0 && lanesMask((absVx > one) | step->fullByControlsLanes) == 15) {
            alignas(16) float torques[4];
            differential.lockTorques(w, torques);
            const gaLanes spinNow = laneOf(w, &gaVehicleWheel::angularVelocity);
            const gaLanes locked =
                k.brakeLock * absOf(laneOf(w, &gaVehicleWheel::brakingTorque), k) > absOf(spinNow, k);
            alignas(16) float spins[4][4];
            (step->surfaceGrip * handOn->tyreLoad).store(spins[0]);
            lanesSelect(locked, zero, spinNow).store(spins[1]);
            frames.slope.store(spins[2]);
            for (int32_t i = 0; i < 4; ++i) {
                gaVehicleWheel& wheel = *w[i];
                wheel.frictionLimit = spins[0][i];
                wheel.angularVelocity = spins[1][i];
                wheel.slopeTorque = spins[2][i];
                wheel.differentialTorque = torques[i];
            }
            return;
        }
    }


    // normalSlip.
    const gaLanes guard = absVx + k.slipGuard;
    const gaLanes inverseGuard = one / guard;
    gaLanes slipY = vy * inverseGuard;
    const gaLanes slow = lanesDot(frames.pointVelocity, frames.pointVelocity) <= one;
    const bool anySlow = lanesMask(slow) != 0;
    // Held, the slip angles of a step's evaluation are read only where the creep rule takes their signs and
    // at the step's end, from its last evaluation: without a creeping lane they wait for it (slipAnglesOf).
    const bool angleDue = held && !anySlow;
    gaLanes slipAngle;
    if (!angleDue) slipAngle = lanesAtanOfRatio(vy, guard, k);
    const gaLanes radius = (held || handOn) ? handOn->radius : laneOf(w, &gaVehicleWheel::radius);
    const gaLanes spinBefore = laneOf(w, &gaVehicleWheel::angularVelocity);
    gaLanes slipX = (spinBefore * radius - vx) * inverseGuard;
    if (anySlow) {
        const gaLanes fade = lanesHalf(one - lanesCosSeries(k.pi * absVx, k), k);
        slipX = lanesSelect(slow, slipX * fade, slipX);
        const gaLanes creeping = slow & (absOf(vy, k) > absVx);
        const gaLanes s = lanesSign(slipAngle, k.signBit, one);
        slipY = lanesSelect(creeping, s * k.creepSlip, slipY);
        slipAngle = lanesSelect(creeping, s, slipAngle);
    }
    if (car.PlayerType == 5) slipX = lanesClamp(slipX, k.minusOne, one);

    // normalForces: the tyre record's values for each wheel's axle.
    const TyreLanes tyre = held ? TyreLanes{step->peakMu, step->cornering, step->gradient,
                                            step->longitudinalStiffness, step->scaleFactor, step->fullByControls}
                                : tyreLanesOf(car, w);
    const gaLanes load = (held || handOn) ? handOn->tyreLoad : laneOf(w, &gaVehicleWheel::tyreLoad);
    gaLanes cy = tyre.k * load * tyre.g * k.three;
    cy = lanesAtLeast(cy, k.tenth);
    const gaLanes fullLanes =
        (absVx > one) | (held ? step->fullByControlsLanes : lanesFromMask(tyre.fullByControls));
    const int32_t full = lanesMask(fullLanes);

    // normalForceLaw on the full model's lanes.
    const gaLanes cxl = tyre.cx, scalel = tyre.scale;
    slipY = lanesSelect(fullLanes, lanesClamp(slipY, k.minusTen, k.ten), slipY);
    const gaLanes s = car.PlayerType == 2 ? scalel * k.typeTwoScale : lanesSelect(absVx < one, one, scalel);
    const gaLanes limit = tyre.mu * load;
    const gaLanes cySlip = cy * slipY, cxSlip = cxl * slipX;
    const gaLanes noLimit = absOf(limit, k) <= k.noLimit;
    gaLanes lambda = lanesSqrt(cySlip * cySlip + cxSlip * cxSlip) / (limit * s);
    if (lanesMask(noLimit)) lambda = lanesSelect(noLimit, k.lambdaMax / s, lambda);
    lambda = lanesClamp(lambda, zero, k.lambdaMax);
    // lockTorques, from the spins as the stage finds them (nothing has set one yet). Here, with the law's roots
    // and divisions still to come, its work overlaps their waits.
    alignas(16) float torques[4];
    differential.lockTorques(w, torques);
    const gaLanes differentialTorque(_mm_load_ps(torques));
    gaLanes f = lambda - absOf(lambda, k) * lambda * k.third + lambda * lambda * lambda * k.cube;
    f = lanesAtMost(f, one);
    const gaLanes r = cy / cxl;
    const gaLanes b = lanesHalf((r + one) - (one - r) * lanesCosSeries(lanesHalf(lambda, k), k), k);
    const gaLanes bSlip = b * slipY;
    const gaLanes root = lanesSqrt(bSlip * bSlip + slipX * slipX);
    const gaLanes q = lanesSelect(root == zero, one, limit / root);
    gaLanes fx, fy;
    // s is 1, the scale factor or 1.2 times it, so it is zero in no lane unless the scale factor is: without a
    // zero stiffness or scale factor the selects below would pick the law's own forces in every lane.
    const bool zeros = held ? step->zeroStiffnessOrScale : lanesMask((cxl == zero) | (scalel == zero)) != 0;
    if (!zeros) {
        fx = q * f * s * slipX;
        fy = -q * b * f * s * slipY;
    } else {
        // No longitudinal stiffness: the limit of the law as the stiffness ratio grows without bound.
        const gaLanes noCx = cxl == zero;
        const gaLanes fyNoCx = lanesSelect(slipY == zero, zero, -limit * f * s * lanesSign(slipY, k.signBit, one));
        const gaLanes noForce = s == zero;
        fx = lanesSelect(noForce | noCx, zero, q * f * s * slipX);
        fy = lanesSelect(noForce, zero, lanesSelect(noCx, fyNoCx, -q * b * f * s * slipY));
    }

    gaLanes spinRadius = radius;
    if (full != 15) {
        alignas(16) float fxs[4], fys[4], spin[4];
        _mm_store_ps(fxs, fx.v);
        _mm_store_ps(fys, fy.v);
        _mm_store_ps(spin, radius.v);
        // The hold model reads the load of this evaluation from the wheel.
        if constexpr (held) {
            alignas(16) float loads[4];
            load.store(loads);
            for (int32_t i = 0; i < 4; ++i) w[i]->tyreLoad = loads[i];
        }
        for (int32_t i = 0; i < 4; ++i)
            if (!(full & (1 << i))) spin[i] = holdModel(car, *w[i], frameOfLane(frames, i), dt, fxs[i], fys[i]);
        fx = gaLanes(_mm_load_ps(fxs)), fy = gaLanes(_mm_load_ps(fys)), spinRadius = gaLanes(_mm_load_ps(spin));
    }

    // normalFinish and finish.
    const gaLanes frictionLimit = (held ? step->surfaceGrip : laneOf(w, &gaVehicleWheel::surfaceGrip)) * load;
    const gaLanes3 lateral = frames.lateral * fy, longitudinal = frames.longitudinal * fx;
    if (held || handOn) {
        handOn->lateralForce = lateral;
        handOn->longitudinalForce = longitudinal;
        handOn->haveForces = true;
    }
    // The hold model sets the spin of the wheels it holds.
    const gaLanes spinNow = full == 15 ? spinBefore : laneOf(w, &gaVehicleWheel::angularVelocity);
    const gaLanes locked = k.brakeLock * absOf(laneOf(w, &gaVehicleWheel::brakingTorque), k) > absOf(spinNow, k);
    const gaLanes resistance = lanesSign(vx, k.signBit, one) * frictionLimit * k.rollingDrag * spinRadius;
    const gaLanes acceleration =
        lanesSelect(locked, zero,
                    (laneOf(w, &gaVehicleWheel::driveTorque) - resistance - fx * spinRadius + differentialTorque) *
                        (held ? step->inverseMOI : laneOf(w, &gaVehicleWheel::inverseMOI)));
    const gaLanes spinAfter = lanesSelect(locked, zero, spinNow);
    alignas(16) float spins[5][4];
    acceleration.store(spins[0]), spinAfter.store(spins[1]), frictionLimit.store(spins[2]);
    frames.slope.store(spins[3]), differentialTorque.store(spins[4]);
    if constexpr (held) {
        // The speeds, slips and forces wait in the lanes for the step's end.
        handOn->longitudinalSpeed = vx;
        handOn->lateralSpeed = vy;
        handOn->slipRatio = slipX;
        handOn->slipAngleDue = angleDue;
        if (!angleDue) handOn->slipAngle = slipAngle;
        for (int32_t i = 0; i < 4; ++i) {
            gaVehicleWheel& wheel = *w[i];
            wheel.frictionLimit = spins[2][i];
            wheel.angularAcceleration = spins[0][i];
            wheel.angularVelocity = spins[1][i];
            wheel.slopeTorque = spins[3][i];
            wheel.differentialTorque = spins[4][i];
        }
        return;
    }
    alignas(16) float out[4][4];
    vx.store(out[0]), vy.store(out[1]), slipX.store(out[2]), slipAngle.store(out[3]);
    alignas(16) float forces[6][4];
    lateral.x.store(forces[0]), lateral.y.store(forces[1]), lateral.z.store(forces[2]);
    longitudinal.x.store(forces[3]), longitudinal.y.store(forces[4]), longitudinal.z.store(forces[5]);
    for (int32_t i = 0; i < 4; ++i) {
        gaVehicleWheel& wheel = *w[i];
        wheel.longitudinalSpeed = out[0][i];
        wheel.lateralSpeed = out[1][i];
        wheel.slipRatio = out[2][i];
        wheel.slipAngle = out[3][i];
        wheel.frictionLimit = spins[2][i];
        wheel.lateralForce = {forces[0][i], forces[1][i], forces[2][i]};
        wheel.longitudinalForce = {forces[3][i], forces[4][i], forces[5][i]};
        wheel.angularAcceleration = spins[0][i];
        wheel.angularVelocity = spins[1][i];
        wheel.slopeTorque = spins[3][i];
        wheel.differentialTorque = spins[4][i];
    }
}

void normalSlip(const gaVehicle& car, const gaVehicleWheel& w, NormalLane& lane) {
    const WheelFrame& f = lane.f;
    const float guard = std::fabs(f.vx) + kSlipGuard;
    const float inverseGuard = 1.0f / guard;
    lane.slipY = f.vy * inverseGuard;
    lane.slipAngle = gaAtanOfRatio(f.vy, guard);
    lane.slipX = (w.angularVelocity * w.radius - f.vx) * inverseGuard;
    if (enDot(w.pointVelocity, w.pointVelocity) <= 1.0f) {
        lane.slipX *= (1.0f - gaCosSeries(3.14159265f * std::fabs(f.vx))) / 2.0f;  // fades out towards standstill
        creepRule(f, lane.slipY, lane.slipAngle);
    }
    if (car.PlayerType == 5) lane.slipX = gaClamp(lane.slipX, -1.0f, 1.0f);
}

void normalForces(gaVehicle& car, gaVehicleWheel& w, float dt, NormalLane& lane) {
    const gaTyreParams& t = *w.tyre;
    float mu, k, g, cx, scale;
    if (w.front) {
        mu = t.FrontPeakMu;
        k = t.FrontCorneringCoeff * kDegreesPerRadian;
        g = t.FrontCorneringCoeffGradient;
        cx = t.FrontLongitudinalStiffness;
        scale = t.FrontScaleFactor;
    } else {
        mu = t.RearPeakMu;
        k = w.handbrakeInput != 0.0f ? (t.RearCorneringCoeff - t.CornerReduction) * kDegreesPerRadian : kRearCornering;
        g = kRearGradient;
        cx = t.RearLongitudinalStiffness;
        scale = t.RearScaleFactor;
    }
    if (g < 0.2f) g = 0.2f;
    float cy = k * w.tyreLoad * g * 3.0f;
    if (cy < 0.1f) cy = 0.1f;

    lane.spinRadius = w.radius;
    if (fullModel(car, w, lane.f)) {
        lane.slipY = gaClamp(lane.slipY, -10.0f, 10.0f);
        const float s = car.PlayerType == 2 ? scale * 1.2f : (std::fabs(lane.f.vx) < 1.0f ? 1.0f : scale);
        normalForceLaw(mu, cx, cy, s, w.tyreLoad, lane.slipX, lane.slipY, lane.fx, lane.fy);
    } else {
        lane.spinRadius = holdModel(car, w, lane.f, dt, lane.fx, lane.fy);
    }
}

void normalFinish(gaVehicleWheel& w, const NormalLane& lane) {
    w.longitudinalSpeed = lane.f.vx;
    w.lateralSpeed = lane.f.vy;
    w.slipRatio = lane.slipX;
    w.slipAngle = lane.slipAngle;
    finish(w, lane.f, lane.fx, lane.fy, lane.spinRadius, false);
}
}  // namespace

void gaTyreForces::normalWheel(gaVehicle& car, gaVehicleWheel& w, float dt) {
    NormalLane lane;
    normalFrame(car, w, lane);
    normalSlip(car, w, lane);
    normalForces(car, w, dt, lane);
    normalFinish(w, lane);
}

void gaTyreForces::handlingWheel(gaVehicle& car, gaVehicleWheel& w, float dt, int mode) {
    (void)mode;  // only whether it is non-zero matters, and it is
    const enRigidBody& body = car.body();
    const gaVehicleControlState& control = *car.controlState;
    const gaTyreParams& t = *w.tyre;
    const WheelFrame f = frameOf(body, w);
    slopeTorque(body, w, f.vx);

    const float guard = std::fabs(f.vx) + kSlipGuard;
    float slipY = f.vy / guard;
    float slipAngle = gaAtanOfRatio(f.vy, guard);
    float slipX;
    const bool moving = enDot(w.pointVelocity, w.pointVelocity) > 1.0f;
    if (moving) {
        const float speed = std::fabs(f.vx);
        slipX = (w.angularVelocity * w.radius - f.vx) / (speed == 0.0f ? kSlipGuard : speed);
    } else {
        slipX = (w.angularVelocity * w.radius - f.vx) / guard;
        creepRule(f, slipY, slipAngle);
    }
    if (car.PlayerType == 5) slipX = gaClamp(slipX, -1.0f, 1.0f);

    float mu = t.DriftPeakMu;
    float k = t.DriftCorneringCoeff * kDegreesPerRadian;
    float g = t.DriftCorneringCoeffGradient;
    const float cx = t.DriftLongitudinalStiffness;
    if (car.PlayerType == 2) {
        g = w.front ? t.FrontCorneringCoeffGradient * 0.5f : kRearGradient;
    } else if (!w.front) {
        if (control.brake > 0.75f) {
            mu = t.RearPeakMu - t.DoughnutPeakMuReduction;
            g = t.DoughnutCornerGradient;
        }
        mu = t.RearPeakMu - (1.0f - control.throttle) * t.DoughnutPeakMuReduction;
        if (control.throttle < 0.1f) g = t.DoughnutCornerGradient;
        if (w.handbrakeInput != 0.0f) {
            k = (t.RearCorneringCoeff - t.CornerReduction) * kDegreesPerRadian;
            mu *= 0.8f;
        }
    }
    // A wheel with no weight share of its own (no gravity) counts as unloaded.
    const float weight = (w.unsprungMass + w.sprungShare) * body.gravity;
    const float loadRatio = weight > 0.0f ? w.tyreLoad / weight : 0.0f;
    float stiffen = (loadRatio - 1.0f) * g + 1.0f;
    if (stiffen < 0.2f) stiffen = 0.2f;
    float cy = stiffen * w.tyreLoad * k;
    if (cy < 0.1f) cy = 0.1f;

    float fx = 0.0f, fy = 0.0f, spinRadius = w.radius;
    if (fullModel(car, w, f)) {
        if (loadRatio > 0.01f) {
            if (car.burnoutCounter == 0) {
                car.burnoutCounter = 750;
                car.sideSign = -car.sideSign;
            }
            --car.burnoutCounter;
            const float axleScale = w.front ? t.FrontScaleFactor : t.RearScaleFactor;
            const float s =
                std::fabs(f.vx) < 1.0f ? 1.0f : (std::fabs(slipAngle) <= 0.9f ? t.DriftScaleFactor : axleScale);
            if (s != 0.0f) {  // a zero scale factor (a surface without tyre data) gives no force
                const float limit = mu * w.tyreLoad;
                const bool noLimit = std::fabs(limit) <= 0.0001f;
                const float lx = (noLimit ? 2.5f : std::fabs(slipX * cx) / limit) / s;
                if (lx > 0.0f && slipX != 0.0f) fx = (2.0f * lx < 1.0f ? 2.0f * lx : 1.0f) * s * limit * gaSign(slipX);
                float ly = (noLimit ? 2.5f : std::fabs(cy * slipY) / limit) / s;
                ly = gaClamp(ly, 0.0f, car.PlayerType == 2 ? 1.25f : 1.0f);
                fy = -(ly * 0.666666f + ly * ly * ly * 0.037037037f) * s * limit * gaSign(slipY);
                if (car.PlayerType != 2)
                    fy *= 1.0f + 2.75f * std::fabs(w.steeringInput) * (1.0f - std::fabs(slipAngle));
                // A burnout swings the tail round at low speed in the lower gears.
                if (control.throttle > 0.3f && f.vx > 0.25f && f.vx < 7.5f && !w.front && car.drivetrain->gear < 4)
                    fy = float(car.sideSign) * w.driveTorque * t.BurnoutForce * control.throttle;
            }
        }
    } else {
        spinRadius = holdModel(car, w, f, dt, fx, fy);
    }
    w.longitudinalSpeed = f.vx;
    w.lateralSpeed = f.vy;
    w.slipRatio = slipX;
    w.slipAngle = slipAngle;
    const int32_t water = gaSurfaceTypeIds::instance().water;
    finish(w, f, fx, fy, spinRadius, water >= 0 && w.surfaceIndex == water);
}

// The differential's locking torques are taken from the spins as the stage finds them, before any wheel's
// spin is held to the ground: every wheel of an axle then sees the same pair of spins.
void gaTyreForces::lockTorques(gaVehicle& car) {
    const gaDifferential& d = *car.drivetrain->differential;
    gaVehicleWheel* const* w = car.wheels;
    if (w[0] && w[1] && w[2] && w[3]) {
        float torques[4];
        d.lockTorques(w, torques);
        for (int32_t i = 0; i < 4; ++i) w[i]->differentialTorque = torques[i];
        return;
    }
    for (int32_t i = 0; i < 4; ++i)
        if (car.wheels[i]) car.wheels[i]->differentialTorque = d.lockTorque(car.wheels[i], car.wheels[i ^ 1]);
}

gaLanes gaTyreForces::slipAnglesOf(const gaWheelEvaluationLanes& lanes) {
    if (!lanes.slipAngleDue) return lanes.slipAngle;
    const LaneConstants& k = laneConstants();
    return lanesAtanOfRatio(lanes.lateralSpeed, absOf(lanes.longitudinalSpeed, k) + k.slipGuard, k);
}

void gaTyreForces::gatherStepLanes(const gaVehicle& car, gaWheelStepLanes& step) {
    gaVehicleWheel* const* w = car.wheels;
    const TyreLanes tyre = tyreLanesOf(car, w);
    step.peakMu = tyre.mu;
    step.cornering = tyre.k;
    step.gradient = tyre.g;
    step.longitudinalStiffness = tyre.cx;
    step.scaleFactor = tyre.scale;
    step.zeroStiffnessOrScale = lanesMask((tyre.cx == gaLanes(0.0f)) | (tyre.scale == gaLanes(0.0f))) != 0;
    step.fullByControls = tyre.fullByControls;
    step.fullByControlsLanes = lanesFromMask(tyre.fullByControls);
    inflationLanes(w, step.inflationStiffness, step.inflationDamping, step.retardation);
}

void gaTyreForces::inflationLanes(gaVehicleWheel* const w[4], gaLanes& stiffness, gaLanes& damping,
                                  gaLanes& retardation) {
    float k[4], c[4], r[4];
    for (int32_t i = 0; i < 4; ++i) {
        const gaTyreParams& t = *w[i]->tyre;
        k[i] = w[i]->front ? t.FrontInflationStiffness : t.RearInflationStiffness;
        c[i] = w[i]->front ? t.FrontInflationStiffnessDamping : t.RearInflationStiffnessDamping;
        r[i] = -t.SurfaceVelocityRetardation;
    }
    stiffness = gaLanes(k[0], k[1], k[2], k[3]);
    damping = gaLanes(c[0], c[1], c[2], c[3]);
    retardation = gaLanes(r[0], r[1], r[2], r[3]);
}

void gaTyreForces::normalTyreForces(gaVehicle& car, float dt, gaWheelEvaluationLanes* given,
                                    const gaWheelStepLanes* step) {
    gaVehicleWheel* w[4];
    for (int32_t i = 0; i < 4; ++i) w[i] = car.wheels[i] && car.wheels[i ^ 1] ? car.wheels[i] : nullptr;
    if (w[0] && w[1] && w[2] && w[3]) {
        // The model takes lockTorques' torques itself and hands them to the wheels at its end (nothing in between
        // reads them).
        FrameLanes frames;
        normalFrames(car, w, frames, given, step);
        const gaDifferential& differential = *car.drivetrain->differential;
        if (step && given)
            normalModelLanes<true>(car, w, dt, frames, given, step, differential);
        else
            normalModelLanes<false>(car, w, dt, frames, given, nullptr, differential);
        return;
    }
    lockTorques(car);
    NormalLane lanes[4];
    for (int32_t i = 0; i < 4; ++i)
        if (w[i]) normalFrame(car, *w[i], lanes[i]);
    for (int32_t i = 0; i < 4; ++i)
        if (w[i]) normalSlip(car, *w[i], lanes[i]);
    for (int32_t i = 0; i < 4; ++i)
        if (w[i]) normalForces(car, *w[i], dt, lanes[i]);
    for (int32_t i = 0; i < 4; ++i)
        if (w[i]) normalFinish(*w[i], lanes[i]);
}

void gaTyreForces::handlingTyreForces(gaVehicle& car, float dt, int mode) {
    lockTorques(car);
    for (int32_t i = 0; i < 4; ++i) {
        gaVehicleWheel* w = car.wheels[i];
        const gaVehicleWheel* partner = car.wheels[i ^ 1];
        if (w && partner) handlingWheel(car, *w, dt, mode);
    }
}
