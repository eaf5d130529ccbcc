// gaFrontendShowRoomCameraAI: model size, speed easing and retargeting, the turn and the view placement.
#include "game/ui/gaFrontendShowRoomCameraAI.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/enCameraModelBox.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enRandom.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"

namespace {
// Spins the entity's model about the vertical axis and rewrites one view from the model's size.
// start() resets the motion state, and each update() then measures a changed model, steps the
// speed, clamps the offset, picks a new turn rate when a limit was reached, and writes first the
// entity's transform and then the view. The fields carry this state from one update to the next,
// so the order of the steps matters. Nothing moves while the editors are open.
constexpr float kTwoPi = 6.2831855f;
}

enXmlNode* gaFrontendShowRoomCameraAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeVec3("Position", position);
    p.writeVec3("Target Offset", targetOffset);
    p.writeVec3("Direction", direction);
    p.writeBool("Use enPos as Target", useEntityPosition);
    p.writeInt("CameraID", cameraId);
    return e;
}

void gaFrontendShowRoomCameraAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readVec3("Position", position);
    p.readVec3("Target Offset", targetOffset);
    p.readVec3("Direction", direction);
    p.readBool("Use enPos as Target", useEntityPosition);
    p.readInt("CameraID", cameraId);
}

void gaFrontendShowRoomCameraAI::start(enEgg* egg) {
    (void)egg;
    extentX = extentY = extentZ = extentXZ = 0.0f;
    speed = 0.0f;
    angularVelocity = 0.0f;
    // A quarter turn, so the first view of the model is the same after each start.
    angle = 1.5707964f;
    // With speed 0, target 1 and step 1, the first update reaches the target at once and so makes
    // the first retarget.
    speedTarget = 1.0f;
    speedStep = 1.0f;
    for (int i = 0; i < 3; ++i) offset[i] = offsetVelocity[i] = 0.0f;
    depthTerm = 0.0f;
    heightTerm = 10.0f;
}

void gaFrontendShowRoomCameraAI::update(enEgg* egg) {
    if (!egg || enBroker::instance().getInt(editorsKey) > 0) return;
    en3d* part = egg->part3d();
    // The box is looked up only when the model changes. The model is noted before the lookup, so a
    // failed lookup keeps the old extents and is not repeated for the same model.
    if (!(part->model() == modelSeen)) {
        modelSeen = part->model();
        enCameraModelBox box;
        if (enCameraModelBoxSource::find(egg, box)) {
            // The larger distance from the origin on each axis: a box from -2 to 1.5 gives 2. The
            // sum of both sides would be too much for a model that turns about its origin.
            extentX = std::max(std::fabs(box.minimum.x), std::fabs(box.maximum.x));
            extentY = std::max(std::fabs(box.minimum.y), std::fabs(box.maximum.y));
            extentZ = std::max(std::fabs(box.minimum.z), std::fabs(box.maximum.z));
            extentXZ = std::max(extentX, extentZ);
            // An extentY of 2 gives (2 - 1.5) * 0.7 = 0.35. The term is used below as the lower
            // limit of the vertical offset.
            heightTerm = (extentY - 1.5f) * 0.7f;
            depthTerm = -(extentXZ + 0.6f);
        }
    }
    const float* t = part->transform.m[3];
    // L must be copied out here, because t points into the transform that is reset further down.
    const enVector3 L = useEntityPosition ? enVector3{t[0], t[1], t[2]}
                                          : enVector3{position[0] + direction[0], position[1] + direction[1],
                                                      position[2] + direction[2]};
    bool retarget = false;
    speed += speedStep;
    // The sign of the step tells from which side the target is approached, so an overshoot is cut
    // back to the target. After start the speed runs 1, then 1 - 0.6 = 0.4, which is raised to
    // 0.6.
    if ((speedStep > 0.0f && speed >= speedTarget) || (speedStep < 0.0f && speed <= speedTarget)) {
        speed = speedTarget;
        retarget = true;
    }
    if (offset[0] < -1.0f) offset[0] = -1.0f, retarget = true;
    if (offset[0] > 1.0f) offset[0] = 1.0f, retarget = true;
    if (offset[1] > 0.6f) offset[1] = 0.6f, retarget = true;
    // Checked after the upper limit, so this one wins when the two cross. An extentY of 0.5 gives
    // a heightTerm of -0.7 and a lower limit of 0.95, above 0.6.
    if (offset[1] < 0.25f - heightTerm) offset[1] = 0.25f - heightTerm, retarget = true;
    if (retarget) {
        speedTarget = 0.6f;
        speedStep = speed > 0.6f ? -0.6f : 0.6f;
        for (float& v : offsetVelocity) v = 0.0f;
        enRandom& r = enRandom::instance();
        const float a = std::fabs(speedStep);
        if (a < 0.004f) r.nextFloat(0.0f, 0.001f);
        else if (a < 0.0075f) r.nextFloat(0.005f, 0.01f);
        else r.nextFloat(0.05f, 0.1f);
        r.nextFloat(0.0f, 1.0f);
        // Radians per update: at 0.01 a full turn takes about 628 updates, at 0.005 about 1257.
        angularVelocity = r.nextFloat(0.005f, 0.01f);
        followWeight = std::sqrt(std::fabs(speedTarget - speedStep)) * 0.95f;
    }
    const float s = std::fabs(speedStep) < 0.006f ? speedTarget : speed;
    // The angle is wrapped into 0 to two pi, so it doesn't grow and lose float precision in a long
    // stay.
    angle += angularVelocity;
    while (angle > kTwoPi) angle -= kTwoPi;
    while (angle < 0.0f) angle += kTwoPi;
    const float c = std::cos(angle), sn = std::sin(angle);
    enMatrix44& m = part->transform;
    m = enMatrix44::identity();
    m.m[0][0] = c, m.m[0][2] = -sn, m.m[2][0] = sn, m.m[2][2] = c;

    // The point lies at 0.7 of the model's height and 0.6 beyond its widest horizontal extent, so
    // a larger model pushes it further out.
    const enVector3 P{L.x + offset[0], L.y + extentY * 0.7f + offset[1], L.z - (extentXZ + 0.6f) + offset[2]};
    // Moved after P is built, so the new offset passes the limits above before it is used.
    for (int i = 0; i < 3; ++i) offset[i] += offsetVelocity[i];
    const enVector3 base{position[0], position[1], position[2]};
    // E lies on the line from base to P at the fraction s: 0 gives base, 1 gives P, and 0.6 is 60
    // percent of the way.
    const enVector3 E = base + (P - base) * s;
    // Only the four views exist; another id has no view to write.
    if (cameraId < 0 || cameraId > 3) return;
    enView& view = enViewSet::instance().view(cameraId);
    enMatrix44::makeLookAt(E, P, {0, 1, 0}, view.transform);
    // Two rows are negated together, which is a half turn about the remaining axis and keeps the
    // handedness. Negating just one would mirror the view.
    for (int k = 0; k < 3; ++k) view.transform.m[0][k] = -view.transform.m[0][k], view.transform.m[2][k] = -view.transform.m[2][k];
}
