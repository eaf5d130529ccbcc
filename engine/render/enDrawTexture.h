// A texture as the renderer draws with it: the device texture, made on first use, and the scroll
// of its coordinates. The texture objects of the models subsystem implement it.
#pragma once
#include "platform/gfx/gfxDevice.h"

class enDrawTexture {
public:
    /// Makes the device texture when it does not exist yet; null when it cannot be made now (the
    /// next call tries again). Owned by the texture object.
    virtual gfxBaseTexture* drawTexture() = 0;

    /// Offset per scroll step in u and v (0: not scrolling), and the step divisor: the offset
    /// grows by the speed 60 / divisor times a second.
    float uSpeed = 0.0f, vSpeed = 0.0f;
    float stepDivisor = 1.0f;
    bool scrolls() const { return uSpeed != 0.0f || vSpeed != 0.0f; }

protected:
    virtual ~enDrawTexture() = default;
};
