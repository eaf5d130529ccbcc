// The movie player's current frame as the renderer draws it over the screen: a texture and the
// used fractions of it in u and v. No movie until the movie player provides one.
#pragma once
#include "platform/gfx/gfxDevice.h"

class enMovieFrameSource {
public:
    virtual ~enMovieFrameSource() = default;
    /// True while a movie shows and has a frame texture.
    virtual bool frame(gfxBaseTexture*& texture, float& usedU, float& usedV) { return (void)texture, (void)usedU, (void)usedV, false; }
};
