// enBatchNode: the copy of the batch key.
#include "engine/model/enBatchNode.h"

enNode* enBatchNode::clone() const {
    auto* n = new enBatchNode();
    n->batchKey = batchKey;
    return n;
}
