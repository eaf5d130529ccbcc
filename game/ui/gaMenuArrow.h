// The bouncing arrow sprite beside a front-end list: fades in while active, out while not.
#pragma once
#include <cstdint>

#include "engine/core/enEggHandle.h"

class enEgg;

class gaMenuArrow {
public:
    static constexpr const char* kImage = "frontend/arrows/newarrows";
    /// Direction 0 left, 1 right, 2 up, 3 down.
    gaMenuArrow(float x, float y, int32_t direction);
    /// Kills the sprite's entity.
    ~gaMenuArrow();
    gaMenuArrow(const gaMenuArrow&) = delete;
    gaMenuArrow& operator=(const gaMenuArrow&) = delete;

    void update(bool active);
    void hide();
    void pulse() { m_pulse = 6; }

    enEgg* sprite() const { return m_sprite.get(); }
    int32_t highlight() const { return m_highlight; }

private:
    enEggHandle m_sprite;
    float m_base[2];
    int32_t m_direction;
    float m_amplitude = 10;
    float m_phase = 0;
    int32_t m_highlight = 0;
    int32_t m_pulse = 0;
};
