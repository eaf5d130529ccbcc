// gaBlendCameraBehaviour: the copy, the cut and the interpolation of two views, and the exclusion spheres.
#include "game/camera/gaBlendCameraBehaviour.h"

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/camera/gaCamera.h"
#include "game/camera/gaModelBounds.h"

namespace {
// At or above this the blend counts as finished. Steps of 1/30 or 1/60 add up with rounding error,
// so a sum may stop just short of 1.
constexpr float kCopyFactor = 0.999f;
constexpr float kTicksPerSecond = 30.0f;
constexpr float kShortDirection = 0.0001f;  // squared length under which a blended direction is dropped

// Reads the source's current view, which is already eased, not its desired values. With snap false
// the output camera still eases toward the copy by its own weights.
void copyView(gaCamera& out, const gaCamera& source, bool snap) {
    const gaCameraView& v = source.current;
    out.setDesiredDirection(v.direction, snap);
    out.setDesiredPosition(v.position, snap);
    out.setDesiredRoll(v.roll, snap);
    out.setDesiredFov(v.fov, snap);
    out.setDesiredBlur(v.blur, snap);
    // The mode has no easing; the output camera's update() moves it into its current view.
    out.mode = v.mode;
}
}  // namespace

void gaBlendCameraBehaviour::addCar(enName car) {
    enEgg* egg = enEggManager::instance().findByName(car);
    gaModelBounds b;
    if (!gaModelBoundsSource::find(egg, b)) return;
    // The two lists grow together, so one index means the same car in both; a car whose lookup
    // fails enters neither.
    spheres.push_back(b.sphere);
    cars.push_back(car);
}

void gaBlendCameraBehaviour::update(gaCamera& camera) {
    if (factor >= kCopyFactor) {
        factor = 1.0f;
        if (to) {
            copyView(camera, *to, to->cut);
            // gaCamera::update() runs the behaviour before it eases, so this flag already takes
            // effect in the same update.
            if (to->cut) camera.cut = true;
        }
        return;
    }
    // The step comes before the blend, so the first picture has already left `from`. A duration of
    // 2 seconds adds 1/60 per update; zero or less finishes in one step.
    factor += duration > 0.0f ? 1.0f / (duration * kTicksPerSecond) : 1.0f;
    if (!from || !to) return;
    // A cut on either source or on this behaviour replaces the blend with a jump to `to`.
    if (from->cut || to->cut || cut) {
        camera.cut = true;
        copyView(camera, *to, true);
        return;
    }
    const float f = factor;
    const gaCameraView& A = from->current;
    const gaCameraView& B = to->current;
    const enVector3 d = A.direction + (B.direction - A.direction) * f;
    // Opposite directions cancel halfway through the blend, leaving nothing to normalise; the
    // fixed +z axis stands in.
    const enVector3 direction = d.lengthSquared() > kShortDirection ? enVector3::normalizeOrZero(d, 0.0) : enVector3{0, 0, 1};
    camera.setDesiredDirection(direction, false);
    camera.setDesiredPosition(A.position + (B.position - A.position) * f, false);
    camera.setDesiredRoll(A.roll + (B.roll - A.roll) * f, false);
    camera.setDesiredFov(A.fov + (B.fov - A.fov) * f, false);
    camera.setDesiredBlur(A.blur + (B.blur - A.blur) * f, false);
    camera.mode = B.mode;
}

float gaBlendCameraBehaviour::getRating(gaCamera& camera) {
    enEggManager& eggs = enEggManager::instance();
    for (size_t i = 0; i < cars.size() && i < spheres.size(); ++i) {
        enEgg* egg = eggs.findByName(cars[i]);
        // A listed car that is gone or has no 3D part now excludes nothing.
        if (!egg || !egg->part3d()) continue;
        const enBoundingSphere& s = spheres[i];
        // The offset is not turned with the car.
        const enVector3 centre = egg->part3d()->transform.row(3) + enVector3{s.x, s.y, s.z};
        if ((camera.current.position - centre).lengthSquared() <= s.radiusSquared) return 0.0f;
    }
    return 0.5f;
}
