// gaEntitySpline: start pose, the on/off distances of car 0 and the rest at the end of an open path.
#include "game/world/gaEntitySpline.h"

#include "engine/core/enEgg.h"

void gaEntitySpline::start(enEgg* egg) {
    if (!egg) return;
    restCount = 0;
    if (!startPath(egg, props.markerList)) {
        egg->kill();
        return;
    }
    writeTransform(egg, motion.up);
    active = !props.triggerSystem;
}

void gaEntitySpline::update(enEgg* egg) {
    if (!egg || paused() || motion.path.pointCount() == 0) return;
    enVector3 car;
    if (!carZeroOnGround(car)) return;
    if (props.triggerSystem) {
        const float d2 = horizontalDistanceSquared(car, motion.position);
        if (active && d2 > props.triggerOff * props.triggerOff)
            active = false;
        else if (!active && d2 < props.triggerOn * props.triggerOn)
            active = true;
    }
    if (!active) return;
    motion.place();
    writeTransform(egg, motion.up);
    if (!motion.advance() || !props.restOnNonLoop) return;
    if (++restCount >= props.restTicks) {
        restCount = 0;
        motion.t = 0.0f;  // the entity jumps back to the first marker at the next placing
    }
}
