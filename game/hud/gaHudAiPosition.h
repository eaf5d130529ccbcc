// HUD 0's race position as a single digit, shown with the common layer.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaHudAiLayout;

class gaHudAiPosition : public enAI {
public:
    gaHudAiPosition() : enAI("gaHudAiPosition") {}
    enAI* create() const override { return new gaHudAiPosition(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    gaHudAiLayout* layout = nullptr;
    int32_t lastPosition = -1;
};
