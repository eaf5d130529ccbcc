// The movie player's current frame as the renderer draws it over the screen: a texture and the used
// fractions of it in u and v. The base shows no movie; the player's source reads the movie player.
#pragma once
#include "platform/gfx/gfxDevice.h"

class enMovieFrameSource {
public:
    virtual ~enMovieFrameSource() = default;
    /// True while a movie shows and has a frame texture.
    virtual bool frame(gfxBaseTexture*& texture, float& usedU, float& usedV) { return (void)texture, (void)usedU, (void)usedV, false; }
};

/// The movie player's frames: its texture and scales while its playing flag is set.
class enMoviePlayerFrames : public enMovieFrameSource {
public:
    bool frame(gfxBaseTexture*& texture, float& usedU, float& usedV) override;
};
