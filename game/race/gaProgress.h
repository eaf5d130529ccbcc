// The player's progress as the front end asks about it: opened and completed modes, cheats, bonus movies,
// trophies, race and lap records and the completion percentage. Every answer is a "Progress/" broker key.
#pragma once
#include <cstdint>

#include "engine/core/enName.h"
#include "engine/core/enString.h"

class gaProgress {
public:
    static constexpr int kModeCount = 9;
    static constexpr int kCheatCount = 7;
    static constexpr int kBonusFMVCount = 23;
    static constexpr int kTrophyCount = 31;
    static constexpr int kRaceCount = 120;  // every race the percentage scores

    /// Made on first use.
    static gaProgress& instance();

    /// The name tables; null outside each table.
    static const char* modeName(int index);
    static const char* cheatName(int index);
    static const char* bonusFMVName(int index);
    static const char* trophyName(int index);
    /// The scored races' keys in group order ("ArcadeTracks/C1/Race1" first); null outside 0..119.
    const char* raceKey(int index) const;

    // An index outside its table answers false and sets nothing.
    bool isModeOpened(int mode) const;
    bool isModeCompleted(int mode) const;
    bool areAllModesCompleted() const;
    void setCheatEnabled(int cheat, bool on);
    bool isCheatEnabled(int cheat) const;
    void setBonusFMVUnlocked(int movie, bool on);
    bool isBonusFMVUnlocked(int movie) const;
    bool isTrophyWon(int trophy) const;
    void setTrophyJustWon(int trophy, bool on);
    bool isTrophyJustWon(int trophy) const;

    /// Into the race's "Progress/" record (lap or race record); nothing in network mode or when the record
    /// is missing.
    void setRaceRecord(const char* raceKey, float time, const char* player, const char* car, bool lap);
    /// In network mode true with 9999.0 and empty names; a missing record answers false with 0.0, "Name Error"
    /// and "Car Name Error".
    bool getRaceRecord(const char* raceKey, float& time, enString& player, enString& car, bool lap) const;
    /// 0 to 100: the scored races, plus a bonus when every mode is completed.
    float getCompletionPercentage() const;

private:
    gaProgress();

    enName m_opened[kModeCount], m_completed[kModeCount], m_cheats[kCheatCount], m_movies[kBonusFMVCount],
        m_won[kTrophyCount], m_justWon[kTrophyCount];
    enString m_raceKeys[kRaceCount];
    enName m_raceNames[kRaceCount], m_recordNames[kRaceCount];
};
