// Stand-ins for the models the effect shaders and passes draw, built in code: meshes whose vertices
// are laid out by each pass's own declaration, models of several meshes shown by switch choices,
// flat landscape grids, and the entities that carry them.
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/render/enDrawableModel.h"
#include "engine/render/enDrawableNode.h"
#include "platform/gfx/gfxTypes.h"

#include <functional>
#include <memory>
#include <vector>

class enEgg;

namespace sfTest {

/// One vertex with every member a pass may read.
struct FullVertex {
    float position[3] = {0, 0, 0};
    float normal[3] = {0, 1, 0};
    uint32_t colour = 0xFFFFFFFF;
    float uv0[2] = {0, 0};
    float uv1[2] = {0, 0};
    float weights[4] = {1, 0, 0, 0};
    uint32_t indices = 0;  // four blend indices as a colour word
};

/// The vertices laid out by the declaration (ending with GFX_DECL_END); `stride` gets the size of one.
std::vector<uint8_t> packVertices(const gfxVertexElement* declaration, const std::vector<FullVertex>& vertices, uint32_t& stride);

/// A triangle list drawn through the draw protocol, each pass from vertices in its own layout.
class EffectMesh : public enDrawableNode {
public:
    enNode* clone() const override { return nullptr; }
    void drawPass(enModelInstance& instance, int32_t pass) override;
    const enShaderInstance* material() const override;
    uint32_t textureKey() const override { return uint32_t(textures.empty() ? 0 : textures[0].id()); }

    enName materialName;
    std::vector<enResourceRef> textures;
    std::vector<FullVertex> vertices;
    int32_t objectFlags = 0;  // the object's own bits (fog, two-sided, depth)
    /// Drawn only while the part's switch of this name has this choice (an empty name: always).
    enName switchName;
    int32_t switchChoice = 0;
    int32_t draws = 0;
    /// Called at each draw, before the pass begins (tests look at the renderer's state then).
    std::function<void()> onDraw;
};

/// A model of meshes with its box, switches and, for a landscape, a triangle grid.
class EffectModel : public enDrawableModel {
public:
    /// Prepares the part's model instance as the models do, then queues the meshes its switches show.
    void drawPart(en3d& part, enEgg* egg, enView* view, float interpolation, float cullingDistance) override;
    bool hasLandscapeGrid() const override { return grid != nullptr; }
    enLandTriangleGrid* landscapeGrid() override { return grid.get(); }
    bool boundingBox(float out[6]) const override;
    const enModelSwitchTable* switchTable() const override { return &switches; }
    /// Appends a mesh of the material; the texture name goes into its slot 0 (null: none).
    EffectMesh& addMesh(const char* material, std::vector<FullVertex> vertices, const char* texture = nullptr);
    /// A switch of the model with this many choices.
    void addSwitch(const char* name, int32_t choices);
    /// The box from the meshes' positions.
    void fitBox();

    std::vector<std::unique_ptr<EffectMesh>> meshes;
    std::unique_ptr<enLandTriangleGrid> grid;
    float box[6] = {0, 0, 0, 0, 0, 0};  // lowest x, y, z, then highest
    enModelSwitchTable switches;
};

/// Two triangles of a square in the x/z plane at height y facing up, texture coordinates 0..1
/// from the (x0, z0) corner.
std::vector<FullVertex> groundQuad(float x0, float z0, float x1, float z1, float y, uint32_t colour = 0xFFFFFFFF);
/// A box's 12 triangles about its origin, faces outward, one colour.
std::vector<FullVertex> boxTriangles(float hx, float hy, float hz, uint32_t colour = 0xFFFFFFFF);
/// A square of n by n cells from (x0, z0), each two triangles at height y; a cell's triangles are
/// flagged when `flagged(ix, iz)` says so. The corners run so that the normals point down, the
/// facing the projected shadows draw on (they take triangles whose normal faces away from the sun).
std::unique_ptr<enLandTriangleGrid> flatGrid(float x0, float z0, float cell, int n, float y, const std::function<bool(int, int)>& flagged);

/// A new entity named `name` with a 3D part of the model at `position` (not yet in its tick list).
enEgg* modelEgg(const char* name, const char* model, float x, float y, float z);

}  // namespace sfTest
