// A one-dimensional rotating part (angle and angular momentum), the base of the drivetrain's engine.
#pragma once
#include "engine/physics/enDynamicBody.h"

class enSpinBody : public enDynamicBody {
public:
    void derivative(float* out) override;
    void getState(float* out) const override;
    void setState(const float* in) override;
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
