// enMoviePlayerFrames: the renderer's view of the movie player.
#include "engine/render/enMovieFrameSource.h"

#include "engine/sound/wsMoviePlayer.h"

// Hands out the movie player's texture and scales while it plays; on false the outputs stay
// untouched, so callers must test the result.
bool enMoviePlayerFrames::frame(gfxBaseTexture*& texture, float& usedU, float& usedV) {
    const wsMoviePlayer& player = wsMoviePlayer::instance();
    if (!player.playing || !player.texture()) return false;
    texture = player.texture();
    usedU = player.uScale;
    usedV = player.vScale;
    return true;
}
