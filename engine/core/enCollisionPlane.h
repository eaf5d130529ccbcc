// A plane record of the collision geometry: a x + b y + c z + d = 0 and the id of its polygon.
#pragma once
#include <cstdint>

struct enCollisionPlane {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
    int32_t id = -1;  // below 0: not a face of any polygon
};
