// A car's engine, clutch, gearbox and differentials. The engine is a spin body of the car's rigid-body system
// (angle and angular momentum); the gearbox runs once a frame from the car's controls, the engine, clutch and
// differentials at every force evaluation.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enName.h"
#include "engine/physics/enSpinBody.h"
#include "gaPhysicsManager/gaDifferential.h"
#include "gaPhysicsManager/gaLinearCurve.h"

class gaVehicle;
class gaVehicleOutputData;
struct gaVehicleParams;

// Final, keeping the spin body's state calls: the car's system reaches its state without virtual calls.
class gaDrivetrain final : public enSpinBody {
public:
    static constexpr int32_t kMaxGears = 11;  // the size of the gear flags
    static constexpr int32_t REVERSE = 0, NEUTRAL = 1, FIRST = 2;

    gaDrivetrain();

    /// The spin body's set-up, then every value from the parameters and the differential's wheels.
    void initialise() override;
    /// Once a frame from the car's controls.
    void runGearbox(bool gearUp, bool gearDown, bool hold, bool reverseHeld, float throttle, float brake);
    /// At every force evaluation: engine, clutch and the differential.
    void evaluate(float throttle);
    /// The net engine torque evaluate would give now (throttle clamped to 0..1), changing nothing.
    float torqueAt(float throttle) const;
    /// Accepted only within minPeakTorque..maxPeakTorque.
    void setPeakTorque(float t);
    /// First gear, no engine speed, reverse released.
    void reset();
    void scaleSpeed(float f);
    void clearState();

    /// The ratio of a gear position; 0 for a position the car does not have.
    float ratioOf(int32_t g) const { return g >= 0 && g < gearCount ? gearRatios[size_t(g)] : 0.0f; }
    bool isAvailable(int32_t g) const { return g >= 0 && g < gearCount && gearAvailable[g]; }
    /// EngineInertia in neutral and for a gear of ratio 0, else EngineInertia + DriveShaftInertia / ratio.
    float inertiaFor(int32_t g) const;

    // The spin body's fields as the engine uses them: inertia is the rotating inertia of the current gear,
    // secondValue its inverse, angle and angularMomentum the engine's state, angularVelocity the engine speed
    // and torque the net engine torque.
    float engineSpeed() const { return angularVelocity; }

    gaVehicle* owner = nullptr;
    std::unique_ptr<gaDifferential> differential;
    float driveShaftInertia = 0.0f, engineInertia = 0.0f;
    float maxSpeed = 0.0f, inverseMaxSpeed = 0.0f;
    float idleSpeed = 0.0f;
    float finalDrive = 0.0f;
    float peakTorque = 0.0f;
    float engineDamping = 0.0f, liftOffDamping = 0.0f;
    float maxClutchTorque = 0.0f;
    int32_t gearCount = 0;
    std::vector<float> gearRatios, downShiftSpeeds, upShiftSpeeds;
    gaLinearCurve torqueCurve;
    bool automatic = false;
    bool shifting = false;
    int32_t gear = FIRST;
    int32_t previousGear = FIRST;
    bool gearAvailable[kMaxGears];
    bool reverseSelected = false;
    float engineTorque = 0.0f;
    float wheelTorque = 0.0f;
    bool shiftComplete = false;
    int32_t clutchSwitchTime = 2;
    int32_t shiftTimer = 0;
    int32_t ticksSinceShift = 0;
    int32_t targetGear = FIRST;
    enName carName;
    enName outputType{"gaVehicleOutputData"};
    float minPeakTorque = 0.0f, maxPeakTorque = 2000.0f;
    const gaVehicleParams* params = nullptr;
    gaVehicleOutputData* output = nullptr;

private:
    // Defined, and used, in the drivetrain's own source only.
    [[gnu::always_inline]] inline float engineTorqueAt(float throttle) const;
    /// Fetches the output record under carName on first use; false while there is none.
    bool haveOutput();
    void shiftUp();
    void shiftDown(bool waiveWait);
    void timedShift(int32_t g);
    void instantShift(int32_t g);
    void advanceShiftTimer();
    void setInertiaKeepingSpeed(float inertia);

    // The gear's inertia and its inverse as evaluate last worked them out, with what inertiaFor took them from
    // (the ratio, 0 in neutral, and the two inertias, by their bits): a change to any of them is seen at the next
    // evaluation, whoever made it.
    struct HeldInertia {
        uint32_t ratio = 0, engine = 0, shaft = 0;
        bool valid = false;
        float inertia = 0.0f, inverse = 0.0f;
    };
    HeldInertia m_heldInertia;
};
