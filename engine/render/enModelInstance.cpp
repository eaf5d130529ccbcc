// The model instance's interpolation of its part's transform.
#include "engine/render/enModelInstance.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMathUtil.h"
#include "engine/render/enShaderParams.h"

// Blends a part's last-tick transform with its current one: update stores the transform, and
// updateWorldMatrix later reads it to fill world for the draw.
enModelInstance::~enModelInstance() = default;

void enModelInstance::update(enEgg* e) {
    if (e && e->part3d()) previous = e->part3d()->transform;
}

void enModelInstance::setUserSlotCount(int32_t count) { userSlots.assign(size_t(count > 0 ? count : 0), 0); }

void enModelInstance::updateWorldMatrix(const en3d& p, float t) {
    if (!(p.flags3d & EN3D_INTERPOLATED)) {
        world = p.transform;
        return;
    }
    // A part's own interpolator replaces the plain blend and writes world itself.
    if (enInterpolator* i = p.interpolator()) {
        i->interpolate(&p, t, previous, world);
        return;
    }
    interpolateTransform(previous, p.transform, t, world);
}
