// The HUD map: a disc of the track's map texture, centred on HUD 0's car and turned with its heading.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class gaHudAiMap : public enAI {
public:
    gaHudAiMap();
    enAI* create() const override { return new gaHudAiMap(); }
    /// The properties in texels, as the scene holds them.
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Puts the 2D part in disc mode; texel values become texture fractions. Removes the entity in the
    /// quick-race tool mode and when the properties give no finite mapping (one line names the property).
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The disc's turn for a direction of travel (y ignored): -atan2(dz, dx) - pi/2; false for a level
    /// direction of length 0 or one that is not finite.
    static bool headingAngle(float dx, float dz, float& angle);

    int32_t texResolution = 512;
    float scale = 60.0f;   // texture radius, texels until start
    float radius = 60.0f;  // disc radius on the screen
    float texPoint1[2] = {0, 0};
    float texPoint2[2] = {512, 512};
    float worldPoint1[2] = {-100, -100};
    float worldPoint2[2] = {100, 100};
    enName mapTexture;

    // After start: texture fractions per metre in x and z.
    float sx = 0.0f, sz = 0.0f;
    bool converted = false;  // the texel values are fractions now
    bool started = false;    // a finite mapping: the updates turn and move the disc
};
