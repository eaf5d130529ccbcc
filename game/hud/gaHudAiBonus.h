// The bonus pop-up: "+ n" of the bonuses collected, growing and fading over 40 updates.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

// Keeps a bonus pop-up's settings and animation state in public fields. A fresh instance starts at
// frame 0 with scale 0.2 and alpha 1, and create returns a new default instance rather than a
// copy.
class gaHudAiBonus : public enAI {
public:
    static constexpr int32_t kFrames = 40, kFadeFrom = 20;
    static constexpr float kStartScale = 0.2f;

    gaHudAiBonus() : enAI("gaHudAiBonus") {}
    enAI* create() const override { return new gaHudAiBonus(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;

    enName sound;
    int32_t bonusNumber = 0;
    int32_t total = 0;
    int32_t frame = 0;
    float scale = kStartScale;
    float alpha = 1.0f;
};
