// gaHudAiMap: the texel-to-fraction conversion, the world-to-texture mapping and the disc's turn.
#include "game/hud/gaHudAiMap.h"

#include <cmath>
#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enXmlNode.h"
#include "game/hud/gaHudFrame.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"

namespace {
// Draws a round cut-out of the track map that follows the car and turns with it. start checks the
// properties, converts texels to texture fractions, derives a scale per axis from two reference
// points and puts the entity's 2D part in disc mode. update reads the car's transform, writes the
// turn into the part's rotation rows and moves the texture centre to the car's place. It does
// nothing until start has succeeded, and the converted flag tells writeProperties to restore texel
// values.
constexpr float kHalfPi = 1.5707964f;
constexpr int32_t kToolMode = 11;  // "Frontend/Mode" of the tool track screen: no HUD map

bool finite2(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]); }
}  // namespace

gaHudAiMap::gaHudAiMap() : enAI("gaHudAiMap") {}

enXmlNode* gaHudAiMap::writeProperties() const {
    enXmlNode* e = new enXmlNode(className);
    enPropertyList p(e);
    // After start the texel values are held as fractions: write them back in texels.
    const float k = converted ? float(texResolution) : 1.0f;
    const float t1[2] = {texPoint1[0] * k, texPoint1[1] * k}, t2[2] = {texPoint2[0] * k, texPoint2[1] * k};
    p.writeInt("TexResolution", texResolution);
    // The scale is converted like the points: 60 of 512 texels is held as about 0.117 and written
    // as 60 again. The radius is a screen length and never changes unit.
    p.writeFloat("Scale", scale * k);
    p.writeFloat("Radius", radius);
    p.writeVec2("TexPoint1", t1);
    p.writeVec2("TexPoint2", t2);
    p.writeVec2("WorldPoint1", worldPoint1);
    p.writeVec2("WorldPoint2", worldPoint2);
    p.writeNameText("MapTexture", mapTexture);
    return e;
}

void gaHudAiMap::readProperties(enEgg* egg, enXmlNode* element) {
    (void)egg;
    enPropertyList p(element);
    p.readInt("TexResolution", texResolution);
    p.readFloat("Scale", scale);
    p.readFloat("Radius", radius);
    p.readVec2("TexPoint1", texPoint1);
    p.readVec2("TexPoint2", texPoint2);
    p.readVec2("WorldPoint1", worldPoint1);
    p.readVec2("WorldPoint2", worldPoint2);
    p.readStringAsName("MapTexture", mapTexture);
}

bool gaHudAiMap::headingAngle(float dx, float dz, float& angle) {
    const float length = std::sqrt(dx * dx + dz * dz);
    // The negated comparison refuses NaN as well, since NaN > 0 is false.
    if (!(length > 0.0f) || !std::isfinite(length)) return false;
    // Travel along -z has atan2 = -pi/2 and gives 0, an unturned disc; travel along +z gives -pi,
    // half a turn.
    angle = -std::atan2(dz / length, dx / length) - kHalfPi;
    return true;
}

void gaHudAiMap::start(enEgg* egg) {
    if (!egg) return;
    if (enBroker::instance().getInt(enName("Frontend/Mode")) == kToolMode) {
        egg->kill();
        return;
    }
    const char* entity = egg->name().isNull() ? "(unnamed)" : egg->name().text();
    // A mapping of 0 or of values that are not finite would put NaN into the disc: no map then.
    const char* bad = nullptr;
    // The chain stops at the first unusable property, which is the one the message names.
    if (texResolution == 0) bad = "TexResolution";
    else if (!std::isfinite(scale)) bad = "Scale";
    else if (!std::isfinite(radius)) bad = "Radius";
    else if (!finite2(texPoint1)) bad = "TexPoint1";
    else if (!finite2(texPoint2)) bad = "TexPoint2";
    else if (!finite2(worldPoint1) || !finite2(worldPoint2)) bad = "WorldPoint1";
    const float res = float(texResolution);
    // Skipped when a property is bad, so a resolution of 0 never divides and the texel values stay
    // as read.
    if (!bad) {
        scale /= res;
        converted = true;
        for (int i = 0; i < 2; ++i) texPoint1[i] /= res, texPoint2[i] /= res;
        // With the default points and 512 texels, x gives (1 - 0) / (100 + 100) = 0.005 of the
        // texture per metre.
        sx = (texPoint2[0] - texPoint1[0]) / (worldPoint2[0] - worldPoint1[0]);
        sz = (texPoint2[1] - texPoint1[1]) / (worldPoint2[1] - worldPoint1[1]);
        // Equal world coordinates divide by 0 and give infinity or NaN, and equal texture
        // coordinates give 0; either would leave an axis without a usable scale.
        if (!std::isfinite(sx) || !std::isfinite(sz) || sx == 0.0f || sz == 0.0f) bad = "WorldPoint2";
    }
    if (bad) {
        std::printf("gaHudAiMap: %s: %s gives no map scale; the map is removed\n", entity, bad);
        egg->kill();
        return;
    }
    // Set only after the last removal path, so update ignores an entity whose start gave up.
    started = true;
    en2d* part = egg->part2d();
    if (!part) {
        part = new en2d();
        egg->set2d(part);
    }
    part->flags2d = uint8_t(part->flags2d & ~EN2D_DRAW_RECORDS);  // the disc, not the records
    part->discRadius = radius;
    part->discTextureRadius = scale;
    part->discCentre[0] = part->discCentre[1] = 0.0f;  // the transform's position places it
    part->discTexture = enResourceRef::fromPath(mapTexture.isNull() ? nullptr : mapTexture.text());
}

void gaHudAiMap::update(enEgg* egg) {
    if (!egg || !started) return;
    const gaVehicleOutputData* out = gaHudFrame::outputRecord(gaHudFrame::shownCar(0));
    en2d* part = egg->part2d();
    if (!out || !part) return;
    const enMatrix44& t = out->block.transform;
    float angle;
    // Row 2 of the car's transform serves as its heading. When it yields no angle, the disc keeps
    // its last turn while the centre below still moves.
    if (headingAngle(t.m[2][0], t.m[2][2], angle)) {
        // Rotation about the screen axis; row 3, the place, stays as the scene put it.
        const float c = std::cos(angle), s = std::sin(angle);
        enMatrix44& m = part->transform;
        m.m[0][0] = c, m.m[0][1] = s, m.m[0][2] = 0.0f;
        m.m[1][0] = -s, m.m[1][1] = c, m.m[1][2] = 0.0f;
        m.m[2][0] = 0.0f, m.m[2][1] = 0.0f, m.m[2][2] = 1.0f;
    }
    const float px = t.m[3][0], pz = t.m[3][2];
    // With the defaults, a car at x = 0 is 100 m from the first point, and 100 * 0.005 + 0 = 0.5
    // is the middle of the texture.
    const float u = (px - worldPoint1[0]) * sx + texPoint1[0];
    const float v = (pz - worldPoint1[1]) * sz + texPoint1[1];
    // A result that is not finite leaves the previous centre in place.
    if (std::isfinite(u) && std::isfinite(v)) part->discCentreUV[0] = u, part->discCentreUV[1] = v;
}
