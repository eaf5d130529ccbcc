// gaFEScreenBase: select and back wait for the press that opened the screen to be released; a change of
// screen happens only at the start of a screen's tick.
#include "game/frontend/gaFEScreenBase.h"

#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/ui/enUIController.h"
#include "engine/ui/enUISound.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/frontend/gaFrontendScreens.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"

namespace {
// Gives the front-end screens their shared life cycle. Constructing a base restores the screen's
// last active button and publishes its name; after that a screen calls applyPendingScreen and then
// readButtonInput on each tick. A change asked for with setNextScreen waits until
// applyPendingScreen, which clears the old interface and loads the new screen. The input state is
// shared through enUIState, the broker and the mouse record, while the pending screen and the
// enabled flag belong to each object.
const enName kScreenName("Frontend/ScreenName");
const enName kMultiplayerText("Frontend/MultiplayerText");
const enName kXboxLive("Network/XboxLive/Enabled");
const enName kHelperLeft("Frontend/ScreenHelpers/ScreenHelperLeft");
const enName kPositive("Frontend/ButtonPositive");
const enName kNegative("Frontend/ButtonNegative");
const enName kDisabled("Frontend/ButtonDisabled");
constexpr int32_t kControlSelect = 4, kControlBack = 5;

enBroker& broker() { return enBroker::instance(); }

// Each screen remembers its button under its own id: screen 32 uses "Frontend/LastActive/32".
enName lastActiveKey(int32_t id) {
    char key[48];
    std::snprintf(key, sizeof key, "Frontend/LastActive/%d", int(id));
    return enName(key);
}

enEgg* liveEntity(const char* name) {
    enEgg* e = enEggManager::instance().findByName(enName(name));
    // A dead entity can still be found by name, so it is treated like a missing one.
    return e && !e->isDead() ? e : nullptr;
}

void play(bool sounds, enName sound) {
    if (sounds) enUISound::play(sound);
}
}  // namespace

gaFEScreenBase::gaFEScreenBase(int32_t id) : m_id(id) {
    if (enEgg* controller = liveEntity("Controller"))
        if (enAI* first = controller->behaviour(0); first && first->className == enName("enUIController"))
            static_cast<enUIController*>(first)->rearm();
    enBroker& b = broker();
    const enName last = lastActiveKey(id);
    // -1 stands for no remembered button; a screen that needs one chosen sets it after
    // constructing its base.
    enUIState::instance().setActive(b.exists(last) ? b.getInt(last) : -1);
    const bool unnamed = id == 10 || id == 25 || id == 49 || id == 51;
    const char* name = unnamed ? "" : gaLocal::instance().text(id, 0);
    // Overrides even the empty name of the four unnamed screens; only screen 13 keeps its own.
    if (b.getBool(kXboxLive) && id != 13) name = gaLocal::instance().text(47, 0);
    b.setString(kScreenName, name);
    b.setScope(kScreenName, 0);
    b.setString(kMultiplayerText, "");
}

void gaFEScreenBase::applyPendingScreen() {
    const int32_t control = enUIState::instance().control();
    // A select or back still held from the previous screen keeps the flag false. Once set it stays
    // set for the life of the object.
    if (control != kControlSelect && control != kControlBack) m_enabled = true;
    if (!hasNextScreen()) return;
    // Has to run before the load: afterwards it would zero the new screen's active button and kill
    // any group 0 entities it had created.
    resetScreenUi();
    if (enEgg* frontend = liveEntity("Frontend"); frontend && frontend->behaviour(0))
        gaFrontendScreens::loadScreen(m_next, false, true, true);
    setProfileBarsAlpha(0.4f);
    m_next = -1;
}

int32_t gaFEScreenBase::readButtonInput(bool playSounds) {
    enUIState& ui = enUIState::instance();
    const int32_t active = ui.active();
    const int32_t control = ui.control();
    const bool uiEnabled = broker().getBool(enUIState::keyEnabled());
    gaFrontendMouseState& mouse = frontendMouse();
    // The flag swallows one whole call, mouse clicks included, and then clears itself.
    if (mouse.skipNextInput) {
        mouse.skipNextInput = false;
        return kNothing;
    }
    // A click is answered before the enabled check, so it does not wait for the opening press to
    // be released, and no last active button is stored here.
    if (int32_t clicked = kNothing; frontendMouseInput(clicked)) return clicked;

    switch (control) {
        case kControlSelect:
            if (!m_enabled) return kNothing;
            // Button ids start at 1; with 0 or -1 active the select is reported as
            // kSelectNoButton.
            if (active > 0) {
                if (!uiEnabled) {
                    play(playSounds, kDisabled);
                    return kSelectDisabled;
                }
                const enName last = lastActiveKey(m_id);
                // Stored only for an accepted select, so the next visit to this screen highlights
                // the same button.
                broker().setInt(last, active);
                broker().setScope(last, 0);
                play(playSounds, kPositive);
                return active;
            }
            play(playSounds, kPositive);
            return kSelectNoButton;
        case kControlBack: {
            if (!m_enabled) return kNothing;
            const enName last = lastActiveKey(m_id);
            // Leaving by back forgets the button, so the next visit starts with none remembered.
            broker().setInt(last, -1);
            broker().setScope(last, 0);
            play(playSounds, broker().getInt(kHelperLeft) == 1 ? kDisabled : kNegative);
            return kBack;
        }
        // Directions are not held back by m_enabled, so the highlight can move while select is
        // still blocked.
        case 3:
            return kRight;
        case 2:
            return kLeft;
        case 1:
            return kDown;
        case 7:
            return kUp;
        case 9:
            return kRightHeld;
        case 8:
            return kLeftHeld;
        case 11:
            return kDownHeld;
        case 10:
            return kUpHeld;
        default:
            return kNothing;
    }
}

void killEggByName(const char* name) {
    if (enEgg* e = liveEntity(name)) e->kill();
}

void resetScreenUi() {
    enBroker& b = broker();
    for (enName key : {enUIState::keyChangeTo(), enUIState::keyActive(), enUIState::keyControl()}) {
        b.setInt(key, 0);
        b.setScope(key, 0);
    }
    // The manager behaviour may sit in any of the first four slots; the class name is checked
    // before the cast and the search ends at the first match.
    if (enEgg* manager = liveEntity("ButtonManager"))
        for (int32_t slot = 0; slot < 4; ++slot)
            if (enAI* ai = manager->behaviour(slot); ai && ai->className == enName("gaFrontendMenuButtonManagerAI")) {
                static_cast<gaFrontendMenuButtonManagerAI*>(ai)->reset();
                break;
            }
    enEggManager::instance().killGroup(0);
}

void setProfileBarsAlpha(float alpha) {
    for (const char* name : {"ProfileTop", "ProfileBottom"}) {
        enEgg* e = liveEntity(name);
        if (!e) continue;
        e->tickPriority = 3;
        if (en2d* part = e->part2d()) {
            part->colour[3] = alpha;
            ++part->settingsRevision;
        }
    }
}

// The flag lives in the shared mouse record, not in a screen, so it survives a screen change and
// is used up by whichever screen reads input next.
void skipNextInput() { frontendMouse().skipNextInput = true; }
