// The sun's lens effects over a race: two glow sprites at the sun that probe its occlusion, a ray sprite that
// turns with the camera, six flares strung through the screen centre, and the glare strength of the fog settings.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enVector3.h"

class en2d;

class gaLensGlareAI : public enAI {
public:
    static constexpr float kSunX = -538.0f, kSunY = 6207.0f, kSunZ = -7544.0f;
    static constexpr float kSpriteDistance = 232.0f;
    static constexpr float kOccludedBelow = 0.35f;

    /// Flare n (1..6): its scale, position factor and colour sources.
    struct Flare {
        float scale, factor, red, blue;
    };
    static const Flare kFlares[6];
    /// The colour of flare n (1..6) at full strength, before its alpha.
    static void flareColour(int32_t n, float rgb[3]);

    gaLensGlareAI() : enAI("gaLensGlareAI") {}
    enAI* create() const override { return new gaLensGlareAI(); }
    enXmlNode* writeProperties() const override { return nullptr; }
    void readProperties(enEgg* egg, enXmlNode* element) override { (void)egg, (void)element; }
    /// Split screen kills the entity; otherwise the overlay, the four sun sprites and the six flares are made.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The three easings of a tick, each from current c toward target t.
    static float easeRays(float c, float t);
    static float easeFlares(float c, float t);
    static float easeGlare(float c, float t);

    enEggHandle sample1, sample2, rays1, rays2;
    enEggHandle flares[6];
    enVector3 sunDirection{0, 0, 0};
    int32_t storedCount[2] = {0, 0};
    float rayStrength = 0.0f, rayTarget = 0.0f;
    float flareStrength = 0.0f, flareTarget = 0.0f;
    float glareStrength = 0.0f, glareTarget = 0.0f;
    float sunScreen[2] = {0.0f, 0.0f};
    enVector3 viewDirection{0, 0, 0};
    uint8_t occlusionSwitch = 1;
    bool occluded = true;  // the last tick's decision
    float visibleFraction = 0.0f;

private:
    bool m_started = false;
};
