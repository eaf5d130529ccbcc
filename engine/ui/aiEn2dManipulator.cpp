// aiEn2dManipulator: the step, the glide flag and the jump back across the screen.
#include "engine/ui/aiEn2dManipulator.h"

#include "engine/core/en2d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

enXmlNode* aiEn2dManipulator::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("XScrollSpeed", xScrollSpeed);
    return e;
}

void aiEn2dManipulator::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readFloat("XScrollSpeed", xScrollSpeed);
}

void aiEn2dManipulator::update(enEgg* egg) {
    en2d* part = egg ? egg->part2d() : nullptr;
    if (!part) return;
    enMatrix44& t = part->transform;
    float x = t.m[3][0] + xScrollSpeed;
    const uint8_t before = part->flags2d;
    part->flags2d = uint8_t(before | EN2D_INTERPOLATED);
    if (x >= 640.0f) {
        // the jump must not glide across the whole screen
        part->flags2d = uint8_t(before & ~EN2D_INTERPOLATED);
        x -= 1280.0f;
    }
    t.m[3][0] = x;
    t.m[3][3] = 1.0f;
}
