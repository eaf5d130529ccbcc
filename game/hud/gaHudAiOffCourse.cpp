// gaHudAiOffCourse: the notice's fade from the limit state and the reset keys.
#include "game/hud/gaHudAiOffCourse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enBroker.h"
#include "game/hud/gaHudFrame.h"

// Fades a fixed text in and out by its alpha from three broker values of the shown car. The broker
// keys are built once in start, so the car is settled there and update only reads them.
enXmlNode* gaHudAiOffCourse::writeProperties() const { return gaHudFrame::writeHudNoRecord("gaHudAiOffCourse", hudNo); }

void gaHudAiOffCourse::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    gaHudFrame::readHudNoProperty(element, hudNo);
}

void gaHudAiOffCourse::start(enEgg* egg) {
    const int32_t car = gaHudFrame::shownCar(hudNo);
    limitStateKey = gaHudFrame::raceCarKey(car, "LimitState");
    resettingKey = gaHudFrame::raceCarKey(car, "Resetting");
    failedPrintedKey = gaHudFrame::raceCarKey(car, "FailedBeingPrinted");
    fade = 0.0f;
    gaHudText text(egg);
    text.setTextId(203, 0);  // "OFF COURSE"
    text.setAlpha(0.0f);
    shownAlpha = 0.0f;
}

void gaHudAiOffCourse::update(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    const bool off = broker.getInt(limitStateKey) == 1 && !broker.getBool(resettingKey) && !broker.getBool(failedPrintedKey);
    // Steps per update: a full fade in takes 15 updates and a full fade out 29. Reversing midway
    // carries on from the current value.
    fade = std::clamp(fade + (off ? kFadeIn : -kFadeOut), 0.0f, 1.0f);
    // At rest at 0 or 1 the difference is nil, so the text isn't touched.
    if (std::fabs(fade - shownAlpha) <= 0.001f) return;
    shownAlpha = fade;
    gaHudText(egg).setAlpha(fade);
}
