// A scene-graph node the render queue draws: the material row that places its items in the queue,
// the texture word of their keys, and the drawing of one queued pass. The models subsystem's
// drawable mesh nodes are the real ones.
#pragma once
#include "engine/core/enNode.h"

#include <cstdint>

class enModelInstance;
struct enShaderInstance;

class enDrawableNode : public enNode {
public:
    /// Draws pass `pass` of the node's material for the instance that queued it.
    virtual void drawPass(enModelInstance& instance, int32_t pass) = 0;
    /// The material row the node draws with (its flags and shader type key its items), or null.
    virtual const enShaderInstance* material() const { return nullptr; }
    /// The name id of the node's first texture (the low word of its keys).
    virtual uint32_t textureKey() const { return 0; }
};
