// The player's settings files of the current saved-game slot: options, state and the list of saved games,
// loaded and saved through the engine's settings profiles.
#pragma once
#include <cstdint>

class gaPlayerFileHelper {
public:
    static constexpr int32_t kSlots = 4;

    /// The options or state file name of a slot; null outside 0..3.
    static const char* optionsName(int32_t slot);
    static const char* stateName(int32_t slot);
    static constexpr const char* kFileInfo = "PlayerFileInfo";

    /// "FileInfo/CurrentSavedGame".
    static int32_t currentSlot();

    /// Each answers false and does nothing when the slot lies outside 0..3.
    bool loadPlayerOptions() const;
    bool loadPlayerState() const;
    bool loadPlayerFileInfo() const;
    bool savePlayerOptions() const;
    bool savePlayerState() const;
    bool savePlayerFileInfo() const;
};
