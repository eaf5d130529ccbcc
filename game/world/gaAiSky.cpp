// gaAiSky: the sky's properties, its set-up on the entity and its place under the camera.
#include "game/world/gaAiSky.h"

#include <cmath>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "engine/render/enRenderLayerList.h"

// Draws a sky dome that travels with the camera: the properties give the model and heights,
// start() loads and sizes the dome, and update() moves it. Since update() writes only the
// translation row, the scale applied at start survives.
enXmlNode* gaAiSky::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeName("Sky model name", skyModelName);
    p.writeFloat("Set Sky Bottom Height", skyBottomHeight);
    p.writeVec3("Sky/fog color", fogColour);
    p.writeFloat("Set Sun Bottom Height", sunBottomHeight);
    return e;
}

void gaAiSky::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readName("Sky model name", skyModelName);
    p.readFloat("Set Sky Bottom Height", skyBottomHeight);
    p.readVec3("Sky/fog color", fogColour);
    p.readFloat("Set Sun Bottom Height", sunBottomHeight);
}

int32_t gaAiSky::sunHeightInt(float height) {
    // Casting a float that is NaN or out of range to an integer is undefined in C++, so those
    // values are answered before the cast; -3.7 gives -3.
    if (!std::isfinite(height)) return 0;
    if (height >= 2147483520.0f) return INT32_MAX;  // the largest float below 2^31
    if (height <= -2147483648.0f) return INT32_MIN;
    return int32_t(height);
}

void gaAiSky::start(enEgg* egg) {
    // Published before the entity check, so the key is set even without an entity.
    enBroker::instance().setInt(enName("SunYH"), sunHeightInt(sunBottomHeight));
    if (!egg) return;
    const char* name = skyModelName.text();
    const enResourceRef model = enResourceRef::fromPath(("Misc/Sky/" + std::string(name ? name : "")).c_str());
    en3d* part = egg->part3d();
    part->setModel(model);
    egg->setDrawPriority(kDrawPriority);
    part->flags3d &= uint8_t(~EN3D_ZBUFFERED);
    if (const enEnvironment* environment = enGraphicsHooks::instance().draw->environment()) {
        const float scale = environment->farDistance * kScalePerViewDistance;
        // Only the nine rotation and scale cells are multiplied, not the translation; a far
        // distance of 1500 makes the dome about twice its modelled size.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) part->transform.m[r][c] *= scale;
    }
    enRenderLayerList::instance().name = model;
}

void gaAiSky::update(enEgg* egg) {
    if (!egg) return;
    const enVector3 camera = enViewSet::instance().view(0).position();
    enMatrix44& t = egg->part3d()->transform;
    t.m[3][0] = camera.x;
    // The height comes from the property and not from the camera, so the dome does not rise when
    // the camera climbs.
    t.m[3][1] = skyBottomHeight;
    t.m[3][2] = camera.z;
}
