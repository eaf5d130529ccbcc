// gaTransitionAI: the tile's delay and hold from its place, and its growth about the centre.
#include "game/race/gaTransitionAI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceRef.h"
#include "engine/render/enDrawableImageBank.h"

namespace {
// Takes one image through a wait, a growth to full size and a shrink, one step per update, then
// kills its entity. start builds the 2D part and works out both counters from the position; update
// uses up delay, then hold, and turns level into a scale and offset. Set image and extraHold
// before start, which alone reads them.
constexpr float kStep = 0.29f;  // full size after four ticks
constexpr float kUnloadedSize = 4.0f;
}  // namespace

gaTransitionAI::gaTransitionAI(int32_t x, int32_t y) : enAI("gaTransitionAI"), x(float(x)), y(float(y)) {}

int32_t gaTransitionAI::roundHalfEven(float v) { return int32_t(std::nearbyint(v)); }

void gaTransitionAI::start(enEgg* egg) {
    if (!egg) return;
    part = new en2d();
    egg->set2d(part);
    egg->setDrawPriority(6);
    part->flags2d = uint8_t(part->flags2d | EN2D_VISIBLE);
    ++part->settingsRevision;
    part->drawMode = 2;
    part->setModel(enResourceRef::fromPath(image.text() ? image.text() : ""));
    part->flags2d = uint8_t(part->flags2d | EN2D_INTERPOLATED);
    part->appendIndex(0);
    level = 0.0f;
    for (float& c : colour) c = 1.0f;
    // Halves go to the even integer: x = 64, y = 32 gives delay 1 + 0 = 1 and, without extraHold,
    // hold 8 + 4 = 12.
    delay = roundHalfEven(x / 64.0f) + roundHalfEven(y / 64.0f);
    hold = roundHalfEven(x / 8.0f) + roundHalfEven(y / 8.0f) + extraHold;
    width = height = kUnloadedSize;
    if (const enDrawableImageBank* bank = part->getImageObject()) {
        int32_t w = 0, h = 0;
        const int32_t picture = bank->pictureFor(0);
        if (picture >= 0 && bank->pictureSize(picture, w, h)) {
            width = float(w);
            height = float(h);
        }
    }
}

void gaTransitionAI::update(enEgg* egg) {
    if (!egg) return;
    if (delay > 0) {
        --delay;
    } else if (hold > 0) {
        // hold covers the growth too, so a hold below 4 starts the shrink before full size.
        level += kStep;
        --hold;
    } else {
        level -= kStep;
        if (level < 0.0f) egg->kill();
    }
    level = std::clamp(level, 0.0f, 1.0f);
    en2d* p = egg->part2d();
    if (!p) return;
    enMatrix44 m = enMatrix44::identity();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m.m[r][c] *= level;
    // Keeps the centre fixed: x = 64, width = 32, level = 0.5 gives 72, and the 16 wide image is
    // still centred on 80.
    m.m[3][0] = x + width / 2 - level * width / 2;
    m.m[3][1] = y + height / 2 - level * height / 2;
    m.m[3][2] = 0.0f;
    m.m[3][3] = 1.0f;
    p->transform = m;
    p->setColour(colour[0], colour[1], colour[2], colour[3]);
    ++p->settingsRevision;
}
