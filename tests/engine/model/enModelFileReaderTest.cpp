// The model-file reader: every generated file reads back as its description, the chunks' edge cases,
// and bad input refused with one line instead of a crash or a read outside the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enResourceRef.h"
#include "engine/model/enBatchNode.h"
#include "engine/model/enCrowdNode.h"
#include "engine/model/enCullSphereNode.h"
#include "engine/model/enLightNode.h"
#include "engine/model/enMeshNode.h"
#include "engine/model/enModel.h"
#include "engine/model/enModelFileFormat.h"
#include "engine/model/enModelFileReader.h"
#include "engine/model/enPlaneOrderNode.h"
#include "engine/model/enPortalData.h"
#include "engine/model/enPortalNode.h"
#include "engine/model/enSortGroupNode.h"
#include "engine/model/enSwitchCaseNode.h"
#include "engine/model/enSwitchNode.h"
#include "engine/model/enUnitDirections.h"
#include "engine/physics/enCollisionSet.h"
#include "engine/physics/enLandTriangleGrid.h"
#include "tests/support/modelBuilder.h"
#include "tools/modelgen/mdlFileWriter.h"
#include "tools/modelgen/mdlGenContent.h"

namespace {
using Desc = enModelDescription;
namespace F = enModelFileFormat;
constexpr char kPath[] = "data\\all\\graphics\\test\\model.dx";
// Must stay the folder part of kPath: the reader puts the model's folder before texture names, and
// the texture test builds its expected references from this constant.
constexpr char kFolder[] = "data\\all\\graphics\\test\\";

// The path is not opened. It serves to resolve texture names and to name the file in error lines,
// so tests that compare either one rely on the default.
std::unique_ptr<enModel> readBytes(const std::vector<uint8_t>& bytes, const char* path = kPath) {
    return enModelFileReader().readBytes(bytes.data(), bytes.size(), path);
}

/// Reads with stdout captured into `printed`.
std::unique_ptr<enModel> readPrinting(const std::vector<uint8_t>& bytes, std::string& printed) {
    // Googletest allows one stdout capture at a time, so this must not be called while a test has
    // a capture of its own open.
    testing::internal::CaptureStdout();
    std::unique_ptr<enModel> m = readBytes(bytes);
    printed = testing::internal::GetCapturedStdout();
    return m;
}

Desc::Node meshNode(int32_t firstVertex, int32_t lastVertex, int32_t firstIndex, int32_t indexCount, const char* material) {
    Desc::Node n;
    n.type = EN_NODE_MESH;
    n.mesh.firstVertex = firstVertex;
    // Holds the vertex count less one, counted from firstVertex. The quad's four vertices from 0
    // are therefore written as 0 and 3.
    n.mesh.lastVertex = lastVertex;
    n.mesh.firstIndex = firstIndex;
    n.mesh.indexCount = indexCount;
    n.mesh.material = material;
    n.mesh.textures = {"paint"};
    // The texture name above and this flag belong together: the flag marks slot 0 as used.
    n.mesh.meshFlags = EN_MESH_TEXTURE0;
    return n;
}

Desc::Node group(std::vector<Desc::Node> children, int32_t type = EN_NODE_PLAIN) {
    Desc::Node n;
    // With a type other than plain the node keeps an empty name and default values, which the
    // tests of nameless switches and batches depend on.
    n.type = type;
    n.children = std::move(children);
    return n;
}

/// A quad of four vertices with one texture-coordinate set, one mesh under a plain node.
Desc quadModel() {
    Desc d;
    d.hasGeometry = true;
    d.positions = {0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 0};
    d.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
    d.colours = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
    d.uvSets = {{0, 0, 0, 1, 1, 1, 1, 0}};
    d.indices = {0, 1, 2, 0, 2, 3};
    // The mesh uses exactly the 4 vertices and 6 indices there are, so raising either of its
    // counts by one is enough to make the file invalid. Several bad-input rows do just that.
    d.root = group({meshNode(0, 3, 0, 6, "default")});
    return d;
}

// Comparison of a read model with the description it was written from.
void expectNode(const enNode* node, const Desc::Node& d, const std::string& at);

// Checks a read mesh field by field. Floats are compared exactly, since the values are stored in
// the file and read back without arithmetic.
void expectMesh(enMeshNode* m, const Desc::Mesh& d, const std::string& at) {
    ASSERT_NE(m, nullptr) << at;
    EXPECT_EQ(m->firstVertex, d.firstVertex) << at;
    EXPECT_EQ(m->lastVertex, d.lastVertex) << at;
    EXPECT_EQ(m->firstIndex, d.firstIndex) << at;
    EXPECT_EQ(m->indexCount, d.indexCount) << at;
    EXPECT_EQ(m->drawFlags, d.drawFlags) << at;
    EXPECT_EQ(m->value, d.value) << at;
    EXPECT_EQ(m->meshFlags, d.meshFlags) << at;
    EXPECT_EQ(m->strip, d.strip) << at;
    EXPECT_EQ(m->bonePalette, d.bonePalette) << at;
    EXPECT_EQ(m->material.word, d.materialWord) << at;
    EXPECT_EQ(m->material.byte, d.materialByte) << at;
    EXPECT_EQ(m->sphere.radius, d.sphere[3]) << at;
    EXPECT_EQ(m->sphere.x, d.sphere[0]) << at;
    // Only whether a slot is empty is compared here, because the ids depend on the model's folder.
    // A slot must be empty when the description has no name for it or an empty one; names beyond
    // the fourth have no slot to check.
    for (size_t t = 0; t < 4; ++t) EXPECT_EQ(m->material.textures[t].isEmpty(), t >= d.textures.size() || d.textures[t].empty()) << at;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m->material.values[i], d.materialFloats[i]) << at;
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(m->material.colours[c][i], d.colours[c][i]) << at;
    // Extension kinds 1 and 2 produce an object; with other kinds the pointer must stay null.
    EXPECT_EQ(m->extension != nullptr, d.extensionKind == 1 || d.extensionKind == 2) << at;
}

// Compares a node and then its children recursively. The position is carried in `at`, which grows
// by a child index at each level, so a failure reads like name/0/1. The const_cast is there
// because the type queries are called on a non-const node; nothing is changed through it.
void expectNode(const enNode* constNode, const Desc::Node& d, const std::string& at) {
    enNode* node = const_cast<enNode*>(constNode);
    ASSERT_NE(node, nullptr) << at;
    switch (d.type) {
        case EN_NODE_MESH: expectMesh(node->asMeshNode(), d.mesh, at); break;
        case EN_NODE_CULL_SPHERE: {
            enCullSphereNode* n = node->asCullSphereNode();
            ASSERT_NE(n, nullptr) << at;
            EXPECT_EQ(n->radius, d.sphere[3]) << at;
            // Exact comparison holds because both sides multiply the same float by itself.
            EXPECT_EQ(n->radiusSquared, d.sphere[3] * d.sphere[3]) << at;
            for (int i = 0; i < 3; ++i) EXPECT_EQ(n->centre[i], d.sphere[i]) << at;
            break;
        }
        case EN_NODE_PORTAL: {
            enPortalNode* n = node->asPortalNode();
            ASSERT_NE(n, nullptr) << at;
            EXPECT_EQ(n->mode, d.portalMode) << at;
            EXPECT_EQ(n->zoneSet, d.zoneSet) << at;
            break;
        }
        case EN_NODE_SORT_GROUP: {
            enSortGroupNode* n = node->asSortGroupNode();
            ASSERT_NE(n, nullptr) << at;
            EXPECT_EQ(n->radius, d.sphere[3]) << at;
            break;
        }
        case EN_NODE_PLANE_ORDER: {
            enPlaneOrderNode* n = node->asPlaneOrderNode();
            ASSERT_NE(n, nullptr) << at;
            for (int i = 0; i < 4; ++i) EXPECT_EQ(n->plane[i], d.plane[i]) << at;
            break;
        }
        case EN_NODE_SWITCH:
            // A switch without a name cannot be set by anyone, so the reader gives a plain node in
            // its place. The children are still compared below.
            if (d.name.empty()) {
                EXPECT_NE(node->asPlainNode(), nullptr) << at;
            } else {
                ASSERT_NE(node->asSwitchNode(), nullptr) << at;
                EXPECT_STREQ(node->asSwitchNode()->switchName.text(), d.name.c_str()) << at;
            }
            break;
        case EN_NODE_SWITCH_CASE:
            ASSERT_NE(node->asSwitchCaseNode(), nullptr) << at;
            EXPECT_EQ(node->asSwitchCaseNode()->caseValue, d.caseValue) << at;
            break;
        case EN_NODE_LIGHT: {
            enLightNode* l = node->asLightNode();
            ASSERT_NE(l, nullptr) << at;
            for (int i = 0; i < 3; ++i) EXPECT_EQ(l->direction[i], d.light.direction[i]) << at;
            for (int i = 0; i < 4; ++i) EXPECT_EQ(l->colour[i], d.light.colour[i]) << at;
            for (int i = 0; i < 3; ++i) EXPECT_EQ(l->ambient[i], d.light.ambient[i]) << at;
            // The description has three ambient values; the fourth component of the node must be
            // filled with 0.
            EXPECT_EQ(l->ambient[3], 0.0f) << at;
            EXPECT_EQ(l->kind, d.light.kind) << at;
            EXPECT_EQ(l->constants[0], 1.0f) << at;
            break;
        }
        case EN_NODE_BATCH:
            if (d.name.empty()) { EXPECT_NE(node->asPlainNode(), nullptr) << at; }
            else { ASSERT_NE(node->asBatchNode(), nullptr) << at; }
            break;
        case EN_NODE_CROWD:
            ASSERT_NE(node->asCrowdNode(), nullptr) << at;
            EXPECT_EQ(node->asCrowdNode()->figures, d.crowdFigures) << at;
            break;
        // Covers plain nodes and also type numbers without a case above, which must read back as
        // plain nodes.
        default: EXPECT_NE(node->asPlainNode(), nullptr) << at; break;
    }
    const enNode* child = node->firstChildNode();
    for (size_t i = 0; i < d.children.size(); ++i) {
        ASSERT_NE(child, nullptr) << at << " child " << i;
        expectNode(child, d.children[i], at + "/" + std::to_string(i));
        child = child->nextSiblingNode();
    }
    // The loop stops after the described children, so a sibling left over at this point is one
    // that the file did not describe.
    EXPECT_EQ(child, nullptr) << at << ": more children than described";
}

// The plane tree read against its description, node by node in pre-order: class, plane, plane set
// and children; then the node counts of each class and the plane table.
void expectPlaneTree(const enBspFileTree& tree, const Desc::PlaneTree& d, const std::string& name) {
    using Node = Desc::TreeNode;
    int32_t counts[4] = {0, 0, 0, 0};  // by the tree's classes: convex, solid, empty, plane nodes
    // Pairs each node that was read with its index in the description. The tree object is itself
    // the root node, index 0.
    std::vector<std::pair<const enBspNode*, int32_t>> stack{{&tree, 0}};
    while (!stack.empty()) {
        const auto [node, index] = stack.back();
        stack.pop_back();
        // Guards the lookup below, as the indices come from the front and back links of the
        // description.
        ASSERT_TRUE(index >= 0 && size_t(index) < d.nodes.size()) << name;
        const Node& dn = d.nodes[size_t(index)];
        const std::string at = name + " node " + std::to_string(index);
        // The root is left out because it is the tree object itself, and the tree's used() counts
        // are compared with the nodes below it.
        if (index > 0) ++counts[dn.kind == Node::CONVEX ? 0 : dn.kind == Node::SOLID ? 1 : dn.kind == Node::EMPTY ? 2 : 3];
        switch (dn.kind) {
            case Node::PLANE: {
                ASSERT_NE(node->plane(), nullptr) << at;
                const enCollisionPlane& p = *node->plane();
                // A plane node described without a plane must carry the default one, so the
                // comparison is made in both cases.
                const Desc::CollisionPlane expected = dn.hasPlane ? dn.plane : Desc::CollisionPlane();
                EXPECT_TRUE(p.a == expected.plane[0] && p.b == expected.plane[1] && p.c == expected.plane[2] &&
                            p.d == expected.plane[3] && p.id == expected.id)
                    << at;
                break;
            }
            case Node::CONVEX:
                ASSERT_NE(node->planeSet(), nullptr) << at;
                EXPECT_EQ(node->planeSet()->word, dn.hasSet ? dn.planeSet : 0u) << at;
                break;
            case Node::SOLID: EXPECT_EQ(node->leafKind(), -1) << at; break;
            case Node::EMPTY: EXPECT_EQ(node->leafKind(), 1) << at; break;
        }
        // Fatal on purpose: once these hold, a described link is known to have a node behind it
        // and can be pushed without another null check.
        ASSERT_EQ(node->back() != nullptr, dn.back >= 0) << at;
        ASSERT_EQ(node->front() != nullptr, dn.front >= 0) << at;
        // The front child is pushed first so that the back child is popped first, which makes the
        // order node, back, front.
        if (dn.front >= 0) stack.push_back({node->front(), dn.front});
        if (dn.back >= 0) stack.push_back({node->back(), dn.back});
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(tree.used(k), counts[k]) << name << " class " << k;
    ASSERT_EQ(tree.planeTable().size(), d.planes.size()) << name;
    for (size_t i = 0; i < d.planes.size(); ++i) {
        const enCollisionPlane& p = tree.planeTable()[i];
        EXPECT_TRUE(p.a == d.planes[i].plane[0] && p.b == d.planes[i].plane[1] && p.c == d.planes[i].plane[2] &&
                    p.d == d.planes[i].plane[3] && p.id == d.planes[i].id)
            << name << " plane " << i;
    }
}

// Compares a read model with its description, chunk by chunk. For each optional part it first
// checks that the part is present exactly when described, and then looks inside. Failures carry
// the model's name, because one test runs this over the whole generated set.
void expectModel(const enModel& m, const Desc& d, const std::string& name) {
    ASSERT_EQ(m.geometryRecord != nullptr, d.hasGeometry) << name;
    if (d.hasGeometry) {
        const enModelGeometry& g = *m.geometryRecord;
        EXPECT_EQ(g.positions, d.positions) << name;
        EXPECT_EQ(g.normals, d.normals) << name;
        // With a landscape the reader recolours water vertices by their depth, so the colours may
        // differ from those written. The comparison with the built model covers them in that case.
        if (!d.hasLandscape) { EXPECT_EQ(g.colours, d.colours) << name; }
        EXPECT_EQ(g.uvSets, d.uvSets) << name;
        EXPECT_EQ(g.tangentFrames, d.tangentFrames) << name;
        EXPECT_EQ(g.indices, d.indices) << name;
        ASSERT_NE(g.root, nullptr);
        EXPECT_NE(g.root->asPlainNode(), nullptr) << name;
        // The reader adds a plain node above the described root, so the description starts at its
        // first child. The line after this makes sure that it is also the only one.
        expectNode(g.root->firstChildNode(), d.root, name);
        EXPECT_EQ(g.root->firstChildNode()->nextSiblingNode(), nullptr) << name;
        EXPECT_EQ(m.extraRecords.size(), d.extraRecords.size()) << name;
    }
    EXPECT_EQ(m.bounds != nullptr, d.hasBounds) << name;
    if (d.hasBounds && m.bounds) {
        EXPECT_EQ(m.bounds->radius, d.bounds.radius) << name;
        EXPECT_EQ(m.bounds->radiusSquared, d.bounds.radius * d.bounds.radius) << name;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(m.bounds->corner1[i], d.bounds.corner1[i]) << name;
    }
    EXPECT_EQ(m.landscape != nullptr, d.hasLandscape) << name;
    if (d.hasLandscape && m.landscape) {
        const enLandTriangleGrid& grid = *m.landscape;
        ASSERT_EQ(size_t(grid.triangleCount()), d.landscape.triangles.size()) << name;
        EXPECT_EQ(grid.nx(), d.landscape.nx);
        EXPECT_EQ(grid.cellSize(), d.landscape.cellSize);
        for (int32_t iz = 0; iz < grid.ny(); ++iz)
            for (int32_t ix = 0; ix < grid.nx(); ++ix) {
                const auto cell = grid.cell(ix, iz);
                // Cells are stored row by row along x. In a grid 8 cells wide, the cell at ix = 2,
                // iz = 1 is number 1 x 8 + 2 = 10.
                ASSERT_EQ(std::vector<int32_t>(cell.begin(), cell.end()), d.landscape.cells[size_t(iz * grid.nx() + ix)]) << name;
            }
        for (size_t t = 0; t < d.landscape.triangles.size(); ++t) {
            const Desc::LandTriangle& dt = d.landscape.triangles[t];
            const enLandTriangle& lt = grid.triangle(int32_t(t));
            ASSERT_EQ(lt.c1[2], dt.corners[1][2]) << name << " triangle " << t;
            ASSERT_EQ(lt.d, dt.d) << name << " triangle " << t;
            // The low 15 bits of the word are the material's index; the top bit is masked off
            // before the lookup.
            ASSERT_STREQ(lt.material.text(), d.landscape.materials[dt.word & 0x7FFF].c_str()) << name << " triangle " << t;
        }
    }
    EXPECT_EQ(m.portals != nullptr, d.hasPortalCells) << name;
    EXPECT_EQ(m.skeleton != nullptr, d.hasSkeleton) << name;
    EXPECT_EQ(m.namedMatrices != nullptr, !d.namedMatrices.empty()) << name;
    if (m.namedMatrices) {
        ASSERT_EQ(m.namedMatrices->size(), d.namedMatrices.size());
        for (size_t i = 0; i < d.namedMatrices.size(); ++i) {
            EXPECT_STREQ((*m.namedMatrices)[i].name.text(), d.namedMatrices[i].name.c_str());
            // 64 bytes are the sixteen floats of a 4 x 4 matrix, compared bit by bit.
            EXPECT_EQ(std::memcmp(&(*m.namedMatrices)[i].matrix.m[0][0], d.namedMatrices[i].matrix, 64), 0);
        }
    }
    EXPECT_EQ(m.vertexFrames != nullptr, !d.vertexFrames.empty()) << name;
    if (m.vertexFrames) { EXPECT_EQ(*m.vertexFrames, d.vertexFrames) << name; }
    // Any one of these six records is enough to create the collision set, and without them the
    // pointer must stay null.
    const bool collision = d.hasIndexTable || d.hasAuxRecord || d.hasPlaneTree || d.hasEntityCollision || d.hasEntityVolume || d.hasIndexTree;
    ASSERT_EQ(m.collision != nullptr, collision) << name;
    if (collision) {
        EXPECT_EQ(m.collision->nodeTree != nullptr, d.hasPlaneTree) << name;
        if (d.hasPlaneTree && m.collision->nodeTree) expectPlaneTree(*m.collision->nodeTree, d.planeTree, name);
        EXPECT_EQ(m.collision->entityCollision != nullptr, d.hasEntityCollision) << name;
        EXPECT_EQ(m.collision->entityVolume != nullptr, d.hasEntityVolume) << name;
        EXPECT_EQ(m.collision->indexTree != nullptr, d.hasIndexTree) << name;
        if (d.hasEntityVolume) { EXPECT_EQ(m.collision->entityVolume->radius, d.volumeRadius) << name; }
    }
}

// The reader's model against the builder's of the same description, node by node.
void expectSameNode(enNode* a, enNode* b, const std::string& at) {
    // Also ends the recursion when the two trees differ in shape: the loop at the bottom passes
    // null for the side that has run out of children, and this line reports where.
    ASSERT_TRUE(a && b) << at;
    if (enMeshNode* m = a->asMeshNode()) {
        enMeshNode* n = b->asMeshNode();
        ASSERT_NE(n, nullptr) << at;
        EXPECT_EQ(m->materialName, n->materialName) << at;
        // Ids can be compared here, unlike in expectMesh, because the reader and the builder were
        // given the same folder.
        for (int t = 0; t < 4; ++t) EXPECT_EQ(m->material.textures[t].id(), n->material.textures[t].id()) << at;
        EXPECT_EQ(m->firstVertex, n->firstVertex) << at;
        EXPECT_EQ(m->lastVertex, n->lastVertex) << at;
        EXPECT_EQ(m->firstIndex, n->firstIndex) << at;
        EXPECT_EQ(m->indexCount, n->indexCount) << at;
        EXPECT_EQ(m->meshFlags, n->meshFlags) << at;
        EXPECT_EQ(m->sphere.radiusSquared, n->sphere.radiusSquared) << at;
        EXPECT_EQ(std::memcmp(m->material.colours, n->material.colours, sizeof m->material.colours), 0) << at;
    } else if (enLightNode* l = a->asLightNode()) {
        ASSERT_NE(b->asLightNode(), nullptr) << at;
        EXPECT_EQ(std::memcmp(l->direction, b->asLightNode()->direction, 12), 0) << at;
        EXPECT_EQ(l->kind, b->asLightNode()->kind) << at;
    } else if (enCullSphereNode* c = a->asCullSphereNode()) {
        ASSERT_NE(b->asCullSphereNode(), nullptr) << at;
        EXPECT_EQ(c->radiusSquared, b->asCullSphereNode()->radiusSquared) << at;
    } else if (enPortalNode* p = a->asPortalNode()) {
        ASSERT_NE(b->asPortalNode(), nullptr) << at;
        EXPECT_EQ(p->zoneSet, b->asPortalNode()->zoneSet) << at;
        EXPECT_EQ(p->zoneChildren.size(), b->asPortalNode()->zoneChildren.size()) << at;
    } else if (enSortGroupNode* g = a->asSortGroupNode()) {
        ASSERT_NE(b->asSortGroupNode(), nullptr) << at;
        EXPECT_EQ(g->radius, b->asSortGroupNode()->radius) << at;
    } else if (enPlaneOrderNode* o = a->asPlaneOrderNode()) {
        ASSERT_NE(b->asPlaneOrderNode(), nullptr) << at;
        EXPECT_EQ(std::memcmp(o->plane, b->asPlaneOrderNode()->plane, 16), 0) << at;
    } else if (enSwitchNode* w = a->asSwitchNode()) {
        ASSERT_NE(b->asSwitchNode(), nullptr) << at;
        EXPECT_EQ(w->switchName, b->asSwitchNode()->switchName) << at;
    } else if (enSwitchCaseNode* k = a->asSwitchCaseNode()) {
        ASSERT_NE(b->asSwitchCaseNode(), nullptr) << at;
        EXPECT_EQ(k->caseValue, b->asSwitchCaseNode()->caseValue) << at;
    } else if (enBatchNode* t = a->asBatchNode()) {
        ASSERT_NE(b->asBatchNode(), nullptr) << at;
        EXPECT_EQ(t->key, b->asBatchNode()->key) << at;
    } else if (enCrowdNode* r = a->asCrowdNode()) {
        ASSERT_NE(b->asCrowdNode(), nullptr) << at;
        EXPECT_EQ(r->figures, b->asCrowdNode()->figures) << at;
    } else {
        // Reached when the first node is none of the classes above, so both sides must be plain. A
        // second node of another class fails here as well.
        EXPECT_NE(a->asPlainNode(), nullptr) << at;
        EXPECT_NE(b->asPlainNode(), nullptr) << at;
    }
    enNode* x = a->firstChildNode();
    enNode* y = b->firstChildNode();
    // Runs while either side still has a child and keeps a finished side at null, so a missing
    // child is noticed whichever tree lacks it.
    for (int i = 0; x || y; ++i, x = x ? x->nextSiblingNode() : nullptr, y = y ? y->nextSiblingNode() : nullptr)
        expectSameNode(x, y, at + "/" + std::to_string(i));
}

// Compares the reader's model with the one built from the same description without a file. The
// large structures are compared by sizes and counts, since expectModel has already compared their
// contents with the description.
void expectSameModel(const enModel& a, const enModel& b, const std::string& name) {
    ASSERT_EQ(a.geometryRecord != nullptr, b.geometryRecord != nullptr) << name;
    if (a.geometryRecord) {
        const enModelGeometry& g = *a.geometryRecord;
        const enModelGeometry& h = *b.geometryRecord;
        EXPECT_EQ(g.positions, h.positions) << name;
        EXPECT_EQ(g.normals, h.normals) << name;
        // Compared even when there is a landscape, unlike in expectModel, because here both models
        // have been through the same recolouring.
        EXPECT_EQ(g.colours, h.colours) << name << ": the water pass colours both alike";
        EXPECT_EQ(g.uvSets, h.uvSets) << name;
        EXPECT_EQ(g.indices, h.indices) << name;
        expectSameNode(g.root.get(), h.root.get(), name);
    }
    EXPECT_EQ(a.switchDefaults, b.switchDefaults) << name;
    EXPECT_EQ(a.extraRecords.size(), b.extraRecords.size()) << name;
    EXPECT_EQ(a.vertexFrames != nullptr, b.vertexFrames != nullptr) << name;
    if (a.vertexFrames && b.vertexFrames) { EXPECT_EQ(*a.vertexFrames, *b.vertexFrames) << name; }
    EXPECT_EQ(a.namedMatrices != nullptr, b.namedMatrices != nullptr) << name;
    if (a.namedMatrices && b.namedMatrices) {
        ASSERT_EQ(a.namedMatrices->size(), b.namedMatrices->size()) << name;
        for (size_t i = 0; i < a.namedMatrices->size(); ++i) EXPECT_EQ((*a.namedMatrices)[i].name, (*b.namedMatrices)[i].name) << name;
    }
    // Fatal, because a difference here would make the block below read a null record. The same
    // holds for the landscape and collision checks that follow.
    ASSERT_EQ(a.portals != nullptr, b.portals != nullptr) << name;
    if (a.portals) {
        ASSERT_EQ(a.portals->zoneSets.size(), b.portals->zoneSets.size()) << name;
        for (size_t s = 0; s < a.portals->zoneSets.size(); ++s) {
            ASSERT_EQ(a.portals->zoneSets[s].size(), b.portals->zoneSets[s].size()) << name;
            for (size_t z = 0; z < a.portals->zoneSets[s].size(); ++z) {
                EXPECT_EQ(a.portals->zoneSets[s][z].drawnWith, b.portals->zoneSets[s][z].drawnWith) << name;
                EXPECT_EQ(a.portals->zoneSets[s][z].edges.size(), b.portals->zoneSets[s][z].edges.size()) << name;
            }
        }
    }
    ASSERT_EQ(a.landscape != nullptr, b.landscape != nullptr) << name;
    if (a.landscape) { EXPECT_EQ(a.landscape->triangleCount(), b.landscape->triangleCount()) << name; }
    ASSERT_EQ(a.collision != nullptr, b.collision != nullptr) << name;
    if (a.collision) {
        const enCollisionSet& c = *a.collision;
        const enCollisionSet& d = *b.collision;
        ASSERT_EQ(c.nodeTree != nullptr, d.nodeTree != nullptr) << name;
        if (c.nodeTree) {
            for (int k = 0; k < 4; ++k) EXPECT_EQ(c.nodeTree->used(k), d.nodeTree->used(k)) << name;
        }
        ASSERT_EQ(c.entityCollision != nullptr, d.entityCollision != nullptr) << name;
        if (c.entityCollision) { EXPECT_EQ(c.entityCollision->first()->vertices.size(), d.entityCollision->first()->vertices.size()) << name; }
        EXPECT_EQ(c.entityVolume != nullptr, d.entityVolume != nullptr) << name;
        ASSERT_EQ(c.indexTree != nullptr, d.indexTree != nullptr) << name;
        if (c.indexTree) { EXPECT_EQ(c.indexTree->nodeCount(), d.indexTree->nodeCount()) << name; }
    }
}
}  // namespace

// Takes each generated model through three steps: write it to bytes, read them and compare with
// the description, then build the model directly and compare the two. The first comparison finds
// reading errors, the second finds differences between the two ways of making a model.
TEST(enModelFileReader, EveryGeneratedFileReadsBackAsItsDescription) {
    for (const mdlGenModel& g : mdlGenModels()) {
        testing::internal::CaptureStdout();
        const std::vector<uint8_t> bytes = mdlWriteModelFile(g.model);
        // The path must match the one given to the builder, since its folder goes into the texture
        // references that are compared later.
        const std::string path = "data\\" + g.path;
        std::unique_ptr<enModel> m = readBytes(bytes, path.c_str());
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_NE(m, nullptr) << g.path << ": " << printed;
        EXPECT_EQ(m->fileSize, bytes.size());
        EXPECT_EQ(printed.find("Warning"), std::string::npos) << g.path << ": " << printed;
        expectModel(*m, g.model, g.path);
        const size_t slash = path.find_last_of("\\/");
        testing::internal::CaptureStdout();
        // slash + 1 keeps the separator, so the builder gets the folder in the form of kFolder,
        // with the slash at its end.
        std::unique_ptr<enModel> built = sfTest::buildModel(g.model, path.substr(0, slash + 1));
        testing::internal::GetCapturedStdout();
        expectSameModel(*m, *built, g.path);
    }
}

// Eight bytes, the magic and the version, are already a valid file with no chunks. A wrong magic
// or version gives no model and no message, unlike damage inside a chunk, which is reported.
TEST(enModelFileReader, HeaderOnlyGivesAnEmptyModelAndOtherVersionsNothing) {
    mdlBytes b;
    b.i32(F::kMagic);
    b.i32(F::kVersion);
    std::unique_ptr<enModel> m = readBytes(b.bytes);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->fileSize, 8u);
    EXPECT_EQ(m->geometryRecord, nullptr);
    const struct {
        // Each row has one wrong field and one right one, so both checks are tested on their own.
        int32_t magic, version;
    } refused[] = {{F::kMagic, 152}, {F::kMagic, 154}, {0xD00E, F::kVersion}};
    for (const auto& r : refused) {
        mdlBytes bad;
        bad.i32(r.magic);
        bad.i32(r.version);
        std::string printed;
        EXPECT_EQ(readPrinting(bad.bytes, printed), nullptr) << r.version;
        EXPECT_EQ(printed, "") << "wrong magic or version fails without a message";
    }
    // Two bytes are too few even for the magic, so the read must fail before it compares anything.
    EXPECT_EQ(readBytes(std::vector<uint8_t>{0x0D, 0xD0}), nullptr);
}

// After an id without a handler the reader goes on with the next four bytes as an id. It can find
// the bounds chunk because this file gives the unknown id no body.
TEST(enModelFileReader, AnUnknownChunkIdIsSkippedWithoutReadingItsBody) {
    Desc d;
    d.hasBounds = true;
    d.bounds.radius = 3.0f;
    mdlBytes b;
    b.i32(F::kMagic);
    b.i32(F::kVersion);
    b.i32(999);  // no handler: the next four bytes are taken for the next id
    b.i32(F::kChunkBounds);
    // Writes the body alone, which is why the chunk id is put in by hand just before it.
    mdlWriteBounds(b, d);
    std::unique_ptr<enModel> m = readBytes(b.bytes);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->bounds, nullptr);
    EXPECT_EQ(m->bounds->radius, 3.0f);
    EXPECT_EQ(m->bounds->radiusSquared, 9.0f);
}

// A normal is stored either as a 16-bit index into the direction table or as the word 0x8000
// followed by its three floats. The test has one of each next to each other and checks both the
// bytes and the values read.
TEST(enModelFileReader, CompressedNormalsIndexTheTableOrFollowWhole) {
    Desc d = quadModel();
    d.compressedNormals = true;
    const float* table = enUnitDirections();
    // The table holds three floats per entry, so this copies the last of its 32768 entries into
    // the first normal. Its index, 0x7FFF, is the largest that leaves the top bit clear.
    std::copy(table + 3 * 32767, table + 3 * 32768, d.normals.begin());  // table entry 32767
    d.normals[3] = 0.6f;  // not an entry: written after the word 0x8000
    d.normals[4] = 0.8f;
    d.normals[5] = 0.0f;
    const std::vector<uint8_t> bytes = mdlWriteModelFile(d);
    // The first normal word follows the id, the vertex count and four positions.
    const size_t word = 8 + 4 + 4 + 4 * 12;
    EXPECT_EQ(bytes[word] | bytes[word + 1] << 8, 0x7FFF);
    // The second word comes only two bytes later, because an indexed normal takes no space beyond
    // its word.
    EXPECT_EQ(bytes[word + 2] | bytes[word + 3] << 8, 0x8000);
    std::unique_ptr<enModel> m = readBytes(bytes);
    ASSERT_NE(m, nullptr);
    // Equality is exact for both forms: the index returns the same table floats, and the other
    // normal was stored whole.
    EXPECT_EQ(m->geometryRecord->normals, d.normals);
}

// The file format stores indices into this table, so a changed entry would silently alter the
// normals of existing files. That is why the exact bits are fixed and not just the lengths.
TEST(enModelFileReader, TheUnitDirectionTableIsPinned) {
    // FNV-1a over the float bits of all 32768 entries: any change to the order of the steps, the
    // appended positions or the sums shows here.
    const float* table = enUnitDirections();
    uint32_t hash = 2166136261u;
    for (int i = 0; i < 32768 * 3; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &table[i], 4);
        // Feeds the bytes from the lowest up by shifting, so the hash does not depend on the
        // machine's byte order.
        for (int k = 0; k < 4; ++k) {
            hash ^= (bits >> (8 * k)) & 0xFF;
            hash *= 16777619u;
        }
    }
    EXPECT_EQ(hash, 1252157637u);
    for (int i = 0; i < 32768; ++i) {
        const float* e = table + 3 * i;
        const float length = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        // The upper limit is exactly 1, with no allowance above it, so entries must be rounded to
        // at most unit length.
        ASSERT_TRUE(length > 0.99f && length <= 1.0f) << i;
    }
    EXPECT_EQ(enUnitDirections(), table) << "built once";
}

// Reads one mesh record twice, with the video wall option off and then on, and checks that the
// option changes the second texture and nothing else.
TEST(enModelFileReader, MeshFieldsTexturesAndTheVideoWall) {
    Desc d = quadModel();
    Desc::Mesh& mesh = d.root.children[0].mesh;
    mesh.meshFlags = 0x12345678u;
    // The empty third name must leave its slot empty without moving "d" out of slot 3.
    mesh.textures = {"a", "b$videowall()", "", "d", "e", "f"};  // six: the last two are read and dropped
    // It can only read back as 7.5 if the names beyond the fourth were taken out of the stream as
    // well.
    mesh.materialFloats[3] = 7.5f;                                // the field after the names
    mesh.extensionKind = 2;
    mesh.bonePalette = {3, 1, 2};
    for (bool wall : {false, true}) {
        enBroker::instance().setBool(enName("DirectX/Options/VideoWall"), wall);
        std::unique_ptr<enModel> m = readBytes(mdlWriteModelFile(d));
        ASSERT_NE(m, nullptr);
        enMeshNode* n = m->geometryRecord->root->firstChildNode()->firstChildNode()->asMeshNode();
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->meshFlags, 0x12345678u);
        EXPECT_EQ(n->material.textures[0].id(), enResourceRef::fromPath((std::string(kFolder) + "a").c_str()).id());
        // With the option on, the reference is the bare marker, with neither the folder nor the
        // name before it. With the option off, the text is treated like an ordinary texture name.
        const std::string second = wall ? "$videowall()" : std::string(kFolder) + "b$videowall()";
        EXPECT_EQ(n->material.textures[1].id(), enResourceRef::fromPath(second.c_str()).id()) << wall;
        EXPECT_TRUE(n->material.textures[2].isEmpty());
        EXPECT_EQ(n->material.textures[3].id(), enResourceRef::fromPath((std::string(kFolder) + "d").c_str()).id());
        EXPECT_EQ(n->material.values[3], 7.5f);
        ASSERT_NE(n->extension, nullptr);
        EXPECT_NE(n->extension->asKind2(), nullptr);
        EXPECT_EQ(n->bonePalette, (std::vector<uint16_t>{3, 1, 2}));
    }
    // The broker is one instance shared by the whole test program, so the option is put back for
    // the tests that follow.
    enBroker::instance().setBool(enName("DirectX/Options/VideoWall"), false);
}

// The meshes are written with the material "default", so "makeshadow" can only come from the
// reader, which has to know while it reads a mesh which switch and cases lie above it.
TEST(enModelFileReader, ShadowMaterialGoesToMeshesBelowTheSwitchAndACaseOfItsValue) {
    Desc d = quadModel();
    Desc::Node sw;
    sw.type = EN_NODE_SWITCH;
    sw.name = "rootswitch";
    sw.switchDefault = 1;
    // Makes a switch case with the given value and children.
    auto caseOf = [](int32_t value, std::vector<Desc::Node> children) {
        Desc::Node c = group(std::move(children), EN_NODE_SWITCH_CASE);
        c.caseValue = value;
        return c;
    };
    // Case 2 then case 0 below it: shadow; case 1: not; a mesh beside the switch: not.
    sw.children = {caseOf(2, {caseOf(0, {meshNode(0, 3, 0, 6, "default")})}), caseOf(1, {meshNode(0, 3, 0, 6, "default")})};
    d.root = group({sw, meshNode(0, 3, 0, 6, "default")});
    std::unique_ptr<enModel> m = readBytes(mdlWriteModelFile(d));
    ASSERT_NE(m, nullptr);
    // The defaults are kept by the id of the switch's name.
    EXPECT_EQ(m->switchDefaults.at(enName("rootswitch").id), 1);
    enNode* top = m->geometryRecord->root->firstChildNode();
    enNode* swNode = top->firstChildNode();
    ASSERT_NE(swNode->asSwitchNode(), nullptr);
    // Goes from the switch to case 2, to case 0 and to its mesh. The inner case must not cancel
    // what the outer one decided.
    enMeshNode* shadowed = swNode->firstChildNode()->firstChildNode()->firstChildNode()->asMeshNode();
    enMeshNode* plain = swNode->firstChildNode()->nextSiblingNode()->firstChildNode()->asMeshNode();
    enMeshNode* beside = swNode->nextSiblingNode()->asMeshNode();
    ASSERT_TRUE(shadowed && plain && beside);
    EXPECT_STREQ(shadowed->materialName.text(), "makeshadow");
    EXPECT_STREQ(plain->materialName.text(), "default");
    EXPECT_STREQ(beside->materialName.text(), "default");
}

// The reader must still take the children of such a node from the stream and attach them, or the
// rest of the node records would be read from the wrong place.
TEST(enModelFileReader, NamelessSwitchOrBatchAndUnknownTypesKeepTheirChildrenUnderAPlainNode) {
    // group leaves the name empty, which is what turns the switch and the batch into plain nodes.
    // The last number stands for a type without a class.
    for (int32_t type : {int32_t(EN_NODE_SWITCH), int32_t(EN_NODE_BATCH), 42}) {
        Desc d = quadModel();
        Desc::Node odd = group({meshNode(0, 3, 0, 6, "default"), meshNode(0, 3, 0, 6, "ground")}, type);
        d.root = group({odd});
        std::unique_ptr<enModel> m = readBytes(mdlWriteModelFile(d));
        ASSERT_NE(m, nullptr) << type;
        enNode* stand = m->geometryRecord->root->firstChildNode()->firstChildNode();
        ASSERT_NE(stand->asPlainNode(), nullptr) << type;
        ASSERT_NE(stand->firstChildNode()->asMeshNode(), nullptr) << type;
        // The second mesh has a different material, so this check shows that both children are
        // kept and that their order is too.
        EXPECT_STREQ(stand->firstChildNode()->nextSiblingNode()->asMeshNode()->materialName.text(), "ground") << type;
    }
}

// Reading a solar light has two effects outside the model: a printed line and values in the
// broker. Both lights print, but they write the same broker names, so the later one in the file
// remains.
TEST(enModelFileReader, TwoSolarLightsLeaveTheBrokerWithTheLastAndPrintEach) {
    Desc d = quadModel();
    Desc::Node a, b;
    a.type = b.type = EN_NODE_LIGHT;
    a.light.kind = b.light.kind = 0;
    a.light.direction[0] = 1.0f;
    // The lights differ only in direction x and in the second colour value; the other printed
    // numbers are the description's defaults. That makes it clear which light each line and each
    // broker value came from.
    b.light.direction[0] = -1.0f;
    b.light.colour[1] = 0.5f;
    d.root = group({a, b});
    std::string printed;
    ASSERT_NE(readPrinting(mdlWriteModelFile(d), printed), nullptr);
    EXPECT_EQ(printed,
              "solar light loaded: dir(1.00, -1.00, 0.00), col(1.00, 1.00, 1.00), ambient col(0.21, 0.22, 0.23)\n"
              "solar light loaded: dir(-1.00, -1.00, 0.00), col(1.00, 0.50, 1.00), ambient col(0.21, 0.22, 0.23)\n");
    const float* dir = enBroker::instance().getVec3(enName("Lights/Solar/Direction"));
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(dir[0], -1.0f);
    EXPECT_EQ(enBroker::instance().getVec4(enName("Lights/Solar/Colour"))[1], 0.5f);
}

// The reader colours the vertices of water meshes from the height between the water and the ground
// below it, using the landscape of the same file. The vertices start black, so each expected
// colour is one that the reader has written.
TEST(enModelFileReader, WaterVerticesTakeTheirDepthColour) {
    // Two water vertices over a 40 m square of ground at y = 0 with its water surface at y = 10, and
    // one vertex with only its own water triangle under it.
    Desc d;
    d.hasGeometry = true;
    d.positions = {5, 10, 5, 30, 10, 30, 100, 10, 100};
    d.normals = {0, 1, 0, 0, 1, 0, 0, 1, 0};
    d.colours = {0xFF000000u, 0xFF000000u, 0xFF000000u};
    d.uvSets = {};
    d.indices = {0, 1, 2};
    d.root = group({meshNode(0, 2, 0, 3, "water")});
    d.hasLandscape = true;
    Desc::Landscape& g = d.landscape;
    g.cellSize = 16.0f;
    g.nx = 8;
    g.ny = 8;
    g.materials = {"grass$surfacetype(grass)", "water$surfacetype(water)"};
    // This makes one half of a level square from x0 to x1 on both axes, and tri2 makes the other
    // half. The two share the diagonal, so a pair covers the square.
    auto tri = [&](float y, float x0, float x1, uint32_t material) {
        Desc::LandTriangle t;
        const float c[3][3] = {{x0, y, x0}, {x0, y, x1}, {x1, y, x0}};
        std::memcpy(t.corners, c, sizeof c);
        // A level plane at height y with its normal pointing up satisfies y + d = 0, hence d = -y.
        t.d = -y;
        t.word = material;
        return t;
    };
    auto tri2 = [&](float y, float x0, float x1, uint32_t material) {
        Desc::LandTriangle t;
        const float c[3][3] = {{x0, y, x1}, {x1, y, x1}, {x1, y, x0}};
        std::memcpy(t.corners, c, sizeof c);
        t.d = -y;
        t.word = material;
        return t;
    };
    g.triangles = {tri(0, 0, 40, 0), tri2(0, 0, 40, 0), tri(10, 0, 40, 1), tri2(10, 0, 40, 1), tri(10, 90, 110, 1), tri2(10, 90, 110, 1)};
    g.cells.assign(64, {});
    // Cells are 16 m wide, so a square from 0 to 40 reaches into cells 0 to 2 on each axis (40 /
    // 16 = 2.5). These cells list both the ground and the water above it.
    for (int32_t iz = 0; iz < 3; ++iz)
        for (int32_t ix = 0; ix < 3; ++ix) g.cells[size_t(iz * 8 + ix)] = {0, 1, 2, 3};
    // For the square from 90 to 110, 90 / 16 = 5.6 and 110 / 16 = 6.9, so it touches cells 5 and
    // 6. They list water triangles alone, so there is no ground to measure a depth to.
    for (int32_t iz = 5; iz < 7; ++iz)
        for (int32_t ix = 5; ix < 7; ++ix) g.cells[size_t(iz * 8 + ix)] = {4, 5};
    std::unique_ptr<enModel> m = readBytes(mdlWriteModelFile(d));
    ASSERT_NE(m, nullptr);
    // 10 m deep: d = 0.5, alpha floor(0.8 x 255) = 204, grey floor(0.95 x 255) = 242.
    EXPECT_EQ(m->geometryRecord->colours[0], 0xCCF2F2F2u);
    // The second vertex is over the same ground at the same depth, so its colour must equal the
    // first one.
    EXPECT_EQ(m->geometryRecord->colours[1], 0xCCF2F2F2u);
    // Without ground below it the vertex becomes opaque white, not the black it was written with.
    EXPECT_EQ(m->geometryRecord->colours[2], 0xFFFFFFFFu);
}

// Builds two square zones side by side and checks the lookup of a zone by position. It also checks
// that the portal node ends up with one entry for each of its two child groups.
TEST(enModelFileReader, PortalCellsFillZoneSetsAndPortalNodesCollectTheirZones) {
    Desc d = quadModel();
    d.hasPortalCells = true;
    d.zoneSets.resize(1);
    for (int z = 0; z < 2; ++z) {
        Desc::PortalZone zone;
        // Zone 0 covers x from 0 to 10 and zone 1 from 10 to 20, both with z from 0 to 10.
        const float x0 = float(z) * 10.0f;
        const float corners[4][2] = {{x0, 0}, {x0, 10}, {x0 + 10, 10}, {x0 + 10, 0}};
        for (int e = 0; e < 4; ++e) {
            Desc::PortalEdge edge;
            edge.first[0] = corners[e][0];
            edge.first[2] = corners[e][1];
            // The zones share the side at x = 10. For zone 0 it is edge 2, which starts at (10,
            // 10); for zone 1 it is edge 0, which starts at (10, 0). Edges with no zone behind
            // them have -1.
            edge.neighbour = (z == 0 && e == 2) ? 1 : (z == 1 && e == 0) ? 0 : -1;
            zone.edges.push_back(edge);
        }
        zone.drawnWith = {z};
        zone.flag = uint8_t(z);
        d.zoneSets[0].push_back(zone);
    }
    Desc::Node portal = group({group({meshNode(0, 3, 0, 6, "default")}), group({})}, EN_NODE_PORTAL);
    d.root = group({portal});
    std::unique_ptr<enModel> m = readBytes(mdlWriteModelFile(d));
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->portals, nullptr);
    EXPECT_EQ(m->portals->findZone(0, 15.0f, 5.0f), 1);
    // x = 25 lies beyond both zones, and the lookup reports that with -1.
    EXPECT_EQ(m->portals->findZone(0, 25.0f, 5.0f), -1);
    EXPECT_EQ(m->portals->zoneSets[0][1].flag, 1);
    enPortalNode* p = m->geometryRecord->root->firstChildNode()->firstChildNode()->asPortalNode();
    ASSERT_NE(p, nullptr);
    // The second group is empty and still counts, so an entry stands for a child of the portal
    // node and not for something to draw.
    EXPECT_EQ(p->zoneChildren.size(), 2u);
}

// A bad cell reference is repaired, not refused: the model loads, the reference is left out and a
// warning is printed. The queries at the end show that none of them can return the dropped
// triangle.
TEST(enModelFileReader, ACellReferencePastTheTrianglesIsDroppedWithTheWarning) {
    Desc d;
    d.hasLandscape = true;
    d.landscape.nx = d.landscape.ny = 1;
    d.landscape.materials = {"grass$surfacetype(grass)"};
    for (int i = 0; i < 10; ++i) {
        Desc::LandTriangle t;
        const float c[3][3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
        std::memcpy(t.corners, c, sizeof c);
        t.word = 0;
        d.landscape.triangles.push_back(t);
    }
    // Triangles 0 to 9 exist, so 5 is valid and 10 is the first number past the end.
    d.landscape.cells = {{0, 5, 10}};
    std::string printed;
    std::unique_ptr<enModel> m = readPrinting(mdlWriteModelFile(d), printed);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(printed.find("enLandDB: Warning: triangle reference corrupted [ref = 10, max = 9]\n"), std::string::npos) << printed;
    const auto cell = m->landscape->cell(0, 0);
    // The references that remain keep their order.
    EXPECT_EQ(std::vector<int32_t>(cell.begin(), cell.end()), (std::vector<int32_t>{0, 5}));
    for (const enLandHit& h : m->landscape->verticalHits(0.25f, 0.25f)) EXPECT_LT(h.triangle, 10);
    for (int32_t t : m->landscape->trianglesNear(0.25f, 0.25f, 2.0f)) EXPECT_LT(t, 10);
    // The ray starts above the triangles and points straight down. At (0.25, 0.25) it is inside
    // them, since their corners are (0, 0), (0, 1) and (1, 0) seen from above.
    const float origin[3] = {0.25f, 5.0f, 0.25f}, down[3] = {0, -1, 0};
    for (const enLandHit& h : m->landscape->rayHits(0, 1, 0, 1, origin, down)) EXPECT_LT(h.triangle, 10);
}

TEST(enModelFileReader, AGeometryChunkAtTheEndMayStopBeforeItsExtraRecordCount) {
    std::vector<uint8_t> bytes = mdlWriteModelFile(quadModel());
    bytes.resize(bytes.size() - 4);  // the count 0 of extra records
    EXPECT_NE(readBytes(bytes), nullptr);
    // Anywhere else the count must be there: the bounds chunk's id would be taken for it.
    Desc d = quadModel();
    d.hasBounds = true;
    std::vector<uint8_t> withBounds = mdlWriteModelFile(d);
    EXPECT_NE(readBytes(withBounds), nullptr);
}

// Bad input: each row a file the reader must refuse with one line naming the file, the chunk and the
// offset, without reading outside the bytes.
struct BadFile {
    const char* what;
    std::vector<uint8_t> bytes;
    // Matched as a substring, so a row can fix just the words and numbers that identify its own
    // fault.
    const char* expected;  // part of the line
};

// Builds a geometry chunk by hand for counts that the file writer could not produce from a
// description. `after` holds the 32-bit values that follow the vertex data.
std::vector<uint8_t> geometryChunk(int32_t vertices, const std::vector<int32_t>& after) {
    mdlBytes b;
    b.i32(F::kMagic);
    b.i32(F::kVersion);
    b.i32(F::kChunkGeometry);
    b.i32(vertices);
    // Each vertex has seven 32-bit values: three for the position, three for the normal and one
    // colour. For huge counts none are written, since the row is about missing bytes, and for
    // negative counts the loop does not run.
    for (int32_t i = 0; vertices < 1000 && i < vertices * 7; ++i) b.f32(0.0f);  // positions, normals, colours
    for (int32_t v : after) b.i32(v);
    return b.bytes;
}

// Each block starts from a valid description or file and spoils one thing, so a row can fail for
// one reason only. Where a block builds several rows, the earlier fault is put right before the
// next is added.
std::vector<BadFile> badFiles() {
    std::vector<BadFile> rows;
    // The offset in the message is that of the count itself: 4 bytes of magic, 4 of version and 4
    // of chunk id come before it, which makes 12.
    rows.push_back({"a vertex count beyond the bytes", geometryChunk(0x7FFFFFFF, {}), "chunk 1341 at offset 12: the vertex count"});
    rows.push_back({"a negative vertex count", geometryChunk(-3, {}), "chunk 1341 at offset 12"});
    {
        // M = -1, the tangent frames of 1 vertex, then -1 again.
        std::vector<int32_t> after = {-1};
        // One tangent frame of nine values for the single vertex. It has to be complete, so that
        // the second -1 is read as a count and not as part of the frame.
        for (int i = 0; i < 9; ++i) after.push_back(0);
        after.push_back(-1);
        rows.push_back({"two tangent markers", geometryChunk(1, after), "texture-coordinate sets"});
    }
    rows.push_back({"uv sets beyond the bytes", geometryChunk(1, {1000}), "texture-coordinate sets"});
    // The 0 says that there are no texture-coordinate sets, which brings the reader straight to
    // the index count.
    rows.push_back({"an index count beyond the bytes", geometryChunk(1, {0, 0x40000000}), "the index count"});
    {
        Desc d = quadModel();
        // A last vertex of 4 from vertex 0 means 5 vertices, one more than the quad has.
        d.root.children[0].mesh.lastVertex = 4;
        rows.push_back({"a mesh past the vertices", mdlWriteModelFile(d), "5 vertices from 0 lie outside the 4 vertices"});
        d = quadModel();
        d.root.children[0].mesh.indexCount = 7;
        rows.push_back({"a mesh past the indices", mdlWriteModelFile(d), "7 indices from 0 lie outside the 6 indices"});
        d = quadModel();
        d.root.children[0].mesh.firstVertex = -1;
        rows.push_back({"a negative first vertex", mdlWriteModelFile(d), "outside the 4 vertices"});
    }
    {
        Desc d = quadModel();
        Desc::Node chain = meshNode(0, 3, 0, 6, "default");
        // Each pass wraps the previous chain in one more plain node, so the mesh ends up below 300
        // of them, past the limit of 256.
        for (int i = 0; i < 300; ++i) chain = group({chain});
        d.root = chain;
        rows.push_back({"nodes nested 300 deep", mdlWriteModelFile(d), "nest deeper than 256"});
    }
    {
        std::vector<uint8_t> b = mdlWriteModelFile(quadModel());
        // Cuts off the last four bytes, the extra-record count of 0, so that another count can
        // take its place.
        b.resize(b.size() - 4);
        mdlBytes tail;
        tail.i32(0x10000);  // a count of extra records with no bytes for them
        b.insert(b.end(), tail.bytes.begin(), tail.bytes.end());
        rows.push_back({"extra records beyond the bytes", b, "extra-record count"});
    }
    {
        Desc d;
        d.vertexFrames = {{1, 2, 3}};
        std::vector<uint8_t> b = mdlWriteModelFile(d);
        // The file starts with 12 bytes of header and chunk id, so bytes 12 to 15 are the frame
        // count. Written low byte first, they become 0x0FFFFFFF.
        b[12] = 0xFF, b[13] = 0xFF, b[14] = 0xFF, b[15] = 0x0F;  // the frame count
        rows.push_back({"a frame count beyond the bytes", b, "chunk 1338 at offset 12: the frame count"});
        // Written afresh, because the frame count in b was just overwritten and would be refused
        // first.
        b = mdlWriteModelFile(d);
        b[16] = 0x00, b[17] = 0x00, b[18] = 0x01, b[19] = 0x00;  // 65536 positions in the frame
        rows.push_back({"a frame beyond the bytes", b, "a frame of 65536 positions"});
    }
    {
        Desc d;
        d.namedMatrices.resize(1);
        // 256 is the shortest length that is refused.
        d.namedMatrices[0].name = std::string(256, 'x');
        rows.push_back({"a short string of 256 bytes", mdlWriteModelFile(d), "below 256 bytes"});
    }
    {
        Desc d;
        d.hasSkeleton = true;
        d.bindPose.resize(2);
        d.offsets.resize(1);
        rows.push_back({"bone vectors of unequal length", mdlWriteModelFile(d), "2 bind-pose bones against 1 offset matrices"});
        // Makes both bone lists two long again, so the rows after this one get past the length
        // check and reach the links.
        d.offsets.resize(2);
        // A sibling has to come later in the list than the bone that names it. Bone 1 pointing
        // back to bone 0 could make a walk over the links run in a circle.
        d.bindPose[1].nextSibling = 0;
        rows.push_back({"a sibling link backwards", mdlWriteModelFile(d), "bone 1's next sibling 0"});
        d.bindPose[1].nextSibling = -1;
        // Bone 1 is the last of two, so no bone follows that could be its child.
        d.bindPose[1].hasChildren = 1;
        rows.push_back({"children of the last bone", mdlWriteModelFile(d), "bone 1 has children"});
    }
    {
        Desc d;
        d.hasPortalCells = true;
        d.zoneSets = {{Desc::PortalZone(), Desc::PortalZone()}};
        d.zoneSets[0][0].edges.resize(1);
        // Zones 0 and 1 exist, so 2 is the first number out of range. -1 is allowed and means no
        // neighbour, which is why the next row uses -2.
        d.zoneSets[0][0].edges[0].neighbour = 2;
        rows.push_back({"a neighbour outside the zones", mdlWriteModelFile(d), "neighbour 2 is not a zone of 2"});
        d.zoneSets[0][0].edges[0].neighbour = -2;
        rows.push_back({"a neighbour below -1", mdlWriteModelFile(d), "neighbour -2"});
        // A valid neighbour again, so that the next fault is found in the list of zones drawn with
        // this one.
        d.zoneSets[0][0].edges[0].neighbour = 1;
        d.zoneSets[0][1].drawnWith = {5};
        rows.push_back({"an always-drawn zone outside the zones", mdlWriteModelFile(d), "lists zone 5 of 2"});
        Desc q = quadModel();
        q.hasPortalCells = true;
        q.zoneSets = {{Desc::PortalZone()}};
        Desc::Node portal = group({}, EN_NODE_PORTAL);
        // The file has a single zone set, number 0, so 1 lies just past the end.
        portal.zoneSet = 1;
        q.root = group({portal});
        rows.push_back({"a portal node's zone set outside the sets", mdlWriteModelFile(q), "zone set 1 of 1"});
    }
    {
        Desc d;
        d.hasLandscape = true;
        d.landscape.cellSize = 0.0f;
        d.landscape.nx = d.landscape.ny = 1;
        rows.push_back({"a landscape cell size of 0", mdlWriteModelFile(d), "cell size 0 is not"});
        // Only the header: the cells a writer would add take gigabytes.
        mdlBytes b;
        b.i32(F::kMagic);
        b.i32(F::kVersion);
        b.i32(F::kChunkLandscape);
        b.f32(16.0f);
        // 30000 x 30000 is 900 million cells, while only about 4000 bytes follow. The reader has
        // to compare the two before it reserves memory for the grid.
        b.i32(30000);
        b.i32(30000);
        for (int i = 0; i < 6; ++i) b.f32(0.0f);
        for (int i = 0; i < 1000; ++i) b.i32(0);
        rows.push_back({"a landscape grid beyond the bytes", b.bytes, "30000 x 30000 cells"});
    }
    {
        Desc d = quadModel();
        Desc::Node crowd = group({}, EN_NODE_CROWD);
        crowd.name = "fans";
        crowd.crowdFigures.resize(36);
        d.root = group({crowd});
        std::vector<uint8_t> b = mdlWriteModelFile(d);
        // The figure count follows the crowd's type and name near the end of the node records.
        const size_t at = b.size() - 4 - 4 - 36 - 4;
        // The count is stored low byte first, so setting its third byte to 0x10 turns 36, or 0x24,
        // into 0x100024, which is 1048612.
        b[at + 2] = 0x10;
        rows.push_back({"a crowd's figures beyond the bytes", b, "figure count"});
    }
    return rows;
}

// Runs all rows through the same four checks: no model, the expected words, the path followed by
// the chunk, and exactly one line break. The last one also catches a reader that goes on after an
// error and reports it twice.
TEST(enModelFileReader, BadInputIsRefusedWithOneLine) {
    for (const BadFile& row : badFiles()) {
        std::string printed;
        EXPECT_EQ(readPrinting(row.bytes, printed), nullptr) << row.what;
        EXPECT_NE(printed.find(row.expected), std::string::npos) << row.what << ": " << printed;
        EXPECT_NE(printed.find(std::string(": ") + kPath + ": chunk "), std::string::npos) << row.what << ": " << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << row.what << ": " << printed;
    }
}

// Cuts one file at each length from the bare header up to one byte short of the whole, and works
// out beforehand which cuts must load.
TEST(enModelFileReader, EveryCutOfAFileFailsCleanlyOrEndsAtAChunk) {
    // The crate with its hulls, bounds and a cylinder volume: a cut gives a model exactly where a
    // chunk ends (with up to three bytes of the next id); anywhere else it fails with a line. The
    // sanitizer build sees every read.
    Desc d = mdlGenCrate();
    d.hasEntityVolume = true;
    mdlBytes whole;
    whole.i32(F::kMagic);
    whole.i32(F::kVersion);
    // The first entry is the end of the header, since a file cut there is a valid empty model.
    std::vector<size_t> ends = {whole.bytes.size()};
    size_t beforeExtraCount = 0;
    // Writes the chunks one at a time, in the order of the table, to learn where each ends. The
    // assertion after the loop ties these positions to the real writer's output.
    for (const mdlChunkWriter& w : mdlChunkWriters()) {
        if (!w.present(d)) continue;
        whole.i32(w.id);
        w.write(whole, d);
        // Cut just before its extra count, the geometry is the file's last chunk: that may end there.
        if (w.id == F::kChunkGeometry) beforeExtraCount = whole.bytes.size() - 4;
        ends.push_back(whole.bytes.size());
    }
    ASSERT_EQ(whole.bytes, mdlWriteModelFile(d));
    // Starts at 8 because a shorter file has no complete header and is refused without a message,
    // which would fail the check for a line below.
    for (size_t cut = 8; cut < whole.bytes.size(); ++cut) {
        bool expected = cut == beforeExtraCount;
        // One to three bytes after a chunk are too few for another id, so the reader treats them
        // as the end of the file. With four bytes it has an id and must find that chunk's body.
        for (size_t e : ends) expected |= cut >= e && cut < e + 4;
        // A separate vector of exactly the cut length, so that a read past the cut leaves the
        // allocation instead of landing in the rest of the file.
        const std::vector<uint8_t> part(whole.bytes.begin(), whole.bytes.begin() + ptrdiff_t(cut));
        std::string printed;
        std::unique_ptr<enModel> m = readPrinting(part, printed);
        EXPECT_EQ(m != nullptr, expected) << "cut at " << cut << ": " << printed;
        if (!m) {
            EXPECT_NE(printed.find(std::string(kPath) + ": chunk "), std::string::npos) << cut << ": " << printed;
        }
    }
}
