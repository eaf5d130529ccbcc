// A crowd impostor batch of 144 animated impostors over the generated walker (three figure models,
// walk and wave, 24 phases each); shared by the crowd tests and the impostor benchmark.
#pragma once
#include "engine/model/enCrowdImpostorBatch.h"

namespace sfTest {

inline void configureCrowd144(enCrowdImpostorBatch& batch) {
    batch.name = enName("Bench");
    for (const char* m : {"figures\\walker", "figures\\walkerB", "figures\\walkerC"}) batch.addFigureModel(enResourceRef::fromPath(m));
    const enResourceRef set = enResourceRef::fromPath("figures\\walker");
    batch.addAnimation(set, enName("walk"), 1.0f);
    batch.addAnimation(set, enName("wave"), 0.5f);
    batch.setPhaseCount(24);
    batch.addColour(1.0f, 0.5f, 0.5f, 1.0f);
    batch.addColour(0.5f, 0.5f, 1.0f, 1.0f);
}

}  // namespace sfTest
