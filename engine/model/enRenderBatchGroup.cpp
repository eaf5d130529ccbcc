// enRenderBatchGroup: the one-time property block and the per-instance values of its members.
#include "engine/model/enRenderBatchGroup.h"

#include "engine/core/enNode.h"
#include "engine/model/enModel.h"

#include <memory>

enXmlNode* enRenderBatchGroup::prepare() {
    if (!prepared) {
        for (enNode* n : members) n->applyMaterialParameters(&properties);
        prepared = 1;
    }
    return &properties;
}

void enRenderBatchGroup::describeMaterials() {
    for (enNode* n : members) n->writeMaterialDefaults(&properties);
}

void enRenderBatchGroup::applyProperties(const enXmlNode& changes) {
    const enName kN("N");
    for (enXmlNode* c = changes.firstChildNode(); c; c = c->nextSiblingNode()) {
        const char* key = c->findAttribute(kN);
        enXmlNode* held = nullptr;
        for (enXmlNode* p = properties.firstChildNode(); p && key && !held; p = p->nextSiblingNode()) {
            const char* name = p->findAttribute(kN);
            if (name && enName(name) == enName(key)) held = p;
        }
        if (held) held->attributes = c->attributes;
        else properties.appendChild(c->clone());
    }
    // The members take a copy: the caller keeps its node, and a material may read through a cursor of its own.
    std::unique_ptr<enXmlNode> copy(changes.clone());
    for (enNode* n : members) n->applyMaterialParameters(copy.get());
}

void enRenderBatchGroup::applyInstanceProperties(en3d* part, const enXmlNode& changes) {
    if (!part) return;
    std::unique_ptr<enXmlNode> copy(changes.clone());
    for (enNode* n : members) n->applyInstanceParameters(part, copy.get());
}

void enRenderBatchGroup::applyInstance(en3d* part, enXmlNode* value) {
    if (!part || !value) return;
    if (model) model->finish();
    for (enNode* n : members) n->applyInstanceParameters(part, value);
}
