// enCrowdNode: the copy of figures, runs, name and batch, and the runs handed to the crowd batcher.
#include "engine/model/enCrowdNode.h"

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/model/enCrowdImpostorBatch.h"

enNode* enCrowdNode::clone() const {
    auto* n = new enCrowdNode();
    n->crowdName = crowdName;
    n->figures = figures;
    n->runs = runs;
    n->crowdBatch = crowdBatch;
    return n;
}

void enCrowdNode::traverse(enModelInstance* instance) {
    enRenderSystem* rs = enRenderSystem::existing();
    if (!rs || !rs->crowdSprites || !crowdBatch) return;
    for (const auto& [first, count] : runs) rs->crowdSprites->addRun(crowdBatch, &figures, first, count, instance);
}
