// aiRotator: the per-tick angle steps, the wrap at a full turn, the to-and-fro and the rebuilt transform.
#include "engine/ui/aiRotator.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {
/// One tick of one axis: the step, the wrap within a turn either way, then the turn back outside the limits.
void stepAngle(float& angle, float& rate, bool pingPong, float minimum, float maximum) {
    // Rates are in degrees a second and a tick counts as a thirtieth of one: a rate of 90 adds 3
    // degrees.
    angle += rate / 30.0f;
    // Exactly 360 is kept, while 362 becomes 2. A single subtraction is enough as long as one step
    // is no more than a full turn.
    if (angle > 360.0f) angle -= 360.0f;
    else if (angle < -360.0f) angle += 360.0f;
    // The limit is passed before the direction changes: with a maximum of 45 and 3 degrees a tick,
    // 45 goes on to 48, the rate flips, and the next tick is back at 45.
    if (pingPong && (angle > maximum || angle < minimum)) rate = -rate;
}

/// The transform's axes with its position row cleared.
enMatrix44 orientationOf(const enMatrix44& t) {
    enMatrix44 out = t;
    out.m[3][0] = out.m[3][1] = out.m[3][2] = 0.0f;
    out.m[3][3] = 1.0f;
    return out;
}
}  // namespace

// The identity is the base until start() takes the entity's own axes.
aiRotator::aiRotator() : enAI("aiRotator"), baseOrientation(enMatrix44::identity()) {}

enXmlNode* aiRotator::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeBool("Rotate Yaw", rotateYaw);
    p.writeBool("Rotate Pitch", rotatePitch);
    p.writeBool("Rotate Roll", rotateRoll);
    p.writeBool("Limit Yaw", limitYaw);
    p.writeBool("Limit Pitch", limitPitch);
    p.writeBool("Limit Roll", limitRoll);
    p.writeFloat("Rotate Yaw Offset", yawOffset);
    p.writeFloat("Rotate Pitch Offset", pitchOffset);
    p.writeFloat("Rotate Roll Offset", rollOffset);
    p.writeFloat("Yaw Rotation/Second", yawRate);
    p.writeFloat("Pitch Rotation/Second", pitchRate);
    p.writeFloat("Roll Rotation/Second", rollRate);
    p.writeBool("Ping-pong", pingPong);
    p.writeFloat("Min Yaw", minYaw);
    p.writeFloat("Min Pitch", minPitch);
    p.writeFloat("Min Roll", minRoll);
    p.writeFloat("Max Yaw", maxYaw);
    p.writeFloat("Max Pitch", maxPitch);
    p.writeFloat("Max Roll", maxRoll);
    p.writeBool("EntityMovesAsWell", entityMovesAsWell);
    p.writeBool("UseParentOrientation", useParentOrientation);
    return e;
}

// The keys must match those of writeProperties() letter for letter, spaces and slash included, or
// a saved value is not found again.
void aiRotator::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readBool("Rotate Yaw", rotateYaw);
    p.readBool("Rotate Pitch", rotatePitch);
    p.readBool("Rotate Roll", rotateRoll);
    p.readBool("Limit Yaw", limitYaw);
    p.readBool("Limit Pitch", limitPitch);
    p.readBool("Limit Roll", limitRoll);
    p.readFloat("Rotate Yaw Offset", yawOffset);
    p.readFloat("Rotate Pitch Offset", pitchOffset);
    p.readFloat("Rotate Roll Offset", rollOffset);
    p.readFloat("Yaw Rotation/Second", yawRate);
    p.readFloat("Pitch Rotation/Second", pitchRate);
    p.readFloat("Roll Rotation/Second", rollRate);
    p.readBool("Ping-pong", pingPong);
    p.readFloat("Min Yaw", minYaw);
    p.readFloat("Min Pitch", minPitch);
    p.readFloat("Min Roll", minRoll);
    p.readFloat("Max Yaw", maxYaw);
    p.readFloat("Max Pitch", maxPitch);
    p.readFloat("Max Roll", maxRoll);
    p.readBool("EntityMovesAsWell", entityMovesAsWell);
    p.readBool("UseParentOrientation", useParentOrientation);
    // a rate missing from the scene reads 0, which would leave the entity still
    for (float* rate : {&yawRate, &pitchRate, &rollRate})
        if (*rate == 0.0f) *rate = 90.0f;
}

// Turns the properties into running state, so it has to follow readProperties(); offsets or rates
// changed later have no effect until the next start().
void aiRotator::start(enEgg* egg) {
    if (egg) {
        const enMatrix44& t = egg->part3d()->transform;
        for (int j = 0; j < 3; ++j) savedPosition[j] = t.m[3][j];
        baseOrientation = orientationOf(t);
    }
    angles.yaw = yawOffset;
    angles.pitch = pitchOffset;
    angles.roll = rollOffset;
    // Ping-pong flips the sign of these copies, which keeps the rates that writeProperties() saves
    // as they were set.
    workingYawRate = yawRate;
    workingPitchRate = pitchRate;
    workingRollRate = rollRate;
}

void aiRotator::update(enEgg* egg) {
    // The angles stand still while frozen, so the spin resumes where it stopped, without a jump.
    if (!egg || enEggManager::instance().frozen()) return;
    if (rotateYaw) stepAngle(angles.yaw, workingYawRate, pingPong, minYaw, maxYaw);
    if (rotatePitch) stepAngle(angles.pitch, workingPitchRate, pingPong, minPitch, maxPitch);
    if (rotateRoll) stepAngle(angles.roll, workingRollRate, pingPong, minRoll, maxRoll);
    enMatrix44& t = egg->part3d()->transform;
    // Without this flag the position saved by start() is written back on each update, which undoes
    // a move made elsewhere.
    if (entityMovesAsWell) {
        for (int j = 0; j < 3; ++j) savedPosition[j] = t.m[3][j];
        // the base then holds the last update's turn as well, so the turns compound
        if (useParentOrientation) baseOrientation = orientationOf(t);
    }
    // The rotation is built anew from the total angles on top of the base, not added to the
    // current transform, so with a fixed base rounding errors do not pile up in the axes.
    enMatrix44 r;
    positionAnglesToMatrix({0, 0, 0, angles.pitch, angles.roll, angles.yaw}, r);
    enMatrix44::multiplyRotation(r, baseOrientation, r);
    // r was built with a zero position, so the saved one has to be put in before r replaces the
    // whole transform.
    for (int j = 0; j < 3; ++j) r.m[3][j] = savedPosition[j];
    r.m[3][3] = 1.0f;
    t = r;
}
