// aiTestCamera: movement along the view's own axes, turns by a quaternion of half angle 1 degree.
#include "engine/core/aiTestCamera.h"

#include <cmath>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enMatrix33.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enQuat.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"

namespace {
// Drives view 0 as a free camera. The start step writes an axis matrix and a position straight
// into the view's transform, and each update then edits that same matrix in place, so the view
// itself holds the camera's state between ticks. Rows 0 to 2 of the matrix are the camera's axes
// and row 3 is its position, which is why movement is an addition of one row to another.
constexpr float kSlowSpeed = 0.25f;
constexpr float kFastSpeed = 2.5f;

// Right-multiplies the view's axes by a turn of `degrees` about the unit axis; the position stays.
void turn(enMatrix44& transform, float ax, float ay, float az, float degrees) {
    // A quaternion takes half the turn angle: 2 degrees gives a half of 1 degree, about 0.01745
    // radians.
    const float half = degrees * 0.5f * 3.14159265f / 180.0f;
    const float s = std::sin(half);
    const enQuat q{std::cos(half), ax * s, ay * s, az * s};
    enMatrix33 r3;
    enQuat::toMatrix3(q, r3);
    enMatrix44 r = enMatrix44::identity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = r3.m[i * 3 + j];
    enMatrix44::multiplyRotation(transform, r, transform);
    // Each tick multiplies onto the last result, so rounding errors would pile up and skew or
    // scale the axes without this step.
    enMatrix44::orthonormalize(transform);
}

void move(enMatrix44& t, int row, float amount) {
    for (int i = 0; i < 3; ++i) t.m[3][i] += t.m[row][i] * amount;
}
}  // namespace

enXmlNode* aiTestCamera::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("Speed", speed);
    p.writeFloat("FOV", fov);
    return e;
}

void aiTestCamera::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readFloat("Speed", speed);
    p.readFloat("FOV", fov);
}

void aiTestCamera::start(enEgg* egg) {
    enView& view = enViewSet::instance().view(0);
    // Both are about 0.7071, so rows 0 and 2 stay unit length and perpendicular. With speed 0.25,
    // the first w step moves the view by about (0.177, 0, -0.177).
    const float c = std::cos(3.14159265f / 4.0f), s = std::sin(3.14159265f / 4.0f);
    enMatrix44& t = view.transform;
    t = enMatrix44::identity();
    t.m[0][0] = c;
    t.m[0][2] = s;
    t.m[2][0] = -s;
    t.m[2][2] = c;
    static const enName startArea("StartArea");
    const enMarkerList* list = enMarkerListRegistry::instance().find(startArea);
    // A missing list and a list without a first marker both fall through to the entity's 3D part;
    // with neither, the view stays at the origin.
    if (const enMarker* first = list ? list->at(0) : nullptr) {
        t.m[3][0] = first->x;
        t.m[3][1] = first->y;
        t.m[3][2] = first->z;
    } else if (egg && egg->part3d()) {
        for (int i = 0; i < 3; ++i) t.m[3][i] = egg->part3d()->transform.m[3][i];
    }
    speed = kSlowSpeed;
}

void aiTestCamera::update(enEgg* egg) {
    (void)egg;
    enView& view = enViewSet::instance().view(0);
    // Set before the keyboard check, so the field of view is applied even when there is no
    // keyboard.
    view.fov = fov;
    enKeyboard* k = enInputManager::instance().keyboard;
    if (!k) return;
    if (k->charPressed('e')) {
        fast = !fast;
        speed = fast ? kFastSpeed : kSlowSpeed;
    }
    enMatrix44& t = view.transform;
    // Movement comes before the turns, so a tick's steps follow the axes as the previous tick left
    // them.
    if (k->charHeld('w')) move(t, 2, -speed);
    if (k->charHeld('s')) move(t, 2, speed);
    if (k->charHeld('a')) move(t, 0, -speed);
    if (k->charHeld('d')) move(t, 0, speed);
    if (k->charHeld('r')) move(t, 1, speed);
    if (k->charHeld('f')) move(t, 1, -speed);
    if (k->leftHeld()) turn(t, 0, 1, 0, -2.0f);
    if (k->rightHeld()) turn(t, 0, 1, 0, 2.0f);
    // The pitch axis is the view's own x axis, while left and right turn about the fixed y axis.
    // The three floats are passed by value, so rewriting the matrix inside the turn cannot disturb
    // them.
    if (k->upHeld()) turn(t, t.m[0][0], t.m[0][1], t.m[0][2], 2.0f);
    if (k->downHeld()) turn(t, t.m[0][0], t.m[0][1], t.m[0][2], -2.0f);
    // Last, so it also discards this tick's moves and turns; it returns to the origin, not to the
    // start marker.
    if (k->homePressed()) t = enMatrix44::identity();
}
