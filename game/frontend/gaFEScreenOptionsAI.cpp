// gaFEScreenOptionsAI: the button table of the options menu; the game options' working keys are filled
// before that screen opens.
#include "game/frontend/gaFEScreenOptionsAI.h"

#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenGameOptionsAI.h"
#include "game/frontend/gaFrontendMouse.h"

namespace {
// Drives the options menu, where each update maps one button result to the screen it opens. The
// mouse targets are registered on the first update, and after that the update applies a pending
// screen before it reads input.
const char* const kMouseTargets[] = {"AudioOptions", "VideoOptions", "ControllerOptions", "GameOptions", "Credits", "BtBack"};
constexpr int32_t kAudioScreen = 32, kVideoScreen = 38, kControllerScreen = 36, kGameScreen = 43, kCreditsScreen = 44,
                  kMainMenu = 5;
}  // namespace

void gaFEScreenOptionsAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    // A highlight that is already set is kept; Back is chosen only when nothing is active (-1).
    if (enUIState::instance().active() == -1) enUIState::instance().setActive(kBack);
    m_firstTick = true;
}

void gaFEScreenOptionsAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    if (m_firstTick) {
        m_firstTick = false;
        // Targets left by an earlier screen must go first, or they would stay clickable along with
        // these.
        clearMouseTargets();
        for (const char* name : kMouseTargets) addMouseButton(name);
    }
    updateMouseCursor();
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    switch (base->readButtonInput(true)) {
        case kAudio: base->setNextScreen(kAudioScreen); break;
        case kVideo: base->setNextScreen(kVideoScreen); break;
        case kControllers: base->setNextScreen(kControllerScreen); break;
        case kGame:
            // Player 0 is set before the working keys are loaded, and both are done before the
            // screen is requested.
            gaFEScreenGameOptionsAI::setPlayerId(0);
            gaFEScreenGameOptionsAI::loadWorkingKeys();
            base->setNextScreen(kGameScreen);
            break;
        case kCredits:
            showMouseCursor(false);
            base->setNextScreen(kCreditsScreen);
            break;
        case kBack:
        // The plain kBack is this menu's own button, 6; the qualified one is the base class's
        // general back result. Both lead to the main menu.
        case gaFEScreenBase::kBack: base->setNextScreen(kMainMenu); break;
        default: break;
    }
}
