// gaFrontendPulserAI: jumps the 2D part to the pulser keys' position plus the offset and shows it as asked.
#include "game/ui/gaFrontendPulserAI.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

// Copies the button pulser's broker keys onto the entity's 2D part at each update. The visibility
// key shows or hides the part, and while it is set the part's translation becomes the position key
// plus the behaviour's own offset. The position and visible fields pass only between the two
// property methods and do not steer update().
enXmlNode* gaFrontendPulserAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeVec3("Position", position);
    p.writeVec3("Offset", offset);
    p.writeBool("Visible", visible);
    return e;
}

void gaFrontendPulserAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readVec3("Position", position);
    p.readVec3("Offset", offset);
    p.readBool("Visible", visible);
}

void gaFrontendPulserAI::update(enEgg* egg) {
    if (!egg || !egg->part2d()) return;
    static const enName kVisible("Frontend/ButtonPulser/Visible"), kPosition("Frontend/ButtonPulser/Position");
    en2d* part = egg->part2d();
    part->flags2d &= uint8_t(~EN2D_INTERPOLATED);  // jump, never glide, to the new button
    enBroker& b = enBroker::instance();
    const bool v = b.getBool(kVisible);
    // A hidden part keeps its last position, since the position is written only while the pulser
    // shows.
    if (v) {
        const float* at = b.getVec3(kPosition);
        const float zero[3] = {0, 0, 0};
        // With no position in the broker the offset alone places the part.
        if (!at) at = zero;
        for (int i = 0; i < 3; ++i) part->transform.m[3][i] = at[i] + offset[i];
        part->transform.m[3][3] = 1;
    }
    if (v) part->flags2d |= EN2D_VISIBLE;
    else part->flags2d &= uint8_t(~EN2D_VISIBLE);
}
