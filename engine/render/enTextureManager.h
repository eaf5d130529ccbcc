// The textures by resource name. The renderer only looks them up; the textures issue registers,
// loads and releases them.
#pragma once
#include "engine/core/enResourceRef.h"

class enTexture;

class enTextureManager {
public:
    virtual ~enTextureManager() = default;
    /// The texture registered under the name id (pool 1), or the fallback texture when the name is
    /// empty or unregistered; null when the registered object is no texture or there is no fallback.
    virtual enTexture* getTexture(int32_t resourceName) { return (void)resourceName, nullptr; }
    enTexture* getTexture(const enResourceRef& ref) { return getTexture(ref.id()); }
};
