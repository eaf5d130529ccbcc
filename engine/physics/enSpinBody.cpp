// enSpinBody: two state floats, velocity derived from the momentum over the inertia.
#include "engine/physics/enSpinBody.h"

void enSpinBody::initialise() {
    enDynamicBody::initialise();
    inertia = 1.0f;
    secondValue = 1.0f;
    stateSize = 2;
    angle = 0.0f;
    angularMomentum = 0.0f;
    angularVelocity = 0.0f;
    previousAngularVelocity = 0.0f;
    torque = 0.0f;
    flag = true;
}

void enSpinBody::derivative(float* out) {
    out[0] = angularVelocity;
    out[1] = torque;
}

void enSpinBody::getState(float* out) const {
    out[0] = angle;
    out[1] = angularMomentum;
}

void enSpinBody::setState(const float* in) {
    angle = in[0];
    angularMomentum = in[1];
    previousAngularVelocity = angularVelocity;
    // An uninitialised part (inertia 0) spins at 0 instead of dividing by zero.
    angularVelocity = inertia != 0.0f ? in[1] / inertia : 0.0f;
}
