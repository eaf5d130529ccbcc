// A traffic or background car that is also a full car of the physics manager but normally drives by a cheap
// kinematic model: a speed, a heading, probes ahead and below, and a transform written straight into the
// broker. Granted full dynamics by the physics switch manager, it hands its state to its chassis body and lets
// the simulation take over; when the grant ends it reads the body's state back. It keeps a traffic sound.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "engine/core/enVector3.h"
#include "engine/physics/enSegmentQuery.h"

class enSoundEmitter;
class gaPhysicsManager;
class gaVehicle;

class gaSwitchableLODVehicle : public enAI {
public:
    static constexpr const char* kClassName = "gaSwitchableLODVehicle";
    static constexpr float kTickSeconds = 0.033333f;  // the kinematic model's tick, as the model was tuned
    static constexpr int32_t kGrantTicks = 150;

    gaSwitchableLODVehicle();
    ~gaSwitchableLODVehicle() override;
    gaSwitchableLODVehicle(const gaSwitchableLODVehicle&) = delete;
    gaSwitchableLODVehicle& operator=(const gaSwitchableLODVehicle&) = delete;

    enAI* create() const override { return new gaSwitchableLODVehicle(); }
    /// Attaches to the entity: the kinematic state reset, the traffic sound made, the driver entity named.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    // The traffic code's operations.
    /// Throttle and brake 0..1, steering -1..1: the kinematic speed and heading turn of this tick, and the
    /// car's controls record while the game is not paused.
    void driveSimple(float throttle, float brake, float steering);
    /// The chassis' forward speed while granted, else the kinematic speed.
    float forwardSpeed();
    /// The kinematic speed, or while granted the chassis' velocity along the entity's forward axis.
    void setSpeed(float v);
    const enVector3& position() const { return m_position; }
    /// Moves the car there, hidden for two updates, its driver inactive until it shows again.
    void placeAt(float x, float y, float z);
    /// As placeAt for the heading: the car's axes rebuilt from the direction and published.
    void placeAtDirection(const enVector3& direction);

    // The switch manager's queries.
    bool isEnabled() const { return enabled; }
    bool allowsFullDynamics() const { return enabled; }
    /// Immovable chassis, kinematic speed 0, wheels still.
    void freeze();
    /// The car of this entity in the physics manager, or null.
    gaVehicle* vehicle();

    // Kinematic state.
    float speed = 0.0f;
    float dt = kTickSeconds;
    float throttle = 0.0f, brake = 0.0f, steering = 0.0f;
    enMatrix44 headingTurn = enMatrix44::identity();
    enVector3 placedUp{0, 1, 0}, placedForward{0, 0, 1};
    enVector3 up{0, 1, 0}, forward{0, 0, 1};
    enVector3 groundPoint{0, 0, 0}, groundNormal{0, 1, 0};
    float halfLength = 0.0f;
    float probeReach = 3.0f;
    int32_t pseudoGear = 1;
    // Limits.
    float maxSpeed = 18.0f;
    float brakingDeceleration = 48.0f;
    float acceleration = 12.0f;
    float initialProbeReach = 3.0f;
    // Switching.
    bool enabled = false;  // set by the traffic code
    uint8_t taken = 0;     // borrowed by a traffic car; owned by whoever borrows it
    bool forceFullDynamics = false;
    bool granted = false;  // set by the switch manager
    bool simpleActive = false, fullActive = false;
    int32_t grantTicks = kGrantTicks;
    bool firstUpdate = true;
    int32_t showDelay = 0;
    int32_t instanceIndex = 0;
    bool staggering = false;
    bool staggerTick = true;
    // Sound.
    std::unique_ptr<enSoundEmitter> emitter;
    int32_t soundTicks = 0;

    enName driverName;
    enName transformKey;  // "Physics/" + the entity's name + "/Transform"
    std::vector<enSegmentQuery> hits;

private:
    void simpleStep(enEgg* egg, gaVehicle* car);
    void fullStep(enEgg* egg, gaVehicle* car);
    void soundStep(enEgg* egg);
    void placeWheels(gaVehicle* car, const enMatrix44& carTransform);
    void hide(enEgg* egg, gaVehicle* car);
    void setDriverActive(bool active);
    enEgg* entity() const { return m_entity.get(); }

    enEggHandle m_entity;
    enEggHandle m_managerEntity;
    enName m_landscapeName;
    enVector3 m_position{0, 0, 0};
    enVector3 m_previousPosition{0, 0, 0};
};
