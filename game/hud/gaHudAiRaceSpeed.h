// The speed read-out: the shown car's displayed speed as a whole number, padded to three places with
// underscores on a padded display.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"

class gaHudAiRaceSpeed : public enAI {
public:
    gaHudAiRaceSpeed() : enAI("gaHudAiRaceSpeed") {}
    enAI* create() const override { return new gaHudAiRaceSpeed(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// "%d", or with padding "%3d" whose leading blanks become "_".
    static std::string speedText(int32_t speed, bool pad);

    int32_t hudNo = 0;
    bool blend = false;
    bool pad = false;
    bool mph = false;
    int32_t lastSpeed = -1;
};
