// The police meter: flashing lights that speed up as the police close in and five stars for the player's
// energy, faded in while a chase runs. Nothing writes a chase in this game, so it stays faded out.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"

class en2d;

class gaHudAiPolice : public enAI {
public:
    static constexpr int32_t kParts = 19;
    static constexpr int32_t kFirstGrill = 4;  // ten grill segments from here, never shown
    static constexpr int32_t kFirstStar = 14;

    gaHudAiPolice();
    enAI* create() const override { return new gaHudAiPolice(); }
    /// Removes the entity unless the race uses police; otherwise makes the 19 hidden picture entities.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The light phases' step for a police distance (metres): (1 - c x 0.01) x 0.07 + 0.03, c the distance
    /// held to 10..60.
    static float flashSpeed(float distance);
    /// The picture part of entity i (0..18), or null once it is gone.
    en2d* part(int32_t i) const;
    /// The entity of picture i, or null once it is gone.
    enEgg* pictureEntity(int32_t i) const { return i >= 0 && i < kParts ? m_parts[i].get() : nullptr; }

    float chase = 0.0f;
    float fade = 0.0f;
    float p1 = 0.0f, p2 = 0.5f, p3 = 0.0f;

private:
    enEggHandle m_parts[kParts];
};
