// What the renderer asks of the texture manager: a texture by resource name, the textures it makes
// from a description (render targets and their depth surfaces), and the restart of the clock
// animated textures follow. The models subsystem installs the real manager in enResourceServices;
// until then nothing is found and nothing can be made.
#pragma once
#include "engine/core/enResourceRef.h"

class enDrawTexture;
class gfxSurface;
struct enTextureDesc;

class enTextureLookup {
public:
    virtual ~enTextureLookup() = default;
    /// The texture of the name, or the fallback texture when the name is empty or fails to load;
    /// null when the name holds another kind of object (a cube texture, a surface).
    virtual enDrawTexture* getTexture(const enResourceRef& ref) { return (void)ref, nullptr; }
    /// As getTexture, loading on first use, but null in place of the fallback: the name's own
    /// texture or nothing.
    virtual enDrawTexture* heldTexture(const enResourceRef& ref) { return (void)ref, nullptr; }
    /// A scene has loaded: animated textures count their frames from now.
    virtual void restartAnimationClock() {}
    /// A new object of the description under a name never asked for, its device object made at
    /// once; false when the name is empty or taken or the object cannot be made now.
    virtual bool addTexture(const enResourceRef& ref, const enTextureDesc& desc) { return (void)ref, (void)desc, false; }
    /// Destroys the name's object and entry (nothing for an unknown name).
    virtual void removeTexture(const enResourceRef& ref) { (void)ref; }
    /// True when the name has an object (nothing is loaded by asking).
    virtual bool contains(const enResourceRef& ref) const { return (void)ref, false; }
    /// The surface drawn into under the name: the first level of a texture, or a render surface;
    /// null when the name holds neither (no load is tried, no reference is added).
    virtual gfxSurface* renderSurface(const enResourceRef& ref) { return (void)ref, nullptr; }
};
