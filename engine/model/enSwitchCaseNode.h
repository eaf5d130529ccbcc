// One case of a switch node (node type 8): its children draw when the switch holds its value.
#pragma once
#include <cstdint>

#include "engine/core/enNode.h"

class enSwitchCaseNode : public enNode {
public:
    enNode* clone() const override;
    enSwitchCaseNode* asSwitchCaseNode() override { return this; }

    int32_t caseValue = -1;
};
