// A line the contact code works with: where two tree planes meet (a crease), or one point on a
// cylinder's rim (the point alone).
#pragma once

struct enCreaseLine {
    float point[3] = {0, 0, 0};
    float direction[3] = {0, 0, 0};  // unit
    float length = 0.0f;
};
