// gaDifferential: torque splits by friction limit with a bias cap, brake and handbrake torques against the spin,
// and the limited-slip locking torque between wheels that turn at different speeds.
#include "gaPhysicsManager/gaDifferential.h"

#include <cmath>

#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleWheel.h"
#include "gaPhysicsManager/gaWheelLanes.h"

namespace {
// Split values summing to less than this share a torque equally.
constexpr float kEqualSplitBelow = 100.0f;
constexpr float kTinyShare = 0.000001f;
// Spins slower than this count as this, so the lock ratios stay finite.
constexpr float kSlowestSpin = 0.1f;
constexpr float kLockScale = 250.0f;

// The sign that turns a torque against the spin: a spin of exactly 0 counts as negative.
float againstSpin(float spin) { return spin > 0.0f ? -1.0f : 1.0f; }

float atLeastSlowest(float spin) { return std::fabs(spin) < kSlowestSpin ? kSlowestSpin : spin; }

// a / b > u without the division (b is never 0 here).
bool ratioAbove(float a, float b, float u) { return b > 0.0f ? a > u * b : a < u * b; }

// How much the faster of two spins exceeds u times the slower, signed to slow the first one down.
float lockValue(float a, float b, float u) {
    if (!ratioAbove(a, b, u) && !ratioAbove(b, a, u)) return 0.0f;  // the larger ratio is not above u
    const float hi = a > b ? a : b;
    const float lo = a > b ? b : a;
    if (a > 0.0f) {
        const float l = hi - u * lo;
        return a > b ? -l : l;
    }
    const float l = lo - u * hi;
    return a < b ? -l : l;
}
// atLeastSlowest and lockValue lane by lane.
gaLanes lanesAtLeastSlowest(gaLanes spin) {
    return lanesSelect(lanesAbs(spin) < gaLanes(kSlowestSpin), gaLanes(kSlowestSpin), spin);
}
gaLanes lanesRatioAbove(gaLanes a, gaLanes b, gaLanes u) {
    const gaLanes ub = u * b;
    return lanesSelect(b > gaLanes(0.0f), a > ub, a < ub);
}
gaLanes lanesLockValue(gaLanes a, gaLanes b, gaLanes u) {
    const gaLanes locks = lanesRatioAbove(a, b, u) | lanesRatioAbove(b, a, u);
    const gaLanes aAbove = a > b;
    const gaLanes hi = lanesSelect(aAbove, a, b), lo = lanesSelect(aAbove, b, a);
    const gaLanes forward = hi - u * lo, backward = lo - u * hi;
    const gaLanes value =
        lanesSelect(a > gaLanes(0.0f), lanesSelect(aAbove, -forward, forward), lanesSelect(a < b, -backward, backward));
    return lanesSelect(locks, value, gaLanes(0.0f));
}
}  // namespace

int32_t gaDifferential::driveModeFor(int32_t driveType) {
    switch (driveType) {
        case 1:
            return REAR_WHEELS;
        case 2:
            return FRONT_WHEELS;
        default:
            return ALL_WHEELS;  // 0, and any value the descriptor does not define
    }
}

float gaDifferential::storedBias(float bias) { return bias < 1.0f ? 1.0f / bias : bias; }

void gaDifferential::splitShares(float t, float a, float b, float u, float& shareA, float& shareB) {
    if (u == -1.0f) u = -0.9f;  // u + 1 is divided by below
    const float s = a + b;
    if (s == 0.0f || std::fabs(s) < kEqualSplitBelow) {
        shareA = shareB = t / 2.0f;
        return;
    }
    // Each share is worked out on its own, so that equal wheels get equal torques to the last bit.
    const float perUnit = t / s;
    shareA = perUnit * b;
    shareB = perUnit * a;
    if (std::fabs(shareA) <= kTinyShare && std::fabs(shareB) <= kTinyShare) return;
    const float v = t / (u + 1.0f);
    if (std::fabs(shareA) > std::fabs(shareB) && std::fabs(shareA) > u * std::fabs(shareB)) {
        shareA = t - v;
        shareB = v;
    } else if (std::fabs(shareB) > std::fabs(shareA) && std::fabs(shareB) > u * std::fabs(shareA)) {
        shareA = v;
        shareB = t - v;
    }
}

void gaDifferential::splitSharePairs(const float t[2], const float a[2], const float b[2], const float u[2],
                                     float shareA[2], float shareB[2]) {
    // The spare lanes repeat the first split; only two lanes are stored.
    const gaLanes tl(t[0], t[1], t[0], t[1]), al(a[0], a[1], a[0], a[1]), bl(b[0], b[1], b[0], b[1]);
    gaLanes ul(u[0], u[1], u[0], u[1]);
    ul = lanesSelect(ul == gaLanes(-1.0f), gaLanes(-0.9f), ul);
    const gaLanes s = al + bl;
    const gaLanes equal = (s == gaLanes(0.0f)) | (lanesAbs(s) < gaLanes(kEqualSplitBelow));
    const gaLanes half = tl / gaLanes(2.0f);
    const gaLanes perUnit = tl / s;
    const gaLanes byA = perUnit * bl, byB = perUnit * al;
    const gaLanes absA = lanesAbs(byA), absB = lanesAbs(byB);
    const gaLanes tiny = (absA <= gaLanes(kTinyShare)) & (absB <= gaLanes(kTinyShare));
    const gaLanes v = tl / (ul + gaLanes(1.0f));
    const gaLanes capA = (absA > absB) & (absA > ul * absB);
    const gaLanes capB = (absB > absA) & (absB > ul * absA);
    const gaLanes rest = tl - v;
    const gaLanes cappedA = lanesSelect(capA, rest, lanesSelect(capB, v, byA));
    const gaLanes cappedB = lanesSelect(capA, v, lanesSelect(capB, rest, byB));
    const gaLanes outA = lanesSelect(equal, half, lanesSelect(tiny, byA, cappedA));
    const gaLanes outB = lanesSelect(equal, half, lanesSelect(tiny, byB, cappedB));
    alignas(16) float ra[4], rb[4];
    _mm_store_ps(ra, outA.v);
    _mm_store_ps(rb, outB.v);
    shareA[0] = ra[0], shareA[1] = ra[1];
    shareB[0] = rb[0], shareB[1] = rb[1];
}

void gaDifferential::split(float t, WheelNode& a, WheelNode& b, float u) {
    float shareA, shareB;
    splitShares(t, a.wheel->frictionLimit, b.wheel->frictionLimit, u, shareA, shareB);
    a.total += shareA;
    b.total += shareB;
}

void gaDifferential::run(float wheelTorque) {
    for (WheelNode& node : nodes) node.total = node.braking = 0.0f;
    if (!nodes[0].wheel || !nodes[1].wheel || !nodes[2].wheel || !nodes[3].wheel) return;
    WheelNode& w1 = nodes[0];
    WheelNode& w0 = nodes[1];
    WheelNode& w3 = nodes[2];
    WheelNode& w2 = nodes[3];
    const bool frontDriven = driveMode != REAR_WHEELS;
    const bool rearDriven = driveMode != FRONT_WHEELS;

    float t = wheelTorque;
    if (frontDriven) t += w1.wheel->slopeTorque + w0.wheel->slopeTorque;
    if (rearDriven) t += w3.wheel->slopeTorque + w2.wheel->slopeTorque;
    if (driveMode == ALL_WHEELS) {
        float front, rear;
        splitShares(t, w1.wheel->frictionLimit + w0.wheel->frictionLimit,
                    w3.wheel->frictionLimit + w2.wheel->frictionLimit, centreBias, front, rear);
        // The two axles' splits at once: which wheel's share is capped changes from one evaluation to the next
        // as the friction limits of an axle's wheels pass each other.
        const float torques[2] = {front, rear};
        const float a[2] = {w1.wheel->frictionLimit, w3.wheel->frictionLimit};
        const float b[2] = {w0.wheel->frictionLimit, w2.wheel->frictionLimit};
        const float biases[2] = {frontBias, rearBias};
        float shareA[2], shareB[2];
        splitSharePairs(torques, a, b, biases, shareA, shareB);
        w1.total += shareA[0];
        w0.total += shareB[0];
        w3.total += shareA[1];
        w2.total += shareB[1];
    } else {
        // The driven axle shares the torque; each wheel of the other axle takes its own slope and brake torques.
        WheelNode* driven[2] = {&w1, &w0};
        WheelNode* free[2] = {&w3, &w2};
        float bias = frontBias;
        if (driveMode == REAR_WHEELS) {
            driven[0] = &w3, driven[1] = &w2, free[0] = &w1, free[1] = &w0;
            bias = rearBias;
        }
        split(t, *driven[0], *driven[1], bias);
        for (WheelNode* node : free) {
            const gaVehicleWheel& w = *node->wheel;
            node->total += w.slopeTorque + w.brakeTorque * againstSpin(w.angularVelocity);
        }
    }

    float brakes = 0.0f;
    for (const WheelNode& node : nodes)
        if (node.wheel->front ? frontDriven : rearDriven) brakes += node.wheel->brakeTorque;
    for (WheelNode& node : nodes) {
        const gaVehicleWheel& w = *node.wheel;
        const float share = w.front ? brakes * brakeBias / 2.0f : brakes * (1.0f - brakeBias) / 2.0f;
        const float amount = w.brakeTorque * againstSpin(w.angularVelocity) > 0.0f ? share : -share;
        node.total += amount;
        node.braking += amount;
    }
    // Cars of player type 2 have no handbrake path through the differential.
    const gaVehicle* car = drivetrain ? drivetrain->owner : nullptr;
    if (!car || car->notPlayerType2) {
        for (WheelNode* node : {&w3, &w2}) {
            const float amount = node->wheel->handbrakeTorque * againstSpin(node->wheel->angularVelocity);
            node->total += amount;
            node->braking += amount;
        }
    }
    for (WheelNode& node : nodes) {
        node.wheel->driveTorque = node.total;
        node.wheel->brakingTorque = node.braking;
    }
}

float gaDifferential::lockTorque(const gaVehicleWheel* a, const gaVehicleWheel* b) const {
    if (!a || !b) return 0.0f;
    const bool axleLock =
        driveMode == ALL_WHEELS || (driveMode == FRONT_WHEELS && a->front) || (driveMode == REAR_WHEELS && !a->front);
    const gaVehicle* car = drivetrain ? drivetrain->owner : nullptr;
    const bool handbrakeOff = !car || !car->controlState || car->controlState->handbrake == 0.0f;
    const bool centreLock = driveMode == ALL_WHEELS && handbrakeOff;
    float lock = 0.0f;
    if (axleLock)
        lock += lockValue(atLeastSlowest(a->angularVelocity), atLeastSlowest(b->angularVelocity),
                          a->front ? frontBias : rearBias);
    if (centreLock) {
        // The other axle's wheels: nodes 2 and 3 (wheels 3, 2) for a front wheel, nodes 0 and 1 for a rear one.
        const WheelNode* otherAxle = a->front ? &nodes[2] : &nodes[0];
        const float other = otherAxle[0].wheel && otherAxle[1].wheel
                                ? otherAxle[0].wheel->angularVelocity + otherAxle[1].wheel->angularVelocity
                                : 0.0f;
        lock += 0.5f *
                lockValue(atLeastSlowest(a->angularVelocity + b->angularVelocity), atLeastSlowest(other), centreBias);
    }
    return lock * kLockScale * a->radius;
}

void gaDifferential::lockTorques(gaVehicleWheel* const w[4], float out[4]) const {
    const gaVehicle* car = drivetrain ? drivetrain->owner : nullptr;
    const bool handbrakeOff = !car || !car->controlState || car->controlState->handbrake == 0.0f;
    const bool centreLock = driveMode == ALL_WHEELS && handbrakeOff;
    int32_t axleLocks = 0;
    for (int32_t i = 0; i < 4; ++i)
        if (driveMode == ALL_WHEELS || (driveMode == FRONT_WHEELS && w[i]->front) ||
            (driveMode == REAR_WHEELS && !w[i]->front))
            axleLocks |= 1 << i;
    const gaLanes zero(0.0f);
    const gaLanes spin(w[0]->angularVelocity, w[1]->angularVelocity, w[2]->angularVelocity, w[3]->angularVelocity);
    gaLanes lock = zero;
    if (axleLocks) {
        const gaLanes u(w[0]->front ? frontBias : rearBias, w[1]->front ? frontBias : rearBias,
                        w[2]->front ? frontBias : rearBias, w[3]->front ? frontBias : rearBias);
        const gaLanes slowest = lanesAtLeastSlowest(spin);
        lock = lanesSelect(lanesFromMask(axleLocks), lock + lanesLockValue(slowest, lanesPartner(slowest), u), lock);
    }
    if (centreLock) {
        float other[4];
        for (int32_t i = 0; i < 4; ++i) {
            const WheelNode* otherAxle = w[i]->front ? &nodes[2] : &nodes[0];
            other[i] = otherAxle[0].wheel && otherAxle[1].wheel
                           ? otherAxle[0].wheel->angularVelocity + otherAxle[1].wheel->angularVelocity
                           : 0.0f;
        }
        const gaLanes pair = spin + lanesPartner(spin);
        lock =
            lock + gaLanes(0.5f) * lanesLockValue(lanesAtLeastSlowest(pair),
                                                  lanesAtLeastSlowest(gaLanes(other[0], other[1], other[2], other[3])),
                                                  gaLanes(centreBias));
    }
    const gaLanes radius(w[0]->radius, w[1]->radius, w[2]->radius, w[3]->radius);
    (lock * gaLanes(kLockScale) * radius).store(out);
}
