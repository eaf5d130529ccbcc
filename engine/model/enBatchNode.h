// A grouping node (type 10 in the model file) whose key gathers its meshes into one of the
// model's batch groups and numbers their per-instance slots.
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enNode.h"

#include <new>

class enBatchNode : public enNode {
public:
    explicit enBatchNode(enName batchKey = enName()) : key(batchKey) {}
    enNode* clone() const override { return new (std::nothrow) enBatchNode(key); }
    enBatchNode* asBatchNode() override { return this; }

    enName key;
};
