// The tuning block of a computer driver's damage component.
#pragma once
#include <cstdint>

struct enDamageRecord {
    uint32_t word0 = 0;  // left alone by the defaults
    uint32_t words1[3] = {0, 0, 0};
    float firstFloat = 0.0f;
    uint32_t word5 = 0;  // left alone by the defaults
    uint32_t words6[3] = {0, 0, 0};
    float secondFloat = 0.0f;
    float thirdFloat = 0.0f;
    uint32_t word11 = 0;

    /// 100.0, 1.5 and 0.6 in the floats and 0 in the other words, except the first and sixth.
    void setDefaults() {
        words1[0] = words1[1] = words1[2] = 0;
        firstFloat = 100.0f;
        words6[0] = words6[1] = words6[2] = 0;
        secondFloat = 1.5f;
        thirdFloat = 0.6f;
        word11 = 0;
    }
};
