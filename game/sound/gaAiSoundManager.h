// The race's sound at the start: one car-sound entity per car, with the behaviour its player type asks for;
// afterwards it keeps the music on its volume setting.
#pragma once
#include "engine/core/enAI.h"

class gaAiSoundManager : public enAI {
public:
    gaAiSoundManager() : enAI("gaAiSoundManager") {}
    enAI* create() const override { return new gaAiSoundManager(); }
    /// Makes "VehicleSound0" onwards, one for each car below "Race/NumCars" (at most the race table's 16).
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;
};
