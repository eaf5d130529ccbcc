// The front-end sound request the engine's widgets make: a one-shot 2D sound at the effects volume.
// The sound subsystem sits above the widgets, so it installs the player when it is made.
#pragma once
#include "engine/core/enName.h"

namespace enUISound {
using Player = void (*)(enName sound, float volume, float frequency);
void setPlayer(Player player);
/// Plays the sound at the float key "Sound/SFX/Volume" and frequency ratio 1; nothing without a player.
void play(enName sound);
}  // namespace enUISound
