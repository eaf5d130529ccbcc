// enUIScreenHelperAI and enUIScreenHelperMovementAI: the prompt table, the wait before a new type, and the slide.
#include "engine/ui/enUIScreenHelperAI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enFont.h"
#include "engine/ui/enUI2dHelper.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"

namespace {
// Runs a prompt and its slide as two AIs that talk only through broker keys, so both must be given
// the same key names. The helper notices a new type, waits, adopts it and sets Change Enabled. The
// movement answers by sliding from home to its target, where it sets Change Occurred; the helper
// then redraws and clears that key. Once back home, the movement clears Change Enabled, and only
// then does the helper look at the type key again.
enName readKey(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) && s.length() > 0 ? enName::fromString(s) : enName();
}
bool getBool(enName k) { return k.id && enBroker::instance().getBool(k); }
void setBool(enName k, bool v) {
    if (k.id) enBroker::instance().setBool(k, v);
}
bool editorsOpen() { return enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0; }
// trunc(home) + distance, kept within the int range: both come from scene data
int32_t slideTarget(float home, int32_t distance) {
    const double t = std::trunc(double(home)) + double(distance);
    // True only for NaN, which clamp would pass on to an undefined int conversion. An infinite
    // home is caught by the clamp instead. Example: home -12.7 and distance 100 give -12 + 100 =
    // 88.
    if (!(t == t)) return distance;
    return int32_t(std::clamp(t, double(INT32_MIN), double(INT32_MAX)));
}

struct Prompt {
    const char* symbol;  // null: the prompt is cleared
    int32_t textId;
};
// Types 1 to 9; 181 and 182 are the font's two button symbols.
const Prompt kPrompts[9] = {{nullptr, 0}, {"\xB5", 0}, {"\xB6", 3}, {"\xB5", 2}, {"\xB6", 1},
                            {"F1 ", 4},   {"\xB6", 5}, {"\xB5", 6}, {"\xB6", 7}};
constexpr int32_t kTextGroup = 101;
// The counter must exceed this, so after a reset to 0 a new type is taken on the 15th update that
// sees a difference.
constexpr int32_t kWaitTicks = 14;
}  // namespace

enXmlNode* enUIScreenHelperAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Font ID#", 0);
    p.writeText("Helper Type*", "Null");
    p.writeInt("Justification", justification);
    p.writeText("Change Enabled*", "Null");
    p.writeText("Change Occurred*", "Null");
    p.writeText("Change Instantly*", "Null");
    p.writeInt("Y Offset", yOffset);
    p.writeBool("Drop Shadow", dropShadow);
    return e;
}

void enUIScreenHelperAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("Font ID#", fontId);
    // readKey turns an absent or empty text into a default name; getBool reads a name with id 0 as
    // false and setBool ignores it, so unset keys need no checks elsewhere.
    typeKey = readKey(p, "Helper Type*");
    p.readInt("Justification", justification);
    changeEnabledKey = readKey(p, "Change Enabled*");
    changeOccurredKey = readKey(p, "Change Occurred*");
    changeInstantlyKey = readKey(p, "Change Instantly*");
    p.readInt("Y Offset", yOffset);
    p.readBool("Drop Shadow", dropShadow);
}

void enUIScreenHelperAI::start(enEgg* egg) {
    // The font must be resolved before draw, which hands it to the part. With the initial type 0,
    // draw then returns without touching the part.
    font = enResourceRef::fromPath(gaLocal::instance().fontPath(fontId));
    draw(egg, currentType);
}

bool enUIScreenHelperAI::promptText(int32_t type, std::string& out) const {
    out.clear();
    // Type 1 has a null symbol, from which no std::string may be built, so it is turned away here
    // together with the numbers outside the table.
    if (type < 2 || type > 9) return false;
    const Prompt& p = kPrompts[type - 1];
    const std::string label = gaLocal::instance().text(kTextGroup, p.textId);
    // Justification 2 puts the symbol last, at the right edge. Example: type 6 reads the sixth
    // entry and gives "F1 ", one more space and text 4, or the label first for justification 2.
    out = justification == 2 ? label + " " + p.symbol : std::string(p.symbol) + " " + label;
    return true;
}

void enUIScreenHelperAI::draw(enEgg* egg, int32_t type) const {
    en2d* part = egg ? egg->part2d() : nullptr;
    if (!part || type < 1 || type > 9) return;
    // Comes after the range check, so an unknown type keeps the old prompt, while type 1 gets this
    // far and leaves the part empty.
    part->clearIndices();
    part->setModel(font);
    std::string text;
    if (!promptText(type, text)) return;  // type 1: cleared
    // Without a font both stay 0, and centred or right-aligned text then starts at x 0.
    int32_t w = 0, h = 0;
    if (const enFont* f = enUI2dHelper::fontOf(part)) f->measureText(text.c_str(), w, h);
    // These values survive only for a justification other than 0, 1 or 2. Otherwise the text is
    // placed relative to the part: a width of 101 starts at -50 when centred and at -101 when
    // right-aligned.
    float x = part->current().position[0], y = part->current().position[1];
    switch (justification) {
    case 0: x = 0, y = float(yOffset); break;
    case 1: x = float(-(w / 2)), y = float(yOffset); break;
    case 2: x = float(-w), y = float(yOffset); break;
    default: break;
    }
    if (dropShadow) {
        part->setFrame(0);
        // Copied before the record colour turns black, so that the text added after the shadow
        // gets the part's own colour back.
        const float own[4] = {part->colour[0], part->colour[1], part->colour[2], part->colour[3]};
        part->setPosition(x + 2, y - 2, 0);
        part->setRecordColour(0, 0, 0, 1);
        part->addText(text.c_str());
        part->setFrame(1);
        part->setRecordColour(own[0], own[1], own[2], own[3]);
    }
    part->setPosition(x, y, 0);
    part->addText(text.c_str());
}

void enUIScreenHelperAI::update(enEgg* egg) {
    enBroker& b = enBroker::instance();
    // While a slide is under way the type key is not read, so a type that changes meanwhile is
    // noticed only after the movement has come home. This branch also runs with the editors open.
    if (getBool(changeEnabledKey)) {
        // the movement has the entity out of sight: redraw now
        if (getBool(changeOccurredKey)) {
            setBool(changeOccurredKey, false);
            draw(egg, currentType);
        }
        return;
    }
    if (editorsOpen()) return;
    const int32_t wanted = typeKey.id ? b.getInt(typeKey) : 0;
    if (wanted == currentType) {
        // With nothing to change, a request for an instant change is dropped, so it cannot hurry a
        // later one.
        setBool(changeInstantlyKey, false);
        pending = false;
        counter = 0;
    } else {
        pending = true;
    }
    if (!pending) return;
    // The wait is not restarted if the type changes again before it ends; the type wanted at the
    // end is the one taken.
    ++counter;
    if (counter > kWaitTicks || getBool(changeInstantlyKey)) {
        // The type is only recorded here. The old prompt stays until the movement reports Change
        // Occurred.
        currentType = wanted;
        setBool(changeEnabledKey, true);
        pending = false;
        counter = 0;
    }
}

enXmlNode* enUIScreenHelperMovementAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeText("Change Enabled*", "Null");
    p.writeText("Change Occurred*", "Null");
    p.writeInt("X Distance", xDistance);
    p.writeFloat("X Speed", xSpeed);
    p.writeInt("Y Distance", yDistance);
    p.writeFloat("Y Speed", ySpeed);
    p.writeText("Change Instantly*", "Null");
    return e;
}

void enUIScreenHelperMovementAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    changeEnabledKey = readKey(p, "Change Enabled*");
    changeOccurredKey = readKey(p, "Change Occurred*");
    p.readInt("X Distance", xDistance);
    p.readFloat("X Speed", xSpeed);
    p.readInt("Y Distance", yDistance);
    p.readFloat("Y Speed", ySpeed);
    changeInstantlyKey = readKey(p, "Change Instantly*");
}

void enUIScreenHelperMovementAI::start(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    // Each slide starts from and returns to this position, so it has to be read before the first
    // slide moves the part.
    home[0] = egg->part2d()->transform.m[3][0];
    home[1] = egg->part2d()->transform.m[3][1];
}

void enUIScreenHelperMovementAI::place(enEgg* egg) const {
    float* row = egg->part2d()->transform.m[3];
    row[0] = position[0];
    row[1] = position[1];
}

void enUIScreenHelperMovementAI::update(enEgg* egg) {
    // Open editors freeze a slide where it is; position and direction are kept, and it goes on
    // from there.
    if (!egg || !egg->part2d() || editorsOpen()) return;
    if (moving) {
        step(egg);
        return;
    }
    if (!getBool(changeEnabledKey)) return;
    moving = true;
    outward = true;
    position[0] = home[0], position[1] = home[1];
    target[0] = slideTarget(home[0], xDistance);
    target[1] = slideTarget(home[1], yDistance);
    if (getBool(changeInstantlyKey)) {
        // Cleared once used, so it speeds up one change only. The part jumps out at once, but
        // moving stays true, so the next updates still slide it home at the normal speeds.
        setBool(changeInstantlyKey, false);
        position[0] = float(target[0]), position[1] = float(target[1]);
        place(egg);
        setBool(changeOccurredKey, true);
        outward = false;
        return;
    }
    step(egg);
}

void enUIScreenHelperMovementAI::step(enEgg* egg) {
    const float speed[2] = {xSpeed, ySpeed};
    bool arrived[2];
    for (int i = 0; i < 2; ++i) {
        // a speed of 0 could never arrive (a missing speed reads as 0): that axis jumps instead
        if (outward) {
            position[i] += speed[i];
            const float t = float(target[i]);
            // The sign of the speed decides which side counts as past the target. Example: home
            // 50, distance -200 and speed -40 give target -150, reached on the fifth step. A speed
            // pointing away from the target counts as arrived on the first step.
            arrived[i] = speed[i] == 0 || (speed[i] > 0 ? position[i] >= t : position[i] <= t);
            if (arrived[i]) position[i] = t;
        } else {
            position[i] -= speed[i];
            arrived[i] = speed[i] == 0 || (speed[i] >= 0 ? position[i] <= home[i] : position[i] >= home[i]);
            if (arrived[i]) position[i] = home[i];
        }
    }
    place(egg);
    // Both axes must arrive in the same step. One that is early moves past its end again each time
    // and is set back, so it stays arrived while the other catches up.
    if (!arrived[0] || !arrived[1]) return;
    if (outward) {
        setBool(changeOccurredKey, true);
        outward = false;
    } else {
        // Cleared last, because this is what lets the helper take another type.
        setBool(changeEnabledKey, false);
        moving = false;
    }
}
