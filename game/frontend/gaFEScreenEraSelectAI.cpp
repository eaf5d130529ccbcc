// gaFEScreenEraSelectAI: the six era buttons, the era handed to the car screen and the way back by mode.
#include "game/frontend/gaFEScreenEraSelectAI.h"

#include "engine/core/enEgg.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"

using namespace gaFEScreenHelpers;

namespace {
// Turns a choice among six buttons into an era key for the car screen. start registers the buttons
// and makes button 3 active when none is remembered. update then polls input each tick until a
// choice sets taken or a next screen is pending; after that, input is ignored.
const enName kEra("Frontend/CarSelect/Era");
const enName kEraLocked("Frontend/CarSelect/EraLocked");
const char* const kNames[6] = {"EraC1", "EraC2", "EraC3", "EraC4", "EraC5", "EraSP"};
constexpr int32_t kAttractEra = 5;  // the button the attract test takes
constexpr int32_t kCarSelect = 8, kRaceOptions = 28, kToolTrackSelect = 12, kTrackSelect = 7;
constexpr int32_t kQuickRace = 0, kSplitScreen = 11, kTool = 13;
}  // namespace

void gaFEScreenEraSelectAI::start(enEgg* egg) {
    base = std::make_unique<gaFEScreenBase>(kScreen);
    defaultActive(3);
    if (gaFrontendMenuButtonManagerAI* manager = buttonManager())
        for (const char* name : kNames) manager->addButton(enName(name), true);
    if (egg) egg->tickPriority = 4;
}

void gaFEScreenEraSelectAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen() || taken) return;
    int32_t result = base->readButtonInput(true);
    // The attract test replaces whatever was read, even back: result 5 stores era 4, since buttons
    // count from 1 and the key from 0.
    if (attractTest()) result = kAttractEra;
    if (result >= 1 && result <= 6) {
        setIntKept(kEra, result - 1);
        setBoolKept(kEraLocked, true);
        taken = true;
        base->setNextScreen(kCarSelect);
    } else if (result == gaFEScreenBase::kBack) {
        const int32_t mode = gaFrontendData::instance().getMode();
        // Quick race and split screen go back to screen 28, the tool mode to 12, and any other
        // mode to 7.
        base->setNextScreen(mode == kQuickRace || mode == kSplitScreen ? kRaceOptions : mode == kTool ? kToolTrackSelect : kTrackSelect);
    }
}
