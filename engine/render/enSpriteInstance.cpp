// The sprite instance's copies of its part's transform and colour.
#include "engine/render/enSpriteInstance.h"

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMathUtil.h"
#include "platform/gfx/gfxDevice.h"

// Holds the transform and colour of the last tick beside the part's current ones for blending. In
// a tick, update has to run before the part changes; run afterwards, previous would equal current
// and the motion between ticks would be lost.
enSpriteInstance::enSpriteInstance(const en2d& part) : world(part.transform), previous(part.transform) {
    for (int i = 0; i < 4; ++i) previousColour[i] = part.colour[i];
}

enSpriteInstance::~enSpriteInstance() { releaseQuery(); }

// Clearing the pointer lets reset and later the destructor both call this without a double
// release.
void enSpriteInstance::releaseQuery() {
    if (query) query->release();
    query = nullptr;
}

void enSpriteInstance::update(enEgg* egg) {
    const en2d* part = egg ? egg->part2d() : nullptr;
    if (!part) return;
    previous = part->transform;
    for (int i = 0; i < 4; ++i) previousColour[i] = part->colour[i];
}

void enSpriteInstance::updateWorldMatrix(const en2d& part, float t) {
    if (part.flags2d & EN2D_INTERPOLATED) interpolateTransform(previous, part.transform, t, world);
    else world = part.transform;
}
