// One entry of a computer driver's collision-avoidance compass, one per other car.
#pragma once
#include <cstdint>

struct enControlSample {
    const void* car = nullptr;  // the other car's record
    uint32_t words[3] = {0, 0, 0};
    float left = 0.0f, right = 0.0f, forward = 0.0f, back = 0.0f;

    void clear() { *this = enControlSample(); }
    /// The four compass weights from the driver's tuning values: left, right and forward + 1.0,
    /// back + 0.5.
    void setWeights(float leftValue, float rightValue, float forwardValue, float backValue) {
        left = leftValue + 1.0f;
        right = rightValue + 1.0f;
        forward = forwardValue + 1.0f;
        back = backValue + 0.5f;
    }
};
