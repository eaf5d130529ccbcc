// The screen's UI controller: turns menu-navigation input into one navigation code per tick.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"

class enMenuInput;

class enUIController : public enAI {
public:
    static constexpr int32_t kFirstLimit = 13;  // ticks a direction is held before it repeats
    static constexpr int32_t kRepeatLimit = 2;  // then a repeat every third tick

    /// Sets "Fontend/MouseCapture" false with scope 0 and no options save, as every construction does.
    enUIController();
    ~enUIController() override;

    enAI* create() const override { return new enUIController(); }
    enXmlNode* writeProperties() const override;
    /// Reads "First active" and sets "UI/Active" to it at once.
    void readProperties(enEgg* egg, enXmlNode* element) override;
    void update(enEgg* egg) override;
    /// Creates the menu input client for player 0.
    void start(enEgg* egg) override;

    /// Asks the navigation adapter to keep its current device for the next 15 ticks.
    void rearm();

    enMenuInput* input() const { return m_input.get(); }
    int32_t firstActive = 1;
    int32_t activeTicks() const { return m_activeTicks; }
    int32_t repeatCounter(int i) const { return m_counter[i]; }
    int32_t repeatLimit(int i) const { return m_limit[i]; }

private:
    int32_t step(int dir, int32_t plain, int32_t held);

    int32_t m_activeTicks = 0;
    std::unique_ptr<enMenuInput> m_input;
    int32_t m_lastCode = 0;
    // x below, x above, y below, y above
    int32_t m_counter[4] = {0, 0, 0, 0};
    int32_t m_limit[4] = {kFirstLimit, kFirstLimit, kFirstLimit, kFirstLimit};
};
