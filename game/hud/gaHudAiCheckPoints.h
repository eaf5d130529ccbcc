// "Checkpoint!!!": shown for 60 updates whenever the race rules raise "CheckPoints", with a sound.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaHudAiCheckPoints : public enAI {
public:
    static constexpr int32_t kShowUpdates = 60;

    gaHudAiCheckPoints() : enAI("gaHudAiCheckPoints") {}
    enAI* create() const override { return new gaHudAiCheckPoints(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;

    enName sound;
    int32_t counter = 0;
};
