// Drawable mesh nodes: the vertex fill by declaration (sources, skin weights and index bytes), the
// index copy, the texture slots and queue keys, buffers kept or made again, and meshes that do not
// fit their geometry, which become plain nodes with one line naming the model.
#include "tests/support/modelFixture.h"

#include "components/layerws1/wsdx9/wsdxdevice/enBufferManager.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDynamicIndexBuffer.h"
#include "engine/core/en3d.h"
#include "engine/model/enMeshDrawNode.h"
#include "engine/model/enMeshNode.h"
#include "engine/render/enRenderQueue.h"
#include "engine/render/enShaderRegistry.h"
#include "engine/render/enShaderInstance.h"
#include "engine/render/enShaderType.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using sfTest::appendBox;
using sfTest::meshRecord;

// Searches depth first and tests a node before its children, so a drawable parent is returned
// ahead of the drawables below it. A null tree, or one without a drawable, gives nullptr, which is
// why callers assert the result before using it.
enMeshDrawNode* firstDrawable(enNode* n) {
    if (!n) return nullptr;
    if (enMeshDrawNode* d = n->asMeshDrawNode()) return d;
    for (enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode())
        if (enMeshDrawNode* d = firstDrawable(c)) return d;
    return nullptr;
}

// Collects in the same order as firstDrawable but goes on below a drawable it has found. For
// meshes that are direct children of the description's root, the result therefore follows the
// order in which they were pushed, and tests may index it by that order.
std::vector<enMeshDrawNode*> drawables(enNode* n) {
    std::vector<enMeshDrawNode*> out;
    if (!n) return out;
    if (enMeshDrawNode* d = n->asMeshDrawNode()) out.push_back(d);
    for (enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode())
        for (enMeshDrawNode* d : drawables(c)) out.push_back(d);
    return out;
}

/// Four vertices whose every source holds distinct values: position i is (i, 10 + i, 20 + i),
/// normal i (30 + i, ...), colour 0xC0C0C000 + i, uv0 (50 + i, 60 + i), uv1 (70 + i, 80 + i), the
/// tangent frame's nine floats 100 x i + 0..8.
void numberedGeometry(enModelGeometry& g) {
    // Both sets must exist before the loop, which appends to uvSets[0] and uvSets[1] by index.
    g.uvSets.resize(2);
    for (int i = 0; i < 4; ++i) {
        const float f = float(i);
        g.positions.insert(g.positions.end(), {f, 10 + f, 20 + f});
        g.normals.insert(g.normals.end(), {30 + f, 40 + f, 41 + f});
        g.colours.push_back(0xC0C0C000u + uint32_t(i));
        g.uvSets[0].insert(g.uvSets[0].end(), {50 + f, 60 + f});
        g.uvSets[1].insert(g.uvSets[1].end(), {70 + f, 80 + f});
        for (int k = 0; k < 9; ++k) g.tangentFrames.push_back(100 * f + float(k));
    }
    // Two triangles that complete the geometry. The fill tests check vertex bytes only, so these
    // indices affect none of their expected values.
    g.indices = {0, 1, 2, 1, 2, 3};
}

// Copies the four bytes out instead of casting the pointer, because a byte buffer gives no promise
// of float alignment. The caller must keep offset + 4 within the vector, as nothing here checks
// it.
float floatAt(const std::vector<uint8_t>& v, size_t offset) {
    float f;
    std::memcpy(&f, v.data() + offset, 4);
    return f;
}

// Gives the tests that load models their own suite name on top of the shared fixture. The fill
// tests use plain TEST instead, since fillVertices is called with local structures and needs
// neither a loaded model nor a device buffer.
class enMeshDrawNodeTest : public ModelFixture {};

}  // namespace

// Calls fillVertices directly with one element for each kind of source. The nine floats of a
// tangent frame are split in order: 0 to 2 feed the tangent, 3 to 5 the second normal and 6 to 8
// the binormal. For vertex 1 that makes the tangent start at 100, the second normal at 103 and the
// binormal end at 108.
TEST(enMeshDrawNodeFill, EveryElementTakesItsSourceFromTheMeshsFirstVertex) {
    enModelGeometry g;
    numberedGeometry(g);
    enMeshBindSource from;
    from.geometry = &g;
    enMeshNode m;
    // lastVertex is counted from firstVertex and holds the number of vertices less one. With both
    // at 1 the mesh covers vertices 1 and 1 + 1 = 2, so a fill that started at vertex 0 would miss
    // every fed value below.
    m.firstVertex = 1;
    m.lastVertex = 1;  // two vertices: 1 and 2
    // The second number of each entry is its byte offset, and the offsets leave no gaps: three
    // floats take 12 bytes, a colour 4 and two floats 8. The last element starts at 80 and ends at
    // 88, the stride asserted below.
    const gfxVertexElement declaration[] = {
        {0, 0, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_POSITION, 0},  {0, 12, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_NORMAL, 0},
        {0, 24, GFX_DECLTYPE_D3DCOLOR, 0, GFX_DECLUSAGE_COLOR, 0},  {0, 28, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 0},
        {0, 36, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 1}, {0, 44, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_TANGENT, 0},
        {0, 56, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_NORMAL, 1},   {0, 68, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_BINORMAL, 0},
        {0, 80, GFX_DECLTYPE_FLOAT2, 0, GFX_DECLUSAGE_TEXCOORD, 2},  // no source: stays zero
        GFX_DECL_END,
    };
    const uint32_t stride = enMeshDrawNode::strideOf(declaration);
    ASSERT_EQ(stride, 88u);
    // The filler byte is not zero, so the zero expected in the unfed texture set can only come
    // from the fill writing it.
    std::vector<uint8_t> out(size_t(stride) * 2, 0xAB);
    enMeshDrawNode::fillVertices(m, from, declaration, stride, out.data());
    struct Case {
        const char* element;
        size_t offset;
        float vertex1, vertex2;
    };
    // Each row gives one float's offset within a vertex and its value in the two output vertices.
    // Position z sits at 0 + 8 and is 20 + i, so 21 and 22; binormal z sits at 68 + 8 = 76 and is
    // 100 x i + 8, so 108 and 208.
    const Case cases[] = {
        {"position x", 0, 1, 2},       {"position z", 8, 21, 22},     {"normal x", 12, 31, 32},
        {"uv0 v", 32, 61, 62},         {"uv1 u", 36, 71, 72},         {"tangent", 44, 100, 200},
        {"second normal", 56, 103, 203}, {"binormal z", 76, 108, 208}, {"unfed texture set", 80, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(floatAt(out, c.offset), c.vertex1) << c.element;
        EXPECT_EQ(floatAt(out, stride + c.offset), c.vertex2) << c.element;
    }
    uint32_t colour;
    // Read as an integer because the colour's four bytes are not a float. The offset stride + 24
    // is the second output vertex, which is source vertex 2.
    std::memcpy(&colour, out.data() + stride + 24, 4);
    EXPECT_EQ(colour, 0xC0C0C002u);

    // A four-float position takes the source's three and leaves the fourth zero.
    const gfxVertexElement wide[] = {{0, 0, GFX_DECLTYPE_FLOAT4, 0, GFX_DECLUSAGE_POSITION, 0}, GFX_DECL_END};
    std::vector<uint8_t> w(32, 0xAB);
    enMeshDrawNode::fillVertices(m, from, wide, 16, w.data());
    EXPECT_EQ(floatAt(w, 8), 21.0f);
    EXPECT_EQ(floatAt(w, 12), 0.0f);
    // Offset 16 is the x of the second output vertex, which shows that the widened element did not
    // shift the vertex after it.
    EXPECT_EQ(floatAt(w, 16), 2.0f);
}

// Weights are written in influence order, while the index bytes are reordered and hold positions
// in the mesh's bone palette rather than skeleton bone numbers. Vertex 0 has fewer influences than
// four, and vertex 1 has a bone that the palette lacks.
TEST(enMeshDrawNodeFill, SkinWeightsAndPaletteIndexBytes) {
    enModelGeometry g;
    numberedGeometry(g);
    enModelSkeleton skeleton;
    skeleton.bindPose.resize(10);
    skeleton.skin.resize(4);
    skeleton.skin[0].count = 2;  // bones 7 and 9
    skeleton.skin[0].influences[0] = {0.75f, 7, 0};
    skeleton.skin[0].influences[1] = {0.25f, 9, 0};
    // Bone 3 is palette entry 0, so its index byte would be 0 whether or not the count were
    // respected. The weight tells the two apart: it must read 0 at offset 20, not 0.5.
    skeleton.skin[0].influences[2] = {0.5f, 3, 0};  // past the count: not used
    skeleton.skin[1].count = 4;                      // bone 5 is not in the palette
    for (int k = 0; k < 4; ++k) skeleton.skin[1].influences[k] = {0.25f, uint16_t(k == 3 ? 5 : 3), 0};
    enMeshBindSource from;
    from.geometry = &g;
    from.skeleton = &skeleton;
    enMeshNode m;
    // The first vertex is left at its default, and the checks below expect source vertices 0 and
    // 1, whose skin records are skin[0] and skin[1].
    m.lastVertex = 1;
    m.bonePalette = {3, 7, 9};
    // Offsets in this layout: position 0 to 11, four weights 12 to 27, index bytes 28 to 31. That
    // gives the stride of 32, and 64 bytes for two vertices.
    const gfxVertexElement skinned[] = {{0, 0, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_POSITION, 0},
                                        {0, 12, GFX_DECLTYPE_FLOAT4, 0, GFX_DECLUSAGE_BLENDWEIGHT, 0},
                                        {0, 28, GFX_DECLTYPE_UBYTE4, 0, GFX_DECLUSAGE_BLENDINDICES, 0},
                                        GFX_DECL_END};
    std::vector<uint8_t> out(64, 0xAB);
    enMeshDrawNode::fillVertices(m, from, skinned, 32, out.data());
    EXPECT_EQ(floatAt(out, 12), 0.75f);
    EXPECT_EQ(floatAt(out, 16), 0.25f);
    EXPECT_EQ(floatAt(out, 20), 0.0f) << "weights past the influence count are 0";
    EXPECT_EQ(floatAt(out, 24), 0.0f);
    // Influence k goes to byte 2, 1, 0, 3: bone 7 is palette entry 1, bone 9 entry 2.
    EXPECT_EQ(out[28 + 2], 1);
    EXPECT_EQ(out[28 + 1], 2);
    EXPECT_EQ(out[28 + 0], 0);
    EXPECT_EQ(out[28 + 3], 0);
    // Influence 3 of the second vertex names bone 5, which the palette {3, 7, 9} does not hold.
    // Its byte is therefore 3, one past the last palette entry.
    EXPECT_EQ(out[32 + 28 + 3], 3) << "a bone not in the palette gets the palette's length";
    EXPECT_EQ(out[32 + 28 + 2], 0);

    // Without a weight element no skin data is written, even with skin records.
    const gfxVertexElement indicesOnly[] = {{0, 0, GFX_DECLTYPE_FLOAT3, 0, GFX_DECLUSAGE_POSITION, 0},
                                            {0, 12, GFX_DECLTYPE_UBYTE4, 0, GFX_DECLUSAGE_BLENDINDICES, 0},
                                            GFX_DECL_END};
    std::vector<uint8_t> bare(32, 0xAB);
    enMeshDrawNode::fillVertices(m, from, indicesOnly, 16, bare.data());
    // The buffer was filled with 0xAB, so zeros here show that the index element is cleared rather
    // than skipped.
    for (int b = 12; b < 16; ++b) EXPECT_EQ(bare[size_t(b)], 0) << b;
}

// Loads a box whose index list holds two values too large for its 24 vertices, then reads the
// index buffer back through the buffer manager to see what was uploaded.
TEST_F(enMeshDrawNodeTest, IndicesNotBelowTheVertexCountBecomeZero) {
    enModelDescription d;
    d.hasGeometry = true;
    const float c[3] = {0, 0, 0}, h[3] = {1, 1, 1};
    appendBox(d, c, h, 0xFFFFFFFF);
    // Valid indices for this mesh are 0 to 23, so 24 is the smallest value that must be replaced.
    // The second one lies far outside but still fits in 16 bits.
    d.indices[5] = 24;  // one past the mesh's vertices
    d.indices[7] = 60000;
    d.root.children.push_back(meshRecord(0, 24, 0, 36, "default"));
    addModel("models\\box", d);
    enModel* m = model("models\\box");
    ASSERT_NE(m, nullptr);
    enMeshDrawNode* node = firstDrawable(m->processedTree->root.get());
    ASSERT_NE(node, nullptr);
    const enBufferRecord* r = rs().bufferManager->indexBufferSlot(node->indexBuffer());
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->count, 36u);
    uint32_t start = r->firstElement;
    const auto* got = static_cast<const uint16_t*>(r->indexBuffer->lock(36, start));
    ASSERT_NE(got, nullptr);
    // Copied while the buffer is locked, because the pointer that lock gave must not be read after
    // unlock.
    std::vector<uint16_t> indices(got, got + 36);
    r->indexBuffer->unlock();
    // The comparison covers the whole list, so it also shows that the 34 valid indices are
    // uploaded unchanged and in place.
    std::vector<uint16_t> expected = d.indices;
    expected[5] = 0;
    expected[7] = 0;
    EXPECT_EQ(indices, expected);
}

// Draws one model with three meshes and checks two results of binding: the five texture references
// that each node keeps, and the sort keys under which the nodes enter the opaque and translucent
// queues.
TEST_F(enMeshDrawNodeTest, TextureSlotsFollowTheMeshFlagsAndKeyTheQueuedItems) {
    enModelDescription d;
    d.hasGeometry = true;
    const float c[3] = {0, 0, 0}, h[3] = {1, 1, 1};
    appendBox(d, c, h, 0xFFFFFFFF);
    // Every slot in use; then only slot 1 and the water bit; then a translucent material.
    d.root.children.push_back(meshRecord(0, 24, 0, 36, "default", {"t0", "t1", "t2", "t3"}));
    enModelDescription::Node water = meshRecord(0, 24, 0, 36, "default", {"w0", "w1"});
    // The mesh names a texture for slot 0 but leaves that slot's flag out, so w0 must be ignored.
    // The flags decide which slots are used, not the presence of a name.
    water.mesh.meshFlags = EN_MESH_TEXTURE1 | EN_MESH_WATER_SURFACE;
    d.root.children.push_back(water);
    d.root.children.push_back(meshRecord(0, 24, 0, 36, "treealpha", {"glass"}));
    // The last argument is the folder put before the texture names, which is why the expected ids
    // below are looked up as cars\t0 and so on.
    addModel("models\\slots", d, "cars\\");
    enModel* m = model("models\\slots");
    ASSERT_NE(m, nullptr);
    const std::vector<enMeshDrawNode*> nodes = drawables(m->processedTree->root.get());
    ASSERT_EQ(nodes.size(), 3u);
    const auto id = [](const char* path) { return enResourceRef::fromPath(path).id(); };
    const std::vector<int32_t> all = {id("cars\\t0"), id("cars\\t1"), id("cars\\t2"), id("cars\\t3"), 0};
    // The water surface sits in the fifth entry because of the water bit. Its path does not come
    // from the mesh record and does not get the model's folder.
    const std::vector<int32_t> watered = {0, id("cars\\w1"), 0, 0, id("misc/water/watersurface3")};
    std::vector<int32_t> got;
    for (const enResourceRef& r : nodes[0]->textures()) got.push_back(r.id());
    EXPECT_EQ(got, all);
    got.clear();
    for (const enResourceRef& r : nodes[1]->textures()) got.push_back(r.id());
    EXPECT_EQ(got, watered) << "slot 0 unused, the fifth the water surface";

    enRenderQueue& q = *rs().renderQueue;
    // Emptied first so that the bucket sizes asserted below count the items of this one draw.
    q.clear();
    enEgg* e = egg("models\\slots");
    m->drawPart(*e->part3d(), e, nullptr, 1.0f, 1000.0f);
    const auto& opaque = q.bucket(enRenderQueue::kOpaque);
    const auto& translucent = q.bucket(enRenderQueue::kTransparent);
    ASSERT_EQ(opaque.size(), 2u);
    ASSERT_EQ(translucent.size(), 1u);
    for (size_t i = 0; i < 2; ++i) {
        const enShaderInstance* row = nodes[i]->material();
        // The last part of the key is the id in texture slot 0. The second node leaves that slot
        // unused, so its key takes 0 and not the id of w1.
        const uint64_t expected = enRenderQueue::opaqueKey(0, row->flags & EN_SHADER_DECAL, row->shaderType()->key(), uint32_t(i == 0 ? all[0] : 0));
        EXPECT_EQ(opaque[i].key, expected) << i;
        EXPECT_EQ(opaque[i].node, nodes[i]);
        EXPECT_EQ(opaque[i].pass, 0);
    }
    const enShaderInstance* glass = nodes[2]->material();
    // The expected key below is built with the translucent formula, which also takes the queue's
    // depth, so the material must really be a blended one.
    ASSERT_TRUE(glass->flags & EN_SHADER_BLENDED);
    EXPECT_EQ(translucent[0].key, enRenderQueue::translucentKey(0, q.depth(), 0, glass->shaderType()->key(), uint32_t(id("cars\\glass"))));
    uint32_t key = 0;
    nodes[2]->userSlotKey(&key);
    EXPECT_EQ(key, glass->shaderType()->key()) << "the slot key is the material's shader type";
    // Queued items hold pointers to this model's nodes, so the queue is emptied before the model
    // can go away.
    q.clear();
}

TEST_F(enMeshDrawNodeTest, BuffersAreKeptWhenTheyFitAndMadeAgainAfterARelease) {
    enModelDescription d;
    d.hasGeometry = true;
    const float c[3] = {0, 0, 0}, h[3] = {1, 1, 1};
    appendBox(d, c, h, 0xFFFFFFFF);
    d.root.children.push_back(meshRecord(0, 24, 0, 36, "default"));
    addModel("models\\box", d);
    enModel* m = model("models\\box");
    ASSERT_NE(m, nullptr);
    enMeshDrawNode* node = firstDrawable(m->processedTree->root.get());
    ASSERT_NE(node, nullptr);
    // A copy, not a reference: the ids from the first bind are compared after the rebind and
    // looked up once more after the release, when the node no longer has to hold them.
    const std::vector<uint32_t> first = node->vertexBuffers();
    const uint32_t firstIndex = node->indexBuffer();
    const enMeshNode* mesh = node->mesh();
    ASSERT_NE(mesh, nullptr);
    // Binds again with the node's own mesh and the model's own source. The sizes are the same as
    // before, so the existing buffers are large enough and their ids must not change.
    ASSERT_TRUE(node->bind(*mesh, m->bindSource()));
    EXPECT_EQ(node->vertexBuffers(), first) << "a rebind refills the buffers it has";
    EXPECT_EQ(node->indexBuffer(), firstIndex);
    const enBufferRecord* r = rs().bufferManager->vertexBufferSlot(first[0]);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->count, 24u);
    // The stride comes from the material's first pass, so it has to be checked before the release
    // below, after which material() is null.
    EXPECT_EQ(r->elementSize, enMeshDrawNode::strideOf(node->material()->shaderType()->pass(0)->vertexDeclaration()));
    node->releaseDeviceObjects();
    EXPECT_EQ(rs().bufferManager->vertexBufferSlot(first[0]), nullptr) << "freed in the buffer manager";
    EXPECT_EQ(node->material(), nullptr);
    EXPECT_TRUE(node->textures().empty());
}

// Each row builds a box of 24 vertices and 36 indices, spoils one range or one array and loads it.
// A mesh that cannot be bound must leave a plain node in the same place of the tree with the
// mesh's children under it. The last row is the control: nothing is spoiled, and no line may be
// printed.
TEST_F(enMeshDrawNodeTest, AMeshThatDoesNotFitItsGeometryBecomesAPlainNodeWithOneLine) {
    struct Case {
        const char* shows;
        int32_t firstVertex, vertexCount, firstIndex, indexCount;
        int normalsKept;  // vertices whose normals stay, -1 all
        int skinKept;     // skin records, -1 none
        const char* says;
    };
    // The printed end is first + count - 1, worked out even for counts below one. From 20 with 8
    // vertices it is 27, from 0 with -3 vertices it is -4, and from 0 with -6 indices it is -7.
    const Case cases[] = {
        {"vertices past the end", 20, 8, 0, 36, -1, -1, "uses vertices 20 to 27 of 24"},
        {"a negative first vertex", -1, 4, 0, 6, -1, -1, "uses vertices -1 to 2 of 24"},
        {"a last vertex below the first less one", 0, -3, 0, 6, -1, -1, "uses vertices 0 to -4 of 24"},
        {"indices past the end", 0, 24, 30, 12, -1, -1, "uses indices 30 to 41 of 36"},
        {"a negative index count", 0, 24, 0, -6, -1, -1, "uses indices 0 to -7 of 36"},
        {"normals that end early", 0, 24, 0, 36, 10, -1, "its normals end at 10"},
        {"skin records that end early", 0, 24, 0, 36, -1, 12, "the skin records end at 12"},
        {"a mesh that fits", 0, 24, 0, 36, -1, -1, nullptr},
    };
    for (const Case& c : cases) {
        enModelDescription d;
        d.hasGeometry = true;
        const float centre[3] = {0, 0, 0}, h[3] = {1, 1, 1};
        appendBox(d, centre, h, 0xFFFFFFFF);
        // Normals are stored as three floats per vertex, so 10 kept vertices leave 30 floats where
        // the mesh needs 72.
        if (c.normalsKept >= 0) d.normals.resize(size_t(c.normalsKept) * 3);
        if (c.skinKept >= 0) {
            d.hasSkeleton = true;
            d.skin.resize(size_t(c.skinKept));
        }
        enModelDescription::Node mesh = meshRecord(c.firstVertex, c.vertexCount, c.firstIndex, c.indexCount, "default");
        mesh.children.push_back(enModelDescription::Node());  // the plain node must take it over
        d.root.children.push_back(mesh);
        // The row's position in the table becomes part of the name, bad0 to bad7, so each row is
        // registered and loaded under a name of its own.
        const std::string name = std::string("models\\bad") + std::to_string(&c - cases);
        addModel(name.c_str(), d);
        testing::internal::CaptureStdout();
        enModel* m = model(name.c_str());
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_NE(m, nullptr) << c.shows;
        // The first child of the processed root stands for the description's root, and that node's
        // first child stands where the mesh was.
        enNode* top = m->processedTree->root->firstChildNode();
        ASSERT_NE(top, nullptr) << c.shows;
        enNode* where = top->firstChildNode();
        ASSERT_NE(where, nullptr) << c.shows;
        if (!c.says) {
            EXPECT_NE(where->asMeshDrawNode(), nullptr) << c.shows;
            EXPECT_EQ(out.find("enMeshDrawNode"), std::string::npos) << c.shows;
            continue;
        }
        EXPECT_NE(where->asPlainNode(), nullptr) << c.shows;
        EXPECT_NE(where->firstChildNode(), nullptr) << c.shows << ": the children are kept";
        EXPECT_NE(out.find("enMeshDrawNode: a mesh of model ["), std::string::npos) << c.shows << ": " << out;
        EXPECT_NE(out.find(pathOf(name.c_str())), std::string::npos) << c.shows << ": names the model: " << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.shows << ": " << out;
        // The second search starts one character past the first hit, so finding nothing means that
        // the tag was printed once.
        EXPECT_EQ(out.find("enMeshDrawNode", out.find("enMeshDrawNode") + 1), std::string::npos) << c.shows << ": one line: " << out;
    }
}

// A mesh without a material and a mesh with bad ranges both become plain nodes, but only the
// second is an error. This test checks that the first case stays silent and leaves its sibling
// drawable.
TEST_F(enMeshDrawNodeTest, AHiddenMaterialBecomesAPlainNodeAndTheRestStillDraws) {
    enModelDescription d;
    d.hasGeometry = true;
    const float c[3] = {0, 0, 0}, h[3] = {1, 1, 1};
    appendBox(d, c, h, 0xFFFFFFFF);
    // A material whose only row draws with the hide shader, so it resolves to no material.
    rs().shaderRegistry->addMaterialRow(2, enName("shader/hiddenonly"), enName("shader/hide"), 0, 0);
    // The new row must be in the index before the model is loaded, because the mesh looks up its
    // material while it is bound.
    rs().shaderRegistry->rebuildTierIndex();
    d.root.children.push_back(meshRecord(0, 24, 0, 36, "hiddenonly"));
    d.root.children.push_back(meshRecord(0, 24, 0, 36, "default"));
    addModel("models\\half", d);
    testing::internal::CaptureStdout();
    enModel* m = model("models\\half");
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("enMeshDrawNode"), std::string::npos) << "no material is not bad input";
    ASSERT_NE(m, nullptr);
    enNode* top = m->processedTree->root->firstChildNode();
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->firstChildNode()->asPlainNode(), nullptr);
    EXPECT_NE(top->firstChildNode()->nextSiblingNode()->asMeshDrawNode(), nullptr);
}

// Renders whole frames and checks the device calls in the log. One model holds a triangle list and
// a strip, and the same object is drawn with three sets of part flags.
TEST_F(enMeshDrawNodeTest, APassDrawsItsBuffersAsAListOrAStripWithTheObjectsDepthAndCullBits) {
    enModelDescription d;
    d.hasGeometry = true;
    const float c[3] = {0, 0, -10}, h[3] = {1, 1, 1};
    appendBox(d, c, h, 0xFFFFFFFF);
    d.root.children.push_back(meshRecord(0, 24, 0, 36, "default"));
    // A strip of the first four vertices, read from index 36 on.
    d.indices.insert(d.indices.end(), {0, 1, 2, 3});
    enModelDescription::Node strip = meshRecord(0, 4, 36, 4, "default");
    // The record covers indices 36 to 39, the four appended above, and four strip indices make 4 -
    // 2 = 2 triangles.
    strip.mesh.strip = 1;
    d.root.children.push_back(strip);
    addModel("models\\box", d);
    camera(enMatrix44::identity());
    enEgg* e = egg("models\\box");
    struct Case {
        const char* shows;
        uint8_t flags;
        bool depthTest, twoSided;
    };
    // Written out, 0x2F is 0010 1111. Clearing bit 1 takes away 2 and gives 0x2D; setting bit 6
    // adds 0x40 and gives 0x6F.
    const Case cases[] = {
        {"the default part flags", 0x2F, true, false},
        {"flag bit 1 clear: no depth test", 0x2D, false, false},
        {"flag bit 6 set: both sides drawn", 0x6F, true, true},
    };
    for (const Case& k : cases) {
        e->part3d()->flags3d = k.flags;
        // Without this, state changes logged for an earlier row would still be found when the next
        // one is checked.
        log().clear();
        frame({e});
        const std::vector<std::string> draws = log().matching("DRAWI ");
        ASSERT_EQ(draws.size(), 2u) << k.shows;
        std::vector<std::string> kinds;
        // Keeps the first seven characters, which end with the primitive type, and the last
        // number, which is the primitive count. The arguments between them are left out of the
        // comparison.
        for (const std::string& line : draws) kinds.push_back(line.substr(0, 7) + " ..." + line.substr(line.rfind(' ')));
        // Sorted so that the check does not depend on which of the two meshes is drawn first.
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<std::string>{"DRAWI 4 ... 12", "DRAWI 5 ... 2"})) << k.shows << ": a list of 12, a strip of 2";
        // The comparison works in both directions: the state must be in the log when the row asks
        // for it and absent when it does not.
        EXPECT_EQ(log().find("RS 7 0") >= 0, !k.depthTest) << k.shows;
        EXPECT_EQ(log().find("RS 22 1") >= 0, k.twoSided) << k.shows;
        EXPECT_FALSE(log().matching("STREAM 0 ").empty()) << k.shows;
        EXPECT_FALSE(log().matching("INDICES ").empty()) << k.shows;
    }
}
