// gaMenuArrow: the highlight fade, the bounce and the pulse of a list's arrow.
#include "game/ui/gaMenuArrow.h"

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "game/ui/gaSpriteEntity.h"

// Owns an arrow sprite and animates it beside a list. update() fades it in or out by the active
// flag, bounces it along its direction and plays the short swell started by pulse(); the steps
// count calls, so it should run once per frame.
gaMenuArrow::gaMenuArrow(float x, float y, int32_t direction) : m_base{x, y}, m_direction(direction) {
    enEgg* egg = makeSpriteEntity(kImage);
    if (!egg) return;
    m_sprite = enEggHandle(egg);
    en2d* part = egg->part2d();
    part->clearIndices();
    static const uint16_t kFrames[4] = {1, 4, 7, 10};
    part->appendIndex(kFrames[direction >= 0 && direction < 4 ? direction : 0]);
    part->flags2d = uint8_t(part->flags2d & ~EN2D_VISIBLE);  // shown once highlighted
    setSpritePosition(egg, x, y);
}

gaMenuArrow::~gaMenuArrow() {
    if (enEgg* egg = m_sprite.get()) egg->kill();
}

void gaMenuArrow::hide() {
    m_highlight = 0;
    if (enEgg* egg = m_sprite.get())
        if (egg->part2d()) egg->part2d()->flags2d = uint8_t(egg->part2d()->flags2d & ~EN2D_VISIBLE);
}

void gaMenuArrow::update(bool active) {
    // Ten steps lead from hidden to opaque, each worth a tenth of alpha.
    m_highlight += active ? 1 : -1;
    if (m_highlight < 0) m_highlight = 0;
    if (m_highlight > 10) m_highlight = 10;
    enEgg* egg = m_sprite.get();
    if (!egg || !egg->part2d()) return;
    en2d* part = egg->part2d();
    if (m_highlight > 0) part->flags2d = uint8_t(part->flags2d | EN2D_VISIBLE);
    else part->flags2d = uint8_t(part->flags2d & ~EN2D_VISIBLE);
    part->setColour(1, 1, 1, float(m_highlight) * 0.1f);
    m_phase += 0.13f;
    // The phase runs from -1 to 1 and is squared below, so the offset falls from 10 to 0 and
    // climbs back without a jump at the wrap.
    if (m_phase > 1) m_phase -= 2;
    const float offset = m_phase * m_phase * m_amplitude;
    float x = m_base[0], y = m_base[1];
    switch (m_direction) {
    case 0: x -= offset; break;
    case 1: x += offset; break;
    case 2: y += offset; break;
    default: y -= offset; break;
    }
    setSpritePosition(egg, x, y);
    float s = 1;
    if (m_pulse > 0) {
        --m_pulse;
        // After pulse() the scale starts at 1.33, falls to 0.92 on the sixth update and returns to
        // 1 on the next.
        s = float(m_pulse - 1) / 6.0f * 0.5f + 1.0f;
    }
    part->transform.m[0][0] = s;
    part->transform.m[1][1] = s;
}
