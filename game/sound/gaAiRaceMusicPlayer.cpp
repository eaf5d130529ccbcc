// gaAiRaceMusicPlayer: each next track stops the request, sets its volume and fades, and plays the
// playlist's next pick once through.
#include "game/sound/gaAiRaceMusicPlayer.h"

#include "engine/core/enBroker.h"
#include "engine/core/enInputManager.h"
#include "game/world/gaMusicPlaylist.h"

namespace {
const enName kMusicVolume("Sound/Music/Volume");
constexpr int32_t kSilentTicks = 24;  // the start of a race belongs to the countdown
}  // namespace

gaAiRaceMusicPlayer::~gaAiRaceMusicPlayer() {
    enMusicRequest& request = enMusicRequest::instance();
    if (request.listener == &m_listener) request.listener = nullptr;
}

void gaAiRaceMusicPlayer::start(enEgg* egg) {
    (void)egg;
    nextTrack = true;
    enMusicRequest::instance().listener = &m_listener;
}

void gaAiRaceMusicPlayer::update(enEgg* egg) {
    (void)egg;
    if (++ticks <= kSilentTicks) return;
    enMusicRequest& request = enMusicRequest::instance();
    enKeyboard* keyboard = enInputManager::instance().keyboard;
    if (keyboard && keyboard->charPressed('m')) {
        request.stop();
        nextTrack = true;
    }
    if (!nextTrack) return;
    request.stop();
    request.volume = enBroker::instance().getFloat(kMusicVolume);
    request.fadeInRate = 1.0f;
    request.fadeOutRate = 0.75f;
    request.track = gaMusicPlaylist::instance().nextRaceTrack();
    request.looping = 0;
    request.listener = &m_listener;
    request.play();
    nextTrack = false;
}
