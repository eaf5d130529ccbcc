// A loaded model as the renderer reads it: bounds, the mesh batches the advert query walks, the
// named nodes, switches and per-instance slot count, and the draw that hands its batches to the
// render queue. The models issue loads and draws them; tests build small ones.
#pragma once
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "engine/core/enVector3.h"

#include <cstdint>
#include <vector>

class enLandTriangleGrid;
class enModelInstance;
class enNode;
class enView;

/// One mesh batch: its material and its run of the model's index list.
struct enModelBatch {
    enName material;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class enModel {
public:
    virtual ~enModel() = default;

    /// Traverses the model for the instance and hands its mesh batches to the render queue
    /// (enRenderQueue::setCurrentObject, then add per mesh node). `lod` are the part's three
    /// level-of-detail values.
    virtual void draw(enModelInstance& instance, const enMatrix44& world, enView* view, const int32_t lod[3], float farDistance) {
        (void)instance, (void)world, (void)view, (void)lod, (void)farDistance;
    }
    /// The model's landscape triangle grid, or null when it has no landscape chunk.
    virtual enLandTriangleGrid* landscapeGrid() { return nullptr; }
    /// Whether the model has a landscape triangle grid (shadows are received on it).
    virtual bool hasLandscapeGrid() const { return const_cast<enModel*>(this)->landscapeGrid() != nullptr; }
    /// The node of that name, or null; every named node in model order.
    virtual enNode* findNode(enName name) { return (void)name, nullptr; }
    virtual void listNodes(std::vector<enNode*>& out) { (void)out; }
    /// The entry of that name in the second name index, or null; every entry.
    virtual void* findNamedObject(enName name) { return (void)name, nullptr; }
    virtual void listNamedObjects(std::vector<void*>& out) { (void)out; }
    /// The second object of the model, or null.
    virtual void* secondObject() { return nullptr; }
    /// The geometry object that hands out the bounding box (en3d::getModelObject); null when none.
    virtual enModelGeometry* geometry() { return nullptr; }

    /// Lowest x, y, z, then highest x, y, z.
    float box[6] = {};
    std::vector<enModelBatch> batches;
    std::vector<enVector3> positions;
    std::vector<enVector3> normals;
    std::vector<uint32_t> indices;
    int32_t userSlotCount = 0;
    bool hasShadowGeometry = false;
    enModelSwitchTable switches;
};
