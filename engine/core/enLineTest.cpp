// Edge records and tests: areas, plane splits, joins, plane intersections and the capsule test.
#include "engine/core/enLineTest.h"

#include <cmath>

float planeEpsilon = 1e-4f;

namespace {
constexpr float kMinLength = 0.000001f;

float dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Unit vector from p to q (zero when shorter than the minimum) and the distance.
float unitFrom(const float* p, const float* q, float* u) {
    const float d[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const float len = std::sqrt(dot(d, d));
    for (int i = 0; i < 3; ++i) u[i] = len < kMinLength ? 0.0f : d[i] / len;
    return len;
}
}  // namespace

void enLineTest::set(const float* from, const float* to) {
    start = from;
    end = to;
    length = unitFrom(from, to, direction);
    polygons[0] = polygons[1] = nullptr;
    owner = this;
    tag = 0;
}

void enLineTest::set(const float* from, const float* to, const enCollisionPlane* ownerRecord) {
    set(from, to);
    if (ownerRecord) {
        owner = ownerRecord;
        tag = uintptr_t(uint32_t(ownerRecord->id));
    }
}

void enLineTest::setTagged(const float* from, const float* to, const void* tagPointer) {
    set(from, to);
    tag = reinterpret_cast<uintptr_t>(tagPointer);
}

float triangleArea(const float* a, const float* b, const float* c) {
    const float* edges[3][3] = {{b, c, a}, {a, b, c}, {c, a, b}};  // base from, base to, apex
    for (const auto& e : edges) {
        float u[3];
        const float L = unitFrom(e[0], e[1], u);
        const float r[3] = {e[2][0] - e[0][0], e[2][1] - e[0][1], e[2][2] - e[0][2]};
        const float t = dot(r, u);
        if (t >= 0.0f && t <= L) {
            const float foot[3] = {e[0][0] + u[0] * t - e[2][0], e[0][1] + u[1] * t - e[2][1], e[0][2] + u[2] * t - e[2][2]};
            return L * std::sqrt(dot(foot, foot)) / 2.0f;
        }
    }
    return 0.0f;
}

const float* sharedVertex(const enLineTest& e1, const enLineTest& e2) {
    if (e1.start == e2.start || e1.start == e2.end) return e1.start;
    if (e1.end == e2.start || e1.end == e2.end) return e1.end;
    return nullptr;
}

namespace {
// The cut point of the edge by the plane; true when the edge's start is not behind the plane.
bool cutByPlane(const enLineTest& edge, const enCollisionPlane& plane, float* cut) {
    const float n[3] = {plane.a, plane.b, plane.c};
    const float s = dot(edge.start, n) + plane.d;
    const float dn = dot(edge.direction, n);
    // An edge along the plane has no single cut; its start stands for it rather than a division by 0.
    const float t = dn != 0.0f ? -s / dn : 0.0f;
    for (int i = 0; i < 3; ++i) cut[i] = edge.start[i] + edge.direction[i] * t;
    return s > -planeEpsilon;
}

// One piece of a cut edge: from the given end to the cut, with that end's face and the plane.
void setPiece(const enLineTest& edge, const enCollisionPlane& plane, bool fromEnd, const float* cut, enLineTest& out) {
    out.set(fromEnd ? edge.end : edge.start, cut);
    out.polygons[0] = edge.polygons[fromEnd ? 1 : 0];
    out.polygons[1] = &plane;
    out.owner = edge.owner;
    out.tag = edge.tag;
}
}  // namespace

void splitByPlane(const enLineTest& edge, const enCollisionPlane& plane, enLineTest& outA, enLineTest& outB, float* cut) {
    const bool startNotBehind = cutByPlane(edge, plane, cut);
    setPiece(edge, plane, startNotBehind, cut, outA);
    setPiece(edge, plane, !startNotBehind, cut, outB);
}

void splitOneSideByPlane(const enLineTest& edge, const enCollisionPlane& plane, bool wantA, enLineTest& out, float* cut) {
    const bool startNotBehind = cutByPlane(edge, plane, cut);
    setPiece(edge, plane, wantA == startNotBehind, cut, out);
}

bool bothSidesSet(const enLineTest& edge) {
    return edge.polygons[0] && edge.polygons[1] && (edge.polygons[0]->id >= 0 || edge.polygons[1]->id >= 0);
}

bool bothSidesValid(const enLineTest& edge) {
    return edge.polygons[0] && edge.polygons[1] && edge.polygons[0]->id >= 0 && edge.polygons[1]->id >= 0;
}

bool joinEdge(enLineTest& edge, const enLineTest& other) {
    if (edge.start == other.start) {
        edge.polygons[0] = other.polygons[1];
        edge.start = other.end;
    } else if (edge.start == other.end) {
        edge.polygons[0] = other.polygons[0];
        edge.start = other.start;
    } else if (edge.end == other.start) {
        edge.polygons[1] = other.polygons[1];
        edge.end = other.end;
    } else if (edge.end == other.end) {
        edge.polygons[1] = other.polygons[0];
        edge.end = other.start;
    } else {
        return false;
    }
    return true;
}

bool intersectPlanes(const enCollisionPlane& p1, const enCollisionPlane& p2, float* point, float* direction) {
    const float m[3] = {p1.a, p1.b, p1.c}, k[3] = {p2.a, p2.b, p2.c};
    const float d = p1.d, e = p2.d;
    const float v[3] = {m[1] * k[2] - m[2] * k[1], m[2] * k[0] - m[0] * k[2], m[0] * k[1] - m[1] * k[0]};
    const float sq[3] = {v[0] * v[0], v[1] * v[1], v[2] * v[2]};
    point[0] = point[1] = point[2] = 0.0f;
    if (sq[0] == 0.0f && sq[1] == 0.0f && sq[2] == 0.0f) {
        direction[0] = direction[1] = direction[2] = 0.0f;
        return false;
    }
    // The coordinate along the largest component is set to 0; the other two solve both planes.
    if (sq[2] >= sq[1] && sq[2] >= sq[0]) {
        point[0] = (-d * k[1] + e * m[1]) / v[2];
        point[1] = (-e * m[0] + d * k[0]) / v[2];
    } else if (sq[1] >= sq[0]) {
        const float det = -v[1];
        point[0] = (-d * k[2] + e * m[2]) / det;
        point[2] = (-e * m[0] + d * k[0]) / det;
    } else {
        point[1] = (-d * k[2] + e * m[2]) / v[0];
        point[2] = (-e * m[1] + d * k[1]) / v[0];
    }
    const float len = std::sqrt(sq[0] + sq[1] + sq[2]);
    for (int i = 0; i < 3; ++i) direction[i] = v[i] / len;
    return true;
}

void enSegment::set(const float* from, const float* to) {
    for (int i = 0; i < 3; ++i) {
        start[i] = from[i];
        end[i] = to[i];
        delta[i] = to[i] - from[i];
    }
    unitFrom(from, to, direction);
}

bool enSegment::isPointWithin(const float* p, float radiusSquared) const {
    const float q[3] = {p[0] - start[0], p[1] - start[1], p[2] - start[2]};
    const float h = dot(q, direction);
    const float qq = dot(q, q);
    if (h < 0.0f && qq > radiusSquared) return false;  // behind the start, outside its sphere
    if (qq - h * h > radiusSquared) return false;      // farther from the line than the radius
    const float w[3] = {p[0] - end[0], p[1] - end[1], p[2] - end[2]};
    if (dot(w, direction) > 0.0f && dot(w, w) > radiusSquared) return false;  // beyond the end
    return true;
}
