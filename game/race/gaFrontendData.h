// The front-end key table: one pre-interned broker key per piece of state the front end, the race
// flow, the HUD and the computer drivers share outside a single race, each with a typed getter and
// setter. It holds no values: they live in the broker and are saved with the settings like any key.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"
#include "engine/core/enString.h"

class gaFrontendData {
public:
    static constexpr int kUpgradeCarCount = 8;
    static constexpr int kSavedGameSlots = 4;  // 0..3, and slot -1 for the game in use

    /// Made on first use; interns every key and writes no value.
    static gaFrontendData& instance();

    // Front-end state. A key that holds nothing reads false, 0, 0.0 or the empty text.
    bool getActive() const;
    void setActive(bool v);
    bool getRunning() const;
    void setRunning(bool v);
    bool getOutputRaceData() const;
    void setOutputRaceData(bool v);
    int getReturnScreen() const;
    void setReturnScreen(int v);
    int getReturnScreenQuit() const;
    void setReturnScreenQuit(int v);
    int getReturnScreenRaceComplete() const;
    void setReturnScreenRaceComplete(int v);
    int getReturnScreenReplay() const;
    void setReturnScreenReplay(int v);
    /// 0..14: QuickRace, Arcade, ArcadePro, Career, CareerPro, CircuitEndurance, HotLap, CustomTrel,
    /// Route66Checkpoint, MotherRoadEndurance, Network, SplitScreen, Attract, Test, E3Demo.
    int getMode() const;
    void setMode(int v);
    bool getReplay() const;
    void setReplay(bool v);
    bool getShowDynamicRaceResults() const;
    void setShowDynamicRaceResults(bool v);
    bool getControllerRemoved() const;
    void setControllerRemoved(bool v);
    bool getGameComplete() const;
    void setGameComplete(bool v);
    int getMaxCars() const;
    int getTrackModelType() const;
    void setTrackModelType(int v);
    void setCarModelType(int v);
    int getHudType() const;
    /// Stores the name's text.
    void setCarModel(enName model);
    /// The name of the stored text; the empty text's name when none is stored.
    enName getDisabledCarModel() const;

    // Sound and quick race.
    float getMusicVolume() const;
    void setMusicVolume(float v);
    float getSfxVolume() const;
    /// Any value of 0.15 or less is stored as 0: the quietest steps are silence.
    void setSfxVolume(float v);
    float getEngineVolume() const;
    void setEngineVolume(float v);
    int getQuickRaceNumLaps() const;
    void setQuickRaceNumLaps(int v);
    /// With traffic and without it the opponents are kept apart.
    int getQuickRaceNumOpponents(bool traffic) const;
    void setQuickRaceNumOpponents(bool traffic, int v);

    // Player settings: player 1 selects the second player's key, every other index the first's.
    enString getPlayerName(int player) const;
    void setPlayerName(int player, const enString& v);
    enString getDriverName(int player) const;
    void setDriverName(int player, const enString& v);
    int getDriverID(int player) const;
    void setDriverID(int player, int v);
    int getGearbox(int player) const;
    void setGearbox(int player, int v);

    // Difficulty and handling.
    int getDifficulty() const;
    void setDifficulty(int v);
    /// Level 1 reads the Easy factor, 2 Medium, 3 Hard, 4 VeryHard, any other level VeryEasy.
    float getDifficultyFactor() const;
    /// "Settings/Handling", or 0 while "Race/AttractMode" is true.
    int32_t getHandling() const;
    /// 0 miles per hour, anything else kilometres per hour.
    int getSpeedUnits() const;

    // Saved-game slots 0..3 and -1. Setters ignore other slots; getters answer false or empty.
    int getCurrentSavedGame() const;
    void setCurrentSavedGame(int v);
    bool getSavedGameValid(int slot) const;
    void setSavedGameValid(int slot, bool v);
    enString getSavedGameName(int slot) const;
    void setSavedGameName(int slot, const enString& v);
    void setSavedGamePercentage(int slot, const enString& v);
    void setSavedGameDayTime(int slot, const enString& v);

    // Upgrades of the eight upgradeable cars; a car index outside 0..7 reads 0.
    /// The car's name in the "Upgrades/<name>/..." keys, or null outside 0..7.
    static const char* upgradeCarName(int car);
    int getUpgradePoints(int car) const;
    int getUpgradeLevel(int car) const;
    int getNextUpgradeLevel(int car) const;
    int getPointsToNextLevel(int car) const;
    int getRecentUpgradePoints() const;
    int getPreviousBestPos() const;
    int getLevelUpgraded() const;
    void setLevelUpgraded(int v);

    // Unlock announcements shown after a race.
    bool getUnlockShowTrophy() const;
    void setUnlockShowTrophy(bool v);
    bool getUnlockShowUpgrade() const;
    void setUnlockShowUpgrade(bool v);
    int getUnlockShowBonusFMV() const;
    void setUnlockShowBonusFMV(int v);
    int getUnlockCarEra() const;
    void setUnlockCarEra(int v);
    int getUnlockColour() const;
    void setUnlockColour(int v);
    int getUnlockMode() const;
    void setUnlockMode(int v);
    bool getUnlockQuickRace() const;
    void setUnlockQuickRace(bool v);
    bool getUnlockSplitScreenRace() const;
    void setUnlockSplitScreenRace(bool v);
    int getUnlockReturnScreen() const;

private:
    gaFrontendData();

    struct PerCar {
        enName points, level, nextLevel, pointsToNext;
    };

    enName m_active, m_running, m_outputRaceData, m_returnScreen, m_returnScreenQuit,
        m_returnScreenRaceComplete, m_returnScreenReplay, m_mode, m_replay, m_showDynamicRaceResults,
        m_controllerRemoved, m_gameComplete, m_maxCars, m_trackModelType, m_carModelType, m_hudType,
        m_carModel, m_carDisabled;
    enName m_musicVolume, m_sfxVolume, m_engineVolume, m_quickLaps, m_quickOpponents, m_quickTrafficOpponents;
    enName m_playerName[2], m_driverName[2], m_driverID[2], m_gearbox[2];
    enName m_difficulty, m_difficultyFactor[5], m_handling, m_attractMode, m_speedUnits;
    // Slots 0..3 at their index, slot -1 last.
    enName m_currentSavedGame, m_savedValid[kSavedGameSlots + 1], m_savedName[kSavedGameSlots + 1],
        m_savedPercentage[kSavedGameSlots + 1], m_savedDayTime[kSavedGameSlots + 1];
    PerCar m_upgrades[kUpgradeCarCount];
    enName m_recentPoints, m_previousBestPos, m_levelUpgraded;
    enName m_unlockShowTrophy, m_unlockShowUpgrade, m_unlockShowBonusFMV, m_unlockCarEra, m_unlockColour,
        m_unlockMode, m_unlockQuickRace, m_unlockSplitScreenRace, m_unlockReturnScreen;
};
