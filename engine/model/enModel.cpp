// enModel: finishing (processed tree, binding, batch groups, user slots), the per-entity draw with
// culling, bones and vertex animation, preload, device release and the renderer's lookups.
#include "engine/model/enModel.h"

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enBoundingSphere.h"
#include "engine/core/enEgg.h"
#include "engine/core/enVertexAnimationState.h"
#include "engine/core/enView.h"
#include "engine/model/enBatchNode.h"
#include "engine/model/enCrowdNode.h"
#include "engine/model/enMeshNode.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enPortalData.h"
#include "engine/model/enResourceManager.h"
#include "engine/model/enSwitchCaseNode.h"
#include "engine/model/enSwitchNode.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enResourceServices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace {

/// Pre-order over the tree.
template <class F>
void walk(enNode* n, F&& f) {
    if (!n) return;
    f(n);
    // The next sibling is read only after the child's subtree has been visited, so f must not
    // unlink or delete the node it is given.
    for (enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode()) walk(c, f);
}

/// The user slots: each (batch key, slot key) pair met under a batch node gets the next index.
void numberUserSlots(enNode* n, int32_t batchKey, std::vector<std::pair<int32_t, uint32_t>>& pairs) {
    // The key of the nearest batch node above applies to the whole subtree. It is passed by value,
    // so siblings of a batch node do not inherit it.
    if (enBatchNode* b = n->asBatchNode()) batchKey = b->key.id;
    uint32_t key = 0;
    n->userSlotKey(&key);
    // A node outside every batch, or one without a slot key, keeps the index it had.
    if (batchKey != 0 && key != 0) {
        const std::pair<int32_t, uint32_t> pair{batchKey, key};
        // Equal pairs share a slot: (5,100), (5,200), (5,100) met in that order get indices 0, 1
        // and 0, and the final list size is the slot count.
        size_t index = 0;
        while (index < pairs.size() && pairs[index] != pair) ++index;
        if (index == pairs.size()) pairs.push_back(pair);
        n->setUserSlotIndex(int32_t(index));
    }
    for (enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode()) numberUserSlots(c, batchKey, pairs);
}

/// The phase in [0, 1) of a vertex-animation time.
float phaseOf(float time) {
    // NaN and infinity would otherwise pass through floor and end up as a frame index.
    if (!std::isfinite(time)) return 0.0f;
    float phase;
    if (time >= 0.0f) {
        phase = time - std::floor(time);
    } else {
        // Negative times run backwards from the end of the cycle: -0.25 gives 0.75 and -1.25 also
        // gives 0.75.
        const float magnitude = -time;
        const float fraction = magnitude - std::floor(magnitude);
        // A whole negative time is phase 0, as whole positive times are: phase 1 would sample past the last frame.
        phase = fraction == 0.0f ? 0.0f : 1.0f - fraction;
    }
    // For a tiny negative time, 1 minus the fraction rounds to exactly 1 in float, which is
    // outside the range, so it wraps to 0.
    return phase < 1.0f ? phase : 0.0f;
}

}  // namespace

enModel::enModel() = default;

enModel::~enModel() {
    vertexFrames.reset();
    skeleton.reset();
    collision.reset();
    bounds.reset();
    namedMatrices.reset();
    geometryRecord.reset();
    processedTree.reset();
    landscape.reset();
    switchDefaults.clear();
    crowdBatches.clear();
    batchGroups.clear();
    extraRecords.clear();
}

// The record borrows pointers into the model and copies nothing, so it holds only while these
// members and the name stay unchanged.
enMeshBindSource enModel::bindSource() const {
    enMeshBindSource s;
    s.geometry = geometryRecord.get();
    s.skeleton = skeleton.get();
    s.vertexAnimated = vertexFrames != nullptr;
    s.furtherData = landscape.get();
    s.modelName = name.c_str();
    return s;
}

// Makes the model drawable, and costs almost nothing when it already is. The first call clones,
// replaces, binds and groups; a call after releaseDeviceObjects finds the tree dirty and only
// binds it again.
void enModel::finish() {
    if (processedTree && !processedTree->dirty) return;
    if (vertexFrames) {
        // A vertex-animation source is sampled, never drawn.
        if (processedTree) processedTree->dirty = false;
        return;
    }
    if (!processedTree) {
        processedTree = std::make_unique<enProcessedTree>();
        enNode* source = geometryRecord ? geometryRecord->root.get() : nullptr;
        // The source tree is kept untouched, because bindTree later walks it in step with this
        // copy to find the mesh behind each drawable node.
        processedTree->root.reset(source ? source->deepClone() : new enPlainNode());
        // A null clone is replaced by an empty root, so the steps below can rely on having one.
        if (!processedTree->root) processedTree->root.reset(new enPlainNode());
        enMeshDrawNode::replaceMeshNodes(processedTree->root.get());
    }
    if (geometryRecord && geometryRecord->root) enMeshDrawNode::bindTree(geometryRecord->root.get(), processedTree->root.get(), bindSource());
    // A rebind arrives here with dirty still set and keeps the groups and slot numbers it has. The
    // flag must therefore be cleared after this test, not before it.
    if (!processedTree->dirty) buildBatchGroups();
    processedTree->dirty = false;
}

// Rebuilds the groups, crowd batches and user slots from nothing, so pointers handed out earlier
// by the find and list methods do not survive it.
void enModel::buildBatchGroups() {
    batchGroups.clear();
    crowdBatches.clear();
    enNode* tree = processedTree && processedTree->root ? processedTree->root.get() : geometryRecord ? geometryRecord->root.get() : nullptr;
    if (!tree) return;
    walk(tree, [this](enNode* n) {
        if (enBatchNode* b = n->asBatchNode()) {
            // Batch nodes with the same key join one group; the map entry starts as a null pointer
            // and is filled at the first such node.
            std::unique_ptr<enRenderBatchGroup>& g = batchGroups[b->key.id];
            if (!g) g = std::make_unique<enRenderBatchGroup>(this);
            g->addMember(n);
        }
        if (enCrowdNode* c = n->asCrowdNode()) {
            std::unique_ptr<enCrowdImpostorBatch>& batch = crowdBatches[c->crowdName.id];
            if (!batch) {
                batch = std::make_unique<enCrowdImpostorBatch>();
                batch->name = c->crowdName;
            }
            batch->addNode(c);
        }
    });
    // Runs after the walk, when each group has its full set of members.
    for (auto& [key, group] : batchGroups) group->describeMaterials();
    std::vector<std::pair<int32_t, uint32_t>> pairs;
    // Starts with batch key 0, so nodes above the first batch node get no slot.
    numberUserSlots(tree, 0, pairs);
    userSlotCount = int32_t(pairs.size());
}

// The groups exist only once the model is finished. The cast to enModelNamedObject comes before
// the pointer turns into void*, so a caller must cast back to exactly that type; an unknown name
// gives null.
void* enModel::findNamedObject(enName name) {
    finish();
    return static_cast<enModelNamedObject*>(findBatchGroup(name));
}

void enModel::listNamedObjects(std::vector<void*>& out) {
    finish();
    out.clear();
    for (auto& [key, group] : batchGroups) out.push_back(static_cast<enModelNamedObject*>(group.get()));
}

// Does not finish the model, so it finds nothing until finish has built the groups. The model
// keeps ownership of the result.
enRenderBatchGroup* enModel::findBatchGroup(enName key) {
    auto it = batchGroups.find(key.id);
    return it == batchGroups.end() ? nullptr : it->second.get();
}

void enModel::listBatchGroups(std::vector<enRenderBatchGroup*>& out) {
    out.clear();
    for (auto& [key, group] : batchGroups) out.push_back(group.get());
}

// Same batches as the overload below, handed out through their base type.
void enModel::listCrowdBatches(std::vector<enCrowdBatch*>& out) {
    out.clear();
    for (auto& [key, batch] : crowdBatches) out.push_back(batch.get());
}

enCrowdImpostorBatch* enModel::findCrowdBatch(enName key) {
    auto it = crowdBatches.find(key.id);
    return it == crowdBatches.end() ? nullptr : it->second.get();
}

void enModel::listCrowdBatches(std::vector<enCrowdImpostorBatch*>& out) {
    out.clear();
    for (auto& [key, batch] : crowdBatches) out.push_back(batch.get());
}

void enModel::preload() {
    if (geometryRecord && geometryRecord->root) geometryRecord->root->preload();
    if (processedTree && processedTree->root) processedTree->root->preload();
}

// Releases the buffers below the root but keeps the tree itself. The dirty mark makes the next
// finish bind the nodes again.
void enModel::releaseDeviceObjects() {
    if (!processedTree) return;
    if (processedTree->root)
        for (enNode* c = processedTree->root->firstChildNode(); c; c = c->nextSiblingNode()) c->releaseDeviceObjects();
    processedTree->dirty = true;
}

// Blends the two frames around a looping time into out, whose size sets how many floats are
// sampled. With 5 frames and time 2.6 the phase is 0.6, p is 2.4, k is 2 and f is 0.4, so the
// result lies 40 percent of the way from frame 2 to frame 3. When it returns false, out is
// unchanged.
bool enModel::sampleFrames(const VertexFrames& frames, float time, std::vector<float>& out) {
    const size_t n = frames.size();
    if (n < 2) return false;
    const float p = phaseOf(time) * float(n - 1);
    size_t k = size_t(p);
    if (!(p >= 0.0f) || k + 1 >= n) k = 0;
    const std::vector<float>& a = frames[k];
    const std::vector<float>& b = frames[k + 1];
    // A source with fewer positions than the buffer is not sampled.
    if (a.size() < out.size() || b.size() < out.size()) return false;
    const float f = p - float(k);
    for (size_t i = 0; i < out.size(); ++i) out[i] = a[i] + f * (b[i] - a[i]);
    return true;
}

// Culls first, then updates the instance's bone and vertex-animation data, then queues the tree. A
// culled instance returns early, so its bone history does not advance in that call.
void enModel::draw(enModelInstance& instance, float cullingDistance) {
    if (!geometryRecord) return;
    enRenderSystem* rs = enRenderSystem::existing();
    const en3d* part = instance.part;
    if (bounds) {
        const enMatrix44& w = instance.world;
        const float* c = bounds->centre;
        // The bounds centre goes from model to world space as a row vector, with the translation
        // in row 3: with unrotated axes and translation (10,0,5), centre (1,2,3) becomes (11,2,8).
        enVector3 centre{c[0] * w.m[0][0] + c[1] * w.m[1][0] + c[2] * w.m[2][0] + w.m[3][0],
                         c[0] * w.m[0][1] + c[1] * w.m[1][1] + c[2] * w.m[2][1] + w.m[3][1],
                         c[0] * w.m[0][2] + c[1] * w.m[1][2] + c[2] * w.m[2][2] + w.m[3][2]};
        const int32_t cullMode = part ? part->draw2d : 0;
        const enView* view = instance.view;
        // In mode 2 the sphere is moved to the view's x and z and keeps only its own height, so
        // horizontal distance from the view cannot cull it.
        if (view && cullMode == 2) {
            centre.x = view->position().x;
            centre.z = view->position().z;
        }
        if (view && (cullMode == 0 || cullMode == 2)) {
            // The radius grows by the distance the view has moved since its previous transform,
            // which makes the test more generous while the view moves fast.
            const enVector3 moved = view->position() - view->previousTransform.row(3);
            const float radius = bounds->radius + moved.length();
            if (!view->isSphereVisible(centre, radius, true, 3.0f)) return;
            // This is the centre's distance along the view's third axis. The object is dropped
            // when even its nearest point is too far: at 120 with radius 15 and a culling distance
            // of 100, 105 is over the limit.
            const float behind = enVector3::dot(centre - view->position(), view->transform.row(2));
            if (behind - radius > cullingDistance) return;
        }
        if (rs && rs->renderQueue) {
            enBoundingSphere sphere;
            const float at[3] = {centre.x, centre.y, centre.z};
            // The queue gets the plain radius, without the allowance for view movement. The
            // squared radius is written after set, so the stored value is the one that stays.
            sphere.set(at, bounds->radius);
            sphere.radiusSquared = bounds->radiusSquared;
            rs->renderQueue->setCurrentObject(view, sphere);
        }
    }
    instance.model = this;

    if (instance.animationChannels && instance.animationSet && instance.part) {
        if (const enBoneMatrices* pose = instance.part->getBoneMatrices()) {
            if (!instance.boneMatrices) instance.boneMatrices = std::make_unique<enBoneMatrixPairs>();
            enBoneMatrixPairs& kept = *instance.boneMatrices;
            // Each pair holds the previous and the current matrix of a bone. They can be shifted
            // only while the bone count matches and no reset is requested.
            if (kept.bones.size() == pose->records.size() && !kept.resetRequested) {
                for (size_t i = 0; i < kept.bones.size(); ++i) {
                    kept.bones[i].first = kept.bones[i].second;
                    kept.bones[i].second = pose->records[i].matrix;
                }
            } else {
                kept.bones.clear();
                kept.resetRequested = false;
                // After a reset or a change of skeleton size both halves start equal, so no bone
                // appears to have moved.
                for (const enBoneMatrices::Record& r : pose->records) kept.bones.emplace_back(r.matrix, r.matrix);
            }
        }
    }

    const enVertexAnimationState* state = instance.vertexAnimationState;
    if (state && vertexFrames && !state->slots[0].source.isEmpty()) {
        enResourceManager* resources = enResourceManager::current();
        const VertexFrames* first = resources ? resources->getVertexAnimation(state->slots[0].source) : nullptr;
        if (first) {
            // The buffer is made once, with one float per position component of the geometry, and
            // reused by later draws.
            if (!instance.vertexAnimation) instance.vertexAnimation = std::make_unique<std::vector<float>>(geometryRecord->positions.size(), 0.0f);
            std::vector<float>& buffer = *instance.vertexAnimation;
            // The second slot matters only if the first was sampled, and the positive duration
            // keeps the division below defined.
            if (sampleFrames(*first, state->slots[0].time, buffer) && state->blendDuration > 0.0f && !state->slots[1].source.isEmpty()) {
                if (const VertexFrames* second = resources->getVertexAnimation(state->slots[1].source)) {
                    // The second source goes into its own buffer, so if it cannot be sampled the
                    // first result stands unblended.
                    std::vector<float> sampled(buffer.size());
                    if (sampleFrames(*second, state->slots[1].time, sampled)) {
                        // The weight belongs to the first slot: counter 3 of duration 12 gives
                        // 0.25, so values 8 and 4 blend to 4 + 0.25 * 4 = 5. At a full counter
                        // only the first slot is left.
                        const float w = state->blendCounter / state->blendDuration;
                        for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = sampled[i] + w * (buffer[i] - sampled[i]);
                    }
                }
            }
        }
    }

    // An instance with its own tree draws that instead of the shared one, and returns before the
    // shared tree is finished.
    if (instance.privateTree) {
        if (instance.privateTree->dirty && instance.privateGeometry) {
            // Its buffers went with the device: bind it again before it draws.
            instance.swapIn();
            instance.swapOutAndRebind();
            instance.privateTree->dirty = false;
        }
        if (instance.privateTree->root)
            for (enNode* c = instance.privateTree->root->firstChildNode(); c; c = c->nextSiblingNode()) c->traverse(&instance);
        return;
    }
    // Binds the shared tree again if the device objects were released since the last draw.
    finish();
    if (processedTree && processedTree->root)
        for (enNode* c = processedTree->root->firstChildNode(); c; c = c->nextSiblingNode()) c->traverse(&instance);
}

// Refreshes everything draw reads from the instance, which is created on the part's first draw and
// then reused.
void enModel::drawPart(en3d& part, enEgg* egg, enView* view, float interpolation, float cullingDistance) {
    enModelInstance* instance = dynamic_cast<enModelInstance*>(part.modelInstance());
    if (!instance) {
        if (part.modelInstance()) return;  // the part holds another kind of object
        instance = new enModelInstance();
        part.setModelInstance(instance);
    }
    // On the first draw there is no earlier transform, so the present one stands in for it before
    // the world matrix is worked out.
    if (!instance->drawn) {
        instance->previous = part.transform;
        instance->drawn = 1;
    }
    instance->updateWorldMatrix(part, interpolation);
    instance->interpolation = interpolation;
    instance->vertexAnimationState = part.vertexAnimation();
    instance->animationChannels = part.animationObject();
    instance->secondFlag = (part.flags3d & EN3D_ZBUFFERED) ? 1 : 0;
    instance->view = view;
    instance->part = &part;
    instance->egg = egg;
    // A null set makes draw skip the bone update.
    instance->animationSet = part.animationSet().isEmpty() ? nullptr : enResourceServices::instance().animationSets().findAnimSet(part.animationSet());
    // The slot count is known once the model is finished (the cache finishes it on loading).
    finish();
    // The count is set only while the instance has no slots, so slots already in use are not reset
    // on each draw.
    if (!instance->hasUserSlots()) instance->setUserSlotCount(userSlotCount);
    draw(*instance, cullingDistance);
}

// Writes the lowest x, y, z and then the highest x, y, z. Returns false, leaving out unchanged,
// when there are neither bounds nor a single whole vertex.
bool enModel::boundingBox(float out[6]) const {
    if (bounds) {
        for (int a = 0; a < 3; ++a) {
            // The two stored corners need not be ordered, so each axis is sorted by itself: 4 and
            // -2 give -2 as the low value and 4 as the high one.
            out[a] = std::fmin(bounds->corner0[a], bounds->corner1[a]);
            out[3 + a] = std::fmax(bounds->corner0[a], bounds->corner1[a]);
        }
        return true;
    }
    if (!geometryRecord || geometryRecord->positions.size() < 3) return false;
    const std::vector<float>& p = geometryRecord->positions;
    // Both ends start at the first vertex, not at zero, which would wrongly pull the origin into
    // the box.
    for (int a = 0; a < 3; ++a) out[a] = out[3 + a] = p[size_t(a)];
    for (size_t v = 3; v + 2 < p.size(); v += 3)
        for (size_t a = 0; a < 3; ++a) {
            out[a] = std::fmin(out[a], p[v + a]);
            out[3 + a] = std::fmax(out[3 + a], p[v + a]);
        }
    return true;
}

// Built on the first call and cached, so later changes to the defaults or the tree do not show in
// it.
const enModelSwitchTable* enModel::switchTable() const {
    if (!m_switchTableBuilt) {
        // Choices run 1..n: a switch's count is the highest case value under any node of its name.
        std::map<int32_t, int32_t> highest;
        if (geometryRecord && geometryRecord->root) {
            walk(geometryRecord->root.get(), [&](enNode* n) {
                enSwitchNode* sw = n->asSwitchNode();
                if (!sw) return;
                // Starts at 0 for a new name and is shared by all switches of that name: cases 1,
                // 2 under one node and 1, 4 under another give 4.
                int32_t& top = highest[sw->switchName.id];
                for (enNode* c = sw->firstChildNode(); c; c = c->nextSiblingNode())
                    if (enSwitchCaseNode* k = c->asSwitchCaseNode()) top = std::max(top, k->caseValue);
            });
        }
        m_switchTable.entries.clear();
        // The defaults decide which entries exist. A switch found in the tree without a default
        // gets no entry, and a default without a switch in the tree gets a choice count of 0.
        for (const auto& [id, value] : switchDefaults) {
            enModelSwitchEntry e;
            e.name = enName::fromId(id);
            e.choice = value;
            auto it = highest.find(id);
            e.choiceCount = it == highest.end() ? 0 : it->second;
            m_switchTable.entries.push_back(e);
        }
        m_switchTableBuilt = true;
    }
    return &m_switchTable;
}

// Finds the first mesh in pre-order with the material. The pointers in out refer to the model's
// own arrays and last only as long as those do; out is unchanged on false.
bool enModel::firstMaterialRun(enName material, enMaterialRun& out) const {
    if (!geometryRecord || !geometryRecord->root) return false;
    const enMeshNode* found = nullptr;
    walk(geometryRecord->root.get(), [&](enNode* n) {
        enMeshNode* m = n->asMeshNode();
        // The walk cannot be stopped early, so once a mesh is found the remaining nodes are passed
        // over.
        if (found || !m) return;
        const char* text = m->materialName.isNull() ? "" : m->materialName.text();
        // The caller gives the full name: a mesh whose material name is wood matches shader/wood.
        if (enName((std::string("shader/") + (text ? text : "")).c_str()) == material) found = m;
    });
    if (!found) return false;
    const enModelGeometry& g = *geometryRecord;
    out.positions = g.positions.data();
    // Normals are handed out only when there is one for each position; otherwise the caller gets
    // null and must check for it.
    out.normals = g.normals.size() == g.positions.size() ? g.normals.data() : nullptr;
    out.vertexCount = size_t(g.vertexCount());
    out.indices = g.indices.data();
    out.indexCount = g.indices.size();
    // The arrays above cover the whole geometry; these three values pick out the mesh's part of
    // it.
    out.baseVertex = found->firstVertex;
    out.firstIndex = found->firstIndex;
    out.count = found->indexCount;
    return true;
}
