// The HUD's layer switcher that a race start makes on "HudManager"; the HUD lands later, until then
// there are no layers to switch.
#pragma once
#include "engine/core/enAI.h"

class gaHudAiLayout : public enAI {
public:
    gaHudAiLayout();
    enAI* create() const override;
};
