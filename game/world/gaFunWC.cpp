// gaFunWC: the key-made path at its speed, the single flight and the hiding at its end.
#include "game/world/gaFunWC.h"

#include <cmath>
#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {
// Flies an entity once along a path keyed from a marker list, at constant speed between markers.
// Start builds the path, checks that it can be flown and places the entity at its beginning; it
// then stands there until another behaviour sets the running flag. Updates move it by a fixed time
// step, and at the end they clear the flag and hide it, which is how the one that set it going
// learns of the landing.
constexpr uint8_t kFlagBit5 = 1 << 5;
}

enXmlNode* gaFunWC::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeName("MarkerList Name", markerList);
    p.writeFloat("Max Speed/Const Speed", speed);
    return e;
}

void gaFunWC::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readName("MarkerList Name", markerList);
    p.readFloat("Max Speed/Const Speed", speed);
}

bool gaFunWC::buildPath() {
    const enMarkerList* list = enMarkerListRegistry::instance().find(markerList);
    // A path that already has keys is left alone, so a second start cannot append the markers
    // twice.
    if (!list || list->size() == 0 || path.pointCount() > 0) return false;
    path.closed = false;
    path.closingTime = 0.0f;
    const enMarker& first = list->markers.front();
    enVector3 last{first.x, first.y, first.z};
    path.appendKey(last, 0.0f);
    // Too low a speed, or NaN, leaves a single key, which start then rejects; this also keeps the
    // division below away from zero.
    if (!(speed > 0.0001f)) return true;
    float t = 0.0f;
    for (size_t i = 1; i < list->size(); ++i) {
        const enVector3 p{list->markers[i].x, list->markers[i].y, list->markers[i].z};
        // Key times add up distance over speed: markers 10 apart at speed 5 get the times 0, 2, 4
        // and 6.
        t += (p - last).length() / speed;
        path.appendKey(p, t);
        last = p;
    }
    return true;
}

void gaFunWC::start(enEgg* egg) {
    if (!egg) return;
    egg->part3d()->flags3d = uint8_t(egg->part3d()->flags3d & ~kFlagBit5);
    buildPath();
    totalTime = path.pointCount() > 0 ? path.pointTime(path.pointCount() - 1) : 0.0f;
    // The result of building is not needed here, since an empty path fails the count. The negated
    // test catches a NaN time and the last one an infinite time.
    if (path.pointCount() <= 3 || !(totalTime > 0.0f) || !std::isfinite(totalTime)) {
        std::printf("gaFunWC: %s needs more than 3 markers in \"%s\" and a speed that moves; the entity is removed\n",
                    egg->name().isNull() ? "an unnamed entity" : egg->name().text(),
                    markerList.isNull() ? "" : markerList.text());
        egg->kill();
        return;
    }
    const enVector3 p = path.evaluate(0.0f);
    float* row = egg->part3d()->transform.m[3];
    row[0] = p.x;
    row[1] = p.y;
    row[2] = p.z;
}

void gaFunWC::update(enEgg* egg) {
    if (!egg || enEggManager::instance().frozen()) return;
    ++updates;
    if (!running) return;
    // Placed before the clock moves, so the first running update shows the path's start.
    const enVector3 p = path.evaluate(time);
    float* row = egg->part3d()->transform.m[3];
    row[0] = p.x;
    row[1] = p.y;
    row[2] = p.z;
    time += kStep;
    if (time > totalTime) {
        // Held at the end, so setting the flag again places the entity at the last key and stops
        // it in the same update.
        time = totalTime;
        running = false;
        egg->set3dPartFlag(false);
    }
}
