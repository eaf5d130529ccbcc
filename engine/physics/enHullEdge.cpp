// enHullEdge: direction, faces, sides, save and restore, and the cut by a plane.
#include "engine/physics/enHullEdge.h"

#include <cmath>
#include <cstring>

#include "engine/physics/enHullVertex.h"

// Clears both faces, so setFace has to come after this call. Flags and the saved state are left as
// they were.
void enHullEdge::set(enHullVertex* from, enHullVertex* to) {
    a = from;
    b = to;
    face1 = face2 = nullptr;
    backHalf = frontHalf = nullptr;
    cutVertex = nullptr;
    recompute();
}

// An end that is null or has no position yields a zero direction and length, which avoids reading
// through a null pointer.
void enHullEdge::recompute() {
    if (!a || !b || !a->position || !b->position) {
        direction[0] = direction[1] = direction[2] = 0.0f;
        length = 0.0f;
        return;
    }
    const float d[3] = {b->position[0] - a->position[0], b->position[1] - a->position[1], b->position[2] - a->position[2]};
    length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i) direction[i] = length < 1e-6f ? 0.0f : d[i] / length;
}

void enHullEdge::setFace(enHullFace* face) {
    if (!face1) face1 = face;
    else face2 = face;
}

// Each face is tested for null first, so two edges with empty face slots do not match through
// them.
enHullFace* enHullEdge::sharedFace(const enHullEdge& other) const {
    if (face1 && (face1 == other.face1 || face1 == other.face2)) return face1;
    if (face2 && (face2 == other.face1 || face2 == other.face2)) return face2;
    return nullptr;
}

bool enHullEdge::straddles() const { return a->side != 0 && b->side != 0 && a->side != b->side; }

int32_t enHullEdge::side() const { return a->side != 0 ? a->side : b->side; }

void enHullEdge::save() {
    saved.a = a;
    saved.b = b;
    saved.face1 = face1;
    saved.face2 = face2;
    std::memcpy(saved.direction, direction, sizeof direction);
    saved.length = length;
}

// Copies the saved length and direction back without calling recompute; flags are not part of the
// saved state.
void enHullEdge::restore() {
    a = saved.a;
    b = saved.b;
    face1 = saved.face1;
    face2 = saved.face2;
    std::memcpy(direction, saved.direction, sizeof direction);
    length = saved.length;
    backHalf = frontHalf = nullptr;
    cutVertex = nullptr;
}

void enHullEdge::cut(const enCollisionPlane& plane, enHullEdge* back, enHullEdge* front, enHullVertex* vertex) {
    const float* pa = a->position;
    const float* pb = b->position;
    const float d[3] = {pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]};
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    float u[3];
    for (int i = 0; i < 3; ++i) u[i] = len < 1e-6f ? 0.0f : d[i] / len;
    // Because u has unit length, t is the signed distance from a to the cut. With the plane z = 0,
    // a at z = -1 and b at z = 3, the denominator is 1, t is 1 and the cut lands at z = 0.
    const float denominator = plane.a * u[0] + plane.b * u[1] + plane.c * u[2];
    // Only straddling edges are cut, so the denominator is not 0; a zero one keeps the cut at a.
    const float t = denominator != 0.0f ? -(plane.a * pa[0] + plane.b * pa[1] + plane.c * pa[2] + plane.d) / denominator : 0.0f;
    const float point[3] = {pa[0] + u[0] * t, pa[1] + u[1] * t, pa[2] + u[2] * t};
    vertex->takePosition(point);
    vertex->fromFile = 0;
    vertex->side = 0;
    enHullVertex* behind = a->side == -1 ? a : b;
    enHullVertex* other = behind == a ? b : a;
    // set leaves the halves without faces; splitHullByPlane attaches them in a later pass.
    back->set(behind, vertex);
    front->set(other, vertex);
    back->flags = front->flags = flags;
    // This edge keeps its own ends and faces, because the split still reads them to find the
    // neighbouring faces and vertices.
    backHalf = back;
    frontHalf = front;
    cutVertex = vertex;
}
