// The text scroller: moves its entity's 2D part sideways like a news ticker and starts it again from
// home once the text has travelled its own width, the screen width and a spacing.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class enUIScrollerAI : public enAI {
public:
    enUIScrollerAI() : enAI("enUIScrollerAI") {}

    enAI* create() const override { return new enUIScrollerAI(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg* egg) override;

    float scrollSpeed = 0;
    enName textKey;
    int32_t fontId = 0;
    enName textChangedKey;
    int32_t extraSpacing = 0;
    enName disabledKey;

    float scrolled = 0;
    int32_t textWidth = 0;
    float home[3] = {0, 0, 0};
    bool restarting = true;
    int32_t countdown = 5;
    bool paused = false;

private:
    void reset(enEgg* egg);
};
