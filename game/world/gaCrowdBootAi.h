// The spectator crowds' behaviours: a one-shot set-up that fills a host model's crowd with figure
// models, animations and cloth colours and hands it to the host's crowd updater, and that updater,
// which ticks every crowd registered with it.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaCrowdBootAi : public enAI {
public:
    static constexpr int32_t kCharacters = 6, kAnimations = 6, kCloths = 10;

    gaCrowdBootAi();
    enAI* create() const override { return new gaCrowdBootAi(); }
    /// "Crowd name", "Crowd host entity", "Character 0".."5", each animation's "Animation %d filename",
    /// "name" and "playback speed", "Number of animation phases", "Magic Cloth 0".."9 RGBA",
    /// "Characters can be flipped left-right", in that order.
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Fills the host's crowd, makes sure the host carries a crowd updater that knows the crowd and
    /// kills its own entity; a missing host or crowd changes nothing and keeps the entity.
    void start(enEgg* egg) override;

    enName crowdName, hostName;
    std::array<enName, kCharacters> characters{};
    struct Animation {
        enName file, name;
        float speed = 0.0f;
    };
    std::array<Animation, kAnimations> animations{};
    int32_t phases = 1;
    std::array<std::array<float, 4>, kCloths> cloths;
    bool flipped = false;
};

class gaCrowdAi : public enAI {
public:
    gaCrowdAi() : enAI("gaCrowdAi") {}
    enAI* create() const override { return new gaCrowdAi(); }
    /// Ticks every registered crowd of the host's model; names without a crowd are skipped.
    void update(enEgg* egg) override;

    std::vector<enName> crowds;
};
