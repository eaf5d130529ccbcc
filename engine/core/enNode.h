// The base of every scene-graph node: its 23 operations in slot order (copies, kind queries, the
// draw walk and the calls passed on to the children) and the plain grouping node.
#pragma once
#include <cstdint>

#include "engine/core/enTreeNode.h"

class en3d;
class enXmlNode;
class enModelInstance;
class enPlainNode;
class enMeshNode;
class enMeshDrawNode;
class enCullSphereNode;
class enPortalNode;
class enSortGroupNode;
class enPlaneOrderNode;
class enSwitchNode;
class enSwitchCaseNode;
class enLightNode;
class enBatchNode;
class enCrowdNode;

class enNode : public enTreeNode {
public:
    enNode() = default;
    /// Slot 0, destroy: detaches the node from its parent, then destroys its children in order.
    ~enNode() override = default;

    /// A new node of the same kind with the kind's own fields copied and no links; null when memory
    /// runs out.
    virtual enNode* clone() const = 0;
    /// A copy of the node and its whole subtree, owned by the caller.
    virtual enNode* deepClone() const { return cloneSubtree(this); }

    // Kind queries: each concrete kind answers itself to exactly one of them, null to the others.
    virtual enPlainNode* asPlainNode() { return nullptr; }
    virtual enMeshNode* asMeshNode() { return nullptr; }
    virtual enMeshDrawNode* asMeshDrawNode() { return nullptr; }
    virtual enCullSphereNode* asCullSphereNode() { return nullptr; }
    virtual enPortalNode* asPortalNode() { return nullptr; }
    virtual enSortGroupNode* asSortGroupNode() { return nullptr; }
    virtual enPlaneOrderNode* asPlaneOrderNode() { return nullptr; }
    virtual enSwitchNode* asSwitchNode() { return nullptr; }
    virtual enSwitchCaseNode* asSwitchCaseNode() { return nullptr; }
    virtual enLightNode* asLightNode() { return nullptr; }
    virtual enBatchNode* asBatchNode() { return nullptr; }
    virtual enCrowdNode* asCrowdNode() { return nullptr; }

    // Passed on to each direct child in order; each child decides whether to go further down. A
    // child must not detach itself or later siblings while a call passes through it.
    /// Draws or culls for the model instance being drawn.
    virtual void traverse(enModelInstance* instance);
    /// Makes sure the resources the node needs are loaded.
    virtual void preload();
    /// Frees the node's device buffers before the device is reset.
    virtual void releaseDeviceObjects();
    /// Hands a property block to the node's material.
    virtual void applyMaterialParameters(enXmlNode* properties);
    /// Hands a 3D part and a property block to the node's per-instance material parameters.
    virtual void applyInstanceParameters(en3d* part, enXmlNode* properties);
    /// Adds the parameters that the node's material reads, with their defaults, where the block lacks them.
    virtual void writeMaterialDefaults(enXmlNode* properties);

    /// Writes the node's per-instance slot key (0 for the base) into the caller's word and answers
    /// its address.
    virtual uint32_t* userSlotKey(uint32_t* word);
    virtual int32_t userSlotIndex() const { return -1; }
    virtual void setUserSlotIndex(int32_t index) { (void)index; }

    /// The copy walk: clone() of the node, then each child's subtree appended in order. A failed
    /// clone anywhere gives null and nothing half-built.
    static enNode* cloneSubtree(const enNode* node);

    enNode* firstChildNode() const { return static_cast<enNode*>(firstChild()); }
    enNode* nextSiblingNode() const { return static_cast<enNode*>(nextSibling()); }
    enNode* parentNode() const { return static_cast<enNode*>(parent()); }
};

/// The plain grouping node: no fields beyond the links.
class enPlainNode final : public enNode {
public:
    enNode* clone() const override;
    enPlainNode* asPlainNode() override { return this; }
};
