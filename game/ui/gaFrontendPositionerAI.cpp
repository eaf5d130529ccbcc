// gaFrontendPositionerAI: the controller nudge (first hit only) and the transform built from the fields.
#include "game/ui/gaFrontendPositionerAI.h"

#include <cmath>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

namespace {
// Lets the first controller move, turn and scale a 3D entity, keeping the result in fields that
// can be saved as properties. An update applies at most one nudge to the fields, then rebuilds the
// whole transform from them if something moved or a rebuild is pending. Nothing is accumulated in
// the matrix, so the fields alone decide the placement. At 0.0349 radians a press, 45 presses make
// about a quarter turn.
constexpr float kTurn = 0.0349f;  // about 2 degrees a press

// Rotations for row vectors (a point p turns as p x R).
enMatrix44 rotationX(float a) {
    // A quarter turn takes +Y to +Z: the point (0, 1, 0) picks out row 1, which is (0, c, s).
    enMatrix44 m = enMatrix44::identity();
    const float c = std::cos(a), s = std::sin(a);
    m.m[1][1] = c, m.m[1][2] = s, m.m[2][1] = -s, m.m[2][2] = c;
    return m;
}
enMatrix44 rotationY(float a) {
    // A quarter turn takes +Z to +X, hence the signs opposite to the other two.
    enMatrix44 m = enMatrix44::identity();
    const float c = std::cos(a), s = std::sin(a);
    m.m[0][0] = c, m.m[0][2] = -s, m.m[2][0] = s, m.m[2][2] = c;
    return m;
}
enMatrix44 rotationZ(float a) {
    enMatrix44 m = enMatrix44::identity();
    const float c = std::cos(a), s = std::sin(a);
    m.m[0][0] = c, m.m[0][1] = s, m.m[1][0] = -s, m.m[1][1] = c;
    return m;
}

/// The first of the nudges whose button is down; false when none is (or the device is too small).
bool nudge(enController* c, float* position, float* rotation, float& scale) {
    // The highest index used below is 15, so at least 16 buttons are needed.
    if (!c || c->buttonCount() < 16) return false;
    // The order of the tests is the priority. Held buttons act on every update, with no scaling by
    // frame time.
    if (c->buttonHeld(12)) return position[1] += 1, true;
    if (c->buttonHeld(14)) return position[1] -= 1, true;
    if (c->buttonHeld(15)) return position[0] -= 1, true;
    if (c->buttonHeld(13)) return position[0] += 1, true;
    if (c->buttonHeld(5)) return scale -= 1, true;
    if (c->buttonHeld(7)) return scale += 1, true;
    if (c->buttonPressed(3)) return rotation[1] += kTurn, true;
    if (c->buttonPressed(1)) return rotation[1] -= kTurn, true;
    if (c->buttonPressed(0)) return rotation[0] += kTurn, true;
    if (c->buttonPressed(2)) return rotation[0] -= kTurn, true;
    return false;
}
}  // namespace

enXmlNode* gaFrontendPositionerAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeVec3("Position", position);
    p.writeVec3("Rotation", rotation);
    p.writeFloat("Scale", scale);
    return e;
}

void gaFrontendPositionerAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readVec3("Position", position);
    p.readVec3("Rotation", rotation);
    p.readFloat("Scale", scale);
}

void gaFrontendPositionerAI::update(enEgg* egg) {
    const bool moved = nudge(enInputManager::instance().controller(0), position, rotation, scale);
    if (!moved && !dirty) return;
    if (!egg || !egg->part3d()) return;
    enMatrix44 m = enMatrix44::identity();
    enMatrix44::multiply(rotationX(rotation[0]), m, m);
    enMatrix44::multiply(rotationY(rotation[1]), m, m);
    enMatrix44::multiply(rotationZ(rotation[2]), m, m);
    enMatrix44::scaled(m, scale, m);
    // The translation is written last, so neither rotation nor scale affects it.
    m.m[3][0] = position[0], m.m[3][1] = position[1], m.m[3][2] = position[2], m.m[3][3] = 1;
    egg->part3d()->transform = m;
    // Cleared only once the transform is written, so a pending rebuild survives updates where the
    // entity has no 3D part.
    dirty = false;
}
