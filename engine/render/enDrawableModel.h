// What the renderer asks of a loaded model: its drawing for one entity, its lookups (geometry,
// named nodes and objects, switches, landscape) and the index runs of a material. The models
// subsystem's enModel is the real one; tests build small ones.
#pragma once
#include "engine/core/enName.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class en3d;
class enEgg;
class enLandTriangleGrid;
class enModelGeometry;
class enNode;
class enRenderBatchGroup;
class enCrowdBatch;
class enView;
struct enModelSwitchTable;

/// One run of a model's indices drawn with one material, with the arrays it indexes: vertex
/// baseVertex + indices[firstIndex + k] for k below count. Nothing here is checked yet.
struct enMaterialRun {
    const float* positions = nullptr;  // 3 per vertex
    const float* normals = nullptr;    // 3 per vertex, or null
    size_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    size_t indexCount = 0;
    int64_t baseVertex = 0;
    int64_t firstIndex = 0;
    int64_t count = 0;
};

class enDrawableModel {
public:
    virtual ~enDrawableModel() = default;

    /// Draws the model for the entity's 3D part: prepares the part's model instance (made on the
    /// first draw) with the view and the frame's interpolation factor, then culls and hands the
    /// model's drawable nodes to the render queue.
    virtual void drawPart(en3d& part, enEgg* egg, enView* view, float interpolation, float cullingDistance) {
        (void)part, (void)egg, (void)view, (void)interpolation, (void)cullingDistance;
    }
    /// Whether the model has a landscape triangle grid (shadows are received on it).
    virtual bool hasLandscapeGrid() const { return false; }
    /// The landscape triangle grid the projected shadows are laid on, or null.
    virtual enLandTriangleGrid* landscapeGrid() { return nullptr; }
    /// The geometry's bounding box (lowest x, y, z, then highest) the shadow passes size their
    /// images and blobs by; false when the model has none.
    virtual bool boundingBox(float out[6]) const { return (void)out, false; }
    /// The node of that name, or null; every named node in model order.
    virtual enNode* findNode(enName name) { return (void)name, nullptr; }
    virtual void listNodes(std::vector<enNode*>& out) { (void)out; }
    /// The entry of that name in the second name index, or null; every entry.
    virtual void* findNamedObject(enName name) { return (void)name, nullptr; }
    virtual void listNamedObjects(std::vector<void*>& out) { (void)out; }
    /// The render-batch group or crowd batch of a key, or null; every one in key order.
    virtual enRenderBatchGroup* batchGroup(enName key) { return (void)key, nullptr; }
    virtual void listBatchGroups(std::vector<enRenderBatchGroup*>& out) { (void)out; }
    virtual enCrowdBatch* crowdBatch(enName key) { return (void)key, nullptr; }
    virtual void listCrowdBatches(std::vector<enCrowdBatch*>& out) { (void)out; }
    /// The second object of the model, or null.
    virtual void* secondObject() { return nullptr; }
    /// The geometry (en3d::getModelObject); null when none.
    virtual enModelGeometry* geometry() { return nullptr; }
    /// The model's switches with their defaults, or null.
    virtual const enModelSwitchTable* switchTable() const { return nullptr; }
    /// The first run drawn with the material (a "shader/" name); false when none.
    virtual bool firstMaterialRun(enName material, enMaterialRun& out) const { return (void)material, (void)out, false; }
};
