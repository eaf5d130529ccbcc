// A developer behaviour that cycles the vertex colour of its model's "carpaint" material by key "C".
#pragma once
#include "engine/core/enAI.h"

class gaTestMaterialManipulatorAi : public enAI {
public:
    /// White, red, green, blue, each with w 0.
    static constexpr float kColours[4][4] = {{1, 1, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    gaTestMaterialManipulatorAi() : enAI("gaTestMaterialManipulatorAi") {}

    enAI* create() const override { return new gaTestMaterialManipulatorAi(); }
    /// "C" picks the next colour; until one has been applied, tries each tick to write it into the material.
    void update(enEgg* egg) override;

    /// Writes the chosen colour into the material's "vertex colour" when its properties hold four values
    /// there; false when the material or the property is missing.
    bool apply(enEgg* egg) const;

    int32_t colourIndex = 0;
    bool applied = false;
};
