// enMeshNode: the copy and the texture preload.
#include "engine/model/enMeshNode.h"

#include "engine/render/enResourceServices.h"
#include "engine/render/enTextureLookup.h"

#include <new>

// Copies a mesh description without its children, returning null when memory runs out, and has the
// texture lookup load its textures before the preload passes on down the tree.
enNode* enMeshNode::clone() const {
    auto* n = new (std::nothrow) enMeshNode();
    if (!n) return nullptr;
    n->firstIndex = firstIndex;
    n->firstVertex = firstVertex;
    n->indexCount = indexCount;
    n->meshFlags = meshFlags;
    n->strip = strip;
    n->bonePalette = bonePalette;
    n->drawFlags = drawFlags;
    n->value = value;
    n->namePair = namePair;
    n->lastVertex = lastVertex;
    n->material = material;
    n->materialName = materialName;
    // The extension has a single owner, so the copy gets its own clone; kind 2 clones restart
    // their third and fourth values.
    if (extension) n->extension.reset(extension->clone());
    n->sphere = sphere;
    return n;
}

void enMeshNode::preload() {
    enTextureLookup& textures = enResourceServices::instance().textures();
    for (int slot = 0; slot < 3; ++slot)
        if (!material.textures[slot].isEmpty()) textures.getTexture(material.textures[slot]);
    enNode::preload();
}
