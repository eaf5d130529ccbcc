// A free rigid body: 13 state floats (position, orientation w x y z, linear and angular momentum) and what derives from them.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enMatrix33.h"
#include "engine/core/enName.h"
#include "engine/core/enQuat.h"
#include "engine/core/enVector3.h"
#include "engine/physics/enDynamicBody.h"

class enEgg;
class enEntityCollision;
class enRigidBodySystem;

class enRigidBody : public enDynamicBody {
public:
    static constexpr int32_t kStateSize = 13;

    /// The transform key is made only when the entity manager knows an entity of that name now.
    explicit enRigidBody(enName entityName = enName());
    ~enRigidBody() override;
    enRigidBody(const enRigidBody&) = delete;
    enRigidBody& operator=(const enRigidBody&) = delete;

    // Final and inline: a rigid-body system calls them directly for a body of this form.
    void derivative(float* out) final;
    void getState(float* out) const final;
    /// Copies the state in and re-derives everything from it.
    void setState(const float* in) final;
    /// A unit body at the origin: active, mass 1, identity inertia, gravity 9.81.
    void initialise() override;

    void updateDerived();
    /// updateDerived but for the world inverse inertia, which keeps its value: for an integrator's inner stages.
    void updateStageDerived();
    /// setState with updateStageDerived.
    void setStageState(const float* in);
    /// Sets ω exactly and makes the angular momentum agree with it.
    void setAngularVelocity(const enVector3& w);
    /// Sets the angular momentum exactly and derives ω from it through the world inverse inertia.
    void setAngularMomentum(const enVector3& l);
    /// Keeps the pose; zero inverse mass and inertia, no motion, inactive.
    void makeImmovable();
    /// Mass from the saved mass; the inertia matrices are the caller's to set again.
    void makeMovable();
    /// Puts a slow body back at the saved pose and makes it inactive; a faster one has its rest counter cleared.
    void restHold();
    /// Writes the entity transform (row-vector form) under the transform key.
    void publishState() const;
    /// Gives the body a one-body system of its own with the gravity callback.
    void createSystem(int32_t scheme);
    enRigidBodySystem* ownSystem() const { return m_ownSystem.get(); }

    /// The default force callback: gravity on the mass.
    static void gravityCallback(void* data, enDynamicBody* body, float time, float step);

    float gravity = 0.0f;
    float mass = 0.0f;
    float inverseMass = 0.0f;
    float savedMass = 0.0f;
    float savedInverseMass = 0.0f;
    enMatrix33 bodyInertia;
    enMatrix33 bodyInverseInertia;
    enMatrix33 worldInverseInertia;
    enVector3 centreOfMassOffset{};
    enVector3 position{};
    enQuat orientation{1, 0, 0, 0};
    enMatrix33 rotation;
    enVector3 upAxis{0, 1, 0};
    enVector3 sideAxis{1, 0, 0};
    enVector3 forwardAxis{0, 0, 1};
    enVector3 linearMomentum{};
    enVector3 angularMomentum{};
    enVector3 velocity{};
    enVector3 angularVelocity{};
    enQuat savedOrientation{1, 0, 0, 0};
    enVector3 savedPosition{};
    enMatrix33 savedRotation;
    enVector3 savedVelocity{};
    enVector3 savedAngularVelocity{};
    enVector3 appliedForce{};
    enVector3 appliedTorque{};
    enVector3 contactForce{};
    enVector3 contactTorque{};
    float restitution = 0.0f;
    float friction = 0.0f;
    int32_t restCounter = 0;
    bool movable = false;
    int32_t surfaceIndex = -1;
    enName entityName;
    enEgg* entity = nullptr;  // looked up by the physics manager, kept while the name index is unchanged
    enName transformKey;      // 0 when no entity of the name existed at construction

private:
    /// The 13 state floats into their fields, as getState lays them out; nothing derived.
    void takeState(const float* in);
    void axesFromRotation();
    template <bool withWorldInertia>
    void derive();

    std::unique_ptr<enRigidBodySystem> m_ownSystem;
};

inline void enRigidBody::getState(float* out) const {
    out[0] = position.x;
    out[1] = position.y;
    out[2] = position.z;
    out[3] = orientation.w;
    out[4] = orientation.x;
    out[5] = orientation.y;
    out[6] = orientation.z;
    out[7] = linearMomentum.x;
    out[8] = linearMomentum.y;
    out[9] = linearMomentum.z;
    out[10] = angularMomentum.x;
    out[11] = angularMomentum.y;
    out[12] = angularMomentum.z;
}

inline void enRigidBody::takeState(const float* in) {
    position = {in[0], in[1], in[2]};
    orientation = {in[3], in[4], in[5], in[6]};
    linearMomentum = {in[7], in[8], in[9]};
    angularMomentum = {in[10], in[11], in[12]};
}

inline void enRigidBody::setState(const float* in) {
    takeState(in);
    updateDerived();
}

inline void enRigidBody::setStageState(const float* in) {
    takeState(in);
    updateStageDerived();
}

inline void enRigidBody::derivative(float* out) {
    // Copies read before the first store: out is no field of the body, and no store makes the fields be read again.
    const enVector3 w = angularVelocity, v = velocity;
    const enQuat q = orientation;
    const enVector3 force = appliedForce + contactForce, torque = appliedTorque + contactTorque;
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = -0.5f * (w.x * q.x + w.y * q.y + w.z * q.z);
    out[4] = 0.5f * (q.w * w.x + w.y * q.z - w.z * q.y);
    out[5] = 0.5f * (q.w * w.y + w.z * q.x - w.x * q.z);
    out[6] = 0.5f * (q.w * w.z + w.x * q.y - w.y * q.x);
    out[7] = force.x;
    out[8] = force.y;
    out[9] = force.z;
    out[10] = torque.x;
    out[11] = torque.y;
    out[12] = torque.z;
}

/// The face-wise drag of the second hull of an entity's collision, moving with the collision's owner: every
/// face whose centre moves outwards (s = v . normal > 0) adds -factor x its value x s x v, and its moment about
/// the position of the body that carries the hull. Both outputs start at zero; they stay zero without a hull.
void computeHullDrag(enEntityCollision* collision, enVector3& force, enVector3& torque, float factor);
