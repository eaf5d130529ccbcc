// gaFEScreenRaceRetryAI: the replay button is offered only for races whose replay was kept; the results shift
// by one without it.
#include "game/frontend/gaFEScreenRaceRetryAI.h"

#include "engine/core/enBroker.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"

namespace {
// Offers the buttons that follow a race and maps the chosen one to the next screen. Whether a
// replay may be watched is settled once in start, and update relies on that same flag to number
// the buttons. The flag must therefore not change while the screen is up, or a press would lead to
// the wrong action.
constexpr int32_t kMainMenu = 5, kTrackSelect = 7, kLoading = 10;
constexpr int32_t kModeCircuitEndurance = 5, kMaxReplayLaps = 10;
const enName kDisableReplay("Frontend/DisableReplay");
}  // namespace

void gaFEScreenRaceRetryAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enUIState::instance().setActive(1);
    enBroker::instance().setBool(kDisableReplay, false);
    gaRaceData& race = gaRaceData::instance();
    // All three conditions must hold: a race of 10 laps without traffic qualifies, one of 11 does
    // not.
    replayAllowed = !race.getUsingTraffic() && gaFrontendData::instance().getMode() != kModeCircuitEndurance &&
                    race.getNumLaps() <= kMaxReplayLaps;
    if (gaFrontendMenuButtonManagerAI* manager = gaFEScreenHelpers::buttonManager()) {
        if (replayAllowed) manager->addButton(enName("WatchReplay"), true);
        manager->addButton(enName("Continue"), true);
        manager->addButton(enName("Retry"), true);
        manager->addButton(enName("ExitToMainMenu"), true);
    }
}

void gaFEScreenRaceRetryAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    const int32_t result = base->readButtonInput(true);
    if (result == gaFEScreenBase::kNothing || result < gaFEScreenBase::kBack) return;
    // Back counts as the fourth button, which is the exit when the replay is offered. Without the
    // replay it shifts to 5, while the exit button itself is 3 and shifts to 4; that is why both
    // values lead to the main menu.
    const int32_t button = result == gaFEScreenBase::kBack ? 4 : result;
    const int32_t shifted = replayAllowed ? button : button + 1;  // without replay, 1 is Continue
    switch (shifted) {
        case 1: {
            gaFrontendData& fe = gaFrontendData::instance();
            fe.setReplay(true);
            fe.setReturnScreen(gaRaceData::instance().getStartType());
            base->setNextScreen(kLoading);
            break;
        }
        case 2: base->setNextScreen(kTrackSelect); break;
        // Retry goes to the same loading screen as the replay, but leaves the replay flag and the
        // return screen as they are.
        case 3: base->setNextScreen(kLoading); break;
        case 4:
        case 5: base->setNextScreen(kMainMenu); break;
        default: break;
    }
}
