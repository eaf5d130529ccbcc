// A car's paint from race set-up: the paint sets under "CarPaintSet/<entity>" and "CarPaintSet2/<entity>" go
// into its model's "carpaint" block at start, and their environment maps are preloaded.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaColourModifierAI : public enAI {
public:
    static constexpr uint8_t kPaintedFlag = 1 << 4;  // the entity flag bit that marks a painted car

    gaColourModifierAI() : enAI("gaColourModifierAI") {}
    enAI* create() const override { return new gaColourModifierAI(); }
    enXmlNode* writeProperties() const override;
    /// Sets the flag bit; with both keys, a 3D part whose model has a "carpaint" block holding either set:
    /// the block takes both sets when it has "carpaintset" (an empty list otherwise), and the maps of the
    /// first set and of a second set other than "Null" or empty are preloaded.
    void start(enEgg* egg) override;
};
