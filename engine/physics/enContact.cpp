// enContact: the relative normal velocity and the application of the accumulated changes.
#include "engine/physics/enContact.h"

#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"

namespace {
// The spin's share is measured from b.position: an angular velocity of (0, 0, 2) and a point one
// unit along x from it add (0, 2, 0) to the body's velocity.
enVector3 pointVelocity(const enRigidBody& b, const enVector3& p) {
    return b.velocity + enCross(b.angularVelocity, p - b.position);
}

void applyTo(enRigidBody& b, const enVector3& dp, const enVector3& dv, const enVector3& dw, const enVector3& f,
             const enVector3& t) {
    b.position = b.position + dp;
    b.velocity = b.velocity + dv;
    // Momentum is derived from the velocity just written, so this has to come after the velocity
    // change.
    b.linearMomentum = b.velocity * b.mass;
    b.setAngularVelocity(b.angularVelocity + dw);
    b.contactForce = b.contactForce + f;
    b.contactTorque = b.contactTorque + t;
}
}  // namespace

float enContact::normalVelocity() const {
    return enDot(normal, pointVelocity(*bodyA, point) - pointVelocity(*bodyB, point));
}

void enContact::clearChanges() {
    positionChangeA = positionChangeB = enVector3{};
    velocityChangeA = velocityChangeB = enVector3{};
    angularVelocityChangeA = angularVelocityChangeB = enVector3{};
    forceA = forceB = enVector3{};
    torqueA = torqueB = enVector3{};
}

void enContact::addVelocityChangesA(const enVector3& v, const enVector3& w) {
    // The caller passes a whole new velocity, but only its difference from the body's present one
    // is kept, and the body does not move until apply. On a body at speed 2, calls with 5 and then
    // 3 accumulate 3 + 1, so apply leaves it at 6.
    velocityChangeA = velocityChangeA + (v - bodyA->velocity);
    angularVelocityChangeA = angularVelocityChangeA + (w - bodyA->angularVelocity);
}

void enContact::addVelocityChangesB(const enVector3& v, const enVector3& w) {
    velocityChangeB = velocityChangeB + (v - bodyB->velocity);
    angularVelocityChangeB = angularVelocityChangeB + (w - bodyB->angularVelocity);
}

void enContact::apply() {
    // The accumulators are not zeroed here, so a second apply without clearChanges between would
    // add the same changes again.
    applyTo(*bodyA, positionChangeA, velocityChangeA, angularVelocityChangeA, forceA, torqueA);
    applyTo(*bodyB, positionChangeB, velocityChangeB, angularVelocityChangeB, forceB, torqueB);
}
