// gaLandscapeCamera: the surface probe under the desired point, the water and sand lift and the
// obstruction segment.
#include "game/camera/gaLandscapeCamera.h"

#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEggManager.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"

namespace {
constexpr float kProbeHeight = 100.0f;    // the probe starts this far above the point
constexpr float kSurfaceClearance = 0.8f;  // metres kept above water and sand
constexpr float kObstructionReach = 0.5f;
constexpr float kHeightEpsilon = 0x1p-23f;
constexpr float kPull = 0.9f;
}  // namespace

gaLandscapeCamera::gaLandscapeCamera() {
    m_hits.reserve(4);
}

void gaLandscapeCamera::placePosition(const enVector3& right, const enVector3& up) {
    enVector3 p = desiredPosition;
    obstructed = false;
    float best = desiredPosition.y;
    bool found = false;
    const gaSurfaceTypeIds& ids = surfaceIds ? *surfaceIds : gaSurfaceTypeIds::instance();
    enEggManager& eggs = enEggManager::instance();
    enSceneQuery* scene = enCollisionQuery::instance().sceneQuery;
    for (const enName& name : probeList) {
        enEgg* egg = eggs.findByName(name);
        if (!egg) continue;
        m_hits.clear();
        enSurfaceProbe::instance().probe(egg, {p.x, p.y + kProbeHeight, p.z}, m_hits);
        for (const enSurfaceHit& hit : m_hits) {
            // An index of -1 is a material the table does not know, never water or sand.
            const bool lifting = hit.surfaceIndex >= 0 && (hit.surfaceIndex == ids.water || hit.surfaceIndex == ids.sands);
            if (!lifting) continue;
            const float h = hit.corners[0].y + kSurfaceClearance;
            if (desiredPosition.y <= h && h - best > kHeightEpsilon) {
                best = h;
                found = true;
            }
        }
        scene->allHits(p, p + enVector3{0, kObstructionReach, 0}, egg, m_segmentHits);
        if (!m_segmentHits.empty()) obstructed = true;
    }
    if (found) {
        p.y = best;
        obstructed = true;
    }
    easePosition(p, (p - current.position) * kPull, right, up, current.direction);
}

void gaLandscapeCamera::update() {
    runBehaviour();
    copyWeights();
    enVector3 right, up;
    current.axes(right, up);
    if (snapPosition || cut) current.position = desiredPosition;
    else placePosition(right, up);
    easeOrientation(right, up);
}
