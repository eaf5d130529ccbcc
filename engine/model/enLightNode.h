// A light placed in a model (node type 9): position, direction, colours and the light's kind; kind
// 0 is the scene's solar light, which the model reader also publishes in the broker.
#pragma once
#include "engine/core/enNode.h"

#include <cstdint>

class enLightNode : public enNode {
public:
    enNode* clone() const override;
    enLightNode* asLightNode() override { return this; }

    float constants[3] = {1.0f, 0.75f, 0.3f};
    float position[3] = {0.0f, 0.0f, 0.0f};
    float direction[3] = {0.0f, -1.0f, 0.0f};
    float colour[4] = {1.0f, 1.0f, 1.0f, 0.0f};
    float ambient[4] = {0.21f, 0.22f, 0.23f, 0.0f};
    float further[2] = {0.5f, 1.0f};
    float furtherValue = 1.0f;
    int32_t kind = 1;  // 0: the scene's solar light
};
