// gaTransitionFadeAI: the block's placement, the restart, the delay and the level's rise in ticks.
#include "game/race/gaTransitionFadeAI.h"

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceRef.h"

namespace {
// Blends a block's colour from startColour to endColour, driven by level. start builds the block
// hidden; update serves a restart request by showing it and setting level to 0, and takes the
// first delay or level step in the same call. Without removeWhenDone the block stays up in the end
// colour.
constexpr float kBlockScale = 60.0f;  // the 32-pixel block 60 times over covers the 640 by 480 screen
constexpr float kBlockX = -50.0f, kBlockY = -100.0f;
constexpr float kTick = 1.0f / 30.0f;  // seconds

void showColour(en2d* part, const float* c) {
    if (part) part->setColour(c[0], c[1], c[2], c[3]);
}
}  // namespace

void gaTransitionFadeAI::start(enEgg* egg) {
    if (!egg) return;
    en2d* part = new en2d();
    egg->set2d(part);
    egg->setDrawPriority(0);
    egg->group = 1;
    enMatrix44 placement = enMatrix44::identity();  // scaled() keeps the destination's fourth column
    enMatrix44::scaled(enMatrix44::identity(), kBlockScale, placement);
    placement.m[3][0] = kBlockX;
    placement.m[3][1] = kBlockY;
    placement.m[3][2] = 0.0f;
    part->transform = placement;
    part->flags2d &= uint8_t(~EN2D_VISIBLE);
    part->drawMode = 2;
    ++part->settingsRevision;
    part->setModel(enResourceRef::fromPath(kBlock));
    part->appendIndex(0);
    part->transform = placement;
}

void gaTransitionFadeAI::update(enEgg* egg) {
    en2d* part = egg ? egg->part2d() : nullptr;
    if (restartRequest) {
        if (part) part->flags2d |= EN2D_VISIBLE;
        level = 0.0f;
        for (int i = 0; i < 4; ++i) currentColour[i] = startColour[i];
        showColour(part, currentColour);
        restartRequest = false;
    }
    if (level < 0.0f) return;
    // delay is used up here, so a later restart that needs a wait must set it again. With duration
    // 2 each tick adds 1/60.
    if (delay > 0) --delay;
    else level += kTick / duration;
    // After the end, level is pushed past 1 and cut back on each update, so a changed endColour
    // still shows.
    if (level > 1.0f) {
        level = 1.0f;
        if (removeWhenDone && egg) egg->kill();
    }
    for (int i = 0; i < 4; ++i) currentColour[i] = startColour[i] + level * (endColour[i] - startColour[i]);
    showColour(part, currentColour);
}
