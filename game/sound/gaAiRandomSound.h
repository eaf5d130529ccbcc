// An ambient one-shot fired from a fixed point at random intervals, picked from up to four samples without
// repeating the last ones.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaAiRandomSound : public enAI {
public:
    gaAiRandomSound() : enAI("gaAiRandomSound") {}
    enAI* create() const override { return new gaAiRandomSound(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Kills its entity when no sound is named.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    enName sounds[4];
    float minDistance = 0.0f, maxDistance = 0.0f;
    float volume = 1.0f;
    float minDelay = 2.0f, maxDelay = 4.0f;  // seconds
    int32_t hints = 0;

    float position[3] = {0.0f, 0.0f, 0.0f};
    int32_t named = 0;
    int32_t countdown = 0;
    int32_t lastPick = -1;
    int32_t previousPick = -1;

private:
    int32_t delayTicks(float u) const;
};
