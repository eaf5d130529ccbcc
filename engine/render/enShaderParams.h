// The base of per-material parameter records of the shader classes (a paint map, an advert
// texture): a model instance keeps one per material slot, made from its type's default record.
#pragma once
#include "engine/core/enResourceRef.h"

class enShaderParams {
public:
    virtual ~enShaderParams() = default;
    /// A new blank record of the same class; the base has none to make.
    virtual enShaderParams* create() const { return nullptr; }
};

/// A record of one texture reference (the paint environment map, the advertisement texture).
class enTextureParams : public enShaderParams {
public:
    enShaderParams* create() const override {
        auto* r = new enTextureParams();
        r->texture = texture;
        return r;
    }
    enResourceRef texture;
};
