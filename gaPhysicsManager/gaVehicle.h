// One car of the physics manager: its own copy of the parameter set, its chassis record, four wheels, the
// drivetrain, its control state and the rigid-body system in which they are integrated together. The stepping
// of a car is gaVehicleDynamics'.
#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enRigidBodySystem.h"
#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaVehicleChassis.h"
#include "gaPhysicsManager/gaVehicleControlState.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "gaPhysicsManager/gaVehicleMath.h"
#include "gaPhysicsManager/gaVehicleWheel.h"

class enEgg;
class gaPhysicsWorld;
class gaVehicleOutputData;

class gaVehicle {
public:
    /// Builds the car, or answers null with one line naming the descriptor key and the element when the set
    /// would divide by zero: a value that is not finite, or a chassis mass, EngineInertia, RevLimit, WheelMOI,
    /// wheel radius or Length that is not positive.
    static std::unique_ptr<gaVehicle> create(int32_t carIndex, const enName* entityName, const gaVehicleParams& params,
                                             const char* descriptorKey);
    /// The check of create, without a car.
    static bool paramsUsable(const gaVehicleParams& params, const char* descriptorKey);

    /// Builds a car from a set create would accept; placed at "Race/" + entity name + "/Transform" when the
    /// broker holds that key.
    gaVehicle(int32_t carIndex, const enName* entityName, const gaVehicleParams& params);
    ~gaVehicle();
    gaVehicle(const gaVehicle&) = delete;
    gaVehicle& operator=(const gaVehicle&) = delete;

    /// At the transform, awake, at rest, in first gear; lifted out of the landscape by the world it is in.
    void placeAt(const enMatrix44& transform);
    /// Once a frame: the controls record into the control state, pause and skip requests, force feedback, the
    /// race-state stage, the forward speed for the controller, a reset, and the camera keys.
    void readControls();
    void computeForceFeedback();

    /// car entity name + "/Wheel" + w, "/Axe" + w, "/Spring" + w.
    static enName wheelEntityName(enName carName, int32_t w);
    static enName axleEntityName(enName carName, int32_t w);
    static enName springEntityName(enName carName, int32_t w);

    /// Makes an empty output record under the entity's name when the broker holds none (scope 0, the broker owns it).
    void ensureOutputRecord();
    /// Binds the record under the entity's name to this car; null when there is none.
    gaVehicleOutputData* bindOutputRecord();

    enRigidBody& body() { return *chassis->body; }
    const enRigidBody& body() const { return *chassis->body; }
    /// The car's entity, looked up by name once a frame.
    enEgg* findEntity();

    int32_t PlayerType = 0;
    int32_t sideSign = -1;
    int32_t burnoutCounter = 750;
    int32_t carIndex = 0;
    bool notPlayerType2 = true;
    gaVehicleParams params;
    std::unique_ptr<gaVehicleChassis> chassis;
    std::array<std::unique_ptr<gaVehicleWheel>, 4> wheelParts;
    gaVehicleWheel* wheels[4] = {nullptr, nullptr, nullptr, nullptr};
    std::unique_ptr<gaDrivetrain> drivetrain;
    std::unique_ptr<gaVehicleControlState> controlState;
    gaVehicleOutputData* output = nullptr;
    enName entityName;
    enEgg* entity = nullptr;
    enName landscapeName;
    enEgg* landscape = nullptr;  // looked up by name on first use in a frame
    std::unique_ptr<enRigidBodySystem> bodySystem;
    int32_t handlingMode = 0;  // the tyre model of this frame: 0 normal, else the handling mode
    uint8_t playerDriven = 1;  // 0 while auto-drive steers a local human's car
    gaPhysicsWorld* world = nullptr;  // the physics world the car was added to (not owned)
};

// The wheel's per-evaluation stages, defined where the car is complete so that the car's force evaluation,
// which runs them ten times a tick, takes them without calls.
inline void gaVehicleWheel::updateWorldPosition() {
    const enRigidBody& b = owner->body();
    worldPosition = enMul(b.rotation, restCentre - b.centreOfMassOffset) + b.position;
    pointVelocity = b.velocity + enCross(b.angularVelocity, worldPosition - b.position);
}

inline void gaVehicleWheel::updateContact() {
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

inline void gaVehicleWheel::updateCompressionRate(float dt) {
    const enVector3& u = owner->body().upAxis;
    compressionRate = enDot(contactPoint - previousContactPoint, u) / dt - enDot(pointVelocity, u);
}

inline void gaVehicleWheel::updateSuspension(const gaVehicleWheel& partner) {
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

inline void gaVehicleWheel::updateToeAndSteer() {
    if (!front) {
        toeSteerAngle = 0.0f;
        return;
    }
    const float travel = compression > -maxDroop ? compression : -maxDroop;
    toeSteerAngle = toeIn + toeVsBounce * travel + steeringInput;
}
