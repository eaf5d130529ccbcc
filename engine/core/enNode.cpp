// enNode: the subtree copy and the forwarding operations of the scene-graph base.
#include "engine/core/enNode.h"

#include <new>

enNode* enPlainNode::create() const { return new (std::nothrow) enPlainNode(); }

enNode* enNode::copySubtree(const enNode* node) {
    if (!node) return nullptr;
    enNode* copy = node->create();
    if (!copy) return nullptr;
    for (const enNode* child = node->firstChildNode(); child; child = child->nextSiblingNode()) {
        enNode* childCopy = copySubtree(child);
        if (!childCopy) {
            delete copy;
            return nullptr;
        }
        copy->insertChild(childCopy);
    }
    return copy;
}

void enNode::draw(void* drawContext) {
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) c->draw(drawContext);
}

void enNode::touchResources() {
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) c->touchResources();
}

void enNode::releaseResources() {
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) c->releaseResources();
}

void enNode::notify(int32_t value) {
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) c->notify(value);
}

void enNode::notifyWithContext(int32_t value, int32_t context) {
    for (enNode* c = firstChildNode(); c; c = c->nextSiblingNode()) c->notifyWithContext(value, context);
}

uint32_t* enNode::queryHandle(uint32_t* word) {
    if (word) *word = 0;
    return word;
}
