// The record of the segment queries, filled in place: the segment, and the hit found on it.
#pragma once
#include <cstdint>
#include <cstring>

struct enSegmentQuery {
    float first[3] = {0, 0, 0};
    float last[3] = {0, 0, 0};
    float hitPoint[3] = {0, 0, 0};
    float hitNormal[3] = {0, 0, 0};
    int32_t faceId = -1;
    uint8_t hit = 0;

    void set(const float* a, const float* b) {
        std::memcpy(first, a, sizeof first);
        std::memcpy(last, b, sizeof last);
    }
    /// No hit: flag clear, zero point and normal, face id -1.
    void clearHit() {
        hit = 0;
        for (int i = 0; i < 3; ++i) hitPoint[i] = hitNormal[i] = 0.0f;
        faceId = -1;
    }
};
