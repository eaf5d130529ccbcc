// gaFrontendMultistateAI and gaFrontendSimpleMultistateAI: steps, refusals, arrows and slot-0 colours.
#include "game/ui/gaFrontendMultistateAI.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIFormattedTextAI.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUITextButtonAI.h"
#include "game/ui/gaFrontendTextButtonTiledAI.h"

namespace {
// Two choosers step an index through a string list, with both index and list held in the broker.
// An update fetches the list again, lets the active button react to the current control, and
// recolours the widget in slot 0. A successful step goes through choose, which stores the index,
// plays a sound and calls refresh to publish the text and the two arrow flags. readProperties must
// fill the keys first, because without a list the steps and refresh return at once.
const enName kSfxVolume("Sound/SFX/Volume");
const enName kBrowse("Frontend/Browse");
const enName kDisabled("Frontend/ButtonDisabled");
const enName kClick("Frontend/ButtonClick");
const enName kTextButton("enUITextButtonAI");
const enName kTiled("gaFrontendTextButtonTiledAI");
const enName kFormatted("enUIFormattedTextAI");
const enName kFormatted2("enUIFormattedTextAI2");

void play(enName sound) { enSoundManager::instance().play2d(sound, enBroker::instance().getFloat(kSfxVolume), 1.0f); }

bool editorsOpen() { return enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0; }

// An entity without a 2D part does not count as hidden, so its chooser keeps updating.
bool hidden(enEgg* egg) { return egg && egg->part2d() && !(egg->part2d()->flags2d & EN2D_VISIBLE); }

// A missing or empty property gives a default name, and the code below tests the id to see whether
// a key was set.
enName readKey(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) && s.length() > 0 ? enName::fromString(s) : enName();
}

// Gives an empty string instead of null for an unset key, so the property writer gets real text
// either way.
const char* keyText(enName k) { return k.id && k.text() ? k.text() : ""; }

// Red, green, blue and alpha by state: 1 is added for the highlight and 2 for disabled. The simple
// chooser uses just the first two rows.
const float kMultistateColours[4][4] = {{0.8f, 0.8f, 0.8f, 0.4f}, {0.9f, 0.9f, 0.9f, 1}, {0.8f, 0.8f, 0.8f, 0.4f}, {0.9f, 0.9f, 0.9f, 0.8f}};
}  // namespace

// Compares the pointer, not the contents. Entries changed inside the same list are not reported,
// so the text then waits for a step or, in the full multistate, for the force key.
bool gaMultistateBase::fetchList() {
    enStringList* now = listKey.id ? enBroker::instance().getStringList(listKey) : nullptr;
    const bool changed = now != list;
    list = now;
    return changed;
}

// An entity named Track gets Arrows/Track_ArrowLeft and Arrows/Track_ArrowRight. Two entities of
// the same name would therefore share their arrow flags.
void gaMultistateBase::buildArrowKeys(enEgg* egg) {
    const char* name = egg && egg->name().id ? egg->name().text() : "";
    leftArrowKey = std::string("Arrows/") + name + "_ArrowLeft";
    rightArrowKey = std::string("Arrows/") + name + "_ArrowRight";
}

int32_t gaMultistateBase::index() const { return valueKey.id ? enBroker::instance().getInt(valueKey) : 0; }

void gaMultistateBase::refresh() {
    if (!list) return;
    enBroker& b = enBroker::instance();
    const int32_t i = index(), n = count();
    // An index outside the list publishes an empty text instead of reading past the end.
    if (textKey.id) b.setString(textKey, i >= 0 && i < n ? (*list)[size_t(i)].c_str() : "");
    // The keys are empty until buildArrowKeys has run; then only the text is published.
    if (leftArrowKey.empty()) return;
    if (carouselArrows()) {
        // A carousel can turn both ways as soon as it has two entries, so both arrows share one
        // condition.
        b.setInt(enName(leftArrowKey.c_str()), n > 1);
        b.setInt(enName(rightArrowKey.c_str()), n > 1);
    } else {
        // With three entries, index 0 lights only the right arrow, index 1 both and index 2 only
        // the left. An empty list at index 0 lights neither, since 0 < -1 is false.
        b.setInt(enName(leftArrowKey.c_str()), i > 0);
        b.setInt(enName(rightArrowKey.c_str()), i < n - 1);
    }
}

// The index is stored before refresh, which reads it back from the broker. The value is not
// checked here, so callers pass a position they have already tested.
void gaMultistateBase::choose(int32_t i) {
    if (valueKey.id) enBroker::instance().setInt(valueKey, i);
    play(kBrowse);
    refresh();
}

void gaMultistateBase::colourSlot0(enEgg* egg, int32_t state, const float c[4]) {
    enAI* ai = egg ? egg->behaviour(0) : nullptr;
    if (!ai) return;
    // The class name decides which cast is valid. The tiled button takes the state alone, the
    // formatted text the colour alone, the text button both, and other classes are left untouched.
    if (ai->className == kTextButton) {
        auto* tb = static_cast<enUITextButtonAI*>(ai);
        tb->setState(egg, state, 1.0f, false);
        tb->setLabelColour(c[0], c[1], c[2], c[3]);
    } else if (ai->className == kTiled) {
        static_cast<gaFrontendTextButtonTiledAI*>(ai)->setState(state);
    } else if (ai->className == kFormatted || ai->className == kFormatted2) {
        static_cast<enUIFormattedTextAI*>(ai)->setColour(c[0], c[1], c[2], c[3]);
    }
}

enXmlNode* gaFrontendMultistateAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Button ID", 0);
    p.writeBool("Enabled", enabled);
    p.writeInt("Up Path", 0);
    p.writeInt("Down Path", 0);
    p.writeText("StringList*", keyText(listKey));
    p.writeText("Value*", keyText(valueKey));
    p.writeText("CurrentText*", keyText(textKey));
    p.writeText("ForceUpdate*", keyText(forceKey));
    p.writeText("Lock Movement*", keyText(lockKey));
    p.writeBool("Highlight Change", highlightChange);
    p.writeBool("Clear Control", clearControl);
    return e;
}

void gaFrontendMultistateAI::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("Button ID", buttonId);
    p.readBool("Enabled", enabled);
    p.readInt("Up Path", upPath);
    p.readInt("Down Path", downPath);
    listKey = readKey(p, "StringList*");
    valueKey = readKey(p, "Value*");
    textKey = readKey(p, "CurrentText*");
    forceKey = readKey(p, "ForceUpdate*");
    lockKey = readKey(p, "Lock Movement*");
    p.readBool("Highlight Change", highlightChange);
    p.readBool("Clear Control", clearControl);
    // The order matters: the keys must be read before the list can be fetched, and the arrow keys
    // built before refresh can publish the flags.
    fetchList();
    buildArrowKeys(egg);
    refresh();
    configured = true;
}

void gaFrontendMultistateAI::start(enEgg* egg) {
    (void)egg;
    if (configured) refresh();
}

// No key, or a key the broker does not hold, means unlocked.
bool gaFrontendMultistateAI::locked() const {
    if (!lockKey.id) return false;
    enBroker& b = enBroker::instance();
    return b.exists(lockKey) && b.getBool(lockKey);
}

void gaFrontendMultistateAI::stepLeft() {
    if (!list) return;
    if (locked()) {
        play(kDisabled);
        return;
    }
    const int32_t i = index();
    if (i <= 0) play(kDisabled);
    // written without i - 1 so that any index the data hold compares without overflowing
    if (i <= 0 || i > count()) return;
    choose(i - 1);
    if (highlightChange) enBroker::instance().setBool(enUIState::keyMultistateChanged(), true);
}

void gaFrontendMultistateAI::stepRight() {
    if (!list) return;
    if (locked()) {
        play(kDisabled);
        return;
    }
    const int32_t i = index();
    // With three entries, index 1 moves to 2, and index 2 is refused aloud. A negative index or
    // one past the end is refused the same way.
    if (i >= 0 && i < count() - 1) {
        choose(i + 1);
        if (highlightChange) enBroker::instance().setBool(enUIState::keyMultistateChanged(), true);
    } else {
        play(kDisabled);
    }
}

void gaFrontendMultistateAI::update(enEgg* egg) {
    // Nothing runs while an editor is open or the entity is hidden, so a raised force flag stays
    // set until the chooser updates again.
    if (editorsOpen() || hidden(egg)) return;
    const bool changed = fetchList();
    enUIState& ui = enUIState::instance();
    // Read before the control is handled: if a path moves the highlight away below, this chooser
    // is still coloured as highlighted for the present tick.
    const bool h = ui.active() == buttonId;
    if (h) {
        // Only the highlighted chooser publishes its enabled state, since the key is shared.
        enBroker::instance().setBool(enUIState::keyEnabled(), enabled);
        const int32_t code = ui.control();
        // A path of 0 means there is no neighbour that way, and the press then has no effect here.
        const int32_t path = code == EN_UI_DOWN ? downPath : code == EN_UI_UP ? upPath : 0;
        if (path != 0) {
            ui.setActive(path);
            play(kClick);
        } else if (code == EN_UI_LEFT) {
            stepLeft();
        } else if (code == EN_UI_RIGHT) {
            stepRight();
        }
        // Clears the control whether it was used or not. Otherwise the chooser just made active by
        // a path could see the same press if it updates later in the tick.
        if (clearControl) ui.setControl(0);
    }
    const int32_t s = (enabled ? 0 : 2) + (h ? 1 : 0);
    colourSlot0(egg, s, kMultistateColours[s]);
    enBroker& b = enBroker::instance();
    // The force flag is lowered after the refresh, so one raise gives one refresh, also when a new
    // list was the cause.
    if ((forceKey.id && b.getBool(forceKey)) || changed) {
        refresh();
        if (forceKey.id) b.setBool(forceKey, false);
    }
}

enXmlNode* gaFrontendSimpleMultistateAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Button ID", buttonId);
    p.writeBool("Left-Right Multistate", leftRight);
    p.writeText("StringList*", keyText(listKey));
    p.writeText("Value*", keyText(valueKey));
    p.writeText("CurrentText*", keyText(textKey));
    p.writeBool("Carousel", carousel);
    return e;
}

void gaFrontendSimpleMultistateAI::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("Button ID", buttonId);
    p.readBool("Left-Right Multistate", leftRight);
    listKey = readKey(p, "StringList*");
    valueKey = readKey(p, "Value*");
    textKey = readKey(p, "CurrentText*");
    p.readBool("Carousel", carousel);
    fetchList();
    buildArrowKeys(egg);
    refresh();
}

void gaFrontendSimpleMultistateAI::start(enEgg* egg) {
    (void)egg;
    refresh();
}

// aloud decides whether a refusal at the first entry is heard; update passes false while the
// button is being held, so the sound does not repeat.
void gaFrontendSimpleMultistateAI::stepBack(bool aloud) {
    if (!list) return;
    const int32_t i = index(), n = count();
    int32_t next;
    if (carousel) {
        // With three entries the carousel goes 2, 1, 0 and then back to 2.
        next = i <= 0 ? n - 1 : i - 1;
    } else if (i <= 0) {
        if (aloud) play(kDisabled);
        return;
    } else {
        next = i - 1;
    }
    // Stops an empty carousel, where next is -1, and an index too far past the end, such as 5 of 3
    // giving 4.
    if (next < 0 || next >= n) return;
    choose(next);
}

void gaFrontendSimpleMultistateAI::stepForward(bool aloud) {
    if (!list) return;
    const int32_t i = index(), n = count();
    int32_t next;
    if (carousel) {
        // With three entries, index 2 wraps to 0.
        next = i >= n - 1 ? 0 : i + 1;  // reaching n or past it: an empty carousel stays at 0
    } else if (!(i >= 0 && i < n - 1)) {
        if (aloud) play(kDisabled);
        return;
    } else {
        next = i + 1;
    }
    choose(next);
}

void gaFrontendSimpleMultistateAI::update(enEgg* egg) {
    if (editorsOpen() || hidden(egg)) return;
    const bool changed = fetchList();
    enUIState& ui = enUIState::instance();
    const bool h = ui.active() == buttonId;
    if (h) {
        enBroker::instance().setBool(enUIState::keyEnabled(), true);
        // The previous control tells a fresh press from a held one. The step happens in both
        // cases; only the refusal sound depends on it.
        const int32_t code = ui.control(), p = ui.lastControl();
        bool handled = true;
        if (leftRight && code == EN_UI_LEFT) stepBack(p != EN_UI_LEFT_HELD);
        else if (leftRight && code == EN_UI_RIGHT) stepForward(p != EN_UI_RIGHT_HELD);
        else if (!leftRight && code == EN_UI_DOWN) stepForward(p != EN_UI_DOWN_HELD);
        else if (!leftRight && code == EN_UI_UP) stepBack(p != EN_UI_UP_HELD);
        else handled = false;
        // Codes of the other axis are left in place, so other readers of the control can still use
        // them.
        if (handled) ui.setControl(0);
    }
    const int32_t s = h ? 1 : 0;
    colourSlot0(egg, s, kMultistateColours[s]);
    if (changed) refresh();
}
