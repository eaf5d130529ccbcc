// gaTrain: the two ends of its list, the fixed heading, the trip and the pause countdown at each end.
#include "game/world/gaTrain.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {
// Seconds far beyond any race would overflow the tick count: held at the largest whole second.
int32_t secondsToTicks(int32_t seconds) {
    constexpr int32_t limit = INT32_MAX / gaTrain::kTicksPerSecond;
    return (seconds > limit ? limit : (seconds < -limit ? -limit : seconds)) * gaTrain::kTicksPerSecond;
}
}  // namespace

enXmlNode* gaTrain::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeName("MarkerList Name", markerList);
    p.writeInt("Duration", travelTicks / kTicksPerSecond);
    p.writeInt("Pause", pauseTicks / kTicksPerSecond);
    return e;
}

void gaTrain::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readName("MarkerList Name", markerList);
    int32_t seconds = travelTicks / kTicksPerSecond;
    if (p.readInt("Duration", seconds) || enPropertyList::zeroOnMiss()) travelTicks = secondsToTicks(seconds);
    seconds = pauseTicks / kTicksPerSecond;
    if (p.readInt("Pause", seconds) || enPropertyList::zeroOnMiss()) pauseTicks = secondsToTicks(seconds);
}

void gaTrain::start(enEgg* egg) {
    if (!egg) return;
    const enMarkerList* list = enMarkerListRegistry::instance().find(markerList);
    const auto finite = [](const enMarker& m) { return std::isfinite(m.x) && std::isfinite(m.y) && std::isfinite(m.z); };
    if (!list || list->size() < 2 || !finite(list->markers[0]) || !finite(list->markers[1])) {
        std::printf("gaTrain: %s needs two markers with finite positions in \"%s\"; the train is removed\n",
                    egg->name().isNull() ? "an unnamed entity" : egg->name().text(),
                    markerList.isNull() ? "" : markerList.text());
        egg->kill();
        return;
    }
    from = {list->markers[0].x, list->markers[0].y, list->markers[0].z};
    to = {list->markers[1].x, list->markers[1].y, list->markers[1].z};
    const enVector3 d = enVector3::normalizeOrZero(to - from, 0.0);
    const float r0[4] = {d.z, d.y, -d.x, 0}, r1[4] = {0, 1, 0, 0}, r2[4] = {d.x, d.y, d.z, 0},
                r3[4] = {from.x, from.y, from.z, 1};
    egg->part3d()->transform = enMatrix44::fromRows(r0, r1, r2, r3);
    progress = 0.0f;
    moving = outbound = true;
    // A trip of no ticks is made in one.
    step = travelTicks > 0 ? 1.0f / float(travelTicks) : 1.0f;
    m_ticksMoved = 0;
    countdown = 0;
}

void gaTrain::update(enEgg* egg) {
    if (!egg) return;
    if (moving) {
        // Progress counts whole ticks of the trip, so the far end is met exactly on the trip's last tick
        // (a sum of float steps can fall short of 1 and overshoot the end by a tick).
        ++m_ticksMoved;
        const int32_t trip = travelTicks > 0 ? travelTicks : 1;
        progress = m_ticksMoved >= trip ? 1.0f : float(m_ticksMoved) / float(trip);
        const float f = outbound ? progress : 1.0f - progress;
        const enVector3 p = from + (to - from) * f;
        float* row = egg->part3d()->transform.m[3];
        row[0] = p.x;
        row[1] = p.y;
        row[2] = p.z;
        if (progress >= 1.0f) {
            moving = false;
            countdown = pauseTicks;
        }
        return;
    }
    const int32_t before = countdown;
    if (countdown > INT32_MIN) --countdown;  // a pause of 0 runs below 0 and never turns the train
    if (before == 1) {
        outbound = !outbound;
        progress = 0.0f;
        m_ticksMoved = 0;
        moving = true;
    }
}
