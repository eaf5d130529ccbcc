// The multi-image widget: one image picked by an int key, from one bank or from numbered banks.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class enUIMultiImageAI : public enAI {
public:
    enUIMultiImageAI() : enAI("enUIMultiImageAI") {}

    enAI* create() const override { return new enUIMultiImageAI(); }
    enXmlNode* writeProperties() const override;
    /// Also draws the current index at once when it differs from the last one shown.
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    void start(enEgg*) override {}

    enName imageKey;
    bool individualImages = false;
    int32_t imagesPerBank = 1;
    int32_t hJustify = 0;
    int32_t vJustify = 0;
    int32_t lastIndex = -1;

private:
    void refresh(enEgg* egg);
    void draw(enEgg* egg, int32_t index);
};
