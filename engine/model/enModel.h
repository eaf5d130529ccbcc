// One loaded model, shared by every entity that shows it: geometry and source scene graph,
// skeleton, vertex-animation frames, bounds, collision data and landscape grid; made ready to
// draw the first time (finishing), drawn for one entity through its instance, released and bound
// again around a device reset.
#pragma once
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enName.h"
#include "engine/model/enCrowdImpostorBatch.h"
#include "engine/model/enMeshDrawNode.h"
#include "engine/model/enModelGeometry.h"
#include "engine/model/enModelInstance.h"
#include "engine/model/enModelSkeleton.h"
#include "engine/model/enRenderBatchGroup.h"
#include "engine/render/enDrawableModel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class enCollisionSet;
class enLandTriangleGrid;
struct enPortalData;

class enModel : public enDrawableModel {
public:
    /// Frames of vertex positions (3 floats per vertex each).
    using VertexFrames = std::vector<std::vector<float>>;
    struct Bounds {
        float centre[3] = {0, 0, 0};
        float radius = 0.0f;
        float radiusSquared = 0.0f;
        float corner0[3] = {0, 0, 0};
        float corner1[3] = {0, 0, 0};
    };
    struct NamedMatrix {
        enName name;
        enMatrix44 matrix = enMatrix44::identity();
    };
    struct ExtraRecord {
        float sphere[4] = {0, 0, 0, 0};
        float radiusSquared = 0.0f;
        uint32_t further[4] = {0, 0, 0, 0};
    };

    enModel();
    ~enModel() override;
    enModel(const enModel&) = delete;
    enModel& operator=(const enModel&) = delete;

    /// Makes the model ready to draw: the processed tree on the first call (its batch groups and
    /// user slots with it), its drawable nodes bound again after a device reset; else nothing.
    void finish();
    /// Culls by the bounding sphere, sets the queue's sort sphere, updates bones and vertex
    /// animation, then traverses the instance's private tree or the model's processed tree.
    void draw(enModelInstance& instance, float cullingDistance);
    /// Every texture the meshes name is loaded.
    void preload();
    /// The processed tree's buffers go and it is flagged for binding again.
    void releaseDeviceObjects();

    /// The render-batch group of a batch key, or null; every group in key order.
    enRenderBatchGroup* findBatchGroup(enName key);
    void listBatchGroups(std::vector<enRenderBatchGroup*>& out) override;
    /// The crowd impostor batch of a crowd key, or null; every batch in key order.
    enCrowdImpostorBatch* findCrowdBatch(enName key);
    void listCrowdBatches(std::vector<enCrowdImpostorBatch*>& out);

    /// Samples frames at the phase of `time` into `out` (3 floats per vertex): the fractional
    /// part, or for a negative time 1 less the fractional part of its magnitude, a whole time
    /// giving phase 0. False, `out` untouched, with fewer than two frames or a frame shorter than `out`.
    static bool sampleFrames(const VertexFrames& frames, float time, std::vector<float>& out);

    // What the renderer asks.
    void drawPart(en3d& part, enEgg* egg, enView* view, float interpolation, float cullingDistance) override;
    bool hasLandscapeGrid() const override { return landscape != nullptr; }
    enLandTriangleGrid* landscapeGrid() override { return landscape.get(); }
    /// The bounds chunk's corners, else the box of the geometry's positions; false with neither.
    bool boundingBox(float out[6]) const override;
    enModelGeometry* geometry() override { return geometryRecord.get(); }
    const enModelSwitchTable* switchTable() const override;
    bool firstMaterialRun(enName material, enMaterialRun& out) const override;

    enRenderBatchGroup* batchGroup(enName key) override { return findBatchGroup(key); }
    /// The named parameter blocks are the batch groups by key; the model is finished first, which makes them.
    void* findNamedObject(enName name) override;
    void listNamedObjects(std::vector<void*>& out) override;
    enCrowdBatch* crowdBatch(enName key) override { return findCrowdBatch(key); }
    void listCrowdBatches(std::vector<enCrowdBatch*>& out) override;

    /// What the binding walk reads of this model.
    enMeshBindSource bindSource() const;

    std::unique_ptr<VertexFrames> vertexFrames;
    std::unique_ptr<enModelSkeleton> skeleton;
    std::unique_ptr<enCollisionSet> collision;
    std::unique_ptr<Bounds> bounds;
    std::unique_ptr<std::vector<NamedMatrix>> namedMatrices;
    std::unique_ptr<enLandTriangleGrid> landscape;
    std::unique_ptr<enPortalData> portals;  // the zone sets portal nodes walk
    std::unique_ptr<enModelGeometry> geometryRecord;
    std::unique_ptr<enProcessedTree> processedTree;
    std::map<int32_t, int32_t> switchDefaults;  // switch name id to its default value
    std::vector<ExtraRecord> extraRecords;
    uint8_t flagByte = 1;
    int32_t userSlotCount = 0;
    std::map<int32_t, std::unique_ptr<enRenderBatchGroup>> batchGroups;      // by batch key id
    std::map<int32_t, std::unique_ptr<enCrowdImpostorBatch>> crowdBatches;  // by crowd key id
    std::string name;  // the path it was read from, for messages
    uint32_t fileSize = 0;
    uint32_t secondSize = 0;

private:
    void buildBatchGroups();
    mutable enModelSwitchTable m_switchTable;
    mutable bool m_switchTableBuilt = false;
};
