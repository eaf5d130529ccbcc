// A convex hull as the model file lists it: two point sets and the vertex, edge and face index
// lists that tie them together. The chunk loader reads one, and builders of hulls in code fill one;
// both make their volume from it after it passes the index checks.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/enPointSet.h"

struct enHullDescription {
    std::shared_ptr<enPointSet> points;  // shape part 1: the corners
    std::shared_ptr<enPointSet> inner;   // shape part 2: its first point lies inside the hull
    std::vector<int32_t> vertices;       // a point index per vertex
    std::vector<std::array<int32_t, 2>> edges;
    std::vector<std::vector<int32_t>> faceVertices;  // in order around each face
    std::vector<std::vector<int32_t>> faceArrays;    // the file order; the first three give the plane
    std::vector<std::array<int32_t, 2>> edgeFaces;   // -1 for none
    std::vector<std::vector<int32_t>> faceEdges;
    std::vector<float> faceValues;

    /// Null when every index lies within its list and every face has three vertices or more; else what
    /// is wrong, written into text.
    const char* check(char* text, size_t size) const;
};

/// Null when the point set's triangles name points within it; else what is wrong.
const char* checkPointSet(const enPointSet& set, const char* which, char* text, size_t size);
