// The batch nodes of a model that share one batch key: game code hands them one property block,
// or one per-instance value, for every material below them at once.
#pragma once
#include "engine/core/enXmlNode.h"

#include <cstdint>
#include <vector>

class en3d;
class enModel;
class enNode;

class enRenderBatchGroup {
public:
    explicit enRenderBatchGroup(enModel* owner = nullptr) : model(owner) {}
    virtual ~enRenderBatchGroup() = default;
    /// The first time only: the property block goes to every member's materials. Always answers
    /// the block (callers fill it before the first call).
    virtual enXmlNode* prepare();
    /// With both given: finishes the model and hands the part and the value to every member.
    virtual void applyInstance(en3d* part, enXmlNode* value);
    /// Appends a batch node (the model's first finish does).
    virtual void addMember(enNode* node) { members.push_back(node); }

    enModel* model;
    uint8_t prepared = 0;
    enXmlNode properties;
    std::vector<enNode*> members;
};
