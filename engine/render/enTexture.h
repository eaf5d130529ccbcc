// A texture object as the renderer uses it: made or loaded once on first use, then handing out its
// device texture, with the scroll values the basic shaders read. Its loading belongs to the
// texture manager's implementation.
#pragma once
#include "platform/gfx/gfxDevice.h"

class enTexture {
public:
    virtual ~enTexture() = default;
    /// Loads or creates the device texture on first use and remembers the result: true when
    /// `deviceTexture` can be bound.
    virtual bool ensureLoaded() { return loaded; }

    bool loaded = false;
    gfxBaseTexture* deviceTexture = nullptr;  // owned by the texture object's implementation
    /// Offset per scroll step in u and v (0: not scrolling), and the scroll period d in seconds.
    float scrollU = 0.0f, scrollV = 0.0f;
    float scrollPeriod = 1.0f;
    bool scrolls() const { return scrollU != 0.0f || scrollV != 0.0f; }
};
