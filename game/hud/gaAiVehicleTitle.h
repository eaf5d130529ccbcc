// The name tag over a car: its label, and in network races the player's name with the time gap to HUD 0's
// car, outlined in black, fading in by distance and out after a while on the screen.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enName.h"

class en2d;
class gaRaceVehicleTitles;

class gaAiVehicleTitle : public enAI {
public:
    static constexpr int32_t kFont = 13;
    static constexpr float kNear = 30.0f, kFar = 240.0f;   // metres from the camera with a visible tag
    static constexpr float kLeft = 20.0f, kRight = 580.0f;  // screen x of a tag that may show
    static constexpr int32_t kOnScreenLimit = 120, kShownLimit = 70;
    static constexpr float kAnchorHeight = 1.8f;
    static constexpr float kRiseFrom = 65.0f, kRisePerMetre = 0.04f, kRiseMost = 4.0f;

    explicit gaAiVehicleTitle(int32_t car = 0);
    enAI* create() const override { return new gaAiVehicleTitle(); }
    /// The label from the car index and the race's traffic; installs the tag's own 2D part.
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// Draws the text in the colour with four black copies around it, centred; the part is hidden when
    /// the alpha is 0.05 or less. Unless keepLabel, the text also becomes the label.
    void drawOutlinedText(const char* text, const float* colour, bool keepLabel);

    /// The maker the race start uses for network cars' tags.
    static gaRaceVehicleTitles& raceTitles();

    int32_t car() const { return m_car; }
    const std::string& label() const { return m_label; }
    const std::string& text() const { return m_text; }
    en2d* part() const { return m_part; }
    float targetAlpha() const { return m_target; }
    float shownAlpha() const { return m_alpha; }
    int32_t onScreenCount() const { return m_onScreen; }
    int32_t shownCount() const { return m_shown; }
    /// The anchor's rise above 1.8 m for a distance from the camera: (d - 65) x 0.04, at most 4.
    static float rise(float distance);

    bool distanceLogic = false;  // switched on by the race start for network cars

private:
    int32_t m_car;
    enName m_carKey;
    std::string m_text;
    std::string m_label;
    std::string m_drawn;  // the text and alpha last put into the part
    float m_drawnAlpha = -1.0f;
    enName m_font;
    en2d* m_part = nullptr;  // owned by the entity
    float m_target = 0.0f;
    float m_alpha = 1.0f;
    int32_t m_onScreen = 0;
    int32_t m_shown = 0;
};
