// The player's own folder: where the game saves what belongs to the player, never the data folder.
#pragma once
#include <string>

/// SDL's preference folder of the game ("$XDG_DATA_HOME/Sornfury/", else under "~/.local/share"), made
/// when missing, with a trailing "/"; empty when none can be had.
std::string fsUserFolder();
