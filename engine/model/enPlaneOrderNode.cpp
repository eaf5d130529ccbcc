// enPlaneOrderNode: the copy and the side test that orders the two children.
#include "engine/model/enPlaneOrderNode.h"

#include <cmath>
#include <utility>

#include "engine/core/en3d.h"
#include "engine/core/enView.h"
#include "engine/model/enModelInstance.h"
#include "engine/model/enSpecialNodeMath.h"

// Draws up to two children in an order set by the side of a plane the view is on; further children
// are not visited. The stored plane stays as it is, and traverse works on a copy moved by the
// part's transform.
enNode* enPlaneOrderNode::clone() const {
    auto* n = new enPlaneOrderNode();
    for (int i = 0; i < 4; ++i) n->plane[i] = plane[i];
    return n;
}

void enPlaneOrderNode::traverse(enModelInstance* instance) {
    if (!instance || !instance->view) return;
    float p[4] = {plane[0], plane[1], plane[2], plane[3]};
    if (instance->part) enTransformPlane(instance->part->transform, plane, p);
    const enVector3 v = instance->view->position();
    const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    const float side = (p[0] * v.x + p[1] * v.y + p[2] * v.z + p[3]) / length;
    enNode* first = firstChildNode();
    enNode* second = first ? first->nextSiblingNode() : nullptr;
    // With no part and the plane 1, 0, 0, -5, a view at x = 8 gives side 3 and the second child
    // goes first; at x = 2 side is -3 and the order stays. A side of 0 keeps it too.
    if (side > 0.0f) std::swap(first, second);
    if (first) first->traverse(instance);
    if (second) second->traverse(instance);
}
