// The scene loader widget: on select, kills entity groups, requests up to four scenes (only the first
// slot resets) and passes the highlight on.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class enUILoadScene : public enAI {
public:
    enUILoadScene() : enAI("enUILoadScene") {}

    enAI* create() const override { return new enUILoadScene(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    int32_t uiNo = 0;
    int32_t uiNext = 0;
    enName scenes[4];
    int32_t killAllExcept = 0;
    int32_t killGroup = 0;
};
