// gaHudAiPolice: the 19 picture entities, the fade, the light and star phases and their placing.
#include "game/hud/gaHudAiPolice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/en2d.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceRef.h"
#include "game/race/gaRaceData.h"

namespace {
// Builds a set of picture entities at start and animates them from the police distance and the
// player's energy. The pictures are separate entities held by handle, so each access copes with
// one that is gone. Every update hides them all, advances the fade and the phases, then places,
// colours and shows the frame, the two lights and the stars. The single fade value multiplies
// every alpha, so the whole meter comes and goes together.
constexpr int8_t kPriority = 13;
constexpr int8_t kLightPriority = 12;  // the blue and red lights and the stars, over the frame
constexpr float kFadeKeep = 0.9f;
constexpr float kFadeOut = 0.05f;
constexpr float kMaskScale = 2.857143f;  // 1 / 0.35: the clamped phase distance over its range

const char* imageOf(int32_t i) {
    static const char* const kFirst[4] = {"hud/coplights", "hud/bluelight", "hud/redlight", "hud/grillbackground"};
    if (i < 4) return kFirst[i];
    return i < gaHudAiPolice::kFirstStar ? "hud/grillsegment" : "hud/smallstar";
}

void setVisible(en2d* p, bool on) {
    if (p) p->flags2d = uint8_t(on ? p->flags2d | EN2D_VISIBLE : p->flags2d & ~EN2D_VISIBLE);
}

void placeAt(en2d* p, float x, float y) {
    if (!p) return;
    p->transform.m[3][0] = x;
    p->transform.m[3][1] = y;
}
}  // namespace

gaHudAiPolice::gaHudAiPolice() : enAI("gaHudAiPolice") {}

float gaHudAiPolice::flashSpeed(float distance) {
    // A distance that isn't finite counts as 60, the slowest. At 10 the step is 0.093, a cycle of
    // about 11 updates; at 60 it is 0.058, about 17.
    const float c = std::clamp(std::isfinite(distance) ? distance : 60.0f, 10.0f, 60.0f);
    return (1.0f - c * 0.01f) * 0.07f + 0.03f;
}

en2d* gaHudAiPolice::part(int32_t i) const {
    if (i < 0 || i >= kParts) return nullptr;
    enEgg* e = m_parts[i].get();
    return e ? e->part2d() : nullptr;
}

void gaHudAiPolice::start(enEgg* egg) {
    if (!egg) return;
    if (!gaRaceData::instance().getUsingPolice()) {
        egg->kill();
        return;
    }
    const int32_t group = std::max(egg->group, 0);
    for (int32_t i = 0; i < kParts; ++i) {
        enEgg* e = new enEgg();
        e->group = group;
        // Pictures 1 and 2 are the blue and red lights.
        e->setDrawPriority(i == 1 || i == 2 ? kLightPriority : kPriority);
        en2d* p = new en2d();
        p->reset();
        p->setModel(enResourceRef::fromPath(imageOf(i)));
        p->appendIndex(0);
        p->transform.m[3][0] = p->transform.m[3][1] = p->transform.m[3][2] = 0.0f;
        setVisible(p, false);
        e->set2d(p);
        m_parts[i] = enEggHandle(e);
    }
    if (egg->part3d()) egg->part3d()->flags3d = uint8_t(egg->part3d()->flags3d & ~EN3D_VISIBLE);
}

void gaHudAiPolice::update(enEgg* egg) {
    (void)egg;
    // Pictures 3 to 13 are not shown again below, so they stay hidden.
    for (int32_t i = 0; i < kParts; ++i) setVisible(part(i), false);
    enBroker& broker = enBroker::instance();
    static const enName kDistance("Race/Car0/PlayerPoliceDistance"), kEnergy("Race/Car0/PlayerEnergy");
    const float distance = broker.getFloat(kDistance);
    const float energy = broker.getFloat(kEnergy);
    // A distance of exactly 0 stands for no chase.
    chase = distance != 0.0f ? 1.0f : 0.0f;
    // Moves a tenth of the way to chase each update. From 1 with the chase over, it takes 29
    // updates to drop below kFadeOut.
    fade = fade * kFadeKeep + chase * 0.1f;

    const float f = flashSpeed(distance);
    p1 += f;
    // The step is at most 0.093, so one subtraction is enough. p1 and p2 start half a cycle apart
    // and share the step, which makes the lights alternate.
    if (p1 > 1.0f) p1 -= 1.0f;
    p2 += f;
    if (p2 > 1.0f) p2 -= 1.0f;
    p3 += f * 0.5f;
    if (p3 > 4.0f) p3 -= 4.0f;
    // Full brightness at phase 0.5, where this is 0, and dark at 0.35, that is, for phases up to
    // 0.15 and from 0.85.
    const float m1 = std::clamp(std::fabs(0.5f - p1), 0.0f, 0.35f);
    const float m2 = std::clamp(std::fabs(0.5f - p2), 0.0f, 0.35f);

    if (en2d* frame = part(0)) {
        placeAt(frame, 259.0f, 408.0f);
        frame->setColour(1.0f, 1.0f, 1.0f, fade);
        setVisible(frame, true);
    }
    if (en2d* blue = part(1)) {
        placeAt(blue, 235.0f, 382.0f);
        blue->setColour(1.0f, 1.0f, 1.0f, fade * (1.0f - m1 * kMaskScale));
        setVisible(blue, true);
    }
    if (en2d* red = part(2)) {
        placeAt(red, 302.0f, 384.0f);
        red->setColour(1.0f, 1.0f, 1.0f, fade * (1.0f - m2 * kMaskScale));
        setVisible(red, true);
    }
    const float stars = std::isfinite(energy) ? energy : 0.0f;
    for (int32_t i = 0; i < 5; ++i) {
        enEgg* e = m_parts[kFirstStar + i].get();
        en2d* star = e ? e->part2d() : nullptr;
        if (!star) continue;
        e->setDrawPriority(kLightPriority);
        placeAt(star, 244.5f + 30.0f * float(i), 368.0f);
        // A faint shimmer between 0.8 and 0.9 that runs along the row: star 0 peaks at p3 = 0.4
        // and star 4 at 1.2. From 1.4 until p3 wraps at 4 all five rest at 0.8.
        const float b = 0.9f - 0.1f * std::clamp(std::fabs(1.0f - (5.0f * p3 - float(i + 1))), 0.0f, 1.0f);
        // Each star stands for a fifth of the energy: at 0.5, stars 0 and 1 are full, star 2 is at
        // half alpha and the last two are clear.
        star->setColour(b, b, b, fade * std::clamp(5.0f * stars - float(i), 0.0f, 1.0f));
        setVisible(star, true);
    }
    // The fade only approaches 0, so the pictures are switched off once it is this low.
    if (fade < kFadeOut)
        for (int32_t i = 0; i < kParts; ++i) setVisible(part(i), false);
}
