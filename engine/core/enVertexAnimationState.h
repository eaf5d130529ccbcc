// A 3D part's vertex animation: two slots, each a time and the model whose frames it plays, and
// the blend from the second slot into the first.
#pragma once
#include "engine/core/enResourceRef.h"

struct enVertexAnimationState {
    struct Slot {
        float time = 0.0f;  // the phase is its fractional part
        enResourceRef source;
    };
    Slot slots[2];
    float blendCounter = 0.0f;   // of the first slot
    float blendDuration = 0.0f;  // of the first slot; above 0 mixes in the second
};
