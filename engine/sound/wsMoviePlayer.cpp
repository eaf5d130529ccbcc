// wsMoviePlayer: the singleton; playback arrives with the sound subsystem.
#include "engine/sound/wsMoviePlayer.h"

wsMoviePlayer& wsMoviePlayer::instance() {
    static wsMoviePlayer* player = new wsMoviePlayer();
    return *player;
}
