// enUnitDirections: six subdivision steps of the octahedron in float32, appended in a fixed order.
#include "engine/model/enUnitDirections.h"

#include <cmath>
#include <vector>

#include "engine/model/enModelFileFormat.h"

namespace {
// Builds a table of directions by replacing each of an octahedron's eight triangles with four, six
// times over, and storing the mean of each final triangle's corners as three floats. The mean is
// not normalised again, so it is slightly shorter than its corners. A direction is known by its
// position, so changing the order of corners or triangles gives existing indices other directions.
struct Dir {
    float x, y, z;
};

Dir normalise(Dir v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / len, v.y / len, v.z / len};
}

Dir midpoint(Dir a, Dir b) { return normalise({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f}); }

struct Triangle {
    Dir p, q, r;
};

std::vector<float> build() {
    const Dir c[6] = {normalise({0, 0, 1}),   normalise({0, 0, -1}), normalise({-1, -1, 0}),
                      normalise({1, -1, 0}),  normalise({1, 1, 0}),  normalise({-1, 1, 0})};
    std::vector<Triangle> t = {{c[0], c[3], c[4]}, {c[0], c[4], c[5]}, {c[0], c[5], c[2]}, {c[0], c[2], c[3]},
                               {c[1], c[4], c[3]}, {c[1], c[5], c[4]}, {c[1], c[2], c[5]}, {c[1], c[3], c[2]}};
    for (int step = 0; step < 6; ++step) {
        const size_t n = t.size();
        t.resize(n * 4);
        for (size_t k = 0; k < n; ++k) {
            // Copied because slot k is overwritten below. The other three go behind the old
            // triangles: with n = 8, k = 2 fills slots 14 to 16.
            const Triangle old = t[k];
            const Dir m1 = midpoint(old.p, old.q), m2 = midpoint(old.q, old.r), m3 = midpoint(old.p, old.r);
            t[k] = {m1, m2, m3};
            t[n + 3 * k] = {old.p, m1, m2};
            t[n + 3 * k + 1] = {m1, old.q, m2};
            t[n + 3 * k + 2] = {m2, old.r, m3};
        }
    }
    // The constant must equal the final triangle count, 8 x 4^6 = 32768, since the loop below
    // writes by t.size().
    std::vector<float> out(size_t(enModelFileFormat::kUnitDirectionCount) * 3);
    for (size_t i = 0; i < t.size(); ++i) {
        const Triangle& e = t[i];
        out[3 * i] = (e.r.x + e.q.x + e.p.x) * 0.33333334f;
        out[3 * i + 1] = (e.r.y + e.q.y + e.p.y) * 0.33333334f;
        out[3 * i + 2] = (e.r.z + e.q.z + e.p.z) * 0.33333334f;
    }
    return out;
}
}  // namespace

const float* enUnitDirections() {
    static const std::vector<float> table = build();
    return table.data();
}
