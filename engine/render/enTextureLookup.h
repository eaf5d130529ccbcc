// What the renderer asks of the texture manager: a texture by resource name, and the restart of
// the clock animated textures follow. The models subsystem installs the real manager in
// enResourceServices; until then nothing is found.
#pragma once
#include "engine/core/enResourceRef.h"

class enDrawTexture;

class enTextureLookup {
public:
    virtual ~enTextureLookup() = default;
    /// The texture of the name, or the fallback texture when the name is empty or fails to load;
    /// null when the name holds another kind of object (a cube texture, a surface).
    virtual enDrawTexture* getTexture(const enResourceRef& ref) { return (void)ref, nullptr; }
    /// A scene has loaded: animated textures count their frames from now.
    virtual void restartAnimationClock() {}
};
