// The indexed plane tree: plain arrays of nodes and planes walked with an explicit stack. Its front
// sides are solid; the normals it reports are the planes' normals turned outward (negated).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enBspHit.h"

class enByteCursor;
class enEntityCollision;
class enRigidBody;
struct enSegmentQuery;

struct enBspIndexNode {
    int32_t kind = 0;  // 1: a face of the model; 4: either child may be missing; others split only
    int32_t plane = 0;
    int32_t front = -1;
    int32_t back = -1;
};

struct enBspPenetration {
    float position[3];
    float plane[4];  // outward: a, b, c, d
};

class enBspIndexTree {
public:
    static constexpr int32_t kFaceNode = 1;
    static constexpr int32_t kOpenNode = 4;
    static constexpr float kEpsilon = 1e-6f;

    /// Reads collision chunk 103; null, with one line naming the file, chunk and offset, for a child
    /// outside the nodes, a plane index outside the planes, a node reached twice from node 0, a node of
    /// kind 4 without children, or counts beyond the bytes left.
    static std::unique_ptr<enBspIndexTree> load(enByteCursor& in);
    /// A tree from arrays, checked as the loader checks them; null (with a line) when they fail.
    static std::unique_ptr<enBspIndexTree> make(std::vector<enBspIndexNode> nodes, std::vector<float> planes);

    /// The points where the segment passes between solid and empty, in order from a (0: all, n: at most
    /// n). Empty for a point that is not finite. Valid until the next query.
    const std::vector<enBspHit>& segmentQuery(const float* a, const float* b, int32_t limit);
    /// Fills the hit flag, point and normal of every segment of the batch that has a hit; segments
    /// without one, and every segment when no node plane cuts the batch's bounding sphere, are left alone.
    void firstHits(std::vector<enSegmentQuery>& batch);
    /// 1 inside solid, 2 outside, 0 for a point that is not finite (or an empty tree).
    int32_t pointSide(const float* point) const;
    /// The vertices of the entity's first hull that lie in solid space, each with the nearest outward
    /// face plane. Valid until the next call.
    const std::vector<enBspPenetration>& penetratingVertices(enEntityCollision& collision);

    /// The side of the last region the walk reached (0 when it started at no node); out is the nearest
    /// face plane turned outward, when nearer than best.
    int32_t walkPoint(const float* point, int32_t node, float* outPlane, float& best) const;
    /// The first node on the point's path whose plane passes strictly within the radius, or -1.
    int32_t findNodeNear(int32_t node, const float* point, float radius) const;
    const std::vector<enBspHit>& traverse(int32_t node, const float* a, const float* b, int32_t limit);

    int32_t nodeCount() const { return int32_t(m_nodes.size()); }
    int32_t planeCount() const { return int32_t(m_planes.size() / 4); }
    const std::vector<enBspHit>& hits() const { return m_hits; }

    enRigidBody* owner = nullptr;  // not owned

private:
    struct Entry {
        int32_t node;
        float p0[3], p1[3];
        int32_t side;
        int32_t face;
    };
    float distance(int32_t node, const float* p) const;
    bool leafReached(const float* p0, int32_t face, int32_t side);
    /// Null message when the arrays hold a tree every walk can finish; else what is wrong.
    const char* check(char* text, size_t size) const;

    std::vector<enBspIndexNode> m_nodes;
    std::vector<float> m_planes;  // a, b, c, d per plane
    int32_t m_previousSide = 0;
    std::vector<enBspHit> m_hits;
    std::vector<enBspPenetration> m_penetrations;
    std::vector<Entry> m_stack;
};

/// True when any coordinate has every exponent bit set (infinite or not a number).
bool isNonFinitePoint(const float* point);
