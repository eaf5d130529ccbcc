// The differentials of a drivetrain: the split of the drive torque between the wheels by their friction limits
// with limited-slip biases, the brake and handbrake torques, and the limited-slip locking torque of a wheel pair.
#pragma once
#include <cstdint>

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

    int32_t driveMode = -1;
    WheelNode nodes[4];  // the car's wheels 1, 0, 3, 2
    gaDrivetrain* drivetrain = nullptr;
    float centreBias = 1.0f, frontBias = 1.0f, rearBias = 1.0f;
    float brakeBias = 0.5f;

private:
    void split(float t, WheelNode& a, WheelNode& b, float u);
};
