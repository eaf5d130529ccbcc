// Tree links: insert, move, detach, adopt and depth-first destruction.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/enTreeNode.h"

namespace {
// Destructors record their ids here while it is set; null turns the recording off for tests that
// don't look at the order.
std::vector<int>* g_destroyed = nullptr;
struct Node : enTreeNode {
    explicit Node(int id) : id(id) {}
    // This body runs before the base class destructor, so a node's own id is recorded ahead of
    // those of the children deleted by the base.
    ~Node() override {
        if (g_destroyed) g_destroyed->push_back(id);
    }
    int id;
};
// Follows the forward links only, so the tests check lastChild() and parent() separately. The cast
// relies on each child in these trees being a Node.
std::vector<int> ids(const enTreeNode& parent) {
    std::vector<int> out;
    for (enTreeNode* c = parent.firstChild(); c; c = c->nextSibling()) out.push_back(static_cast<Node*>(c)->id);
    return out;
}
}  // namespace

TEST(enTreeNode, InsertMovesAndAppends) {
    Node root(0), other(9);
    // Children come from new because a parent deletes those still linked to it when it is
    // destroyed; the parents themselves live on the stack.
    Node *a = new Node(1), *b = new Node(2), *c = new Node(3);
    root.insertChild(a);
    root.insertChild(b);
    root.insertChild(c);
    // Moving 3 behind 1 turns 1, 2, 3 into 1, 3, 2, so the last-child link has to go back to b.
    root.insertChild(c, a);  // already a child: moved after a
    EXPECT_EQ(ids(root), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(root.lastChild(), b);
    root.insertChild(a);  // no `after`: moved to the end
    EXPECT_EQ(ids(root), (std::vector<int>{3, 2, 1}));
    Node* d = new Node(4);
    other.insertChild(d);
    Node* e = new Node(5);
    root.insertChild(e, d);  // `after` of another node: appended
    EXPECT_EQ(ids(root).back(), 5);
    // A null child is ignored.
    root.insertChild(nullptr);
    EXPECT_EQ(c->parent(), &root);
}

TEST(enTreeNode, DetachAndAdopt) {
    Node root(0);
    Node* only = new Node(1);
    root.insertChild(only);
    root.detachChild(only);
    EXPECT_EQ(root.firstChild(), nullptr);
    EXPECT_EQ(root.lastChild(), nullptr);
    EXPECT_EQ(only->parent(), nullptr);
    // A detached node no longer has a parent to delete it, so the test must.
    delete only;

    Node* a = new Node(1);
    Node* b = new Node(2);
    root.insertChild(a);
    root.insertChild(b);
    root.detachChild(b);
    EXPECT_EQ(root.lastChild(), a);
    delete b;

    Node donor(7), empty(8);
    donor.insertChild(new Node(10));
    donor.insertChild(new Node(11));
    // Adopting from a node without children leaves the list as it is.
    root.adoptChildren(&empty);
    EXPECT_EQ(ids(root), (std::vector<int>{1}));
    // The donor's children go behind the existing ones in their order. The donor must end up
    // empty, or both parents would delete the same nodes.
    root.adoptChildren(&donor);
    EXPECT_EQ(ids(root), (std::vector<int>{1, 10, 11}));
    EXPECT_EQ(donor.firstChild(), nullptr);
    EXPECT_EQ(root.lastChild()->parent(), &root);
}

TEST(enTreeNode, DestroyingAChildDetachesItFirst) {
    std::vector<int> destroyed;
    // Points at a local vector, so it is set back to null before the test returns. The inner block
    // makes root die while recording is still on.
    g_destroyed = &destroyed;
    {
        Node root(0);
        Node* mid = new Node(1);
        root.insertChild(mid);
        mid->insertChild(new Node(2));
        mid->insertChild(new Node(3));
        root.insertChild(new Node(4));
        // Deleting mid records 1, then its children 2 and 3, and unlinks it from root. Had root
        // kept the link, it would delete mid a second time at the end of the block.
        delete mid;
        EXPECT_EQ(ids(root), (std::vector<int>{4}));
        EXPECT_EQ(destroyed, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2, 3, 0, 4}));  // own clean-up first, then the children
    g_destroyed = nullptr;
}
