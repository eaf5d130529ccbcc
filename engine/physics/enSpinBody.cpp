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
