// The direction arrow: a 3D arrow drawn on the screen that points along the centre line ahead of HUD 0's car.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"

class gaHudAiArrow : public enAI {
public:
    static constexpr float kScale = 112.0f;
    static constexpr float kX = 320.0f, kY = 408.0f;
    static constexpr int32_t kMarkersAhead = 7;
    static constexpr float kEase = 0.95f;  // share of the previous angle kept each update
    static constexpr float kTilt = 1.0471976f;  // 60 degrees: the arrow lies on the road, seen from behind and above

    gaHudAiArrow();
    enAI* create() const override { return new gaHudAiArrow(); }
    /// Names the entity "DirectionArrow" and gives it the arrow model, drawn on the screen.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The angle the arrow turns to: the target's horizontal direction in the car's frame (0 straight
    /// ahead, positive to the car's right); false when the target lies straight above or below the car or
    /// the car has no level heading.
    static bool targetAngle(const float* carRight, const float* carForward, float dx, float dz, float& angle);
    /// One easing step from the previous angle toward the target, the short way round.
    static float ease(float previous, float target);

    float angle = 0.0f;  // radians, 0 straight ahead
};
