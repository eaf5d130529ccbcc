// enUIColourChanger: the highlight timer, the colour steps, the test cycle and the highlight rule.
#include "engine/ui/enUIColourChanger.h"

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enRandom.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIState.h"

// Fades a 2D part's colour step by step as a highlight timer runs, and holds the highlight test
// the mover uses too. start applies the start colour and derives the step per tick, so it belongs
// after readProperties. update runs the timer, moves the colour up or down by one step, and last
// sets the finish colour if the widget is not the active one.
bool enUIWidgetHighlighted(int32_t uiNo) {
    const enUIState& s = enUIState::instance();
    return s.isSelected(uiNo) || s.active() == uiNo;
}

enXmlNode* enUIColourChanger::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("UiNo", uiNo);
    p.writeVec4("Start Colour ", startColour);
    p.writeVec4("Finish Colour ", finishColour);
    p.writeInt("Start Time", startTime);
    p.writeInt("Timer Max", timerMax);
    p.writeBool("Pulse", pulse);
    p.writeBool("Test", test);
    p.writeBool("Rnd Col", rndCol);
    p.writeBool("Ignore UI", ignoreUI);
    return e;
}

void enUIColourChanger::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("UiNo", uiNo);
    p.readVec4("Start Colour ", startColour);
    p.readVec4("Finish Colour ", finishColour);
    p.readInt("Start Time", startTime);
    p.readInt("Timer Max", timerMax);
    p.readBool("Pulse", pulse);
    p.readBool("Test", test);
    p.readBool("Rnd Col", rndCol);
    p.readBool("Ignore UI", ignoreUI);
}

// From red 0.2 to 0.8 over 60 ticks the red step is 0.01. A falling component gets a negative
// step.
void enUIColourChanger::setStep(int32_t range) {
    // an empty range never moves the colour: a zero step instead of an infinite one
    for (int i = 0; i < 4; ++i) step[i] = range != 0 ? (finishColour[i] - startColour[i]) / float(range) : 0.0f;
}

void enUIColourChanger::start(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    egg->part2d()->setColour(startColour[0], startColour[1], startColour[2], startColour[3]);
    setStep(timerMax - startTime);
}

void enUIColourChanger::testStep() {
    // Only ticks spent at an end of the timer count; movement in between starts the wait again.
    if (timer.value > 0 && timer.value < timerMax) {
        testCounter = 0;
        return;
    }
    if (++testCounter < 90) return;
    testCounter = 0;
    const bool atBottom = timer.value == 0;
    enUIState::instance().setSelected(uiNo, atBottom);
    if (!rndCol) return;
    // Replaces the colour at the far end, the one the next fade heads for, so the colour now shown
    // does not jump.
    float* c = atBottom ? finishColour : startColour;
    enRandom& r = enRandom::instance();
    for (int i = 3; i >= 0; --i) c[i] = r.nextFloat(0.0f, 1.0f);  // alpha first, red last
    setStep(timerMax);
}

void enUIColourChanger::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    if (test) testStep();
    // A hidden part keeps its timer where it is, so the fade goes on from there once it is
    // visible.
    if (part->flags2d & EN2D_VISIBLE) {
        timer.run(ignoreUI || enUIWidgetHighlighted(uiNo), pulse, timerMax);
        if (startTime < timer.value && timer.value < timerMax) {
            float c[4];
            bool moved = false;
            for (int i = 0; i < 4; ++i) {
                // Steps from the part's present colour, not from a value worked out from the
                // timer, so the limits below stop rounding from carrying it out of 0 to 1.
                float v = part->colour[i] + (timer.rising ? step[i] : -step[i]);
                v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
                if (std::fabs(v - part->colour[i]) > 0.0001f) moved = true;
                c[i] = v;
            }
            // setColour raises the part's change counter, so a colour already at its limit is not
            // set again.
            if (moved) part->setColour(c[0], c[1], c[2], c[3]);
        }
    }
    if (enUIState::instance().active() != uiNo)
        part->setColour(finishColour[0], finishColour[1], finishColour[2], finishColour[3]);
}
