// gaProgress: the name tables, the keys built from them once, the race records and the completion score.
#include "game/race/gaProgress.h"

#include <cstdio>
#include <string>

#include "engine/core/enBroker.h"
#include "game/race/gaFrontendData.h"
#include "game/ui/gaFrontendTrackXmlData.h"
#include "gaPhysicsManager/gaProgressRaceXmlData.h"

namespace {
// The Network entry in the numbering of gaFrontendData::getMode(), which is not the numbering of
// kModes below.
constexpr int kNetworkMode = 10;
constexpr float kNetworkRecordTime = 9999.0f;
constexpr int kAllModesBonus = 8;

// The position is the mode index taken by isModeOpened() and isModeCompleted(), and it differs
// from gaFrontendData's mode number: 4 is HotLap here but CareerPro there. The text becomes part
// of a broker key, so renaming an entry cuts it off from flags stored under the old name.
const char* const kModes[gaProgress::kModeCount] = {"ArcadeAmateur", "ArcadePro",  "CareerAmateur",
                                                    "CareerPro",     "HotLap",     "CustomTrel",
                                                    "CircuitEndurance", "Route66", "MotherRoad"};
const char* const kCheats[gaProgress::kCheatCount] = {"UnlockCars",       "UnlockAllRaces", "UnlockAllModes",
                                                      "UnlockAllColours", "UnlockChrome",   "UnlockFMVs",
                                                      "UnlockAll"};
// The count constant must match the list. If it were larger, the remaining entries would be null
// and the constructor would append a null pointer to a string.
const char* const kMovies[gaProgress::kBonusFMVCount] = {
    "ArcadeC1",         "ArcadeC2",          "ArcadeC3",         "ArcadeC4",          "ArcadeC5",
    "CareerC1",         "CareerC2",          "CareerC3",         "CareerC4",          "CareerC5",
    "HotLap",           "CustomTrel",        "CircuitEndurance", "Route66Checkpoint", "MotherRoadEndurance",
    "ArcadeProC1",      "ArcadeProC3",       "ArcadeProC4",      "ArcadeProC5",       "CareerProClassic",
    "CareerProStreet",  "CareerProRacing",   "GameComplete"};
const char* const kTrophies[gaProgress::kTrophyCount] = {
    "Arcade_C1_Amateur",    "Arcade_C2_Amateur",  "Arcade_C3_Amateur",     "Arcade_C4_Amateur",
    "Arcade_C5_Amateur",    "Arcade_Amateur",     "Arcade_C1_Pro",         "Arcade_C3_Pro",
    "Arcade_C4_Pro",        "Arcade_C5_Pro",      "Arcade_Pro",            "C1_Career_Amateur",
    "C2_Career_Amateur",    "C3_Career_Amateur",  "C4_Career_Amateur",     "C5_Career_Amateur",
    "Career_Amateur",       "Career_Pro_Classic", "Career_Pro_Racing",     "Career_Pro_Street",
    "Career_Pro",           "HotLap_Challenge",   "CustomTrel_Challenge",  "Circuit_Endurance",
    "Route66_Challenge",    "Mother_Road_C2",     "Mother_Road_C3",        "Mother_Road_C4",
    "Mother_Road_C5",       "Special_Modes",      "All_Complete"};

/// One scored race group: its key pattern (eras, then races), points for a win and for a placing (0: wins
/// only), and whether its races need their track record to score.
struct Group {
    const char* format;  // with the era first when firstEra > 0
    int firstEra, lastEra, races;
    int win, placing;
    bool trackRecord;
};
// The rows expand to 25, 20, 23, 16, 5, 5, 5, 5 and 16 races, 120 in all, and winning them all
// gives 992 points. With the bonus of 8 the maximum is 1000, so one point is 0.1 percent; changing
// a row shifts that scale. Row order also fixes the race indices, and the per-race arrays must
// have room for the total.
const Group kGroups[] = {
    {"ArcadeTracks/C%d/Race%d", 1, 5, 5, 6, 4, true},
    {"ArcadeProTracks/C%d/Race%d", 2, 5, 5, 8, 6, true},
    {"CareerTracks/Race%d", 0, 0, 23, 6, 4, true},
    {"CareerProTracks/Race%d", 0, 0, 16, 8, 6, true},
    {"HotLapTracks/Race%d", 0, 0, 5, 11, 0, false},
    {"CustomTrelTracks/Race%d", 0, 0, 5, 11, 0, false},
    {"CircuitEnduranceTracks/Race%d", 0, 0, 5, 15, 15, true},
    {"Route66Tracks/Race%d", 0, 0, 5, 11, 0, false},
    {"MotherRoadTracks/Race%d", 0, 0, 16, 11, 0, false},
};

enName prefixed(const char* prefix, const char* name) { return enName((std::string(prefix) + name).c_str()); }

// N is deduced from the table itself, so the bound follows its declared size; an index outside it
// gives null.
template <int N> const char* entry(const char* const (&table)[N], int i) { return i >= 0 && i < N ? table[i] : nullptr; }

bool readFlag(const enName* keys, int count, int i) {
    // The range test comes first, so a bad index reads as false without touching the key array.
    return i >= 0 && i < count && enBroker::instance().getBool(keys[i]);
}
void writeFlag(const enName* keys, int count, int i, bool on) {
    if (i >= 0 && i < count) enBroker::instance().setBool(keys[i], on);
}

const enName kProgressRecordClass(gaProgressRaceXmlData::kClassName);
const enName kTrackRecordClass("gaFrontendTrackXmlData");

// The type name is compared before the static_cast, because the cast itself checks nothing. A
// missing object and one of another class both come back as null, which callers treat as no
// record.
gaProgressRaceXmlData* progressRecord(enName key) {
    enXmlData* held = enBroker::instance().getObject(key, kProgressRecordClass);
    return held && held->typeName == kProgressRecordClass ? static_cast<gaProgressRaceXmlData*>(held) : nullptr;
}
const gaFrontendTrackXmlData* trackRecord(enName key) {
    enXmlData* held = enBroker::instance().getObject(key, kTrackRecordClass);
    return held && held->typeName == kTrackRecordClass ? static_cast<const gaFrontendTrackXmlData*>(held) : nullptr;
}
// The progress record sits under the race key with "Progress/" in front, while the track record
// uses the bare race key. A null key becomes just "Progress/".
enName recordKey(const char* raceKey) { return prefixed("Progress/", raceKey ? raceKey : ""); }
bool networkMode() { return gaFrontendData::instance().getMode() == kNetworkMode; }
const char* nameText(enName name) {
    const char* t = name.isNull() ? nullptr : name.text();
    return t ? t : "";
}
// Empty or null text is stored as the null name, and nameText() turns that back into empty text,
// so the pair round-trips.
enName nameOf(const char* text) { return text && *text ? enName(text) : enName(); }
}  // namespace

gaProgress& gaProgress::instance() {
    static gaProgress progress;
    return progress;
}

gaProgress::gaProgress() {
    for (int i = 0; i < kModeCount; ++i) {
        m_opened[i] = prefixed("Progress/OpenedModes/", kModes[i]);
        m_completed[i] = prefixed("Progress/CompletedModes/", kModes[i]);
    }
    for (int i = 0; i < kCheatCount; ++i) m_cheats[i] = prefixed("Progress/Cheats/", kCheats[i]);
    for (int i = 0; i < kBonusFMVCount; ++i) m_movies[i] = prefixed("Progress/BonusFMVUnlocked/", kMovies[i]);
    for (int i = 0; i < kTrophyCount; ++i) {
        m_won[i] = prefixed("Progress/TrophyWon/", kTrophies[i]);
        m_justWon[i] = prefixed("Progress/TrophyJustWon/", kTrophies[i]);
    }
    // n runs on across all groups, giving every race one flat index: ArcadeTracks/C1/Race1 is 0,
    // ArcadeProTracks/C2/Race1 is 25 and CareerTracks/Race1 is 45. getCompletionPercentage()
    // counts in the same order, so the two loops must change together.
    int n = 0;
    for (const Group& g : kGroups) {
        // Groups without eras have 0 for both bounds, so this loop still runs once for them.
        for (int era = g.firstEra; era <= g.lastEra; ++era) {
            for (int race = 1; race <= g.races; ++race) {
                char key[64];
                // Patterns without an era hold a single %d; passing the era to them would print 0
                // as the race number.
                if (g.firstEra > 0)
                    std::snprintf(key, sizeof key, g.format, era, race);
                else
                    std::snprintf(key, sizeof key, g.format, race);
                m_raceKeys[n].assign(key);
                m_raceNames[n] = enName(key);
                m_recordNames[n] = recordKey(key);
                ++n;
            }
        }
    }
}

const char* gaProgress::modeName(int index) { return entry(kModes, index); }
const char* gaProgress::cheatName(int index) { return entry(kCheats, index); }
const char* gaProgress::bonusFMVName(int index) { return entry(kMovies, index); }
const char* gaProgress::trophyName(int index) { return entry(kTrophies, index); }
const char* gaProgress::raceKey(int index) const { return index >= 0 && index < kRaceCount ? m_raceKeys[index].c_str() : nullptr; }

bool gaProgress::isModeOpened(int mode) const { return readFlag(m_opened, kModeCount, mode); }
bool gaProgress::isModeCompleted(int mode) const { return readFlag(m_completed, kModeCount, mode); }
bool gaProgress::areAllModesCompleted() const {
    for (int i = 0; i < kModeCount; ++i)
        if (!isModeCompleted(i)) return false;
    return true;
}
void gaProgress::setCheatEnabled(int cheat, bool on) { writeFlag(m_cheats, kCheatCount, cheat, on); }
bool gaProgress::isCheatEnabled(int cheat) const { return readFlag(m_cheats, kCheatCount, cheat); }
void gaProgress::setBonusFMVUnlocked(int movie, bool on) { writeFlag(m_movies, kBonusFMVCount, movie, on); }
bool gaProgress::isBonusFMVUnlocked(int movie) const { return readFlag(m_movies, kBonusFMVCount, movie); }
bool gaProgress::isTrophyWon(int trophy) const { return readFlag(m_won, kTrophyCount, trophy); }
void gaProgress::setTrophyJustWon(int trophy, bool on) { writeFlag(m_justWon, kTrophyCount, trophy, on); }
bool gaProgress::isTrophyJustWon(int trophy) const { return readFlag(m_justWon, kTrophyCount, trophy); }

void gaProgress::setRaceRecord(const char* raceKey, float time, const char* player, const char* car, bool lap) {
    // Network races leave the stored records untouched, matching getRaceRecord(), which does not
    // read them in that mode.
    if (networkMode()) return;
    gaProgressRaceXmlData* record = progressRecord(recordKey(raceKey));
    if (!record) return;
    if (lap) {
        // The record held by the broker is changed in place. The new time is not compared with the
        // old one, so the caller must already know that it is a record.
        record->lapRecordTime = time;
        record->lapRecordPlayer = nameOf(player);
        record->lapRecordCar = nameOf(car);
    } else {
        record->raceRecordTime = time;
        record->raceRecordPlayer = nameOf(player);
        record->raceRecordCar = nameOf(car);
    }
}

bool gaProgress::getRaceRecord(const char* raceKey, float& time, enString& player, enString& car, bool lap) const {
    // This counts as success: the caller gets true, a time of 9999 and empty names, whatever the
    // race key.
    if (networkMode()) {
        time = kNetworkRecordTime;
        player.assign("");
        car.assign("");
        return true;
    }
    const gaProgressRaceXmlData* record = progressRecord(recordKey(raceKey));
    // The outputs are filled on failure too, so a caller that ignores the result shows these texts
    // rather than stale values.
    if (!record) {
        time = 0.0f;
        player.assign("Name Error");
        car.assign("Car Name Error");
        return false;
    }
    time = lap ? record->lapRecordTime : record->raceRecordTime;
    player.assign(nameText(lap ? record->lapRecordPlayer : record->raceRecordPlayer));
    car.assign(nameText(lap ? record->lapRecordCar : record->raceRecordCar));
    return true;
}

float gaProgress::getCompletionPercentage() const {
    int points = 0, maximum = 0, n = 0;
    for (const Group& g : kGroups) {
        // Eras times races: 1 to 5 with 5 races gives 25, and 0 to 0 with 23 races gives 23.
        const int count = (g.lastEra - g.firstEra + 1) * g.races;
        for (int i = 0; i < count; ++i, ++n) {
            // The maximum grows before the record is looked up, so a race without a record still
            // counts as unearned points. The continue statements below still advance n, keeping it
            // in step with the key arrays.
            maximum += g.win;
            const gaProgressRaceXmlData* record = progressRecord(m_recordNames[n]);
            if (!record) continue;
            int required = 0;
            if (g.trackRecord) {
                const gaFrontendTrackXmlData* track = trackRecord(m_raceNames[n]);
                // In groups that need the track record, even a win scores nothing without it.
                if (!track) continue;
                required = track->positionToProgress;
            }
            // With positionToProgress at 3, an ArcadeTracks race gives 6 points for first, 4 for
            // second or third and none for fourth. A best position of 0 matches neither branch and
            // scores nothing.
            const int best = record->bestPosition;
            if (best == 1)
                points += g.win;
            else if (g.placing > 0 && best >= 2 && best <= required)
                points += g.placing;
        }
    }
    const int bonus = areAllModesCompleted() ? kAllModesBonus : 0;
    // Converting to float first avoids integer division, which would give 0 until everything was
    // complete. The bonus in the divisor also keeps it above zero. A single ArcadeProTracks win
    // gives 8 / 1000, or 0.8 percent.
    return float(points + bonus) / float(maximum + kAllModesBonus) * 100.0f;
}
