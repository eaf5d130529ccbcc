// A HUD's race clock ("LapTime") and, at every split point, the blinking time gap to the car it is
// compared with ("P%dSplitTime", numbered from 1).
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enName.h"

class gaHudAiLayout;

class gaHudAiRaceTimers : public enAI {
public:
    static constexpr int32_t kStartDelay = 30;
    static constexpr int32_t kHideAfter = 30;  // updates of watching before the split text hides

    gaHudAiRaceTimers() : enAI("gaHudAiRaceTimers") {}
    enAI* create() const override { return new gaHudAiRaceTimers(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The car's time at a split of a lap: its split time plus, unless split times are cumulative, the
    /// sum of its earlier laps. Indices outside the lap time table read 0.
    float splitTotal(int32_t car, int32_t lap, int32_t split) const;
    /// The tick counter the race-timer behaviours share.
    static int32_t& sharedCounter();

    int32_t hudNo = 0;
    int32_t car = 0;
    bool singleRacer = false;
    bool cumulative = false;  // game mode 6
    int32_t delay = kStartDelay;
    enName segmentKey, clockKey;
    int32_t state = 0;
    int32_t blinkCount = 0, blinkTimer = 0;
    bool splitShown = false;
    int32_t lastSegment = 0, currentLap = 0;
    int32_t splitLap = 0, split = 0;
    int32_t compareCar = -1;
    float lastClock = -1.0f;
    gaHudAiLayout* layout = nullptr;
    enEggHandle lapText, splitText;
};
