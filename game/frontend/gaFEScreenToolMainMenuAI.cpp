// gaFEScreenToolMainMenuAI: the twelve rows and where each leads.
#include "game/frontend/gaFEScreenToolMainMenuAI.h"

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"
#include "game/ui/gaFrontendMovie.h"

using namespace gaFEScreenHelpers;

// Turns a menu result into a screen change, a game mode or a quit request. start adds a button for
// each name, and update passes the result it reads to apply, which looks it up in kRows. Names and
// rows are matched by position alone, so both tables must keep the same order.
const char* const gaFEScreenToolMainMenuAI::kNames[kButtons] = {
    "ArcadeMode", "QuickRace", "CareerMode", "SpecialsMode", "Multiplayer", "Options",
    "LoadSave", "TrophyView", "DebugCarViewer", "DebugTrackSelect", "DebugAttractTest", "Quit"};

namespace {
constexpr int32_t kBackgroundMovie = 3;
constexpr int32_t kMultiplayerResult = 5;
// Where each result leads (-1: no screen), and the mode it writes first (-1: none).
struct Row {
    int32_t next;
    int32_t mode;
};
// Result 10 reads entry 9, {12, 13}: mode 13 is written, then screen 12 is asked for. The last row
// has neither, as apply handles quitting itself.
constexpr Row kRows[gaFEScreenToolMainMenuAI::kButtons] = {
    {6, -1},  {7, 0},   {19, -1}, {24, -1}, {13, -1}, {31, -1},
    {52, -1}, {27, -1}, {11, -1}, {12, 13}, {10, 12}, {-1, -1}};
}  // namespace

void gaFEScreenToolMainMenuAI::start(enEgg* egg) {
    base = std::make_unique<gaFEScreenBase>(kScreen);
    if (isOnlineInvitePending()) {
        gaFrontendMovie::instance().stop();
        gaFrontendMovie::instance().play(kBackgroundMovie, true);
    }
    defaultActive(2);
    // Clears the traffic flag that the tool track screen sets for a road race.
    gaRaceData::instance().setUsingTraffic(false);
    if (gaFrontendMenuButtonManagerAI* manager = buttonManager())
        for (const char* name : kNames) manager->addButton(enName(name), true);
    // Ahead of the menu rows, which take the tick's control code once they have moved the highlight.
    if (egg) egg->tickPriority = 4;
}

void gaFEScreenToolMainMenuAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    int32_t result = base->readButtonInput(true);
    // A pending invitation replaces whatever was pressed, even Quit, and acts as the fifth row,
    // which leads to screen 13.
    if (isOnlineInvitePending()) result = kMultiplayerResult;
    apply(result);
}

void gaFEScreenToolMainMenuAI::apply(int32_t result) {
    // Keeps the index inside kRows: results below 1 or above 12 do nothing.
    if (result < 1 || result > kButtons) return;
    const Row& row = kRows[result - 1];
    if (row.mode >= 0) gaFrontendData::instance().setMode(row.mode);
    if (row.next >= 0) base->setNextScreen(row.next);
    if (result == kButtons) enBroker::instance().setBool(enName("Game/Quit"), true);
}
