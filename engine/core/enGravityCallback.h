// The force callback every rigid body of the physics manager is attached with: gravity only.
#pragma once

/// The rigid-body fields the callback reads and writes. A rigid body passes itself, as this record,
/// as the callback's user data.
struct enGravityBody {
    float gravity = 9.81f;
    float mass = 1.0f;
    float force[3] = {0.0f, 0.0f, 0.0f};
};

/// The integration system calls it with the user data, the body and the step's two time values.
using enForceCallback = void* (*)(void* userData, void* body, float time, float step);

/// Sets (not adds) the force of the user data's body to (0, -gravity x mass, 0); answers the user data.
void* applyGravityForce(void* userData, void* body, float time, float step);
