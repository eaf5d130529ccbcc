// Sets the blend flag of its entity's 2D part and removes itself: a scene's way to mark a HUD image
// additive.
#pragma once
#include "engine/core/enAI.h"

class gaHudAiBlend : public enAI {
public:
    gaHudAiBlend() : enAI("gaHudAiBlend") {}
    enAI* create() const override { return new gaHudAiBlend(); }
    /// Destroys this behaviour: nothing may touch it after the call.
    void start(enEgg* egg) override;
};
