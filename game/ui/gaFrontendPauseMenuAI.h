// The in-race pause menu: darkens the screen, freezes the game, hides the HUD and offers continue,
// restart and quit with a confirmation; restart and quit fade to black and raise "Controller/QuitRace".
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/enAI.h"
#include "engine/core/enEggHandle.h"
#include "game/ui/gaHeldRepeat.h"

class enEgg;
class enMenuInput;
class gaHudAiLayout;

class gaFrontendPauseMenuAI : public enAI {
public:
    /// A menu entity the mouse can point at: its 2D translation and image size when the record was made.
    struct OptionRecord {
        enEggHandle egg;
        float x = 0, y = 0;
        int32_t width = 0, height = 0;
        bool active = false;
        int32_t id = 0;
    };

    gaFrontendPauseMenuAI();
    ~gaFrontendPauseMenuAI() override;
    enAI* create() const override { return new gaFrontendPauseMenuAI(); }
    enXmlNode* writeProperties() const override;
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The cursor and the records are shared by every pause menu.
    static float& cursorX();
    static float& cursorY();
    static std::vector<OptionRecord>& records();

    int32_t state() const { return m_state; }
    float fade() const { return m_fade; }
    int32_t selection() const { return m_selection; }
    int32_t optionCount() const { return m_optionCount; }
    enMenuInput* input() const { return m_input.get(); }
    enEgg* fadeBlock() const { return m_fadeBlock.get(); }

private:
    void placeOptions();
    void refresh();
    void handleInput();
    void previousOption();
    void nextOption();
    void choose();
    void confirmed();
    void back();
    void resume();
    void setRecordsActive(bool options);
    void setHudLayers(bool on);

    int32_t m_state = 0;
    enEggHandle m_fadeBlock;
    std::unique_ptr<enMenuInput> m_input;
    float m_fade = 0.0f;
    int32_t m_selection = 1;
    int32_t m_optionCount = 3;
    int32_t m_remembered = -1;
    int32_t m_blinkCount = 0;
    gaHudAiLayout* m_hud = nullptr;
    gaHeldRepeat m_upRepeat, m_downRepeat;
    bool m_ownPause = false;
    bool m_lastOwnPause = false;
    bool m_networked = false;
    bool m_extended = false;
    bool m_hudLayersActive = true;
    bool m_fadeBlockVisible = false;
    bool m_lastSelect = true, m_lastBack = true;
    bool m_justOpened = false;
    bool m_shownLatch = false;
    bool m_recordsMade = false;
    int32_t m_hovered = -1;
};
