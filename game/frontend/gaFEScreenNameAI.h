// The name screen (screen 42): a name of up to ten characters from a turning wheel of 39 letters or the
// keyboard, stored under the key "Frontend/Name" names; a few words switch progress cheats instead.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "engine/core/enResourceRef.h"
#include "game/frontend/gaFEScreenBase.h"
#include "game/frontend/gaNameWords.h"

#include "engine/core/enInputManager.h"

class gaFEScreenNameAI : public enAI {
public:
    static constexpr int32_t kScreen = 42;
    static constexpr int32_t kLetters = 39;
    static constexpr int32_t kSpace = 36, kDelete = 37, kDone = 38;
    static constexpr int32_t kMaxName = 10;
    static constexpr float kWheelEase = 0.4f, kSlotEase = 0.7f;
    static constexpr int32_t kFirstRepeat = 8, kFastestRepeat = 2;
    static constexpr float kNameY = 130.0f, kNameSpacing = 1.6f;
    static constexpr const char* kPlainWord = "PLAINMODE";

    struct Letter {
        enEggHandle egg;
        float angle = 0;
        float x = 0, y = 0, scale = 1;
    };
    struct Slot {
        enEggHandle egg;
        float x = 0, y = 0, scale = 1;
        float targetX = 0, targetY = kNameY;
        int32_t fade = 0;
    };

    gaFEScreenNameAI() : enAI("gaFEScreenNameAI") {}
    ~gaFEScreenNameAI() override;
    enAI* create() const override { return new gaFEScreenNameAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The wheel character of index 0..38 ("A".."Z", "0".."9", space, "<", ">"); 0 outside.
    static char letterOf(int32_t index);
    /// The wheel index of a character, or -1.
    static int32_t indexOf(char c);
    /// Where letter i stands and how large it is with the wheel at `position` (in letters).
    static void wheelPlace(int32_t i, float position, float& x, float& y, float& scale);

    enMenuInput* input() const { return m_input.get(); }

    std::unique_ptr<gaFEScreenBase> base;
    Letter wheel[kLetters];
    Slot slots[kMaxName];
    std::string name, startName;
    int32_t selected = 0;
    float position = 0;
    gaNameWords words;
    enEggHandle box, cursor, highlight;
    float cursorAlpha = 0;

private:
    void step(int32_t by);
    void append(char c, int32_t fromLetter);
    void removeLast();
    void finish();
    void readInput();
    void repeat(bool held, int32_t& wait, int32_t& delay, int32_t by);
    void layoutWheel();
    void layoutName();
    void drawGlyph(enEgg* egg, const char* text, const enResourceRef& font) const;

    std::unique_ptr<enMenuInput> m_input;
    enResourceRef m_font, m_specialFont;
    float m_fontWidth = 12, m_fontHeight = 16;
    int32_t m_leftWait = 0, m_leftDelay = kFirstRepeat, m_rightWait = 0, m_rightDelay = kFirstRepeat;
    bool m_leftHeld = false, m_rightHeld = false;
    float m_cursorStep = 0.05f;
};
