// The driving aids: "HUD/CarInfo" names the shown car's anti-lock brakes and traction control, and the
// entity shows the one aid's badge while that aid is on.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaHudAiLayout;

class gaHudAiCarInfo : public enAI {
public:
    gaHudAiCarInfo() : enAI("gaHudAiCarInfo") {}
    enAI* create() const override { return new gaHudAiCarInfo(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    int32_t hudNo = 0;
    int32_t type = 0;  // 0: the anti-lock badge; else the traction badge
    enName absImage, ahsImage, asrImage;
    int32_t absIndex = 0, ahsIndex = 0, asrIndex = 0;
    bool blend = false;

    bool antiLock = false, traction = false;
    int32_t era = 0;
    int32_t shownState = -1;  // the aids last written: bit 0 anti-lock, bit 1 traction
    gaHudAiLayout* layout = nullptr;
};
