// enBspIndexTree: the checked chunk-103 arrays, the stack traversal with its leaf rule, point walks.
#include "engine/physics/enBspIndexTree.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/enByteCursor.h"
#include "engine/physics/enCollisionSphere.h"
#include "engine/physics/enCollisionVolume.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enHullVertex.h"
#include "engine/physics/enSegmentQuery.h"

namespace {
// Holds a plane tree in flat arrays and answers segment, batch and point queries on it, with front
// regions solid and back regions empty. Both ways of building a tree end in the same check, and
// the walks index the arrays relying on it. A segment is cut at the planes by a stack walk that
// hands over its pieces in order from the start, and a change of side between successive pieces
// becomes a hit. Point walks follow a single path down instead. Batch and hull queries first look
// for a lower node to start from. Segment and batch queries share one hit list, stack and previous
// side, so each overwrites the results of the last.
constexpr char kWho[] = "enBspIndexTree";
constexpr float kStartBest = 1000000.0f;
}  // namespace

// Tests the exponent bits instead of comparing floats, so the answer also holds under compiler
// settings that assume finite maths. For example 1.0f is 0x3F800000 and passes, while infinity is
// 0x7F800000 and is caught.
bool isNonFinitePoint(const float* p) {
    for (int i = 0; i < 3; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &p[i], sizeof bits);
        if ((bits & 0x7F800000u) == 0x7F800000u) return true;
    }
    return false;
}

// Signed distance, positive in front. Dividing by the normal's length lets stored planes have any
// scale, yet be compared with kEpsilon and with sphere radii: plane (0, 0, 2, -6) and a point at z
// = 5 give (10 - 6) / 2 = 2.
float enBspIndexTree::distance(int32_t node, const float* p) const {
    const float* q = &m_planes[size_t(m_nodes[size_t(node)].plane) * 4];
    const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
    return (q[0] * p[0] + q[1] * p[1] + q[2] * p[2] + q[3]) / length;
}

const char* enBspIndexTree::check(char* text, size_t size) const {
    const int32_t n = nodeCount(), q = planeCount();
    for (int32_t i = 0; i < n; ++i) {
        const enBspIndexNode& node = m_nodes[size_t(i)];
        // -1 is a legal child: it marks the end of a path, where the side last taken tells solid
        // from empty.
        if (node.front < -1 || node.front >= n || node.back < -1 || node.back >= n) {
            std::snprintf(text, size, "a child of node %d lies outside the %d nodes", int(i), int(n));
            return text;
        }
        // Required of every kind, because the walks compute the distance to a node's plane before
        // they look at its kind.
        if (node.plane < 0 || node.plane >= q) {
            std::snprintf(text, size, "node %d names plane %d of %d", int(i), int(node.plane), int(q));
            return text;
        }
        if (node.kind == kOpenNode && node.front < 0 && node.back < 0) {
            std::snprintf(text, size, "node %d of kind 4 has no child", int(i));
            return text;
        }
    }
    // Every walk runs down child links, so a node met twice from the root (a shared child or a loop)
    // would make a walk repeat or never end.
    std::vector<uint8_t> seen(size_t(n), 0);
    // An explicit list keeps a very deep tree from using up the call stack.
    std::vector<int32_t> todo;
    if (n > 0) todo.push_back(0);
    while (!todo.empty()) {
        const int32_t i = todo.back();
        todo.pop_back();
        if (seen[size_t(i)]) {
            std::snprintf(text, size, "node %d is reached twice from node 0", int(i));
            return text;
        }
        seen[size_t(i)] = 1;
        if (m_nodes[size_t(i)].front >= 0) todo.push_back(m_nodes[size_t(i)].front);
        if (m_nodes[size_t(i)].back >= 0) todo.push_back(m_nodes[size_t(i)].back);
    }
    return nullptr;
}

std::unique_ptr<enBspIndexTree> enBspIndexTree::load(enByteCursor& in) {
    auto tree = std::make_unique<enBspIndexTree>();
    const int32_t n = in.count(16);
    if (n < 0) return in.fail(kWho, "the node count does not fit the chunk"), nullptr;
    tree->m_nodes.resize(size_t(n));
    for (enBspIndexNode& node : tree->m_nodes) {
        node.kind = in.int32();
        node.plane = in.int32();
        node.front = in.int32();
        node.back = in.int32();
    }
    const int32_t q = in.count(16);
    if (q < 0) return in.fail(kWho, "the plane count does not fit the chunk"), nullptr;
    tree->m_planes.resize(size_t(q) * 4);
    for (float& v : tree->m_planes) v = in.float32();
    // Tested before the structure, so that a short stream is reported as such and not as a bad
    // index read from it.
    if (in.failed()) return in.failTruncated(kWho), nullptr;
    char text[128];
    if (const char* wrong = tree->check(text, sizeof text)) return in.fail(kWho, "%s", wrong), nullptr;
    return tree;
}

std::unique_ptr<enBspIndexTree> enBspIndexTree::make(std::vector<enBspIndexNode> nodes, std::vector<float> planes) {
    auto tree = std::make_unique<enBspIndexTree>();
    tree->m_nodes = std::move(nodes);
    // Drops a trailing partial plane: 10 floats become 8, which is two planes.
    planes.resize(planes.size() / 4 * 4);
    tree->m_planes = std::move(planes);
    char text[128];
    if (const char* wrong = tree->check(text, sizeof text)) {
        std::printf("%s: %s\n", kWho, wrong);
        return nullptr;
    }
    return tree;
}

// Compares the side of the region just entered with the one before it. The first region only sets
// the previous side, and a change with no face crossed yet (face -1) updates the side without a
// hit. Returns true only when a hit was appended, so a merged one does not count towards the
// caller's limit.
bool enBspIndexTree::leafReached(const float* p0, int32_t face, int32_t side) {
    bool counted = false;
    if (m_previousSide != 0 && side != m_previousSide && face >= 0) {
        const float* q = &m_planes[size_t(m_nodes[size_t(face)].plane) * 4];
        const float normal[3] = {-q[0], -q[1], -q[2]};
        // Exact comparison is enough, since pieces that start at the same cut carry copies of the
        // same coordinates.
        if (!m_hits.empty() && m_hits.back().point[0] == p0[0] && m_hits.back().point[1] == p0[1] && m_hits.back().point[2] == p0[2]) {
            // Two transitions at one point make one hit, with the normal of the face met last.
            std::memcpy(m_hits.back().normal, normal, sizeof normal);
        } else {
            enBspHit hit;
            std::memcpy(hit.point, p0, sizeof hit.point);
            std::memcpy(hit.normal, normal, sizeof normal);
            m_hits.push_back(hit);
            counted = true;
        }
    }
    m_previousSide = side;
    return counted;
}

// Appends to m_hits without clearing it, so callers clear it first. Pieces must reach leafReached
// in order from a, which is why each split pushes the far piece before the near one.
const std::vector<enBspHit>& enBspIndexTree::traverse(int32_t start, const float* a, const float* b, int32_t limit) {
    m_previousSide = 0;
    m_stack.clear();
    if (start >= nodeCount()) return m_hits;
    Entry first{start, {a[0], a[1], a[2]}, {b[0], b[1], b[2]}, 0, -1};
    m_stack.push_back(first);
    int32_t count = 0;
    while (!m_stack.empty()) {
        // A copy, because the pushes below may reallocate the stack.
        const Entry e = m_stack.back();
        m_stack.pop_back();
        if (e.node < 0) {
            // The walk goes one hit past the limit before it stops, since a later transition at
            // the same point may still replace the normal of the last hit allowed. With limit 1,
            // the second separate hit is removed and the first stays.
            if (leafReached(e.p0, e.face, e.side) && limit != 0 && ++count > limit) {
                m_hits.pop_back();
                break;
            }
            continue;
        }
        const enBspIndexNode& node = m_nodes[size_t(e.node)];
        const float d0 = distance(e.node, e.p0), d1 = distance(e.node, e.p1);
        // Such a node does not split: the whole piece goes to both links with its side and face
        // unchanged, and the missing child is then handled as a region on the side already known.
        if (node.kind == kOpenNode && (node.front < 0 || node.back < 0)) {
            m_stack.push_back({node.back, {e.p0[0], e.p0[1], e.p0[2]}, {e.p1[0], e.p1[1], e.p1[2]}, e.side, e.face});
            m_stack.push_back({node.front, {e.p0[0], e.p0[1], e.p0[2]}, {e.p1[0], e.p1[1], e.p1[2]}, e.side, e.face});
        } else if (d0 > kEpsilon && d1 > kEpsilon) {
            m_stack.push_back({node.front, {e.p0[0], e.p0[1], e.p0[2]}, {e.p1[0], e.p1[1], e.p1[2]}, 1, e.face});
        } else if ((d0 < -kEpsilon && d1 < -kEpsilon) || (std::fabs(d0) <= kEpsilon && std::fabs(d1) <= kEpsilon)) {
            m_stack.push_back({node.back, {e.p0[0], e.p0[1], e.p0[2]}, {e.p1[0], e.p1[1], e.p1[2]}, 2, e.face});
        } else {
            float c[3];
            // An end on the plane is copied, not interpolated, so its coordinates stay
            // bit-identical for the merge in leafReached. One of the two pieces then shrinks to a
            // point, which still lets a segment that only touches a face register the change of
            // side.
            if (std::fabs(d0) <= kEpsilon) {
                std::memcpy(c, e.p0, sizeof c);
            } else if (std::fabs(d1) <= kEpsilon) {
                std::memcpy(c, e.p1, sizeof c);
            } else {
                // With d0 = 3 and d1 = -1, t is 3 / 4, so the cut lies three quarters of the way
                // to p1.
                const float t = d0 / (d0 - d1);
                for (int i = 0; i < 3; ++i) c[i] = e.p0[i] + (e.p1[i] - e.p0[i]) * t;
            }
            const bool frontNear = d0 >= d1;
            const int32_t nearNode = frontNear ? node.front : node.back, farNode = frontNear ? node.back : node.front;
            const int32_t nearSide = frontNear ? 1 : 2, farSide = frontNear ? 2 : 1;
            // Only a face node becomes the face of the far piece; other kinds pass on the one
            // carried so far. The near piece keeps the old face because it still starts where that
            // one was crossed.
            const int32_t farFace = node.kind == kFaceNode ? e.node : e.face;
            m_stack.push_back({farNode, {c[0], c[1], c[2]}, {e.p1[0], e.p1[1], e.p1[2]}, farSide, farFace});
            m_stack.push_back({nearNode, {e.p0[0], e.p0[1], e.p0[2]}, {c[0], c[1], c[2]}, nearSide, e.face});
        }
    }
    return m_hits;
}

const std::vector<enBspHit>& enBspIndexTree::segmentQuery(const float* a, const float* b, int32_t limit) {
    m_hits.clear();
    if (isNonFinitePoint(a) || isNonFinitePoint(b) || m_nodes.empty()) return m_hits;
    return traverse(0, a, b, limit);
}

// While no plane comes within the radius, the whole sphere lies on the side its centre takes, so
// anything inside it can start at the returned node. The bounds are strict: radius 2 does not
// match a distance of 2, and radius 0 matches nothing.
int32_t enBspIndexTree::findNodeNear(int32_t node, const float* point, float radius) const {
    while (node >= 0 && node < nodeCount()) {
        const float v = distance(node, point);
        if (v > -radius && v < radius) return node;
        node = v < 0.0f ? m_nodes[size_t(node)].back : m_nodes[size_t(node)].front;
    }
    return -1;
}

void enBspIndexTree::firstHits(std::vector<enSegmentQuery>& batch) {
    // The bounding sphere of the segments' ends; a segment that is not finite takes no part.
    float centre[3] = {0, 0, 0};
    int32_t points = 0;
    for (const enSegmentQuery& s : batch) {
        if (isNonFinitePoint(s.first) || isNonFinitePoint(s.last)) continue;
        for (int i = 0; i < 3; ++i) centre[i] += s.first[i] + s.last[i];
        points += 2;
    }
    if (points == 0) return;
    // The mean of all the ends, not the centre of the smallest sphere; the radius found next still
    // reaches the farthest end.
    for (float& v : centre) v /= float(points);
    float largest = 0.0f;
    for (const enSegmentQuery& s : batch) {
        if (isNonFinitePoint(s.first) || isNonFinitePoint(s.last)) continue;
        for (const float* p : {s.first, s.last}) {
            const float d[3] = {p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]};
            const float d2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
            if (d2 > largest) largest = d2;
        }
    }
    const int32_t subtree = findNodeNear(0, centre, std::sqrt(largest));
    if (subtree < 0) return;
    for (enSegmentQuery& s : batch) {
        if (isNonFinitePoint(s.first) || isNonFinitePoint(s.last)) continue;
        m_hits.clear();
        // Limit 1 makes the front hit final, including any normal merged into it.
        traverse(subtree, s.first, s.last, 1);
        if (m_hits.empty()) continue;
        s.hit = 1;
        std::memcpy(s.hitPoint, m_hits.front().point, sizeof s.hitPoint);
        std::memcpy(s.hitNormal, m_hits.front().normal, sizeof s.hitNormal);
    }
}

// Keeps the nearest face plane among the nodes on the point's path only. The comparison is strict,
// so of two equally near faces the one higher up wins. The plane is negated at its stored scale,
// while best is a true distance.
int32_t enBspIndexTree::walkPoint(const float* point, int32_t node, float* outPlane, float& best) const {
    int32_t side = 0;
    while (node >= 0 && node < nodeCount()) {
        const enBspIndexNode& n = m_nodes[size_t(node)];
        const float v = distance(node, point);
        if (n.kind == kFaceNode && std::fabs(v) < best) {
            best = std::fabs(v);
            const float* q = &m_planes[size_t(n.plane) * 4];
            for (int i = 0; i < 4; ++i) outPlane[i] = -q[i];
        }
        // Passes through to the one child there is and leaves side alone, since this plane
        // separates nothing.
        if (n.kind == kOpenNode && (n.front < 0 || n.back < 0)) {
            node = n.front >= 0 ? n.front : n.back;
        } else if (v > kEpsilon) {
            node = n.front;
            side = 1;
        } else {
            node = n.back;
            side = 2;
        }
    }
    return side;
}

// Starting at node 0 of an empty tree ends the walk at once and gives 0.
int32_t enBspIndexTree::pointSide(const float* point) const {
    if (isNonFinitePoint(point)) return 0;
    float plane[4];
    float best = kStartBest;
    return walkPoint(point, 0, plane, best);
}

const std::vector<enBspPenetration>& enBspIndexTree::penetratingVertices(enEntityCollision& collision) {
    m_penetrations.clear();
    enCollisionVolume* hull = collision.first();
    enCollisionSphere* sphere = collision.sphere();
    if (!hull || !sphere || m_nodes.empty()) return m_penetrations;
    // Both updates come before the centre, radius and vertex positions are read below.
    hull->updateWorld();
    sphere->update();
    const int32_t subtree = findNodeNear(0, sphere->centre(), sphere->radius);
    for (const enHullVertex* v : hull->vertices) {
        if (isNonFinitePoint(v->position)) continue;
        enBspPenetration p{};
        float best = kStartBest;
        // Without a near node the walk starts at the root. Only side 1, solid, is kept; if no face
        // on the path is nearer than kStartBest, the plane stays all zeros from the initialisation
        // above.
        if (walkPoint(v->position, subtree >= 0 ? subtree : 0, p.plane, best) != 1) continue;
        std::memcpy(p.position, v->position, sizeof p.position);
        m_penetrations.push_back(p);
    }
    return m_penetrations;
}
