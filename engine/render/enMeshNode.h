// The mesh node a model hands to the render queue: its material row and texture key for the sort,
// and the draw of one queued batch. The models issue builds them from model files.
#pragma once
#include "engine/core/enNode.h"

#include <cstdint>

class enModelInstance;
struct enShaderInstance;

class enMeshNode : public enNode {
public:
    enNode* asEffectMeshNode() override { return this; }
    /// Selects the material's pass `batch`, the transform set (1 for 3D parts in screen mode, else 0,
    /// unless the transform stack keeps its set), sets the world matrix, binds the batch's buffers
    /// and draws them; puts the transform set back.
    virtual void drawQueued(enModelInstance& instance, int32_t batch) { (void)instance, (void)batch; }
    /// The material row the node draws with (its flags place the node's batches in the queue), or
    /// null when the material resolves to nothing.
    virtual const enShaderInstance* row() const { return nullptr; }
    /// The first word of the node's texture list (the queue's texture key).
    virtual uint32_t textureKey() const { return 0; }
};
