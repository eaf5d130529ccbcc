// The title screen (screen 1): select opens the main menu; left alone for 900 ticks it starts an attract
// race through the loading screen.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenTitleScreenAI : public enAI {
public:
    static constexpr int32_t kIdleTicks = 900;
    static constexpr int32_t kAttractCarCount = 5;
    static constexpr int32_t kAttractMode = 12;

    gaFEScreenTitleScreenAI() : enAI("gaFEScreenTitleScreenAI") {}

    enAI* create() const override { return new gaFEScreenTitleScreenAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    /// The attract race's cars, one of which car 0 takes.
    static const char* attractCar(int32_t index);

    int32_t idleTicks() const { return m_ticks; }
    bool attractLaunched() const { return m_launched; }
    const gaFEScreenBase* base() const { return m_base.get(); }

private:
    std::unique_ptr<gaFEScreenBase> m_base;
    int32_t m_ticks = 0;
    bool m_launched = false;
};
