// A render-to-texture request hung on a 3D part: a shadow caster (flags) or receiver (value), with the
// target named after its entity and a distance parameter. The projected-shadow pass reads it as the
// part's shadow request.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"
#include "engine/render/enShadowRequest.h"

class enEgg;

class enRenderToTexture : public enShadowRequest {
public:
    static constexpr int32_t kNamedTarget = 2;  // flag bit: the target is named after the entity

    /// With kNamedTarget set and an entity given, the target is the entity's name + "_renderToTexture".
    static enRenderToTexture* create(int32_t flags, int32_t value, enEgg* entity, float parameter);

    enName target;
    float parameter = 0.0f;
};
