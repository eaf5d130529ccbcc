// The standard, enabled and replay buttons: navigation along paths, states and colours, the flash.
#include "game/ui/gaFrontendStandardButtonAI.h"

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUITextButtonAI.h"

namespace {
// Drives three kinds of button from the shared UI state, which holds the active button id and the
// pending direction code. A button whose id is active may turn the code into a new active id
// through its paths, play the click and clear the code, and its look is then set on the entity's
// 2D part. The standard button also picks one of four states and pulses, the enabled button only
// dims, and the replay button runs a short alpha flash and has no paths. The active id is shared,
// so the order in which buttons update decides who sees a code first.
const enName kControllerRemoved("Frontend/ControllerRemoved");
const enName kSfxVolume("Sound/SFX/Volume");
const enName kClick("Frontend/ButtonClick");
const enName kTextButtonClass("enUITextButtonAI");

void playClick() { enSoundManager::instance().play2d(kClick, enBroker::instance().getFloat(kSfxVolume), 1.0f); }

bool editorsOpen() { return enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0; }

void readPaths(enPropertyList& p, gaNavigationPaths& paths) {
    p.readInt("Up Path", paths.up);
    p.readInt("Right Path", paths.right);
    p.readInt("Down Path", paths.down);
    p.readInt("Left Path", paths.left);
}

void writeNoPaths(enPropertyList& p) {
    p.writeInt("Up Path", 0);
    p.writeInt("Right Path", 0);
    p.writeInt("Down Path", 0);
    p.writeInt("Left Path", 0);
}
}  // namespace

// An unset path and an unknown code both give 0, so callers need a single test for no move.
int32_t gaNavigationPaths::forCode(int32_t code) const {
    switch (code) {
    case EN_UI_DOWN: return down;
    case EN_UI_LEFT: return left;
    case EN_UI_RIGHT: return right;
    case EN_UI_UP: return up;
    default: return 0;
    }
}

// One counter for all standard buttons, so the pulse belongs to the highlight and not to a button.
// It is set back to 0 when the highlight leaves.
int32_t& gaFrontendStandardButtonAI::sharedPulse() {
    static int32_t pulse = 0;
    return pulse;
}

enXmlNode* gaFrontendStandardButtonAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Button ID", 0);
    writeNoPaths(p);
    p.writeBool("Enabled", true);
    p.writeBool("Force Visibility", forceVisibility);
    p.writeFloat("Selected Scale", selectedScale);
    p.writeBool("Alternate Image Order", alternateOrder);
    p.writeBool("Bypass Controller Removal", bypassControllerRemoval);
    p.writeBool("Active Colour", activeColour);
    p.writeBool("Disable Colour", disableColour);
    return e;
}

void gaFrontendStandardButtonAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Button ID", buttonId);
    readPaths(p, paths);
    p.readBool("Enabled", enabled);
    p.readBool("Force Visibility", forceVisibility);
    p.readFloat("Selected Scale", selectedScale);
    p.readBool("Alternate Image Order", alternateOrder);
    p.readBool("Bypass Controller Removal", bypassControllerRemoval);
    p.readBool("Active Colour", activeColour);
    p.readBool("Disable Colour", disableColour);
}

void gaFrontendStandardButtonAI::setPaths(int32_t up, int32_t right, int32_t down, int32_t left) {
    paths.up = up, paths.right = right, paths.down = down, paths.left = left;
}

// Enabled buttons use 0 and 1, disabled ones 2 and 3, with the odd state for the highlight.
// alternateOrder swaps the two within a pair: a disabled, highlighted button gives 3, or 2 with
// the swap.
int32_t gaFrontendStandardButtonAI::stateIndex(bool highlighted) const {
    const int32_t base = enabled ? 0 : 2;
    return base + ((highlighted != alternateOrder) ? 1 : 0);
}

void gaFrontendStandardButtonAI::navigate() {
    enUIState& ui = enUIState::instance();
    int32_t code = ui.control();
    // While the controller-removed key is set, a button with the bypass takes the raw code in
    // place of the normal one.
    if (bypassControllerRemoval && enBroker::instance().getBool(kControllerRemoved)) code = ui.rawControl();
    const int32_t path = paths.forCode(code);
    if (path == 0) return;  // the code stays for another widget or the screen
    ui.setActive(path);
    playClick();
    // The code is used up here. Left in place, the newly active button could take the same press
    // when it updates and move the highlight on again.
    ui.setControl(0);
}

void gaFrontendStandardButtonAI::update(enEgg* egg) {
    if (!egg || !egg->part2d() || editorsOpen()) return;
    en2d* part = egg->part2d();
    // Read before the flags change below. A hidden part goes on only under forceVisibility, and
    // then gets its state but no colour or pulse unless it is shown.
    const bool visible = (part->flags2d & EN2D_VISIBLE) != 0;
    part->flags2d = uint8_t(part->flags2d | EN2D_INTERPOLATED);
    if (!visible && !forceVisibility) return;

    enUIState& ui = enUIState::instance();
    // Taken before navigate(), so a button that loses the highlight in this update is still drawn
    // as highlighted once more, and the next update corrects it.
    const bool h = ui.active() == buttonId;
    if (h) {
        // Publishes whether the highlighted button is enabled, for readers of the UI's enabled
        // key.
        enBroker::instance().setBool(enUIState::keyEnabled(), enabled);
        navigate();
        if (ui.active() != buttonId) sharedPulse() = 0;
    }
    const int32_t s = stateIndex(h);

    enAI* slot0 = egg->behaviour(0);
    // The class name is the check that makes the cast below valid. A text button must sit in slot
    // 0 to be found; any other entity is drawn by image index.
    if (slot0 && slot0->className == kTextButtonClass) {
        auto* tb = static_cast<enUITextButtonAI*>(slot0);
        // The state is passed on only when something changed. statePending starts true, so the
        // first update passes it even if both remembered flags happen to match.
        if (h != lastHighlighted || enabled != lastEnabled || statePending) {
            tb->setState(egg, s, h ? selectedScale : 1.0f, false);
            statePending = false;
            lastHighlighted = h;
            lastEnabled = enabled;
        }
        static const float kLabel[4][4] = {{0.8f, 0.8f, 0.8f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.8f, 0.8f, 0.8f, 0.8f}, {0.9f, 0.9f, 0.9f, 0.8f}};
        tb->setLabelColour(kLabel[s][0], kLabel[s][1], kLabel[s][2], kLabel[s][3]);
        // Under forceVisibility the shown field decides the visible flag, which overrides whatever
        // was set on the part.
        if (forceVisibility) part->flags2d = shown ? uint8_t(part->flags2d | EN2D_VISIBLE) : uint8_t(part->flags2d & ~EN2D_VISIBLE);
        else if (!visible) return;
    } else {
        int32_t last = -1;
        // The image list is rebuilt only when its last entry differs from the state, and then
        // holds that one image.
        if (!part->lastIndex(last) || last != s) {
            part->clearIndices();
            part->appendIndex(uint16_t(s));
        }
        if (!visible) return;
    }

    // From here on only the colour is set, so a button with disableColour keeps the colour given
    // to it elsewhere.
    if (disableColour) return;
    if (!enabled) {
        part->setColour(0.3f, 0.3f, 0.3f, 1.0f);
    } else if (h) {
        int32_t& pulse = sharedPulse();
        // Counts 0 to 360 and wraps. After a move resets it to 0, the leaving button still raises
        // it to 1 in the same update.
        if (++pulse > 360) pulse = 0;
        if (activeColour) {
            // The sine is brought into 0 to 1, cut to a third and raised by 0.66, so alpha swings
            // between 0.66 and about 0.99. A pulse of 0 gives 0.5 / 3 + 0.66, about 0.83.
            float a = std::fabs(std::sin(float(pulse) * 0.1f) * 0.5f + 0.5f) * 0.33333334f + 0.66f;
            a = a < 0 ? 0 : a > 1 ? 1 : a;
            part->setColour(1, 1, 1, a);
        } else {
            part->setColour(part->colour[0], part->colour[1], part->colour[2], part->colour[3]);
        }
    } else {
        part->setColour(1, 1, 1, 1);
    }
}

enXmlNode* gaFrontendEnabledButtonAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Button ID", buttonId);
    writeNoPaths(p);
    return e;
}

void gaFrontendEnabledButtonAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Button ID", buttonId);
    readPaths(p, paths);
}

// Only the update path waits for the editors to close. start() calls refresh() directly, so the
// button has its right colour from the beginning.
void gaFrontendEnabledButtonAI::update(enEgg* egg) {
    if (editorsOpen()) return;
    refresh(egg);
}

void gaFrontendEnabledButtonAI::refresh(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    enUIState& ui = enUIState::instance();
    if (ui.active() == buttonId) {
        enBroker::instance().setBool(enUIState::keyEnabled(), true);
        const int32_t path = paths.forCode(ui.control());
        if (path != 0) {
            ui.setActive(path);
            playClick();
        }
        // Cleared even when no path matched, unlike in the standard button, so while this button
        // is active the code does not stay for a later reader.
        ui.setControl(0);
        part->setColour(1, 1, 1, 1);
    } else {
        part->setColour(0.4f, 0.4f, 0.4f, 0.8f);
    }
}

enXmlNode* gaFrontendReplayButtonAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList(e).writeInt("Button ID", buttonId);
    return e;
}

void gaFrontendReplayButtonAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList(element).readInt("Button ID", buttonId);
}

// The flash goes on after the highlight has left until the count reaches 0, so the part ends at
// full alpha and is not left half faded.
void gaFrontendReplayButtonAI::update(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    if (enUIState::instance().active() != buttonId && !flashing) return;
    en2d* part = egg->part2d();
    // The first update of a flash only arms the counter and leaves the colour alone. If the button
    // is still active after a flash ends, the next update starts another.
    if (flashCount == 0) {
        flashCount = 6;
        flashing = true;
        return;
    }
    --flashCount;
    float a;
    if (flashCount == 0) {
        a = 1.0f;
        flashing = false;
    } else {
        // Counts 5 to 1 give alphas 0.9, 0.8, 0.7, 0.6 and 0.5, and count 0 jumps back to 1. One
        // round therefore takes seven updates.
        a = float(flashCount) * 0.1f + 0.4f;
    }
    part->setColour(part->colour[0], part->colour[1], part->colour[2], a);
}
