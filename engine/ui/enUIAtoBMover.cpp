// enUIAtoBMover: the run timer, the triangular speed profile and the test cycle.
#include "engine/ui/enUIAtoBMover.h"

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIHighlightTimer.h"
#include "engine/ui/enUIState.h"

namespace {
// Moves an entity's 2D part, or else its 3D part, along a straight line with a speed that rises
// and then falls. readProperties loads the end points and times, start derives the direction and
// the two rates from them, and update counts time up or down by one a tick and adds that tick's
// speed to current. start has to run after readProperties, because update uses the rates as they
// stand.
enMatrix44* transformOf(enEgg* egg) {
    if (!egg) return nullptr;
    if (egg->part2d()) return &egg->part2d()->transform;
    if (egg->part3d()) return &egg->part3d()->transform;
    return nullptr;
}
}  // namespace

enXmlNode* enUIAtoBMover::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("UiNo", uiNo);
    p.writeBool("Use en Pos as start", false);
    p.writeVec3("Pos A", posA);
    p.writeVec3("Pos B", posB);
    p.writeFloat("Start Time (Ticks)", 0);
    p.writeFloat("Finish Time (Ticks)", 0);
    p.writeFloat("fraction", fraction);
    p.writeBool("Test", test);
    return e;
}

void enUIAtoBMover::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readInt("UiNo", uiNo);
    bool useEntity = false;
    p.readBool("Use en Pos as start", useEntity);
    p.readVec3("Pos A", posA);
    // Without a 2D or 3D part the Pos A just read stays in force.
    if (useEntity) {
        if (const enMatrix44* t = transformOf(egg))
            for (int i = 0; i < 3; ++i) posA[i] = t->m[3][i];
    }
    p.readVec3("Pos B", posB);
    p.readFloat("Start Time (Ticks)", startTime);
    p.readFloat("Finish Time (Ticks)", finishTime);
    p.readFloat("fraction", fraction);
    // Keeping the peak away from both ends leaves a share of the run for speeding up and for
    // slowing down.
    fraction = fraction < 0.1f ? 0.1f : (fraction > 0.9f ? 0.9f : fraction);
    p.readBool("Test", test);
}

void enUIAtoBMover::start(enEgg* egg) {
    if (enMatrix44* t = transformOf(egg)) {
        for (int i = 0; i < 3; ++i) t->m[3][i] = posA[i];
        t->m[3][3] = 1;
    }
    runTicks = finishTime - startTime;
    accelTicks = std::trunc(runTicks * fraction);
    float d[3];
    for (int i = 0; i < 3; ++i) d[i] = posB[i] - posA[i];
    const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // a run of no length or no time moves nothing: zero rates instead of NaN
    if (runTicks > 0 && accelTicks > 0 && accelTicks < runTicks) {
        const float f = accelTicks / runTicks;
        // Uses the share the truncated tick count really gives, so both rates meet at the same
        // peak, 2 * len / runTicks.
        fraction = f;
        // With len 100, 10 ticks and f 0.5 both rates are 4: the ticks move 4, 8, 12, 16, 20, 16,
        // 12, 8, 4, which add up to 100.
        const float base = len / (runTicks * runTicks);
        acceleration = base * 2.0f / f;
        deceleration = base * 2.0f / (1.0f - f);
    } else {
        acceleration = deceleration = 0;
    }
    for (int i = 0; i < 3; ++i) {
        direction[i] = len > 0 ? d[i] / len : 0.0f;
        current[i] = posA[i];
    }
}

void enUIAtoBMover::testStep() {
    // Rests at either end and acts on the 90th tick there: selected at the bottom, deselected at
    // the finish.
    if (time <= 0 || time >= finishTime) {
        if (++testCounter < 90) return;
        testCounter = 0;
        enUIState::instance().setSelected(uiNo, time <= 0);
    } else {
        testCounter = 0;
    }
}

void enUIAtoBMover::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    if (test) testStep();
    const bool highlighted = enUIWidgetHighlighted(uiNo);
    if (!highlighted) {
        // A run once begun goes on to the finish even if the highlight is lost, and a new one
        // waits until time is back near zero.
        if (running && time >= finishTime) running = false;
    } else if (!running && time <= 0.0001f) {
        running = true;
    }
    if (running) {
        if (time - finishTime < 0.0001f) {
            forward = true;
            time += 1;
        }
    } else if (time > 0) {
        forward = false;
        time -= 1;
    }
    // Time counts from zero, so the ticks up to startTime pass as a delay without movement.
    if (!(startTime < time && time < finishTime)) return;
    const float k = std::trunc(time - startTime);
    const float v = k <= accelTicks ? k * acceleration : (runTicks - k) * deceleration;
    // The way back meets the same times with the sign turned, so it takes off the steps the way
    // out added.
    const float sign = forward ? 1.0f : -1.0f;
    for (int i = 0; i < 3; ++i) current[i] += sign * v * direction[i];
    if (enMatrix44* t = transformOf(egg)) {
        *t = enMatrix44::identity();
        for (int i = 0; i < 3; ++i) t->m[3][i] = current[i];
    }
}
