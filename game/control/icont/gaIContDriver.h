// One computer driver: reads its car's output and progress records each tick, asks the shared controllers
// for a target speed and a steering value, applies the race rules (grid revving, traffic limits, police,
// catch-up, the finish) and writes its car's controls record.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enVector3.h"

class gaCarControls;
class gaDrivetrain;
class gaIContAIManager;
class gaIContDriverParams;
class gaVehicle;
class gaVehicleOutputData;
struct gaCarProgress;

class gaIContDriver {
public:
    gaIContDriver() = default;

    /// Interns the keys, reads the era factors and links the vehicle. False when the car entity or its 3D
    /// part is missing: such a driver never steps.
    bool init(gaIContAIManager* manager, int32_t car, int32_t firstHuman, enName dataSet, int32_t slot,
              int32_t playerType);

    void refreshRecords();
    void updateDragOut();
    void updateSideslip();
    void updateSpeed();
    void updateCatchUp();
    void step();
    void writeControls(float throttle, float brake, float handbrake, float steering);
    /// Scales the drivetrain's torque value from its base (opponents and police, from the third tick).
    void setTorqueScale(float m);
    /// The grid revving throttle: 0.1 i + oscillator + 0.3, 0.5 when that exceeds 1.
    float revThrottle() const;

    /// Squared corner speed for a radius in tens of metres.
    float cornerSpeedSquared(float radius) const;
    /// The cornering factor F of this tick (era, catch-up, the car's own pair), and the squared corner speed
    /// with a given F: the speed controller takes F once for all its radii.
    float cornerFactor() const;
    static float cornerSpeedSquared(float radius, float factor) {
        const float v = std::max(radius, 2.0f) * factor * 9.81f;
        return std::clamp(std::isfinite(v) ? v : 2.0f, 2.0f, 62500.0f);
    }
    /// Front point pushed sideways by the steer-offset parameters; moves the probe offset.
    enVector3 probePoint();
    bool rayHitsLandscape(const enVector3& start, const enVector3& end) const;

    // What the controllers read of the car.
    const gaVehicleOutputData& output() const { return *m_output; }
    const gaIContDriverParams& params() const { return *m_params; }
    enVector3 velocity() const;
    enVector3 forward() const;
    enVector3 position() const;
    enVector3 frontPoint() const;
    /// Gear index minus 1: -1 reverse, 0 neutral, 1 and up forward.
    int32_t gear() const;
    bool inContact() const;
    /// Points from the obstacle to the car.
    enVector3 contactNormal() const;
    float wheelLoad(int32_t w) const;
    /// The car's progress record, or null.
    const gaCarProgress* progressRecord() const;
    gaCarProgress* progressRecord();
    /// The distance by which progress is measured: the farthest distance in a one-lap race, the race
    /// distance (laps done times the lap plus this lap's farthest) in a longer one.
    static float raceDistance(int32_t car);
    /// One lap, or the whole race in a race of several laps.
    static float raceLength();

    gaIContAIManager* manager = nullptr;
    int32_t car = 0;
    int32_t playerType = 0;
    int32_t slot = 0;
    int32_t firstHuman = -1;
    enName dataSet;
    bool initialised = false;  // init ran to its end

    enName carName, finishedKey, raceStateKey, controlsKey, autoDriveKey, paramsKey;
    gaVehicle* vehicle = nullptr;
    gaDrivetrain* drivetrain = nullptr;
    float baseTorque = 0.0f;
    float carLength = 5.0f;
    float trackFactor = 1.0f;  // the race's track speed factor, 1 when the race is not in the table

    float corneringFactor = 0.0f, brakingDeceleration = 0.0f, difficultyCornering = 0.0f, difficultyBraking = 0.0f,
          dragOutDistance = 0.0f, difficultySum = 0.0f;

    float dragOut = 0.0f, sideslip = 0.0f, speed = 0.0f, catchUp = 0.0f, speedCap = 0.0f, progress = 0.0f;

    enVector3 smoothedDirection{0, 0, 0};
    enVector3 targetDirection{0, 0, 0};
    float probeOffset = 0.0f;
    enVector3 reversePoint{0, 0, 0};
    int32_t reverseCounter = 0;
    bool reverseLatch = false;

    std::vector<enVector3> path;

    float lastSteering = 0.0f, lastThrottle = 0.0f, lastBrake = 0.0f, lastHandbrake = 0.0f;
    float probeSteering = 0.0f;

private:
    const gaVehicleOutputData* m_output = nullptr;
    const gaIContDriverParams* m_params = nullptr;
};
