// aiCloneTransform: the copied transform and the mirrored copy's model.
#include "engine/ui/aiCloneTransform.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"

// Makes an entity follow another one, found by name on each update, by overwriting its whole
// transform. With the mirror flag, update() also takes over the target's model and then flips two
// axes of the fresh copy.
enXmlNode* aiCloneTransform::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeNameText("EntityToClone", entityToClone);
    p.writeBool("MirrorVertical", mirrorVertical);
    return e;
}

void aiCloneTransform::readProperties(enEgg*, enXmlNode* element) {
    enPropertyList p(element);
    p.readStringAsName("EntityToClone", entityToClone);
    p.readBool("MirrorVertical", mirrorVertical);
}

void aiCloneTransform::update(enEgg* egg) {
    if (!egg) return;
    enEgg* target = enEggManager::instance().findByName(entityToClone);
    if (!target) return;
    en3d* part = egg->part3d();
    part->transform = target->part3d()->transform;
    if (!mirrorVertical) return;
    part->setModel(target->part3d()->model());
    // Negating two axis rows is a half turn about the third, so the handedness stays the same; row
    // 3, the position, is not touched.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) part->transform.m[i][j] = -part->transform.m[i][j];
}
