// The element a rigid-body system integrates: a slice of state floats, its derivative and a force callback.
#pragma once
#include <cstdint>

class enDynamicBody;

/// Called before every derivative with the owner's data, the body, the stage time and the full step.
using enForceCallback = void (*)(void* data, enDynamicBody* body, float time, float step);

class enDynamicBody {
public:
    enDynamicBody() = default;
    virtual ~enDynamicBody() = default;

    /// The time derivative of the state, stateSize floats.
    virtual void derivative(float* out) = 0;
    virtual void getState(float* out) const = 0;
    virtual void setState(const float* in) = 0;
    /// Base part: active, index 0, state size 0; the derived classes set their own size.
    virtual void initialise() {
        inactive = false;
        index = 0;
        stateSize = 0;
    }

    /// The force callback (when there is one), then the derivative into out.
    void evaluate(float time, float step, float* out) {
        if (forceCallback) forceCallback(callbackData, this, time, step);
        derivative(out);
    }

    bool inactive = true;  // the system skips the body entirely
    enForceCallback forceCallback = nullptr;
    void* callbackData = nullptr;
    int32_t index = -1;
    int32_t stateSize = -1;
};
