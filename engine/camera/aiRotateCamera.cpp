// aiRotateCamera, aiOrbitCamera: the spin with its eased distance, height, clearance and start blend; the
// keypad orbit.
#include "engine/camera/aiRotateCamera.h"

#include <cmath>

#include "engine/core/enEgg.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"

namespace {
// Places a view on a circle around an entity, in one camera by a fixed turn per tick and in the
// other from keypad input. For the spinning camera, start takes the last eye, the circling
// direction and the direction to blend from out of the current view, so it has to run before
// update. An update turns the circling direction, builds the wanted eye from it, optionally lets
// ease hold that back toward the last eye, and blends the sight line. The keypad camera keeps
// angles and a distance instead and rebuilds the view from them.
constexpr float kDegPerSecondToRadPerTick = 0.00058177643f;  // pi / 180 / 30
constexpr float kRadPerTickToDegPerSecond = 1718.8734f;
float horizontal(const enVector3& a, const enVector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

enXmlNode* aiRotateCamera::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeBool("Auto Spin", autoSpin);
    p.writeBool("Smooth Movement", smoothMovement);
    p.writeFloat("Smooth Speed", smoothSpeed);
    p.writeFloat("Speed deg", speed * kRadPerTickToDegPerSecond);
    p.writeFloat("min Dist Away", minDistAway);
    p.writeFloat("max Dist Away", maxDistAway);
    p.writeFloat("Dist Away", distAway);
    p.writeFloat("Dist Up", distUp);
    p.writeInt("Camera No", cameraNo);
    return e;
}

void aiRotateCamera::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readBool("Auto Spin", autoSpin);
    p.readBool("Smooth Movement", smoothMovement);
    p.readFloat("Smooth Speed", smoothSpeed);
    float deg = 0.0f;
    p.readFloat("Speed deg", deg);
    // The property is in degrees a second, the member in radians a tick: 10 becomes 0.0058177643.
    // writeProperties uses the reciprocal factor, so the two constants must change together.
    speed = deg * kDegPerSecondToRadPerTick;
    p.readFloat("min Dist Away", minDistAway);
    p.readFloat("max Dist Away", maxDistAway);
    p.readFloat("Dist Away", distAway);
    p.readFloat("Dist Up", distUp);
    p.readInt("Camera No", cameraNo);
}

void aiRotateCamera::start(enEgg* egg) {
    passedMin = passedMax = 0;
    blendCounter = 0;
    if (!checkViewIndex(egg, cameraNo)) return;
    enView& view = *viewAt(cameraNo);
    const enVector3 P = entityRow(egg, 3);
    lastEye = viewEye(view);
    blendDirection = viewDirection(view);
    orbit = unit(lastEye - P);
    // With maxDistAway 15, an eye 100 away is brought to 30 on the same line. The blend then
    // starts from the new sight line, which is what the view now shows.
    if ((lastEye - P).length() > 2.0f * maxDistAway) {
        lastEye = P + orbit * (2.0f * maxDistAway);
        blendDirection = unit(P - lastEye);
        placeLookAt(view, lastEye, lastEye + blendDirection);
    }
}

void aiRotateCamera::ease(enVector3& E, enEgg* egg) {
    const enVector3 P = entityRow(egg, 3);
    const enVector3& Z = lastEye;
    const float l = horizontal(P, Z), h = horizontal(P, E);
    if (std::fabs(l - h) <= 0.00001f) return;
    const enVector3 n = unit({P.x - E.x, 0.0f, P.z - E.z});
    // Closes a fixed share of the gap each tick: last distance 20, wanted 10 and smoothSpeed 0.06
    // give 19.4.
    float m = l - (l - h) * smoothSpeed;
    // A camera that starts too close is moved 0.6 of the way to the minimum instead of snapping: l
    // 2 and minimum 4 give 3.2. Once an eased distance has exceeded the minimum, it becomes a hard
    // limit.
    if (!passedMin) {
        if (m <= minDistAway) m = l + (minDistAway - l) * approachMin;
        else passedMin = 1;
    } else if (m < minDistAway) {
        m = minDistAway;
    }
    // The far side works alike: 19.4 is beyond 15, so m becomes 20 - 5 * 0.6 = 17.
    if (!passedMax) {
        if (m >= maxDistAway) m = l - (l - maxDistAway) * approachMax;
        else passedMax = 1;
    } else if (m > maxDistAway) {
        m = maxDistAway;
    }
    E.x = P.x - m * n.x;
    E.z = P.z - m * n.z;
    // "Dist Away" 0 would divide by zero: the wanted height is then "Dist Up" itself.
    const float share = distAway != 0.0f ? l / distAway * distUp : distUp;
    // The wanted height grows with the last distance: l 20, distAway 10 and distUp 4 ask for 8
    // above the entity. The next line closes one hundredth of the height gap a tick.
    const float t = P.y + std::fabs(share);
    E.y = t + 0.99f * (Z.y - t);
    // A metre above the entity's ground plane.
    const enVector3 U = unit(entityRow(egg, 1));
    const float d = enVector3::dot(E - P, U);
    // Of the two candidates the one nearer the plane counts: down while U points up, upper when
    // the entity is upside down. With U (0, 1, 0), P.y 0 and E.y 0.5, g is 0 and the eye rises to
    // 1.
    const enVector3 down{E.x, E.y - d, E.z}, upper{E.x, E.y + d, E.z};
    const float g = std::fabs(enVector3::dot(upper - P, U)) < std::fabs(enVector3::dot(down - P, U)) ? upper.y : down.y;
    if (E.y < g + 1.0f) E.y = g + 1.0f;
}

void aiRotateCamera::update(enEgg* egg) {
    if (editorsOpen() || !egg) return;
    enView* view = viewAt(cameraNo);
    if (!view) return;
    const enVector3 P = entityRow(egg, 3);
    const float c = std::cos(speed), s = std::sin(speed);
    orbit = unit({orbit.x * c - orbit.z * s, 0.0f, orbit.z * c + orbit.x * s});
    enVector3 E = P + orbit * distAway;
    E.y += distUp;
    if (smoothMovement) {
        ease(E, egg);
        lastEye = E;
    }
    enVector3 L = unit(P - E);
    // Each step blends from the previous result, not from the direction start saved. k runs from 0
    // to 119/120 with the default length; a length of 0 skips the block and its division.
    if (blendCounter < blendLength) {
        const float k = float(blendCounter) / float(blendLength);
        L = unit(L * k + blendDirection * (1.0f - k));
        blendDirection = L;
        ++blendCounter;
    }
    placeLookAt(*view, E, E + L);
}

enXmlNode* aiOrbitCamera::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("Speed", speed);
    p.writeVec3("Rotation", rotation);
    p.writeFloat("Distance", distance);
    p.writeFloat("Zoom speed", zoomSpeed);
    p.writeFloat("FOV", fov);
    p.writeInt("Cam index", camIndex);
    return e;
}

void aiOrbitCamera::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readFloat("Speed", speed);
    p.readVec3("Rotation", rotation);
    p.readFloat("Distance", distance);
    p.readFloat("Zoom speed", zoomSpeed);
    p.readFloat("FOV", fov);
    p.readInt("Cam index", camIndex);
}

void aiOrbitCamera::start(enEgg* egg) {
    if (!checkViewIndex(egg, camIndex)) return;
    enViewSet& views = enViewSet::instance();
    if (views.activeViews < camIndex + 1) views.activeViews = camIndex + 1;
}

void aiOrbitCamera::update(enEgg* egg) {
    enView* view = viewAt(camIndex);
    if (!view || !egg) return;
    enKeyboard& k = *enInputManager::instance().keyboard;
    if (k.padDigitHeld(4)) rotation[1] += speed;
    if (k.padDigitHeld(6)) rotation[1] -= speed;
    if (k.padDigitHeld(8)) rotation[0] += speed;
    if (k.padDigitHeld(2)) rotation[0] -= speed;
    if (k.padDigitHeld(7)) rotation[2] -= speed;
    if (k.padDigitHeld(9)) rotation[2] += speed;
    if (k.padMinusHeld()) {
        distance -= zoomSpeed;
        if (distance < 0.1f) distance = 0.1f;  // never through the entity
    }
    if (k.padPlusHeld()) distance += zoomSpeed;
    if (k.padDigitPressed(0)) {
        view->transform = enMatrix44::identity();
        distance = 10.0f;
        rotation[0] = rotation[1] = 0.0f;
        fov = 60.0f;
    }
    const float cx = std::cos(rotation[0]), sx = std::sin(rotation[0]);
    const float cy = std::cos(rotation[1]), sy = std::sin(rotation[1]);
    enMatrix44 X = enMatrix44::identity(), Y = enMatrix44::identity();
    X.m[1][1] = cx, X.m[1][2] = -sx, X.m[2][1] = sx, X.m[2][2] = cx;
    Y.m[0][0] = cy, Y.m[0][2] = sy, Y.m[2][0] = -sy, Y.m[2][2] = cy;
    enMatrix44 o = enMatrix44::identity();
    enMatrix44::multiplyRotation(X, Y, o);
    enMatrix44::orthonormalize(o);
    const enVector3 P = entityRow(egg, 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) view->transform.m[r][c] = o.m[r][c];
    // Row 2 points against the viewing direction, so an eye moved along it looks back at the
    // entity. With both angles 0 and distance 10 the eye sits 10 along +z.
    const enVector3 E = P + o.row(2) * distance;
    view->transform.m[3][0] = E.x, view->transform.m[3][1] = E.y, view->transform.m[3][2] = E.z;
    view->fov = fov;
}
