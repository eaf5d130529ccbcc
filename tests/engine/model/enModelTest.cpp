// Loaded models and their instances: finishing once, binding again after a release without new
// batch groups or slots, user-slot numbering, culling by the bounding sphere per cull mode,
// vertex-animation sampling, and the instance's slots, world matrix and private copy.
#include "tests/support/modelFixture.h"

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "engine/core/en3d.h"
#include "engine/core/enModelNamedObject.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enVertexAnimationState.h"
#include "engine/model/enBatchNode.h"
#include "engine/model/enMeshDrawNode.h"
#include "engine/model/enMeshNode.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enShaderParams.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using sfTest::appendBox;
using sfTest::meshRecord;

// Walks depth first, a node before its children and siblings in order, so the results come in the
// order of the description. The tests rely on this when they pick nodes by index. A null node
// gives an empty list.
std::vector<enMeshDrawNode*> drawables(enNode* n) {
    std::vector<enMeshDrawNode*> out;
    if (!n) return out;
    if (enMeshDrawNode* d = n->asMeshDrawNode()) out.push_back(d);
    for (enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode())
        for (enMeshDrawNode* d : drawables(c)) out.push_back(d);
    return out;
}

/// A box with the given meshes over it (each the whole box).
enModelDescription boxWith(std::vector<enModelDescription::Node> children) {
    // The box is appended to an empty description, so its 24 vertices and 36 indices both start at
    // 0, which is what the records from box() refer to.
    enModelDescription d;
    d.hasGeometry = true;
    const float c[3] = {0, 0, 0}, h[3] = {1, 1, 1};
    appendBox(d, c, h, 0xFFFFFFFF);
    d.root.children = std::move(children);
    return d;
}

// The node's name is the batch key by which the tests later look up groups and named objects;
// meshes belong to the batch by being its children.
enModelDescription::Node batch(const char* key, std::vector<enModelDescription::Node> children) {
    enModelDescription::Node n;
    n.type = EN_NODE_BATCH;
    n.name = key;
    n.children = std::move(children);
    return n;
}

// Covers vertices 0 to 23 and indices 0 to 35, so it fits only a description made by boxWith.
// Several such records may share that one box.
enModelDescription::Node box(const char* material) { return meshRecord(0, 24, 0, 36, material); }

// The translation sits in the last row, as the vectors are rows multiplied from the left.
enMatrix44 at(float x, float y, float z) {
    enMatrix44 m = enMatrix44::identity();
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

// Adds up every bucket, so a translucent mesh counts the same as an opaque one.
size_t queued() {
    enRenderQueue& q = *enRenderSystem::instance().renderQueue;
    size_t n = 0;
    for (int b = 0; b < enRenderQueue::kBuckets; ++b) n += q.bucket(enRenderQueue::Bucket(b)).size();
    return n;
}

// The fixture for tests that need the render system and the resource manager; draw() looks the
// model up by a fixed path, so the entity passed to it must be an instance of "models\box".
class enModelTest : public ModelFixture {
protected:
    /// Draws the entity once straight through its model, with view 0; answers the items queued.
    size_t draw(enEgg* e) {
        // Clearing first makes the answer count this draw alone. The items stay queued afterwards
        // so that a test can look at them, and they hold pointers to nodes and instances, so tests
        // clear the queue when they have finished.
        enRenderQueue& q = *rs().renderQueue;
        q.clear();
        enModel* m = model("models\\box");
        m->drawPart(*e->part3d(), e, &enViewSet::instance().view(0), 1.0f, 1000.0f);
        return queued();
    }
};

}  // namespace

TEST_F(enModelTest, TwoEntitiesShareOneFinishedTree) {
    addModel("models\\box", boxWith({box("default")}));
    enModel* m = model("models\\box");
    ASSERT_NE(m, nullptr);
    // Taken before either draw, so that a tree built anew by drawing would show as a different
    // address.
    enNode* tree = m->processedTree->root.get();
    enEgg* a = egg("models\\box");
    enEgg* b = egg("models\\box", at(5, 0, 0));
    enRenderQueue& q = *rs().renderQueue;
    q.clear();
    // No view is passed here, and both entities are queued wherever they stand.
    m->drawPart(*a->part3d(), a, nullptr, 1.0f, 1000.0f);
    m->drawPart(*b->part3d(), b, nullptr, 1.0f, 1000.0f);
    EXPECT_EQ(m->processedTree->root.get(), tree) << "finished once";
    const auto& items = q.bucket(enRenderQueue::kOpaque);
    ASSERT_EQ(items.size(), 2u);
    // The two items can share a node because what differs between the entities, such as the world
    // matrix, is kept in the instance that travels with each item.
    EXPECT_EQ(items[0].node, items[1].node) << "both draws traverse the same tree";
    EXPECT_NE(items[0].instance, items[1].instance);
    auto* instance = dynamic_cast<enModelInstance*>(a->part3d()->modelInstance());
    ASSERT_NE(instance, nullptr) << "the part's slot holds its model instance";
    EXPECT_EQ(instance->model, m);
    EXPECT_EQ(instance->part, a->part3d());
    EXPECT_EQ(instance->egg, a);
    q.clear();
}

TEST_F(enModelTest, UserSlotsNumberBatchKeyAndMaterialPairs) {
    // Batch "a": two meshes of one material, one of another; batch "b": the first material again;
    // and one mesh under no batch node.
    addModel("models\\box", boxWith({batch("a", {box("default"), box("default"), box("treealpha")}), batch("b", {box("default")}), box("default")}));
    // Indexes are given to pairs in the order they are first met: a with default is 0, a with
    // treealpha is 1 and b with default is 2. Five meshes therefore need only three slots, and the
    // mesh outside the batches takes none.
    enModel* m = model("models\\box");
    ASSERT_NE(m, nullptr);
    const std::vector<enMeshDrawNode*> nodes = drawables(m->processedTree->root.get());
    ASSERT_EQ(nodes.size(), 5u);
    struct Case {
        const char* shows;
        int32_t index;
    };
    const Case cases[] = {
        {"the first pair met", 0},
        {"the same batch key and material share the index", 0},
        {"another material under the same batch key", 1},
        {"the first material under another batch key", 2},
        {"outside every batch node: no slot", -1},
    };
    for (size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(nodes[i]->userSlotIndex(), cases[i].index) << cases[i].shows;
    EXPECT_EQ(m->userSlotCount, 3);
    ASSERT_NE(m->findBatchGroup(enName("a")), nullptr);
    // The group has one member although three meshes lie under the batch node, so its size is not
    // a count of meshes.
    EXPECT_EQ(m->findBatchGroup(enName("a"))->members.size(), 1u);
    EXPECT_EQ(m->findBatchGroup(enName("c")), nullptr);
    std::vector<enRenderBatchGroup*> groups;
    m->listBatchGroups(groups);
    EXPECT_EQ(groups.size(), 2u);

    // An instance gets the model's slot count on its first draw, and a node's slot object is a
    // copy of its shader's default made on first use.
    enEgg* e = egg("models\\box");
    draw(e);
    auto* instance = dynamic_cast<enModelInstance*>(e->part3d()->modelInstance());
    ASSERT_NE(instance, nullptr);
    // The two nulls have different causes: slot 2 is in range but nothing has been made for it
    // yet, while 3 equals the count and is out of range.
    EXPECT_EQ(instance->userSlot(2), nullptr);
    EXPECT_EQ(instance->userSlot(3), nullptr);
    // Node 3 is the mesh under batch "b", with index 2, so this call fills the slot that was just
    // seen empty and the second call finds it there.
    enShaderParams* made = nodes[3]->perInstanceObject(*instance);
    enShaderParams* made2 = nodes[3]->perInstanceObject(*instance);
    EXPECT_EQ(made, made2) << "kept in the slot";
    EXPECT_EQ(nodes[4]->perInstanceObject(*instance), nullptr) << "a node without a slot has none";
    rs().renderQueue->clear();
}

TEST_F(enModelTest, AReleasedModelBindsAgainWithoutNewGroupsOrSlots) {
    addModel("models\\box", boxWith({batch("a", {box("default"), box("treealpha")})}));
    enModel* m = model("models\\box");
    ASSERT_NE(m, nullptr);
    // The address is kept to be compared after the rebind; a group built again under the same key
    // would pass a test by name only.
    const enRenderBatchGroup* group = m->findBatchGroup(enName("a"));
    ASSERT_NE(group, nullptr);
    std::vector<enMeshDrawNode*> nodes = drawables(m->processedTree->root.get());
    ASSERT_EQ(nodes.size(), 2u);
    // Releasing empties the vertex buffer lists but leaves the nodes themselves in place, so the
    // pointers in nodes stay valid through the release and the later draw.
    m->releaseDeviceObjects();
    for (enMeshDrawNode* n : nodes) EXPECT_TRUE(n->vertexBuffers().empty());
    EXPECT_EQ(nodes[1]->userSlotIndex(), 1) << "releasing keeps the slot index";
    enEgg* e = egg("models\\box");
    // This draw does the binding: it finds the tree released, binds both meshes, clears the dirty
    // flag and then queues them, one item each.
    EXPECT_EQ(draw(e), 2u);
    EXPECT_FALSE(m->processedTree->dirty);
    for (enMeshDrawNode* n : nodes) EXPECT_EQ(n->vertexBuffers().size(), 1u) << "bound again";
    EXPECT_EQ(m->findBatchGroup(enName("a")), group) << "the groups are not built again";
    EXPECT_EQ(nodes[1]->userSlotIndex(), 1);
    EXPECT_EQ(m->userSlotCount, 2);
    rs().renderQueue->clear();
}

TEST_F(enModelTest, TheBoundingSphereCullsInModesZeroAndTwoOnly) {
    // The camera at the origin looks along -z (its back axis is +z).
    camera(enMatrix44::identity());
    struct Case {
        const char* shows;
        float radius;
        float x, y, z;
        int32_t cullMode;
        bool drawn;
    };
    const Case cases[] = {
        {"in front and large", 2.0f, 0, 0, -20, 0, true},
        {"behind the camera", 2.0f, 0, 0, 20, 0, false},
        {"behind the camera, cull mode 1", 2.0f, 0, 0, 20, 1, true},
        {"under 3 pixels on screen", 0.01f, 0, 0, -300, 0, false},
        {"under 3 pixels, cull mode 1", 0.01f, 0, 0, -300, 1, true},
        {"far to the side", 2.0f, 800, 0, 0, 0, false},
        {"far to the side, cull mode 2: travels with the view over the ground", 2.0f, 800, 0, 0, 2, true},
        {"beyond twice the far distance", 2.0f, 0, 0, -2500, 0, false},
    };
    for (const Case& c : cases) {
        enModelDescription d = boxWith({box("default")});
        d.hasBounds = true;
        d.bounds.radius = c.radius;
        // Each case uses the same path with another radius. The loaded model and the cached
        // resource must both go before the new description is added, or a later case could be
        // tested against the sphere of an earlier one.
        forgetModels();
        resources().clear(false);
        addModel("models\\box", d);
        enEgg* e = egg("models\\box", at(c.x, c.y, c.z));
        // The cull mode is read from the part's draw2d field, so it belongs to the entity and not
        // to the shared model.
        e->part3d()->draw2d = c.cullMode;
        EXPECT_EQ(draw(e), c.drawn ? 1u : 0u) << c.shows;
        // The sphere is checked only for drawn cases, since a culled entity queues nothing that
        // would use it.
        if (c.drawn) {
            const enBoundingSphere& s = rs().renderQueue->currentSphere();
            EXPECT_EQ(s.radius, c.radius) << c.shows;
            EXPECT_FLOAT_EQ(s.radiusSquared, c.radius * c.radius) << c.shows;
            // In mode 2 the sphere moves with the view, so its x is not the 800 at which the
            // entity was placed.
            if (c.cullMode != 2) {
                EXPECT_EQ(s.x, c.x) << c.shows << ": the sort sphere is the placed sphere";
            }
        }
    }
    rs().renderQueue->clear();
}

TEST(enModelFrames, TheVertexAnimationPhaseOfATime) {
    // Three frames make two steps, so the position is the phase times 2. A phase of 0.25 lands at
    // 0.5, half-way from 0 to 10, and 0.75 lands at 1.5, half-way from 10 to 20. A phase of 1
    // would land on frame 2 with no next frame to blend towards, so it has to wrap to 0.
    const enModel::VertexFrames frames = {{0, 0, 0}, {10, 10, 10}, {20, 20, 20}};
    struct Case {
        const char* shows;
        float time;
        float expected;
    };
    // For -0.25 the phase is 1 - 0.25 = 0.75, giving 15. For -1 the same rule gives 1 - 0 = 1, and
    // for -1e-9 the subtraction rounds to 1 in single precision, so the wrap must come after it.
    const Case cases[] = {
        {"phase 0 samples the first frame", 0.0f, 0.0f},
        {"a phase of exactly 1 is 0: the first frame", 1.0f, 0.0f},
        {"a quarter: half-way to the second frame", 0.25f, 5.0f},
        {"three quarters", 2.75f, 15.0f},
        {"a negative time: 1 less the fraction of its magnitude", -0.25f, 15.0f},
        {"a whole negative time is phase 0, not 1 (past the last frame)", -1.0f, 0.0f},
        {"and so is -2", -2.0f, 0.0f},
        {"a negative time so small its phase rounds to 1", -1e-9f, 0.0f},
        {"a time that is not a number", NAN, 0.0f},
    };
    for (const Case& c : cases) {
        // Filled with -1, which no case expects, so a call that answers true without writing is
        // caught.
        std::vector<float> out(3, -1.0f);
        ASSERT_TRUE(enModel::sampleFrames(frames, c.time, out)) << c.shows;
        EXPECT_FLOAT_EQ(out[0], c.expected) << c.shows;
    }
    std::vector<float> out(3, -1.0f);
    EXPECT_FALSE(enModel::sampleFrames({{1, 2, 3}}, 0.5f, out)) << "one frame is not enough";
    // Six floats are asked for but each frame holds three; sampling would read past the end of a
    // frame. The -1 checked below shows that the buffer is left alone on refusal.
    std::vector<float> longer(6, -1.0f);
    EXPECT_FALSE(enModel::sampleFrames(frames, 0.5f, longer)) << "frames shorter than the buffer are not sampled";
    EXPECT_EQ(longer[0], -1.0f);
}

TEST_F(enModelTest, TheDrawSamplesAndBlendsThePartsVertexAnimation) {
    enModelDescription source = boxWith({});
    // 72 floats are the box's 24 vertices times three coordinates. The drawn model's own frames
    // are all zero, so a 4 in the result can only come from the source named in the slot.
    source.vertexFrames = {std::vector<float>(72, 0.0f), std::vector<float>(72, 8.0f)};
    enModelDescription other = boxWith({});
    // Both frames are equal, so this source gives 100 at any time and the blend can be checked
    // without setting the second slot's time.
    other.vertexFrames = {std::vector<float>(72, 100.0f), std::vector<float>(72, 100.0f)};
    enModelDescription drawn = boxWith({box("default")});
    drawn.vertexFrames = {std::vector<float>(72, 0.0f), std::vector<float>(72, 0.0f)};
    addModel("models\\box", drawn);
    addModel("models\\wave", source);
    addModel("models\\other", other);
    enEgg* e = egg("models\\box");
    auto* state = new enVertexAnimationState();
    state->slots[0].time = -1.0f;  // a whole negative time
    state->slots[0].source = enResourceRef::fromPath("models\\wave");
    // The part keeps this pointer and the test goes on changing the state through it between
    // draws; the test does not delete it.
    e->part3d()->setVertexAnimation(state);
    draw(e);
    auto* instance = dynamic_cast<enModelInstance*>(e->part3d()->modelInstance());
    ASSERT_NE(instance, nullptr);
    ASSERT_NE(instance->vertexAnimation, nullptr);
    ASSERT_EQ(instance->vertexAnimation->size(), 72u) << "sized to the geometry";
    EXPECT_EQ((*instance->vertexAnimation)[0], 0.0f);
    state->slots[0].time = 0.5f;
    draw(e);
    // Half-way between the two frames of "models\wave": 0.5 of the step from 0 to 8 is 4.
    EXPECT_EQ((*instance->vertexAnimation)[5], 4.0f);
    // A quarter into the blend from the second slot's source.
    state->slots[1].source = enResourceRef::fromPath("models\\other");
    state->blendDuration = 4.0f;
    state->blendCounter = 1.0f;
    draw(e);
    // The weight is counter over duration, 1 / 4. At weight 0 the result would be the second
    // slot's 100 and at weight 1 the first slot's 4; here it is 100 - 24 = 76.
    EXPECT_FLOAT_EQ((*instance->vertexAnimation)[5], 100.0f + 0.25f * (4.0f - 100.0f));
    rs().renderQueue->clear();
}

TEST_F(enModelTest, AModelWithoutGeometryDrawsNothing) {
    enModelDescription empty;
    // The entity still has a model and a part, so the draw reaches drawPart and has to stop there
    // for want of geometry.
    addModel("models\\box", empty);
    enEgg* e = egg("models\\box");
    EXPECT_EQ(draw(e), 0u);
}

TEST_F(enModelTest, InstanceSlotsAndTheWorldMatrix) {
    enModelInstance instance;
    EXPECT_EQ(instance.userSlot(0), nullptr) << "no vector yet";
    // Until setUserSlotCount has been called every index is out of range, so the order matters:
    // count first, then slots.
    instance.setUserSlot(0, new enTextureParams());  // ignored, and not leaked
    EXPECT_EQ(instance.setUserSlotCount(2), 2);
    EXPECT_EQ(instance.userSlot(-1), nullptr);
    EXPECT_EQ(instance.userSlot(2), nullptr) << "the count is past the end";
    auto* p = new enTextureParams();
    instance.setUserSlot(1, p);
    EXPECT_EQ(instance.userSlot(1), p);
    instance.setUserSlot(2, new enTextureParams());
    EXPECT_EQ(instance.userSlot(2), nullptr);
    instance.releaseDeviceObjects();  // no private tree: nothing happens
    EXPECT_EQ(instance.privateTree, nullptr);

    en3d part;
    part.transform = at(1.25f, 2.5f, -3.75f);
    // A value off the diagonal keeps the matrix from being a plain translation, so rebuilding it
    // from a position would fail the exact comparison below.
    part.transform.m[0][1] = 0.1f;
    part.flags3d &= uint8_t(~EN3D_INTERPOLATED);
    // Far from the current transform on purpose: if the flag were ignored, a blend at 0.5 would
    // give an x of 50.625 instead of 1.25.
    instance.previous = at(100, 100, 100);
    instance.updateWorldMatrix(part, 0.5f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(instance.world.m[r][c], part.transform.m[r][c]) << "exactly the transform";
    part.flags3d |= EN3D_INTERPOLATED;
    part.transform = at(10, 0, 0);
    instance.previous = at(0, 0, 0);
    instance.updateWorldMatrix(part, 0.25f);
    // A quarter of the way from the previous 0 to the current 10.
    EXPECT_FLOAT_EQ(instance.world.m[3][0], 2.5f);
}

TEST_F(enModelTest, APrivateCopyBindsBuffersOfItsOwnOnce) {
    addModel("models\\box", boxWith({box("default")}));
    enModel* m = model("models\\box");
    ASSERT_NE(m, nullptr);
    enEgg* e = egg("models\\box");
    draw(e);
    auto* instance = dynamic_cast<enModelInstance*>(e->part3d()->modelInstance());
    ASSERT_NE(instance, nullptr);
    const std::vector<enMeshDrawNode*> own = drawables(m->processedTree->root.get());
    ASSERT_EQ(own.size(), 1u);
    // A copy of the list and not a reference, so it still holds the model's first buffers when
    // they are compared after the swap.
    const std::vector<uint32_t> ownBuffers = own[0]->vertexBuffers();

    instance->makePrivateCopy();
    ASSERT_NE(instance->privateGeometry, nullptr);
    ASSERT_NE(instance->privateTree, nullptr);
    EXPECT_TRUE(instance->privateGeometry->tangentFrames.empty());
    EXPECT_EQ(instance->privateGeometry->positions, m->geometryRecord->positions);
    // Both addresses are kept because a repeated makePrivateCopy must return early; making new
    // copies would leave pointers into the first tree dangling.
    const enModelGeometry* geometry = instance->privateGeometry.get();
    const enNode* tree = instance->privateTree->root.get();
    instance->makePrivateCopy();
    EXPECT_EQ(instance->privateGeometry.get(), geometry) << "a second copy changes nothing";
    EXPECT_EQ(instance->privateTree->root.get(), tree);
    std::vector<enMeshDrawNode*> mine = drawables(instance->privateTree->root.get());
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_TRUE(mine[0]->vertexBuffers().empty()) << "the copy shares no buffer";

    // swapIn puts the private geometry into the shared model, so every other entity of that model
    // would see it too. It must be paired with swapOutAndRebind before anything else draws.
    instance->swapIn();
    EXPECT_EQ(m->geometryRecord.get(), geometry);
    // Gives the model its own record back and binds the private tree, which until this call had no
    // buffers.
    instance->swapOutAndRebind();
    EXPECT_NE(m->geometryRecord.get(), geometry);
    ASSERT_EQ(mine[0]->vertexBuffers().size(), 1u);
    EXPECT_NE(mine[0]->vertexBuffers(), ownBuffers) << "buffers of its own";
    EXPECT_EQ(own[0]->vertexBuffers(), ownBuffers) << "the model keeps its own";
    EXPECT_EQ(mine[0]->mesh()->firstVertex, 0);
    EXPECT_NE(mine[0]->mesh(), own[0]->mesh()) << "bound to the private source tree";

    // The private tree draws in place of the model's; after a device loss it binds again.
    rs().renderQueue->clear();
    draw(e);
    ASSERT_EQ(rs().renderQueue->bucket(enRenderQueue::kOpaque).size(), 1u);
    EXPECT_EQ(rs().renderQueue->bucket(enRenderQueue::kOpaque)[0].node, mine[0]);
    // Only empties the private tree's buffer lists and marks it dirty; the next draw sees the
    // mark, binds again and clears it.
    instance->releaseDeviceObjects();
    EXPECT_TRUE(mine[0]->vertexBuffers().empty());
    EXPECT_TRUE(instance->privateTree->dirty);
    draw(e);
    EXPECT_EQ(mine[0]->vertexBuffers().size(), 1u);
    EXPECT_FALSE(instance->privateTree->dirty);
    rs().renderQueue->clear();
}

TEST_F(enModelTest, ABatchKeyNamesAParameterBlockHoldingWhatItsMaterialsReadAndTakingChanges) {
    // Under "carpaint": a paint mesh (whose program reads both paint sets) and a plain one; "trim" has only
    // the plain material, which reads nothing.
    addModel("models\\box", boxWith({batch("carpaint", {box("carcolour_carshiny"), box("default")}), batch("trim", {box("default")})}));
    enModel* m = model("models\\box");
    ASSERT_NE(m, nullptr);
    auto* paint = static_cast<enModelNamedObject*>(m->findNamedObject(enName("carpaint")));
    ASSERT_NE(paint, nullptr);
    // Both sides are converted to enModelNamedObject before the addresses are compared, because a
    // base part need not start where the whole object does. The named object and the batch group
    // are one object, so a change through either is seen by both.
    EXPECT_EQ(static_cast<void*>(paint), static_cast<void*>(static_cast<enModelNamedObject*>(m->findBatchGroup(enName("carpaint")))));
    EXPECT_EQ(m->findNamedObject(enName("nosuchblock")), nullptr);
    auto* trim = static_cast<enModelNamedObject*>(m->findNamedObject(enName("trim")));
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->propertyNode(), nullptr) << "a block whose materials read nothing holds nothing";
    std::vector<void*> all;
    m->listNamedObjects(all);
    // "trim" is listed even though its block holds no properties.
    EXPECT_EQ(all.size(), 2u);

    ASSERT_NE(paint->propertyNode(), nullptr);
    enPropertyList held(paint->propertyNode());
    enString first, second;
    EXPECT_TRUE(held.readString("carpaintset", first));
    EXPECT_TRUE(held.readString("carpaintset2", second));
    EXPECT_STREQ(first.c_str(), "") << "defaults are empty";

    // A change replaces the named values in place and adds none twice; the materials take it too.
    enXmlNode change(enName("carpaint"));
    enPropertyList write(&change);
    write.writeText("carpaintset", "Paint_Red");
    write.writeText("carpaintset2", "Paint_Black");
    // The children are counted because readString alone could not tell a replaced value from a
    // second one added under the same name.
    int before = 0;
    for (enXmlNode* c = paint->propertyNode()->firstChildNode(); c; c = c->nextSiblingNode()) ++before;
    paint->applyProperties(change);
    int after = 0;
    for (enXmlNode* c = paint->propertyNode()->firstChildNode(); c; c = c->nextSiblingNode()) ++after;
    EXPECT_EQ(after, before);
    enPropertyList again(paint->propertyNode());
    EXPECT_TRUE(again.readString("carpaintset", first));
    EXPECT_TRUE(again.readString("carpaintset2", second));
    EXPECT_STREQ(first.c_str(), "Paint_Red");
    EXPECT_STREQ(second.c_str(), "Paint_Black");
    // The caller's node must still have exactly the two children written above; moving them into
    // the block instead of copying their values would break this.
    EXPECT_EQ(change.firstChildNode()->nextSiblingNode()->nextSiblingNode(), nullptr) << "the caller's node is left as it was";
}
