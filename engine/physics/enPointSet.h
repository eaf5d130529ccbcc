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
    /// world = rotation . local + translation for every point; rotation given row by row.
    void transform(const float* rotation, const float* translation);
    float* worldPoint(int32_t i) { return &world[size_t(i) * 3]; }
    const float* worldPoint(int32_t i) const { return &world[size_t(i) * 3]; }

    std::vector<float> local;
    std::vector<float> world;
    std::vector<int32_t> triangles;
};
