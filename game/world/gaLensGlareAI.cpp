// gaLensGlareAI: eleven sprites placed each tick from view 0 and the visible-pixel counts of the two samples.
#include "game/world/gaLensGlareAI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enView.h"

namespace {
// Places a set of sprites around a fixed sun position and fades them as the sun comes into view.
// start() builds the sprites and keeps them as handles, and update() does nothing until start()
// has run to its end. Each tick runs in a fixed order: place the two samples, read and reset their
// pixel counts, derive the visible fraction, project the sun onto the virtual screen, choose
// targets, ease the strengths, then colour and place the flares. Counts and screen position are
// kept between ticks, so a tick without fresh values goes on from the last ones.
constexpr float kPi = 3.14159265f;
constexpr float kVirtualWidth = 640.0f, kVirtualHeight = 480.0f;

struct SunSprite {
    const char* name;
    const char* texture;
    float scale;
    int8_t priority;
    uint8_t flags;
};
// The rows stand in the order sample1, sample2, rays1, rays2, which start() relies on when it
// pairs them with the handles. Only the two samples ask for an occlusion query, so only their
// pixel counts are read.
const SunSprite kSunSprites[4] = {
    {"solar sample #1", "misc/flare/Glow-128", 1.18f, 6, EN2D_VISIBLE | EN2D_DRAW_RECORDS | EN2D_ZBUFFERED | EN2D_OCCLUSION_QUERY},
    {"solar sample #2", "misc/flare/Glow-128", 1.18f, 2,
     EN2D_VISIBLE | EN2D_DRAW_RECORDS | EN2D_ZBUFFERED | EN2D_OCCLUSION_QUERY | EN2D_ADDITIVE},
    {"solar rays #1", "misc/flare/StarRays-128", 1.43f, 1, EN2D_VISIBLE | EN2D_DRAW_RECORDS | EN2D_ADDITIVE},
    {"solar rays #2", "misc/flare/StarRays-128", 1.45f, 0, EN2D_VISIBLE | EN2D_DRAW_RECORDS | EN2D_ADDITIVE},
};
const char* const kFlareTextures[6] = {"misc/flare/flare1", "misc/flare/flare2", "misc/flare/flare3",
                                       "misc/flare/flare3", "misc/flare/flare2", "misc/flare/flare1"};
const float kColourTable[7] = {1.0f, 0.8f, 0.6f, 0.4f, 0.7f, 0.9f, 0.5f};

// Counts the renderer has not answered since the last read: fresh answers replace it.
constexpr int32_t kNoCount = -1;

// The cast is needed because the bit operators widen the 8-bit flags to int.
void setVisible(en2d* part, bool visible) {
    part->flags2d = uint8_t(visible ? part->flags2d | EN2D_VISIBLE : part->flags2d & ~EN2D_VISIBLE);
}
void setTranslation(enMatrix44& m, const enVector3& p) {
    m.m[3][0] = p.x, m.m[3][1] = p.y, m.m[3][2] = p.z, m.m[3][3] = 1.0f;
}
// Gives null when the handle no longer yields an entity or the entity has no 2D part, so callers
// test the result on every tick.
en2d* partOf(const enEggHandle& h) {
    enEgg* e = h.get();
    return e ? e->part2d() : nullptr;
}
enEgg* newSprite(const char* texture, float scale, int32_t mode) {
    enEgg* egg = new enEgg();
    en2d* part = new en2d();
    egg->set2d(part);
    part->drawMode = mode;
    part->setModel(enResourceRef::fromPath(texture));
    part->setScale(scale, scale, scale);
    part->appendIndex(0);
    part->transform = enMatrix44::identity();
    part->setColour(1, 1, 1, 1);
    return egg;
}
}  // namespace

// Flares 4 to 6 repeat the position factors of 3 to 1 with the sign turned, which puts them on the
// far side of the screen centre. The last two numbers of row n equal entries n - 1 and n of
// kColourTable, where flareColour() reads them.
const gaLensGlareAI::Flare gaLensGlareAI::kFlares[6] = {
    {1.0f, 0.625f, 1.0f, 0.8f},   {0.66f, 0.375f, 0.8f, 0.6f},  {0.33f, 0.125f, 0.6f, 0.4f},
    {0.33f, -0.125f, 0.4f, 0.7f}, {0.66f, -0.375f, 0.7f, 0.9f}, {1.0f, -0.625f, 0.9f, 0.5f}};

void gaLensGlareAI::flareColour(int32_t n, float rgb[3]) {
    const int32_t i = std::clamp(n, 1, 6);
    const float red = kColourTable[i - 1], blue = kColourTable[i];
    rgb[0] = std::clamp(0.75f + 0.3f * red, 0.75f, 1.0f);
    rgb[1] = std::clamp(0.7f + 0.2f * red, 0.7f, 1.0f);
    rgb[2] = std::clamp(0.71f + 0.3f * blue, 0.7f, 1.0f);
}

// Rising halves the gap each tick: from 0 toward 0.2 it gives 0.1, 0.15, 0.175. Falling drops by
// 0.4 while the gap is larger than that; below it the upper clamp puts the value on the target at
// once.
float gaLensGlareAI::easeRays(float c, float t) {
    if (t + 0.4f < c) return c - 0.4f;
    float n = c + (t - c) * 0.5f;
    if (n < 0.0f) n = 0.0f;
    if (n > t) n = t;
    return n;
}

// Rising closes a third of the gap per tick. Falling takes steps of 0.03 until the gap is 0.06 or
// less, then the clamp to t ends the fade, so 0.5 needs about 16 ticks to reach 0.
float gaLensGlareAI::easeFlares(float c, float t) {
    if (t + 0.06f < c) return c - 0.03f;
    float n = c + (t - c) / 3.0f;
    if (n < 0.0f) n = 0.0f;
    if (n > t) n = t;
    return n;
}

float gaLensGlareAI::easeGlare(float c, float t) { return c > t ? c - 0.005f : c + (t - c) * 0.14285715f; }

void gaLensGlareAI::start(enEgg* egg) {
    if (!egg) return;
    // Leaving here keeps m_started false, so update() stays idle for this entity.
    if (enViewSet::instance().activeViews >= 2) {
        egg->kill();
        return;
    }
    en2d* overlay = new en2d();
    egg->set2d(overlay);
    egg->setDrawPriority(26);
    overlay->setModel(enResourceRef::fromPath("misc/fade/block32w"));
    overlay->appendIndex(0);
    enMatrix44::scaled(enMatrix44::identity(), 60.0f, overlay->transform);
    // The translation row is written after the scaling, so these offsets are not multiplied by 60.
    overlay->transform.m[3][0] = -50.0f;
    overlay->transform.m[3][1] = -100.0f;
    overlay->transform.m[3][2] = 0.0f;
    overlay->drawMode = 2;
    setVisible(overlay, false);

    enEggHandle* sun[4] = {&sample1, &sample2, &rays1, &rays2};
    for (int i = 0; i < 4; ++i) {
        const SunSprite& s = kSunSprites[i];
        enEgg* e = newSprite(s.texture, s.scale, 0);
        en2d* part = e->part2d();
        part->flags2d = s.flags;
        part->worldParams[0] = 1;  // a billboard: the matrix's turn is taken in the camera's frame
        // Marks the count as unanswered, so the first update() does not take a leftover number for
        // a measurement.
        part->visiblePixels = kNoCount;
        e->setName(enName(s.name));
        e->setDrawPriority(s.priority);
        *sun[i] = e->handle();
    }
    for (int n = 0; n < 6; ++n) {
        // Mode 1 goes with positions in 640 by 480 screen units, which update() writes for the
        // flares; the sun sprites use mode 0 and world positions.
        enEgg* e = newSprite(kFlareTextures[n], 1.0f, 1);
        e->setDrawPriority(1);
        en2d* part = e->part2d();
        part->flags2d = EN2D_VISIBLE | EN2D_DRAW_RECORDS;
        part->getImageObject();  // loaded now, not on the first tick it shows
        flares[n] = e->handle();
    }
    m_started = true;
}

void gaLensGlareAI::update(enEgg* egg) {
    if (!egg || !m_started) return;
    enView& view = enViewSet::instance().view(0);
    // The view looks along its negative third axis, so row 2 is negated to get the forward
    // direction; row 3 is the camera position.
    const enVector3 F = -view.transform.row(2);
    const enVector3 P = view.transform.row(3);

    static const enName kSolar("Lights/Solar/Direction");
    enBroker& broker = enBroker::instance();
    // Only the presence of the key matters: its value is overwritten each tick, and the direction
    // used is the negative of the vector written.
    if (broker.exists(kSolar)) {
        const float written[3] = {1928.0f, -6207.0f, 7761.0f};
        broker.setVec3(kSolar, written);
        sunDirection = {-1928.0f, 6207.0f, -7761.0f};
    } else {
        sunDirection = {-2.0f, 1.0f, -1.0f};
    }
    const float sunLength = sunDirection.length();
    // Unit length lets the dot products below serve as a measure of how directly the camera faces
    // the sun.
    if (sunLength > 0.0f) sunDirection = sunDirection * (1.0f / sunLength);

    const enVector3 S{kSunX, kSunY, kSunZ};
    const float d = (S - P).length();
    // The sprites sit 232 units from the camera on the line to the sun, so their apparent size
    // does not change as the camera moves. With the sun 2320 units away, Q lies a tenth of the way
    // there. A camera exactly at the sun would divide by zero and uses its own position.
    const enVector3 Q = d > 0.0f ? P + (S - P) * (kSpriteDistance / d) : P;
    en2d* s1 = partOf(sample1);
    en2d* s2 = partOf(sample2);
    if (s1) setTranslation(s1->transform, Q);
    if (s2) setTranslation(s2->transform, Q);

    // The renderer answers a frame late; an answer not yet given reads as none.
    const int32_t E = s1 ? s1->visiblePixels : kNoCount;
    const int32_t F2 = s2 ? s2->visiblePixels : kNoCount;
    // Reset after reading, so that the same answer is not counted as fresh on the next tick.
    if (s1) s1->visiblePixels = kNoCount;
    if (s2) s2->visiblePixels = kNoCount;
    float ratio = 0.0f;
    // Both counts are needed for a ratio. With 200 and 60 pixels it is 0.3, below 0.35, so the sun
    // is occluded; with 200 and 80 it is 0.4 and the sun shows. A zero first count, or the switch
    // turned off, counts as occluded.
    if (E >= 0 && F2 >= 0) {
        if (E != 0 && occlusionSwitch) {
            ratio = float(F2) / float(E);
            occluded = ratio < kOccludedBelow;
        } else {
            ratio = 0.0f;
            occluded = true;
        }
        storedCount[0] = E;
        storedCount[1] = F2;
    } else if (storedCount[0] == 0) {
        // Covers the ticks before any count has arrived as well as a stored zero, which could not
        // be divided by.
        ratio = 0.0f;
        occluded = true;
    } else {
        ratio = float(storedCount[1]) / float(storedCount[0]);
        occluded = ratio < kOccludedBelow;
    }
    // The counts come from two separate sprites and their ratio can pass 1; the clamp keeps the
    // sine below within its rising quarter.
    visibleFraction = std::clamp(ratio, 0.0f, 1.0f);

    // Q on the 640 by 480 screen through view 0's perspective (y up, as the screen-space pass draws).
    const enVector3 toQ = Q - P;
    const float depth = enVector3::dot(toQ, F);
    float aspect = view.viewport[3] > 0 ? float(view.viewport[2]) / float(view.viewport[3]) : 1.0f;
    // A view's own aspect ratio wins over the viewport's, but only when it is finite and positive.
    if (view.ownAspect && std::isfinite(view.aspectRatio) && view.aspectRatio > 0.0f) aspect = view.aspectRatio;
    const float tanY = std::tan(view.fov * 0.5f * kPi / 180.0f), tanX = tanY * aspect;
    float screen[2] = {sunScreen[0], sunScreen[1]};
    // The offsets along the camera's right and up axes are divided by depth and by the half-angle
    // tangents. A point straight ahead lands on 320, 240, and one at the right edge on x = 640. At
    // zero depth the last stored position stands in.
    if (depth != 0.0f && tanX > 0.0f && tanY > 0.0f) {
        screen[0] = kVirtualWidth * 0.5f + kVirtualWidth * 0.5f * (enVector3::dot(toQ, view.transform.row(0)) / depth) / tanX;
        screen[1] = kVirtualHeight * 0.5f + kVirtualHeight * 0.5f * (enVector3::dot(toQ, view.transform.row(1)) / depth) / tanY;
    }
    const float D = enVector3::dot(F, sunDirection);
    // With the sun behind the camera the division by a negative depth mirrors the point, so the
    // stored position is replaced only while the camera faces the sun.
    if (D > 0.0f && std::isfinite(screen[0]) && std::isfinite(screen[1])) {
        sunScreen[0] = screen[0];
        sunScreen[1] = screen[1];
    }

    // 0.0015625 is 1 / 640, so moving across the full screen width turns the rays by one radian.
    // At x = 320 the first ray sprite has 0.5 - 0.5 = 0 and stands upright.
    const float a0 = std::isfinite(screen[0]) ? screen[0] * 0.0015625f : 0.0f;
    const float sine = std::sin(visibleFraction * kPi * 0.5f);
    // The squared sine makes brightness start and end gently: half visible gives 0.4 x 0.5 = 0.2,
    // fully visible 0.4.
    const float b = 0.4f * sine * sine;
    const float bases[2] = {0.5f, 1.3f};
    en2d* rays[2] = {partOf(rays1), partOf(rays2)};
    for (int k = 0; k < 2; ++k) {
        if (!rays[k]) continue;
        const float theta = bases[k] - a0, c = std::cos(theta), s = std::sin(theta);
        enMatrix44& m = rays[k]->transform;
        m = enMatrix44::identity();
        m.m[0][0] = c, m.m[0][1] = -s;
        m.m[1][0] = s, m.m[1][1] = c;
        setTranslation(m, Q);
        rays[k]->setColour(b, b, b, 1.0f);
    }
    if (s2) s2->setColour(0.5f, 0.5f, 0.5f, 1.0f);
    if (rays[0]) setVisible(rays[0], !occluded);
    if (rays[1]) setVisible(rays[1], false);

    // Only the targets drop to zero here; the easings turn that into a fade. With D = 0.5 and a
    // visible sun the targets are 0.1, 0.5 and 0.04.
    if (D < 0.01f || occluded) {
        rayTarget = flareTarget = glareTarget = 0.0f;
    } else {
        rayTarget = 0.2f * D;
        flareTarget = 0.5f;
        glareTarget = 0.08f * D;
    }
    viewDirection = F;
    rayStrength = easeRays(rayStrength, rayTarget);
    flareStrength = easeFlares(flareStrength, flareTarget);
    glareStrength = easeGlare(glareStrength, glareTarget);

    if (en2d* overlay = egg->part2d()) {
        overlay->setColour(0.9f, 0.7f, 0.8f, glareStrength);
        setVisible(overlay, false);
    }
    enGraphicsInterface* draw = enGraphicsHooks::instance().draw;
    if (const enEnvironment* current = draw->environment()) {
        // The current settings are copied so that the one changed value goes back with all the
        // others intact.
        enEnvironment settings = *current;
        settings.carried1[3] = glareStrength;
        draw->setEnvironment(settings);
    }

    const float facing = enVector3::dot(viewDirection, sunDirection);
    for (int n = 0; n < 6; ++n) {
        en2d* part = partOf(flares[n]);
        if (!part) continue;
        const Flare& f = kFlares[n];
        enMatrix44& m = part->transform;
        m = enMatrix44::identity();
        m.m[0][0] = m.m[1][1] = m.m[2][2] = f.scale;
        // Each flare lies on the line through the sun and the screen centre. With the sun at x =
        // 480, factor 0.625 gives 420 and factor -0.625 gives 220.
        setTranslation(m, {(sunScreen[0] - 320.0f) * f.factor + 320.0f, (sunScreen[1] - 240.0f) * f.factor + 240.0f, 0.0f});
        float rgb[3];
        flareColour(n + 1, rgb);
        // Squaring the facing value dims the flares quickly as the camera turns away: strength 0.5
        // at facing 0.5 leaves an alpha of 0.125.
        part->setColour(rgb[0], rgb[1], rgb[2], flareStrength * facing * facing);
        setVisible(part, flareStrength > 0.0005f);
    }

    enKeyboard* keys = enInputManager::instance().keyboard;
    // Key 0 toggles the visibility of the entity named Layer0, and key 9 the occlusion switch.
    if (keys && keys->charPressed('0')) {
        static const enName kLayer("Layer0");
        if (enEgg* layer = enEggManager::instance().findByName(kLayer))
            if (en3d* p = layer->part3d()) p->flags3d ^= EN3D_VISIBLE;
    }
    if (keys && keys->charPressed('9')) occlusionSwitch ^= 1;
}
