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
