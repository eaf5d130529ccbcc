// A set of hull points, local and transformed to world space, with triangles over them; shared by
// reference count between the shape parts that hold it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class enPointSet {
public:
    /// Zero points and triangles (-1, -1, -1); the counts never change afterwards, so references to the
    /// world points stay valid for the set's life.
    enPointSet(int32_t points, int32_t triangles);

    int32_t pointCount() const { return int32_t(local.size() / 3); }
    int32_t triangleCount() const { return int32_t(triangles.size() / 3); }
    void setPoint(int32_t i, float x, float y, float z);
    void setTriangle(int32_t i, int32_t a, int32_t b, int32_t c);
    /// world = rotation . local + translation for every point; rotation given row by row. Inline, so that a
    /// pose just worked out by the caller is read from registers.
    void transform(const float* rotation, const float* translation);
    float* worldPoint(int32_t i) { return &world[size_t(i) * 3]; }
    const float* worldPoint(int32_t i) const { return &world[size_t(i) * 3]; }

    std::vector<float> local;
    std::vector<float> world;
    std::vector<int32_t> triangles;
};

inline void enPointSet::transform(const float* rotation, const float* translation) {
    // Copied first: a store to a world point could otherwise be the pose itself, so every point would read
    // the pose again. The sums are formed in the same order.
    const float r0 = rotation[0], r1 = rotation[1], r2 = rotation[2], r3 = rotation[3], r4 = rotation[4],
                r5 = rotation[5], r6 = rotation[6], r7 = rotation[7], r8 = rotation[8];
    const float t0 = translation[0], t1 = translation[1], t2 = translation[2];
    const float* in = local.data();
    float* out = world.data();
    const size_t n = local.size() < world.size() ? local.size() : world.size();
    for (size_t i = 0; i + 2 < n; i += 3) {
        const float x = in[i], y = in[i + 1], z = in[i + 2];
        out[i] = r0 * x + r1 * y + r2 * z + t0;
        out[i + 1] = r3 * x + r4 * y + r5 * z + t1;
        out[i + 2] = r6 * x + r7 * y + r8 * z + t2;
    }
}
