// enFrictionStage: one contact per pair of bodies gets friction; every contact applies and records its summaries.
#include "engine/physics/enFrictionStage.h"

#include <cmath>

#include "engine/physics/enContact.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enContactScratch.h"
#include "engine/physics/enImpulseSolver.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"

namespace {
// The force that would stop a body's point within one step of this length...
constexpr float kStopTime = 0.033333335f;
// ...of which this share is allowed, so friction never reverses the motion.
constexpr float kStopShare = 0.75f;
// Below this the tangential speed has no direction.
constexpr float kNoDirection = 1e-6f;
// Parallel edges have no cross product to turn the normal with.
constexpr float kParallelEdges = 1e-6f;

enVector3 pointVelocity(const enRigidBody& b, const enVector3& r) { return b.velocity + enCross(b.angularVelocity, r); }

enVector3 pointAcceleration(const enRigidBody& b, const enVector3& r) {
    const enVector3 alpha = enMul(b.worldInverseInertia, b.appliedTorque + b.contactTorque +
                                                            enCross(b.angularMomentum, b.angularVelocity));
    return (b.appliedForce + b.contactForce) * b.inverseMass + enCross(alpha, r) +
           enCross(b.angularVelocity, enCross(b.angularVelocity, r));
}

// The friction force on one body: against its own point's tangential velocity, capped and clamped to its weight.
enVector3 bodyFriction(const enRigidBody& b, const enVector3& r, const enVector3& n, float normalForce) {
    const enVector3 v = pointVelocity(b, r);
    const enVector3 t = v - n * enDot(v, n);
    const float speed = enLength(t);
    const float cap = std::fabs(b.mass * speed / kStopTime * kStopShare);
    float f = std::fmin(std::fabs(normalForce), cap) * (normalForce > 0.0f ? 1.0f : -1.0f);
    const float weight = b.mass * b.gravity;
    f = std::fmax(-std::fabs(weight), std::fmin(f, std::fabs(weight)));
    if (speed < kNoDirection) return enVector3{};
    return (t * (1.0f / speed)) * -f;
}
}  // namespace

float enFrictionStage::normalAcceleration(const enContact& c) {
    const enRigidBody& a = *c.bodyA;
    const enRigidBody& b = *c.bodyB;
    const enVector3 rA = c.point - a.position;
    const enVector3 rB = c.point - b.position;
    enVector3 nDot{};
    if (c.kind == enContact::EDGE_EDGE) {
        const enVector3 ea2 = enCross(a.angularVelocity, c.edgeA);
        const enVector3 eb2 = enCross(b.angularVelocity, c.edgeB);
        const enVector3 z = enCross(ea2, c.edgeB) + enCross(c.edgeA, eb2);
        const float len = enLength(enCross(c.edgeA, c.edgeB));
        if (len > kParallelEdges) nDot = (z - c.normal * enDot(z, c.normal)) * (1.0f / len);
    } else {
        nDot = enCross(b.angularVelocity, c.normal);
    }
    return 2.0f * enDot(nDot, pointVelocity(a, rA) - pointVelocity(b, rB)) +
           enDot(c.normal, pointAcceleration(a, rA) - pointAcceleration(b, rB));
}

void enFrictionStage::frictionForces(enContact& c) {
    const float a = normalAcceleration(c);
    const float k = enImpulseSolver::response(c, c);
    float normalForce = 0.0f;
    // Two immovable bodies have no response to divide by.
    if (a < 0.0f && k > 0.0f) normalForce = -a / k * c.friction;
    if (!std::isfinite(normalForce)) normalForce = 0.0f;
    const enVector3 rA = c.point - c.bodyA->position;
    const enVector3 rB = c.point - c.bodyB->position;
    const enVector3 fA = bodyFriction(*c.bodyA, rA, c.normal, normalForce);
    c.addForceA(fA);
    c.addTorqueA(enCross(rA, fA));
    const enVector3 fB = bodyFriction(*c.bodyB, rB, c.normal, normalForce);
    c.addForceB(fB);
    c.addTorqueB(enCross(rB, fB));
}

void enFrictionStage::run(enContactList& list, enContactScratch& scratch) {
    std::vector<enContact*>& contacts = list.contacts();
    scratch.contacts() = contacts;
    const size_t count = contacts.size();
    for (size_t i = 0; i < count; ++i) {
        enContact* c = contacts[i];
        if (!c) continue;
        c->clearChanges();
        if (c->contactClass == enContact::COLLIDING) {
            frictionForces(*c);
            list.removeLaterSamePair(i);
        }
        c->apply();
        list.recordSummaries(*c);
    }
    contacts = scratch.contacts();
}
