// aiAttachToEntity: the offset turned by the target's axes and added to its position.
#include "engine/ui/aiAttachToEntity.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

// Pins an entity's 3D part to another entity that is looked up by name on each update. start()
// copies the offset properties into a working array and update() reads only that array, so
// properties must be read before start(). The result goes straight into the part's transform.
enXmlNode* aiAttachToEntity::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeFloat("OffsetX", offsetX);
    p.writeFloat("OffsetY", offsetY);
    p.writeFloat("OffsetZ", offsetZ);
    p.writeNameText("EntityName", entityName);
    p.writeBool("Orientation", orientation);
    return e;
}

void aiAttachToEntity::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readFloat("OffsetX", offsetX);
    p.readFloat("OffsetY", offsetY);
    p.readFloat("OffsetZ", offsetZ);
    p.readStringAsName("EntityName", entityName);
    p.readBool("Orientation", orientation);
}

void aiAttachToEntity::start(enEgg*) {
    offset[0] = offsetX;
    offset[1] = offsetY;
    offset[2] = offsetZ;
}

void aiAttachToEntity::update(enEgg* egg) {
    if (!egg) return;
    enEgg* target = enEggManager::instance().findByName(entityName);
    if (!target) return;
    const enMatrix44 m = target->part3d()->transform;  // a copy: the target may be this entity
    const float ox = offset[0], oy = offset[1], oz = offset[2];
    // Row-vector product: if the target's x axis row is (0, 0, -1), an offset of (2, 0, 0) gives
    // d, e, f = 0, 0, -2.
    const float d = ox * m.m[0][0] + oy * m.m[1][0] + oz * m.m[2][0];
    const float e = ox * m.m[0][1] + oy * m.m[1][1] + oz * m.m[2][1];
    const float f = ox * m.m[0][2] + oy * m.m[1][2] + oz * m.m[2][2];
    enMatrix44& t = egg->part3d()->transform;
    // Either branch leaves the target's position in row 3 for the offset to be added to; without
    // the flag the entity keeps its own axes.
    if (orientation) {
        t = m;
    } else {
        for (int j = 0; j < 3; ++j) t.m[3][j] = m.m[3][j];
    }
    t.m[3][0] += d;
    t.m[3][1] += e;
    t.m[3][2] += f;
}
