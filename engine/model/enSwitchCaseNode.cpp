// enSwitchCaseNode: the copy of the case value.
#include "engine/model/enSwitchCaseNode.h"

enNode* enSwitchCaseNode::clone() const {
    auto* n = new enSwitchCaseNode();
    n->caseValue = caseValue;
    return n;
}
