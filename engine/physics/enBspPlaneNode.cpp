// enBspPlaneNode: a point or piece goes to the front child when clear in front of the plane, else back.
#include "engine/physics/enBspPlaneNode.h"

#include <cmath>

#include "engine/core/enLineTest.h"
#include "engine/physics/enPackedPlaneSet.h"

bool enBspPlaneNode::isInside(const float* point) const {
    // A point on the plane counts as behind it.
    const enBspNode* child = planeValue(m_plane, point) >= planeEpsilon ? m_front : m_back;
    return child && child->isInside(point);
}

void enBspPlaneNode::nearestFacePlane(const float* point, enCollisionPlane& out, float& best) const {
    const float v = planeValue(m_plane, point);
    if (v >= planeEpsilon) {
        if (m_front) m_front->nearestFacePlane(point, out, best);
        return;
    }
    if (m_plane.id >= 0 && std::fabs(v) < best) {
        best = std::fabs(v);
        out = m_plane;
    }
    // A point on the plane ends the search here.
    if (v <= -planeEpsilon && m_back) m_back->nearestFacePlane(point, out, best);
}

void enBspPlaneNode::clipSegment(const enLineTest& piece, std::vector<enLineTest*>& out) const {
    const float vs = planeValue(m_plane, piece.start), ve = planeValue(m_plane, piece.end);
    if (valuesCross(vs, ve)) {
        // A side without a child drops its piece: only the pieces kept are made.
        if (m_back && m_front) {
            enLineTest *back, *front;
            splitPieceByPlane(piece, m_plane, back, front);
            m_back->clipSegment(*back, out);
            m_front->clipSegment(*front, out);
        } else if (m_back || m_front) {
            (m_back ? m_back : m_front)->clipSegment(*splitPieceSide(piece, m_plane, m_back != nullptr), out);
        }
        return;
    }
    // A piece lying in the plane goes to the front.
    const enBspNode* child = lineTestSide(vs, ve) == -1 ? m_back : m_front;
    if (child) child->clipSegment(piece, out);
}

const enBspNode* enBspPlaneNode::findNodeNear(const float* point, float radius) const {
    const float v = planeValue(m_plane, point);
    if (std::fabs(v) < radius) return this;
    if (v >= planeEpsilon) return m_front ? m_front->findNodeNear(point, radius) : nullptr;
    if (v <= -planeEpsilon) return m_back ? m_back->findNodeNear(point, radius) : nullptr;
    return this;
}
