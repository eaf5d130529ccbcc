// HUD 0's time gap to the nearest other car: ahead of the field in green with "+", behind the leader in
// red with "-", as a time at the car's mean speed.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"

class gaHudAiLag : public enAI {
public:
    gaHudAiLag() : enAI("gaHudAiLag") {}
    enAI* create() const override { return new gaHudAiLag(); }
    void update(enEgg* egg) override;

    struct Gap {
        std::string text;
        bool leading = false;
    };
    /// The gap of car `car` among `cars` cars from their distances, positions and the car's race time. A
    /// gap whose time is 6000 s or more, or not a number (0/0 at the start, level cars at rest), shows
    /// "00'00.00".
    static Gap gap(int32_t car, int32_t cars, const float* distances, const int32_t* positions, float raceTime);

    std::string shown;
};
