// gaFEScreenCareerModeAI: new game, continue and back, by keys or mouse.
#include "game/frontend/gaFEScreenCareerModeAI.h"

#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/ui/gaFrontendTables.h"

namespace {
constexpr int32_t kNewGame = 1, kContinue = 2, kBackButton = 3;
constexpr int32_t kSornfuryCarSelect = 56, kMainMenu = 5;
}  // namespace

void gaFEScreenCareerModeAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    gaFEScreenHelpers::defaultActive(1);
    clearMouseTargets();
}

// The target list emptied in start is filled once here, then each update reads one result until a
// next screen is set.
void gaFEScreenCareerModeAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    if (firstTick) {
        firstTick = false;
        for (const char* name : {"NewGame", "Continue", "BtBack"}) addMouseButton(name);
    }
    updateMouseCursor();
    base->applyPendingScreen();
    // While a screen change is waiting no input is read, so a second press cannot clear the
    // progress or replace the chosen screen.
    if (base->hasNextScreen()) return;
    const int32_t result = base->readButtonInput(true);
    if (result == kNewGame) {
        // Only the current player's progress: the keys carry player 1's name.
        gaFrontendTables::instance().setBonusScore(0);
        // Clearing these two values is the only difference from continuing, which goes to the same
        // car screen with both left as they are.
        gaFrontendTables::instance().setMaxRace(0);
        base->setNextScreen(kSornfuryCarSelect);
    } else if (result == kContinue) {
        base->setNextScreen(kSornfuryCarSelect);
    } else if (result == kBackButton || result == gaFEScreenBase::kBack) {
        base->setNextScreen(kMainMenu);
    }
}
