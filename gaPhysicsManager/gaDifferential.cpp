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
[[gnu::always_inline]] inline gaLanes lanesAtLeastSlowest(gaLanes spin) {
    return lanesSelect(lanesAbs(spin) < gaLanes(kSlowestSpin), gaLanes(kSlowestSpin), spin);
}
[[gnu::always_inline]] inline gaLanes lanesRatioAbove(gaLanes a, gaLanes b, gaLanes u) {
    const gaLanes ub = u * b;
    return lanesSelect(b > gaLanes(0.0f), a > ub, a < ub);
}
// x with its sign flipped where the mask is set, as unary minus flips it.
[[gnu::always_inline]] inline gaLanes negatedWhere(gaLanes mask, gaLanes x) {
    return gaLanes(_mm_xor_ps(x.v, _mm_and_ps(mask.v, _mm_set1_ps(-0.0f))));
}
[[gnu::always_inline]] inline gaLanes lanesLockValue(gaLanes a, gaLanes b, gaLanes u) {
    const gaLanes locks = lanesRatioAbove(a, b, u) | lanesRatioAbove(b, a, u);
    // a > b ? a : b and a > b ? b : a, as the maximum and minimum instructions answer them (NaN included).
    const gaLanes hi(_mm_max_ps(a.v, b.v)), lo(_mm_min_ps(b.v, a.v));
    const gaLanes forward = hi - u * lo, backward = lo - u * hi;
    const gaLanes value = lanesSelect(a > gaLanes(0.0f), negatedWhere(a > b, forward), negatedWhere(a < b, backward));
    return value & locks;  // 0 where the larger ratio is not above u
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

namespace {
// splitShares itself, inlined into the evaluation's run.
inline void splitOne(float t, float a, float b, float u, float& shareA, float& shareB) {
    if (u == -1.0f) u = -0.9f;  // u + 1 is divided by below
    const float s = a + b;
    if (s == 0.0f || std::fabs(s) < kEqualSplitBelow) {
        shareA = shareB = t * 0.5f;  // t / 2 to the bit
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

// splitSharePairs itself on lanes: lanes 0 and 1 hold the two splits, lanes 2 and 3 the same again; the one
// division works out t / s in lanes 0 and 1 and t / (u + 1) in lanes 2 and 3.
// Where it is asked for, `unsplit` is set to all-ones in the lanes whose shares are the plain products perUnit * b
// and perUnit * a (neither equal nor capped), and `perUnitOut` to perUnit (t / s).
inline void splitLanes(gaLanes tl, gaLanes al, gaLanes bl, gaLanes ul, gaLanes& shareA, gaLanes& shareB,
                       gaLanes* unsplit = nullptr, gaLanes* perUnitOut = nullptr) {
    ul = lanesSelect(ul == gaLanes(-1.0f), gaLanes(-0.9f), ul);
    const gaLanes s = al + bl;
    const gaLanes equal = (s == gaLanes(0.0f)) | (lanesAbs(s) < gaLanes(kEqualSplitBelow));
    const gaLanes half = tl * gaLanes(0.5f);  // t / 2 to the bit
    const gaLanes quotients = tl / gaLanes(_mm_movelh_ps(s.v, (ul + gaLanes(1.0f)).v));
    const gaLanes perUnit(_mm_movelh_ps(quotients.v, quotients.v));
    const gaLanes v(_mm_movehl_ps(quotients.v, quotients.v));
    const gaLanes byA = perUnit * bl, byB = perUnit * al;
    const gaLanes absA = lanesAbs(byA), absB = lanesAbs(byB);
    const gaLanes tiny = (absA <= gaLanes(kTinyShare)) & (absB <= gaLanes(kTinyShare));
    // A cap applies only past the equal and tiny tests; |A| > |B| and |B| > |A| never hold together, so the two
    // caps exclude each other and each share is one of three values picked by masks. The caps' last comparisons
    // wait for a multiplication, so the other tests are folded in before them.
    const __m128 settled = (equal | tiny).v;
    const gaLanes capA = gaLanes(_mm_andnot_ps(settled, (absA > absB).v)) & (absA > ul * absB);
    const gaLanes capB = gaLanes(_mm_andnot_ps(settled, (absB > absA).v)) & (absB > ul * absA);
    const gaLanes rest = tl - v;
    const __m128 capped = (capA | capB).v;
    // Equal splits halve; tiny and uncapped shares stay as they are.
    const gaLanes plainA = lanesSelect(equal, half, byA), plainB = lanesSelect(equal, half, byB);
    shareA = ((capA & rest) | (capB & v)) | gaLanes(_mm_andnot_ps(capped, plainA.v));
    shareB = ((capA & v) | (capB & rest)) | gaLanes(_mm_andnot_ps(capped, plainB.v));
    if (unsplit) {
        *unsplit = gaLanes(_mm_andnot_ps(_mm_or_ps(capped, equal.v), _mm_castsi128_ps(_mm_set1_epi32(-1))));
        *perUnitOut = perUnit;
    }
}

inline void splitPair(float t0, float t1, float a0, float a1, float b0, float b1, float u0, float u1, gaLanes& shareA,
                      gaLanes& shareB) {
    splitLanes(gaLanes(t0, t1, t0, t1), gaLanes(a0, a1, a0, a1), gaLanes(b0, b1, b0, b1), gaLanes(u0, u1, u0, u1),
               shareA, shareB);
}
}  // namespace

void gaDifferential::splitShares(float t, float a, float b, float u, float& shareA, float& shareB) {
    splitOne(t, a, b, u, shareA, shareB);
}

void gaDifferential::splitSharePairs(const float t[2], const float a[2], const float b[2], const float u[2],
                                     float shareA[2], float shareB[2]) {
    gaLanes outA, outB;
    splitPair(t[0], t[1], a[0], a[1], b[0], b[1], u[0], u[1], outA, outB);
    _mm_storel_pi(reinterpret_cast<__m64*>(shareA), outA.v);
    _mm_storel_pi(reinterpret_cast<__m64*>(shareB), outB.v);
}

void gaDifferential::split(float t, WheelNode& a, WheelNode& b, float u) {
    float shareA, shareB;
    splitOne(t, a.wheel->frictionLimit, b.wheel->frictionLimit, u, shareA, shareB);
    a.total += shareA;
    b.total += shareB;
}

void gaDifferential::runValuesOf(RunValues& out) const {
    const gaVehicleWheel &n0 = *nodes[0].wheel, &n1 = *nodes[1].wheel, &n2 = *nodes[2].wheel, &n3 = *nodes[3].wheel;
    out.brakeTorque = gaLanes(n0.brakeTorque, n1.brakeTorque, n2.brakeTorque, n3.brakeTorque);
    const bool frontDriven = driveMode != REAR_WHEELS;
    const bool rearDriven = driveMode != FRONT_WHEELS;
    const bool f0 = n0.front, f1 = n1.front, f2 = n2.front, f3 = n3.front;
    float brakes = 0.0f;
    if (f0 ? frontDriven : rearDriven) brakes += n0.brakeTorque;
    if (f1 ? frontDriven : rearDriven) brakes += n1.brakeTorque;
    if (f2 ? frontDriven : rearDriven) brakes += n2.brakeTorque;
    if (f3 ? frontDriven : rearDriven) brakes += n3.brakeTorque;
    out.brakeShare = lanesSelect(lanesFromMask((f0 ? 1 : 0) | (f1 ? 2 : 0) | (f2 ? 4 : 0) | (f3 ? 8 : 0)),
                                 gaLanes(brakes * brakeBias / 2.0f), gaLanes(brakes * (1.0f - brakeBias) / 2.0f));
    out.handbrake = gaLanes(0.0f, 0.0f, n2.handbrakeTorque, n3.handbrakeTorque);
    // Cars of player type 2 have no handbrake path through the differential.
    const gaVehicle* car = drivetrain ? drivetrain->owner : nullptr;
    out.handbrakePath = !car || car->notPlayerType2;
}

void gaDifferential::lockValuesOf(gaVehicleWheel* const w[4], LockValues& out) const {
    const gaVehicle* car = drivetrain ? drivetrain->owner : nullptr;
    const bool handbrakeOff = !car || !car->controlState || car->controlState->handbrake == 0.0f;
    out.centreLock = driveMode == ALL_WHEELS && handbrakeOff;
    const int32_t frontBits =
        (w[0]->front ? 1 : 0) | (w[1]->front ? 2 : 0) | (w[2]->front ? 4 : 0) | (w[3]->front ? 8 : 0);
    out.front = lanesFromMask(frontBits);
    const int32_t axleLocks = driveMode == ALL_WHEELS     ? 15
                              : driveMode == FRONT_WHEELS ? frontBits
                              : driveMode == REAR_WHEELS  ? ~frontBits & 15
                                                          : 0;
    out.anyAxleLock = axleLocks != 0;
    out.axleLocks = lanesFromMask(axleLocks);
    out.bias = lanesSelect(out.front, gaLanes(frontBias), gaLanes(rearBias));
    out.radius = gaLanes(w[0]->radius, w[1]->radius, w[2]->radius, w[3]->radius);
    out.nodesAreAxlePartners =
        nodes[0].wheel == w[1] && nodes[1].wheel == w[0] && nodes[2].wheel == w[3] && nodes[3].wheel == w[2];
}

// The first evaluation of a step takes the values afresh, as does one that does not follow the last held.
void gaDifferential::takeStepValues(gaVehicleWheel* const wheels[4]) {
    if (nodes[0].wheel && nodes[1].wheel && nodes[2].wheel && nodes[3].wheel) runValuesOf(m_run);
    if (wheels[0] && wheels[1] && wheels[2] && wheels[3]) lockValuesOf(wheels, m_lock);
    for (int32_t k = 0; k < 4; ++k) m_heldWheels[k] = wheels[k];
}

void gaDifferential::run(float wheelTorque) {
    gaVehicleWheel* const wheel[4] = {nodes[0].wheel, nodes[1].wheel, nodes[2].wheel, nodes[3].wheel};
    if (!wheel[0] || !wheel[1] || !wheel[2] || !wheel[3]) {
        for (WheelNode& node : nodes) node.total = node.braking = 0.0f;
        return;
    }
    if (!m_held) runValuesOf(m_unheld);
    const RunValues& values = m_held ? m_run : m_unheld;
    // Lanes in node order: wheels 1, 0 (front axle), 3, 2 (rear axle); each lane sums as one node would.
    const gaVehicleWheel &n0 = *wheel[0], &n1 = *wheel[1], &n2 = *wheel[2], &n3 = *wheel[3];
    const gaLanes spin(n0.angularVelocity, n1.angularVelocity, n2.angularVelocity, n3.angularVelocity);
    // The sign that turns a torque against the spin: a spin of exactly 0 counts as negative.
    const gaLanes against = lanesSelect(spin > gaLanes(0.0f), gaLanes(-1.0f), gaLanes(1.0f));
    const gaLanes brake = values.brakeTorque * against;
    const bool frontDriven = driveMode != REAR_WHEELS;
    const bool rearDriven = driveMode != FRONT_WHEELS;
    const gaLanes zero(0.0f);

    float t = wheelTorque;
    if (frontDriven) t += n0.slopeTorque + n1.slopeTorque;
    if (rearDriven) t += n2.slopeTorque + n3.slopeTorque;
    gaLanes shares;
    if (driveMode == ALL_WHEELS) {
        // The centre split in every lane, then the two axles' splits at once: which share is capped changes
        // from one evaluation to the next as the friction limits pass each other.
        const float frontGrip = n0.frictionLimit + n1.frictionLimit, rearGrip = n2.frictionLimit + n3.frictionLimit;
        gaLanes frontShare, rearShare, unsplit, perUnit;
        splitLanes(gaLanes(t), gaLanes(frontGrip), gaLanes(rearGrip), gaLanes(centreBias), frontShare, rearShare,
                   &unsplit, &perUnit);
        // Its lanes are all alike. Axles of like grip leave the centre split uncapped from one evaluation to the
        // next: branched on, the axles' split takes the plain products (front perUnit * rearGrip, rear perUnit *
        // frontGrip, as the split works them out) without waiting for the masks that pick the centre's shares.
        const gaLanes axleTorques = lanesMask(unsplit) & 1 ? perUnit * gaLanes(rearGrip, frontGrip, rearGrip, frontGrip)
                                                           : gaLanes(_mm_unpacklo_ps(frontShare.v, rearShare.v));
        const gaLanes gripA(n0.frictionLimit, n2.frictionLimit, n0.frictionLimit, n2.frictionLimit);
        const gaLanes gripB(n1.frictionLimit, n3.frictionLimit, n1.frictionLimit, n3.frictionLimit);
        gaLanes shareA, shareB, axlesUnsplit, axlePerUnit;
        splitLanes(axleTorques, gripA, gripB, gaLanes(frontBias, rearBias, frontBias, rearBias), shareA, shareB,
                   &axlesUnsplit, &axlePerUnit);
        // Both axles uncapped and unequal, as wheels of like grip on the ground stay: branched on, their shares
        // are the plain products the split picks in that case, without waiting for the masks that pick them.
        if ((lanesMask(axlesUnsplit) & 3) == 3) [[likely]] {
            shareA = axlePerUnit * gripB;
            shareB = axlePerUnit * gripA;
        }
        shares = gaLanes(_mm_unpacklo_ps(shareA.v, shareB.v));
    } else {
        // The driven axle shares the torque; each wheel of the other axle takes its own slope and brake torques.
        const bool rear = driveMode == REAR_WHEELS;
        const gaVehicleWheel &a = rear ? n2 : n0, &b = rear ? n3 : n1;
        float shareA, shareB;
        splitOne(t, a.frictionLimit, b.frictionLimit, rear ? rearBias : frontBias, shareA, shareB);
        alignas(16) float own[4];
        brake.store(own);
        const float freeA = rear ? n0.slopeTorque + own[0] : n2.slopeTorque + own[2];
        const float freeB = rear ? n1.slopeTorque + own[1] : n3.slopeTorque + own[3];
        shares = rear ? gaLanes(freeA, freeB, shareA, shareB) : gaLanes(shareA, shareB, freeA, freeB);
    }

    // Each node's total is (0 + share) + amount, then plus its handbrake torque. (0 + x) + a and x + (0 + a) agree
    // for all x and a (they differ from x + a only where both are -0, giving +0), and x + -0 is x: so only the
    // amount's add and the handbrake's wait for the shares, the front nodes adding -0 as their handbrake.
    const gaLanes share = values.brakeShare;
    const gaLanes amount = lanesSelect(brake > zero, share, -share);
    gaLanes braking = zero + amount;
    gaLanes total = shares + braking;
    if (values.handbrakePath) {
        const gaLanes rearNodes = lanesFromMask(12);  // wheels 3 and 2
        const gaLanes hand = lanesSelect(rearNodes, values.handbrake * against, gaLanes(-0.0f));
        total = total + hand;
        braking = braking + hand;
    }
    alignas(16) float totals[4], brakings[4];
    _mm_store_ps(totals, total.v);
    _mm_store_ps(brakings, braking.v);
    for (int32_t k = 0; k < 4; ++k) {
        nodes[k].total = totals[k];
        nodes[k].braking = brakings[k];
        wheel[k]->driveTorque = totals[k];
        wheel[k]->brakingTorque = brakings[k];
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
    const bool held = m_held && w[0] == m_heldWheels[0] && w[1] == m_heldWheels[1] && w[2] == m_heldWheels[2] &&
                      w[3] == m_heldWheels[3];
    LockValues fresh;
    if (!held) lockValuesOf(w, fresh);
    const LockValues& values = held ? m_lock : fresh;
    const gaLanes zero(0.0f);
    const gaLanes spin(w[0]->angularVelocity, w[1]->angularVelocity, w[2]->angularVelocity, w[3]->angularVelocity);
    gaLanes lock = zero;
    if (values.anyAxleLock) {
        const gaLanes slowest = lanesAtLeastSlowest(spin);
        lock = lanesSelect(values.axleLocks, lock + lanesLockValue(slowest, lanesPartner(slowest), values.bias), lock);
    }
    if (values.centreLock) {
        // The other axle's spin: nodes 2 and 3 (wheels 3, 2) for a front wheel, nodes 0 and 1 for a rear one.
        const auto axleSpin = [](const WheelNode* axle) {
            return axle[0].wheel && axle[1].wheel ? axle[0].wheel->angularVelocity + axle[1].wheel->angularVelocity
                                                  : 0.0f;
        };
        const gaLanes pair = spin + lanesPartner(spin);
        // With the nodes on the wheels' axle partners, pair's lanes 1 and 3 are the nodes' sums to the bit
        // (wheel 1's spin plus wheel 0's, wheel 3's plus wheel 2's).
        const gaLanes other =
            values.nodesAreAxlePartners
                ? lanesSelect(values.front, gaLanes(_mm_shuffle_ps(pair.v, pair.v, _MM_SHUFFLE(3, 3, 3, 3))),
                              gaLanes(_mm_shuffle_ps(pair.v, pair.v, _MM_SHUFFLE(1, 1, 1, 1))))
                : lanesSelect(values.front, gaLanes(axleSpin(&nodes[2])), gaLanes(axleSpin(&nodes[0])));
        lock = lock + gaLanes(0.5f) *
                          lanesLockValue(lanesAtLeastSlowest(pair), lanesAtLeastSlowest(other), gaLanes(centreBias));
    }
    (lock * gaLanes(kLockScale) * values.radius).store(out);
}
