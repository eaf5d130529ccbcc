// enUISimpleSliderAI: the cell count from the value and back, the cell drawing, held stepping and following.
#include "engine/ui/enUISimpleSliderAI.h"

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUISound.h"
#include "engine/ui/enUIState.h"

namespace {
// Keeps a row of cells and a float broker value in step. computeCount turns the value into a
// number of lit cells, and apply turns that number back into a value, redraws the row and sets the
// arrow keys. A step changes the count by one and calls apply; outside changes to the value are
// picked up only at start or through the force key. Update handles input first, then a forced
// recount, and last the position taken from a followed entity.
const enName kBrowse("Frontend/SliderBrowse");
const enName kNegative("Frontend/SliderNegative");

enName readKey(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) && s.length() > 0 ? enName::fromString(s) : enName();
}
const char* keyText(enName k) { return k.id && k.text() ? k.text() : ""; }

// Truncates towards zero into the int range; a value that is no number gives 0.
int32_t truncated(float v) {
    if (!(v == v)) return 0;
    // This is the largest float below 2^31; anything greater would not fit an int32_t, and
    // converting it would be undefined.
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483520.0f) return INT32_MIN;
    return int32_t(v);
}
}  // namespace

enXmlNode* enUISimpleSliderAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    static const float kZero[4] = {0, 0, 0, 0};
    p.writeInt("Button ID", buttonId);
    p.writeInt("Max Entries", maxEntries);
    p.writeFloat("Min Value", minValue);
    p.writeFloat("Max Value", maxValue);
    p.writeText("Value*", keyText(valueKey));
    p.writeInt("Spacing", spacing);
    p.writeText("Force Update*", keyText(forceKey));
    p.writeVec4("On Colour", kZero);
    p.writeVec4("Off Colour", kZero);
    p.writeVec4("Clamp Colour", kZero);
    p.writeVec2("Drop Shadow Offset", shadowOffset);
    p.writeFloat("Min Clamp", minClamp);
    p.writeFloat("Max Clamp", maxClamp);
    p.writeText("Entity To Follow*", keyText(followName));
    p.writeVec3("Follow Offset", followOffset);
    return e;
}

void enUISimpleSliderAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("Button ID", buttonId);
    p.readInt("Max Entries", maxEntries);
    p.readFloat("Min Value", minValue);
    p.readFloat("Max Value", maxValue);
    valueKey = readKey(p, "Value*");
    p.readInt("Spacing", spacing);
    forceKey = readKey(p, "Force Update*");
    p.readVec4("On Colour", onColour);
    p.readVec4("Off Colour", offColour);
    p.readVec4("Clamp Colour", clampColour);
    p.readVec2("Drop Shadow Offset", shadowOffset);
    p.readFloat("Min Clamp", minClamp);
    p.readFloat("Max Clamp", maxClamp);
    followName = readKey(p, "Entity To Follow*");
    p.readVec3("Follow Offset", followOffset);
    shadows = shadowOffset[0] != 0 || shadowOffset[1] != 0;
    if (shadows) {
        // Shadows are black but keep the alpha of their cell colour, so this must come after the
        // colours are read.
        offShadow[0] = offShadow[1] = offShadow[2] = 0, offShadow[3] = offColour[3];
        onShadow[0] = onShadow[1] = onShadow[2] = 0, onShadow[3] = onColour[3];
    }
}

void enUISimpleSliderAI::start(enEgg* egg) {
    const char* name = egg && egg->name().id && egg->name().text() ? egg->name().text() : "";
    // An entity named Volume gets "Arrows/Volume_ArrowLeft". Both names must exist before apply,
    // which writes to them.
    leftArrowKey = std::string("Arrows/") + name + "_ArrowLeft";
    rightArrowKey = std::string("Arrows/") + name + "_ArrowRight";
    // Start also writes the value back, rounded to whole cells: with range 0 to 1, ten entries and
    // clamps 0 and 1, 0.37 lights 3 cells and is stored as 0.3.
    computeCount();
    apply(egg);
    following = followName.id != 0;
}

void enUISimpleSliderAI::computeCount() {
    const float n = float(maxEntries);
    const float v = valueKey.id ? enBroker::instance().getFloat(valueKey) : 0.0f;
    // The 0.01 added to the ratio below makes up for float rounding, so that a stored 0.3 of ten
    // cells counts as 3 and not 2. It adds a hundredth of the row, which is less than one cell for
    // fewer than 100 entries.
    const float range = maxValue - minValue;
    // counted from Min Value, so that apply's value counts back to the same cells for any range
    cellsOn = range != 0 ? truncated(((v - minValue) / range + 0.01f) * n) : 0;
    // a value beyond the range shows the full or the empty row
    if (cellsOn > maxEntries) cellsOn = maxEntries;
    if (cellsOn < 0) cellsOn = 0;
    // Clamps are fractions of the row here: ten entries with clamps 0.2 and 0.8 let steps move
    // between 2 and 8 lit cells.
    firstAllowed = truncated(n * minClamp);
    lastAllowed = truncated(n * maxClamp);
}

void enUISimpleSliderAI::apply(enEgg* egg) {
    // Guards the division below; the field itself is changed and stays 1.
    if (maxEntries == 0) maxEntries = 1;
    enBroker& b = enBroker::instance();
    float x = minValue + (float(cellsOn) / float(maxEntries)) * (maxValue - minValue);
    if (x < minClamp) x = minClamp;
    if (x > maxClamp) x = maxClamp;
    if (valueKey.id) b.setFloat(valueKey, x);
    if (en2d* part = egg ? egg->part2d() : nullptr) {
        // The row is rebuilt from nothing on each call, otherwise the cells would pile up.
        part->clearIndices();
        part->setPosition(0, 0, 0);
        for (int32_t i = 0; i < maxEntries; ++i) {
            const bool on = i < cellsOn;
            const float cx = float(i) * float(spacing);
            if (shadows) {
                const float* s = on ? onShadow : offShadow;
                part->setPosition(cx + shadowOffset[0], shadowOffset[1], 0);
                part->setRecordColour(s[0], s[1], s[2], s[3]);
                // Each shadow is added just before its own cell.
                part->appendIndex(0);
            }
            // The clamp colour marks cells that steps cannot change. With ten entries, limits 2
            // and 8 and five lit, cells 0 and 1 are clamp, 2 to 4 on, 5 to 8 off and 9 clamp.
            const float* c = on ? (i < firstAllowed ? clampColour : onColour) : (i > lastAllowed ? clampColour : offColour);
            part->setPosition(cx, 0, 0);
            part->setRecordColour(c[0], c[1], c[2], c[3]);
            part->appendIndex(0);
        }
    }
    // The arrows go by the ends of the row, not by the allowed limits.
    b.setInt(enName(leftArrowKey.c_str()), cellsOn > 0 ? 1 : 0);
    b.setInt(enName(rightArrowKey.c_str()), cellsOn < maxEntries ? 1 : 0);
}

void enUISimpleSliderAI::play(enName sound) {
    // Sounds asked for too soon are dropped, not queued. As update counts down in the same tick, a
    // slider stepping on every tick is heard on every third.
    if (soundCountdown != 0) return;
    enUISound::play(sound);
    soundCountdown = 3;
}

void enUISimpleSliderAI::stepLeft(enEgg* egg) {
    if (cellsOn > 0 && cellsOn > firstAllowed) {
        play(kBrowse);
        // The count must change before apply, which derives the value and the drawing from it.
        --cellsOn;
        apply(egg);
    } else {
        play(kNegative);
    }
}

void enUISimpleSliderAI::stepRight(enEgg* egg) {
    if (cellsOn < maxEntries && cellsOn < lastAllowed) {
        play(kBrowse);
        ++cellsOn;
        apply(egg);
    } else {
        play(kNegative);
    }
}

void enUISimpleSliderAI::input(enEgg* egg) {
    enBroker& b = enBroker::instance();
    const int32_t code = enUIState::instance().control();
    const bool left = code == EN_UI_LEFT || code == EN_UI_LEFT_HELD;
    const bool right = code == EN_UI_RIGHT || code == EN_UI_RIGHT_HELD;
    if (!left && !right) {
        repeatCounter = 0;
        leftHeld = rightHeld = false;
        return;
    }
    // Changing straight from one direction to the other finds this flag false, so it counts as a
    // new press and steps at once.
    bool& held = left ? leftHeld : rightHeld;
    if (held) {
        // the counter is not reset after the first repeat: from then on the slider steps every tick
        if (++repeatCounter > 9) {
            left ? stepLeft(egg) : stepRight(egg);
            b.setBool(enUIState::keySliderChanged(), true);
        }
    } else {
        left ? stepLeft(egg) : stepRight(egg);
        // Raised even when the step was refused at a limit.
        b.setBool(enUIState::keySliderChanged(), true);
        repeatCounter = 0;
    }
    leftHeld = left;
    rightHeld = right;
}

void enUISimpleSliderAI::update(enEgg* egg) {
    enBroker& b = enBroker::instance();
    if (b.getInt(enUIState::keyEditorsOpen()) > 0) return;
    if (!egg || !egg->part2d()) return;
    if (enUIState::instance().active() == buttonId) input(egg);
    if (forceKey.id && b.getBool(forceKey)) {
        computeCount();
        apply(egg);
        // Cleared after use, so each request causes one recount.
        b.setBool(forceKey, false);
    }
    if (soundCountdown > 0) --soundCountdown;
    if (!following) return;
    // a handle reads as none once the entity is gone, so it is looked up again
    if (followed.isEmpty()) followed = enEggHandle(enEggManager::instance().findByName(followName));
    const enEgg* other = followed.get();
    // If the entity is not found or has no 2D part, the slider stays where it last was.
    if (!other || !other->part2d()) return;
    float* row = egg->part2d()->transform.m[3];
    const float* from = other->part2d()->transform.m[3];
    for (int i = 0; i < 3; ++i) row[i] = from[i] + followOffset[i];
}
