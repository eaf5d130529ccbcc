// Four growable arrays the collision manager keeps as scratch space between queries.
#pragma once
#include <array>
#include <vector>

class enVector4Set {
public:
    using Element = std::array<float, 4>;

    /// Frees the fourth, third, second and first array's storage in that order, leaving each empty.
    void release() {
        for (int i = 3; i >= 0; --i) std::vector<Element>().swap(arrays[i]);
    }

    std::vector<Element> arrays[4];
};
