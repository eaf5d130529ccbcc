// A camera that keeps its desired position above the water and sand of named entities and reports when
// that position is obstructed; the race cameras that follow the car are of this kind.
#pragma once
#include <vector>

#include "engine/core/enName.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/physics/enSurfaceProbe.h"
#include "game/camera/gaCamera.h"

class gaSurfaceTypeIds;

class gaLandscapeCamera : public gaCamera {
public:
    gaLandscapeCamera();
    /// As the plain camera's, but the position is lifted and tested, and the view keeps mode 1.
    void update() override;

    std::vector<enName> probeList;  // entities whose surfaces are tested
    const gaSurfaceTypeIds* surfaceIds = nullptr;  // null: the shared table

private:
    void placePosition(const enVector3& right, const enVector3& up);

    std::vector<enSurfaceHit> m_hits;
    std::vector<enSegmentQuery> m_segmentHits;
};
