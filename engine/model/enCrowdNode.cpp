// enCrowdNode: the copy of figures, runs, name and batch.
#include "engine/model/enCrowdNode.h"

enNode* enCrowdNode::clone() const {
    auto* n = new enCrowdNode();
    n->crowdName = crowdName;
    n->figures = figures;
    n->runs = runs;
    n->crowdBatch = crowdBatch;
    return n;
}
