// gaFEScreenToolTrackSelectAI: the choice lists, the race they set up and the way back.
#include "game/frontend/gaFEScreenToolTrackSelectAI.h"

#include <initializer_list>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaNetworkCountdown.h"

using namespace gaFEScreenHelpers;

// Builds a race from rows picked in several lists. start fills the lists and restores each row
// from its "Last" key; setUpRace turns the rows into a race name, laps, mode and model types, then
// stores them in the "Last" keys again. Outside a network game this happens when a choice is
// confirmed, in a network game on every tick that is not fading. The mode read from gaFrontendData
// decides which layouts, lap rows and way back apply.
const char* const gaFEScreenToolTrackSelectAI::kTrackNames[kTracks] = {
    "airfield", "beach",     "city-oval", "gateway-oval", "gold-mine", "meteor-crater", "ranch",
    "rock-bridge", "truck-stop", "roadrace1", "roadrace2", "roadrace3", "roadrace4", "roadrace5"};

namespace {
constexpr int32_t kNetworkMode = 10, kSplitMode = 11;
constexpr int32_t kNetworkGames = 14, kMultiplayerSelect = 13, kMainMenu = 5, kEraSelect = 20;
constexpr int32_t kFirstRoadRace = 9;  // the road races take no layout suffix and run with traffic
const char* const kLayoutSuffix[4] = {"_CF1", "_CF2", "_CF3", "_CF4"};
const char* const kNetworkLayoutSuffix[4] = {"_CF1", "_CF2", "_CF1_REV", "_CF2_REV"};
// Indexed by the opponents row, so it must match the order of the words listed in start: row 3, "6
// cars", gives 6.
constexpr int32_t kCarsForRow[5] = {1, 2, 4, 6, 8};
// Indexed by the finish row, and not in mode order: row 1, the time limit, gives mode 2 and row 2
// gives mode 1.
constexpr int32_t kModeForFinishRow[3] = {0, 2, 1};

// One choice of the screen: its list, its row key and the key that keeps the row for the next visit.
struct Choice {
    enName list, choice, last;
};
enName key(const char* what, const char* suffix) { return enName::fromString(enString((std::string("Frontend/ToolTrackSelect/") + what + suffix).c_str())); }
// For "Track" the three keys end in TrackList, Track and LastTrack, all under
// Frontend/ToolTrackSelect/.
Choice choice(const char* what) { return {key(what, "List"), key(what, ""), key((std::string("Last") + what).c_str(), "")}; }
const Choice& track() { static const Choice c = choice("Track"); return c; }
const Choice& config() { static const Choice c = choice("Config"); return c; }
const Choice& opponents() { static const Choice c = choice("Opponents"); return c; }
const Choice& laps() { static const Choice c = choice("NumLaps"); return c; }
const Choice& finish() { static const Choice c = choice("FinishType"); return c; }
const Choice& trackModel() { static const Choice c = choice("TrackModelType"); return c; }
const Choice& carModel() { static const Choice c = choice("CarModelType"); return c; }
// The loops in start and setUpRace run over this table, so a choice left out of it would be
// neither restored nor remembered.
const Choice* const kChoices[] = {&track(), &config(), &opponents(), &laps(), &finish(), &trackModel(), &carModel()};

enStringList* listOf(std::initializer_list<const char*> rows) {
    auto* list = new enStringList();
    for (const char* r : rows) list->push_back(enString(r));
    return list;
}
// Both ends are included: first 0 and last 3 give four rows.
enStringList* textList(int32_t group, int32_t first, int32_t last) {
    auto* list = new enStringList();
    for (int32_t id = first; id <= last; ++id) list->push_back(enString(gaLocal::instance().text(group, id)));
    return list;
}

bool networkGame() { return gaFrontendData::instance().getMode() == kNetworkMode; }
int32_t row(const Choice& c) { return enBroker::instance().getInt(c.choice); }
}  // namespace

void gaFEScreenToolTrackSelectAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enUIState::instance().setActive(1);
    enBroker& b = enBroker::instance();
    b.setBool(enName("Frontend/Network/SessionLost"), false);
    gaRaceData::instance().setNetworkSelectedScreen(2);
    gaNetworkCountdown::instance().attach(base.get(), true);

    auto* trackList = new enStringList();
    for (const char* name : kTrackNames) trackList->push_back(enString(name));
    b.setStringList(track().list, trackList);
    b.setStringList(config().list, listOf({"CF1", "CF2", "CF1 REV", "CF2 REV"}));
    // The opponent counts of the tool menus, as words: the car counts 1, 2, 4, 6 and 8.
    b.setStringList(opponents().list, listOf({"1 car", "2 cars", "4 cars", "6 cars", "8 cars"}));
    // A network game leaves out text 0, so its row 0 shows text 1. setUpRace makes up for this
    // shift when it turns the row into laps.
    b.setStringList(laps().list, textList(120, networkGame() ? 1 : 0, 3));
    b.setStringList(finish().list, listOf({"player crosses line", "player crosses line (time limit)", "winner crosses line"}));
    b.setStringList(trackModel().list, listOf({"ps2 track", "xbox track"}));
    b.setStringList(carModel().list, listOf({"ps2 cars", "xbox cars"}));
    b.setStringList(enName("Frontend/ToolTrackSelect/UpgradeList"), listOf({"None"}));
    for (const Choice* c : kChoices) b.setInt(c->choice, b.getInt(c->last));
}

// Rows are read from the broker, not from members, which lets this be static. The network test
// comes first because the other branch may write a new mode.
void gaFEScreenToolTrackSelectAI::setUpRace() {
    enBroker& b = enBroker::instance();
    gaRaceData& race = gaRaceData::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    const int32_t trackRow = row(track());
    const int32_t layout = row(config());
    // A row outside the table falls back to the first track, and roadRace is then false, so that
    // track still gets a layout suffix.
    const char* trackName = trackRow >= 0 && trackRow < kTracks ? kTrackNames[trackRow] : kTrackNames[0];
    const bool roadRace = trackRow >= kFirstRoadRace && trackRow < kTracks;
    std::string name = std::string("Race/") + trackName;
    if (networkGame()) {
        // In a network game: the reversed layouts and laps one more than the row (no "no finish" row).
        if (!roadRace && layout >= 0 && layout < 4) name += kNetworkLayoutSuffix[layout];
        race.setNumLaps(row(laps()) + 1);
    } else {
        if (!roadRace && layout >= 0 && layout < 4) name += kLayoutSuffix[layout];
        const int32_t opponentRow = row(opponents());
        b.setInt(enName("Debug/NumCars"), opponentRow >= 0 && opponentRow < 5 ? kCarsForRow[opponentRow] : 1);
        const int32_t lapRow = row(laps());
        // Row 0 is the entry without a finish and is passed as -1; rows 1 to 3 are the lap count
        // itself.
        race.setNumLaps(lapRow == 0 ? -1 : lapRow);
        const int32_t finishRow = row(finish());
        // A finish row outside the list leaves the mode as it was.
        if (finishRow >= 0 && finishRow < 3) fe.setMode(kModeForFinishRow[finishRow]);
    }
    if (roadRace) race.setUsingTraffic(true);
    race.setRaceName(enString(name.c_str()));
    race.setRaceNameID(enString(name.c_str()));
    fe.setTrackModelType(row(trackModel()));
    fe.setCarModelType(row(carModel()));
    b.setString(enName("Frontend/ArcadeTrackSelect/EraDisplayText"), "");
    for (const Choice* c : kChoices) setIntKept(c->last, b.getInt(c->choice));
}

void gaFEScreenToolTrackSelectAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    const bool network = networkGame();
    if (network) {
        gaNetworkCountdown& countdown = gaNetworkCountdown::instance();
        // The countdown is stepped here only while the Xbox Live key is off.
        if (!enBroker::instance().getBool(enName("Network/XboxLive/Enabled"))) countdown.update();
        // During the fade the rest of the tick is skipped, so neither the race data nor the screen
        // can change.
        if (countdown.updateFade()) return;
        // Run every tick so that the race data follows the rows without waiting for a confirmation
        // on this screen.
        setUpRace();
    }
    const int32_t result = base->readButtonInput(true);
    if (result == gaFEScreenBase::kBack) {
        const int32_t mode = gaFrontendData::instance().getMode();
        // Back leads to screen 14 from a network game, 13 from split screen and 5 otherwise.
        base->setNextScreen(network ? kNetworkGames : mode == kSplitMode ? kMultiplayerSelect : kMainMenu);
    } else if (result >= 1 && result <= 8) {
        setUpRace();
        base->setNextScreen(kEraSelect);
    }
}
