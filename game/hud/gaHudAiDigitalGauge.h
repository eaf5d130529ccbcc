// A bar gauge: an image of the bank filled left to right by the revs or bottom to top by the speed,
// following the car's value with a bounded step per update.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

struct gaVehicleParams;

class gaHudAiDigitalGauge : public enAI {
public:
    gaHudAiDigitalGauge();
    ~gaHudAiDigitalGauge() override;
    enAI* create() const override { return new gaHudAiDigitalGauge(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t hudNo = 0;
    float maxScale = 0;
    enName dataSource;
    float maxMovement = 0;
    enName image;
    int32_t index = 0;

    float factor = 0;
    float fill = 0;
    bool drawn = false;
    std::unique_ptr<gaVehicleParams> params;
};
