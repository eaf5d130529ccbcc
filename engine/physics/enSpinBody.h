// A one-dimensional rotating part (angle and angular momentum), the base of the drivetrain's engine.
#pragma once
#include "engine/physics/enDynamicBody.h"

class enSpinBody : public enDynamicBody {
public:
    // Inline: a rigid-body system calls these directly for a body of the spin form (a part that keeps them).
    void derivative(float* out) override {
        out[0] = angularVelocity;
        out[1] = torque;
    }
    void getState(float* out) const override {
        out[0] = angle;
        out[1] = angularMomentum;
    }
    void setState(const float* in) override {
        angle = in[0];
        angularMomentum = in[1];
        previousAngularVelocity = angularVelocity;
        // An uninitialised part (inertia 0) spins at 0 instead of dividing by zero.
        angularVelocity = inertia != 0.0f ? in[1] / inertia : 0.0f;
    }
    void initialise() override;

    float inertia = 0.0f;
    float secondValue = 0.0f;  // the drivetrain's own use
    bool flag = false;         // the drivetrain's own use
    float angle = 0.0f;
    float angularMomentum = 0.0f;
    float angularVelocity = 0.0f;
    float previousAngularVelocity = 0.0f;
    float torque = 0.0f;
};
