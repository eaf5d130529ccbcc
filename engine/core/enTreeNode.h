// The base of the in-memory trees (XML elements, scene-graph nodes): a node owns its children.
#pragma once

class enTreeNode {
public:
    enTreeNode() = default;
    /// Detaches the node from its parent, then deletes its children depth first.
    virtual ~enTreeNode() { destruct(); }
    enTreeNode(const enTreeNode&) = delete;
    enTreeNode& operator=(const enTreeNode&) = delete;

    /// Makes the node a child, after `after` when that is a child here, else at the end.
    void insertChild(enTreeNode* node, enTreeNode* after = nullptr);
    /// Takes the child out of the list; nothing when it is null or not a child.
    void detachChild(enTreeNode* child);
    /// Moves all children of the other node, in order, to the end of this node's list.
    void adoptChildren(enTreeNode* other);

    enTreeNode* firstChild() const { return m_firstChild; }
    enTreeNode* nextSibling() const { return m_nextSibling; }
    enTreeNode* parent() const { return m_parent; }
    enTreeNode* lastChild() const { return m_lastChild; }

protected:
    void destruct();

private:
    void append(enTreeNode* node);

    enTreeNode* m_firstChild = nullptr;
    enTreeNode* m_nextSibling = nullptr;
    enTreeNode* m_parent = nullptr;
    enTreeNode* m_lastChild = nullptr;
};
