// Four ints in one record, as the UI widgets keep value ranges; set stores its arguments out of order.
#pragma once
#include <cstdint>

struct enInt4 {
    int32_t v[4] = {0, 0, 0, 0};

    void clear() { v[0] = v[1] = v[2] = v[3] = 0; }
    /// Stores a, c, d, b: the first argument in the first field, the second in the fourth, the third
    /// in the second and the fourth in the third.
    void set(int32_t a, int32_t b, int32_t c, int32_t d) {
        v[0] = a;
        v[1] = c;
        v[2] = d;
        v[3] = b;
    }
};
