// A node that draws only its case children whose value the 3D part's switch of its name holds
// (node type 7); the model keeps each switch's default value.
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enNode.h"

class enSwitchNode : public enNode {
public:
    enNode* clone() const override;
    enSwitchNode* asSwitchNode() override { return this; }
    /// The value is the part's value for the name (1 without one; a stored -1 means 1); every case
    /// child of that value is traversed in order, no other child.
    void traverse(enModelInstance* instance) override;

    enName switchName;
};
