// A developer behaviour that swaps a car's complete model for its plain car model, by key "M".
#pragma once
#include "engine/core/enAI.h"

class gaTestModelRenamerAi : public enAI {
public:
    gaTestModelRenamerAi() : enAI("gaTestModelRenamerAi") {}

    enAI* create() const override { return new gaTestModelRenamerAi(); }
    /// "Test/ModelRenamer/ModelType" := the built-in text of the model type the toggle names.
    void start(enEgg* egg) override;
    /// Renames once on the first tick, and again whenever "M" is pressed (which flips the toggle).
    void update(enEgg* egg) override;

    /// A model name holding "complete" becomes the name up to there followed by "car"; answers whether it
    /// changed anything.
    static bool rename(enEgg* egg);

    bool pending = true;
    bool toggle = true;
};
