// The landscape triangles on the vertical through a point, each with the surface type of its material: what the
// wheels and the immersion test read of the ground under them. The landscape's owner installs its probe; the
// default one finds no triangles.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/enName.h"
#include "engine/core/enVector3.h"

class enEgg;

/// One triangle under the point: its material, the surface index of that material (-1 for none), a spare word
/// and the corners, wound so that (c1 - c0) x (c2 - c0) is the face's normal.
struct enSurfaceHit {
    enName material;
    int32_t surfaceIndex = -1;
    int32_t spare = 0;
    enVector3 corners[3]{};
};

class enSurfaceProbe {
public:
    virtual ~enSurfaceProbe() = default;

    /// Replaces out with the entity's landscape triangles met by the vertical through the point, nearest first,
    /// their surface indices filled in.
    virtual void probe(enEgg* entity, const enVector3& point, std::vector<enSurfaceHit>& out);

    /// The installed probe, or the do-nothing one.
    static enSurfaceProbe& instance();
    /// Not owned; null puts the do-nothing probe back.
    static void install(enSurfaceProbe* probe);
};
