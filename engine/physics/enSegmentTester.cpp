// enSegmentTester: the nearest tree hit over the entities tested, and the sphere test of entities
// without a tree.
#include "engine/physics/enSegmentTester.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/physics/enBspIndexTree.h"
#include "engine/physics/enBspTree.h"
#include "engine/physics/enCollisionManager.h"
#include "engine/physics/enCollisionModelCache.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/physics/enSurfaceProbe.h"

namespace {
float squaredDistance(const float* a, const float* b) {
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}

// Whether the segment passes within the radius of the centre.
bool segmentMeetsSphere(const float* a, const float* b, const float* centre, float radius) {
    // Projects the centre onto the segment's line and clamps to its ends. With a (0,0,0), b
    // (10,0,0), centre (12,1,0) and radius 2, t is 1.2, clamped to 1; the closest point (10,0,0)
    // lies at squared distance 5, over 4, so they do not meet.
    const float d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float lengthSquared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    float t = 0.0f;
    // A segment of zero length keeps t at 0, which tests the point a itself and avoids dividing by
    // zero.
    if (lengthSquared > 0.0f) {
        t = ((centre[0] - a[0]) * d[0] + (centre[1] - a[1]) * d[1] + (centre[2] - a[2]) * d[2]) / lengthSquared;
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    }
    const float closest[3] = {a[0] + t * d[0], a[1] + t * d[1], a[2] + t * d[2]};
    return squaredDistance(closest, centre) <= radius * radius;
}
}  // namespace

// Clearing the flag is enough to drop the old distance, since keep compares distances only while
// something is found.
void enSegmentTester::begin() {
    m_found = 0;
    m_faceId = -1;
}

void enSegmentTester::keep(const float* point, const float* normal, int32_t faceId, float distanceSquared, enEgg* entity) {
    // On equal distances the earlier hit stays, so the order of the entities settles ties.
    if (m_found && !(distanceSquared < m_distanceSquared)) return;
    m_hitPoint = {point[0], point[1], point[2]};
    m_hitNormal = {normal[0], normal[1], normal[2]};
    m_faceId = faceId;
    m_distanceSquared = distanceSquared;
    m_found = 1;
    // Probed only for a hit that is kept; the answer is 0 when the probe finds no triangle there.
    m_surfaceIndex = enSurfaceProbe::instance().surfaceIndexBelow(entity, m_hitPoint);
}

void enSegmentTester::testSegment(const enVector3& first, const enVector3& last, enEgg* entity) {
    enCollisionSet* set = enCollisionManager::geometryOf(entity);
    const float* a = &first.x;
    const float* b = &last.x;
    if (!set || isNonFinitePoint(a) || isNonFinitePoint(b)) return;
    // An entity with a tree is decided by it alone: a miss returns without trying the sphere.
    if (set->nodeTree) {
        enSegmentQuery r;
        r.clearHit();
        if (!set->nodeTree->firstHit(nullptr, true, a, b, r)) return;
        keep(r.hitPoint, r.hitNormal, r.faceId, squaredDistance(a, r.hitPoint), entity);
        return;
    }
    if (set->indexTree) {
        const std::vector<enBspHit>& hits = set->indexTree->segmentQuery(a, b, 1);
        if (hits.empty()) return;
        // Hits from this tree carry face id 0, so hitIndex does not tell its faces apart.
        keep(hits[0].point, hits[0].normal, 0, squaredDistance(a, hits[0].point), entity);
        return;
    }
    float centre[3], radius = 0.0f;
    enCollisionModelCache* models = enCollisionModelCache::installed();
    if (!models || !models->boundingSphere(entity->part3d()->model(), centre, radius)) return;
    const float(*m)[4] = entity->part3d()->transform.m;
    // Row-vector transform, translation in the fourth row: with unrotated axes and translation
    // (5,0,2), a centre (1,0,0) lands at (6,0,2).
    const float placed[3] = {centre[0] * m[0][0] + centre[1] * m[1][0] + centre[2] * m[2][0] + m[3][0],
                             centre[0] * m[0][1] + centre[1] * m[1][1] + centre[2] * m[2][1] + m[3][1],
                             centre[0] * m[0][2] + centre[1] * m[1][2] + centre[2] * m[2][2] + m[3][2]};
    if (!segmentMeetsSphere(a, b, placed, radius)) return;
    // The sphere only says something was met: no point, normal, distance or face to report.
    m_found = 1;
    m_hitPoint = {0, 0, 0};
    m_hitNormal = {0, 0, 0};
}
