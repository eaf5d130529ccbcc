// enCullSphereNode: the copy and the sphere test before the children.
#include "engine/model/enCullSphereNode.h"

#include "engine/core/en3d.h"
#include "engine/core/enView.h"
#include "engine/model/enModelInstance.h"
#include "engine/model/enSpecialNodeMath.h"

// Skips a whole subtree when its bounding sphere is out of view; the copy takes the sphere fields
// only.
enNode* enCullSphereNode::clone() const {
    auto* n = new enCullSphereNode();
    for (int i = 0; i < 3; ++i) n->centre[i] = centre[i];
    n->radius = radius;
    n->radiusSquared = radiusSquared;
    return n;
}

void enCullSphereNode::traverse(enModelInstance* instance) {
    if (!instance || !instance->view) return;
    // Without a part there is no transform, so the centre is used as it stands. The test comes
    // before the base traversal, so a hidden sphere costs no child visits.
    const enVector3 c = instance->part ? enTransformPoint(instance->part->transform, centre) : enVector3{centre[0], centre[1], centre[2]};
    if (!instance->view->isSphereVisible(c, radius, false, 0.0f)) return;
    enNode::traverse(instance);
}
