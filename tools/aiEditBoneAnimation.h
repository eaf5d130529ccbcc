// The behaviour that plays the biped animation mixer's layers at the speed the mixer chose.
#pragma once
#include "engine/core/enAI.h"

class aiEditBoneAnimation : public enAI {
public:
    aiEditBoneAnimation() : enAI("aiEditBoneAnimation", -1) {}
    enAI* create() const override { return new aiEditBoneAnimation(); }
    /// On "AnimationMixer_Entity" with layers and an animation set: each enabled layer whose
    /// animation is in the set advances by its step per tick times 1/4, 1/2, 1, 2 or 4 for the
    /// speed index "BipedAnimationEditor/AnimationSpeed" (2 when missing; another index stops it).
    void update(enEgg* egg) override;
    /// The factor of a speed index, or 0 for one outside 0..4.
    static float speedFactor(int32_t index);
};
