// One touching point between two bodies, with the changes the contact stages accumulate before applying them.
#pragma once
#include <cstdint>

#include "engine/core/enVector3.h"

class enRigidBody;

class enContact {
public:
    enum Class : int32_t { UNDECIDED = 0, COLLIDING = 1, RESTING = 3, SEPARATING = 4 };
    enum Kind : int32_t { VERTEX_FACE = 0, EDGE_EDGE = 1 };

    /// n · (vA(p) − vB(p)); negative when the bodies approach.
    float normalVelocity() const;
    /// Zeroes the ten accumulators.
    void clearChanges();
    /// Moves the accumulators into both bodies (position, velocity, angular velocity, contact force and torque).
    void apply();

    void addPositionChangeA(const enVector3& v) { positionChangeA = positionChangeA + v; }
    void addPositionChangeB(const enVector3& v) { positionChangeB = positionChangeB + v; }
    void addVelocityChangesA(const enVector3& newVelocity, const enVector3& newAngularVelocity);
    void addVelocityChangesB(const enVector3& newVelocity, const enVector3& newAngularVelocity);
    void addForceA(const enVector3& f) { forceA = forceA + f; }
    void addForceB(const enVector3& f) { forceB = forceB + f; }
    void addTorqueA(const enVector3& t) { torqueA = torqueA + t; }
    void addTorqueB(const enVector3& t) { torqueB = torqueB + t; }

    enVector3 point{};
    enVector3 normal{};  // unit, from body B towards body A
    float timeValue = 0.0f;
    float depth = 0.0f;
    float restitution = 0.0f;
    float friction = 0.0f;
    int32_t kind = VERTEX_FACE;
    enVector3 edgeA{};
    enVector3 edgeB{};
    int32_t userValueA = -1;
    int32_t userValueB = -1;
    enRigidBody* bodyA = nullptr;
    enRigidBody* bodyB = nullptr;
    enVector3 positionChangeA{}, positionChangeB{};
    enVector3 velocityChangeA{}, velocityChangeB{};
    enVector3 angularVelocityChangeA{}, angularVelocityChangeB{};
    enVector3 forceA{}, forceB{};
    enVector3 torqueA{}, torqueB{};
    float normalVelocityValue = 0.0f;  // written by the classification
    int32_t contactClass = UNDECIDED;
    bool droppable = true;
};

/// Per body and sub-step: the hardest impact and the largest contact force.
struct enContactSummary {
    void reset() { *this = enContactSummary(); }

    enRigidBody* body = nullptr;
    enVector3 impactPoint{};
    enVector3 impactNormal{};
    int32_t impactUserValueA = -1;
    int32_t impactUserValueB = -1;
    float impactNormalVelocity = 0.0f;
    enVector3 forcePoint{};
    enVector3 forceNormal{};
    int32_t forceUserValueA = -1;
    int32_t forceUserValueB = -1;
    enVector3 force{};
};
