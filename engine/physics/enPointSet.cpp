// enPointSet: points and triangles of fixed counts, and their transform to world space.
#include "engine/physics/enPointSet.h"

enPointSet::enPointSet(int32_t points, int32_t triangleCount)
    : local(size_t(points > 0 ? points : 0) * 3, 0.0f),
      world(local.size(), 0.0f),
      triangles(size_t(triangleCount > 0 ? triangleCount : 0) * 3, -1) {}

void enPointSet::setPoint(int32_t i, float x, float y, float z) {
    float* p = &local[size_t(i) * 3];
    p[0] = x;
    p[1] = y;
    p[2] = z;
}

void enPointSet::setTriangle(int32_t i, int32_t a, int32_t b, int32_t c) {
    int32_t* t = &triangles[size_t(i) * 3];
    t[0] = a;
    t[1] = b;
    t[2] = c;
}

void enPointSet::transform(const float* rotation, const float* translation) {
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
