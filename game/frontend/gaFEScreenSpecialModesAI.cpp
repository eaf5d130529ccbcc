// gaFEScreenSpecialModesAI: the five mode buttons, their hints and the modes they write.
#include "game/frontend/gaFEScreenSpecialModesAI.h"

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"

using namespace gaFEScreenHelpers;

namespace {
const enName kInfoText("Frontend/SpecialModes/InfoText");
const enName kInfoDisabled("Frontend/SpecialModes/InfoDisabled");
const enName kInfoChanged("Frontend/SpecialModes/InfoChanged");
const char* const kNames[gaFEScreenSpecialModesAI::kButtons] = {"HotLap", "CustomTrel", "CircuitEndurance", "Route66Checkpoint",
                                                                 "MotherRoadEndurance"};
// The progress mode that opens each button, and the game mode each button writes.
constexpr int32_t kProgressMode[gaFEScreenSpecialModesAI::kButtons] = {4, 5, 6, 7, 8};
constexpr int32_t kGameMode[gaFEScreenSpecialModesAI::kButtons] = {6, 7, 5, 8, 9};
constexpr int32_t kTrackSelect = 7, kMainMenu = 5;
}  // namespace

void gaFEScreenSpecialModesAI::start(enEgg* egg) {
    base = std::make_unique<gaFEScreenBase>(kScreen);
    defaultActive(1);
    gaRaceData::instance().setUsingTraffic(false);
    gaFrontendMenuButtonManagerAI* manager = buttonManager();
    for (int32_t i = 0; i < kButtons; ++i) {
        open[i] = isModeOpen(kProgressMode[i]);
        if (manager) manager->addButton(enName(kNames[i]), open[i]);
    }
    // Ahead of the menu rows, which take the tick's control code once they have moved the highlight.
    if (egg) egg->tickPriority = 4;
}

void gaFEScreenSpecialModesAI::update(enEgg* egg) {
    (void)egg;
    if (!base || base->hasNextScreen()) return;
    enBroker& b = enBroker::instance();
    const int32_t active = enUIState::instance().active();
    if (active != shownActive && active >= 1 && active <= kButtons) {
        b.setBool(kInfoDisabled, open[active - 1]);
        b.setString(kInfoText, gaLocal::instance().text(kScreen, 5 + active));
        b.setBool(kInfoChanged, true);
    }
    shownActive = active;
    const int32_t result = base->readButtonInput(true);
    if (result >= 1 && result <= kButtons) {
        // The Mother Road's endurance state of the race launch would be cleared here; the launch keeps none.
        gaFrontendData::instance().setMode(kGameMode[result - 1]);
        base->setNextScreen(kTrackSelect);
    } else if (result == gaFEScreenBase::kBack) {
        base->setNextScreen(kMainMenu);
    }
    base->applyPendingScreen();
}
