// aiTrackBoot: its two properties and the renderer it installs.
#include "engine/render/aiTrackBoot.h"

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enTyreTracks.h"

// Saves and loads the two track flags under matching property names, and on loading installs a
// renderer that carries them on the entity's 3D part.
enXmlNode* aiTrackBoot::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeBool("Produces tracks", producesTracks);
    p.writeBool("Receives tracks", receivesTracks);
    return e;
}

void aiTrackBoot::readProperties(enEgg* egg, enXmlNode* element) {
    enPropertyList p(element);
    p.readBool("Produces tracks", producesTracks);
    p.readBool("Receives tracks", receivesTracks);
    // Settings already on the part stay as they are, so a second read updates this behaviour's
    // fields but not the renderer.
    if (!egg || !egg->part3d() || egg->part3d()->trackSettings()) return;
    enTyreTracks* t = enTyreTracks::create();
    t->producesTracks = producesTracks;
    t->receivesTracks = receivesTracks;
    egg->part3d()->setTrackSettings(t);
}
