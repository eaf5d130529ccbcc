// enDebugDraw: the primitive list in the order added.
#include "engine/core/enDebugDraw.h"

#include <cmath>

namespace {
void put(float* out, const enVector3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
// Reads two floats only and sets the third coordinate to 0, so the points of a 2D primitive never
// hold a depth.
void put2(float* out, const float* v) {
    out[0] = v[0];
    out[1] = v[1];
    out[2] = 0.0f;
}
}  // namespace

// Built on the first call and never deleted, so code that runs at program exit can still reach the
// list.
enDebugDraw& enDebugDraw::instance() {
    static enDebugDraw* draw = new enDebugDraw();
    return *draw;
}

// The reference points into the vector and the next add may move its storage, so callers fill the
// points at once and don't keep it. A null colour gives opaque white.
enDebugPrimitive& enDebugDraw::add(int32_t kind, const float* colour, const enMatrix44* transform) {
    enDebugPrimitive p{};
    for (int i = 0; i < 4; ++i) p.colour[i] = colour ? colour[i] : 1.0f;
    p.kind = kind;
    // Only the pointer is kept, so the matrix must live until the list is cleared.
    p.transform = transform;
    m_primitives.push_back(p);
    return m_primitives.back();
}

// Works on one primitive: after addSphere only the closing line of the last ring is placed by the
// entity. The transform is dropped because the entity now gives the placement.
void enDebugDraw::attachLast(const enEgg* entity) {
    if (m_primitives.empty()) return;
    m_primitives.back().entity = enEggHandle(entity);
    m_primitives.back().transform = nullptr;
}

void enDebugDraw::addRect2d(const float* a, const float* b, const float* colour) {
    enDebugPrimitive& p = add(EN_DEBUG_RECT2D, colour, nullptr);
    put2(p.points[0], a);
    put2(p.points[1], b);
}

void enDebugDraw::addLine2d(const float* from, const float* to, const float* colour) {
    enDebugPrimitive& p = add(EN_DEBUG_LINE2D, colour, nullptr);
    put2(p.points[0], from);
    put2(p.points[1], to);
}

void enDebugDraw::addLine(const enVector3& from, const enVector3& to, const float* colour, const enMatrix44* transform) {
    enDebugPrimitive& p = add(EN_DEBUG_LINE, colour, transform);
    put(p.points[0], from);
    put(p.points[1], to);
}

void enDebugDraw::addPoint(const enVector3& point, const float* colour, const enMatrix44* transform) {
    put(add(EN_DEBUG_POINT, colour, transform).points[0], point);
}

void enDebugDraw::addTriangle(const enVector3& a, const enVector3& b, const enVector3& c, const float* colour,
                              const enMatrix44* transform) {
    enDebugPrimitive& p = add(EN_DEBUG_TRIANGLE, colour, transform);
    put(p.points[0], a);
    put(p.points[1], b);
    put(p.points[2], c);
}

void enDebugDraw::addSphere(const enVector3& c, float r, const float* colour, int32_t segments, int32_t rings) {
    const float pi = 3.14159265f;
    // The poles get no ring. With 3 rings and radius 2 the angles are 45, 90 and 135 degrees, so
    // the rings lie at -1.41, 0 and 1.41 from the centre's height, with radii 1.41, 2 and 1.41.
    for (int32_t i = 1; i <= rings; ++i) {
        const float a = float(i) * pi / float(rings + 1);
        const float y = c.y - r * std::cos(a);
        const float e = r * std::sin(a);
        const enVector3 first{c.x, y, c.z + e};
        enVector3 previous = first;
        // Step 0 lands on the first point again, which makes a line of no length. With 0 segments
        // the loop, and so the division, is skipped.
        for (int32_t j = 0; j < segments; ++j) {
            const float t = float(j) * 2.0f * pi / float(segments);
            const enVector3 next{c.x + e * std::sin(t), y, c.z + e * std::cos(t)};
            addLine(previous, next, colour, nullptr);
            previous = next;
        }
        // Ends on the stored first point rather than a computed full turn, so rounding leaves no
        // gap.
        addLine(previous, first, colour, nullptr);
    }
}
