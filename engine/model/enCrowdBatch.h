// The configuration a crowd's impostor batch is given once by the crowd behaviours: figure models,
// animations, phases, mirrored variants and tint colours. The base keeps them and does nothing else.
#pragma once
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"

#include <array>
#include <cstdint>
#include <vector>

class en3d;

class enCrowdBatch {
public:
    struct Animation {
        enResourceRef set;
        enName name;
        float speed = 1.0f;
    };

    virtual ~enCrowdBatch() = default;
    virtual void addFigureModel(const enResourceRef& model) { figureModels.push_back(model); }
    virtual void addAnimation(const enResourceRef& set, enName name, float speed) { animations.push_back({set, name, speed}); }
    /// A colour with a negative component is left out.
    virtual void addColour(float r, float g, float b, float a);
    virtual void clearAnimations() { animations.clear(); }
    virtual void setPhaseCount(int32_t n) { phaseCount = n; }
    virtual void setSecondCount(int32_t n) { secondCount = n; }
    virtual void setMirroredVariants(uint8_t on) { mirroredVariants = on; }
    virtual void reset() {}
    virtual void buildIfNeeded(en3d* part) { (void)part; }
    virtual void update() {}

    enName name;
    int32_t phaseCount = 1;
    int32_t secondCount = 1;  // kept only
    uint8_t mirroredVariants = 0;
    std::vector<Animation> animations;
    std::vector<enResourceRef> figureModels;
    std::vector<std::array<float, 4>> colours;
};
