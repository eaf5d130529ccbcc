// The HUD loader: placed in a race scene, it loads the scene groups that hold the HUD's entities, chosen
// by the number of players, replay and attract mode and the speed unit, and then removes its entity.
#pragma once
#include "engine/core/enAI.h"

class gaHudLoader : public enAI {
public:
    gaHudLoader() : enAI("gaHudLoader") {}
    enAI* create() const override { return new gaHudLoader(); }
    /// Loads the groups only in a race started from the front end ("Frontend/Active"); always kills the
    /// entity.
    void start(enEgg* egg) override;
};
