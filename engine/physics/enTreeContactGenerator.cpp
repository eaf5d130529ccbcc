// enTreeContactGenerator: candidate faces from the coarse hull, their solid pieces, penetrating
// vertices and edges of the fine hull, and the vertex and crease contacts they make.
#include "engine/physics/enTreeContactGenerator.h"

#include <emmintrin.h>

#include <cmath>
#include <cstring>
#include <typeinfo>

#include "engine/core/enBlockPools.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enLineTest.h"
#include "engine/physics/enBspConvexLeaf.h"
#include "engine/physics/enBspEmptyLeaf.h"
#include "engine/physics/enBspFileTree.h"
#include "engine/physics/enBspSolidLeaf.h"
#include "engine/physics/enBspTree.h"
#include "engine/physics/enCollisionSphere.h"
#include "engine/physics/enCollisionVolume.h"
#include "engine/physics/enContactGeometry.h"
#include "engine/physics/enContactList.h"
#include "engine/physics/enCreaseLine.h"
#include "engine/physics/enEdgePair.h"
#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enHullPools.h"
#include "engine/physics/enHullSplit.h"
#include "engine/physics/enPackedPlaneSet.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enPolygonLoop.h"
#include "engine/physics/enRigidBody.h"
#include "engine/physics/enSurfaceProbe.h"

namespace {
constexpr char kWho[] = "enTreeContactGenerator";

// Whether addOnce would leave the list as it is.
template <typename T> bool isListed(const std::vector<T*>& list, const T* item) {
    if (!item) return true;
    for (const T* x : list)
        if (x == item) return true;
    return false;
}

template <typename T> void addOnce(std::vector<T*>& list, T* item) {
    if (!item) return;
    for (T* x : list)
        if (x == item) return;
    list.push_back(item);
}

// The sides of a piece that lie in a face plane of the tree bound the solid there.
bool insidePiece(const enPolygonLoop& piece, const float* p) {
    for (const enLineTest* side : piece.sides) {
        const enCollisionPlane* source = sourcePlaneOf(*side);
        if (source && source->id >= 0 && !(planeValue(*source, p) < planeEpsilon)) return false;
    }
    return true;
}

bool edgeEntersPiece(const enPolygonLoop& piece, const float* a, const float* b) {
    float s[3], e[3];
    std::memcpy(s, a, sizeof s);
    std::memcpy(e, b, sizeof e);
    for (const enLineTest* side : piece.sides) {
        const enCollisionPlane* source = sourcePlaneOf(*side);
        bool moved;
        if (source && source->id >= 0 && !clipSegmentToPlane(s, e, *source, moved)) return false;
    }
    return true;
}

// The hull's corners for the walk below: x, y and z in runs of four, padded by repeating the last corner, which
// decides no side test differently.
struct alignas(16) CornerRun {
    float x[4], y[4], z[4];
};
struct CornerLanes {
    const CornerRun* runs;
    size_t groups;
};

// Bits of the corners whose plane values are at least the margin (front) and at most minus it (back), each
// value formed as planeValue forms it.
inline void cornerSides(const enCollisionPlane& p, const CornerLanes& c, size_t g, int& front, int& back,
                        __m128 margin) {
    const CornerRun& r = c.runs[g];
    const __m128 ax = _mm_mul_ps(_mm_set1_ps(p.a), _mm_load_ps(r.x));
    const __m128 by = _mm_mul_ps(_mm_set1_ps(p.b), _mm_load_ps(r.y));
    const __m128 cz = _mm_mul_ps(_mm_set1_ps(p.c), _mm_load_ps(r.z));
    const __m128 v = _mm_add_ps(_mm_add_ps(_mm_add_ps(ax, by), cz), _mm_set1_ps(p.d));
    front = _mm_movemask_ps(_mm_cmpge_ps(v, margin));
    back = _mm_movemask_ps(_mm_cmple_ps(v, _mm_xor_ps(margin, _mm_set1_ps(-0.0f))));
}

// The node classes the walks below read without virtual calls: only these exact classes (never a subclass,
// whose operations may differ); every other node is asked through its virtual operations.
inline bool isPlaneNode(const enBspNode* node) { return &typeid(*node) == &typeid(enBspPlaneNode); }
inline bool isConvexLeaf(const enBspNode* node) { return &typeid(*node) == &typeid(enBspConvexLeaf); }
inline bool isSolidLeaf(const enBspNode* node) { return &typeid(*node) == &typeid(enBspSolidLeaf); }
inline bool isEmptyLeaf(const enBspNode* node) { return &typeid(*node) == &typeid(enBspEmptyLeaf); }

// Whether a leaf's convex plane set may hold a corner: false when one of its planes has every corner
// clear in front by the margin.
bool setMayHoldCorner(const enPackedPlaneSet& set, const enPlaneTable* table, const CornerLanes& c, __m128 margin) {
    if (!table || !set.fits(table->size())) return false;
    for (uint32_t i = 0; i < set.count(); ++i) {
        const enCollisionPlane& p = (*table)[set.first() + i];
        bool front = true;
        for (size_t g = 0; g < c.groups && front; ++g) {
            int f, b;
            cornerSides(p, c, g, f, b, margin);
            front = f == 15;
        }
        if (front) return false;
    }
    return true;
}

// Whether the hull's corners could reach solid space below the node: a plane with every corner clear on
// one side by the margin sends the whole hull (its edges and every cut point on them) that way, a convex
// leaf with one plane clear behind all of them holds none of it. Conservative: true whenever unsure.
// A side test stops at the first run of four corners that decides it.
bool hullMayReachSolid(const enBspNode* node, const CornerLanes& c, __m128 margin) {
    while (node) {
        const enCollisionPlane* plane;
        const enBspNode* front;
        const enBspNode* back;
        if (isPlaneNode(node)) {
            const auto* p = static_cast<const enBspPlaneNode*>(node);
            plane = p->enBspPlaneNode::plane();
            front = p->enBspPlaneNode::front();
            back = p->enBspPlaneNode::back();
            __builtin_prefetch(front);
            __builtin_prefetch(back);
        } else if (isConvexLeaf(node)) {
            const auto* leaf = static_cast<const enBspConvexLeaf*>(node);
            return setMayHoldCorner(*leaf->enBspConvexLeaf::planeSet(), leaf->table(), c, margin);
        } else if (isSolidLeaf(node)) {
            return true;
        } else if (isEmptyLeaf(node)) {
            return false;
        } else if ((plane = node->plane())) {
            front = node->front();
            back = node->back();
        } else {
            if (const enPackedPlaneSet* set = node->planeSet())
                return setMayHoldCorner(*set, static_cast<const enBspConvexLeaf*>(node)->table(), c, margin);
            return node->leafKind() != 1;
        }
        bool allFront = true, allBack = true;
        for (size_t g = 0; g < c.groups && (allFront || allBack); ++g) {
            int f, b;
            cornerSides(*plane, c, g, f, b, margin);
            allFront &= f == 15;
            allBack &= b == 15;
        }
        if (allFront) {
            node = front;
        } else if (allBack) {
            node = back;
        } else {
            if (hullMayReachSolid(back, c, margin)) return true;
            node = front;
        }
    }
    return false;
}

// The first node on the point's path whose plane passes within the radius, or the leaf reached, as the
// tree's own search answers; plane nodes are read directly.
const enBspNode* nodeNear(const enBspTree& tree, const float* point, float radius) {
    if (&typeid(tree) != &typeid(enBspFileTree) && &typeid(tree) != &typeid(enBspTree))
        return tree.findNodeNearFrom(point, radius);
    if (!tree.hasBothChildren()) return nullptr;
    const enBspPlaneNode* node = &tree;
    for (;;) {
        __builtin_prefetch(node->enBspPlaneNode::front());
        __builtin_prefetch(node->enBspPlaneNode::back());
        const float v = planeValue(*node->enBspPlaneNode::plane(), point);
        if (std::fabs(v) < radius) return node;
        const enBspNode* next;
        if (v >= planeEpsilon) next = node->enBspPlaneNode::front();
        else if (v <= -planeEpsilon) next = node->enBspPlaneNode::back();
        else return node;
        if (!next) return nullptr;
        if (!isPlaneNode(next)) return next->findNodeNear(point, radius);
        node = static_cast<const enBspPlaneNode*>(next);
    }
}

bool hullMayReachSolid(const enBspNode* node, const std::vector<enHullVertex*>& corners, float margin) {
    static std::vector<CornerRun> runs;  // kept between calls: no allocation once grown
    const size_t groups = (corners.size() + 3) / 4;
    runs.resize(groups);
    for (size_t g = 0; g < groups; ++g)
        for (size_t k = 0; k < 4; ++k) {
            const size_t i = 4 * g + k;
            const float* p = corners[i < corners.size() ? i : corners.size() - 1]->position;
            runs[g].x[k] = p[0], runs[g].y[k] = p[1], runs[g].z[k] = p[2];
        }
    return hullMayReachSolid(node, CornerLanes{runs.data(), groups}, _mm_set1_ps(margin));
}

// The margin that keeps the corners' plane values clear of the side tolerance and of the rounding of
// the cut points made along the hull's edges.
float clearMargin(const std::vector<enHullVertex*>& corners, bool& finite) {
    float largest = 0.0f;
    finite = true;
    for (const enHullVertex* v : corners)
        for (int k = 0; k < 3; ++k) {
            finite &= std::isfinite(v->position[k]);
            // As fmax would answer: a larger value wins, a NaN never does.
            const float x = std::fabs(v->position[k]);
            if (x > largest) largest = x;
        }
    return 2.0f * std::fabs(planeEpsilon) + 0.01f + 1e-5f * largest;
}

enPolygonLoop* faceLoop(const enHullFace& face) {
    enPolygonLoop* loop = takePolygonLoop();
    for (const enHullEdge* edge : face.edges) {
        enLineTest* side = enLineTestPool().takeAs<enLineTest>();
        side->set(edge->a->position, edge->b->position);
        loop->pushBack(side);
    }
    return loop;
}
}  // namespace

enTreeContactGenerator::enTreeContactGenerator() {
    m_candidateFaces.reserve(8);
    m_pieces.reserve(8);
    m_edgePieces.reserve(4);
    m_vertices.reserve(32);
    m_edges.reserve(128);
    m_planePairs.reserve(16);
    m_creases.reserve(8);
}

void enTreeContactGenerator::clipFace(const enBspNode* node, const enHullFace& face) {
    m_pieces.clear();
    if (face.edges.empty()) return;
    clipPolygonToSolid(node, *faceLoop(face), m_pieces);
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < m_pieces.size() && !changed; ++i)
            for (size_t j = i + 1; j < m_pieces.size() && !changed; ++j)
                if (m_pieces[i]->merge(*m_pieces[j])) {
                    m_pieces.erase(m_pieces.begin() + std::ptrdiff_t(j));
                    changed = true;
                }
    }
    for (enPolygonLoop* piece : m_pieces) piece->closeSideEnds();
}

int32_t enTreeContactGenerator::surfaceUnder(const enVector3& p) const {
    if (!m_entity) return -1;
    return enSurfaceProbe::instance().surfaceIndexBelow(m_entity, p);
}

bool enTreeContactGenerator::generate(enEntityCollision& collision, enBspTree& tree, enContactList& list) {
    m_candidateFaces.clear();
    m_pieces.clear();
    m_edgePieces.clear();
    m_vertices.clear();
    m_edges.clear();
    m_planePairs.clear();
    m_creases.clear();
    releaseCollisionPools();
    enCollisionVolume* v1 = collision.first();
    enCollisionVolume* v2 = collision.second();
    enCollisionSphere* sphere = collision.sphere();
    if (!v1 || !v2 || !sphere || !tree.hasBothChildren()) return false;
    m_collision = &collision;
    m_tree = &tree;
    m_list = &list;
    m_added = false;

    sphere->update();
    const enBspNode* node = nodeNear(tree, sphere->centre(), sphere->radius);
    const enBspNode* start = node ? node : &tree;
    // The corners alone answer the finite test and the clear test; both hulls are refreshed only when the
    // faces and edges come into play.
    v2->updateWorldPoints();
    if (!v2->worldIsFinite(kWho)) return false;
    // A fine hull that cannot reach the solid has no penetrating vertex or crossing edge, whatever the
    // coarse hull meets: the answer is that of no candidate faces.
    v1->updateWorldPoints();
    bool finite = false;
    const float margin = clearMargin(v1->vertices, finite);
    // The clear test speaks for the edges only when they run between the corners walked.
    const bool clear = finite && !v1->vertices.empty() && v1->edgesEndAtVertices() &&
                       !hullMayReachSolid(start, v1->vertices, margin);
    // Both hulls' points were made above from their owners' poses, which nothing here moves.
    if (!clear) v2->updateWorldAfterPoints();
    for (const enHullEdge* e : v2->edges) {
        if (clear) break;
        // An edge whose faces are candidates already adds none, whatever its crossing test answers.
        if (isListed(m_candidateFaces, e->face1) && isListed(m_candidateFaces, e->face2)) continue;
        if (!tree.segmentCrosses(node, false, e->a->position, e->b->position)) continue;
        addOnce(m_candidateFaces, e->face1);
        addOnce(m_candidateFaces, e->face2);
    }
    if (clear || m_candidateFaces.empty()) {
        for (enHullVertex* v : v1->vertices) {
            v->side = 1;
            v->contactPlane = enCollisionPlane();
        }
        return false;
    }
    v1->updateWorldAfterPoints();
    if (!v1->worldIsFinite(kWho)) return false;

    for (const enHullFace* face : m_candidateFaces) {
        clipFace(start, *face);
        if (m_pieces.empty()) continue;
        for (enHullVertex* v : v1->vertices)
            for (const enPolygonLoop* piece : m_pieces)
                if (insidePiece(*piece, v->position)) {
                    addOnce(m_vertices, v);
                    break;
                }
        for (const enHullEdge* e : v1->edges)
            for (const enPolygonLoop* piece : m_pieces)
                if (edgeEntersPiece(*piece, e->a->position, e->b->position)) {
                    addOnce(m_edges, e);
                    break;
                }
    }

    size_t kept = 0;
    for (enHullVertex* v : m_vertices)
        if (tree.isInsideFrom(node, v->position)) m_vertices[kept++] = v;
    m_vertices.resize(kept);
    for (enHullVertex* v : v1->vertices) {
        bool penetrating = false;
        for (const enHullVertex* p : m_vertices) penetrating |= p == v;
        v->side = penetrating ? -1 : 1;
        if (!penetrating) v->contactPlane = enCollisionPlane();
    }
    kept = 0;
    for (const enHullEdge* e : m_edges) {
        if (e->a->side == -1 || e->b->side == -1) continue;
        float point[3];
        if (!tree.firstCrossingPlane(node, false, e->a->position, e->b->position, point)) continue;
        m_edges[kept++] = e;
    }
    m_edges.resize(kept);

    m_entity = tree.entityName.isNull() ? nullptr : enEggManager::instance().findByName(tree.entityName);
    for (enHullVertex* v : m_vertices) vertexContact(*v);
    for (const enHullEdge* e : m_edges) edgeContact(*e, start);
    return m_added;
}

void enTreeContactGenerator::vertexContact(enHullVertex& vertex) {
    const float* p = vertex.position;
    const enVector3 point = toVector(p);
    enRigidBody* bodyA = m_collision->first()->owner;
    const enVector3 u = relativeVelocity(bodyA, m_tree->owner, point);
    enCollisionPlane& plane = vertex.contactPlane;
    if (plane.id < 0 || planeValue(plane, p) >= planeEpsilon) {
        // Search along the motion first, backwards then forwards, for the face the vertex crossed.
        const enVector3 w = unitOrZero(u);
        bool found = false;
        for (int sign = -1; sign <= 1 && !found; sign += 2) {
            const float far[3] = {p[0] + float(sign) * w.x, p[1] + float(sign) * w.y, p[2] + float(sign) * w.z};
            float crossing[3];
            const enCollisionPlane* q = m_tree->firstCrossingPlane(nullptr, false, p, far, crossing);
            if (q && planeValue(*q, p) < planeEpsilon && planeValue(*q, far) > -planeEpsilon) {
                plane = *q;
                found = true;
            }
        }
        if (!found) {
            enCollisionPlane nearest;
            if (m_tree->nearestFace(p, nearest)) plane = nearest;
        }
    }
    if (plane.id < 0) return;
    const float f = planeValue(plane, p);
    const enVector3 n{plane.a, plane.b, plane.c};
    const int32_t surface = surfaceUnder(point);
    const float restitution = std::fmin(surfaceRestitution(surface), bodyA ? bodyA->restitution : 0.0f);
    const float friction = std::fmax(surfaceFriction(surface), bodyA ? bodyA->friction : 0.0f);
    const enVector3 zero{0, 0, 0};
    if (m_list->add(bodyA, m_tree->owner, point, n, timeValue(f, enDot(n, u)), std::fabs(f), restitution, friction, 0,
                    zero, zero, m_collision->first()->ownerId, surface))
        m_added = true;
}

bool enTreeContactGenerator::edgeContact(const enHullEdge& edge, const enBspNode* node) {
    m_planePairs.clear();
    m_creases.clear();
    for (const enHullFace* face : {edge.face1, edge.face2}) {
        if (!face) continue;
        clipFace(node, *face);
        for (enPolygonLoop* piece : m_pieces) piece->cornerFacePlanes(m_planePairs);
    }
    for (size_t i = 0; i + 1 < m_planePairs.size(); i += 2) {
        const int32_t a = m_planePairs[i]->id, b = m_planePairs[i + 1]->id;
        bool earlier = false;
        for (size_t j = 0; j < i && !earlier; j += 2) {
            const int32_t c = m_planePairs[j]->id, d = m_planePairs[j + 1]->id;
            earlier = (a == c && b == d) || (a == d && b == c);
        }
        if (earlier || a < 0 || b < 0) continue;
        enCreaseLine* crease = takeCreaseLine();
        if (!intersectPlanes(*m_planePairs[i], *m_planePairs[i + 1], crease->point, crease->direction)) continue;
        m_creases.push_back(crease);
    }

    enRigidBody* bodyA = m_collision->first()->owner;
    const enVector3 e{edge.direction[0], edge.direction[1], edge.direction[2]};
    bool any = false;
    for (const enCreaseLine* k : m_creases) {
        const enEdgePair pair(edge.a->position, edge.direction, edge.length, k->point, k->direction, k->length);
        if (!pair.valid()) continue;
        float m[3];
        pair.midpoint(m);
        if (!m_collision->first()->containsPoint(m)) continue;
        const enVector3 x = toVector(pair.closestOnP);
        const enVector3 u = relativeVelocity(bodyA, m_tree->owner, x);
        const enVector3 n = toVector(pair.direction);
        const float s = std::fabs(enDot(u, n));
        const float g = pair.distance();
        const float depth = std::fmin(g, s * m_list->stepValue());
        const enVector3 kd = toVector(k->direction);
        enVector3 normal = unitOrZero(enCross(e, kd));
        if (enDot(normal, n) < 0.0f) normal = -normal;
        const int32_t surface = surfaceUnder(x);
        const float restitution = std::fmin(surfaceRestitution(surface), bodyA ? bodyA->restitution : 0.0f);
        const float friction = std::fmax(surfaceFriction(surface), bodyA ? bodyA->friction : 0.0f);
        if (m_list->add(bodyA, m_tree->owner, x, normal, timeValue(g, s), depth, restitution, friction, 1, e, kd,
                        m_collision->first()->ownerId, surface)) {
            m_added = true;
            any = true;
        }
    }
    return any;
}

bool hullCrossSection(enEntityCollision& collision, const enVector3& normal, float d, std::vector<enVector3>& out) {
    enCollisionSphere* sphere = collision.sphere();
    enCollisionVolume* v1 = collision.first();
    enCollisionVolume* v2 = collision.second();
    if (!sphere || !v1 || !v2) return false;
    const enCollisionPlane plane{normal.x, normal.y, normal.z, d, -1};
    sphere->update();
    const float* c = sphere->centre();
    if (!(std::fabs(planeValue(plane, c)) < sphere->radius)) return false;
    v2->updateWorld();
    bool front = false, back = false;
    for (const enHullVertex* v : v2->vertices) {
        const float x = planeValue(plane, v->position);
        front |= x >= planeEpsilon;
        back |= x <= -planeEpsilon;
    }
    if (!front || !back) return false;
    v1->updateWorld();
    if (!v1->splitsByPlane(plane)) return false;
    static enCollisionVolume backPart, frontPart;
    backPart.clearLists();
    frontPart.clearLists();
    bool found = false;
    if (splitHullByPlane(plane, *v1, backPart, frontPart)) {
        for (const enHullFace* f : backPart.faces) {
            if (f->plane.id != -1) continue;
            for (const enHullVertex* v : f->vertices) out.push_back(toVector(v->position));
            found = true;
        }
        // The cut edited the hull's faces and edges: they go back to their saved lists at once, so no
        // later query meets them half cut.
        v1->refresh();
    }
    backPart.clearLists();
    frontPart.clearLists();
    releaseCollisionPools();
    return found;
}
