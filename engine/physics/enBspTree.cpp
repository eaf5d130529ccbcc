// enBspTree: segment pieces merged into solid intervals, their first and all hits, polygon clipping.
#include "engine/physics/enBspTree.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/core/enBlockPools.h"
#include "engine/core/enLineTest.h"
#include "engine/physics/enBspConvexLeaf.h"
#include "engine/physics/enPolygonLoop.h"
#include "engine/physics/enSegmentQuery.h"

namespace {
// Clips segments and triangles against a plane tree and reports the parts that lie in its solid
// space. A segment query works on m_pieces: makePieces fills it, mergePieces joins pieces that
// touch when the ends matter, and finish empties it and may take the shared pools back. Pieces and
// loops are pool objects, so results must be copied out before the pools are released.
// triangleInSolid follows the same pattern with m_loops and the recursive clipPolygonToSolid.
// Queries on one tree share these lists, so one must end before the next begins.
bool finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

float distance2(const float* a, const float* b) {
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
}

// The copy stays in the shared point pool until releaseAll, so pieces can point at it whatever
// becomes of the caller's array.
float* pooledPoint(const float* p) {
    float* q = enPointPool().takeAs<float>();
    std::memcpy(q, p, 3 * sizeof(float));
    return q;
}

// Pieces whose ends lie closer than ten epsilons are one interval.
constexpr float kJoinDistance2 = (10.0f * 1e-4f) * (10.0f * 1e-4f);
}  // namespace

const enBspNode* enBspTree::findNodeNear(const float* point, float radius) const {
    return hasBothChildren() ? enBspPlaneNode::findNodeNear(point, radius) : nullptr;
}

bool enBspTree::isInsideFrom(const enBspNode* entry, const float* point) const {
    // A coordinate that is not a number would fall through every plane test to a back child.
    if (!finite3(point)) return false;
    if (entry) return entry->isInside(point);
    return hasBothChildren() && isInside(point);
}

bool enBspTree::nearestFace(const float* point, enCollisionPlane& out) const {
    if (!hasBothChildren() || !finite3(point)) return false;
    float best = FLT_MAX;
    nearestFacePlane(point, out, best);
    return best < FLT_MAX;
}

// True with an empty m_pieces means the query ran and met no solid space; false means it never
// started. An entry node is taken as given, without the test for both children.
bool enBspTree::makePieces(const enBspNode* entry, const float* a, const float* b) {
    m_pieces.clear();
    if (!finite3(a) || !finite3(b)) return false;
    const enBspNode* start = entry ? entry : hasBothChildren() ? this : nullptr;
    if (!start) return false;
    enLineTest* segment = enLineTestPool().takeAs<enLineTest>();
    segment->set(pooledPoint(a), pooledPoint(b));
    start->clipSegment(*segment, m_pieces);
    return true;
}

void enBspTree::mergePieces() {
    // Pieces that meet at one cut point are one interval.
    for (bool changed = true; changed;) {
        // The erase shifts later indices and the grown piece may now touch one already passed, so
        // both loops stop and the scan starts over after a merge.
        changed = false;
        for (size_t i = 0; i < m_pieces.size() && !changed; ++i)
            for (size_t j = i + 1; j < m_pieces.size() && !changed; ++j)
                if (sharedVertex(*m_pieces[i], *m_pieces[j]) && joinEdge(*m_pieces[i], *m_pieces[j])) {
                    m_pieces.erase(m_pieces.begin() + std::ptrdiff_t(j));
                    changed = true;
                }
    }
    // Then pieces whose nearest ends almost meet.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            enLineTest& p = *m_pieces[i];
            size_t best = 0;
            float bestD = FLT_MAX;
            bool pStart = false, qStart = false;
            // Finds the closest pair of ends between p and a later piece. With p from 0 to 1 and q
            // from 1.0005 to 2, the pair is p's end and q's start, 0.0005 apart. Squared, 2.5e-7
            // is below the limit of 1e-6, so p becomes 0 to 2 and q is erased.
            for (size_t j = i + 1; j < m_pieces.size(); ++j) {
                const enLineTest& q = *m_pieces[j];
                const float* pe[2] = {p.start, p.end};
                const float* qe[2] = {q.start, q.end};
                for (int x = 0; x < 2; ++x)
                    for (int y = 0; y < 2; ++y) {
                        const float d = distance2(pe[x], qe[y]);
                        if (d < bestD) {
                            bestD = d;
                            best = j;
                            pStart = x == 0;
                            qStart = y == 0;
                        }
                    }
            }
            if (!(bestD < kJoinDistance2)) continue;
            const enLineTest& q = *m_pieces[best];
            // P's near end takes Q's far end and the plane there.
            const float* far = qStart ? q.end : q.start;
            const enCollisionPlane* farPlane = qStart ? q.polygons[1] : q.polygons[0];
            if (pStart) {
                p.start = far;
                p.polygons[0] = farPlane;
            } else {
                p.end = far;
                p.polygons[1] = farPlane;
            }
            // Only the list slot goes; p has already taken the pointers it needs. Another pass
            // follows, since p's new end has not been compared with the rest.
            m_pieces.erase(m_pieces.begin() + std::ptrdiff_t(best));
            joined = true;
        }
    }
}

// Emptying the list first leaves no pointer in it to released pool objects. With resetPools false
// those objects stay taken until a later release.
void enBspTree::finish(bool resetPools) {
    m_pieces.clear();
    if (resetPools) {
        enPointPool().releaseAll();
        enLineTestPool().releaseAll();
    }
}

// No merge is needed to learn whether a piece exists. A segment wholly inside solid space counts
// too, though it is cut at no plane.
bool enBspTree::segmentCrosses(const enBspNode* entry, bool resetPools, const float* a, const float* b) {
    const bool any = makePieces(entry, a, b) && !m_pieces.empty();
    finish(resetPools);
    return any;
}

const enCollisionPlane* enBspTree::firstCrossingPlane(const enBspNode* entry, bool resetPools, const float* a,
                                                     const float* b, float* point) {
    const enCollisionPlane* found = nullptr;
    if (makePieces(entry, a, b)) {
        mergePieces();
        float best = 0.0f;
        for (const enLineTest* piece : m_pieces) {
            for (int k = 0; k < 2; ++k) {
                const enCollisionPlane* plane = piece->polygons[k];
                const float* end = k == 0 ? piece->start : piece->end;
                // An end without a plane is an end of the segment itself, not a crossing. A
                // segment that starts in solid space and leaves it at distance 3 therefore reports
                // the exit at 3.
                if (!plane) continue;
                const float d = distance2(end, a);
                if (found && !(d < best)) continue;  // the first found wins a tie
                found = plane;
                best = d;
                std::memcpy(point, end, 3 * sizeof(float));
            }
        }
    }
    // The answer outlives the release: point was copied, and found belongs to the tree, not to a
    // pool.
    finish(resetPools);
    return found;
}

bool enBspTree::firstCrossing(const enBspNode* entry, bool resetPools, const float* a, const float* b, float* point,
                              float* normal, int32_t& faceId) {
    const enCollisionPlane* plane = firstCrossingPlane(entry, resetPools, a, b, point);
    if (!plane) return false;
    normal[0] = plane->a;
    normal[1] = plane->b;
    normal[2] = plane->c;
    faceId = plane->id;
    return true;
}

bool enBspTree::firstHit(const enBspNode* entry, bool resetPools, const float* a, const float* b, enSegmentQuery& out) {
    // Locals keep out untouched on a miss and let a and b point into out, as the batch query of
    // enCollisionManager does.
    float point[3], normal[3];
    int32_t id = -1;
    if (!firstCrossing(entry, resetPools, a, b, point, normal, id)) return false;
    std::memcpy(out.hitPoint, point, sizeof point);
    std::memcpy(out.hitNormal, normal, sizeof normal);
    out.faceId = id;
    out.hit = 1;
    return true;
}

void enBspTree::allHits(const enBspNode* entry, bool resetPools, const float* a, const float* b, std::vector<enSegmentQuery>& out) {
    out.clear();
    if (makePieces(entry, a, b)) {
        mergePieces();
        for (const enLineTest* piece : m_pieces) {
            for (int k = 0; k < 2; ++k) {
                enSegmentQuery record;
                record.set(a, b);
                std::memcpy(record.hitPoint, k == 0 ? piece->start : piece->end, sizeof record.hitPoint);
                // An end that was not cut still becomes a record with its hit flag set; it just
                // keeps the normal and id it had after set.
                if (const enCollisionPlane* plane = piece->polygons[k]) {
                    record.hitNormal[0] = plane->a;
                    record.hitNormal[1] = plane->b;
                    record.hitNormal[2] = plane->c;
                    record.faceId = plane->id;
                }
                record.hit = 1;
                out.push_back(record);
            }
        }
    }
    finish(resetPools);
}

bool enBspTree::triangleInSolid(const float* a, const float* b, const float* c, float& area, float& depth) {
    area = depth = 0.0f;
    m_loops.clear();
    if (hasBothChildren() && finite3(a) && finite3(b) && finite3(c)) {
        float* p[3] = {pooledPoint(a), pooledPoint(b), pooledPoint(c)};
        enPolygonLoop* triangle = takePolygonLoop();
        for (int i = 0; i < 3; ++i) {
            enLineTest* side = enLineTestPool().takeAs<enLineTest>();
            side->set(p[i], p[(i + 1) % 3]);
            triangle->pushBack(side);
        }
        clipPolygonToSolid(this, *triangle, m_loops);
        for (const enPolygonLoop* piece : m_loops) {
            area += piece->area();
            float centre[3];
            piece->centre(centre);
            enCollisionPlane face;
            if (!nearestFace(centre, face)) continue;
            const float v = planeValue(face, centre);
            // Negative values lie behind the face, so a centre at -0.3 gives a depth of 0.3. A
            // centre in front, or less than planeEpsilon behind, gives none.
            if (v <= -planeEpsilon && std::fabs(v) > depth) depth = std::fabs(v);
        }
    }
    const bool any = !m_loops.empty();
    // There is no resetPools choice here: pool objects kept by an earlier query are taken back as
    // well.
    m_loops.clear();
    enPolygonLoopPool().releaseAll();
    enLineTestPool().releaseAll();
    enPointPool().releaseAll();
    return any;
}

void clipPolygonToSolid(const enBspNode* node, enPolygonLoop& polygon, std::vector<enPolygonLoop*>& out) {
    if (!node || polygon.sides.empty()) return;
    if (const enCollisionPlane* plane = node->plane()) {
        // classify is true when the plane cuts the polygon; otherwise side() tells where the
        // polygon lies, so classify has to run first.
        if (polygon.classify(*plane)) {
            enPolygonLoop* back = takePolygonLoop();
            enPolygonLoop* front = takePolygonLoop();
            if (!polygon.splitByPlane(*plane, *back, *front)) return;
            clipPolygonToSolid(node->back(), *back, out);
            clipPolygonToSolid(node->front(), *front, out);
            return;
        }
        const int32_t side = polygon.side();
        if (side < 0) clipPolygonToSolid(node->back(), polygon, out);
        else if (side > 0) clipPolygonToSolid(node->front(), polygon, out);
        return;  // a polygon lying in the plane is dropped
    }
    if (const enPackedPlaneSet* set = node->planeSet()) {
        const enPlaneTable* table = static_cast<const enBspConvexLeaf*>(node)->table();
        if (!table || !set->fits(table->size())) return;
        enPolygonLoop* current = &polygon;
        // The leaf is solid behind all its planes, so a cut keeps the back part and hands it to
        // the next plane. A polygon in front of one plane, or in it, is outside the leaf and adds
        // nothing.
        for (uint32_t i = 0; i < set->count(); ++i) {
            const enCollisionPlane& p = (*table)[set->first() + i];
            if (current->classify(p)) {
                enPolygonLoop* back = takePolygonLoop();
                enPolygonLoop* front = takePolygonLoop();
                if (!current->splitByPlane(p, *back, *front)) return;
                current = back;
            } else if (current->side() != -1) {
                return;
            }
        }
        enPolygonLoop* kept = takePolygonLoop();
        kept->assign(*current);
        out.push_back(kept);
        return;
    }
    // Of the leaves without a plane set, only kind -1 is solid. The polygon is copied because it
    // may be the caller's own.
    if (node->leafKind() == -1) {
        enPolygonLoop* kept = takePolygonLoop();
        kept->assign(polygon);
        out.push_back(kept);
    }
}
