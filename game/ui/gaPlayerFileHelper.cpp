// gaPlayerFileHelper: the slot's file names and the engine's profile loads and saves.
#include "game/ui/gaPlayerFileHelper.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"

namespace {
// Turns the current saved-game slot into a fixed file name and hands that name to the engine,
// which does the reading and writing. The slot is read from the broker again on each options or
// state call, so a changed slot counts from the next call and nothing is cached here. A slot
// outside the tables becomes a null name, which load and save answer with false before they reach
// the engine.
const char* const kOptions[gaPlayerFileHelper::kSlots] = {"PlayerOptions0", "PlayerOptions1", "PlayerOptions2",
                                                          "PlayerOptions3"};
const char* const kState[gaPlayerFileHelper::kSlots] = {"PlayerState0", "PlayerState1", "PlayerState2", "PlayerState3"};
// Which broker values go into each file.
constexpr int32_t kOptionsMode = 2;
constexpr int32_t kStateMode = 3;
constexpr int32_t kFileInfoMode = 5;

bool inRange(int32_t slot) { return slot >= 0 && slot < gaPlayerFileHelper::kSlots; }

// The what text is used for the message alone. Slot 2 with kState gives "PlayerState2"; slot 4
// prints the message and gives null.
const char* slotName(const char* const* table, const char* what) {
    const int32_t slot = gaPlayerFileHelper::currentSlot();
    if (inRange(slot)) return table[slot];
    std::printf("gaPlayerFileHelper: saved-game slot %d is outside 0..3; no %s file\n", slot, what);
    return nullptr;
}
bool load(const char* name) {
    if (!name) return false;
    const enFileOutcomePtr outcome = enGame::instance().loadParameterFile(enName(name), false, true, true);
    // A null outcome counts as a failed load, so the pointer is tested before done().
    return outcome && outcome->done();
}
bool save(const char* name, int32_t mode, enFileOutcomePtr* outcome = nullptr) {
    // A refused slot leaves the caller's outcome untouched, so read it only after a true answer.
    if (!name) return false;
    enFileOutcomePtr queued = enGame::instance().saveParameterFile(enName(name), mode, true);
    if (outcome) *outcome = queued;
    return true;
}
}  // namespace

const char* gaPlayerFileHelper::optionsName(int32_t slot) { return inRange(slot) ? kOptions[slot] : nullptr; }
const char* gaPlayerFileHelper::stateName(int32_t slot) { return inRange(slot) ? kState[slot] : nullptr; }

int32_t gaPlayerFileHelper::currentSlot() { return enBroker::instance().getInt(enName("FileInfo/CurrentSavedGame")); }

bool gaPlayerFileHelper::loadPlayerOptions() const { return load(slotName(kOptions, "options")); }
bool gaPlayerFileHelper::loadPlayerState() const { return load(slotName(kState, "state")); }
// This name carries no slot, so the slot is not looked up and cannot make the call fail.
bool gaPlayerFileHelper::loadPlayerFileInfo() const { return load(kFileInfo); }
bool gaPlayerFileHelper::savePlayerOptions() const { return save(slotName(kOptions, "options"), kOptionsMode); }
bool gaPlayerFileHelper::savePlayerState() const { return save(slotName(kState, "state"), kStateMode); }
bool gaPlayerFileHelper::savePlayerFileInfo() const { return save(kFileInfo, kFileInfoMode); }
bool gaPlayerFileHelper::savePlayerOptions(enFileOutcomePtr& outcome) const {
    return save(slotName(kOptions, "options"), kOptionsMode, &outcome);
}
bool gaPlayerFileHelper::savePlayerState(enFileOutcomePtr& outcome) const {
    return save(slotName(kState, "state"), kStateMode, &outcome);
}
bool gaPlayerFileHelper::savePlayerFileInfo(enFileOutcomePtr& outcome) const { return save(kFileInfo, kFileInfoMode, &outcome); }
