// gaFEScreenPCControllerSetupAI: the rows, the capture of keys, buttons and axes, the defaults profile and
// the snapshot, and the save at close.
#include "game/frontend/gaFEScreenPCControllerSetupAI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIFormattedTextAI.h"
#include "engine/ui/enUISound.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUIText.h"
#include "engine/ui/gaLocal.h"
#include "game/control/wsInputManager.h"
#include "game/control/wsKeyboard.h"
#include "game/frontend/gaControllerKeyTable.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendMouse.h"

using namespace gaFEScreenHelpers;
using gaControllerKeyTable::kRows;

namespace {
// Rebinds the actions of one keyboard layout or controller. The start builds a profile for the
// layout chosen on the options screen and, for a keyboard, takes a snapshot of its bindings.
// Updates then run in one of two states: idle, which reads the buttons, and capture, which waits
// for a key, button or axis and writes it to the profile. Each capture ends in endCapture, which
// returns to idle. Bindings change as they are made, so Back has to restore the snapshot, and the
// destructor does the saving.
const enName kController("Frontend/ControllerSetup/Controller");
const enName kGuid("Frontend/ControllerSetup/GUID");
const enName kSubtitle("Frontend/ControllerSetup/Subtitle");
const enName kTypeList("Frontend/ControllerSetup/TypeList");
const enName kType("Frontend/ControllerSetup/Type");
const enName kGearUpHackText("Frontend/ControllerSetup/GearUpHackText");
const enName kWmChar("Controller/Win32/WM_CHAR");
const enName kOptions("options");
const enName kClick("Frontend/ButtonClick");
const enName kDisabled("Frontend/ButtonDisabled");
const enName kTextClass("enUIText");
const enName kFormattedClass("enUIFormattedTextAI");
const enName kStandardClass("gaFrontendStandardButtonAI");
constexpr int32_t kSaveOptions = 2;  // the values flagged saved with the options
constexpr int32_t kRowX = 100, kTextX = 420;
// An axis has to move more than this from its rest position to be captured.
constexpr float kAxisMove = 0.5f;
// Added to an axis number to mean its negative direction: axis 2 pushed down is 102, pushed up it
// is 2.
constexpr int32_t kNegative = 100;

enBroker& broker() { return enBroker::instance(); }
std::string local(int group, int id) { return gaLocal::instance().text(group, id); }
using Profile = gaControllerProfile;

// Looks through the entity's first four behaviour slots. A null entity gives null. Callers cast
// the result by class name alone, so the name passed must match the type they cast to.
enAI* behaviourOf(enEgg* e, enName className) {
    for (int32_t slot = 0; e && slot < 4; ++slot)
        if (enAI* ai = e->behaviour(slot); ai && ai->className == className) return ai;
    return nullptr;
}

/// Moves the entity's 2D part; a text widget keeps the new place as the one it pins itself to.
void place(const std::string& name, float x, float y) {
    enEgg* e = liveEntity(name.c_str());
    if (!e || !e->part2d()) return;
    // Row 3 of the matrix holds the translation.
    float* row = e->part2d()->transform.m[3];
    row[0] = x, row[1] = y;
    if (auto* text = static_cast<enUIText*>(behaviourOf(e, kTextClass))) text->startPosition[0] = x, text->startPosition[1] = y;
    if (auto* formatted = static_cast<enUIFormattedTextAI*>(behaviourOf(e, kFormattedClass))) formatted->setPosition(x, y);
}

void keepWithOptions(enName key) {
    broker().setScope(key, 0);
    broker().setPersistent(key, true);
    broker().setSaveWithOptions(key, true);
    broker().setGroup(key, kOptions);
}

bool keyDown(int32_t code) { return wsInputManager::instance().keyboard().isKeyDown(code); }
}  // namespace

// Indexed by action: the button that starts its capture, 0 for the three actions without a row.
// Action 8 answers to button 9, so the index and the id are not interchangeable beyond a fixed
// step of one.
const int32_t gaFEScreenPCControllerSetupAI::kCaptureButtons[Profile::kActions] = {1, 2, 3, 4, 5, 0, 0, 0, 9, 10, 11, 12};
// The row heights, in the same action order as kCaptureButtons; both tables must change together.
const int32_t gaFEScreenPCControllerSetupAI::kRowY[Profile::kActions] = {317, 293, 271, 248, 225, 0, 0, 0, 201, 178, 155, 131};

// One static list shared by all instances. The start clears it, so it holds only the bindings of
// the latest opening.
std::vector<std::pair<int32_t, int32_t>>& gaFEScreenPCControllerSetupAI::snapshot() {
    static std::vector<std::pair<int32_t, int32_t>> pairs;
    return pairs;
}

gaFEScreenPCControllerSetupAI::~gaFEScreenPCControllerSetupAI() {
    // The profile exists only after a start, and everything below depends on it.
    if (!started || !profile) return;
    enBroker& b = broker();
    const enName defined(("Controller/Car/Joystick" + profile->guid() + "/Defined").c_str());
    b.setBool(defined, true);
    keepWithOptions(defined);
    if (!profile->isKeyboard()) {
        const enName type(("Controller/Types/Joystick" + profile->guid()).c_str());
        b.setInt(type, b.getInt(kType));
        keepWithOptions(type);
        // A controller's type was just written, so its options are saved at each close; a keyboard
        // is saved only when its profile changed.
        profile->changed = true;
    }
    if (profile->changed) enGame::instance().saveParameterFile(kOptions, kSaveOptions, false);
    enEggManager::instance().killGroup(2);
}

void gaFEScreenPCControllerSetupAI::start(enEgg* egg) {
    (void)egg;
    enBroker& b = broker();
    // Negative is a keyboard layout (-2 or -1), 0 upward a controller. Only a controller has its
    // GUID read, and a missing text counts as empty.
    const int32_t layout = b.getInt(kController);
    std::string guid;
    if (layout >= 0) {
        const enString* text = b.getString(kGuid);
        guid = text ? text->c_str() : "";
    }
    profile = std::make_unique<Profile>(layout, guid);
    profile->buildTexts();
    auto& pairs = snapshot();
    pairs.clear();
    // The position in the list is the action number, which restoreSnapshot relies on. For a
    // controller the list stays empty.
    if (profile->isKeyboard())
        for (int32_t a = 0; a < Profile::kActions; ++a) pairs.emplace_back(profile->value(a, "/DirectInput"), profile->value(a, "/Ascii"));
    base = std::make_unique<gaFEScreenBase>(kScreen);
    defaultActive(1);
    if (!profile->isKeyboard()) {
        enController* device = profile->controller();
        // The counts are held at 0 or above before the cast, since a negative one would become a
        // huge size.
        buttonLatch.assign(size_t(std::max(0, device->buttonCount())), false);
        axisRest.assign(size_t(std::max(0, device->axisCount())), 0.0f);
        auto* list = new enStringList();
        for (int id = 0; id < 3; ++id) list->push_back(enString(gaLocal::instance().text(116, id)));
        b.setStringList(kTypeList, list);
        const enName stored(("Controller/Types/Joystick" + guid).c_str());
        // A controller seen for the first time gets a stored type of -1. The clamp below turns
        // that into 0 for display, and the destructor writes the shown type back.
        if (!b.exists(stored)) {
            b.setInt(stored, -1);
            keepWithOptions(stored);
            profile->changed = true;
        }
        setIntKept(kType, std::clamp(b.getInt(stored), 0, 2));
    }
    // Made now, filled on the first tick: a text widget redraws when its key's value changes.
    b.setString(kSubtitle, "");
    started = true;
    b.setString(kGearUpHackText, (local(114, 5) + "/" + local(114, 7)).c_str());
}

void gaFEScreenPCControllerSetupAI::layOut() {
    clearMouseTargets();
    for (int32_t a = 0; a < Profile::kActions; ++a) {
        const std::string name = std::string("CS_") + Profile::kActionNames[a];
        // Actions without a widget in the scene are skipped.
        if (!liveEntity(name.c_str())) continue;
        // The button sits 12 below the table height and its text 10 below: for action 0, at 317,
        // that is 305 and 307.
        place(name, float(kRowX), float(kRowY[a] - 12));
        place(name + "Text", float(kTextX), float(kRowY[a] - 10));
    }
    std::string subtitle;
    // A keyboard has the defaults button and a controller the type list. Each branch hides the
    // other's widget and points the neighbouring rows' paths at the one that stays, so the
    // highlight cannot land on a hidden button.
    if (profile->isKeyboard()) {
        addMouseButtonWithSize("CS_Defaults", 140, 22);
        enEggManager::instance().killGroup(2);
        setShown("CS_TypeText", false);
        setPaths("CS_Pause", 11, 0, kDefaultsButton, 0);
        setPaths("CS_Accel", kApplyButton, 0, 2, 0);
        // Layout -2 is the first keyboard text and -1 the second.
        subtitle = local(113, profile->layout() == -2 ? 1 : 2);
    } else {
        addMouseRect("CS_TypeText", 300, 30, behaviourOf(liveEntity("CS_TypeText"), kStandardClass), 180, 65);
        setShown("CS_Defaults", false);
        setPaths("CS_Pause", 11, 0, kTypeButton, 0);
        setPaths("CS_Accel", kApplyButton, 0, 2, 0);
        setPaths("BtApply", kTypeButton, 0, 1, kBackButton);
        setPaths("BtBack", kTypeButton, kApplyButton, 1, 0);
        enString name;
        profile->controller()->deviceName(name);
        subtitle = gaControllerKeyTable::cutName(gaControllerKeyTable::asciiCapitals(name.c_str()), 46, 48);
    }
    broker().setString(kSubtitle, subtitle.c_str());
    for (const char* row : {"CS_Accel", "CS_Brake", "CS_TurnLeft", "CS_TurnRight", "CS_Reverse", "CS_ChangeView", "CS_LookBack", "CS_Reset", "CS_Pause"})
        addMouseButtonWithSize(row, 279, 22);
    addMouseButton("BtBack");
    addMouseButton("BtApply");
    updateMouseCursor();
}

void gaFEScreenPCControllerSetupAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    if (firstTick) {
        firstTick = false;
        layOut();
    }
    updateMouseCursor();
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    // During a capture no button input is read here, so a key pressed to be bound does not also
    // work the menu.
    if (state == 1) captureTick();
    else idleTick();
}

void gaFEScreenPCControllerSetupAI::idleTick() {
    // endCapture only leaves the value; the highlight comes back here, on the next idle update,
    // before the buttons are read.
    if (restoreHighlight != -1) {
        enUIState::instance().setActive(restoreHighlight);
        restoreHighlight = -1;
    }
    const int32_t result = base->readButtonInput(true);
    for (int32_t a = 0; a < Profile::kActions; ++a)
        if (kCaptureButtons[a] != 0 && result == kCaptureButtons[a]) return startCapture(a);
    if (result == kDefaultsButton) {
        loadDefaults();
    } else if (result == kBackButton || result == gaFEScreenBase::kBack) {
        // Back leaves as BtBack does: the bindings the screen opened on come back, the defaults never
        // replace the player's own.
        restoreSnapshot();
        base->setNextScreen(kOptionsScreen);
    } else if (result == kApplyButton) {
        base->setNextScreen(kOptionsScreen);
    }
}

void gaFEScreenPCControllerSetupAI::loadDefaults() {
    char name[32];
    // Layout -2 gives Keyboard1Defaults and -1 gives Keyboard2Defaults.
    std::snprintf(name, sizeof name, "Keyboard%dDefaults", int(profile->layout() + 3));
    const enName defaults(name);
    enGame& game = enGame::instance();
    // A missing profile gets the file queue's own line and changes nothing.
    const enName found = game.findParameterFile(defaults);
    game.loadParameterFile(defaults, false, true, false);
    if (found.text() && *found.text()) {
        profile->changed = true;
        // The loaded bindings are flagged again so that they go into the options save; keys the
        // profile file did not provide and that do not exist are left out.
        for (int32_t a = 0; a < Profile::kActions; ++a)
            for (const char* suffix : {"/DirectInput", "/Ascii", "/Type", "/Button", "/Axis"})
                if (broker().exists(profile->key(a, suffix))) keepWithOptions(profile->key(a, suffix));
    }
    profile->buildTexts();
}

void gaFEScreenPCControllerSetupAI::restoreSnapshot() {
    const auto& pairs = snapshot();
    // The keyboard test ends the loop at once for a controller, whose bindings are not restored.
    for (size_t a = 0; profile->isKeyboard() && a < pairs.size() && a < size_t(Profile::kActions); ++a)
        profile->bindKey(int32_t(a), pairs[a].first, pairs[a].second, false);
}

// Enters the capture state for one action: clears what the last capture left, records what is held
// right now, and shows a prompt in place of the binding's text.
void gaFEScreenPCControllerSetupAI::startCapture(int32_t which) {
    showMouseCursor(false);
    // With -1 meaning no character, one typed before the capture cannot be taken for the new
    // key's.
    broker().setInt(kWmChar, -1);
    action = which;
    state = 1;
    enUIState& ui = enUIState::instance();
    // Highlight 0 is set for the length of the capture; the old one is kept for endCapture.
    savedHighlight = ui.active();
    ui.setActive(0);
    // Each key starts as if already pressed and counts only after it has been seen released.
    // Otherwise the key that chose the row would be bound at once.
    std::fill(std::begin(keyLatch), std::end(keyLatch), true);
    capturedButton = capturedAxis = capturedKey = countdown = -1;
    // An Escape still held from before is not a new press.
    escapeDown = keyDown(gaControllerKeyTable::kEscape);
    const std::string textKey = std::string("Frontend/ControllerSetup/Text/") + Profile::kActionNames[which];
    if (profile->isKeyboard()) {
        broker().setString(enName(textKey.c_str()), local(114, 14).c_str());
        return;
    }
    buttonLatch.assign(buttonLatch.size(), true);
    enController* device = profile->controller();
    // Movement is measured from the position at this moment, not from zero: an axis resting at -1
    // must pass -0.5 to be captured.
    for (size_t i = 0; i < axisRest.size(); ++i) axisRest[i] = device->axis(int32_t(i));
    broker().setString(enName(textKey.c_str()), local(114, 15).c_str());
}

// One step of a capture. At most one of capturedButton, capturedAxis and capturedKey gets set,
// since each scan requires the others to be -1; the matching block at the end then binds it and
// closes the capture when the countdown runs out.
void gaFEScreenPCControllerSetupAI::captureTick() {
    const bool keyboard = profile->isKeyboard();
    if (!keyboard) {
        const bool escape = keyDown(gaControllerKeyTable::kEscape);
        // Only the change from up to down counts. It unbinds the action and ends the capture
        // before the buttons, axes or keys are looked at.
        const bool escapePressed = escape && !escapeDown;
        escapeDown = escape;
        if (escapePressed) {
            profile->unbind(action);
            enUISound::play(kDisabled);
            return endCapture();
        }
        enController* device = profile->controller();
        // A controller unplugged since the start reads as the null controller: no button, no axis.
        const int32_t buttons = std::min(int32_t(buttonLatch.size()), device->buttonCount());
        const int32_t axes = std::min(int32_t(axisRest.size()), device->axisCount());
        // Runs from the highest number, so of two buttons pressed in the same update the higher
        // one wins. The loop goes on after a hit to keep clearing the latches of released buttons.
        for (int32_t b = buttons - 1; b >= 0; --b) {
            if (!device->buttonHeld(b)) {
                buttonLatch[size_t(b)] = false;
            } else if (!buttonLatch[size_t(b)] && capturedButton == -1 && capturedAxis == -1) {
                capturedButton = b;
                enUISound::play(kClick);
                // With 0 the binding below is made in this same update, and the countdown then
                // drops to -1 and ends the capture.
                countdown = 0;
            }
        }
        for (int32_t x = axes - 1; x >= 0; --x) {
            if (capturedButton != -1 || capturedAxis != -1) break;
            const float v = device->axis(x), rest = axisRest[size_t(x)];
            if (std::fabs(v - rest) <= kAxisMove) continue;
            // From a rest of 0, axis 2 at -0.7 is stored as 102 and at 0.7 as 2; a move of exactly
            // 0.5 is ignored.
            capturedAxis = v < rest ? x + kNegative : x;
            enUISound::play(kClick);
            countdown = 0;
        }
    }
    // A button or an axis already taken this capture wins over a key.
    if (capturedKey == -1 && capturedButton == -1 && capturedAxis == -1) {
        for (int32_t row = kRows - 1; row >= 0; --row) {
            const int32_t code = gaControllerKeyTable::codeOfRow(row);
            if (!keyDown(code)) {
                keyLatch[row] = false;
                continue;
            }
            if (keyLatch[row]) continue;
            // Latched even when the key is refused, so the refusal sounds once per press and the
            // capture goes on waiting for another key.
            keyLatch[row] = true;
            if (code == gaControllerKeyTable::kRefusedKey) {
                enUISound::play(kDisabled);
                break;
            }
            capturedKey = code;
            // Leaves time for the character, which may arrive later than the key. Without one, the
            // countdown goes 2, 1, 0 and then -1, so the key is bound without a character on the
            // fourth update, counting this one.
            countdown = 3;
            enUISound::play(code == gaControllerKeyTable::kEscape ? kDisabled : kClick);
            break;
        }
    }
    if (capturedKey != -1) {
        int32_t character = broker().exists(kWmChar) ? broker().getInt(kWmChar) : -1;
        // Decided before the filter below: a character that is not allowed still counts as
        // arrived, so it ends the wait and the key is bound with -1.
        const bool arrived = character != -1;
        if (arrived && !gaControllerKeyTable::isAllowedCharacter(character)) character = -1;
        --countdown;
        if (!arrived) {
            if (countdown >= 0) return;  // the key's character may still come
            character = -1;
        }
        if (capturedKey == gaControllerKeyTable::kEscape) {
            // Escape clears the action instead of being bound to it.
            profile->unbind(action);
            if (!keyboard) broker().setInt(profile->key(action, "/Ascii"), -1);
        } else {
            profile->bindKey(action, capturedKey, character, true);
        }
        return endCapture();
    }
    if (capturedButton != -1) {
        profile->bindButton(action, capturedButton, true);
        profile->buildTexts();
        if (--countdown < 0) endCapture();
        return;
    }
    if (capturedAxis != -1) {
        profile->bindAxis(action, capturedAxis, true);
        profile->buildTexts();
        if (--countdown >= 0) return;
        // Steering uses both directions of one axis. Binding left to 102 also binds right to 2,
        // and binding right to 2 gives left 102; other actions take only the captured direction.
        const int32_t opposite = capturedAxis >= kNegative ? capturedAxis - kNegative : capturedAxis + kNegative;
        if (action == Profile::kTurnLeft) profile->bindAxis(Profile::kTurnRight, opposite, true);
        else if (action == Profile::kTurnRight) profile->bindAxis(Profile::kTurnLeft, opposite, true);
        endCapture();
    }
}

// The common end of a capture, whether something was bound or cleared. Rebuilding the texts
// replaces the prompt, and the saved highlight is handed to idleTick rather than set here.
void gaFEScreenPCControllerSetupAI::endCapture() {
    state = 0;
    profile->buildTexts();
    restoreHighlight = savedHighlight;
    showMouseCursor(true);
}
