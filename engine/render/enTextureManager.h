// The textures by resource name. The renderer only looks them up; the texture manager of the
// resource manager registers, loads and releases them.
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

    // The resource manager's whole-manager operations.
    /// Destroys the loaded textures; made ones lose their device objects and images and stay.
    virtual void clear() {}
    /// Every texture and the fallback release their device objects, made again on their next use.
    virtual void releaseDeviceObjects() {}
    /// As clear, for the textures first asked for in the group; "$" names survive.
    virtual void releaseGroup(enName group) { (void)group; }
};
