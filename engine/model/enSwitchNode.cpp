// enSwitchNode: the copy and the choice of case children.
#include "engine/model/enSwitchNode.h"

#include "engine/core/en3d.h"
#include "engine/model/enModelInstance.h"
#include "engine/model/enSwitchCaseNode.h"

// Picks which case children to visit from the part's current switch state; the copy carries only
// the name.
enNode* enSwitchNode::clone() const {
    auto* n = new enSwitchNode();
    n->switchName = switchName;
    return n;
}

void enSwitchNode::traverse(enModelInstance* instance) {
    // A stored -1 also becomes 1, so a case left at its default value of -1 is never drawn.
    int32_t value = 1;
    if (instance && instance->part) {
        if (const en3dSwitch* s = instance->part->findSwitch(switchName)) value = s->state == -1 ? 1 : s->state;
    }
    for (enNode* child = firstChildNode(); child; child = child->nextSiblingNode()) {
        enSwitchCaseNode* c = child->asSwitchCaseNode();
        if (c && c->caseValue == value) c->traverse(instance);
    }
}
