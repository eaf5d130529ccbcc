// enUISound: the installed player and the volume key.
#include "engine/ui/enUISound.h"

#include "engine/core/enBroker.h"

namespace {
enUISound::Player g_player = nullptr;
}  // namespace

void enUISound::setPlayer(Player player) { g_player = player; }

void enUISound::play(enName sound) {
    static const enName kVolume("Sound/SFX/Volume");
    if (g_player) g_player(sound, enBroker::instance().getFloat(kVolume), 1.0f);
}
