// A developer behaviour that steps six model switch nodes of its entity's model by the keys 5 to 0.
#pragma once
#include "engine/core/enAI.h"
#include "engine/core/enResourceRef.h"

class gaTestSwitchesAi : public enAI {
public:
    /// The keys in order, each stepping the node of the same place in kNodes.
    static constexpr char kKeys[6] = {'5', '6', '7', '8', '9', '0'};
    static constexpr const char* kNodes[6] = {"screenfront", "screenleft", "screenright", "screenrear", "blight", "rlight"};

    gaTestSwitchesAi() : enAI("gaTestSwitchesAi") {}

    enAI* create() const override { return new gaTestSwitchesAi(); }
    /// Copies the 3D part's model reference.
    void start(enEgg* egg) override;
    /// A pressed key raises its node's state by 1, back to 1 past the node's number of states; a key whose
    /// node the model lacks does nothing.
    void update(enEgg* egg) override;

    enResourceRef model;
};
