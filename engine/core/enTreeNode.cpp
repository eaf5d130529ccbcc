// enTreeNode: constant-time append through the last-child link; detach walks the parent's list.
#include "engine/core/enTreeNode.h"

// The node must be non-null and in no child list: its parent and sibling links are overwritten
// without detaching it.
void enTreeNode::append(enTreeNode* node) {
    node->m_parent = this;
    node->m_nextSibling = nullptr;
    if (!m_firstChild) {
        m_firstChild = m_lastChild = node;
    } else {
        m_lastChild->m_nextSibling = node;
        m_lastChild = node;
    }
}

void enTreeNode::insertChild(enTreeNode* node, enTreeNode* after) {
    if (!node) return;
    // Detaching comes first even when the parent is this node, so a child can be moved within its
    // own list. If after is the node itself, it is no longer found and the node goes to the end.
    if (node->m_parent) node->m_parent->detachChild(node);
    node->m_parent = this;
    if (!m_firstChild) {
        m_firstChild = m_lastChild = node;
        node->m_nextSibling = nullptr;
        return;
    }
    if (after) {
        for (enTreeNode* c = m_firstChild; c; c = c->m_nextSibling) {
            if (c != after) continue;
            node->m_nextSibling = after->m_nextSibling;
            after->m_nextSibling = node;
            if (m_lastChild == after) m_lastChild = node;
            return;
        }
    }
    // Reached when after is null or not a child of this node.
    append(node);
}

void enTreeNode::detachChild(enTreeNode* child) {
    if (!child) return;
    enTreeNode* previous = nullptr;
    for (enTreeNode* c = m_firstChild; c; previous = c, c = c->m_nextSibling) {
        if (c != child) continue;
        if (previous) previous->m_nextSibling = c->m_nextSibling;
        else m_firstChild = c->m_nextSibling;
        // For an only child previous is null, so both ends of the list become null together, as
        // append expects.
        if (m_lastChild == c) m_lastChild = previous;
        c->m_nextSibling = nullptr;
        c->m_parent = nullptr;
        return;
    }
}

void enTreeNode::adoptChildren(enTreeNode* other) {
    if (!other || other == this) return;
    for (enTreeNode* c = other->m_firstChild; c;) {
        // Read before detachChild clears the sibling link.
        enTreeNode* next = c->m_nextSibling;
        other->detachChild(c);
        append(c);
        c = next;
    }
}

void enTreeNode::destruct() {
    if (m_parent) m_parent->detachChild(this);
    for (enTreeNode* c = m_firstChild; c;) {
        // Read before the delete, since the child's memory is gone afterwards.
        enTreeNode* next = c->m_nextSibling;
        delete c;  // its destructor detaches it from the front of our list
        c = next;
    }
    m_firstChild = m_lastChild = nullptr;
}
