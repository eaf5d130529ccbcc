// The base of every scene-graph node: copies, kind queries and operations passed on to the children.
#pragma once
#include <cstdint>

#include "engine/core/enTreeNode.h"

class enNode : public enTreeNode {
public:
    enNode() = default;
    ~enNode() override = default;

    /// A new node of the same kind with the kind's own fields copied and no links; null when memory
    /// runs out.
    virtual enNode* create() const = 0;
    /// A copy of the node and its whole subtree, owned by the caller.
    virtual enNode* deepCopy() const { return copySubtree(this); }

    // Checked down-casts: each concrete kind answers itself to exactly one of them.
    virtual enNode* asPlainNode() { return nullptr; }
    virtual enNode* asMeshNode() { return nullptr; }
    virtual enNode* asEffectMeshNode() { return nullptr; }
    virtual enNode* asCullingNode() { return nullptr; }
    virtual enNode* asSpecialNode5() { return nullptr; }
    virtual enNode* asSpecialNode6() { return nullptr; }
    virtual enNode* asSpecialNode7() { return nullptr; }
    virtual enNode* asSpecialNode8() { return nullptr; }
    virtual enNode* asSpecialNode9() { return nullptr; }
    virtual enNode* asLightNode() { return nullptr; }
    virtual enNode* asSpecialNode11() { return nullptr; }
    virtual enNode* asSpecialNode12() { return nullptr; }

    // Passed on to each direct child in order; each child decides whether to go further down. A
    // child must not detach itself or later siblings while a call passes through it.
    virtual void draw(void* drawContext);
    virtual void touchResources();
    virtual void releaseResources();
    virtual void notify(int32_t value);
    virtual void notifyWithContext(int32_t value, int32_t context);

    /// Writes 0 into the caller's word and answers its address.
    virtual uint32_t* queryHandle(uint32_t* word);
    virtual int32_t getTag() const { return -1; }
    virtual void setTag(int32_t tag) { (void)tag; }

    /// The copy walk: create() of the node, then each child's subtree appended in order. A failed
    /// create anywhere gives null and nothing half-built.
    static enNode* copySubtree(const enNode* node);

    enNode* firstChildNode() const { return static_cast<enNode*>(firstChild()); }
    enNode* nextSiblingNode() const { return static_cast<enNode*>(nextSibling()); }
};

/// The plain grouping node: no fields beyond the links.
class enPlainNode final : public enNode {
public:
    enNode* create() const override;
    enNode* asPlainNode() override { return this; }
};
