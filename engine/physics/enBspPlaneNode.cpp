// enBspPlaneNode: a point or piece goes to the front child when clear in front of the plane, else back.
#include "engine/physics/enBspPlaneNode.h"

#include <cmath>
#include <typeinfo>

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

bool enBspPlaneNode::isPlain(const enBspNode* node) { return node && typeid(*node) == typeid(enBspPlaneNode); }

void enBspPlaneNode::clipSegment(const enLineTest& piece, std::vector<enLineTest*>& out) const {
    // Down through plain plane nodes in a loop; a split or another kind of node takes its own walk.
    const enBspPlaneNode* node = this;
    for (;;) {
        const float vs = planeValue(node->m_plane, piece.start), ve = planeValue(node->m_plane, piece.end);
        if (valuesCross(vs, ve)) {
            // A side without a child drops its piece: only the pieces kept are made.
            if (node->m_back && node->m_front) {
                enLineTest *back, *front;
                splitPieceByPlane(piece, node->m_plane, back, front);
                node->m_back->clipSegment(*back, out);
                node->m_front->clipSegment(*front, out);
            } else if (node->m_back || node->m_front) {
                const bool back = node->m_back != nullptr;
                (back ? node->m_back : node->m_front)->clipSegment(*splitPieceSide(piece, node->m_plane, back), out);
            }
            return;
        }
        // A piece lying in the plane goes to the front.
        const bool back = lineTestSide(vs, ve) == -1;
        const enBspNode* child = back ? node->m_back : node->m_front;
        if (!child) return;
        if (!(back ? node->m_backIsPlain : node->m_frontIsPlain)) {
            child->clipSegment(piece, out);
            return;
        }
        node = static_cast<const enBspPlaneNode*>(child);
    }
}

const enBspNode* enBspPlaneNode::findNodeNear(const float* point, float radius) const {
    const enBspPlaneNode* node = this;
    for (;;) {
        const float v = planeValue(node->m_plane, point);
        if (std::fabs(v) < radius) return node;
        const enBspNode* child;
        bool plain;
        if (v >= planeEpsilon) {
            child = node->m_front;
            plain = node->m_frontIsPlain;
        } else if (v <= -planeEpsilon) {
            child = node->m_back;
            plain = node->m_backIsPlain;
        } else {
            return node;
        }
        if (!child) return nullptr;
        if (!plain) return child->findNodeNear(point, radius);
        node = static_cast<const enBspPlaneNode*>(child);
    }
}
