// The UFO: runs a first path, waits for car 0, fires its ray, leaves along a second path at triple speed,
// then spins away shrinking and dies.
#pragma once
#include <cstdint>

#include "engine/core/enEggHandle.h"
#include "game/world/gaSplineMover.h"

class gaFunUFORay;

class gaEntityUFOSpline : public gaSplineMover {
public:
    enum State : int32_t {
        kFirstPath = 0,
        kWaiting = 1,    // for car 0, then for the ray
        kSecondPath = 2,
        kSecondEnded = 3,
        kSpinning = 4,   // 100 ticks, then the entity dies
    };
    static constexpr int32_t kSpinTicks = 100;
    static constexpr float kSpinStep = 0.1f;        // radians a tick
    static constexpr float kShrinkStep = 0.01f;     // scale lost a tick while spinning away
    static constexpr float kLeavingSpeedFactor = 3.0f;

    gaEntityUFOSpline() : gaSplineMover("gaEntityUFOSpline", true) {}
    enAI* create() const override { return new gaEntityUFOSpline(); }
    /// The first path from "MarkerListBefore Name"; failure kills the entity.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The ray started at the wait, while its entity exists and its first behaviour is still the ray.
    gaFunUFORay* ray() const;

    int32_t state = kFirstPath;
    int32_t ticks = 0;  // the spin's tick counter
    bool moving = false;
    bool rayStarted = false;

private:
    /// At the wait with car 0 near: the second path at triple speed and the ray switched on.
    void leave(enEgg* egg);
    void writeSpinTransform(enEgg* egg) const;

    enEggHandle m_ray;
};
