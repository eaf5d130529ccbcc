// The shown car's score as six digits.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaHudAiScore : public enAI {
public:
    gaHudAiScore() : enAI("gaHudAiScore") {}
    enAI* create() const override { return new gaHudAiScore(); }
    /// The record is named "gaHudAiGameTimer".
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t hudNo = 0;
    enName scoreKey;
    int32_t lastScore = 0;
};
