// The player's settings files of the current saved-game slot: options, state and the list of saved games,
// loaded and saved through the engine's settings profiles, each answering how it went.
#pragma once
#include <cstdint>

#include "engine/core/enFileOutcome.h"

class gaPlayerFileHelper {
public:
    static constexpr int32_t kSlots = 4;

    /// The options or state file name of a slot; null outside 0..3.
    static const char* optionsName(int32_t slot);
    static const char* stateName(int32_t slot);
    static constexpr const char* kFileInfo = "PlayerFileInfo";

    /// "FileInfo/CurrentSavedGame".
    static int32_t currentSlot();

    /// Each answers false and does nothing when the slot lies outside 0..3. A load runs at once and
    /// answers whether the file was read and applied (a missing file fails); a save answers whether it
    /// was queued, and the overloads hand out the outcome the file queue settles when it has run the save.
    bool loadPlayerOptions() const;
    bool loadPlayerState() const;
    bool loadPlayerFileInfo() const;
    bool savePlayerOptions() const;
    bool savePlayerState() const;
    bool savePlayerFileInfo() const;
    bool savePlayerOptions(enFileOutcomePtr& outcome) const;
    bool savePlayerState(enFileOutcomePtr& outcome) const;
    bool savePlayerFileInfo(enFileOutcomePtr& outcome) const;
};
