// A node whose drawable meshes a render-batch group gathers by its batch key (node type 10).
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enNode.h"

class enBatchNode : public enNode {
public:
    enNode* clone() const override;
    enBatchNode* asBatchNode() override { return this; }

    enName batchKey;
};
