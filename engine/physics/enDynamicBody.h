// The element a rigid-body system integrates: a slice of state floats, its derivative and a force callback.
#pragma once
#include <cstdint>

class enDynamicBody;

/// Called before every derivative with the owner's data, the body, the stage time and the full step.
using enForceCallback = void (*)(void* data, enDynamicBody* body, float time, float step);

class enDynamicBody {
public:
    /// How a system reaches the state: through the virtual calls, or without them for a rigid body (whose
    /// overrides are final), a spin body whose class keeps the spin body's three state calls (its own class
    /// sets SPIN and is final), and a body that names its two state and two derivative floats.
    enum Form : uint8_t { VIRTUAL = 0, RIGID, SPIN, PLAIN_PAIR };

    enDynamicBody() = default;
    virtual ~enDynamicBody() = default;
    /// A copy keeps its form but points at its own fields only by naming them again.
    enDynamicBody(const enDynamicBody& other) { copyFrom(other); }
    enDynamicBody& operator=(const enDynamicBody& other) {
        copyFrom(other);
        return *this;
    }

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

    /// Names the floats getState and setState move (state[0], state[1]) and those derivative gives (rate[0],
    /// rate[1]), fields of this body: the system then moves them itself, with the same values.
    void setPlainPair(float* state0, float* state1, const float* rate0, const float* rate1) {
        form = PLAIN_PAIR;
        plainState[0] = state0, plainState[1] = state1;
        plainRate[0] = rate0, plainRate[1] = rate1;
    }

    bool inactive = true;  // the system skips the body entirely
    Form form = VIRTUAL;
    float* plainState[2] = {nullptr, nullptr};
    const float* plainRate[2] = {nullptr, nullptr};
    enForceCallback forceCallback = nullptr;
    void* callbackData = nullptr;
    int32_t index = -1;
    int32_t stateSize = -1;

private:
    void copyFrom(const enDynamicBody& other) {
        inactive = other.inactive;
        form = other.form == PLAIN_PAIR ? VIRTUAL : other.form;  // the other's pointers name the other's fields
        forceCallback = other.forceCallback;
        callbackData = other.callbackData;
        index = other.index;
        stateSize = other.stateSize;
    }
};
