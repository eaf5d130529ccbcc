// The batch nodes of a model that share one batch key: game code hands them one property block,
// or one per-instance value, for every material below them at once. By its key the group is also the
// model's named parameter block (a car body's "carpaint").
#pragma once
#include "engine/core/enModelNamedObject.h"
#include "engine/core/enXmlNode.h"

#include <cstdint>
#include <vector>

class en3d;
class enModel;
class enNode;

class enRenderBatchGroup : public enModelNamedObject {
public:
    explicit enRenderBatchGroup(enModel* owner = nullptr) : model(owner) {}
    ~enRenderBatchGroup() override = default;
    /// The first time only: the property block goes to every member's materials. Always answers
    /// the block (callers fill it before the first call).
    virtual enXmlNode* prepare();
    /// With both given: finishes the model and hands the part and the value to every member.
    virtual void applyInstance(en3d* part, enXmlNode* value);
    /// Appends a batch node (the model's first finish does).
    virtual void addMember(enNode* node) { members.push_back(node); }
    /// The parameters the members' materials read, with their defaults, added to the block where it
    /// lacks them (the model's first finish does, once the members are bound).
    void describeMaterials();

    /// The property block; null while it holds no property.
    enXmlNode* propertyNode() override { return properties.firstChildNode() ? &properties : nullptr; }
    /// Each property of the node replaces the block's property of that name (or joins the block), and
    /// the node goes to every member's materials.
    void applyProperties(const enXmlNode& changes) override;
    /// The node to every member's per-instance values of the part (a copy, as above).
    void applyInstanceProperties(en3d* part, const enXmlNode& changes) override;

    enModel* model;
    uint8_t prepared = 0;
    enXmlNode properties;
    std::vector<enNode*> members;
};
