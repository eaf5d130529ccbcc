// The credits (screen 44): the lines of text group 130 rise up the screen, faded in and out by height,
// headings in their own colour; they end by themselves or on any button, back at the options.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enResourceRef.h"
#include "game/frontend/gaFEScreenBase.h"

#include "engine/core/enInputManager.h"

class gaFEScreenCreditsAI : public enAI {
public:
    static constexpr int32_t kScreen = 44;
    static constexpr int32_t kTextGroup = 130;
    static constexpr int32_t kRing = 20;
    static constexpr float kRise = 3.0f, kFastRise = 16.0f;
    static constexpr float kStartY = -20.0f, kGoneY = 480.0f, kNextLineY = 8.0f;
    static constexpr float kHeading[3] = {0.96f, 0.76f, 0.19f};
    static constexpr const char* kEndMarker = "@@";

    struct Line {
        enEggHandle egg;
        bool active = false;
        bool heading = false;
        float y = 0;
        std::string text;
    };

    gaFEScreenCreditsAI() : enAI("gaFEScreenCreditsAI") {}
    ~gaFEScreenCreditsAI() override;
    enAI* create() const override { return new gaFEScreenCreditsAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// A line's alpha at height y (y up from the bottom of the 640 by 480 screen).
    static float alphaAt(float y);
    /// The screen's own menu input, whose vertical flags steer the scrolling.
    enMenuInput* input() const { return m_input.get(); }

    std::unique_ptr<gaFEScreenBase> base;
    Line lines[kRing];
    int32_t textGroup = kTextGroup;  // tests read another group
    int32_t nextId = 0;
    int32_t ringPosition = 0;
    int32_t lastAdded = -1;
    bool ended = false;

private:
    void scroll();
    /// False when the end marker (or a missing text) was read.
    bool addLine();
    void draw(Line& line);

    std::unique_ptr<enMenuInput> m_input;
    enResourceRef m_font, m_shadowFont;
    bool m_firstStep = true;
};
