// gaEntityFUNCarSpline: hidden until car 0 enters its area, then one run along an open path (or round a loop).
#include "game/world/gaEntityFUNCarSpline.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"

void gaEntityFUNCarSpline::start(enEgg* egg) {
    if (!egg) return;
    en3d* part = egg->part3d();
    part->flags3d = uint8_t(part->flags3d & ~kFlagBit5);
    if (!startPath(egg, props.markerList)) {
        egg->kill();
        return;
    }
    hasArea = loadArea(props.activatorList, area);
    moving = false;
    writePosition(egg);
    part->flags3d = uint8_t(part->flags3d & ~kFlagVisible);
}

void gaEntityFUNCarSpline::update(enEgg* egg) {
    if (!egg || paused() || motion.path.pointCount() == 0) return;
    enVector3 car;
    if (!carZeroOnGround(car)) return;
    if (hasArea && !moving && insideArea(area, car)) {
        // t stays where the last run left it: an open path runs once.
        motion.resetRingIndex();
        moving = true;
        egg->part3d()->flags3d = uint8_t(egg->part3d()->flags3d | kFlagVisible);
    }
    if (moving) {
        motion.place();
        if (motion.advance()) moving = false;
    }
    writeTransform(egg, {0, 1, 0});
}
