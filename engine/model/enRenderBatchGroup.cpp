// enRenderBatchGroup: the one-time property block and the per-instance values of its members.
#include "engine/model/enRenderBatchGroup.h"

#include "engine/core/enNode.h"
#include "engine/model/enModel.h"

enXmlNode* enRenderBatchGroup::prepare() {
    if (!prepared) {
        for (enNode* n : members) n->applyMaterialParameters(&properties);
        prepared = 1;
    }
    return &properties;
}

void enRenderBatchGroup::applyInstance(en3d* part, enXmlNode* value) {
    if (!part || !value) return;
    if (model) model->finish();
    for (enNode* n : members) n->applyInstanceParameters(part, value);
}
