// gaHudAiMarker: distance times scale gives the dot's radius, the bearing its angle on the map disc.
#include "game/hud/gaHudAiMarker.h"

#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudAiLayout.h"
#include "game/hud/gaHudAiMap.h"
#include "game/hud/gaHudFrame.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
// Turns the offset between two cars' output records into a dot on the HUD map. At start the entity
// either removes itself or hides its dot and keeps a handle to the manager. Each update then reads
// both transforms afresh, gets the radius from the scaled distance and the angle from bearing, and
// decides visibility before it moves the 2D part. Nothing about the dot's place is kept between
// updates except what is written into that part's transform.
constexpr int32_t kToolMode = 11;

void show(en2d* part, bool visible) {
    if (!part) return;
    part->flags2d = uint8_t(visible ? part->flags2d | EN2D_VISIBLE : part->flags2d & ~EN2D_VISIBLE);
}
}  // namespace

gaHudAiMarker::gaHudAiMarker() : enAI("gaHudAiMarker") {}

enXmlNode* gaHudAiMarker::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    p.writeInt("Num", num);
    p.writeFloat("Scale", scale);
    p.writeFloat("Radius", radius);
    return e;
}

void gaHudAiMarker::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("Num", num);
    p.readFloat("Scale", scale);
    p.readFloat("Radius", radius);
}

// Adds the offset's own angle to the map heading of the forward direction. On false, angle is left
// unwritten, so the caller must set it first or test the result.
bool gaHudAiMarker::bearing(float fx, float fz, float ox, float oz, float& angle) {
    float heading;
    if (!gaHudAiMap::headingAngle(fx, fz, heading)) return false;
    const float length = std::sqrt(ox * ox + oz * oz);
    // Written as a negated test so that a NaN length fails too; the second test catches squares
    // that overflow to infinity.
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    angle = std::atan2(oz / length, ox / length) + heading;
    return true;
}

void gaHudAiMarker::start(enEgg* egg) {
    if (!egg) return;
    const gaHudAiLayout* layout = gaHudFrame::findLayout();
    if (enBroker::instance().getInt(enName("Frontend/Mode")) == kToolMode || num == gaHudFrame::shownCar(0) || !layout) {
        egg->kill();
        return;
    }
    m_manager = enEggHandle(enEggManager::instance().findByName(enName("HudManager")));
    show(egg->part2d(), false);
}

void gaHudAiMarker::update(enEgg* egg) {
    if (!egg) return;
    en2d* part = egg->part2d();
    const int32_t own = gaHudFrame::shownCar(0);
    const gaVehicleOutputData* mine = gaHudFrame::outputRecord(own);
    const gaVehicleOutputData* other = gaHudFrame::outputRecord(num);
    // When either record is absent, the dot keeps the place and visibility of the last update.
    if (!part || !mine || !other) return;
    const enVector3 a = mine->block.transform.row(3), b = other->block.transform.row(3);
    const enVector3 offset = b - a;
    // The length includes the height difference, while the bearing uses only x and z. With the
    // default radius 60 and a scale of 0.1, a car 300 units away gets r = 30 and shows; at 600
    // units r = 60 fails the strict test and hides.
    const float r = offset.length() * scale;
    float angle = 0.0f;
    const bool placed = bearing(mine->block.transform.m[2][0], mine->block.transform.m[2][2], offset.x, offset.z, angle);
    const enEgg* manager = m_manager.get();
    const gaHudAiLayout* layout =
        manager && !manager->isDead() ? dynamic_cast<const gaHudAiLayout*>(manager->behaviour(0)) : nullptr;
    // Either car's player layer is enough to show the dot.
    const bool layer = gaHudFrame::layerVisible(egg, layout, gaHudFrame::layerPlayer(own)) ||
                       gaHudFrame::layerVisible(egg, layout, gaHudFrame::layerPlayer(num));
    const bool visible = std::isfinite(r) && r < radius && layer;
    show(part, visible);
    if (!visible) return;
    // Two cars in one place have no bearing: the dot sits at the centre.
    const float x = placed ? kMapCentre + r * std::cos(angle) : kMapCentre;
    const float y = placed ? kMapCentre + r * std::sin(angle) : kMapCentre;
    part->transform.m[3][0] = x;
    part->transform.m[3][1] = y;
}
