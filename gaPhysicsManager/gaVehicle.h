// One car of the physics manager: its own copy of the parameter set, its chassis record, four wheels, the
// drivetrain, its control state and the rigid-body system in which they are integrated together. The stepping
// of a car is gaVehicleDynamics'.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "engine/physics/enRigidBodySystem.h"
#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaVehicleChassis.h"
#include "gaPhysicsManager/gaVehicleControlState.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "gaPhysicsManager/gaVehicleWheel.h"
#include "gaPhysicsManager/gaWheelLanes.h"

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
    /// The car's entity, looked up by name again whenever the egg manager's name index has changed.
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
    uint64_t entityNames = 0;  // the egg manager's name changes when `entity` was looked up
    enName landscapeName;
    enEgg* landscape = nullptr;  // looked up by name on first use; kept by the manager while no name changes
    std::unique_ptr<enRigidBodySystem> bodySystem;
    int32_t handlingMode = 0;  // the tyre model of this frame: 0 normal, else the handling mode
    uint8_t playerDriven = 1;  // 0 while auto-drive steers a local human's car
    gaPhysicsWorld* world = nullptr;  // the physics world the car was added to (not owned)
    gaWheelStepLanes stepLanes;       // what a sub-step's force evaluations share
};
