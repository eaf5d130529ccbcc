// The sound of a car driven on this machine: its engine, with a dip at every gear change, four surface loops
// (skid and rolling, on tarmac and on anything else) and crash one-shots from its impacts.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"
#include "game/sound/gaCarSoundKeys.h"

class enEngineSound;
class enSoundEmitter;
class enSoundGroup;
class gaVehicleOutputData;

class gaAiVehiclePlayerSound : public enAI {
public:
    /// The loops in their order.
    enum Loop : int32_t { kDirtSkid, kTarmacSkid, kDirt, kTarmac, kLoopCount };

    explicit gaAiVehiclePlayerSound(int32_t car = 0);
    /// Destroys the engine sound, the group and the loops, which retires their voices.
    ~gaAiVehiclePlayerSound() override;
    enAI* create() const override { return new gaAiVehiclePlayerSound(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<enEngineSound> engine;
    std::unique_ptr<enSoundGroup> group;
    std::unique_ptr<enSoundEmitter> loops[kLoopCount];
    int32_t viewIndex = 0;
    bool ownView = false;
    int32_t ticks = 0;
    float fadingVolume = 0.0f;
    float fadeStep = 0.0f;
    float engineFactor = 0.9f;
    int32_t lastGear = 0;
    float gearRamp = 0.0f;
    float lastRevRatio = 0.0f;
    float skidLevel = 0.0f;
    float skidTarget = 0.0f;
    float tunnel = 0.0f;
    float lastForceLength = 0.0f;  // the collision vector's length in the tick before
    int32_t crashCooldown = 0;

private:
    void updateSurfaceLoops(const gaVehicleOutputData& record, float d, bool over, float speed);
    void updateCrash(const gaVehicleOutputData& record, float d, float speed);

    gaCarSoundKeys m_keys;
    enName m_cameraRear;  // "Camera%d/Rear" of the view index
};
