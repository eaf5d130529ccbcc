// gaBonusAI: the respawn count and the turn, kept at the object's place.
#include "game/world/gaBonusAI.h"

#include <cmath>

#include "engine/core/enEgg.h"

// Turns a pick-up by a fixed step each update and counts down to showing it again; hide() reaches
// the entity through the pointer kept by start().
void gaBonusAI::start(enEgg* egg) {
    m_egg = egg;
    m_countdown = 0;
    m_counter = 0;
}

void gaBonusAI::hide(int32_t ticks) {
    if (m_egg) m_egg->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    m_countdown = ticks != 0 ? ticks : kRespawnTicks;
}

void gaBonusAI::update(enEgg* egg) {
    ++m_counter;
    // After hide(3) the third update brings the count to 0 and shows the object in the same call.
    if (m_countdown > 0) --m_countdown;
    if (!egg) return;
    en3d* part = egg->part3d();
    if (m_countdown == 0) part->flags3d |= EN3D_VISIBLE;
    const float a = float(m_counter) * kTurnPerTick;
    const float c = std::cos(a), s = std::sin(a);
    enMatrix44& t = part->transform;
    t.m[0][0] = c, t.m[0][1] = 0.0f, t.m[0][2] = -s;
    t.m[2][0] = s, t.m[2][1] = 0.0f, t.m[2][2] = c;
}
