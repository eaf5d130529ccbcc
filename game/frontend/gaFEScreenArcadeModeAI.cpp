// gaFEScreenArcadeModeAI: the two arcade buttons, the locked-professional hint and the mode written.
#include "game/frontend/gaFEScreenArcadeModeAI.h"

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"

using namespace gaFEScreenHelpers;

namespace {
// Runs the arcade menu: start registers the two buttons with the button manager, and update turns
// the chosen one into a game mode and a request for the track screen. Whether professional is open
// is read once in start, and both the button and the hint rely on that answer. A requested screen
// is loaded by applyPendingScreen on the following tick.
const enName kInfoText("Frontend/ArcadeMode/InfoText");
const enName kInfoDisabled("Frontend/ArcadeMode/InfoDisabled");
constexpr int32_t kProgressArcadePro = 1;
constexpr int32_t kAmateur = 1, kProfessional = 2;
constexpr int32_t kTrackSelect = 7, kMainMenu = 5;
}  // namespace

void gaFEScreenArcadeModeAI::start(enEgg* egg) {
    base = std::make_unique<gaFEScreenBase>(kScreen);
    // Comes after the base is made, because its constructor overwrites the active button.
    defaultActive(1);
    professionalOpen = isModeOpen(kProgressArcadePro);
    if (gaFrontendMenuButtonManagerAI* manager = buttonManager()) {
        manager->addButton(enName("Amateur"), true);
        manager->addButton(enName("Professional"), professionalOpen);
    }
    enBroker::instance().setString(kInfoText, gaLocal::instance().text(kScreen, 3));
    if (egg) egg->tickPriority = 4;
}

void gaFEScreenArcadeModeAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    // The hint shows only while the locked professional button is highlighted.
    const bool hint = enUIState::instance().active() == kProfessional && !professionalOpen;
    // The key says whether the hint is disabled, hence the negation: showing the hint stores
    // false.
    enBroker::instance().setBool(kInfoDisabled, !hint);
    const int32_t result = base->readButtonInput(true);
    // The button ids double as the mode numbers, 1 for amateur and 2 for professional. A select
    // refused as disabled arrives as -12 and matches neither branch.
    if (result == kAmateur || result == kProfessional) {
        gaFrontendData::instance().setMode(result);
        base->setNextScreen(kTrackSelect);
    } else if (result == gaFEScreenBase::kBack) {
        base->setNextScreen(kMainMenu);
    }
}
