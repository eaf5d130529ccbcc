// gaFrontendData: interns its keys once and reads or writes the broker at every call.
#include "game/race/gaFrontendData.h"

#include <string>

#include "engine/core/enBroker.h"

namespace {

// Gives typed access to front end, settings, sound, saved game, upgrade and unlock values that
// live in the broker; the object itself holds key names and no values. A write through a setter is
// therefore seen by other code that uses the same key, and a getter reflects what others wrote.
// Accessors that take a player, slot or car first pass it through the small helpers here, which
// either fold it into range or refuse it, so the key arrays are not indexed out of bounds.
enBroker& broker() { return enBroker::instance(); }

// The car key names of the "Upgrades/<name>/..." keys, one per upgradeable car.
const char* const kUpgradeCars[gaFrontendData::kUpgradeCarCount] = {
    "Roadhog", "Sidewinder", "Dustdevil", "Coyote", "Ridgeback", "Tumbleweed", "Sandpiper", "Longhorn",
};

// 0.15 and below is stored as silence.
constexpr float kSfxFloor = 0.15f;

// Players count from 0, and only 1 selects the second one. Any other number, negative ones
// included, falls back to the first, so the result fits the two-entry key arrays.
int playerSlot(int player) { return player == 1 ? 1 : 0; }
// Slots 0..3 at their index and slot -1 last; -1 for anything else.
int savedSlot(int slot) {
    // Slot -1 takes the index after the numbered slots: with four of them that is 4, so the key
    // arrays need five entries. Passing 4 as a slot is refused.
    if (slot == -1) return gaFrontendData::kSavedGameSlots;
    return slot >= 0 && slot < gaFrontendData::kSavedGameSlots ? slot : -1;
}
bool carInRange(int car) { return car >= 0 && car < gaFrontendData::kUpgradeCarCount; }

// Slot 2 with "Name" gives "FileInfo/SavedGameData/SavedGame2Name"; slot -1 leaves the number out
// and gives "FileInfo/SavedGameData/SavedGameName".
enName savedKey(int slot, const char* field) {
    std::string text = "FileInfo/SavedGameData/SavedGame";
    if (slot >= 0) text += std::to_string(slot);
    text += field;
    return enName(text.c_str());
}
// The ending brings its own slash: "Coyote" and "/Points" give "Upgrades/Coyote/Points".
enName upgradeKey(const char* car, const char* ending) {
    return enName((std::string("Upgrades/") + car + ending).c_str());
}
// Builds a new enString from the stored text, so callers get a value and not the broker's pointer.
enString copyOf(enName key) { return enString(broker().getString(key)->c_str()); }

}  // namespace

// Created on first use and not deleted, so it can still be called while static objects are being
// destroyed at exit.
gaFrontendData& gaFrontendData::instance() {
    static gaFrontendData* table = new gaFrontendData();
    return *table;
}

// Sets up key names only and makes no broker call, so creating the table changes no stored value.
// In the paired keys, index 0 belongs to the key numbered 1, as playerSlot expects; the five
// difficulty factors run from easiest to hardest, as getDifficultyFactor expects.
gaFrontendData::gaFrontendData()
    : m_active("Frontend/Active"),
      m_running("Frontend/Running"),
      m_outputRaceData("Frontend/OutputRaceData"),
      m_returnScreen("Frontend/ReturnScreen"),
      m_returnScreenQuit("Frontend/ReturnScreenQuit"),
      m_returnScreenRaceComplete("Frontend/ReturnScreenRaceComplete"),
      m_returnScreenReplay("Frontend/ReturnScreenReplay"),
      m_mode("Frontend/Mode"),
      m_replay("Frontend/Replay"),
      m_showDynamicRaceResults("Frontend/ShowDynamicRaceResults"),
      m_controllerRemoved("Frontend/ControllerRemoved"),
      m_gameComplete("Frontend/GameComplete"),
      m_maxCars("Frontend/MaxCars_PC"),
      m_trackModelType("Frontend/TrackModelType"),
      m_carModelType("Frontend/CarModelType"),
      m_hudType("HUD/HUDType"),
      m_carModel("Frontend/Misc/CarModel"),
      m_carDisabled("Frontend/Misc/CarDisabled"),
      m_musicVolume("Sound/Music/Volume"),
      m_sfxVolume("Sound/SFX/Volume"),
      m_engineVolume("Sound/Engine/Volume"),
      m_quickLaps("Frontend/QuickRaceMode/NumLaps"),
      m_quickOpponents("Frontend/QuickRaceMode/NumOpponents"),
      m_quickTrafficOpponents("Frontend/QuickRaceMode/TrafficNumOpponents"),
      m_playerName{enName("Settings/Player1Name"), enName("Settings/Player2Name")},
      m_driverName{enName("Settings/Driver1Name"), enName("Settings/Driver2Name")},
      m_driverID{enName("Settings/Driver1ID"), enName("Settings/Driver2ID")},
      m_gearbox{enName("Settings/Gearbox1"), enName("Settings/Gearbox2")},
      m_difficulty("Settings/Difficulty"),
      m_difficultyFactor{enName("Settings/DifficultyVeryEasy"), enName("Settings/DifficultyEasy"),
                         enName("Settings/DifficultyMedium"), enName("Settings/DifficultyHard"),
                         enName("Settings/DifficultyVeryHard")},
      m_handling("Settings/Handling"),
      m_attractMode("Race/AttractMode"),
      m_speedUnits("Sorn/SpeedUnits"),
      m_currentSavedGame("FileInfo/CurrentSavedGame"),
      m_recentPoints("Upgrades/RecentPoints"),
      m_previousBestPos("Upgrades/PreviousBestPos"),
      m_levelUpgraded("Upgrades/LevelUpgraded"),
      m_unlockShowTrophy("Frontend/Unlock/ShowTrophy"),
      m_unlockShowUpgrade("Frontend/Unlock/ShowUpgrade"),
      m_unlockShowBonusFMV("Frontend/Unlock/ShowBonusFMV"),
      m_unlockCarEra("Frontend/Unlock/CarEra"),
      m_unlockColour("Frontend/Unlock/Colour"),
      m_unlockMode("Frontend/Unlock/Mode"),
      m_unlockQuickRace("Frontend/Unlock/QuickRace"),
      m_unlockSplitScreenRace("Frontend/Unlock/SplitScreenRace"),
      m_unlockReturnScreen("Frontend/Unlock/ReturnScreen") {
    // Starts at -1 to include the unnumbered slot. savedSlot accepts every value in this range, so
    // its result is used as an index without a test.
    for (int slot = -1; slot < kSavedGameSlots; ++slot) {
        const int at = savedSlot(slot);
        m_savedValid[at] = savedKey(slot, "Valid");
        m_savedName[at] = savedKey(slot, "Name");
        m_savedPercentage[at] = savedKey(slot, "Percentage");
        m_savedDayTime[at] = savedKey(slot, "DayTime");
    }
    for (int car = 0; car < kUpgradeCarCount; ++car) {
        // Filled by position, so the four keys must stay in the order of the record's fields. The
        // car's index is its place in kUpgradeCars; reordering that list would change which car an
        // index means for every caller.
        m_upgrades[car] = {upgradeKey(kUpgradeCars[car], "/Points"), upgradeKey(kUpgradeCars[car], "/UpgradeLevel"),
                           upgradeKey(kUpgradeCars[car], "/NextLevel"),
                           upgradeKey(kUpgradeCars[car], "/PointsToNextLevel")};
    }
}

// gaBootAICar::start branches on this flag: when true it takes the cars from the race table, when
// false it writes them there. It has to be settled before a race scene's cars start.
bool gaFrontendData::getActive() const { return broker().getBool(m_active); }
void gaFrontendData::setActive(bool v) { broker().setBool(m_active, v); }
bool gaFrontendData::getRunning() const { return broker().getBool(m_running); }
void gaFrontendData::setRunning(bool v) { broker().setBool(m_running, v); }
bool gaFrontendData::getOutputRaceData() const { return broker().getBool(m_outputRaceData); }
void gaFrontendData::setOutputRaceData(bool v) { broker().setBool(m_outputRaceData, v); }
// The four return screens below have separate keys, so setting one leaves the others as they were.
int gaFrontendData::getReturnScreen() const { return broker().getInt(m_returnScreen); }
void gaFrontendData::setReturnScreen(int v) { broker().setInt(m_returnScreen, v); }
int gaFrontendData::getReturnScreenQuit() const { return broker().getInt(m_returnScreenQuit); }
void gaFrontendData::setReturnScreenQuit(int v) { broker().setInt(m_returnScreenQuit, v); }
int gaFrontendData::getReturnScreenRaceComplete() const { return broker().getInt(m_returnScreenRaceComplete); }
void gaFrontendData::setReturnScreenRaceComplete(int v) { broker().setInt(m_returnScreenRaceComplete, v); }
int gaFrontendData::getReturnScreenReplay() const { return broker().getInt(m_returnScreenReplay); }
void gaFrontendData::setReturnScreenReplay(int v) { broker().setInt(m_returnScreenReplay, v); }
int gaFrontendData::getMode() const { return broker().getInt(m_mode); }
void gaFrontendData::setMode(int v) { broker().setInt(m_mode, v); }
bool gaFrontendData::getReplay() const { return broker().getBool(m_replay); }
void gaFrontendData::setReplay(bool v) { broker().setBool(m_replay, v); }
bool gaFrontendData::getShowDynamicRaceResults() const { return broker().getBool(m_showDynamicRaceResults); }
void gaFrontendData::setShowDynamicRaceResults(bool v) { broker().setBool(m_showDynamicRaceResults, v); }
bool gaFrontendData::getControllerRemoved() const { return broker().getBool(m_controllerRemoved); }
void gaFrontendData::setControllerRemoved(bool v) { broker().setBool(m_controllerRemoved, v); }
bool gaFrontendData::getGameComplete() const { return broker().getBool(m_gameComplete); }
void gaFrontendData::setGameComplete(bool v) { broker().setBool(m_gameComplete, v); }
int gaFrontendData::getMaxCars() const { return broker().getInt(m_maxCars); }
// gaBootLandscapeAI::start reads this once to choose the model set, so a change after the
// landscape has started does not alter its model.
int gaFrontendData::getTrackModelType() const { return broker().getInt(m_trackModelType); }
void gaFrontendData::setTrackModelType(int v) { broker().setInt(m_trackModelType, v); }
void gaFrontendData::setCarModelType(int v) { broker().setInt(m_carModelType, v); }
int gaFrontendData::getHudType() const { return broker().getInt(m_hudType); }
void gaFrontendData::setCarModel(enName model) { broker().setString(m_carModel, model.text()); }
// Reads the CarDisabled key, not the CarModel key that setCarModel writes, so a model set there
// does not come back here.
enName gaFrontendData::getDisabledCarModel() const { return enName::fromString(*broker().getString(m_carDisabled)); }

float gaFrontendData::getMusicVolume() const { return broker().getFloat(m_musicVolume); }
void gaFrontendData::setMusicVolume(float v) { broker().setFloat(m_musicVolume, v); }
float gaFrontendData::getSfxVolume() const { return broker().getFloat(m_sfxVolume); }
// 0.1 and 0.15 are both stored as 0, while 0.2 is kept. The getter then returns 0, not the value
// passed in. Negative values also become 0, and there is no upper limit. Music and engine volumes
// are stored as given.
void gaFrontendData::setSfxVolume(float v) { broker().setFloat(m_sfxVolume, v <= kSfxFloor ? 0.0f : v); }
float gaFrontendData::getEngineVolume() const { return broker().getFloat(m_engineVolume); }
void gaFrontendData::setEngineVolume(float v) { broker().setFloat(m_engineVolume, v); }
int gaFrontendData::getQuickRaceNumLaps() const { return broker().getInt(m_quickLaps); }
void gaFrontendData::setQuickRaceNumLaps(int v) { broker().setInt(m_quickLaps, v); }
// The two modes keep separate counts, so changing the number for one leaves the other's choice
// intact.
int gaFrontendData::getQuickRaceNumOpponents(bool traffic) const {
    return broker().getInt(traffic ? m_quickTrafficOpponents : m_quickOpponents);
}
void gaFrontendData::setQuickRaceNumOpponents(bool traffic, int v) {
    broker().setInt(traffic ? m_quickTrafficOpponents : m_quickOpponents, v);
}

// The argument counts from 0 while the key counts from 1: player 1 reads "Settings/Player2Name".
// Passing 2 reads the first player's name.
enString gaFrontendData::getPlayerName(int player) const { return copyOf(m_playerName[playerSlot(player)]); }
void gaFrontendData::setPlayerName(int player, const enString& v) { broker().setStringFrom(m_playerName[playerSlot(player)], v); }
enString gaFrontendData::getDriverName(int player) const { return copyOf(m_driverName[playerSlot(player)]); }
void gaFrontendData::setDriverName(int player, const enString& v) { broker().setStringFrom(m_driverName[playerSlot(player)], v); }
// Driver name and driver ID are independent keys; setting one does not update the other.
int gaFrontendData::getDriverID(int player) const { return broker().getInt(m_driverID[playerSlot(player)]); }
void gaFrontendData::setDriverID(int player, int v) { broker().setInt(m_driverID[playerSlot(player)], v); }
int gaFrontendData::getGearbox(int player) const { return broker().getInt(m_gearbox[playerSlot(player)]); }
void gaFrontendData::setGearbox(int player, int v) { broker().setInt(m_gearbox[playerSlot(player)], v); }

int gaFrontendData::getDifficulty() const { return broker().getInt(m_difficulty); }
void gaFrontendData::setDifficulty(int v) { broker().setInt(m_difficulty, v); }
// Turns the difficulty level into the factor stored for it: level 3 reads
// "Settings/DifficultyHard". A level outside 1 to 4, such as -1 or 5, uses the very easy factor,
// so a bad setting cannot index past the five keys.
float gaFrontendData::getDifficultyFactor() const {
    const int level = getDifficulty();
    return broker().getFloat(m_difficultyFactor[level >= 1 && level <= 4 ? level : 0]);
}
// An attract race reports handling 0 whatever the player chose. The stored setting is not changed,
// so it applies again once gaAttractModeAI clears the attract key.
int32_t gaFrontendData::getHandling() const { return broker().getBool(m_attractMode) ? 0 : broker().getInt(m_handling); }
int gaFrontendData::getSpeedUnits() const { return broker().getInt(m_speedUnits); }

int gaFrontendData::getCurrentSavedGame() const { return broker().getInt(m_currentSavedGame); }
// Stored without a range check; the slot accessors below do the checking when the number is passed
// to them.
void gaFrontendData::setCurrentSavedGame(int v) { broker().setInt(m_currentSavedGame, v); }
bool gaFrontendData::getSavedGameValid(int slot) const {
    const int at = savedSlot(slot);
    // The index test must come first: for a refused slot it stops the evaluation before the key
    // array is read at -1. Such a slot simply counts as not valid.
    return at >= 0 && broker().getBool(m_savedValid[at]);
}
void gaFrontendData::setSavedGameValid(int slot, bool v) {
    // A refused slot, such as 7, is ignored without a message. The other saved-game setters do the
    // same.
    if (const int at = savedSlot(slot); at >= 0) broker().setBool(m_savedValid[at], v);
}
enString gaFrontendData::getSavedGameName(int slot) const {
    const int at = savedSlot(slot);
    // A refused slot gets a fixed string and the broker is not asked, so check the slot with
    // getSavedGameValid before relying on the name.
    return at >= 0 ? copyOf(m_savedName[at]) : enString("");
}
void gaFrontendData::setSavedGameName(int slot, const enString& v) {
    if (const int at = savedSlot(slot); at >= 0) broker().setStringFrom(m_savedName[at], v);
}
// Percentage and day time are stored as finished text, so the caller does the formatting.
void gaFrontendData::setSavedGamePercentage(int slot, const enString& v) {
    if (const int at = savedSlot(slot); at >= 0) broker().setStringFrom(m_savedPercentage[at], v);
}
void gaFrontendData::setSavedGameDayTime(int slot, const enString& v) {
    if (const int at = savedSlot(slot); at >= 0) broker().setStringFrom(m_savedDayTime[at], v);
}

// Null for an index outside the list, so test the result before using it. Otherwise it points to a
// constant string that must not be freed.
const char* gaFrontendData::upgradeCarName(int car) { return carInRange(car) ? kUpgradeCars[car] : nullptr; }
// An unknown car gives 0, which looks the same as a car with no points; upgradeCarName can tell
// the two apart.
int gaFrontendData::getUpgradePoints(int car) const { return carInRange(car) ? broker().getInt(m_upgrades[car].points) : 0; }
int gaFrontendData::getUpgradeLevel(int car) const { return carInRange(car) ? broker().getInt(m_upgrades[car].level) : 0; }
// Next level and points to it are read from their own keys, not worked out from the current points
// and level. Code that changes a car's points or level has to update them as well.
int gaFrontendData::getNextUpgradeLevel(int car) const {
    return carInRange(car) ? broker().getInt(m_upgrades[car].nextLevel) : 0;
}
int gaFrontendData::getPointsToNextLevel(int car) const {
    return carInRange(car) ? broker().getInt(m_upgrades[car].pointsToNext) : 0;
}
// This key and the two after it name no car, so they hold one value for the whole game, not one
// per car.
int gaFrontendData::getRecentUpgradePoints() const { return broker().getInt(m_recentPoints); }
int gaFrontendData::getPreviousBestPos() const { return broker().getInt(m_previousBestPos); }
int gaFrontendData::getLevelUpgraded() const { return broker().getInt(m_levelUpgraded); }
void gaFrontendData::setLevelUpgraded(int v) { broker().setInt(m_levelUpgraded, v); }

// Reading an unlock value does not clear it; it stays as it is until something writes the key
// again.
bool gaFrontendData::getUnlockShowTrophy() const { return broker().getBool(m_unlockShowTrophy); }
void gaFrontendData::setUnlockShowTrophy(bool v) { broker().setBool(m_unlockShowTrophy, v); }
bool gaFrontendData::getUnlockShowUpgrade() const { return broker().getBool(m_unlockShowUpgrade); }
void gaFrontendData::setUnlockShowUpgrade(bool v) { broker().setBool(m_unlockShowUpgrade, v); }
// An integer, unlike the two show flags above it, so keep to getInt and setInt for this key.
int gaFrontendData::getUnlockShowBonusFMV() const { return broker().getInt(m_unlockShowBonusFMV); }
void gaFrontendData::setUnlockShowBonusFMV(int v) { broker().setInt(m_unlockShowBonusFMV, v); }
int gaFrontendData::getUnlockCarEra() const { return broker().getInt(m_unlockCarEra); }
void gaFrontendData::setUnlockCarEra(int v) { broker().setInt(m_unlockCarEra, v); }
int gaFrontendData::getUnlockColour() const { return broker().getInt(m_unlockColour); }
void gaFrontendData::setUnlockColour(int v) { broker().setInt(m_unlockColour, v); }
int gaFrontendData::getUnlockMode() const { return broker().getInt(m_unlockMode); }
void gaFrontendData::setUnlockMode(int v) { broker().setInt(m_unlockMode, v); }
bool gaFrontendData::getUnlockQuickRace() const { return broker().getBool(m_unlockQuickRace); }
void gaFrontendData::setUnlockQuickRace(bool v) { broker().setBool(m_unlockQuickRace, v); }
bool gaFrontendData::getUnlockSplitScreenRace() const { return broker().getBool(m_unlockSplitScreenRace); }
void gaFrontendData::setUnlockSplitScreenRace(bool v) { broker().setBool(m_unlockSplitScreenRace, v); }
// A separate key from "Frontend/ReturnScreen": setReturnScreen has no effect on the value read
// here.
int gaFrontendData::getUnlockReturnScreen() const { return broker().getInt(m_unlockReturnScreen); }
