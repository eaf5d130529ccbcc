// The colour changer: fades its entity's 2D part colour while its widget is highlighted.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/ui/enUIHighlightTimer.h"

// Holds the settings and running state of a colour fade on an entity's 2D part. The settings come
// from the property element, and start derives step from them, so a later change to the colours or
// times leaves the old step in use until it is worked out again.
class enUIColourChanger : public enAI {
public:
    enUIColourChanger() : enAI("enUIColourChanger") {}

    enAI* create() const override { return new enUIColourChanger(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    int32_t uiNo = 0;
    float startColour[4] = {1, 1, 1, 1};
    float finishColour[4] = {1, 1, 1, 1};
    int32_t startTime = 0;
    int32_t timerMax = 60;
    bool pulse = false;
    bool test = false;
    bool rndCol = false;
    bool ignoreUI = false;
    float step[4] = {0, 0, 0, 0};
    enUIHighlightTimer timer;
    // Ticks rested at an end of the timer in test mode.
    int32_t testCounter = 0;

private:
    void testStep();
    void setStep(int32_t range);
};
