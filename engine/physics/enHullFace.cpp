// enHullFace: list edits made by a cut, save and restore, the plane and the point-in-face test.
#include "engine/physics/enHullFace.h"

#include <cmath>

#include "engine/physics/enHullEdge.h"
#include "engine/physics/enHullVertex.h"

namespace {
// Compares vertex records by address, so two vertices at the same position do not count as shared.
bool sharesVertex(const enHullEdge& e, const enHullEdge& f) { return e.a == f.a || e.a == f.b || e.b == f.a || e.b == f.b; }
}  // namespace

// Replacing e1 in e0, e1, e2 gives e0, back, front, e2. The loop must end after the insertion,
// since the list has grown.
void enHullFace::replaceEdge(enHullEdge* back, enHullEdge* front, enHullEdge* edge) {
    for (size_t i = 0; i < edges.size(); ++i) {
        if (edges[i] != edge) continue;
        edges[i] = back;
        edges.insert(edges.begin() + std::ptrdiff_t(i) + 1, front);
        changed = 1;
        return;
    }
}

void enHullFace::insertVertex(const enHullVertex* a, const enHullVertex* b, enHullVertex* vertex) {
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const enHullVertex* previous = vertices[i == 0 ? n - 1 : i - 1];
        const enHullVertex* current = vertices[i];
        if ((previous == a && current == b) || (previous == b && current == a)) {
            // Appending closes the gap between last and first without shifting the list, so the
            // first vertex stays first.
            if (i == 0) vertices.push_back(vertex);  // between the last and the first
            else vertices.insert(vertices.begin() + std::ptrdiff_t(i), vertex);
            changed = 1;
            return;
        }
    }
}

// In a part made by a cut, the gap lies between the two halves that end on the plane. With edges
// e0, half1, half2, the cap edge shares a cut vertex with both halves and goes in before half2.
void enHullFace::insertEdgeByVertices(enHullEdge* edge) {
    const size_t n = edges.size();
    for (size_t i = 0; i < n; ++i) {
        const enHullEdge* previous = edges[i == 0 ? n - 1 : i - 1];
        if (!sharesVertex(*previous, *edge) || !sharesVertex(*edges[i], *edge)) continue;
        if (i == 0) edges.push_back(edge);
        else edges.insert(edges.begin() + std::ptrdiff_t(i), edge);
        changed = 1;
        return;
    }
}

// Vertices on the plane count for neither side, so a face that only touches it does not straddle.
bool enHullFace::straddles() const {
    bool front = false, back = false;
    for (const enHullVertex* v : vertices) {
        front |= v->side > 0;
        back |= v->side < 0;
    }
    return front && back;
}

int32_t enHullFace::side() const {
    for (const enHullVertex* v : vertices)
        if (v->side != 0) return v->side;
    return 0;
}

// Marks the face changed, so the next restore copies the lists back even if no edit came between.
void enHullFace::save() {
    changed = 1;
    savedVertices = vertices;
    savedEdges = edges;
}

// An unchanged face skips the list copies. The parts are cleared past this test too, which works
// because a cut that sets them also edits the lists and so marks the face. The plane is not saved.
void enHullFace::restore() {
    if (!changed) return;
    vertices = savedVertices;
    edges = savedEdges;
    backPart = frontPart = nullptr;
    changed = 0;
}

void enHullFace::computePlane() {
    if (vertexArray.size() < 3) return;
    const float* f = vertexArray[0]->position;
    const float* s = vertexArray[1]->position;
    const float* t = vertexArray[2]->position;
    const float u[3] = {f[0] - s[0], f[1] - s[1], f[2] - s[2]};
    const float v[3] = {f[0] - t[0], f[1] - t[1], f[2] - t[2]};
    // The cross product sets the facing by the order of the three corners: (0,0,0), (1,0,0),
    // (0,1,0) give u = (-1,0,0), v = (0,-1,0) and the normal (0,0,1).
    float n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Corners in a line give a zero normal, and then valueAt is 0 for every point.
    for (float& c : n) c = len < 1e-6f ? 0.0f : c / len;
    plane.a = n[0];
    plane.b = n[1];
    plane.c = n[2];
    plane.d = -(n[0] * s[0] + n[1] * s[1] + n[2] * s[2]);
}

void enHullFace::orientAway(const float* point) {
    computePlane();
    // With a point inside the hull the normal ends up facing outward. A point less than 1e-4 in
    // front does not turn the plane.
    if (valueAt(point) >= 1e-4f) {
        plane.a = -plane.a;
        plane.b = -plane.b;
        plane.c = -plane.c;
        plane.d = -plane.d;
    }
}

bool enHullFace::containsPoint(const float* point) const {
    const size_t n = vertices.size();
    int32_t positive = 0, negative = 0;
    for (size_t i = 0; i < n; ++i) {
        const float* p = vertices[i == 0 ? n - 1 : i - 1]->position;
        const float* c = vertices[i]->position;
        const float d[3] = {c[0] - p[0], c[1] - p[1], c[2] - p[2]};
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        float e[3];
        for (int k = 0; k < 3; ++k) e[k] = len < 1e-6f ? 0.0f : d[k] / len;
        // m lies in the face and is perpendicular to the edge, so s is the point's signed distance
        // from the edge's line.
        const float m[3] = {e[1] * plane.c - e[2] * plane.b, e[2] * plane.a - e[0] * plane.c, e[0] * plane.b - e[1] * plane.a};
        const float s = m[0] * (point[0] - p[0]) + m[1] * (point[1] - p[1]) + m[2] * (point[2] - p[2]);
        if (s > 1e-4f) ++positive;
        else if (s <= -1e-4f) ++negative;
        // Only mixed signs reject, so either winding works. For the unit square with normal +z and
        // the point (2, 0.5), the bottom edge gives -0.5 and the right edge +1, so the point is
        // outside.
        if (positive > 0 && negative > 0) return false;
    }
    return true;
}

void enHullFace::reset() {
    vertices.clear();
    edges.clear();
    plane = enCollisionPlane();
    vertexArray.clear();
    value = 0.0f;
    fromFile = 0;
    changed = 1;
    backPart = frontPart = nullptr;
    savedVertices.clear();
    savedEdges.clear();
}
