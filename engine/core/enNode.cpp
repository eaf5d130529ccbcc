// enNode: the subtree copy and the operations the scene-graph base passes on to its children.
#include "engine/core/enNode.h"

#include <new>

// Copies scene-graph subtrees and hands whole-tree calls down one level at a time. A copy goes
// through the virtual deepClone of each child, which by default comes back to cloneSubtree, so the
// recursion ends at nodes without children. The forwarding bodies are what a node kind gets when
// it does not override the call; the plain grouping node relies on them.
enNode* enPlainNode::clone() const { return new (std::nothrow) enPlainNode(); }

enNode* enNode::cloneSubtree(const enNode* node) {
    if (!node) return nullptr;
    enNode* copy = node->clone();
    if (!copy) return nullptr;
    for (const enNode* child = node->firstChildNode(); child; child = child->nextSiblingNode()) {
        enNode* childCopy = child->deepClone();
        if (!childCopy) {
            // Deleting the copy also destroys the children already inserted, so a failure deep
            // down unwinds level by level to null.
            delete copy;
            return nullptr;
        }
        copy->insertChild(childCopy);
    }
    return copy;
}

void enNode::traverse(enModelInstance* instance) {
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) c->traverse(instance);
}

void enNode::preload() {
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) c->preload();
}

void enNode::releaseDeviceObjects() {
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) c->releaseDeviceObjects();
}

void enNode::applyMaterialParameters(enXmlNode* properties) {
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) c->applyMaterialParameters(properties);
}

void enNode::writeMaterialDefaults(enXmlNode* properties) {
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) c->writeMaterialDefaults(properties);
}

void enNode::applyInstanceParameters(en3d* part, enXmlNode* properties) {
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) c->applyInstanceParameters(part, properties);
}

uint32_t* enNode::userSlotKey(uint32_t* word) {
    if (word) *word = 0;
    return word;
}
