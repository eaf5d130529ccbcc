// enHullDescription: the index checks a hull must pass before any of its lists is followed.
#include "engine/physics/enHullDescription.h"

#include <cstdio>

namespace {
// The sign is tested before the cast, which would turn a negative index into a huge unsigned one.
bool within(int32_t i, size_t n) { return i >= 0 && size_t(i) < n; }
}  // namespace

// Returns null when all indices are good, otherwise the caller's buffer holding the first fault,
// so the message lives as long as that buffer. Text that is too long is cut to size by snprintf.
const char* checkPointSet(const enPointSet& set, const char* which, char* text, size_t size) {
    for (size_t i = 0; i < set.triangles.size(); ++i) {
        if (within(set.triangles[i], size_t(set.pointCount()))) continue;
        std::snprintf(text, size, "a triangle of the %s names point %d of %d", which, int(set.triangles[i]),
                      int(set.pointCount()));
        return text;
    }
    return nullptr;
}

// Same convention as checkPointSet. The steps build on each other: the sets must exist before they
// are counted, and the list lengths must agree before the loops index them.
const char* enHullDescription::check(char* text, size_t size) const {
    if (!points || !inner) return std::snprintf(text, size, "a point set is missing"), text;
    if (const char* wrong = checkPointSet(*points, "hull points", text, size)) return wrong;
    if (const char* wrong = checkPointSet(*inner, "inner points", text, size)) return wrong;
    if (inner->pointCount() < 1) return std::snprintf(text, size, "the hull has no inner point"), text;
    // Vertices index the points, while edges and faces index the vertices. With vertices {4, 7},
    // the edge {0, 1} joins points 4 and 7, and an edge naming 4 is refused because v is 2.
    const size_t p = size_t(points->pointCount()), v = vertices.size(), e = edges.size(), f = faceVertices.size();
    for (size_t i = 0; i < v; ++i)
        if (!within(vertices[i], p))
            return std::snprintf(text, size, "vertex %d names point %d of %d", int(i), int(vertices[i]), int(p)), text;
    for (size_t i = 0; i < e; ++i)
        for (int32_t end : edges[i])
            if (!within(end, v))
                return std::snprintf(text, size, "edge %d names vertex %d of %d", int(i), int(end), int(v)), text;
    // The loops below run to f and e and index these lists with the same i; a shorter list would
    // be read past its end.
    if (faceArrays.size() != f || edgeFaces.size() != e || faceEdges.size() != f || faceValues.size() != f)
        return std::snprintf(text, size, "the hull's lists disagree in length"), text;
    for (size_t i = 0; i < f; ++i) {
        // Fewer than three corners span no polygon. Both lists of the face must meet this, and
        // both index the vertices.
        if (faceVertices[i].size() < 3 || faceArrays[i].size() < 3)
            return std::snprintf(text, size, "face %d has fewer than three vertices", int(i)), text;
        for (const auto* list : {&faceVertices[i], &faceArrays[i]})
            for (int32_t index : *list)
                if (!within(index, v))
                    return std::snprintf(text, size, "face %d names vertex %d of %d", int(i), int(index), int(v)), text;
        // An empty edge list passes, unlike the vertex lists above.
        for (int32_t index : faceEdges[i])
            if (!within(index, e))
                return std::snprintf(text, size, "face %d names edge %d of %d", int(i), int(index), int(e)), text;
    }
    // -1 is accepted as an edge side without a face, so code following these indices must test for
    // it. Other negative values are refused.
    for (size_t i = 0; i < e; ++i)
        for (int32_t face : edgeFaces[i])
            if (face != -1 && !within(face, f))
                return std::snprintf(text, size, "edge %d names face %d of %d", int(i), int(face), int(f)), text;
    return nullptr;
}
