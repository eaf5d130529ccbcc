// The root of a node-object plane tree, with the segment queries against its solid space (whether a
// segment enters it, its first hit, all its hits), the polygon clipper and the triangle test.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enName.h"
#include "engine/physics/enBspPlaneNode.h"

class enPolygonLoop;
class enRigidBody;
struct enSegmentQuery;

class enBspTree : public enBspPlaneNode {
public:
    /// None unless the root has both children; else as a plane node.
    const enBspNode* findNodeNear(const float* point, float radius) const override;
    bool hasBothChildren() const { return m_back && m_front; }

    // Each query starts at the entry node or, when none is given, at the root (only when it has both
    // children; otherwise it finds nothing). With resetPools the shared point and line-test pools are
    // taken back when the query is done; the results are copied out before.
    bool isInsideFrom(const enBspNode* entry, const float* point) const;
    /// The nearest face plane at the point; false (out unchanged) when none qualifies.
    bool nearestFace(const float* point, enCollisionPlane& out) const;
    const enBspNode* findNodeNearFrom(const float* centre, float radius) const { return findNodeNear(centre, radius); }
    /// Whether some piece of the segment from a to b lies in solid space.
    bool segmentCrosses(const enBspNode* entry, bool resetPools, const float* a, const float* b);
    /// The end of a solid piece nearest to a that was cut at a plane: its point, plane normal and id.
    bool firstCrossing(const enBspNode* entry, bool resetPools, const float* a, const float* b, float* point,
                       float* normal, int32_t& faceId);
    /// As firstCrossing, answering the plane record itself (a plane of the tree), or null.
    const enCollisionPlane* firstCrossingPlane(const enBspNode* entry, bool resetPools, const float* a, const float* b,
                                               float* point);
    /// As firstCrossing, into a segment record (hit flag set on a hit; the record is left alone on a miss).
    bool firstHit(const enBspNode* entry, bool resetPools, const float* a, const float* b, enSegmentQuery& out);
    /// Two records for every solid interval of the segment, its first point and its last, each with the
    /// plane at that end (zero normal and id -1 when none). out is emptied first.
    void allHits(const enBspNode* entry, bool resetPools, const float* a, const float* b, std::vector<enSegmentQuery>& out);
    /// Whether part of the triangle lies in solid space; the solid area, and the depth of the deepest
    /// piece centre below its nearest face plane. Takes the loop, line-test and point pools back.
    bool triangleInSolid(const float* a, const float* b, const float* c, float& area, float& depth);

    enRigidBody* owner = nullptr;  // the body that stands for the tree's model (not owned)
    enName entityName;             // the entity that shows the model, for surface lookups

private:
    /// The solid pieces of the segment into m_pieces; false when the query has nowhere to start.
    bool makePieces(const enBspNode* entry, const float* a, const float* b);
    void mergePieces();
    void finish(bool resetPools);

    std::vector<enLineTest*> m_pieces;
    std::vector<enPolygonLoop*> m_loops;
};

/// Appends to out the parts of the polygon that lie in solid space below the node, in fresh loops of
/// the shared loop pool (back parts before front parts at every split).
void clipPolygonToSolid(const enBspNode* node, enPolygonLoop& polygon, std::vector<enPolygonLoop*>& out);
