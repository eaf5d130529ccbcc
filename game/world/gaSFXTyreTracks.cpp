// gaSFXTyreTracks: the per-tick points of a car's wheels and the surface table's track textures.
#include "game/world/gaSFXTyreTracks.h"

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enSurfaceTypeParser.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enResourceServices.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
// Feeds a car's wheel contacts to the tyre track objects on its wheel entities, once per update.
// The triangle count in the broker is the switch: while it is missing or 0, nothing is fed. The
// car's output record gives the heading and the wheel values, and the surface lookup goes along to
// supply a material's track texture.
const enName kTrianglesKey("DirectX/TyreTracks/NumberOfTriangles");
}  // namespace

void gaSurfaceTrackTextures::trackTexture(enName material, enResourceRef& out) const {
    const enSurfaceTypeParser* table = getSurfaceTypeParser();
    // Without a table the result is overwritten with an empty reference, so no earlier texture
    // lingers.
    out = table ? table->trackTextureOf(surfaceIndexForMaterial(material)) : enResourceRef();
}

void gaSFXTyreTracks::update(enEgg* egg) {
    enBroker& broker = enBroker::instance();
    if (!egg || !broker.exists(kTrianglesKey) || broker.getInt(kTrianglesKey) == 0) return;
    const gaVehicleOutputData* out = gaVehicleOutputData::find(egg->name());
    if (!out) return;
    const bool visible = egg->part3d() && (egg->part3d()->flags3d & EN3D_VISIBLE);
    const enMatrix44& axes = out->block.transform;
    const enVector3 heading{axes.m[2][0], axes.m[2][1], axes.m[2][2]};
    for (const gaVehicleOutputWheel& w : out->wheels) {
        enEgg* wheel = enEggManager::instance().findByName(w.wheelEntityName);
        en3d* part = wheel ? wheel->part3d() : nullptr;
        // A wheel without a loaded model is passed over alone; the others are still fed.
        if (!part || part->model().isEmpty() || !enResourceServices::instance().models().findModel(part->model())) continue;
        auto* tracks = dynamic_cast<enTyreTracks*>(part->trackSettings());
        if (!tracks) continue;
        const enTyreTrackPoint p = enTyreTrackPoint::across(w.contactPoint, heading, w.effectIntensity);
        // A hidden car still feeds its points, with the flag handed on.
        tracks->feed(p, &m_surfaces, visible, -w.compression);
    }
}
