// gaAdSurfaceAI: slot, visibility, texture refresh and exposure for the advert behaviours.
#include "game/frontend/ads/gaAdSurfaceAI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/en3d.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enView.h"
#include "engine/core/enNode.h"
#include "engine/core/enXmlNode.h"
#include "engine/model/enModelGeometry.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/frontend/ads/gaAdEngine.h"

namespace {
// Ties an advert slot to an entity of the world. start asks for the slot under objectName, which
// readProperties fills, so the properties have to be read first. update then runs the subclass's
// tick, tests the entity against the active views and, when one sees it, refreshes the texture and
// reports the exposure to the nearest car. Without a slot update does nothing.
constexpr int kCars = 8;

const enName& carName(int i) {
    static const enName names[kCars] = {enName("Car0"), enName("Car1"), enName("Car2"), enName("Car3"),
                                        enName("Car4"), enName("Car5"), enName("Car6"), enName("Car7")};
    return names[i];
}
}  // namespace

gaAdSurfaceAI::~gaAdSurfaceAI() { destroyAdSlot(slot); }

enXmlNode* gaAdSurfaceAI::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeNameText("ObjectName", objectName);
    return e;
}

void gaAdSurfaceAI::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readStringAsName("ObjectName", objectName);
}

void gaAdSurfaceAI::start(enEgg* egg) {
    // A second start keeps the slot already held; replacing the pointer would leave the first one
    // without a release.
    if (slot) return;
    slot = createAdSlot(objectName.text());
    if (slot) slotMade(egg);
}

void gaAdSurfaceAI::update(enEgg* egg) {
    if (!slot || !egg || !egg->part3d()) return;
    tick(egg);
    enViewSet& views = enViewSet::instance();
    // Keeps the indices passed to view() within 0 to 3, whatever count is stored.
    const int32_t active = std::clamp(views.activeViews, 0, 4);
    bool visible = false;
    for (int32_t i = 0; i < active && !visible; ++i) visible = isAdSlotVisible(egg, views.view(i));
    if (!visible) return;
    const enMatrix44& transform = egg->part3d()->transform;
    refreshAdTexture(slot, transform);
    const enVector3 at = transform.row(3);
    const enEgg* nearest = nullptr;
    float best = 0.0f;
    for (int i = 0; i < kCars; ++i) {
        const enEgg* car = enEggManager::instance().findByName(carName(i));
        if (!car || !car->part3d()) continue;
        const float d = (car->part3d()->transform.row(3) - at).lengthSquared();
        // The first car found is taken at any distance, so best needs no special starting value.
        // Squared lengths order the cars just as real distances would.
        if (!nearest || d < best) {
            nearest = car;
            best = d;
        }
    }
    if (!nearest) return;
    const enVector3 viewer = nearest->part3d()->transform.row(3);
    reportAdExposure(slot, at, transform.row(2), viewer, at - viewer);
}

void gaAdsBillboardAI::slotMade(enEgg* egg) {
    (void)egg;
    textureResource = enName(slot->textureName.c_str());
}

void gaAdsBillboardAI::tick(enEgg* egg) {
    en3d* part = egg->part3d();
    // Runs again on later updates until the model instance and its geometry exist, since the flag
    // is set only after the parameters were applied.
    if (materialWritten || !part->modelInstance()) return;
    enModelGeometry* geometry = part->getModelObject(0);
    if (!geometry || !geometry->root) return;
    enXmlNode properties(enName("Material"));
    enPropertyList(&properties).writeText("TextureResource", slot->textureName.c_str());
    geometry->root->applyInstanceParameters(part, &properties);
    materialWritten = true;
}

void gaAdsDecalAI::start(enEgg* egg) {
    gaAdSurfaceAI::start(egg);
    // Tests the body and not the slot, so a decal without an advert still gets its body, and a
    // repeated start makes no second one.
    if (body || !egg) return;
    if (gaPhysicsManager* physics = gaPhysicsManager::find()) body = physics->createBodyForEntity(egg);
}
