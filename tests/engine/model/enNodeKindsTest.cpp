// Scene-graph node kinds of the models subsystem: each answers only its own kind query, deep
// clones keep order and share nothing, destruction detaches first, and the base's defaults.
#include "engine/core/enNode.h"
#include "engine/model/enBatchNode.h"
#include "engine/model/enLightNode.h"
#include "engine/model/enMeshDrawNode.h"
#include "engine/model/enMeshNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// The answers of the twelve kind queries, as a string of 0 and 1 in slot order.
std::string kinds(enNode& n) {
    // The order here fixes what each character means: index 0 is plain, 9 is light and 10 is
    // batch. The expected strings in the kind test depend on it.
    const void* answers[] = {n.asPlainNode(),      n.asMeshNode(),   n.asMeshDrawNode(),   n.asCullSphereNode(),
                             n.asPortalNode(),     n.asSortGroupNode(), n.asPlaneOrderNode(), n.asSwitchNode(),
                             n.asSwitchCaseNode(), n.asLightNode(),  n.asBatchNode(),      n.asCrowdNode()};
    std::string s;
    for (const void* a : answers) {
        // A query that answers must return the node itself, so any other non-null address fails
        // even though it would still count as a 1.
        EXPECT_TRUE(a == nullptr || a == &n);
        s += a ? '1' : '0';
    }
    return s;
}

/// The tree's shape by kind letters: p plain, m mesh, d drawable, l light, b batch.
std::string shape(enNode* n) {
    // The first query that answers picks the letter. A kind outside these five gives "?", so it
    // shows up as a mismatch in the compared string.
    std::string s = n->asPlainNode() ? "p" : n->asMeshNode() ? "m" : n->asMeshDrawNode() ? "d" : n->asLightNode() ? "l" : n->asBatchNode() ? "b" : "?";
    if (n->firstChildNode()) {
        s += "(";
        // Children are written in sibling order, and a leaf gets no brackets. A batch holding a
        // mesh and a light reads "b(ml)".
        for (enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode()) s += shape(c);
        s += ")";
    }
    return s;
}

// Parents come before their children, and the nodes are added to whatever the vector already
// holds.
void collect(enNode* n, std::vector<enNode*>& out) {
    out.push_back(n);
    for (enNode* c = n->firstChildNode(); c; c = c->nextSiblingNode()) collect(c, out);
}

}  // namespace

TEST(enNodeKinds, EveryKindAnswersExactlyItsOwnQuery) {
    struct Case {
        const char* kind;
        std::unique_ptr<enNode> node;
        const char* answers;
    };
    Case cases[] = {
        {"plain", std::make_unique<enPlainNode>(), "100000000000"},
        {"mesh", std::make_unique<enMeshNode>(), "010000000000"},
        {"drawable mesh", std::make_unique<enMeshDrawNode>(), "001000000000"},
        {"light", std::make_unique<enLightNode>(), "000000000100"},
        {"batch", std::make_unique<enBatchNode>(enName("wheels")), "000000000010"},
    };
    for (Case& c : cases) {
        EXPECT_EQ(kinds(*c.node), c.answers) << c.kind;
        // The clone comes back as a raw pointer that the caller must delete, hence the unique_ptr.
        std::unique_ptr<enNode> copy(c.node->clone());
        ASSERT_TRUE(copy) << c.kind;
        EXPECT_EQ(kinds(*copy), c.answers) << c.kind << ": a clone is of its own kind";
        EXPECT_EQ(copy->firstChild(), nullptr);
        EXPECT_EQ(c.node->userSlotIndex(), -1) << c.kind << ": no slot before one is given";
        // Starting at 77 shows that the call writes a 0 and does not just leave the key alone.
        uint32_t key = 77;
        c.node->userSlotKey(&key);
        EXPECT_EQ(key, 0u) << c.kind << ": no material, no key";
    }
    enPlainNode plain;
    // The setter can be called on a plain node, but the value is dropped and the index still reads
    // -1.
    plain.setUserSlotIndex(4);
    EXPECT_EQ(plain.userSlotIndex(), -1) << "only drawable nodes keep a slot";
    enMeshDrawNode drawable;
    drawable.setUserSlotIndex(4);
    EXPECT_EQ(drawable.userSlotIndex(), 4);
}

TEST(enNodeKinds, DeepCloneKeepsOrderAndDataAndSharesNoNode) {
    enPlainNode root;
    auto* light = new enLightNode();
    light->position[1] = 7.0f;
    light->colour[2] = 0.5f;
    light->kind = 0;
    auto* mesh = new enMeshNode();
    mesh->firstVertex = 3;
    mesh->lastVertex = 9;
    mesh->bonePalette = {4, 2};
    mesh->materialName = enName("paint");
    // make(2) builds an enMeshExtension2, which is what makes the two static casts below valid.
    mesh->extension.reset(enMeshExtension::make(2));
    static_cast<enMeshExtension2*>(mesh->extension.get())->first = 5;
    // The 8 is there to be lost: the clone must come back with 0 in this field.
    static_cast<enMeshExtension2*>(mesh->extension.get())->third = 8;
    auto* batch = new enBatchNode(enName("lights"));
    // Children keep the order of insertion, so the batch comes before the drawable node, and the
    // mesh before the light. The shape string below relies on that.
    root.insertChild(batch);
    batch->insertChild(mesh);
    batch->insertChild(light);
    mesh->insertChild(new enPlainNode());
    root.insertChild(new enMeshDrawNode());

    std::unique_ptr<enNode> copy(root.deepClone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(shape(copy.get()), "p(b(m(p)l)d)");
    std::vector<enNode*> before, after;
    collect(&root, before);
    collect(copy.get(), after);
    // Each cloned node is compared with each original one, so a subtree shared at any depth is
    // caught.
    for (enNode* a : after)
        for (enNode* b : before) EXPECT_NE(a, b);
    enNode* copiedBatch = copy->firstChildNode();
    EXPECT_EQ(copiedBatch->asBatchNode()->key, enName("lights"));
    enMeshNode* copiedMesh = copiedBatch->firstChildNode()->asMeshNode();
    ASSERT_NE(copiedMesh, nullptr);
    EXPECT_EQ(copiedMesh->firstVertex, 3);
    // The count runs from vertex 0 up to the last vertex, 9 + 1 = 10; it is not the 7 vertices of
    // the range 3 to 9.
    EXPECT_EQ(copiedMesh->vertexCount(), 10);
    EXPECT_EQ(copiedMesh->bonePalette, (std::vector<uint16_t>{4, 2}));
    EXPECT_EQ(copiedMesh->materialName, enName("paint"));
    ASSERT_NE(copiedMesh->extension, nullptr);
    // A copied pointer would pass the null check above, so the extension must also be a separate
    // object.
    ASSERT_NE(copiedMesh->extension.get(), mesh->extension.get());
    enMeshExtension2* e = copiedMesh->extension->asKind2();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->first, 5);
    EXPECT_EQ(e->third, 0) << "the third and fourth values start again";
    EXPECT_EQ(e->fourth, -1.0f);
    enLightNode* copiedLight = copiedMesh->nextSiblingNode()->asLightNode();
    ASSERT_NE(copiedLight, nullptr);
    EXPECT_EQ(copiedLight->position[1], 7.0f);
    EXPECT_EQ(copiedLight->colour[2], 0.5f);
    EXPECT_EQ(copiedLight->kind, 0);
    // The test never writes the constants, so 0.75 is a value the light has without being given
    // one.
    EXPECT_EQ(copiedLight->constants[1], 0.75f);
}

TEST(enNodeKinds, DestroyingAChildDetachesItFirstAndAnEmptyPlainNodeDrawsNothing) {
    enPlainNode root;
    auto* a = new enPlainNode();
    auto* b = new enLightNode();
    auto* c = new enPlainNode();
    root.insertChild(a);
    root.insertChild(b);
    root.insertChild(c);
    // The middle child goes first: its destructor has to join a and c, or the parent's list would
    // run through freed memory.
    delete b;
    ASSERT_EQ(root.firstChildNode(), a);
    EXPECT_EQ(a->nextSiblingNode(), c);
    EXPECT_EQ(root.lastChild(), c);
    // Deleting the last child must move the parent's tail back to a and end a's sibling link.
    delete c;
    EXPECT_EQ(root.lastChild(), a);
    EXPECT_EQ(a->nextSibling(), nullptr);
    enPlainNode empty;
    // With no children there is nothing to draw, so even a null argument is accepted here.
    empty.traverse(nullptr);
    empty.preload();
    empty.releaseDeviceObjects();
    EXPECT_EQ(empty.firstChild(), nullptr);
}

TEST(enNodeKinds, TheMeshExtensionKindsAnswerTheirOwnQueries) {
    std::unique_ptr<enMeshExtension> one(enMeshExtension::make(1)), two(enMeshExtension::make(2));
    // Only kinds 1 and 2 exist. Other numbers give null, so there is nothing to free here.
    EXPECT_EQ(enMeshExtension::make(0), nullptr);
    EXPECT_EQ(enMeshExtension::make(3), nullptr);
    EXPECT_NE(one->asKind1(), nullptr);
    EXPECT_EQ(one->asKind2(), nullptr);
    EXPECT_NE(two->asKind2(), nullptr);
    EXPECT_EQ(two->asKind1(), nullptr);
    enMeshExtension2* e = two->asKind2();
    EXPECT_EQ(e->first, 0);
    EXPECT_EQ(e->second, 1.0f);
    EXPECT_EQ(e->fourth, -1.0f);
}
