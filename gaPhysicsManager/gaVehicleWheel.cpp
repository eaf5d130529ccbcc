// gaVehicleWheel: set-up from the axle's parameters, the per-frame surface and probe stages, the per-evaluation
// suspension stages, and the transforms the wheel, axle and spring entities are drawn with.
#include "gaPhysicsManager/gaVehicleWheel.h"

#include <cmath>
#include <cstddef>
#include <vector>
#include <xmmintrin.h>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enMathUtil.h"
#include "engine/physics/enContact.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/physics/enSurfaceProbe.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"
#include "gaPhysicsManager/gaTyreForces.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleMath.h"
#include "gaPhysicsManager/gaWheelLanes.h"

namespace {
constexpr float kDegreesToRadians = 0.01745328f;
constexpr float kRadiansToDegrees = 57.295826f;
// Below this a radius has no usable inverse.
constexpr float kTinyRadius = 1.1920929e-7f;
// The surface test point lies this far below the lowest point of the tyre.
constexpr float kSurfaceTestDrop = 0.1f;
// A triangle counts when the test point lies at least this far below its plane, and names the surface only
// when less than this far.
constexpr float kBelowPlane = -0.0001f;
constexpr float kSurfaceReach = 0.2f;
// A hit whose normal is this close to perpendicular to the probe (over its 8 radii) is not ground to stand on.
constexpr float kProbeAcceptance = 8.7156e-06f;
// The surface a probe that meets nothing reports.
constexpr int32_t kNoHitSurface = 1;

std::vector<enSurfaceHit>& surfaceHits() {
    static std::vector<enSurfaceHit> hits;
    return hits;
}
// The signed distances of the test points below the planes of the hits, room for whole groups of four.
std::vector<float>& surfaceDistances() {
    static std::vector<float> distances;
    return distances;
}
}  // namespace

gaVehicleWheel::gaVehicleWheel(bool front, bool side) : front(front), side(side) {
    // What getState, setState and derivative move, for the car's system to move itself.
    setPlainPair(&angle, &angularVelocity, &angularVelocity, &angularAcceleration);
}

void gaVehicleWheel::derivative(float* out) {
    out[0] = angularVelocity;
    out[1] = angularAcceleration;
}

void gaVehicleWheel::getState(float* out) const {
    out[0] = angle;
    out[1] = angularVelocity;
}

void gaVehicleWheel::setState(const float* in) {
    angle = in[0];
    angularVelocity = in[1];
}

void gaVehicleWheel::initialise() {
    enDynamicBody::initialise();
    stateSize = 2;
    if (!params) return;
    const gaVehicleParams& p = *params;
    const gaAxleParams& axle = front ? p.frontAxle : p.rearAxle;
    const float balance = 2.0f * p.COGOffsetZ / p.Length;
    sprungShare = (front ? 1.0f + balance : 1.0f - balance) * p.TotalMass / 4.0f - axle.UnsprungMass;
    unsprungMass = axle.UnsprungMass;
    inverseUnsprungMass = unsprungMass > 0.0f ? 1.0f / unsprungMass : 0.0f;
    wheelMOI = axle.WheelMOI;
    inverseMOI = 1.0f / wheelMOI;  // a set without a positive WheelMOI builds no car

    const float track = front ? p.TrackWidthFront : p.TrackWidthRear;
    restCentre = {(side ? 0.5f : -0.5f) * track, -axle.RideHeight, (front ? 0.5f : -0.5f) * p.WheelBase};
    suspensionAxis = {0, 1, 0};
    radius = front ? p.WheelRadiusFront : p.WheelRadiusRear;
    inverseRadius = radius > kTinyRadius ? 1.0f / radius : 0.0f;

    maxBounce = axle.MaxBounce;
    maxDroop = axle.MaxDroop;
    bounceClamp = axle.BounceClamp;
    droopClamp = axle.DroopClamp;
    springRate = axle.SpringRate;
    springArmRatio = axle.SpringArmRatio;
    damperRate = axle.DamperRate;
    damperArmRatio = axle.DamperArmRatio;
    rollStiffness = axle.RollStiffness;
    effectiveDamper = damperRate * damperArmRatio;
    effectiveSpring = springRate * springArmRatio;
    rollStiffnessTenth = 0.1f * rollStiffness;
    // Every wheel applies its forces at the front axle's offsets.
    offsetLat = p.frontAxle.SuspAppPointOffSetLat;
    offsetLong = p.frontAxle.SuspAppPointOffSetLong;
    offsetVert = p.frontAxle.SuspAppPointOffSetVert;

    const float mirror = side ? -1.0f : 1.0f;
    toeIn = mirror * axle.ToeIn * kDegreesToRadians;
    toeVsBounce = mirror * axle.ToeVsBounce * kDegreesToRadians;
    camber = mirror * axle.Camber * kDegreesToRadians;
    camberVsJounce = mirror * axle.CamberVsJounce * kDegreesToRadians;
    steerOffset = front ? mirror * p.SteerOffset * kRadiansToDegrees : 0.0f;

    fullBrakeTorque = front ? p.BrakeTorqueFront : p.BrakeTorqueRear;
    fullHandbrakeTorque = front ? 0.0f : p.HandBrakeTorque;
    wheelDamping = axle.WheelDamping;
    waterDamping = axle.WaterDamping;

    // Until the first probe the ground is the one a miss gives, below the wheel at rest.
    const enVector3 offset{p.COGOffSetX, p.COGOffsetY, p.COGOffsetZ};
    candidatePoint = restCentre - offset - enVector3{0.0f, 5.0f * radius, 0.0f};
    candidateNormal = {0, 1, 0};
    candidateSurface = kNoHitSurface;
    contactPoint = previousContactPoint = candidatePoint;
    contactNormal = candidateNormal;
    loadTyres();
}

void gaVehicleWheel::loadTyres() {
    if (params) tyres = gaTyreLibrary::instance().setFor(params->TyreEra, params->TyreNo);
    tyre = &tyreFor(surfaceIndex);
}

const gaTyreParams& gaVehicleWheel::tyreFor(int32_t index) const {
    const int32_t water = gaSurfaceTypeIds::instance().water;
    if (index < 0 || index >= gaTyreLibrary::kRecordsPerSet || index == water) return tyres[0];
    return tyres[size_t(index)];
}

void gaVehicleWheel::setInputs(float steering, float brake, float handbrake) {
    steeringInput = front ? steering : 0.0f;
    brakeInput = brake;
    handbrakeInput = front ? 0.0f : handbrake;
    brakeTorque = brakeInput * fullBrakeTorque;
    handbrakeTorque = handbrakeInput * fullHandbrakeTorque;
}

void gaVehicleWheel::detectSurface(enEgg* landscape) {
    surfaceIndex = -1;
    waterDepth = 0.0f;
    sandDepth = 0.0f;
    const enVector3 test = worldPosition - enVector3{0.0f, radius + kSurfaceTestDrop, 0.0f};
    std::vector<enSurfaceHit>& hits = surfaceHits();
    hits.clear();
    enSurfaceProbe::instance().probe(landscape, test, hits);
    const gaSurfaceTypeIds& ids = gaSurfaceTypeIds::instance();
    float best = 3.4028235e38f;
    for (const enSurfaceHit& hit : hits) {
        const enVector3 n =
            gaNormalizeOrZero(enCross(hit.corners[1] - hit.corners[0], hit.corners[2] - hit.corners[0]));
        const float d = enDot(n, test - hit.corners[0]);
        if (!(d <= kBelowPlane)) continue;
        const float depth = -d;
        if (ids.water >= 0 && hit.surfaceIndex == ids.water) {
            waterDepth = depth;
        } else if (ids.sands >= 0 && hit.surfaceIndex == ids.sands) {
            sandDepth = depth;
        } else if (depth < kSurfaceReach && depth < best) {
            best = depth;
            surfaceIndex = hit.surfaceIndex;
        }
    }
}

void gaVehicleWheel::takeProbeResult(bool hit, const enVector3& point, const enVector3& normal, int32_t surface,
                                     const enVector3& up) {
    if (!hit) {
        candidatePoint = worldPosition - up * (5.0f * radius);
        candidateNormal = up;
        candidateSurface = kNoHitSurface;
    } else if (enDot(up * (8.0f * radius), normal) >= kProbeAcceptance) {
        candidatePoint = point;
        candidateNormal = normal;
        candidateSurface = surface;
    } else {
        return;  // ground that faces away from the wheel (a car upside down or on its side) keeps the candidate it had
    }
    const float length = enLength(candidateNormal);
    candidateNormalScale = length > 0.0f ? 1.0f / length : 0.0f;
}

void gaVehicleWheel::takeSurfaceGrip() {
    tyre = &tyreFor(surfaceIndex);
    surfaceGrip = front ? tyre->FrontPeakMu : tyre->RearPeakMu;
}

void gaVehicleWheel::updateWorldPosition() {
    const enRigidBody& b = owner->body();
    worldPosition = enMul(b.rotation, restCentre - b.centreOfMassOffset) + b.position;
    pointVelocity = b.velocity + enCross(b.angularVelocity, worldPosition - b.position);
}

void gaVehicleWheel::updateContact() {
    const enRigidBody& b = owner->body();
    const enVector3& x = b.sideAxis;
    const enVector3& u = b.upAxis;
    const enVector3& n = candidateNormal;
    const enVector3& w = worldPosition;
    const float above = enDot(n, w - candidatePoint);
    // The way from the wheel point to the nearest point of the line where the wheel plane meets the ground
    // plane runs in the wheel plane along the ground normal's part across it; parallel planes meet nowhere.
    const enVector3 across = n - x * enDot(n, x);
    const float acrossLength = enLength(across);
    enVector3 v{};
    if (acrossLength > 0.0f && std::fabs(above) / acrossLength >= 1e-6f)
        v = across * ((above > 0.0f ? -1.0f : 1.0f) / acrossLength);
    const enVector3 rim = above > 0.0f ? w + v * radius : w - v * radius;
    const float s = enDot(n, rim - candidatePoint);
    // Travel along the suspension axis; ground almost along that axis would give an unbounded travel, so it is
    // held to the reach of the probe.
    const float reach = 5.0f * radius;
    const float nu = std::fabs(enDot(n, u));
    const float t = std::fabs(s) < reach * nu ? std::fabs(s) / nu : reach;
    if (s <= 0.0f) {
        compression = t < maxBounce ? t : maxBounce;
        if (t > maxBounce) {
            const float excess = t - maxBounce;
            bumpPenetration = excess < maxBounce ? excess : maxBounce;
            approachSpeed = enDot(b.velocity + enCross(b.angularVelocity, rim - b.position), n);
        } else {
            bumpPenetration = 0.0f;
            approachSpeed = 0.0f;
        }
    } else {
        compression = -t;
        bumpPenetration = 0.0f;
        approachSpeed = 0.0f;
    }
    previousContactPoint = contactPoint;
    contactPoint = candidatePoint;
    contactNormal = candidateNormal;
    contactNormalScale = candidateNormalScale;
    contactSurface = candidateSurface;
}

void gaVehicleWheel::updateCompressionRate(float dt) {
    const enVector3& u = owner->body().upAxis;
    compressionRate = enDot(contactPoint - previousContactPoint, u) / dt - enDot(pointVelocity, u);
}

void gaVehicleWheel::updateSuspension(const gaVehicleWheel& partner) {
    const enRigidBody& b = owner->body();
    const float level = b.upAxis.y;  // u . world y
    const float delta = gaClamp(compression - partner.compression, -1.0f, 1.0f);
    const float preload = sprungShare * b.gravity * level;
    if (compression < -maxDroop && partner.compression < -partner.maxDroop) {
        suspensionForce = 0.0f;
        tyreLoad = 0.0f;
        return;
    }
    // The spring is preloaded: at zero compression it already carries its share of the car.
    suspensionForce =
        1.1f * rollStiffness * delta + effectiveDamper * compressionRate + effectiveSpring * compression + preload;
    const float load = (suspensionForce + preload) * (level > 0.0f ? level : 0.0f);
    tyreLoad = load > 0.0f ? load : 0.0f;
}

namespace {
gaLanes laneOf(gaVehicleWheel* const w[4], float gaVehicleWheel::*field) {
    return gaLanes(w[0]->*field, w[1]->*field, w[2]->*field, w[3]->*field);
}
gaLanes3 laneOf(gaVehicleWheel* const w[4], enVector3 gaVehicleWheel::*field) {
    const enVector3 &a = w[0]->*field, &b = w[1]->*field, &c = w[2]->*field, &d = w[3]->*field;
    return {gaLanes(a.x, b.x, c.x, d.x), gaLanes(a.y, b.y, c.y, d.y), gaLanes(a.z, b.z, c.z, d.z)};
}
gaLanes3 broadcast(const enVector3& v) { return {gaLanes(v.x), gaLanes(v.y), gaLanes(v.z)}; }
}  // namespace

namespace {
// The four wheel points r (from the centre of mass, body axes) in the world, and their velocities.
[[gnu::always_inline]] inline void worldPointLanes(const enRigidBody& b, const gaLanes3& r, gaLanes3& wp, gaLanes3& pv) {
    const float* m = b.rotation.m;
    const gaLanes3 position = broadcast(b.position);
    wp = gaLanes3{gaLanes(m[0]) * r.x + gaLanes(m[1]) * r.y + gaLanes(m[2]) * r.z,
                  gaLanes(m[3]) * r.x + gaLanes(m[4]) * r.y + gaLanes(m[5]) * r.z,
                  gaLanes(m[6]) * r.x + gaLanes(m[7]) * r.y + gaLanes(m[8]) * r.z} +
         position;
    pv = broadcast(b.velocity) + lanesCross(broadcast(b.angularVelocity), wp - position);
}
// updateWorldPositions with a step's lanes: into the lanes only.
[[gnu::always_inline]] inline void worldPositionLanes(gaWheelEvaluationLanes& lanes, const gaWheelStepLanes& step) {
    worldPointLanes(*step.body, step.rest, lanes.worldPosition, lanes.pointVelocity);
}
// The tyre stage's ground frame needs only the body and the candidates.
[[gnu::always_inline]] inline void groundFrameLanes(gaWheelEvaluationLanes& lanes, const gaWheelStepLanes& step) {
    lanesGroundFrame(broadcast(step.body->sideAxis), step.candidateNormal, step.candidateNormalScale,
                     lanes.groundForward, lanes.groundLateral);
}
}  // namespace

void gaVehicleWheel::updateWorldPositions(gaVehicleWheel* const w[4], gaWheelEvaluationLanes* lanes,
                                          const gaWheelStepLanes* step) {
    if (step && lanes) {
        worldPositionLanes(*lanes, *step);
        groundFrameLanes(*lanes, *step);
        return;
    }
    const enRigidBody& b = step ? *step->body : w[0]->owner->body();
    const gaLanes3 r = step ? step->rest : laneOf(w, &gaVehicleWheel::restCentre) - broadcast(b.centreOfMassOffset);
    gaLanes3 wp, pv;
    worldPointLanes(b, r, wp, pv);
    if (lanes) lanes->worldPosition = wp, lanes->pointVelocity = pv;
    float out[6][4];
    wp.x.store(out[0]), wp.y.store(out[1]), wp.z.store(out[2]);
    pv.x.store(out[3]), pv.y.store(out[4]), pv.z.store(out[5]);
    for (int32_t i = 0; i < 4; ++i) {
        w[i]->worldPosition = {out[0][i], out[1][i], out[2][i]};
        w[i]->pointVelocity = {out[3][i], out[4][i], out[5][i]};
    }
}

void gaVehicleWheel::detectSurfaces(gaVehicleWheel* const w[4], enEgg* landscape) {
    std::vector<enSurfaceHit>& hits = surfaceHits();
    hits.clear();
    enSurfaceProbe& probe = enSurfaceProbe::instance();
    enVector3 test[4];
    size_t end[4];
    for (int32_t i = 0; i < 4; ++i) {
        test[i] = w[i]->worldPosition - enVector3{0.0f, w[i]->radius + kSurfaceTestDrop, 0.0f};
        probe.probe(landscape, test[i], hits);
        end[i] = hits.size();
    }
    // Every hit's plane and distance as detectSurface works them out, four hits a time in lanes; a short last
    // group repeats its last hit.
    const size_t n = hits.size();
    std::vector<float>& distances = surfaceDistances();
    distances.resize((n + 3) & ~size_t(3));
    for (size_t at = 0; at < n; at += 4) {
        const enSurfaceHit* h[4];
        const enVector3* t[4];
        for (size_t j = 0; j < 4; ++j) {
            const size_t k = at + j < n ? at + j : n - 1;
            int32_t i = 0;
            while (k >= end[i]) ++i;
            h[j] = &hits[k];
            t[j] = &test[i];
        }
        const auto corner = [&h](int32_t c) {
            return gaLanes3{gaLanes(h[0]->corners[c].x, h[1]->corners[c].x, h[2]->corners[c].x, h[3]->corners[c].x),
                            gaLanes(h[0]->corners[c].y, h[1]->corners[c].y, h[2]->corners[c].y, h[3]->corners[c].y),
                            gaLanes(h[0]->corners[c].z, h[1]->corners[c].z, h[2]->corners[c].z, h[3]->corners[c].z)};
        };
        const gaLanes3 c0 = corner(0);
        const gaLanes3 normal = lanesCross(corner(1) - c0, corner(2) - c0);
        // gaNormalizeOrZero, lane by lane.
        const gaLanes q = lanesDot(normal, normal);
        const gaLanes zero(0.0f);
        const gaLanes3 unit = lanesSelect(q > gaLanes(1.1754944e-38f), normal * (gaLanes(1.0f) / lanesSqrt(q)),
                                          gaLanes3{zero, zero, zero});
        const gaLanes3 point{gaLanes(t[0]->x, t[1]->x, t[2]->x, t[3]->x), gaLanes(t[0]->y, t[1]->y, t[2]->y, t[3]->y),
                             gaLanes(t[0]->z, t[1]->z, t[2]->z, t[3]->z)};
        lanesDot(unit, point - c0).store(&distances[at]);
    }
    const gaSurfaceTypeIds& ids = gaSurfaceTypeIds::instance();
    size_t k = 0;
    for (int32_t i = 0; i < 4; ++i) {
        gaVehicleWheel& wheel = *w[i];
        wheel.surfaceIndex = -1;
        wheel.waterDepth = 0.0f;
        wheel.sandDepth = 0.0f;
        float best = 3.4028235e38f;
        for (; k < end[i]; ++k) {
            const float d = distances[k];
            if (!(d <= kBelowPlane)) continue;
            const float depth = -d;
            const int32_t surface = hits[k].surfaceIndex;
            if (ids.water >= 0 && surface == ids.water) {
                wheel.waterDepth = depth;
            } else if (ids.sands >= 0 && surface == ids.sands) {
                wheel.sandDepth = depth;
            } else if (depth < kSurfaceReach && depth < best) {
                best = depth;
                wheel.surfaceIndex = surface;
            }
        }
    }
}

void gaVehicleWheel::takeProbeResults(gaVehicleWheel* const w[4], const enSegmentQuery q[4], const enVector3& up) {
    bool taken[4];
    for (int32_t i = 0; i < 4; ++i) {
        gaVehicleWheel& wheel = *w[i];
        const float* point = q[i].hitPoint;
        const enVector3 normal{q[i].hitNormal[0], q[i].hitNormal[1], q[i].hitNormal[2]};
        taken[i] = true;
        if (q[i].hit == 0) {
            wheel.candidatePoint = wheel.worldPosition - up * (5.0f * wheel.radius);
            wheel.candidateNormal = up;
            wheel.candidateSurface = kNoHitSurface;
        } else if (enDot(up * (8.0f * wheel.radius), normal) >= kProbeAcceptance) {
            wheel.candidatePoint = {point[0], point[1], point[2]};
            wheel.candidateNormal = normal;
            wheel.candidateSurface = q[i].faceId;
        } else {
            taken[i] = false;  // the wheel keeps the candidate it had, and its scale
        }
    }
    // The candidates' normal scales, lane by lane as takeProbeResult works each out.
    const gaLanes3 n = laneOf(w, &gaVehicleWheel::candidateNormal);
    const gaLanes length = lanesSqrt(lanesDot(n, n));
    const gaLanes zero(0.0f);
    float scale[4];
    lanesSelect(length > zero, gaLanes(1.0f) / length, zero).store(scale);
    for (int32_t i = 0; i < 4; ++i)
        if (taken[i]) w[i]->candidateNormalScale = scale[i];
}

namespace {
// The four-wheel contact stages; held: the settings and candidates come from a step's lanes (lanes given).
template <bool held>
[[gnu::always_inline]] inline void contactStages(gaVehicleWheel* const w[4], float dt, gaWheelEvaluationLanes* lanes,
                                                 gaWheelStepLanes* step) {
    const enRigidBody& b = held ? *step->body : w[0]->owner->body();
    const gaLanes zero(0.0f);

    // updateContact, lane by lane; first what needs neither the world positions nor the velocities, so that its
    // roots and divisions run while those are worked out.
    const gaLanes3 x = broadcast(b.sideAxis), u = broadcast(b.upAxis);
    const gaLanes3 n = held ? step->candidateNormal : laneOf(w, &gaVehicleWheel::candidateNormal);
    const gaLanes3 point = held ? step->candidatePoint : laneOf(w, &gaVehicleWheel::candidatePoint);
    const gaLanes radius = held ? step->radius : laneOf(w, &gaVehicleWheel::radius);
    const gaLanes3 across = n - x * lanesDot(n, x);
    const gaLanes acrossLength = lanesSqrt(lanesDot(across, across));
    // updateCompressionRate's first term: the contact point moves from the last one to the candidate.
    const gaLanes3 last = held ? step->lastContact : laneOf(w, &gaVehicleWheel::contactPoint);
    const gaLanes travelled = lanesDot(point - last, u) / gaLanes(dt);
    // (-1) / L is -(1 / L) and (a (-k)) r is -((a k) r), bit for bit: where the planes meet, the rim lies at
    // w - (a k) r either way up. Elsewhere v is 0 and the rim w + 0 r above the ground, w - 0 r below it.
    const gaLanes3 reachOut = (across * (gaLanes(1.0f) / acrossLength)) * radius;
    const gaLanes noReach = zero * radius;
    const gaLanes3 wp = (held || lanes) ? lanes->worldPosition : laneOf(w, &gaVehicleWheel::worldPosition);
    if (held || lanes) lanes->contactNormal = n, lanes->haveForces = false;
    const gaLanes maxBounce = held ? step->maxBounce : laneOf(w, &gaVehicleWheel::maxBounce);
    const gaLanes above = lanesDot(n, wp - point);
    const gaLanes upward = above > zero;
    const gaLanes meets = (acrossLength > zero) & (lanesAbs(above) / acrossLength >= gaLanes(1e-6f));
    const gaLanes parallel = lanesNegatedWhere(upward, noReach);
    const gaLanes3 rim = wp - lanesSelect(meets, reachOut, {parallel, parallel, parallel});
    const gaLanes s = lanesDot(n, rim - point);
    const gaLanes reach = held ? step->reach : gaLanes(5.0f) * radius;
    const gaLanes nu = lanesAbs(lanesDot(n, u));
    const gaLanes t = lanesSelect(lanesAbs(s) < reach * nu, lanesAbs(s) / nu, reach);
    const gaLanes pressed = s <= zero;
    const gaLanes deep = pressed & (t > maxBounce);
    const gaLanes excess = t - maxBounce;
    // The bounds as the minimum instruction answers t < maxBounce ? t : maxBounce, one step instead of three.
    const gaLanes compression = lanesSelect(pressed, lanesMinimum(t, maxBounce), -t);
    const gaLanes bump = lanesSelect(deep, lanesMinimum(excess, maxBounce), zero);
    // The rim's speed into the ground counts only for a wheel past its bump stop.
    gaLanes approachSpeed = zero;
    if (lanesMask(deep)) {
        const gaLanes3 arm = rim - broadcast(b.position);
        const gaLanes approach = lanesDot(broadcast(b.velocity) + lanesCross(broadcast(b.angularVelocity), arm), n);
        approachSpeed = lanesSelect(deep, approach, zero);
    }

    // updateCompressionRate.
    const gaLanes rate =
        travelled - lanesDot((held || lanes) ? lanes->pointVelocity : laneOf(w, &gaVehicleWheel::pointVelocity), u);

    // updateSuspension against the axle partner.
    const gaLanes level(b.upAxis.y);
    const gaLanes partner = lanesPartner(compression);
    const gaLanes maxDroop = held ? step->maxDroop : laneOf(w, &gaVehicleWheel::maxDroop);
    const gaLanes difference = compression - partner;
    const gaLanes delta = lanesClamp(difference, -1.0f, 1.0f);
    const gaLanes preload =
        (held ? step->sprungShare : laneOf(w, &gaVehicleWheel::sprungShare)) * gaLanes(b.gravity) * level;
    const gaLanes hanging = (compression < -maxDroop) & (partner < -lanesPartner(maxDroop));
    // (1.1 roll stiffness) delta: the product of the first two is the one the step's lanes hold.
    const gaLanes rollStiffness11 =
        held ? step->rollStiffness11 : gaLanes(1.1f) * laneOf(w, &gaVehicleWheel::rollStiffness);
    const gaLanes force = rollStiffness11 * delta +
                          (held ? step->effectiveDamper : laneOf(w, &gaVehicleWheel::effectiveDamper)) * rate +
                          (held ? step->effectiveSpring : laneOf(w, &gaVehicleWheel::effectiveSpring)) * compression +
                          preload;
    const gaLanes load = (force + preload) * lanesMaximum(level, zero);
    const gaLanes suspension = lanesSelect(hanging, zero, force);
    const gaLanes tyreLoad = lanesSelect(hanging, zero, lanesMaximum(load, zero));

    if (held || lanes) {
        lanes->radius = radius;
        lanes->maxDroop = maxDroop;
        lanes->compression = compression;
        lanes->bumpPenetration = bump;
        lanes->approachSpeed = approachSpeed;
        lanes->compressionRate = rate;
        lanes->suspensionForce = suspension;
        lanes->tyreLoad = tyreLoad;
    }
    if constexpr (held) return;  // the wheels take their candidates at the step's first evaluation
    float out[7][4];
    compression.store(out[0]);
    bump.store(out[1]);
    approachSpeed.store(out[2]);
    rate.store(out[3]);
    suspension.store(out[4]);
    tyreLoad.store(out[5]);
    for (int32_t i = 0; i < 4; ++i) {
        gaVehicleWheel& wheel = *w[i];
        wheel.compression = out[0][i];
        wheel.bumpPenetration = out[1][i];
        wheel.approachSpeed = out[2][i];
        wheel.previousContactPoint = wheel.contactPoint;
        wheel.contactPoint = wheel.candidatePoint;
        wheel.contactNormal = wheel.candidateNormal;
        wheel.contactNormalScale = wheel.candidateNormalScale;
        wheel.contactSurface = wheel.candidateSurface;
        wheel.compressionRate = out[3][i];
        wheel.suspensionForce = out[4][i];
        wheel.tyreLoad = out[5][i];
    }
}
}  // namespace

void gaVehicleWheel::updateContactsAndSuspensions(gaVehicleWheel* const w[4], float dt, gaWheelEvaluationLanes* lanes,
                                                  gaWheelStepLanes* step) {
    // The step's lanes go with the evaluation's.
    if (step && lanes) {
        contactStages<true>(w, dt, lanes, step);
        if (step->evaluations == 0) takeCandidates(w, *step);
    } else {
        contactStages<false>(w, dt, lanes, nullptr);
    }
}

void gaVehicleWheel::takeCandidates(gaVehicleWheel* const w[4], gaWheelStepLanes& step) {
    // Once a step; every later evaluation of the step starts from them again.
    for (int32_t i = 0; i < 4; ++i) {
        gaVehicleWheel& wheel = *w[i];
        wheel.previousContactPoint = wheel.contactPoint;
        wheel.contactPoint = wheel.candidatePoint;
        wheel.contactNormal = wheel.candidateNormal;
        wheel.contactNormalScale = wheel.candidateNormalScale;
        wheel.contactSurface = wheel.candidateSurface;
    }
    step.lastContact = step.candidatePoint;
}

void gaVehicleWheel::updateToeAndSteer() {
    if (!front) {
        toeSteerAngle = 0.0f;
        return;
    }
    const float travel = compression > -maxDroop ? compression : -maxDroop;
    toeSteerAngle = toeIn + toeVsBounce * travel + steeringInput;
}

namespace {
// updateToesAndSteers with a step's lanes: into the lanes only.
[[gnu::always_inline]] inline void toeLanes(gaWheelEvaluationLanes& lanes, const gaWheelStepLanes& step) {
    const gaLanes droop = -lanes.maxDroop;
    const gaLanes travel = lanesMaximum(lanes.compression, droop);  // compression > droop ? compression : droop
    const gaLanes toe = step.toeIn + step.toeVsBounce * travel + step.steeringInput;
    lanes.toeSteerAngle = lanesSelect(lanesFromMask(step.frontMask), toe, gaLanes(0.0f));
}
}  // namespace

void gaVehicleWheel::updateToesAndSteers(gaVehicleWheel* const w[4], gaWheelEvaluationLanes& lanes,
                                         const gaWheelStepLanes* step) {
    if (step) {
        toeLanes(lanes, *step);
        return;
    }
    const gaLanes droop = -lanes.maxDroop;
    const gaLanes travel = lanesMaximum(lanes.compression, droop);  // compression > droop ? compression : droop
    const gaLanes toe = laneOf(w, &gaVehicleWheel::toeIn) + laneOf(w, &gaVehicleWheel::toeVsBounce) * travel +
                        laneOf(w, &gaVehicleWheel::steeringInput);
    const int32_t front = (w[0]->front ? 1 : 0) | (w[1]->front ? 2 : 0) | (w[2]->front ? 4 : 0) | (w[3]->front ? 8 : 0);
    lanes.toeSteerAngle = lanesSelect(lanesFromMask(front), toe, gaLanes(0.0f));
    float out[4];
    lanes.toeSteerAngle.store(out);
    for (int32_t i = 0; i < 4; ++i) w[i]->toeSteerAngle = out[i];
}

void gaVehicleWheel::updateStepStages(gaVehicleWheel* const w[4], float dt, gaWheelEvaluationLanes& lanes,
                                      gaWheelStepLanes& step) {
    worldPositionLanes(lanes, step);
    contactStages<true>(w, dt, &lanes, &step);
    toeLanes(lanes, step);
    // Last: only the tyre model reads the ground frame, and its root and division keep out of the contact's way.
    groundFrameLanes(lanes, step);
}

namespace {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// Four floats of a wheel that lie one after another, from the named field on, turned into four lanes: row k
// holds the k-th float of each wheel.
template <size_t from>
void rowsOf(gaVehicleWheel* const w[4], gaLanes rows[4]) {
    __m128 r[4];
    for (int32_t i = 0; i < 4; ++i)
        r[i] = _mm_loadu_ps(reinterpret_cast<const float*>(reinterpret_cast<const char*>(w[i]) + from));
    _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
    for (int32_t k = 0; k < 4; ++k) rows[k] = gaLanes(r[k]);
}
constexpr size_t kRestRows = offsetof(gaVehicleWheel, restCentre);
constexpr size_t kRadiusRows = offsetof(gaVehicleWheel, radius);
constexpr size_t kRollRows = offsetof(gaVehicleWheel, rollStiffness);
constexpr size_t kOffsetRows = offsetof(gaVehicleWheel, offsetLat);
constexpr size_t kCandidateRows = offsetof(gaVehicleWheel, candidatePoint);
constexpr size_t kNormalRows = offsetof(gaVehicleWheel, candidateNormal) + sizeof(float);
constexpr size_t kContactRows = offsetof(gaVehicleWheel, contactPoint);
constexpr bool floatsAfter(size_t from, size_t field, size_t k) { return field == from + k * sizeof(float); }
static_assert(sizeof(enVector3) == 3 * sizeof(float) &&
                  floatsAfter(kRadiusRows, offsetof(gaVehicleWheel, maxBounce), 2) &&
                  floatsAfter(kRadiusRows, offsetof(gaVehicleWheel, maxDroop), 3) &&
                  floatsAfter(kRollRows, offsetof(gaVehicleWheel, effectiveDamper), 1) &&
                  floatsAfter(kRollRows, offsetof(gaVehicleWheel, effectiveSpring), 2) &&
                  floatsAfter(kRollRows, offsetof(gaVehicleWheel, rollStiffnessTenth), 3) &&
                  floatsAfter(kOffsetRows, offsetof(gaVehicleWheel, offsetLong), 1) &&
                  floatsAfter(kOffsetRows, offsetof(gaVehicleWheel, offsetVert), 2) &&
                  floatsAfter(kOffsetRows, offsetof(gaVehicleWheel, toeIn), 3) &&
                  floatsAfter(kCandidateRows, offsetof(gaVehicleWheel, candidateNormal), 3) &&
                  floatsAfter(kNormalRows, offsetof(gaVehicleWheel, candidateNormalScale), 2) &&
                  floatsAfter(offsetof(gaVehicleWheel, restCentre), offsetof(gaVehicleWheel, suspensionAxis), 3) &&
                  floatsAfter(kContactRows, offsetof(gaVehicleWheel, previousContactPoint), 3) &&
                  floatsAfter(kNormalRows, offsetof(gaVehicleWheel, candidateSurface), 3),
              "the settings gathered four at a time lie one after another in a wheel");
#pragma GCC diagnostic pop
}  // namespace

void gaVehicleWheel::gatherStepLanes(gaVehicleWheel* const w[4], gaWheelStepLanes& step) {
    const enRigidBody& b = w[0]->owner->body();
    step.body = &b;
    gaLanes rows[4];
    rowsOf<kRestRows>(w, rows);  // the rest centre, then the suspension axis
    step.rest = gaLanes3{rows[0], rows[1], rows[2]} - broadcast(b.centreOfMassOffset);
    rowsOf<kRadiusRows>(w, rows);  // radius, its inverse, the bounce and the droop
    step.radius = rows[0];
    step.reach = gaLanes(5.0f) * step.radius;
    step.maxBounce = rows[2];
    step.maxDroop = rows[3];
    step.sprungShare = laneOf(w, &gaVehicleWheel::sprungShare);
    rowsOf<kRollRows>(w, rows);  // roll stiffness, effective damper and spring, a tenth of the roll stiffness
    step.rollStiffness11 = gaLanes(1.1f) * rows[0];
    step.effectiveDamper = rows[1];
    step.effectiveSpring = rows[2];
    rowsOf<kOffsetRows>(w, rows);  // the three application offsets and the toe
    step.offsetLat = rows[0];
    step.offsetLong = rows[1];
    step.offsetVert = rows[2];
    step.toeIn = rows[3];
    step.toeVsBounce = laneOf(w, &gaVehicleWheel::toeVsBounce);
    step.steeringInput = laneOf(w, &gaVehicleWheel::steeringInput);
    step.inverseMOI = laneOf(w, &gaVehicleWheel::inverseMOI);
    step.frontMask = (w[0]->front ? 1 : 0) | (w[1]->front ? 2 : 0) | (w[2]->front ? 4 : 0) | (w[3]->front ? 8 : 0);
    const gaLanes zero(0.0f);
    step.toeSettled = lanesMask(step.toeVsBounce == zero) == 15;
    if (step.toeSettled) {
        step.settledToe = lanesSelect(lanesFromMask(step.frontMask), step.toeIn + step.steeringInput, zero);
        lanesToeSeries(step.settledToe, step.settledSine, step.settledCosine);
    }
    rowsOf<kCandidateRows>(w, rows);  // the candidate point, then the normal's x
    step.candidatePoint = {rows[0], rows[1], rows[2]};
    step.candidateNormal.x = rows[3];
    rowsOf<kNormalRows>(w, rows);  // the normal's y and z, its inverse length, then the surface
    step.candidateNormal.y = rows[0];
    step.candidateNormal.z = rows[1];
    step.candidateNormalScale = rows[2];
    rowsOf<kContactRows>(w, rows);  // the contact point, then the previous one's x
    step.lastContact = {rows[0], rows[1], rows[2]};
    step.surfaceGrip = laneOf(w, &gaVehicleWheel::surfaceGrip);
}

namespace {
// What a step leaves in the lanes lies in a wheel as six rows of four floats, compression to the longitudinal
// force and the friction limit after it: the step's end hands each wheel its rows whole.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t kTakenFrom = offsetof(gaVehicleWheel, compression);
template <size_t k>
constexpr bool takenAt(size_t field) {
    return field == kTakenFrom + k * sizeof(float);
}
static_assert(takenAt<1>(offsetof(gaVehicleWheel, bumpPenetration)) &&
              takenAt<2>(offsetof(gaVehicleWheel, approachSpeed)) &&
              takenAt<3>(offsetof(gaVehicleWheel, compressionRate)) &&
              takenAt<4>(offsetof(gaVehicleWheel, suspensionForce)) && takenAt<5>(offsetof(gaVehicleWheel, tyreLoad)) &&
              takenAt<6>(offsetof(gaVehicleWheel, worldPosition)) &&
              takenAt<9>(offsetof(gaVehicleWheel, pointVelocity)) &&
              takenAt<12>(offsetof(gaVehicleWheel, lateralSpeed)) &&
              takenAt<13>(offsetof(gaVehicleWheel, longitudinalSpeed)) &&
              takenAt<14>(offsetof(gaVehicleWheel, slipRatio)) && takenAt<15>(offsetof(gaVehicleWheel, slipAngle)) &&
              takenAt<16>(offsetof(gaVehicleWheel, toeSteerAngle)) &&
              takenAt<17>(offsetof(gaVehicleWheel, lateralForce)) &&
              takenAt<20>(offsetof(gaVehicleWheel, longitudinalForce)) &&
              takenAt<23>(offsetof(gaVehicleWheel, frictionLimit)) && sizeof(enVector3) == 3 * sizeof(float),
              "the values a step hands the wheels lie one after another");
#pragma GCC diagnostic pop
}  // namespace

void gaVehicleWheel::takeStepLanes(gaVehicleWheel* const w[4], const gaWheelStepLanes& step) {
    const gaWheelEvaluationLanes& e = step.evaluation;
    // The friction limit is in the wheels already (each evaluation writes it): it goes back as it is.
    const gaLanes frictionLimit = laneOf(w, &gaVehicleWheel::frictionLimit);
    __m128 rows[6][4] = {
        {e.compression.v, e.bumpPenetration.v, e.approachSpeed.v, e.compressionRate.v},
        {e.suspensionForce.v, e.tyreLoad.v, e.worldPosition.x.v, e.worldPosition.y.v},
        {e.worldPosition.z.v, e.pointVelocity.x.v, e.pointVelocity.y.v, e.pointVelocity.z.v},
        {e.lateralSpeed.v, e.longitudinalSpeed.v, e.slipRatio.v, gaTyreForces::slipAnglesOf(e).v},
        {e.toeSteerAngle.v, e.lateralForce.x.v, e.lateralForce.y.v, e.lateralForce.z.v},
        {e.longitudinalForce.x.v, e.longitudinalForce.y.v, e.longitudinalForce.z.v, frictionLimit.v}};
    // Lane i of the four fields of a row becomes wheel i's four floats.
    for (auto& r : rows) _MM_TRANSPOSE4_PS(r[0], r[1], r[2], r[3]);
    for (int32_t i = 0; i < 4; ++i) {
        gaVehicleWheel& wheel = *w[i];
        float* to = reinterpret_cast<float*>(reinterpret_cast<char*>(&wheel) + kTakenFrom);
        for (int32_t k = 0; k < 6; ++k) _mm_storeu_ps(to + 4 * k, rows[k][i]);
        // From the second evaluation on, the last contact point was the candidate itself.
        if (step.evaluations > 1) wheel.previousContactPoint = wheel.contactPoint;
    }
}

void gaVehicleWheel::wheelVisuals() {
    const enRigidBody& b = owner->body();
    const enVector3& x = b.sideAxis;
    const enVector3& u = b.upAxis;
    const enVector3& z = b.forwardAxis;
    const float t = gaClamp(compression * u.y, -maxDroop, maxBounce);
    const enVector3 centre = worldPosition + u * t;

    float steer = front ? -(steerOffset + toeSteerAngle) : 0.0f;
    if (const enContactSummary* contact = owner->chassis->contact)
        steer *= 1.0f - std::fabs(enDot(x, contact->impactNormal));

    previousVisualAngle = visualAngle;
    visualAngle += side ? angularVelocity / 30.0f : -angularVelocity / 30.0f;
    if (std::fabs(visualAngle) > 6.28318f) visualAngle -= std::round(visualAngle * 0.15915507f) * 6.28318f;

    enBroker& broker = enBroker::instance();
    if (!wheelKey.isNull()) {
        // Drawing only: the library's trigonometry is fine here, nothing is simulated from it.
        // A wheel that does not steer (every rear wheel) skips the library: cos(±0) is 1 and sin(±0) is ±0 exactly.
        const bool straight = steer == 0.0f;
        const float c = straight ? 1.0f : std::cos(steer), s = straight ? steer : std::sin(steer);
        const enVector3 wx = x * c + z * s;
        const enVector3 wz = z * c - x * s;
        broker.setAxesMatrix(wheelKey, wx, u, wz, centre);
    }
    if (!axleKey.isNull()) {
        // The axle swings in the wheel's transverse plane: 0.4 out towards the wheel, t up.
        const float k = 1.0f / std::sqrt(t * t + 0.16f);
        const float out = side ? 1.0f : -1.0f;
        const enVector3 ax = x * (0.4f * k * out) + u * (t * k);
        const enVector3 ay = u * (0.4f * k) - x * (t * k * out);
        broker.setAxesMatrix(axleKey, ax, ay, z, centre);
    }
    if (!springKey.isNull()) {
        const float scale = (0.8f - t) * 1.25f;  // 1 at zero travel
        broker.setAxesMatrix(springKey, x, u * scale, z, centre);
    }
}

void gaVehicleWheel::wheelVisuals(gaVehicleWheel* const w[4]) {
    const gaVehicle* car = w[0]->owner;
    if (w[1]->owner != car || w[2]->owner != car || w[3]->owner != car) {
        for (int32_t i = 0; i < 4; ++i) w[i]->wheelVisuals();
        return;
    }
    // The one-wheel arithmetic lane by lane; then wheel after wheel its steering, spin and transforms, in the
    // one-wheel order. Nothing a wheel writes (its spin angles, the broker's matrices) is read by another.
    const enRigidBody& b = car->body();
    const enVector3& x = b.sideAxis;
    const enVector3& u = b.upAxis;
    const enVector3& z = b.forwardAxis;
    const gaLanes3 lx = broadcast(x), lu = broadcast(u);
    const gaLanes travel = laneOf(w, &gaVehicleWheel::compression) * gaLanes(u.y);
    const gaLanes lo = -laneOf(w, &gaVehicleWheel::maxDroop), hi = laneOf(w, &gaVehicleWheel::maxBounce);
    const gaLanes t = lanesSelect(travel < lo, lo, lanesSelect(travel > hi, hi, travel));  // gaClamp's tests
    const gaLanes3 centre = laneOf(w, &gaVehicleWheel::worldPosition) + lu * t;
    const gaLanes k = gaLanes(1.0f) / lanesSqrt(t * t + gaLanes(0.16f));
    const int sides = w[0]->side | w[1]->side << 1 | w[2]->side << 2 | w[3]->side << 3;
    const gaLanes out = lanesSelect(lanesFromMask(sides), gaLanes(1.0f), gaLanes(-1.0f));
    const gaLanes k4 = gaLanes(0.4f) * k, tk = t * k;
    const gaLanes3 ax = lx * (k4 * out) + lu * tk;
    const gaLanes3 ay = lu * k4 - lx * (tk * out);
    const gaLanes3 sy = lu * ((gaLanes(0.8f) - t) * gaLanes(1.25f));
    // The spin angles, each turned back by whole turns once past one either way.
    const gaLanes before = laneOf(w, &gaVehicleWheel::visualAngle);
    const gaLanes turned =
        before + lanesNegatedWhere(lanesFromMask(~sides), laneOf(w, &gaVehicleWheel::angularVelocity)) / gaLanes(30.0f);
    const gaLanes angle = lanesSelect(lanesAbs(turned) > gaLanes(6.28318f),
                                      turned - lanesRound(turned * gaLanes(0.15915507f)) * gaLanes(6.28318f), turned);
    float o[14][4];
    before.store(o[12]), angle.store(o[13]);
    centre.x.store(o[0]), centre.y.store(o[1]), centre.z.store(o[2]);
    ax.x.store(o[3]), ax.y.store(o[4]), ax.z.store(o[5]);
    ay.x.store(o[6]), ay.y.store(o[7]), ay.z.store(o[8]);
    sy.x.store(o[9]), sy.y.store(o[10]), sy.z.store(o[11]);

    const enContactSummary* contact = car->chassis->contact;
    const float unturned = contact ? 1.0f - std::fabs(enDot(x, contact->impactNormal)) : 1.0f;
    enBroker& broker = enBroker::instance();
    for (int32_t i = 0; i < 4; ++i) {
        gaVehicleWheel& wheel = *w[i];
        float steer = wheel.front ? -(wheel.steerOffset + wheel.toeSteerAngle) : 0.0f;
        if (contact) steer *= unturned;
        wheel.previousVisualAngle = o[12][i];
        wheel.visualAngle = o[13][i];
        const enVector3 c{o[0][i], o[1][i], o[2][i]};
        if (!wheel.wheelKey.isNull()) {
            const bool straight = steer == 0.0f;
            const float cs = straight ? 1.0f : std::cos(steer), sn = straight ? steer : std::sin(steer);
            broker.setAxesMatrix(wheel.wheelKey, x * cs + z * sn, u, z * cs - x * sn, c);
        }
        if (!wheel.axleKey.isNull())
            broker.setAxesMatrix(wheel.axleKey, {o[3][i], o[4][i], o[5][i]}, {o[6][i], o[7][i], o[8][i]}, z, c);
        if (!wheel.springKey.isNull()) broker.setAxesMatrix(wheel.springKey, x, {o[9][i], o[10][i], o[11][i]}, z, c);
    }
}

void gaWheelTransformSource::interpolate(const void* part, float factor, const enMatrix44& previous, enMatrix44& out) {
    if (!part || !wheel) return;
    const en3d* part3d = static_cast<const en3d*>(part);
    interpolateTransform(previous, part3d->transform, factor, out);
    const float spin = gaClamp(wheel->angularVelocity, -24.0f, 24.0f);
    const float a = wheel->previousVisualAngle + spin * 0.033333335f * factor;
    const float c = std::cos(a), s = std::sin(a);
    const enVector3 y = out.row(1), z = out.row(2);
    const enVector3 ny = y * c + z * s;
    const enVector3 nz = z * c - y * s;
    out.m[1][0] = ny.x, out.m[1][1] = ny.y, out.m[1][2] = ny.z;
    out.m[2][0] = nz.x, out.m[2][1] = nz.y, out.m[2][2] = nz.z;
}
