// The computer driver's tuning record: property order, defaults and clamps.
#include "game/control/icont/gaIContDriverParams.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {
// Loads, saves and copies a driver's tuning values through tables that pair a property name with a
// member pointer, so one loop serves all float fields. readFields takes the values through readOne
// and then clamps them; writeFields and clone walk the same tables. A new float field needs a
// table entry, or it is neither saved, read nor cloned. find hands out the broker's record, or a
// shared default one, so callers get a usable reference either way.
struct FloatField {
    const char* name;
    float gaIContDriverParams::*field;
};
// Node order (write and read).
const FloatField kFloats[] = {
    {"Difficulty Bias (0.0 - 1.0)", &gaIContDriverParams::difficultyBias},
    {"Velocity : Min (mps)", &gaIContDriverParams::minSpeed},
    {"Velocity : Max (mps)", &gaIContDriverParams::maxSpeed},
    {"Velocity : Max Reverse (mps)", &gaIContDriverParams::maxReverseSpeed},
    {"Steer Curve Multi (0.5 - 1.5)", &gaIContDriverParams::steerCurveMultiplier},
    {"Modifire : Brake (mps)", &gaIContDriverParams::brakeMargin},
    {"Modifire : Accel (mps)", &gaIContDriverParams::accelMargin},
    {"Brake Slide Limit 0-100%", &gaIContDriverParams::brakeSlideLimit},
    {"Accel Slide Limit 0-100%", &gaIContDriverParams::accelSlideLimit},
    {"LookAhead : Min (m)", &gaIContDriverParams::lookAheadMin},
    {"LookAhead : Max (m)", &gaIContDriverParams::lookAheadMax},
    {"Steer OffSet : Max 0-3(m)", &gaIContDriverParams::steerOffsetMax},
    {"Steer OffSet : Movement (mps)", &gaIContDriverParams::steerOffsetMovement},
    {"Steer OffSet : Steer Limit 0.0f-1.0f", &gaIContDriverParams::steerOffsetSteerLimit},
};
// The one bool does not fit the float tables; it is handled between them, which is why the
// handbrake fields have a table of their own.
const char* const kInverted = "Steer OffSet : InvertDirection";
const FloatField kHandbrake[] = {
    {"Hand Brake : trigger steer 0.0f-1.0f", &gaIContDriverParams::handbrakeSteerTrigger},
    {"Hand Brake : trigger brake 0.0f-1.0f", &gaIContDriverParams::handbrakeBrakeTrigger},
    {"Hand Brake : Multi 0.0f-2.0f", &gaIContDriverParams::handbrakeMultiplier},
};

// Starting from 0 is what makes a missing property read 0. A value that is not finite is replaced
// here because the later clamp would let NaN pass.
void readOne(enPropertyList& list, const FloatField& f, gaIContDriverParams& p, const gaIContDriverParams& defaults) {
    float v = 0.0f;
    list.readFloat(f.name, v);
    if (!std::isfinite(v)) {
        std::printf("gaIContDriverParams: \"%s\" is not a finite number; the default is kept\n", f.name);
        v = defaults.*(f.field);
    }
    p.*(f.field) = v;
}
}  // namespace

gaIContDriverParams::gaIContDriverParams() : enXmlData(kClassName) {}

// Returns a new object that the caller has to take over.
enXmlData* gaIContDriverParams::clone() const {
    auto* copy = new gaIContDriverParams();
    for (const FloatField& f : kFloats) copy->*(f.field) = this->*(f.field);
    copy->steerOffsetInverted = steerOffsetInverted;
    for (const FloatField& f : kHandbrake) copy->*(f.field) = this->*(f.field);
    return copy;
}

enXmlNode* gaIContDriverParams::writeFields() const {
    enXmlNode* node = new enXmlNode(enName(kClassName));
    enPropertyList list(node);
    for (const FloatField& f : kFloats) list.writeFloat(f.name, this->*(f.field));
    list.writeBool(kInverted, steerOffsetInverted);
    for (const FloatField& f : kHandbrake) list.writeFloat(f.name, this->*(f.field));
    return node;
}

// A null element leaves the record unchanged. Clamping comes last and so also lifts the zeros of
// missing properties: a missing minimum speed ends at 1 and a missing maximum at 60, not at their
// defaults of 5.4 and 90.
void gaIContDriverParams::readFields(const enXmlNode* element) {
    if (!element) return;
    const gaIContDriverParams defaults;
    // The list takes a non-const node; the cast relies on nothing but read calls being made
    // through it here.
    enPropertyList list(const_cast<enXmlNode*>(element));
    for (const FloatField& f : kFloats) readOne(list, f, *this, defaults);
    bool inverted = false;
    list.readBool(kInverted, inverted);
    steerOffsetInverted = inverted;
    for (const FloatField& f : kHandbrake) readOne(list, f, *this, defaults);
    clampFields();
}

// The ranges of the paired limits meet at one value, 60 for speed and 10 for look-ahead, so a
// minimum cannot exceed its maximum. The lower bound of 0 on steerOffsetMax also matters to
// probePoint, which clamps between its negative and positive value. difficultyBias is not limited.
void gaIContDriverParams::clampFields() {
    minSpeed = std::clamp(minSpeed, 1.0f, 60.0f);
    maxSpeed = std::clamp(maxSpeed, 60.0f, 300.0f);
    maxReverseSpeed = std::clamp(maxReverseSpeed, 5.0f, 20.0f);
    steerCurveMultiplier = std::clamp(steerCurveMultiplier, 0.5f, 1.5f);
    brakeMargin = std::clamp(brakeMargin, 0.0f, 15.0f);
    accelMargin = std::clamp(accelMargin, 0.0f, 80.0f);
    brakeSlideLimit = std::clamp(brakeSlideLimit, 0.0f, 100.0f);
    accelSlideLimit = std::clamp(accelSlideLimit, 0.0f, 100.0f);
    lookAheadMin = std::clamp(lookAheadMin, 3.0f, 10.0f);
    lookAheadMax = std::clamp(lookAheadMax, 10.0f, 100.0f);
    steerOffsetMax = std::clamp(steerOffsetMax, 0.0f, 3.0f);
    steerOffsetMovement = std::clamp(steerOffsetMovement, 0.0001f, 0.1f);
    steerOffsetSteerLimit = std::clamp(steerOffsetSteerLimit, 0.0f, 1.0f);
    handbrakeSteerTrigger = std::clamp(handbrakeSteerTrigger, 0.0f, 1.0f);
    handbrakeBrakeTrigger = std::clamp(handbrakeBrakeTrigger, 0.0f, 1.0f);
    handbrakeMultiplier = std::clamp(handbrakeMultiplier, 0.0f, 2.0f);
}

// Slot 12 gives the key of slot 9, and a negative slot that of slot 0.
enName gaIContDriverParams::slotKey(int slot) {
    char key[32];
    std::snprintf(key, sizeof key, "Drivers/Driver%d", std::clamp(slot, 0, 9));
    return enName(key);
}

// The default record is built once and shared by all callers that find nothing. A broker record is
// returned by reference, not copied, so the driver looks it up again at each step.
const gaIContDriverParams& gaIContDriverParams::find(enName key) {
    static const gaIContDriverParams shared;
    static const enName type(kClassName);
    enXmlData* d = enBroker::instance().getObject(key, type);
    // A record of another class counts as missing.
    if (!d || d->typeName != type) return shared;
    return *static_cast<const gaIContDriverParams*>(d);
}
