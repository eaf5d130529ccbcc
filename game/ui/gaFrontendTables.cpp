// gaFrontendTables: constant rows, and the player's keys built from the broker's player name.
#include "game/ui/gaFrontendTables.h"

#include <cstring>

#include "engine/core/enBroker.h"
#include "engine/core/enName.h"
#include "game/ui/gaCarPaintTable.h"

namespace {

// Answers the front end's questions from three sources. Cars and tracks come from constant rows
// found by index or by exact text, the two profile values live in the broker under keys built from
// player 1's name, and colour questions pass straight to the car paint table. The object itself
// holds no data, so a changed player name takes effect at the next call.
struct CarRow {
    const char* displayName;
    const char* name;
};
struct TrackRow {
    const char* displayName;
    const char* raceKey;
    float speedFactor;
};

// A row's position is the car's index, which carIndexByName() hands out, so reordering rows
// changes what a kept index means.
const CarRow kCars[gaFrontendTables::kCarCount] = {
    {"Junior", "Junior"},           {"Bull", "Bull"},       {"Crazy Bug", "CrazyBug"},
    {"Redneck", "Redneck"},         {"Desert Rider", "DesertRider"}, {"Army Man", "ArmyMan"},
    {"Project X", "ProjectX"},
};

// The last value multiplies a speed: a target of 100 becomes 90 on the first track and 130 on the
// fifth.
const TrackRow kTracks[gaFrontendTables::kTrackCount] = {
    {"Death Valley", "Race/track_1", 0.9f},  {"Area 51", "Race/track_2", 1.0f},
    {"Paradise Drop", "Race/track_3", 1.0f}, {"One Tequilla", "Race/track_4", 1.0f},
    {"Road Trip", "Race/track_5", 1.3f},     {"Time Trail", "Race/track_6", 1.0f},
    {"Gold Rush", "Race/track_7", 1.0f},
};

const enName kPlayer1Name("Settings/Player1Name");
const enName kOptionsGroup("options");

// Both ends are checked, so the -1 of a failed search can go straight into a row reader.
bool carRow(int i) { return i >= 0 && i < gaFrontendTables::kCarCount; }
bool trackRow(int i) { return i >= 0 && i < gaFrontendTables::kTrackCount; }

// "Sorn/<player 1's name>/<field>", appended rather than formatted so no name is too long.
enName playerKey(const char* field) {
    // Built anew at each call: with the name P1 and the field MaxRace the key is
    // "Sorn/P1/MaxRace".
    enString key("Sorn/");
    key.append(enBroker::instance().getString(kPlayer1Name)->c_str());
    key.append("/");
    key.append(field);
    return enName::fromString(key);
}

// Both setters go through here, so the two profile values get the same scope, save flag and group.
void setOptionsInt(enName key, int value) {
    enBroker& broker = enBroker::instance();
    broker.setInt(key, value);
    broker.setScope(key, 0);
    broker.setSaveWithOptions(key, true);
    broker.setGroup(key, kOptionsGroup);
}

}  // namespace

gaFrontendTables& gaFrontendTables::instance() {
    // Made on first use and never deleted, so it can still be called while other static objects
    // are being destroyed at exit.
    static gaFrontendTables* tables = new gaFrontendTables();
    return *tables;
}

enString gaFrontendTables::carDisplayName(int i) const { return enString(carRow(i) ? kCars[i].displayName : ""); }
enString gaFrontendTables::carName(int i) const { return enString(carRow(i) ? kCars[i].name : ""); }

// Searches the internal names, not the display names: "CrazyBug" gives 2, while "Crazy Bug" gives
// -1.
int gaFrontendTables::carIndexByName(const char* name) const {
    const char* text = name ? name : "";
    for (int i = 0; i < kCarCount; ++i)
        if (std::strcmp(kCars[i].name, text) == 0) return i;
    return -1;
}

enString gaFrontendTables::trackDisplayName(int i) const {
    return enString(trackRow(i) ? kTracks[i].displayName : "");
}
enString gaFrontendTables::trackKey(int i) const { return enString(trackRow(i) ? kTracks[i].raceKey : ""); }
// An index outside the table gives 0 and not a neutral 1, so a caller that multiplies by it must
// have a valid track.
float gaFrontendTables::trackSpeedFactor(int i) const { return trackRow(i) ? kTracks[i].speedFactor : 0.0f; }

// The whole key must match, with its "Race/" prefix: "Race/track_5" gives 4. Null and unknown keys
// give -1.
int gaFrontendTables::trackIndexByKey(const char* key) const {
    const char* text = key ? key : "";
    for (int i = 0; i < kTrackCount; ++i)
        if (std::strcmp(kTracks[i].raceKey, text) == 0) return i;
    return -1;
}

int gaFrontendTables::bonusScore() const { return enBroker::instance().getInt(playerKey("BonusScore")); }
int gaFrontendTables::maxRace() const { return enBroker::instance().getInt(playerKey("MaxRace")); }
void gaFrontendTables::setBonusScore(int value) { setOptionsInt(playerKey("BonusScore"), value); }
void gaFrontendTables::setMaxRace(int value) { setOptionsInt(playerKey("MaxRace"), value); }

// Colour indices belong to the paint table and have nothing to do with the car or track rows
// above.
int gaFrontendTables::colourCount() const { return gaCarPaintTable::instance().colourCount(); }
bool gaFrontendTables::colourRgb(int index, float out[4]) const { return gaCarPaintTable::instance().colourRgb(index, out); }
int gaFrontendTables::randomColour() const { return gaCarPaintTable::instance().randomColour(); }
