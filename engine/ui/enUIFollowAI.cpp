// enUIFollowAI: following another entity's 2D part by name, through a handle that cannot dangle.
#include "engine/ui/enUIFollowAI.h"

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIState.h"

// Keeps one entity's 2D part at an offset from another's, found by name. readProperties stores the
// name and empties the handle, and update passes both on each tick, when the name is looked up
// only if the handle is empty. A target that does not exist yet is therefore sought again each
// tick until it turns up.
void enUIFollowEntity(enEgg* egg, enName name, enEggHandle& found, const float* offset, bool copyAlpha) {
    if (!name.id) return;
    // a handle reads as none once the entity is gone, so it is looked up again
    if (found.isEmpty()) found = enEggHandle(enEggManager::instance().findByName(name));
    enEgg* other = found.get();
    if (!other || !other->part2d() || !egg || !egg->part2d()) return;
    float* row = egg->part2d()->transform.m[3];
    const float* from = other->part2d()->transform.m[3];
    row[0] = from[0] + offset[0];
    row[1] = from[1] + offset[1];
    // Neither the followed part's depth nor the third offset component is used.
    row[2] = 0;
    row[3] = 1;
    if (copyAlpha) egg->part2d()->colour[3] = other->part2d()->colour[3];
}

enXmlNode* enUIFollowAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    // No name is written as an empty text, which readProperties turns back into none.
    p.writeText("Entity To Follow", entityToFollow.id && entityToFollow.text() ? entityToFollow.text() : "");
    p.writeVec3("Follow Offset", followOffset);
    p.writeBool("Use Follow Alpha", useFollowAlpha);
    return e;
}

void enUIFollowAI::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    enString s;
    entityToFollow = p.readString("Entity To Follow", s) && s.length() > 0 ? enName::fromString(s) : enName();
    p.readVec3("Follow Offset", followOffset);
    p.readBool("Use Follow Alpha", useFollowAlpha);
    // The old handle belongs to the earlier name; left in place, it would keep the new name from
    // being looked up.
    followed = enEggHandle();
}

void enUIFollowAI::update(enEgg* egg) {
    if (enBroker::instance().getInt(enUIState::keyEditorsOpen()) > 0) return;
    enUIFollowEntity(egg, entityToFollow, followed, followOffset, useFollowAlpha);
}
