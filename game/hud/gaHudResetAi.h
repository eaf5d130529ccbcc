// The "RECOVERING VEHICLE" notice: shown, pulsing, while the shown car is put back on the track and for
// 30 updates after, unless a failure notice is printing; frozen while the car is far off the circuit.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaHudResetAi : public enAI {
public:
    static constexpr int32_t kHold = 30;
    static constexpr float kPulseStep = 0.14285715f;

    gaHudResetAi() : enAI("gaHudResetAi") {}
    enAI* create() const override { return new gaHudResetAi(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t hudNo = 0;
    enName resettingKey, limitStateKey, resetPrintedKey, failedPrintedKey;
    int32_t hold = 0;
    bool lastResetting = false;
    int32_t pulse = 0;
    bool shown = false;    // the notice's text is set
    bool cleared = false;  // the text was cleared since the pulse stopped
};
