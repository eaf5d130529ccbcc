// applyGravityForce: replaces whatever force was accumulated with the body's weight.
#include "engine/core/enGravityCallback.h"

void* applyGravityForce(void* userData, void*, float, float) {
    if (auto* b = static_cast<enGravityBody*>(userData)) {
        b->force[0] = 0.0f;
        b->force[1] = -(b->gravity * b->mass);
        b->force[2] = 0.0f;
    }
    return userData;
}
