// enLightNode: a copy takes every field.
#include "engine/model/enLightNode.h"

#include <new>

// Builds the copy from default values and then overwrites the light's own fields, adding no
// children here; the caller gets null when memory runs out.
enNode* enLightNode::clone() const {
    auto* n = new (std::nothrow) enLightNode();
    if (!n) return nullptr;
    for (int i = 0; i < 3; ++i) n->constants[i] = constants[i], n->position[i] = position[i], n->direction[i] = direction[i];
    for (int i = 0; i < 4; ++i) n->colour[i] = colour[i], n->ambient[i] = ambient[i];
    n->further[0] = further[0];
    n->further[1] = further[1];
    n->furtherValue = furtherValue;
    n->kind = kind;
    return n;
}
