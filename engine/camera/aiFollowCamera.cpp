// aiFollowCamera: heading from the body axis and the travel, the turning limit, pitch, eased eye height.
#include "engine/camera/aiFollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/enCameraModelBox.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"

namespace {
// Drives view 0 as a chase camera: a target ahead of the entity and an eye behind it on the same
// line. Each update derives a heading, limits how fast it may turn from the last one, tilts it
// with the ground and eases the eye's height. Position, target, eye and turning step are kept for
// the next tick. start raises the reset flag so that the first update uses none of these old
// values.
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kPi = 3.14159265f;
}  // namespace

enXmlNode* aiFollowCamera::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("DistFront", distFront);
    p.writeFloat("DistBack", distBack);
    p.writeFloat("DistUp", distUp);
    p.writeFloat("MinRotAngle Deg", minRot * kRadToDeg);
    p.writeFloat("MaxRotAngle Deg", maxRot * kRadToDeg);
    p.writeFloat("MaxPitchAngle Deg", std::acos(pitchCos) * kRadToDeg);
    p.writeBool("Pitch On", pitchOn);
    p.writeFloat("Camera Smooth Multi", smoothMulti);
    p.writeFloat("Body Dir Influence", bodyDirInfluence);
    p.writeBool("Use Model Extents", useModelExtents);
    return e;
}

void aiFollowCamera::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    float deg = 0.0f;
    p.readFloat("DistFront", distFront);
    p.readFloat("DistBack", distBack);
    p.readFloat("DistUp", distUp);
    p.readFloat("MinRotAngle Deg", deg);
    // The three angles share deg, so each must be converted before the next read. Angles are held
    // in radians, the pitch limit as its cosine.
    minRot = deg * kDegToRad;
    p.readFloat("MaxRotAngle Deg", deg);
    maxRot = deg * kDegToRad;
    p.readFloat("MaxPitchAngle Deg", deg);
    pitchCos = std::cos(deg * kDegToRad);
    p.readBool("Pitch On", pitchOn);
    p.readFloat("Camera Smooth Multi", smoothMulti);
    p.readFloat("Body Dir Influence", bodyDirInfluence);
    p.readBool("Use Model Extents", useModelExtents);
}

void aiFollowCamera::start(enEgg* egg) {
    // Stays set until an update runs to its end, so a start with editors open still gives a clean
    // first placement later.
    reset = 1;
    lastStep = 0.0f;
    if (!useModelExtents) {
        halfLength = modelHeight = 0.0f;
    } else {
        enCameraModelBox b;
        if (enCameraModelBoxSource::find(egg, b)) {
            halfLength = std::fabs(b.maximum.z - b.minimum.z) * 0.5f;
            modelHeight = std::fabs(b.maximum.y - b.minimum.y);
        }
    }
    update(egg);
}

// Limits the up axis to near vertical and lowers w by its height above the plane through P. With
// pitchCos 0.8 and an up axis of (0, 0.6, 0.8), a point 5 ahead drops by about 1.21.
void aiFollowCamera::pitch(enVector3& w, const enVector3& P, const enVector3& U) const {
    enVector3 n = unit(U);
    const float c = pitchCos, l = 1.0f - c;
    n.x = std::clamp(n.x, -l, l);
    n.z = std::clamp(n.z, -l, l);
    n.y = std::max(n.y, c);
    n = unit(n);
    w.y -= enVector3::dot(n, w - P);
}

void aiFollowCamera::update(enEgg* egg) {
    if (editorsOpen() || !egg || !egg->part3d()) return;
    const enVector3 P = entityRow(egg, 3), W = entityRow(egg, 2), U = entityRow(egg, 1);
    const float mx = P.x - lastPosition.x, mz = P.z - lastPosition.z;
    const float moved = std::sqrt(mx * mx + mz * mz);

    float hx = W.x, hz = W.z;
    // Below 0.1 units a tick the travel is too short to give a heading, so the body axis alone
    // counts; this also keeps the division away from zero.
    if (!reset && moved > 0.1f) {
        const enVector3 h = unit({bodyDirInfluence * W.x + mx / moved, 0.0f, bodyDirInfluence * W.z + mz / moved});
        hx = h.x;
        hz = h.z;
    }
    enVector3 T{P.x + distFront * hx, P.y, P.z + distFront * hz};

    if (!reset) {
        const enVector3 a3 = unit(T - P), b3 = unit(lastTarget - lastPosition);
        const enVector3 a = unit({a3.x, 0.0f, a3.z}), b = unit({b3.x, 0.0f, b3.z});
        const float cross = a.x * b.z - a.z * b.x, dot = a.x * b.x + a.z * b.z;
        // The signed angle from the old heading to the new one, in the same sense as the rotation
        // applied below.
        float theta = std::atan2(-cross, dot);
        if (theta >= kPi) theta = -kPi;  // opposite directions turn the negative way
        const float s = std::max(30.0f * moved, 1.0f);
        // Faster travel turns the camera faster: 0.5 units a tick give a speed of 15, so 0.15 of
        // the angle is closed per tick.
        const float k = std::clamp(s * 0.01f, 0.05f, 0.5f);
        float step = theta * k;
        // A turn may build up only by minRot per tick but may slow down at once. With a last step
        // of 0.02 and minRot 0.01, a wanted 0.06 becomes 0.03.
        if (std::fabs(step) > std::fabs(lastStep)) step = lastStep + (step < 0.0f ? -minRot : minRot);
        if (std::fabs(step) > maxRot) step = step < 0.0f ? -maxRot : maxRot;
        const float cs = std::cos(step), sn = std::sin(step);
        const enVector3 d = unit({b.x * cs - b.z * sn, 0.0f, b.x * sn + b.z * cs});
        T.x = P.x + distFront * d.x;
        T.z = P.z + distFront * d.z;
        lastStep = step;
        if (pitchOn) {
            pitch(T, P, U);
            enVector3 d2 = unit(T - P);
            // Softens the tilt slightly while the entity is upright and strongly once its up axis
            // no longer points upwards; the next line restores the distance distFront.
            d2.y *= U.y > 0.0f ? 0.99f : 0.4f;
            T = P + unit(d2) * distFront;
        }
    } else if (pitchOn) {
        pitch(T, P, U);
    }

    const enVector3 v = unit(T - P);
    enVector3 E = P - v * (distBack + halfLength);
    E.y += distUp + modelHeight;
    if (!reset) {
        const float unsmoothed = E.y;
        // From a height of 10 towards 12 with smoothMulti 0.25 the eye goes to 10.5, so o is -1.5
        // and the target moves 1.5 further out.
        E.y = lastEye.y - (lastEye.y - E.y) * smoothMulti;
        float o = E.y - unsmoothed;
        // Cutting o keeps distFront - o from going negative, which would put the target behind the
        // entity.
        if (std::fabs(o) > distFront) o = o > 0.0f ? distFront - 0.1f : -distFront;
        T = P + unit(T - P) * (distFront - o);
    }
    if (enView* view = viewAt(0)) placeLookAt(*view, E, T);
    lastPosition = P;
    lastTarget = T;
    lastEye = E;
    reset = 0;
}
