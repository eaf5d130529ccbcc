// The audio options (screen 32): music, effects and engine volume sliders, heard live, stored and saved on
// apply, and put back as they were on back.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class enEngineSound;

class gaFEScreenAudioOptionsAI : public enAI {
public:
    static constexpr int32_t kScreen = 32;
    enum Button : int32_t { kMusic = 1, kEffects = 2, kEngine = 3, kBack = 4, kApply = 5 };
    static constexpr float kTestSoundDecay = 0.7f;

    gaFEScreenAudioOptionsAI() : enAI("gaFEScreenAudioOptionsAI") {}
    ~gaFEScreenAudioOptionsAI() override;
    enAI* create() const override { return new gaFEScreenAudioOptionsAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    /// The volumes at start, put back by back.
    float keptMusic = 0, keptEffects = 0, keptEngine = 0;
    enEngineSound* testSound = nullptr;

private:
    void restore();
    void applySliders();

    bool m_firstTick = true;
    float m_wobble = 0;
};
