// "OFF COURSE": fades in while the shown car is beyond an inner track limit and no reset or failure
// notice is showing, and out otherwise.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaHudAiOffCourse : public enAI {
public:
    static constexpr float kFadeIn = 0.07f, kFadeOut = 0.035f;

    gaHudAiOffCourse() : enAI("gaHudAiOffCourse") {}
    enAI* create() const override { return new gaHudAiOffCourse(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t hudNo = 0;
    enName limitStateKey, resettingKey, failedPrintedKey;
    float fade = 0;
    float shownAlpha = -1;
};
