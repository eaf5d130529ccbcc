// Shadows laid onto a receiver's landscape as extra geometry: the landscape triangles around each
// caster copied, lifted a little and textured with a soft blob under the caster or with the
// caster's own shadow image projected along the sun.
#pragma once
#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enVector3.h"

#include <cstdint>
#include <vector>

class enEgg;
class enLandTriangleGrid;
class enDrawableModel;
class enShadowRequest;

/// The 24-byte vertex of the shadows (the particles' layout).
struct enShadowVertex {
    float x, y, z;
    uint32_t colour;  // alpha in the top byte
    float u, v;
};

/// The working record of one caster over one receiver, rebuilt for every caster.
struct enShadowCasterFrame {
    std::vector<int32_t> triangles;  // the receiver grid's triangles near the caster
    enVector3 toLight{0, 0, 0};      // unit direction from the ground toward the sun
    enVector3 ground{0, 0, 0};       // the point under the caster along the sun
    enMatrix44 caster = enMatrix44::identity();
    float box[6] = {0, 0, 0, 0, 0, 0};  // the caster model's bounding box
    float halfExtents[3] = {0, 0, 0};
    float radius = 0.0f;  // the horizontal search radius about the ground point
    bool hasModel = false;
    bool groundOnFlagged = false;  // the ground point lies in a flagged triangle
};

class enProjectedShadows {
public:
    enProjectedShadows();

    /// Draws every caster's shadows onto the receiver; nothing when its model has no grid.
    void drawForReceiver(enDrawableModel* model, enEgg* receiver, float interpolation);

    /// The caster's matrix, the sun, the ground point and the triangles within reach of it.
    void prepareCaster(enEgg* caster, const enShadowRequest& request, enEgg* receiver, enLandTriangleGrid& grid, float interpolation,
                       enShadowCasterFrame& frame) const;
    /// The blob under the caster on the flagged triangles.
    void buildBlobShadow(const float box[6], const enLandTriangleGrid& grid, const enShadowCasterFrame& frame,
                         std::vector<enShadowVertex>& out) const;
    /// The caster's image along the sun on the unflagged triangles facing away from it; notes
    /// whether the ground point lies on a flagged triangle.
    void buildProjectedShadow(const enLandTriangleGrid& grid, enShadowCasterFrame& frame, std::vector<enShadowVertex>& out) const;
    /// Draws the vertices with "shader/shadowinv" (projected) or "shader/decal" and the texture.
    void drawVertices(const std::vector<enShadowVertex>& vertices, const enResourceRef& texture, bool projected, bool statesChanged);

    /// The search radius stops at this many half diagonals (a sun on or below the horizon).
    static constexpr float kRadiusLimit = 20.0f;

private:
    enName m_shadowMaterial, m_decalMaterial, m_sunDirection, m_ambient;
    enResourceRef m_blobTexture;
    enShadowCasterFrame m_frame;
    std::vector<enShadowVertex> m_blob, m_projected;
};
