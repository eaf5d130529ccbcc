// The resource manager and its caches: one disk read per name, failures remembered until their
// group goes, the table's growth, shared entries across groups, the three whole-manager releases,
// and the render system's use of them (group stack, device loss, device stop).
#include "tests/support/modelFixture.h"

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/wsDxDevice.h"
#include "engine/model/enAnimSetCache.h"
#include "engine/model/enImageBankCache.h"
#include "engine/model/enMeshDrawNode.h"
#include "engine/model/enTextureManager.h"
#include "engine/physics/enCollisionModelCache.h"
#include "engine/physics/enSurfaceProbe.h"

#include <cstring>

#include <string>

namespace {

using sfTest::appendBox;
using sfTest::meshRecord;

/// A one-box model drawn with the default material.
enModelDescription boxModel() {
    enModelDescription d;
    d.hasGeometry = true;
    const float c[3] = {0, 0, 0}, h[3] = {1, 1, 1};
    appendBox(d, c, h, 0xFFFFFFFF);
    // The counts match the box: six faces of 4 vertices make 24, and six faces of 2 triangles make
    // 36 indices.
    d.root.children.push_back(meshRecord(0, 24, 0, 36, "default"));
    return d;
}

/// The first drawable node of a model's processed tree, or null.
enMeshDrawNode* firstDrawable(enNode* n) {
    // Accepting null lets callers pass a root pointer unchecked. The search goes depth first and
    // takes the node itself before its children.
    if (!n) return nullptr;
    if (enMeshDrawNode* d = n->asMeshDrawNode()) return d;
    for (enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode())
        if (enMeshDrawNode* d = firstDrawable(c)) return d;
    return nullptr;
}

class enResourceManagerTest : public ModelFixture {
protected:
    enResourceRef ref(const char* name, const char* group) {
        // The group has to be on the stack while the reference is made, because the reference
        // carries it from then on. The stack is empty again before any cache sees the reference,
        // yet releasing the group still finds the entry. Note that clear drops the whole stack and
        // not just this push.
        enResourceGroupStack::instance().push(enName(group), true);
        enResourceRef r = enResourceRef::fromPath(name);
        enResourceGroupStack::instance().clear();
        return r;
    }
};

TEST_F(enResourceManagerTest, TheRenderSystemMakesTheRealManagerAndItsCachesServeTheRenderer) {
    // The render system holds the manager through a base type, so the cast checks which class was
    // really created.
    ASSERT_NE(dynamic_cast<enResourceManager*>(rs().resources), nullptr);
    // The services must hand out the manager's own caches. The cast to the interface type makes
    // both sides the same pointer type before the addresses are compared.
    EXPECT_EQ(&enResourceServices::instance().models(), static_cast<enModelLookup*>(&resources().models()));
    EXPECT_EQ(&enResourceServices::instance().textures(), static_cast<enTextureLookup*>(&resources().textures()));
    EXPECT_EQ(enResourceGroupStack::instance().releaser() != nullptr, true);
}

TEST_F(enResourceManagerTest, AMissingModelIsReadOnceAndRemembered) {
    enModelCache& cache = resources().models();
    const enResourceRef r = ref("models\\nothere", "level1");
    EXPECT_EQ(cache.get(r), nullptr);
    EXPECT_EQ(cache.get(r), nullptr);
    EXPECT_EQ(readsOf("models\\nothere"), 1) << "the second request does not touch the disk";
    // The entry stays although the load failed, and it is what answers the second request with
    // null. Its load count is still 1 after two calls.
    ASSERT_NE(cache.entry(r.id()), nullptr);
    EXPECT_EQ(cache.entry(r.id())->loadCount, 1);

    // Only the release of the group it was first asked in makes it loadable again.
    resources().releaseGroup(enName("other"));
    // Releasing an unrelated group leaves the remembered failure in place, so the read count does
    // not move.
    EXPECT_EQ(cache.get(r), nullptr);
    EXPECT_EQ(readsOf("models\\nothere"), 1);
    resources().releaseGroup(enName("level1"));
    EXPECT_EQ(cache.entry(r.id()), nullptr);
    // The model appears only after the failed entry is gone. The next request therefore makes the
    // second read, and this one succeeds.
    addModel("models\\nothere", boxModel());
    EXPECT_NE(cache.get(r), nullptr) << "a failed name loads again after its group went";
    EXPECT_EQ(readsOf("models\\nothere"), 2);
}

TEST_F(enResourceManagerTest, TwoGroupsShareOneEntryAndTheFirstRequestDecides) {
    addModel("models\\shared", boxModel());
    enModelCache& cache = resources().models();
    enModel* first = cache.get(ref("models\\shared", "level1"));
    ASSERT_NE(first, nullptr);
    // The request from level2 finds the entry made for level1 and gets the same pointer; the entry
    // does not change its group.
    EXPECT_EQ(cache.get(ref("models\\shared", "level2")), first);
    resources().releaseGroup(enName("level2"));
    EXPECT_EQ(cache.get(ref("models\\shared", "level2")), first) << "the second group's release leaves it";
    EXPECT_EQ(readsOf("models\\shared"), 1);
    // The first group's release removes the entry although level2 asked for it too, so the pointer
    // in first must not be used after this.
    resources().releaseGroup(enName("level1"));
    EXPECT_EQ(cache.entry(enResourceRef::fromPath("models\\shared").id()), nullptr);
}

TEST_F(enResourceManagerTest, TheTableGrowsByDoublingOrToTheIdAndNameZeroGetsAnEntry) {
    enModelCache& cache = resources().models();
    EXPECT_EQ(cache.slotCount(), 1024u);
    enResourceRef r;
    r.setId(5000);
    cache.get(r);
    // Doubling 1024 gives 2048, too few for id 5000, so the table grows to id + 1 = 5001 slots.
    EXPECT_EQ(cache.slotCount(), 5001u);
    r.setId(6000);
    cache.get(r);
    // This time doubling is enough: 2 * 5001 = 10002 slots, more than the 6001 that id 6000 needs.
    EXPECT_EQ(cache.slotCount(), 10002u);
    r.setId(0);
    EXPECT_EQ(cache.get(r), nullptr);
    ASSERT_NE(cache.entry(0), nullptr) << "no name is a name like any other here";
    EXPECT_EQ(cache.entry(0)->loadCount, 1);
    r.setId(-3);
    EXPECT_EQ(cache.get(r), nullptr) << "an id below 0 has no slot";
    // Looking up a negative id is also allowed and finds nothing.
    EXPECT_EQ(cache.entry(-3), nullptr);
    // The entries go but the slots stay, so the size reached above is still reported.
    cache.destroyAll();
    EXPECT_EQ(cache.slotCount(), 10002u) << "the table never shrinks";
}

TEST_F(enResourceManagerTest, ClearKeepsModelsWithoutDeviceObjectsOrDestroysThem) {
    addModel("models\\box", boxModel());
    enModel* m = model("models\\box");
    ASSERT_NE(m, nullptr);
    // This pointer stays usable across clear(true), which keeps the model and its nodes. After
    // clear(false) both m and d are dangling and are not touched again.
    enMeshDrawNode* d = firstDrawable(m->processedTree->root.get());
    ASSERT_NE(d, nullptr) << "the cache finishes a model right after loading";
    EXPECT_EQ(d->vertexBuffers().size(), 1u);
    EXPECT_NE(d->indexBuffer(), 0u);

    resources().clear(true);
    EXPECT_EQ(model("models\\box"), m) << "kept";
    EXPECT_TRUE(d->vertexBuffers().empty());
    EXPECT_EQ(d->indexBuffer(), 0u);
    // The dirty mark tells the next finish that the tree has to be bound again; without it the
    // nodes would stay without buffers.
    EXPECT_TRUE(m->processedTree->dirty);
    m->finish();
    EXPECT_EQ(d->vertexBuffers().size(), 1u) << "bound again on the next finish";

    resources().clear(false);
    EXPECT_EQ(resources().models().entry(enResourceRef::fromPath("models\\box").id()), nullptr);
    // Destroying the model reads nothing by itself. The count goes from 1 to 2 only when the model
    // is asked for again.
    EXPECT_EQ(readsOf("models\\box"), 1);
    EXPECT_NE(model("models\\box"), nullptr);
    EXPECT_EQ(readsOf("models\\box"), 2) << "destroyed, so read again";
}

TEST_F(enResourceManagerTest, ALostDeviceAndADeviceStopReleaseTheModelsBuffersAndKeepTheModels) {
    addModel("models\\box", boxModel());
    enModel* m = model("models\\box");
    ASSERT_NE(m, nullptr);
    enMeshDrawNode* d = firstDrawable(m->processedTree->root.get());
    ASSERT_NE(d, nullptr);
    // The framework's lost-device step.
    rs().framework->invalidateDeviceObjects();
    // The same state as after clear(true): the node is still there, its buffer list is empty and
    // the tree is marked dirty.
    EXPECT_TRUE(d->vertexBuffers().empty());
    EXPECT_TRUE(m->processedTree->dirty);
    m->finish();
    EXPECT_FALSE(d->vertexBuffers().empty());
    // A rebuilt device (a video-mode change): the stop clears the caches keeping the models.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(rs().setVideoMode());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(model("models\\box"), m);
    EXPECT_EQ(readsOf("models\\box"), 1);
    // The node is looked up again after the mode change, so the checks look at the tree the model
    // has now.
    d = firstDrawable(m->processedTree->root.get());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->vertexBuffers().empty()) << "the old device's buffers are gone";
    m->finish();
    ASSERT_EQ(d->vertexBuffers().size(), 1u);
    // The buffer manager is fetched afresh through the render system. A number left over from
    // before the mode change could be unknown to it, so finding a slot shows that the buffer was
    // made anew.
    EXPECT_NE(rs().bufferManager->vertexBufferSlot(d->vertexBuffers()[0]), nullptr) << "made on the new device";
}

TEST_F(enResourceManagerTest, TheGroupStackReleasesPoppedGroupsThroughTheManager) {
    enResourceGroupStack& groups = enResourceGroupStack::instance();
    groups.push(enName("scene1"), true);
    // The reference is made while scene1 is on top of the stack, so the entry it creates belongs
    // to that group.
    const enResourceRef r = enResourceRef::fromPath("models\\later");
    EXPECT_EQ(resources().models().get(r), nullptr);
    // Popping and releasing are separate steps. A popped group only waits, and its entries can
    // still be found until releasePending runs.
    groups.popCount(1);
    EXPECT_NE(resources().models().entry(r.id()), nullptr) << "nothing goes before the pending release";
    groups.releasePending();
    EXPECT_EQ(resources().models().entry(r.id()), nullptr);
}

TEST_F(enResourceManagerTest, ResourceLoadsWriteTheirLogLineAndAFailedAnimationSetSaysSo) {
    testing::internal::CaptureStdout();
    // All three names are missing from the disk, but only the animation set cache reports it.
    EXPECT_EQ(resources().animationSets().get(enResourceRef::fromPath("anims\\walk")), nullptr);
    EXPECT_EQ(resources().imageBanks().get(enResourceRef::fromPath("fonts\\none")), nullptr);
    EXPECT_EQ(resources().models().get(enResourceRef::fromPath("models\\none")), nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Cannot load cached AnimSet: ["), std::string::npos) << out;
    EXPECT_NE(out.find("walk.dxa]"), std::string::npos) << "the resolved path: " << out;
    // Both silent names contain "none" and the animation name does not, so one search covers the
    // model and the image bank.
    EXPECT_EQ(out.find("none"), std::string::npos) << "models and image banks fail silently: " << out;
}

TEST_F(enResourceManagerTest, ModelsWithoutAReaderFailAndTheVertexAnimationLookupAnswersNull) {
    enModelDescription animated = boxModel();
    // Two frames of 72 floats, which is three for each of the box's 24 vertices.
    animated.vertexFrames = {std::vector<float>(72, 0.0f), std::vector<float>(72, 1.0f)};
    addModel("models\\wave", animated);
    addModel("models\\box", boxModel());
    const enModel::VertexFrames* frames = resources().getVertexAnimation(enResourceRef::fromPath("models\\wave"));
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->size(), 2u);
    // A model that loads but has no frames gives null, the same answer as a missing model, so
    // callers cannot tell the two apart.
    EXPECT_EQ(resources().getVertexAnimation(enResourceRef::fromPath("models\\box")), nullptr) << "no frames";
    EXPECT_EQ(resources().getVertexAnimation(enResourceRef::fromPath("models\\missing")), nullptr);
    // The name asked for next must be a new one. A name already in the cache would be answered
    // from its entry and would never need the reader.
    enModelCache::setReader(nullptr);
    EXPECT_EQ(resources().models().get(enResourceRef::fromPath("models\\other")), nullptr);
}

}  // namespace

namespace {

TEST_F(enResourceManagerTest, ThePhysicsFindsAModelsGroundCollisionAndBoundsThroughTheCache) {
    enModelDescription track = boxModel();
    track.hasBounds = true;
    track.bounds.centre[1] = 2.0f;
    track.bounds.radius = 9.0f;
    track.hasLandscape = true;
    enModelDescription::Landscape& l = track.landscape;
    // With one cell each way the grid covers 16 by 16 units.
    l.cellSize = 16.0f;
    l.nx = l.ny = 1;
    l.materials = {"road$surfacetype(tarmac)"};
    // Two up-facing triangles at heights 3 and -1 over the one cell.
    for (float y : {3.0f, -1.0f}) {
        enModelDescription::LandTriangle t;
        // The order of the corners makes the triangle face up: the edge along z crossed with the
        // edge along x points to +y. It covers the half of the cell where x + z is at most 16, so
        // the probe at (4, 4) is inside.
        const float corners[3][3] = {{0, y, 0}, {0, y, 16}, {16, y, 0}};
        std::memcpy(t.corners, corners, sizeof corners);
        t.word = 0;
        // For an up-facing plane, height plus d must be 0: the triangle at height 3 gets d = -3
        // and the one at -1 gets d = 1.
        t.d = -y;
        l.triangles.push_back(t);
    }
    // The only cell lists both triangles by their index in the triangle list.
    l.cells = {{0, 1}};
    addModel("course\\track", track);

    ASSERT_EQ(enSurfaceProbe::instance().query() != nullptr, true);
    enEgg* e = egg("course\\track");
    std::vector<enSurfaceHit> hits;
    // Seen from height 0, the triangle at -1 is 1 away and the one at 3 is 3 away, so the second
    // triangle added is the first hit.
    enSurfaceProbe::instance().query()->query(e, enVector3{4, 0, 4}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].material, enName("road$surfacetype(tarmac)"));
    EXPECT_EQ(hits[0].corners[0].y, -1.0f) << "nearest height 0 first";
    EXPECT_EQ(hits[1].corners[0].y, 3.0f);
    // The query never empties the list, so a caller that wants only new hits must clear it first,
    // as is done further down.
    enSurfaceProbe::instance().query()->query(e, enVector3{4, 0, 4}, hits);
    EXPECT_EQ(hits.size(), 4u) << "a second query appends to the same list";
    enSurfaceProbe::instance().query()->query(e, enVector3{40, 0, -30}, hits);
    EXPECT_EQ(hits.size(), 4u) << "off the grid the nearest edge cell is probed; its triangles do not reach there";
    hits.clear();
    enSurfaceProbe::instance().query()->query(egg("models\\none"), enVector3{4, 0, 4}, hits);
    EXPECT_TRUE(hits.empty()) << "no model, no ground";
    enEgg* partless = egg("course\\track");
    // Without its 3D part the entity has no model to look up, although the track itself is still
    // cached.
    partless->set3d(nullptr);
    enSurfaceProbe::instance().query()->query(partless, enVector3{4, 0, 4}, hits);
    enSurfaceProbe::instance().query()->query(nullptr, enVector3{4, 0, 4}, hits);
    EXPECT_TRUE(hits.empty()) << "no 3D part or no entity: nothing appended";

    enCollisionModelCache* cache = enCollisionModelCache::installed();
    ASSERT_NE(cache, nullptr);
    // The start values of -1 match no expected result, so the checks show that both outputs were
    // written.
    float centre[3] = {-1, -1, -1}, radius = -1;
    ASSERT_TRUE(cache->boundingSphere(enResourceRef::fromPath("course\\track"), centre, radius));
    EXPECT_EQ(centre[1], 2.0f);
    EXPECT_EQ(radius, 9.0f);
    // The landscape triangles serve the ground probe only; a model with just those has no
    // collision model.
    EXPECT_EQ(cache->collisionOf(enResourceRef::fromPath("course\\track")), nullptr) << "no collision chunks";
    EXPECT_FALSE(cache->boundingSphere(enResourceRef::fromPath("models\\none"), centre, radius));
}

}  // namespace
