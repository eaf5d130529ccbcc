// gaVehicleDynamics: the fixed order of a car's stages, the force sum on the chassis, the scrub of hard impacts,
// and the immersion of the hull in water and sand.
#include "gaPhysicsManager/gaVehicleDynamics.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <xmmintrin.h>
#include <vector>

#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enContact.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/physics/enSurfaceProbe.h"
#include "gaPhysicsManager/gaDifferential.h"
#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"
#include "gaPhysicsManager/gaTyreForces.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleMath.h"
#include "gaPhysicsManager/gaWheelLanes.h"
#include "game/race/gaFrontendData.h"

namespace {
// An impact faster than this (m/s) scrubs speed off the car.
constexpr float kScrubImpactSpeed = 2.0f;
// A head-on impact keeps 1 - this of the speed.
constexpr float kHeadOnScrub = 0.15f;
constexpr float kBelowPlane = -0.0001f;

struct SharedLists {
    std::vector<enSegmentQuery> probes;
    std::vector<enSurfaceHit> hits;
    std::vector<enVector3> points;
};
SharedLists& shared() {
    static SharedLists lists;
    return lists;
}

enEgg* landscapeOf(gaVehicle& car) {
    if (!car.landscape && !car.landscapeName.isNull())
        car.landscape = enEggManager::instance().findByName(car.landscapeName);
    return car.landscape;
}

// Small components of the up axis are dropped so that a level car pushes exactly along the world axes.
enVector3 cleanUp(const enVector3& u) {
    const enVector3 c{std::fabs(u.x) < 0.001f ? 0.0f : u.x, std::fabs(u.y) < 0.001f ? 0.0f : u.y,
                      std::fabs(u.z) < 0.001f ? 0.0f : u.z};
    const float length = enLength(c);
    return length < 1e-6f ? enVector3{} : c * (1.0f / length);
}
}  // namespace

void gaVehicleDynamics::registerParts(gaVehicle& car) {
    enRigidBodySystem& system = *car.bodySystem;
    enRigidBody& body = car.body();
    body.index = system.addBody(&body, &gaVehicleDynamics::chassisForceCallback, &car);
    // The wheels and the drivetrain take their forces from the chassis evaluation: no callback of their own.
    for (gaVehicleWheel* w : car.wheels) w->index = system.addBody(w, nullptr, &car);
    car.drivetrain->index = system.addBody(car.drivetrain.get(), nullptr, &car);
}

void gaVehicleDynamics::removeParts(gaVehicle& car) {
    enRigidBodySystem& system = *car.bodySystem;
    system.removeBody(&car.body());
    for (gaVehicleWheel* w : car.wheels) system.removeBody(w);
    system.removeBody(car.drivetrain.get());
}

void gaVehicleDynamics::reserveProbeRoom() {
    std::vector<enSegmentQuery>& probes = shared().probes;
    probes.reserve(probes.capacity() + 4);
}

void gaVehicleDynamics::reserveSharedLists(int32_t probes, int32_t hits, int32_t points) {
    SharedLists& lists = shared();
    lists.probes.reserve(size_t(probes > 0 ? probes : 0));
    lists.hits.reserve(size_t(hits > 0 ? hits : 0));
    lists.points.reserve(size_t(points > 0 ? points : 0));
}

void gaVehicleDynamics::prepare(gaVehicle& car) {
    enRigidBody& body = car.body();
    enEgg* landscape = landscapeOf(car);
    gaVehicleWheel* const* wheels = car.wheels;
    gaVehicleWheel::updateWorldPositions(wheels);
    if (car.PlayerType != 5) gaVehicleWheel::detectSurfaces(wheels, landscape);

    std::vector<enSegmentQuery>& probes = shared().probes;
    probes.resize(4);
    for (int32_t i = 0; i < 4; ++i) {
        enSegmentQuery& q = probes[size_t(i)];
        enVector3 from, to;
        car.wheels[i]->probeSegment(body.upAxis, from, to);
        q.set(&from.x, &to.x);
        q.clearHit();
    }
    enSceneQuery& scene = *enCollisionQuery::instance().sceneQuery;
    scene.firstHits(probes, landscape);
    gaVehicleWheel::takeProbeResults(wheels, probes.data(), body.upAxis);
    for (gaVehicleWheel* w : car.wheels) w->takeSurfaceGrip();

    enEgg* entity = car.findEntity();
    enEntityCollision* collision = entity ? scene.entityCollision(entity) : nullptr;
    car.chassis->hullDragForce = car.chassis->hullDragTorque = enVector3{};
    if (collision)
        computeHullDrag(collision, car.chassis->hullDragForce, car.chassis->hullDragTorque, car.chassis->dragCoeff);

    // Water and sand are both looked for under one test point, as far below the centre as the hull's bounding
    // sphere reaches: one probe serves both.
    const gaSurfaceTypeIds& ids = gaSurfaceTypeIds::instance();
    std::vector<enSurfaceHit>& hits = shared().hits;
    hits.clear();
    enVector3 test{};
    if (collision && (ids.water >= 0 || ids.sands >= 0)) {
        const float reach = collision->sphere() ? collision->sphere()->radius : 0.0f;
        test = body.position - enVector3{0.0f, reach, 0.0f};
        enSurfaceProbe::instance().probe(landscape, test, hits);
    }
    immersion(car, car.chassis->water, ids.water, entity, collision, test, hits);
    immersion(car, car.chassis->sand, ids.sands, entity, collision, test, hits);
    car.handlingMode = gaFrontendData::instance().getHandling();
}

void gaVehicleDynamics::immersion(gaVehicle& car, gaImmersion& record, int32_t surface, enEgg* entity,
                                  enEntityCollision* collision, const enVector3& test,
                                  const std::vector<enSurfaceHit>& hits) {
    record.immersed = false;
    record.points.clear();
    record.velocities.clear();
    if (surface < 0) return;  // the table has no such surface
    if (!collision) return;
    enSceneQuery& scene = *enCollisionQuery::instance().sceneQuery;
    const enRigidBody& body = car.body();
    bool found = false;
    float best = 0.0f;
    enVector3 normal{};
    float offset = 0.0f;
    for (const enSurfaceHit& hit : hits) {
        if (hit.surfaceIndex != surface) continue;
        const enVector3 n =
            gaNormalizeOrZero(enCross(hit.corners[1] - hit.corners[0], hit.corners[2] - hit.corners[0]));
        const float d = enDot(n, test - hit.corners[0]);
        if (!(d <= kBelowPlane)) continue;
        if (found && !(-d < best)) continue;
        found = true;
        best = -d;
        normal = n;
        offset = -enDot(n, hit.corners[0]);
    }
    if (!found) return;
    std::vector<enVector3>& points = shared().points;
    points.clear();
    if (!scene.crossSection(entity, normal, offset, points)) return;
    record.immersed = true;
    record.planeNormal = normal;
    record.values = {best, offset, normal.y};
    for (const enVector3& p : points) {
        enVector3 v = body.velocity + enCross(body.angularVelocity, p - body.position);
        const float into = enDot(v, normal);
        if (into < 0.0f) v = v - normal * (2.0f * into);  // reflected off the surface
        record.points.push_back(p);
        record.velocities.push_back(v);
    }
}

void gaVehicleDynamics::applyControls(gaVehicle& car) {
    car.readControls();
    gaVehicleControlState& c = *car.controlState;
    for (gaVehicleWheel* w : car.wheels) {
        w->setInputs(c.steering, c.brake, c.handbrake);
        if (c.tyreSetCounter != w->lastTyreSetCounter) {
            w->lastTyreSetCounter = c.tyreSetCounter;
            w->loadTyres();
        }
    }
    car.drivetrain->runGearbox(c.gearUp, c.gearDown, c.holdGears, c.reverse, c.throttle, c.brake);
}

void gaVehicleDynamics::step(gaVehicle& car, float dt, bool gather, bool handBack) {
    gaVehicleWheel* const* w = car.wheels;
    // The normal model's evaluations take what stays the same through the step from lanes gathered once.
    const bool lanes = car.handlingMode == 0 && w[0] && w[1] && w[2] && w[3];
    gaWheelStepLanes& step = car.stepLanes;
    if (lanes) {
        // Once a frame: between the sub-steps only the chassis and the free bodies move (contacts, their solving,
        // the bodies' own steps); no wheel setting, candidate, input, tyre record or control is written, and the
        // contact point the lanes start from is the candidate after a step's first evaluation, in the wheel and
        // in the lanes alike. The frame's controls and probes, which write them, run before its first sub-step.
        if (gather) {
            gaVehicleWheel::gatherStepLanes(w, step);
            gaTyreForces::gatherStepLanes(car, step);
        }
        step.evaluations = 0;
        step.held = true;
        step.laterSubStep = !gather;
    }
    car.bodySystem->integrate(0.0f, dt, 1);
    if (!lanes) return;
    step.held = false;
    if (handBack && step.evaluations > 0) gaVehicleWheel::takeStepLanes(w, step);
}

namespace {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(enRigidBody, appliedTorque) == offsetof(enRigidBody, appliedForce) + 3 * sizeof(float) &&
                  sizeof(enVector3) == 3 * sizeof(float),
              "the applied torque follows the applied force");
#pragma GCC diagnostic pop

// What the chassis force takes from the body and the chassis alone: the cleaned up axis, the down-force and air
// drag along it and along the forward axis, and the weight.
struct ChassisTerms {
    enVector3 up, downForce, airDrag;
    float weight;
};
ChassisTerms chassisTerms(const enRigidBody& b, const gaVehicleChassis& chassis) {
    ChassisTerms terms;
    terms.up = cleanUp(b.upAxis);
    terms.weight = b.gravity * b.mass;
    const float s = enDot(b.forwardAxis, b.velocity);
    float downForce = 0.0f;
    // Down-force grows from the minimum speed to the maximum; a car with no maximum has none.
    if (chassis.maxDownForceSpeed > 0.0f) {
        const float speed = gaClamp(std::fabs(s), chassis.minDownForceSpeed, chassis.maxDownForceSpeed);
        const float level = b.upAxis.y > 0.0f ? b.upAxis.y : 0.0f;
        downForce = level * ((speed - chassis.minDownForceSpeed) * gaSign(s) / chassis.maxDownForceSpeed) *
                    chassis.downForceCoeff * terms.weight;
    }
    const float airDrag = chassis.dragCoeff * s * s;  // along -z, also while reversing
    terms.downForce = terms.up * downForce;
    terms.airDrag = b.forwardAxis * airDrag;
    return terms;
}

// The four wheels' values the force sum takes, lane by lane.
struct WheelShareLanes {
    gaLanes3 worldPosition, pointVelocity, contactNormal, lateralForce, longitudinalForce;
    gaLanes radius, suspensionForce, bumpPenetration, approachSpeed;
    gaLanes stiffness, damping, retardation, offsetLat, offsetLong, offsetVert;
};

// The four wheels' shares lane by lane, then summed wheel after wheel, as one wheel at a time would, and with the
// chassis terms onto the body.
[[gnu::always_inline]] inline void applyForces(enRigidBody& b, const ChassisTerms& terms, const WheelShareLanes& l) {
    const enVector3& up = terms.up;
    const gaLanes3 u{gaLanes(up.x), gaLanes(up.y), gaLanes(up.z)};
    const gaLanes3 position{gaLanes(b.position.x), gaLanes(b.position.y), gaLanes(b.position.z)};
    const gaLanes3 base = l.worldPosition - u * l.radius - position;
    const gaLanes3& lat = l.lateralForce;
    const gaLanes3& lon = l.longitudinalForce;
    const gaLanes3 spring = u * l.suspensionForce;
    const gaLanes3 radial = l.contactNormal * (l.bumpPenetration * l.stiffness - l.approachSpeed * l.damping);
    const gaLanes3 drag = l.pointVelocity * l.retardation;
    // Each wheel's share is summed on its own first: the two wheels of an axle then cancel exactly where
    // they mirror each other, and a car going straight does not pick up a turn from rounding.
    const gaLanes3 applied = lat + lon + spring + radial;
    const gaLanes3 wheelForce = applied + drag;
    // r(h) x F summed over the four forces applied at r(h) = base + u' h, taken apart into two products.
    const gaLanes3 wheelTorque =
        lanesCross(base, applied) + lanesCross(u, lat * l.offsetLat + lon * l.offsetLong + spring * l.offsetVert);
    // Summed from zero wheel after wheel, each wheel's force and torque x in one row and its torque y and z in
    // another; the chassis terms then come off the force, and the torque x lane loses zeros (x - 0 is x).
    __m128 a0 = wheelForce.x.v, a1 = wheelForce.y.v, a2 = wheelForce.z.v, a3 = wheelTorque.x.v;
    __m128 b0 = wheelTorque.y.v, b1 = wheelTorque.z.v, b2 = _mm_setzero_ps(), b3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(a0, a1, a2, a3);
    _MM_TRANSPOSE4_PS(b0, b1, b2, b3);
    const __m128 zero = _mm_setzero_ps();
    const __m128 forceAndTorqueX = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(zero, a0), a1), a2), a3);
    const __m128 torqueYZ = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_add_ps(zero, b0), b1), b2), b3);
    const __m128 onBody = _mm_sub_ps(
        _mm_sub_ps(_mm_sub_ps(forceAndTorqueX, _mm_setr_ps(terms.downForce.x, terms.downForce.y, terms.downForce.z, 0.0f)),
                   _mm_setr_ps(terms.airDrag.x, terms.airDrag.y, terms.airDrag.z, 0.0f)),
        _mm_setr_ps(0.0f, terms.weight, 0.0f, 0.0f));
    _mm_storeu_ps(&b.appliedForce.x, onBody);  // the force and the torque's x
    _mm_storel_pi(reinterpret_cast<__m64*>(&b.appliedTorque.y), torqueYZ);
}

// sumForces from a step's lanes and the evaluation's, the tyre forces in them, with the chassis terms worked out
// beforehand.
[[gnu::always_inline]] inline void sumStepForces(gaVehicle& car, const ChassisTerms& terms,
                                                 const gaWheelEvaluationLanes& e, const gaWheelStepLanes& step) {
    WheelShareLanes l;
    l.worldPosition = e.worldPosition, l.pointVelocity = e.pointVelocity, l.contactNormal = e.contactNormal;
    l.lateralForce = e.lateralForce, l.longitudinalForce = e.longitudinalForce;
    l.radius = e.radius, l.suspensionForce = e.suspensionForce;
    l.bumpPenetration = e.bumpPenetration, l.approachSpeed = e.approachSpeed;
    l.stiffness = step.inflationStiffness, l.damping = step.inflationDamping, l.retardation = step.retardation;
    l.offsetLat = step.offsetLat, l.offsetLong = step.offsetLong, l.offsetVert = step.offsetVert;
    applyForces(car.body(), terms, l);
}
}  // namespace

namespace {
// The stages of one evaluation, handing their four-wheel values on in lanes as well as through the wheels.
void evaluateStages(gaVehicle& car, float dt, gaWheelEvaluationLanes& lanes, gaWheelStepLanes* step) {
    gaVehicleWheel* const* w = car.wheels;
    const gaVehicleControlState& c = *car.controlState;
    gaDifferential& differential = *car.drivetrain->differential;
    ChassisTerms terms;
    if (step) {
        // Brakes, handbrake and settings change only between frames (the controls run once a frame, before its
        // first sub-step): a later sub-step keeps what the first one took.
        differential.holdStepValues(w, step->evaluations, step->laterSubStep);
        // The wheel stages of a step read the body and the step's lanes and write the evaluation's lanes, none of
        // which the drivetrain reads or writes: in one pass and first, their chain of roots and divisions starts
        // as soon as the body's values are there.
        gaVehicleWheel::updateStepStages(w, dt, lanes, *step);
        // The force sum's terms of the body alone, here where their root and division run in the shadow of the
        // wheel stages' chain: neither the drivetrain nor the tyre model writes the chassis body or the chassis.
        if (step->evaluations != 0) terms = chassisTerms(car.body(), *car.chassis);
        car.drivetrain->evaluate(c.reverse ? 1.0f : c.throttle);  // reverse runs at full throttle
    } else {
        gaVehicleWheel::updateWorldPositions(w, &lanes, step);
        car.drivetrain->evaluate(c.reverse ? 1.0f : c.throttle);
        gaVehicleWheel::updateContactsAndSuspensions(w, dt, &lanes, step);
        gaVehicleWheel::updateToesAndSteers(w, lanes, step);
    }
    if (car.handlingMode != 0)
        gaTyreForces::handlingTyreForces(car, dt, car.handlingMode);
    else
        gaTyreForces::normalTyreForces(car, dt, &lanes, step);
    differential.releaseStepValues();
    // A step's first evaluation is followed by a second at the same time, which sets the chassis force and
    // torque again before anything but the chassis derivative into k1, which it overwrites, has read them.
    // Its wheels take their candidates last: neither the drivetrain nor the tyre model with lanes reads the
    // contacts, and the step's lanes start the compression rate from them only from the next evaluation on.
    if (step) {
        if (step->evaluations == 0) {
            gaVehicleWheel::takeCandidates(w, *step);
            return;
        }
        if (lanes.haveForces) [[likely]] {  // a step's normal model always leaves its forces in the lanes
            sumStepForces(car, terms, lanes, *step);
            return;
        }
    }
    gaVehicleDynamics::sumForces(car, &lanes, step);
}
}  // namespace

void gaVehicleDynamics::chassisForceCallback(void* data, enDynamicBody* body, float time, float dt) {
    (void)body;
    (void)time;
    gaVehicle& car = *static_cast<gaVehicle*>(data);
    gaWheelStepLanes& step = car.stepLanes;
    if (step.held) {
        evaluateStages(car, dt, step.evaluation, &step);
        ++step.evaluations;
        return;
    }
    // Outside a step the step's evaluation lanes are free: scratch for this evaluation.
    evaluateStages(car, dt, step.evaluation, nullptr);
}

void gaVehicleDynamics::sumForces(gaVehicle& car, const gaWheelEvaluationLanes* given, const gaWheelStepLanes* step) {
    enRigidBody& b = car.body();
    const ChassisTerms terms = chassisTerms(b, *car.chassis);
    gaVehicleWheel* const* w = car.wheels;
    const auto lanes = [w](float gaVehicleWheel::*field) {
        return gaLanes(w[0]->*field, w[1]->*field, w[2]->*field, w[3]->*field);
    };
    const auto lanes3 = [w](enVector3 gaVehicleWheel::*field) {
        const enVector3 &a = w[0]->*field, &b = w[1]->*field, &c = w[2]->*field, &d = w[3]->*field;
        return gaLanes3{gaLanes(a.x, b.x, c.x, d.x), gaLanes(a.y, b.y, c.y, d.y), gaLanes(a.z, b.z, c.z, d.z)};
    };
    WheelShareLanes l;
    if (step) {
        l.stiffness = step->inflationStiffness, l.damping = step->inflationDamping, l.retardation = step->retardation;
        l.offsetLat = step->offsetLat, l.offsetLong = step->offsetLong, l.offsetVert = step->offsetVert;
    } else {
        gaTyreForces::inflationLanes(w, l.stiffness, l.damping, l.retardation);
        l.offsetLat = lanes(&gaVehicleWheel::offsetLat);
        l.offsetLong = lanes(&gaVehicleWheel::offsetLong);
        l.offsetVert = lanes(&gaVehicleWheel::offsetVert);
    }
    l.worldPosition = given ? given->worldPosition : lanes3(&gaVehicleWheel::worldPosition);
    l.radius = given ? given->radius : lanes(&gaVehicleWheel::radius);
    const bool forces = given && given->haveForces;
    l.lateralForce = forces ? given->lateralForce : lanes3(&gaVehicleWheel::lateralForce);
    l.longitudinalForce = forces ? given->longitudinalForce : lanes3(&gaVehicleWheel::longitudinalForce);
    l.suspensionForce = given ? given->suspensionForce : lanes(&gaVehicleWheel::suspensionForce);
    l.contactNormal = given ? given->contactNormal : lanes3(&gaVehicleWheel::contactNormal);
    l.bumpPenetration = given ? given->bumpPenetration : lanes(&gaVehicleWheel::bumpPenetration);
    l.approachSpeed = given ? given->approachSpeed : lanes(&gaVehicleWheel::approachSpeed);
    l.pointVelocity = given ? given->pointVelocity : lanes3(&gaVehicleWheel::pointVelocity);
    applyForces(b, terms, l);
}

void gaVehicleDynamics::postStep(gaVehicle& car) {
    const enContactSummary* contact = car.chassis->contact;
    if (!contact || !(std::fabs(contact->impactNormalVelocity) > kScrubImpactSpeed)) return;
    enRigidBody& b = car.body();
    const enVector3 direction = enVector3::normalizeOrZero(b.savedVelocity, 1e-12);
    const float f = gaClamp((enDot(contact->impactNormal, direction) + 1.0f) / 2.0f, 0.0f, 1.0f);
    const float k = 1.0f - (1.0f - f) * kHeadOnScrub;
    car.drivetrain->scaleSpeed(k);
    for (gaVehicleWheel* w : car.wheels) w->angularVelocity *= k;
    b.velocity = b.velocity * k;
    b.linearMomentum = b.velocity * b.mass;
}

bool gaVehicleDynamics::restTest(const gaVehicle& car) {
    if (!car.chassis || !car.chassis->body || !car.chassis->contact) return false;
    int32_t standing = 0;
    for (const gaVehicleWheel* w : car.wheels)
        if (w->compression > -w->maxDroop) ++standing;
    if (standing < 3) return true;  // off its wheels: nothing will move it by itself
    if (!car.controlState || car.controlState->throttle == 0.0f) return false;
    const enRigidBody& b = car.body();
    float push = 0.0f;
    for (const gaVehicleWheel* w : car.wheels) push += std::fabs(enDot(w->longitudinalForce, b.forwardAxis));
    return push < 0.1f * b.mass * b.gravity;
}

void gaVehicleDynamics::sleepWhole(gaVehicle& car, bool asleep) {
    car.body().inactive = asleep;
    for (gaVehicleWheel* w : car.wheels) w->inactive = asleep;
    car.drivetrain->inactive = asleep;
    if (!asleep) return;
    for (gaVehicleWheel* w : car.wheels) w->angularVelocity = 0.0f;
    car.drivetrain->gear = gaDrivetrain::FIRST;
    car.drivetrain->angularMomentum = 0.0f;
    car.drivetrain->angularVelocity = 0.0f;
}

void gaVehicleDynamics::clearFrameCaches(gaVehicle& car) {
    car.entity = nullptr;
    car.landscape = nullptr;
    car.body().entity = nullptr;
    for (gaVehicleWheel* w : car.wheels) w->wheelEntity = nullptr;
}

void gaVehicleDynamics::publish(gaVehicle& car) {
    if (!(car.PlayerType == 5 && car.body().inactive)) car.body().publishState();
    gaVehicleWheel::wheelVisuals(car.wheels);
}

float gaVehicleDynamics::revFraction(const gaVehicle& car) {
    if (!car.drivetrain || !(car.drivetrain->maxSpeed > 0.0f)) return 0.0f;
    return gaClamp(car.drivetrain->angularVelocity / car.drivetrain->maxSpeed, 0.0f, 1.0f);
}
