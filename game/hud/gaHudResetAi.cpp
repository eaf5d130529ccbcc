// gaHudResetAi: the hold after a reset, the pulse of the notice's alpha and its freeze at LimitState 2.
#include "game/hud/gaHudResetAi.h"

#include "engine/core/enBroker.h"
#include "game/hud/gaHudFrame.h"

enXmlNode* gaHudResetAi::writeProperties() const { return gaHudFrame::writeHudNoRecord("gaHudResetAi", hudNo); }

void gaHudResetAi::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    gaHudFrame::readHudNoProperty(element, hudNo);
}

void gaHudResetAi::start(enEgg* egg) {
    const int32_t car = gaHudFrame::shownCar(hudNo);
    resettingKey = gaHudFrame::raceCarKey(car, "Resetting");
    limitStateKey = gaHudFrame::raceCarKey(car, "LimitState");
    resetPrintedKey = gaHudFrame::raceCarKey(car, "ResetBeingPrinted");
    failedPrintedKey = gaHudFrame::raceCarKey(car, "FailedBeingPrinted");
    gaHudText(egg).clear();
    cleared = true;
}

void gaHudResetAi::update(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    const bool r = broker.getBool(resettingKey);
    // Refreshed while the reset lasts, so the notice stays 30 updates after it ends.
    if (r) hold = kHold;
    lastResetting = r;
    const bool show = (r || hold > 0) && !broker.getBool(failedPrintedKey);
    if (!r && hold > 0) --hold;
    broker.setBool(resetPrintedKey, show);
    if (!show) pulse = 0;
    if (broker.getInt(limitStateKey) == 2) return;
    if (show && pulse == 0) pulse = 1;
    gaHudText text(egg);
    if (pulse == 0) {
        if (!cleared) text.clear();
        cleared = true;
        shown = false;
        return;
    }
    const int32_t d = pulse % 15;
    text.setAlpha(d <= 6 ? float(d) * kPulseStep : 1.0f - float(d - 7) * kPulseStep);
    if (!shown) text.setTextId(211, 11);  // "RECOVERING VEHICLE"
    shown = true;
    cleared = false;
    ++pulse;
}
