// The driver choice (screen 18): the front end's default driver as the one entry of the driver list, the
// showroom car behind it; the choice becomes the current player's driver in the game options.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"

class gaFEScreenDriverSelectAI : public enAI {
public:
    static constexpr int32_t kScreen = 18;
    static constexpr const char* kDefaultDriver = "FrontendDrivers/Sampledriver";
    static constexpr int32_t kChoose = 1;
    static constexpr int32_t kMovieStopTick = 4;
    static constexpr float kFadeAlpha = 0.7f;

    gaFEScreenDriverSelectAI() : enAI("gaFEScreenDriverSelectAI") {}
    enAI* create() const override { return new gaFEScreenDriverSelectAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    std::unique_ptr<gaFEScreenBase> base;
    /// The entry's driver id (its text in group 315) and name.
    int32_t driverId = 0;
    int32_t ticks = 0;

private:
    void showDriver();
    void leave();
    int32_t m_seenDriver = -1;
};
