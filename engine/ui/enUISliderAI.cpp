// enUISliderAI: knob placement, stepping with the hold counter, value write-back and arrow keys.
#include "engine/ui/enUISliderAI.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUISound.h"
#include "engine/ui/enUIState.h"

namespace {
// Moves a knob between two coordinates and keeps a ratio from 0 to 1 in the broker. Stepping
// changes the coordinate and writeValues stores it as that ratio; place then reads the ratio back
// and positions the part. Because place runs on every update, a value written by other code moves
// the knob too, and without a value key the knob returns to the lower end. Input is taken only
// while this button is active.
const enName kBrowse("Frontend/Browse");
const enName kNegative("Frontend/ButtonNegative");

enName readKey(enPropertyList& p, const char* name) {
    enString s;
    return p.readString(name, s) && s.length() > 0 ? enName::fromString(s) : enName();
}
const char* keyText(enName k) { return k.id && k.text() ? k.text() : ""; }
}  // namespace

enXmlNode* enUISliderAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Button ID", 0);
    p.writeText("Slider Value*", keyText(valueKey));
    p.writeInt("Step Size", stepSize);
    p.writeInt("Min Coord", lower);
    p.writeInt("Max Coord", upper);
    p.writeInt("X Offset", offsetX);
    p.writeInt("Y Offset", offsetY);
    p.writeText("Min Value*", keyText(lowerKey));
    p.writeText("Max Value*", keyText(upperKey));
    p.writeText("Real Value*", keyText(realKey));
    return e;
}

void enUISliderAI::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("Button ID", buttonId);
    valueKey = readKey(p, "Slider Value*");
    p.readInt("Step Size", stepSize);
    p.readInt("Min Coord", lower);
    p.readInt("Max Coord", upper);
    p.readInt("X Offset", offsetX);
    p.readInt("Y Offset", offsetY);
    lowerKey = readKey(p, "Min Value*");
    upperKey = readKey(p, "Max Value*");
    realKey = readKey(p, "Real Value*");
    const char* name = egg && egg->name().id ? egg->name().text() : "";
    // Built here, not in start, from the entity's name; input publishes to these keys.
    leftArrowKey = std::string("Arrows/") + name + "_ArrowLeft";
    rightArrowKey = std::string("Arrows/") + name + "_ArrowRight";
}

void enUISliderAI::start(enEgg* egg) {
    // Must be read before place, which overwrites this row with startY plus the offset.
    if (egg && egg->part2d()) startY = egg->part2d()->transform.m[3][1];
    place(egg);
    // Stores the clamped ratio, so a value outside 0 to 1 is corrected at start.
    writeValues();
}

void enUISliderAI::place(enEgg* egg) {
    const float v = valueKey.id ? enBroker::instance().getFloat(valueKey) : 0.0f;
    // coordinates subtract as floats, so no pair of ints overflows; a value that is no number sits at the lower end
    float c = v * (float(upper) - float(lower)) + float(lower);
    // Written as a negated test so that NaN, which fails every comparison, ends up here too.
    // Example: value 0.25 between 100 and 300 gives coordinate 150.
    if (!(c >= float(lower))) c = float(lower);
    if (c > float(upper)) c = float(upper);
    coordinate = c;
    if (!egg || !egg->part2d()) return;
    float* row = egg->part2d()->transform.m[3];
    row[0] = float(offsetX) + coordinate;
    row[1] = float(offsetY) + startY;
    row[2] = 0;
    row[3] = 1;
}

void enUISliderAI::writeValues() {
    enBroker& b = enBroker::instance();
    // equal coordinates leave the ratio undefined: they write 0
    const float ratio = upper != lower ? (coordinate - float(lower)) / (float(upper) - float(lower)) : 0.0f;
    if (valueKey.id) b.setFloat(valueKey, ratio);
    if (realKey.id) {
        const float lo = lowerKey.id ? b.getFloat(lowerKey) : 0.0f;
        const float hi = upperKey.id ? b.getFloat(upperKey) : 0.0f;
        // Maps the same ratio onto the real range: 20 to 60 at 0.25 gives 30. A bound without a
        // key counts as 0.
        b.setFloat(realKey, lo + (hi - lo) * ratio);
    }
}

void enUISliderAI::stepLeft(int32_t n) {
    // The fraction is cut off first, so with lower 100 a coordinate of 100.6 already counts as the
    // end and plays the negative sound.
    if (lower < int32_t(coordinate)) {
        coordinate -= float(n);
        enUISound::play(kBrowse);
        if (coordinate < float(lower)) coordinate = float(lower);
        // Needed after each move, since the next place takes the coordinate from the broker and
        // would undo a step that was not stored.
        writeValues();
    } else {
        enUISound::play(kNegative);
    }
}

void enUISliderAI::stepRight(int32_t n) {
    // Here the cut fraction works the other way: 299.5 with upper 300 may still step, and the
    // check below stops it at 300.
    if (int32_t(coordinate) < upper) {
        coordinate += float(n);
        enUISound::play(kBrowse);
        if (coordinate > float(upper)) coordinate = float(upper);
        writeValues();
    } else {
        enUISound::play(kNegative);
    }
}

void enUISliderAI::input() {
    enBroker& b = enBroker::instance();
    const int32_t code = enUIState::instance().control();
    if (code == EN_UI_LEFT || code == EN_UI_LEFT_HELD) {
        if (leftHeld) {
            // A new press moves by 1 for fine control. From the tenth held update on, each one
            // moves by the step size, as the counter is not reset while the direction is held.
            if (++holdCounter > 9) {
                stepLeft(stepSize);
                b.setBool(enUIState::keySliderChanged(), true);
            }
        } else {
            stepLeft(1);
            // Set on any attempt, even one refused at the end.
            b.setBool(enUIState::keySliderChanged(), true);
            holdCounter = 0;
        }
        leftHeld = true;
        rightHeld = false;
    } else if (code == EN_UI_RIGHT || code == EN_UI_RIGHT_HELD) {
        if (rightHeld) {
            if (++holdCounter > 9) {
                stepRight(stepSize);
                b.setBool(enUIState::keySliderChanged(), true);
            }
        } else {
            stepRight(1);
            b.setBool(enUIState::keySliderChanged(), true);
            holdCounter = 0;
        }
        rightHeld = true;
        leftHeld = false;
    } else {
        holdCounter = 0;
        leftHeld = rightHeld = false;
    }
    // Published on every active update, pressed or not, with the same cut fraction as the step
    // checks, so an arrow shows 1 just when a step that way would be taken.
    const int32_t c = int32_t(coordinate);
    b.setInt(enName(leftArrowKey.c_str()), lower < c ? 1 : 0);
    b.setInt(enName(rightArrowKey.c_str()), c < upper ? 1 : 0);
}

void enUISliderAI::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    if (!egg || !egg->part2d()) return;
    if (enUIState::instance().active() == buttonId) input();
    // Follows input, so a step shows in the same tick.
    place(egg);
}
