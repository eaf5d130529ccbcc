// The gearbox badge: the automatic or manual image of the shown car's gearbox, shown with its layer.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaHudAiLayout;

class gaHudAiRaceTransmission : public enAI {
public:
    gaHudAiRaceTransmission() : enAI("gaHudAiRaceTransmission") {}
    enAI* create() const override { return new gaHudAiRaceTransmission(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Kills the entity when there is no "HudManager".
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t hudNo = 0;
    enName atImage, mtImage;
    int32_t atIndex = 0, mtIndex = 0;
    bool automatic = false;
    gaHudAiLayout* layout = nullptr;
};
