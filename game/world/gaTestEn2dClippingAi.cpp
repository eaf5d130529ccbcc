// gaTestEn2dClippingAi: four values bouncing inside 0..1, shown as the UV rectangle of one picture.
#include "game/world/gaTestEn2dClippingAi.h"

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceRef.h"

namespace {
constexpr int32_t kOverlay = 2;  // drawn in the full-screen overlay pass

void showRect(en2d* part, const float* v) {
    part->setUVRect(v[0], v[1], v[3], v[2]);  // u from a and b, v from d and c
    part->appendIndex(0);
}
}  // namespace

void gaTestEn2dClippingAi::start(enEgg* egg) {
    if (!egg) return;
    en2d* part = new en2d();
    part->flags2d |= EN2D_VISIBLE;
    part->drawMode = kOverlay;
    part->setModel(enResourceRef::fromPath("Frontend/Backgrounds/racingcar"));
    showRect(part, value);
    egg->set2d(part);
}

void gaTestEn2dClippingAi::step() {
    for (int i = 0; i < 4; ++i) {
        value[i] += velocity[i];
        if (value[i] < 0.0f || value[i] > 1.0f) {
            value[i] -= 2.0f * velocity[i];
            velocity[i] = -velocity[i];
        }
    }
}

void gaTestEn2dClippingAi::update(enEgg* egg) {
    step();
    en2d* part = egg ? egg->part2d() : nullptr;
    if (!part) return;
    part->clearIndices();
    showRect(part, value);
}
