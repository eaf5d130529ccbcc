// gaSplineMotion: start pose, time stepping with wrap or end stop, and the banked frame.
#include "game/world/gaSplineMotion.h"

#include <cmath>
#include <cstdio>

namespace {
// For a level f this is a quarter turn about y: forward (0, 0, 1) gives side (1, 0, 0).
enVector3 sideOf(const enVector3& f) { return {f.z, f.y, -f.x}; }
}  // namespace

bool gaSplineMotion::start(const enMarkerList* list, const char* listName, bool constSpeed, bool closedLoop,
                           float speedIn, float bankingIn, int32_t samples) {
    speed = speedIn;
    banking = bankingIn;
    // build refuses a path that still has points, so the caller clears it first. On failure the
    // pose, the ring and t keep their old values.
    if (!path.build(list, listName, constSpeed, closedLoop, speed)) return false;
    if (samples < 1) {
        std::printf("gaSplineMotion: \"Number Of Samples\" %d is below 1; 1 is used\n", int(samples));
        samples = 1;
    }
    ring.assign(size_t(samples), 0.0f);
    ringIndex = 0;
    meanBank = 0.0f;
    bankOn = banking != 0.0f;
    t = 0.0f;
    position = path.evaluate(0.0f);
    const enVector3 ahead = path.evaluate(1.0f) - position;
    const enVector3 f = enVector3::normalizeOrZero(ahead, 1e-12);
    // If the two points coincide, the earlier heading stays.
    if (f.lengthSquared() > 0.0f) forward = f;
    up = {0, 1, 0};
    side = sideOf(forward);
    return true;
}

void gaSplineMotion::place() {
    // Stepped before orientTo, which overwrites the slot at this index.
    if (bankOn) ringIndex = (ringIndex + 1) % int32_t(ring.size());
    orientTo(path.evaluate(t));
}

bool gaSplineMotion::advance() {
    t += kStep;
    const float total = path.totalTime();
    if (t <= total) return false;
    if (path.closed) {
        t = 0.0f;  // the overshoot is dropped
        return false;
    }
    t = total;
    return true;
}

void gaSplineMotion::orientTo(const enVector3& p) {
    const enVector3 d = p - position;
    enVector3 newForward = forward;
    // A mover that has hardly moved keeps its heading, which also avoids dividing by a zero
    // length.
    if (std::fabs(d.x) > 0.0001f || std::fabs(d.y) > 0.0001f || std::fabs(d.z) > 0.0001f) {
        const float len = d.length();
        const enVector3 f = d * (1.0f / len);
        if (f.lengthSquared() >= 0.0001f) newForward = f;
    }
    side = sideOf(newForward);
    if (!bankOn || ring.empty()) {
        up = {0, 1, 0};
    } else {
        // Actual speed over nominal speed: 0.5 m in a tick at speed 15 gives 1.
        const float s = speed > 0.0f ? d.length() * 30.0f / speed : 0.0f;
        // 15707.964 = 5000 pi: the bank factor is given in small units
        float a = s * (1.0f - enVector3::dot(forward, newForward)) * 0.5f * banking * 15707.964f;
        const enVector3& c = forward;
        // The sign follows the turn: from (0, 0, 1) towards +x the sum is negative and a keeps its
        // sign, towards -x it flips.
        if (c.x * newForward.z - c.z * newForward.x + c.y * newForward.y > 0.0f) a = -a;
        const float count = float(ring.size());
        float& slot = ring[size_t(ringIndex)];
        // Running mean without summing the ring: with 4 slots, replacing 0.2 by 0.6 raises it by
        // 0.1. The old slot must be read before it is overwritten.
        meanBank = meanBank - slot / count + a / count;
        slot = a;
        // Half-angle quaternion about the new forward; up is taken from it. Heading (0, 0, 1)
        // gives up (sin, cos, 0) of the mean bank, a lean towards +x when positive.
        const float h = std::sin(meanBank * 0.5f);
        const float x = h * newForward.x, y = h * newForward.y, z = h * newForward.z, w = std::cos(meanBank * 0.5f);
        up = {2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z - w * x)};
    }
    // Replaced last, because the bank above compares the old heading with the new one.
    forward = newForward;
    position = p;
}
