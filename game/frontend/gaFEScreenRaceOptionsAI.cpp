// gaFEScreenRaceOptionsAI: the lap and opponents lists, the network countdown and the choices written.
#include "game/frontend/gaFEScreenRaceOptionsAI.h"

#include <algorithm>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaRaceLaunch.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"
#include "game/ui/gaNetworkCountdown.h"

using namespace gaFEScreenHelpers;

namespace {
// Fills the lap and opponents lists when the screen starts, then waits for a button result and
// turns it into race settings and a next screen. The chosen rows travel through broker keys: start
// writes the list and the initial index, and update reads the index back on acceptance. The mode
// from gaFrontendData decides the list lengths, whether opponents are offered and where the screen
// leads. In network mode the countdown runs ahead of the input and can end the tick before a
// button is read.
const enName kLapsList("Frontend/RaceOptions/NumLapsList");
const enName kLaps("Frontend/RaceOptions/NumLaps");
const enName kOpponentsList("Frontend/RaceOptions/NumOpponentsList");
const enName kOpponents("Frontend/RaceOptions/NumOpponents");
constexpr int32_t kQuickRace = 0, kNetwork = 10, kSplitScreen = 11;
constexpr int32_t kNetworkEntries = 5, kEntries = 8;
constexpr int32_t kEraSelect = 20, kNetworkHost = 15, kTrackSelect = 7, kNetworkGames = 14;

// Both ends are included, so ids 3 to 5 give three entries; a last below first gives an empty
// list.
enStringList* textList(int32_t group, int32_t first, int32_t last) {
    auto* list = new enStringList();
    for (int32_t id = first; id <= last; ++id) list->push_back(enString(gaLocal::instance().text(group, id)));
    return list;
}

/// An index into a list of `count` entries; stored values past either end show the nearest entry.
int32_t entryOf(int32_t value, int32_t count) { return std::clamp(value, 0, count - 1); }
}  // namespace

gaFEScreenRaceOptionsAI::~gaFEScreenRaceOptionsAI() {
    enEggManager::instance().killGroup(2);
    // The countdown outlives every screen: a screen it still held would be told to change after its end.
    gaNetworkCountdown& countdown = gaNetworkCountdown::instance();
    // The pointer is compared first, so a screen that has attached itself since then keeps its
    // hold on the countdown. This runs before the base member is destroyed, while its address
    // still identifies this screen.
    if (base && countdown.owningScreen == base.get()) countdown.owningScreen = nullptr;
}

void gaFEScreenRaceOptionsAI::start(enEgg* egg) {
    base = std::make_unique<gaFEScreenBase>(kScreen);
    defaultActive(1);
    enBroker& b = enBroker::instance();
    gaFrontendData& fe = gaFrontendData::instance();
    gaRaceData& race = gaRaceData::instance();
    const int32_t mode = fe.getMode();
    const bool network = mode == kNetwork;
    const int32_t entries = network ? kNetworkEntries : kEntries;
    b.setStringList(kLapsList, textList(120, 1, entries));
    // The two sources count differently: the network value is a number of laps, the quick race
    // value is already a list index. Three network laps become entry 2, and 8 laps would give 7,
    // held to 4 in the five-entry list.
    b.setInt(kLaps, entryOf(network ? race.getNumLaps() - 1 : fe.getQuickRaceNumLaps(), entries));
    if (mode == kQuickRace) {
        const bool traffic = race.getUsingTraffic();
        // With traffic there is no "Maximum": a stored 2 shows as the last entry.
        const int32_t count = traffic ? 2 : 3;
        // The last id follows from the count: ids 3 and 4 with traffic, 3 to 5 without.
        b.setStringList(kOpponentsList, textList(28, 3, 2 + count));
        b.setInt(kOpponents, entryOf(fe.getQuickRaceNumOpponents(traffic), count));
    }
    if (gaFrontendMenuButtonManagerAI* manager = buttonManager()) {
        manager->setRowOffset(-125.0f, 0.0f, 0.0f);
        manager->addButton(enName("NumLaps"), true);
        if (mode == kQuickRace) manager->addButton(enName("NumOpponents"), true);
    }
    race.setNetworkSelectedScreen(2);
    // Done in every mode, although update drives the countdown in network mode alone; the
    // destructor undoes it.
    gaNetworkCountdown::instance().attach(base.get(), false);
    b.setBool(enUIState::keyMultistateChanged(), false);
    // Ahead of the menu rows, which take the tick's control code once they have moved the highlight.
    if (egg) egg->tickPriority = 4;
}

void gaFEScreenRaceOptionsAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    gaFrontendData& fe = gaFrontendData::instance();
    gaRaceData& race = gaRaceData::instance();
    const int32_t mode = fe.getMode();
    if (firstTick) {
        firstTick = false;
        if (mode != kQuickRace) enEggManager::instance().setGroupVisibility(2, 0, 0);
    }
    base->applyPendingScreen();
    // Once a next screen is set, no further input is read, so a second press cannot replace the
    // choice.
    if (base->hasNextScreen()) return;
    if (mode == kNetwork) {
        gaNetworkCountdown& countdown = gaNetworkCountdown::instance();
        // A lost session shows through the countdown.
        if (countdown.isSessionLost()) {
            // Leaving takes more than one tick while a fader lives: this tick kills it, and a
            // later tick that finds none sets the next screen.
            if (enEgg* fader = liveEntity("ScreenFader"))
                fader->kill();
            else
                base->setNextScreen(kNetworkGames);
            return;
        }
        countdown.update();
        if (countdown.updateFade()) return;
    }
    int32_t result = base->readButtonInput(true);
    // Automated runs accept the screen at once with the entries start has set, whatever the player
    // pressed.
    if (attractTest() || scriptedInput()) result = 1;
    if (result == gaFEScreenBase::kBack) {
        if (mode == kQuickRace || mode == kNetwork || mode == kSplitScreen) base->setNextScreen(kTrackSelect);
    } else if (result == 1 || result == 2) {
        enBroker& b = enBroker::instance();
        const int32_t entry = b.getInt(kLaps);
        // The race gets the lap count converted from the entry, while the front end keeps the
        // entry itself, which start uses as an index on the next visit.
        race.setNumLaps(quickRaceLapsOfEntry(entry));
        fe.setQuickRaceNumLaps(entry);
        fe.setQuickRaceNumOpponents(race.getUsingTraffic(), b.getInt(kOpponents));
        if (mode == kQuickRace || mode == kSplitScreen) base->setNextScreen(kEraSelect);
        if (mode == kNetwork) base->setNextScreen(kNetworkHost);
    }
}
