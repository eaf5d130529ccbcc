// The differentials of a drivetrain: the split of the drive torque between the wheels by their friction limits
// with limited-slip biases, the brake and handbrake torques, and the limited-slip locking torque of a wheel pair.
#pragma once
#include <cstdint>

#include "gaPhysicsManager/gaWheelLanes.h"

class gaDrivetrain;
class gaVehicleWheel;

class gaDifferential {
public:
    enum DriveMode : int32_t { ALL_WHEELS = 0, FRONT_WHEELS = 1, REAR_WHEELS = 2 };

    struct WheelNode {
        gaVehicleWheel* wheel = nullptr;
        float total = 0.0f;    // drive torque delivered
        float braking = 0.0f;  // braking part of it
    };

    /// DriveType 0 drives all wheels, 1 the rear ones, 2 the front ones; other values leave no drive.
    static int32_t driveModeFor(int32_t driveType);
    /// A bias below 1 is kept as its inverse, so every bias is at least 1.
    static float storedBias(float bias);
    /// The shares of a torque t that nodes A and B get by their split values a and b and the bias u.
    static void splitShares(float t, float a, float b, float u, float& shareA, float& shareB);
    /// Two splitShares at once (the two axles), each with the values of its own, without branching on them.
    static void splitSharePairs(const float t[2], const float a[2], const float b[2], const float u[2], float shareA[2],
                                float shareB[2]);

    /// Clears the accumulators and delivers the drive, brake and handbrake torques of this evaluation.
    void run(float wheelTorque);
    /// Axle and centre locking between wheel a and its partner b (0 when either is missing), times 250 x radius.
    float lockTorque(const gaVehicleWheel* a, const gaVehicleWheel* b) const;
    /// lockTorque of each of a car's four wheels (all present) against wheel i ^ 1, with the same values.
    void lockTorques(gaVehicleWheel* const wheels[4], float out[4]) const;

    /// From evaluation number `evaluation` of a sub-step (0 the first) until releaseStepValues, run and lockTorques
    /// for the car's wheels take what stays the same through the step's evaluations (the brake and handbrake
    /// torques and controls, the wheels' axles and radii, the settings) as the step's first evaluation found them.
    /// Inline: only a step's first evaluation (or one out of turn) takes the values, out of line. With
    /// `sameValues` the caller vouches that nothing they come from was written since the last step's evaluations
    /// held them: a first evaluation that follows those in turn, for the same wheels, keeps them.
    void holdStepValues(gaVehicleWheel* const wheels[4], int32_t evaluation, bool sameValues = false) {
        const bool inTurn = evaluation == 0 ? sameValues && m_nextEvaluation > 0 && wheels[0] == m_heldWheels[0] &&
                                                  wheels[1] == m_heldWheels[1] && wheels[2] == m_heldWheels[2] &&
                                                  wheels[3] == m_heldWheels[3]
                                            : evaluation == m_nextEvaluation;
        if (!inTurn) takeStepValues(wheels);
        m_nextEvaluation = evaluation + 1;
        m_held = true;
    }
    void releaseStepValues() { m_held = false; }

    int32_t driveMode = -1;
    WheelNode nodes[4];  // the car's wheels 1, 0, 3, 2
    gaDrivetrain* drivetrain = nullptr;
    float centreBias = 1.0f, frontBias = 1.0f, rearBias = 1.0f;
    float brakeBias = 0.5f;

private:
    // What run takes from the wheels and settings besides their spins, friction limits and slope torques,
    // in node order.
    struct RunValues {
        gaLanes brakeTorque;  // each wheel's own
        gaLanes brakeShare;   // its share of the driven wheels' brakes
        gaLanes handbrake;    // the rear nodes' handbrake torques, 0 on the front ones
        bool handbrakePath = false;
    };
    // What lockTorques takes besides the spins, in wheel order.
    struct LockValues {
        gaLanes front, axleLocks, bias, radius;
        bool anyAxleLock = false, centreLock = false;
        bool nodesAreAxlePartners = false;  // nodes 0 to 3 hold wheels 1, 0, 3, 2 of the four
    };

    void split(float t, WheelNode& a, WheelNode& b, float u);
    // holdStepValues' taking of the values afresh.
    [[gnu::noinline]] void takeStepValues(gaVehicleWheel* const wheels[4]);
    // Defined, and used, in the differential's own source only.
    [[gnu::always_inline]] inline void runValuesOf(RunValues& out) const;
    [[gnu::always_inline]] inline void lockValuesOf(gaVehicleWheel* const wheels[4], LockValues& out) const;

    bool m_held = false;
    int32_t m_nextEvaluation = -1;  // the evaluation the held values serve next
    gaVehicleWheel* m_heldWheels[4] = {};
    RunValues m_run;
    RunValues m_unheld;  // run's own values while none are held
    LockValues m_lock;
};
