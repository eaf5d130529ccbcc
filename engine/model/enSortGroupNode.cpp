// enSortGroupNode: the copy and the sort sphere set around the children.
#include "engine/model/enSortGroupNode.h"

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en3d.h"
#include "engine/core/enView.h"
#include "engine/model/enModelInstance.h"
#include "engine/model/enSpecialNodeMath.h"
#include "engine/render/enRenderQueue.h"

// Draws a subtree under one shared sort sphere, passing its state through the render queue: the
// sphere and counting are set, the children submit, then the old sphere returns. The copy takes
// the node's own values and not its children.
enNode* enSortGroupNode::clone() const {
    auto* n = new enSortGroupNode();
    for (int i = 0; i < 3; ++i) n->centre[i] = centre[i];
    n->radius = radius;
    n->fifth = fifth;
    return n;
}

void enSortGroupNode::traverse(enModelInstance* instance) {
    if (!instance || !instance->view || radius == -1.0f) return;
    // Without a part there is no transform, so the centre is used as it stands.
    const enVector3 c = instance->part ? enTransformPoint(instance->part->transform, centre) : enVector3{centre[0], centre[1], centre[2]};
    if (!instance->view->isSphereVisible(c, radius, false, 0.0f)) return;
    enRenderSystem* rs = enRenderSystem::existing();
    enRenderQueue* queue = rs ? rs->renderQueue : nullptr;
    // With no queue there is nothing to sort, but the children are still visited.
    if (!queue) {
        enNode::traverse(instance);
        return;
    }
    // Taken before setCurrentObject replaces it, so items submitted after this group sort at their
    // former sphere.
    const enBoundingSphere saved = queue->currentSphere();
    enBoundingSphere sphere;
    sphere.x = c.x;
    sphere.y = c.y;
    sphere.z = c.z;
    sphere.radius = radius;
    sphere.radiusSquared = fifth;
    queue->setCurrentObject(instance->view, sphere);
    queue->restartCounter();
    queue->setCounting(true);
    enNode::traverse(instance);
    queue->setCurrentObject(instance->view, saved);
    queue->setCounting(false);
}
