// gaEntityUFOSpline: the five states, the ray at the wait, the leaving speed and the shrinking spin.
#include "game/world/gaEntityUFOSpline.h"

#include <cmath>
#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMatrix44.h"
#include "game/world/gaFunUFORay.h"

// Drives the UFO through its states, with one update doing the state's decision, then the path
// step, then the pose. The moving flag is set while a path is being run, and a path's end raises
// the state by one. Between the paths the UFO waits for car 0 and then for its ray, whose active
// flag is polled through a handle. The tick counter feeds both the spin angle and the shrinking,
// so it is reset at state changes that need a fresh count.
void gaEntityUFOSpline::start(enEgg* egg) {
    if (!egg) return;
    egg->part3d()->flags3d = uint8_t(egg->part3d()->flags3d & ~kFlagBit5);
    if (!startPath(egg, props.beforeList)) {
        egg->kill();
        return;
    }
    writePosition(egg);
    state = kFirstPath;
    ticks = 0;
    moving = true;
    rayStarted = false;
    m_ray.reset();
}

// Resolved afresh at each call through the handle, so an entity that has gone gives null instead
// of a stale pointer.
gaFunUFORay* gaEntityUFOSpline::ray() const {
    enEgg* e = m_ray.get();
    return e ? dynamic_cast<gaFunUFORay*>(e->behaviour(0)) : nullptr;
}

// Ends in one of three ways: spinning at once without a second path, still waiting while a ray
// burns, or off along the second path when no ray is found.
void gaEntityUFOSpline::leave(enEgg* egg) {
    if (!switchPath(egg, props.afterList, props.speed * kLeavingSpeedFactor)) {
        // With nowhere to go the UFO spins away where it waits.
        state = kSpinning;
        ticks = 0;
        return;
    }
    static const enName kRay("UFORay");
    enEgg* rayEgg = enEggManager::instance().findByName(kRay);
    gaFunUFORay* r = rayEgg ? dynamic_cast<gaFunUFORay*>(rayEgg->behaviour(0)) : nullptr;
    if (r) {
        float* row = rayEgg->part3d()->transform.m[3];
        row[0] = motion.position.x;
        row[1] = motion.position.y;
        row[2] = motion.position.z;
        rayEgg->set3dPartFlag(true);
        // Must be set before the next update polls it, as an inactive ray counts as finished. The
        // state stays at waiting and moving stays false until then.
        r->active = true;
        m_ray = rayEgg->handle();
        rayStarted = true;
        return;
    }
    moving = true;
    motion.resetRingIndex();
    state = kSecondPath;
    ticks = 0;
}

void gaEntityUFOSpline::update(enEgg* egg) {
    if (!egg || paused()) return;
    enVector3 car;
    // Leaving before the counter is raised freezes the spin and the shrinking as well as the
    // movement.
    if (!carZeroOnGround(car)) return;
    ++ticks;
    switch (state) {
    case kWaiting:
        if (!rayStarted) {
            const float on = props.triggerOn;
            if (horizontalDistanceSquared(car, motion.position) < on * on) leave(egg);
        } else {
            const gaFunUFORay* r = ray();
            // A ray that has vanished counts as burnt out, so the UFO cannot wait for it for ever.
            if (!r || !r->active) {
                moving = true;
                motion.resetRingIndex();
                state = kSecondPath;
                ticks = 0;
            }
        }
        break;
    case kSecondEnded:
        state = kSpinning;
        ticks = 0;
        break;
    default:
        break;
    }
    // Runs after the switch, so a departure decided above already takes its first step in this
    // update.
    if (moving) {
        motion.place();
        if (motion.advance()) {
            moving = false;
            ++state;  // 0 to 1, 2 to 3
        }
    }
    // At tick 100 the scale has come down to about 0; tick 101 kills the entity before a negative
    // scale could be written.
    if (state == kSpinning && ticks > kSpinTicks) {
        egg->kill();
        return;
    }
    writeSpinTransform(egg);
}

void gaEntityUFOSpline::writeSpinTransform(enEgg* egg) const {
    const float angle = float(ticks) * kSpinStep;
    const float c = std::cos(angle), s = std::sin(angle);
    // Halfway through the spin, at tick 50, the scale is 0.5; in the other states it stays 1.
    const float scale = state == kSpinning ? 1.0f - kShrinkStep * float(ticks) : 1.0f;
    const float s0[4] = {c * scale, 0, -s * scale, 0}, s1[4] = {0, scale, 0, 0}, s2[4] = {s * scale, 0, c * scale, 0},
                s3[4] = {0, 0, 0, 1};
    const enMatrix44 spin = enMatrix44::fromRows(s0, s1, s2, s3);
    const enVector3& a = motion.side;
    const enVector3& u = motion.up;
    const enVector3& f = motion.forward;
    const float o0[4] = {a.x, a.y, a.z, 0}, o1[4] = {u.x, u.y, u.z, 0}, o2[4] = {f.x, f.y, f.z, 0},
                o3[4] = {0, 0, 0, 1};
    enMatrix44 orientation = enMatrix44::fromRows(o0, o1, o2, o3);
    enMatrix44::orthonormalize(orientation);
    enMatrix44 out;
    enMatrix44::multiply(spin, orientation, out);
    const enVector3& p = motion.position;
    // The position goes in after the multiplication, so neither spin nor scale shifts it.
    out.m[3][0] = p.x;
    out.m[3][1] = p.y;
    out.m[3][2] = p.z;
    out.m[3][3] = 1.0f;
    egg->part3d()->transform = out;
}
