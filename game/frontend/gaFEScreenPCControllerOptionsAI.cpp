// gaFEScreenPCControllerOptionsAI: the players' layout lists, the strength text, the set-up's layout and
// GUID, and the save at close.
#include "game/frontend/gaFEScreenPCControllerOptionsAI.h"

#include <cstdio>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enGame.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/control/wsInputDeviceCtrl.h"
#include "game/control/wsInputManager.h"
#include "game/frontend/gaControllerKeyTable.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"

using namespace gaFEScreenHelpers;

namespace {
// Lets two players choose what they drive with and shows the force-feedback strength. Each
// player's choice is a copy value in the broker: 0 and 1 are the keyboard layouts, and 2 upward
// are the controllers, so copy 3 is controller 1. The start validates these values and remembers
// them, the updates edit them in place, and the destructor compares them with the remembered ones
// to decide on a save. The arrays here are indexed by player, 0 or 1.
const enName kCopy[2] = {enName("Controller/DeviceMapCopy/Player1"), enName("Controller/DeviceMapCopy/Player2")};
const enName kList[2] = {enName("Frontend/ControllerOptions/Player1List"), enName("Frontend/ControllerOptions/Player2List")};
const enName kText[2] = {enName("Frontend/PCControllerOptions/Player1Text"), enName("Frontend/PCControllerOptions/Player2Text")};
const enName kLabel[2] = {enName("Frontend/ControllerOptions/ControllerLabel0"), enName("Frontend/ControllerOptions/ControllerLabel1")};
const enName kSetupController("Frontend/ControllerSetup/Controller");
const enName kSetupGuid("Frontend/ControllerSetup/GUID");
const enName kOptions("options");
constexpr int32_t kSaveOptions = 2;
constexpr int32_t kListSize = 2;  // the two keyboard layouts

enBroker& broker() { return enBroker::instance(); }
int32_t controllerCount() { return int32_t(enInputManager::instance().controllers.size()); }

// Marks a broker key as persistent and puts it in the options group, the group the destructor
// saves.
void keepWithOptions(enName key) {
    broker().setScope(key, 0);
    broker().setPersistent(key, true);
    broker().setSaveWithOptions(key, true);
    broker().setGroup(key, kOptions);
}

/// A controller's name as a label shows it: capitals, cut to 33 characters and "..." past 35.
std::string controllerLabel(int32_t n) {
    enString name;
    enInputManager::instance().controller(n)->deviceName(name);
    return gaControllerKeyTable::cutName(gaControllerKeyTable::asciiCapitals(name.c_str()), 33, 35);
}

// The GUID text of joystick n. A negative n (a keyboard layout), a missing device or a failed
// query all give an empty string.
std::string guidOf(int32_t n) {
    char text[64] = "";
    wsInputDeviceCtrl* device = n >= 0 ? wsInputManager::instance().joystick(n) : nullptr;
    if (!device || !device->guidText(text, sizeof text)) return "";
    return text;
}
}  // namespace

std::string gaFEScreenPCControllerOptionsAI::playerText(int32_t copy) {
    if (copy >= 0 && copy < kListSize) return gaLocal::instance().text(113, copy + 1);
    // Controllers follow the two layouts, so copy 2 is controller 0.
    return controllerLabel(copy - 2);
}

gaFEScreenPCControllerOptionsAI::~gaFEScreenPCControllerOptionsAI() {
    // Without a start the remembered values are only the defaults, and comparing them with the
    // broker could cause a needless save.
    if (!started) return;
    enBroker& b = broker();
    const bool changed = b.getInt(kCopy[0]) != startCopy[0] || b.getInt(kCopy[1]) != startCopy[1] ||
                         b.getFloat(strengthKey) != startStrength;
    if (changed || deviceMapReset) enGame::instance().saveParameterFile(kOptions, kSaveOptions, false);
}

void gaFEScreenPCControllerOptionsAI::start(enEgg* egg) {
    (void)egg;
    enBroker& b = broker();
    strengthKey = enName("Controller/ForceFeedback/Strength");
    strengthTextKey = enName("Controller/ForceFeedback/StrengthText");
    // Created before startStrength is read, so adding the missing key does not by itself count as
    // a change.
    if (!b.exists(strengthKey)) b.setFloat(strengthKey, 0.0f);
    keepWithOptions(strengthKey);
    startStrength = b.getFloat(strengthKey);
    base = std::make_unique<gaFEScreenBase>(kScreen);
    defaultActive(kBack);
    for (const enName& list : kList) {
        auto* entries = new enStringList();
        for (int id = 1; id <= kListSize; ++id) entries->push_back(enString(gaLocal::instance().text(113, id)));
        b.setStringList(list, entries);
    }
    // With one controller the limit is 3, so copies 0 to 2 are valid. A stored copy of a
    // controller that is no longer connected fails the check below.
    const int32_t limit = controllerCount() + 2;
    bool valid = true;
    for (const enName& copy : kCopy) valid = valid && b.exists(copy) && b.getInt(copy) >= 0 && b.getInt(copy) < limit;
    // One bad value resets both players, to layouts 0 and 1, so they cannot end up sharing one
    // through a partial reset.
    if (!valid) {
        for (int32_t p = 0; p < 2; ++p) {
            b.setInt(kCopy[p], p);
            keepWithOptions(kCopy[p]);
        }
        // startCopy is read after the reset and so equals the new values; this flag is what still
        // makes the destructor save them.
        deviceMapReset = true;
    }
    for (int32_t p = 0; p < 2; ++p) startCopy[p] = b.getInt(kCopy[p]);
    // Made now, filled on the first tick: a text widget redraws when its key's value changes.
    for (int32_t p = 0; p < 2; ++p) {
        b.setString(kText[p], "");
        b.setString(kLabel[p], "");
    }
    started = true;
    enUIState::instance().setActive(kBack);
}

void gaFEScreenPCControllerOptionsAI::firstTickSetup() {
    enBroker& b = broker();
    // There are only two label keys. With fewer controllers the remaining labels keep the empty
    // text from the start.
    const int32_t labels = controllerCount() < 2 ? controllerCount() : 2;
    for (int32_t n = 0; n < labels; ++n) b.setString(kLabel[n], controllerLabel(n).c_str());
    for (int32_t p = 0; p < 2; ++p) b.setString(kText[p], playerText(b.getInt(kCopy[p])).c_str());
    clearMouseTargets();
    addMouseButtonWithSize("ForceFeedbackButton", 260, 38);
    addMouseArrowButton("Player1", "Player1LeftArrow", "Player1RightArrow");
    addMouseArrowButton("Player2", "Player2LeftArrow", "Player2RightArrow");
    for (const char* name : {"DefinePlayer1", "DefinePlayer2", "BtBack", "BtApply"}) addMouseButton(name);
    addMouseTarget("ForceFeedbackSlider");
    updateMouseCursor();
}

// Moves a player's copy value by one and rewrites the text to match. The broker value changes at
// once, and Back relies on startCopy to undo it. From copy 2, a step to the left gives 1, the
// second keyboard layout; a step to the right does nothing.
void gaFEScreenPCControllerOptionsAI::step(int32_t player, int32_t by) {
    enBroker& b = broker();
    const int32_t copy = b.getInt(kCopy[player]);
    // Down to the first entry, up to the last: a value past the list only steps down.
    if (by < 0 ? copy <= 0 : copy >= kListSize - 1) return;
    b.setInt(kCopy[player], copy + by);
    b.setString(kText[player], playerText(copy + by).c_str());
}

void gaFEScreenPCControllerOptionsAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    if (firstTick) {
        firstTick = false;
        firstTickSetup();
    }
    updateMouseCursor();
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    enBroker& b = broker();
    const float strength = b.getFloat(strengthKey);
    // Under one percent the number is replaced by a localized text. Otherwise the percentage is
    // cut, not rounded: 0.755 shows as 75%. It is rebuilt on each update, so it follows the
    // strength while that changes.
    if (strength >= 0.01f) {
        char text[32];
        std::snprintf(text, sizeof text, "%d%%", int(strength * 100.0f));
        b.setString(strengthTextKey, text);
    } else {
        b.setString(strengthTextKey, gaLocal::instance().text(111, 9));
    }
    const int32_t result = base->readButtonInput(true);
    const int32_t active = enUIState::instance().active();
    // Left and right carry no player of their own; the highlighted row tells whose copy to step.
    if ((result == gaFEScreenBase::kLeft || result == gaFEScreenBase::kRight) && (active == kPlayer1 || active == kPlayer2)) {
        step(active - kPlayer1, result == gaFEScreenBase::kLeft ? -1 : 1);
    } else if (result == kDefine1 || result == kDefine2) {
        const int32_t copy = b.getInt(kCopy[result - kDefine1]);
        // The set-up screen counts layouts from -2: copies 0 and 1 become -2 and -1, the
        // keyboards, and copy 2 becomes controller 0. It reads this key and the GUID in its start,
        // so both must be written before it opens.
        setIntKept(kSetupController, copy - 2);
        b.setString(kSetupGuid, guidOf(copy - 2).c_str());
        b.setScope(kSetupGuid, 0);
        base->setNextScreen(kSetupScreen);
    } else if (result == kBack || result == gaFEScreenBase::kBack) {
        // Puts back the copies only, so the destructor finds them unchanged; the strength keeps
        // its present value.
        for (int32_t p = 0; p < 2; ++p) b.setInt(kCopy[p], startCopy[p]);
        base->setNextScreen(kOptionsMenu);
    } else if (result == kApply) {
        // The edited values are already in the broker, so there is nothing to copy; the destructor
        // saves them if they differ.
        base->setNextScreen(kOptionsMenu);
    }
}
