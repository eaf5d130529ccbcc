// A dot on the HUD map for another car, at its distance and bearing from HUD 0's car.
#pragma once
#include <cstdint>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"


class gaHudAiMarker : public enAI {
public:
    static constexpr float kMapCentre = 62.0f;  // the map disc's centre on the screen, x and y

    gaHudAiMarker();
    enAI* create() const override { return new gaHudAiMarker(); }
    enXmlNode* writeProperties() const override;
    void readProperties(enEgg* egg, enXmlNode* element) override;
    /// Removes the entity in the tool mode, when it marks HUD 0's own car or when there is no
    /// "HudManager"; otherwise hides the dot.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The dot's bearing: the other car's direction from HUD 0's car, against HUD 0's direction of
    /// travel, turned as the map disc is turned. False when either direction is level and of length 0.
    static bool bearing(float forwardX, float forwardZ, float offsetX, float offsetZ, float& angle);

    int32_t num = 0;  // the car it marks
    float scale = 1.0f;
    float radius = 60.0f;

private:
    enEggHandle m_manager;  // "HudManager": its layout is looked up each update, so a removed one is seen
};
