// The engine sound of a car nobody drives here: it follows the car's revs and position, and fades out once
// the car's race is over.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "game/sound/gaCarSoundKeys.h"

class enEngineSound;

class gaAiVehicleNonPlayerSound : public enAI {
public:
    explicit gaAiVehicleNonPlayerSound(int32_t car = 0);
    /// Destroys the engine sound, which retires its voice.
    ~gaAiVehicleNonPlayerSound() override;
    enAI* create() const override { return new gaAiVehicleNonPlayerSound(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<enEngineSound> engine;
    float fadingVolume = 0.0f;
    float fadeStep = 0.0f;
    int32_t ticks = 0;  // stops at 43

private:
    gaCarSoundKeys m_keys;
};
