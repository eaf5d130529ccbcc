// Lines, points, triangles and 2D rectangles that any code adds during a tick; drawn over the frame until
// the next tick's start empties the list.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enEggHandle.h"
#include "engine/core/enVector3.h"

struct enMatrix44;

enum enDebugPrimitiveKind : int32_t {
    EN_DEBUG_RECT2D = 0,  // filled, between two corners of the 640 by 480 screen
    EN_DEBUG_LINE2D = 1,
    EN_DEBUG_POINT2D = 2,
    EN_DEBUG_LINE = 3,
    EN_DEBUG_POINT = 4,
    EN_DEBUG_TRIANGLE = 5,
};

struct enDebugPrimitive {
    float points[3][3];
    float colour[4];  // r, g, b, a
    int32_t kind;
    const enMatrix44* transform;  // null: world space (always null for the 2D kinds); not owned
    enEggHandle entity;           // places a 3D kind by the entity's drawn transform; empty once it is gone
};

class enDebugDraw {
public:
    static enDebugDraw& instance();

    void clear() { m_primitives.clear(); }
    void addRect2d(const float* cornerA, const float* cornerB, const float* colour);
    void addLine2d(const float* from, const float* to, const float* colour);
    void addLine(const enVector3& from, const enVector3& to, const float* colour, const enMatrix44* transform);
    void addPoint(const enVector3& point, const float* colour, const enMatrix44* transform);
    void addTriangle(const enVector3& a, const enVector3& b, const enVector3& c, const float* colour,
                     const enMatrix44* transform);
    /// Places the primitive added last by the entity's drawn transform (its 3D part, else its 2D part).
    /// A gone entity leaves the primitive unplaced.
    void attachLast(const enEgg* entity);
    /// Rings of world-space lines, no meridians: segments + 1 lines per ring.
    void addSphere(const enVector3& centre, float radius, const float* colour, int32_t segments, int32_t rings);

    const std::vector<enDebugPrimitive>& primitives() const { return m_primitives; }

private:
    enDebugPrimitive& add(int32_t kind, const float* colour, const enMatrix44* transform);
    std::vector<enDebugPrimitive> m_primitives;
};
