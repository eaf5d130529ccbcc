// enSpriteInstance: the copies of its part's transform and colour, the world matrix and the query.
#include "engine/model/enSpriteInstance.h"

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMathUtil.h"
#include "platform/gfx/gfxDevice.h"

// Keeps one tick of transform and colour history for a 2D part and owns one reference to a device
// query, which is dropped on reset, replacement and destruction.
enSpriteInstance::enSpriteInstance() = default;

enSpriteInstance::enSpriteInstance(const en2d& part) : previous(part.transform) {
    for (int i = 0; i < 4; ++i) colour[i] = part.colour[i];
}

enSpriteInstance::~enSpriteInstance() { releaseDeviceObjects(); }

void enSpriteInstance::releaseDeviceObjects() {
    if (m_query) m_query->release();
    m_query = nullptr;
}

void enSpriteInstance::setDeviceObject(gfxQuery* query) {
    // Setting the query already held must not release it, or the kept pointer would dangle.
    if (query == m_query) return;
    releaseDeviceObjects();
    // No reference is added, so the caller's reference passes to this object.
    m_query = query;
}

void enSpriteInstance::takeFromEntity(enEgg* egg) {
    const en2d* part = egg ? egg->part2d() : nullptr;
    if (!part) return;
    previous = part->transform;
    for (int i = 0; i < 4; ++i) colour[i] = part->colour[i];
}

void enSpriteInstance::updateWorldMatrix(const en2d& part, float t, enMatrix44& out) const {
    if (!(part.flags2d & EN2D_INTERPOLATED)) {
        out = part.transform;
        return;
    }
    // The part's own interpolator takes precedence over the engine's blend.
    if (enInterpolator* i = part.interpolator()) {
        i->interpolate(&part, t, previous, out);
        return;
    }
    interpolateTransform(previous, part.transform, t, out);
}
