// A convex collision hull placed in the world: its vertices, edges and faces over two shape parts,
// tied to the rigid body that carries it, brought to world space when the body has moved.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enCollisionPlane.h"
#include "engine/physics/enHullEdge.h"
#include "engine/physics/enHullFace.h"
#include "engine/physics/enHullVertex.h"
#include "engine/physics/enShapePart.h"

class enRigidBody;
struct enHullDescription;
struct enSegmentQuery;

class enCollisionVolume {
public:
    enCollisionVolume() = default;
    enCollisionVolume(const enCollisionVolume&) = delete;
    enCollisionVolume& operator=(const enCollisionVolume&) = delete;

    /// A hull made from a description that passed its check. Its world points start as its local
    /// points and its planes are computed from them, so a hull without an owner is whole in its own frame.
    static std::unique_ptr<enCollisionVolume> build(const enHullDescription& description);
    /// The entity's own volume made from a model's template: copies of the shape parts and records.
    static std::unique_ptr<enCollisionVolume> copyOf(const enCollisionVolume& source);

    /// When the changed flag is set and there is an owner: transforms both shape parts with the owner's
    /// pose and refreshes (every cut undone, edges and face planes recomputed). Every query calls it.
    void updateWorld();
    /// When updateWorld would run: the world corner points (the first part) alone, as it makes them. The hull
    /// stays marked, so its next query still refreshes it (and makes the same points again).
    void updateWorldPoints();
    /// updateWorld for a hull whose corners updateWorldPoints has just made from the owner's present pose (and
    /// nothing has moved the owner or touched the hull since): the inner point and the refresh, without
    /// making the corners again.
    void updateWorldAfterPoints();
    /// Whether both ends of every edge are in the vertex list (an edge of a cut piece may end elsewhere).
    bool edgesEndAtVertices() const;
    /// Every face's value below 1e-4 (a point just in front of a face still counts).
    bool containsPoint(const float* point);
    /// The face met by the ray from p along -u (the face p entered through when u is its velocity
    /// relative to the hull), or none.
    enHullFace* faceAlongLine(const float* p, const float* u);
    /// The segment clipped to the face planes: a miss only through a face with both ends in front;
    /// else the hit point is the clipped start, with the normal and id of the face that moved it last.
    void segmentTest(enSegmentQuery& record);
    /// Sets each vertex's side of the plane; true when some lie in front and some behind.
    bool splitsByPlane(const enCollisionPlane& plane);
    bool hasFace(const enHullFace* face) const;
    const float* innerPoint();
    /// Whether every world point is finite; a hull that is not makes no contact (reported once).
    bool worldIsFinite(const char* who);
    /// Empties the lists of a hull that holds only records it does not own (a cut's results).
    void clearLists();
    /// Every cut undone (edges and faces restored from their saved state), edge directions and face planes
    /// recomputed from the world points. updateWorld runs it after each transform.
    void refresh();

    std::vector<enHullVertex*> vertices;
    std::vector<enHullEdge*> edges;
    std::vector<enHullFace*> faces;  // planes point out of the hull
    std::shared_ptr<enShapePart> part1;  // the corner points
    std::shared_ptr<enShapePart> part2;  // its first point is the inner point
    enRigidBody* owner = nullptr;        // not owned
    int32_t ownerId = -1;                // the owning entity's surface index
    uint8_t changed = 1;

private:
    /// Transforms the corner part, the inner part or both with the owner's pose (an owner is required).
    void placeParts(bool corners, bool inner);
    void adopt(size_t vertexCount, size_t edgeCount, size_t faceCount);
    /// Edge directions and lengths and face planes in the hull's own frame, from its local points.
    void computeLocalFrame();

    // A rigid motion turns directions and planes as it turns points, so a refresh rotates these instead
    // of normalising every edge and face again; they follow the lists of the hull's own records.
    float m_rotation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<float> m_localDirections;  // three per edge
    std::vector<float> m_localLengths;
    std::vector<enCollisionPlane> m_localPlanes;

    // The records of a built or copied hull; sized once, so the lists' pointers stay valid.
    std::vector<enHullVertex> m_ownVertices;
    std::vector<enHullEdge> m_ownEdges;
    std::vector<enHullFace> m_ownFaces;
    bool m_reportedNonFinite = false;
};

/// One face step of the hull clip of a segment: false when both ends lie in front (the segment misses
/// the hull); else an end in front moves onto the plane, and startMoved tells whether it was s.
bool clipSegmentToPlane(float* s, float* e, const enCollisionPlane& plane, bool& startMoved);
