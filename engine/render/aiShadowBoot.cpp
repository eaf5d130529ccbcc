// aiShadowBoot: its three properties and the shadow request it installs.
#include "engine/render/aiShadowBoot.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enShadowRequest.h"

// Saves and loads the two shadow flags and the distance under the same property names, which must
// match in both methods. Loading also turns the flags into a shadow request on the entity's 3D
// part.
enXmlNode* aiShadowBoot::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeBool("Casts shadows", castsShadows);
    p.writeBool("Receives shadows", receivesShadows);
    p.writeFloat("Max Distance", maxDistance);
    return e;
}

void aiShadowBoot::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readBool("Casts shadows", castsShadows);
    p.readBool("Receives shadows", receivesShadows);
    p.readFloat("Max Distance", maxDistance);
    // The properties are read even without an entity. A shadow already present is kept, so reading
    // again changes the fields but not the installed request.
    if (!egg || !egg->part3d() || egg->part3d()->shadow()) return;
    if (castsShadows) {
        egg->part3d()->setShadow(enShadowRequest::create(enShadowRequest::kBlob | enShadowRequest::kProjected, 0, egg, maxDistance));
    } else if (receivesShadows) {
        egg->part3d()->setShadow(enShadowRequest::create(0, 1, egg, maxDistance));
    }
}
