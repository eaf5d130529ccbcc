// The loading screen (screen 10) between the front end and a race, both ways: an advert with its click
// button, the advert's minimum showing time, then the race launch or the way back to the front end.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/enAI.h"
#include "game/frontend/gaFEScreenBase.h"
#include "platform/window/wsTimer.h"

class gaFEScreenLoadingAI : public enAI {
public:
    static constexpr const char* kAdButton = "ads_menu_plain_02";
    static constexpr int32_t kAdButtonWidth = 206, kAdButtonHeight = 170;
    static constexpr const char* kAdSlot = "ads_TV_1";
    static constexpr double kAdSeconds = 11.0;  // an advert with a target shows at least this long
    static constexpr int32_t kLaunchAfterTicks = 8;  // the launch comes on the ninth tick at the earliest

    gaFEScreenLoadingAI() : enAI("gaFEScreenLoadingAI") {}
    /// Kills every entity of groups 4, 3 and 2.
    ~gaFEScreenLoadingAI() override;

    enAI* create() const override { return new gaFEScreenLoadingAI(); }
    void start(enEgg* egg) override;
    void update(enEgg* egg) override;

    bool forward() const { return m_forward; }
    bool done() const { return m_done; }
    bool adWaitOver() const { return m_adDone; }
    int32_t ticks() const { return m_ticks; }
    const gaFEScreenBase* base() const { return m_base.get(); }

private:
    /// True while the advert keeps the screen: the tick ends there.
    bool holdForAdvert();

    std::unique_ptr<gaFEScreenBase> m_base;
    wsTimer m_adClock;
    bool m_forward = false;
    bool m_firstTick = true;
    bool m_adStarted = false;
    bool m_adDone = false;
    bool m_done = false;
    int32_t m_ticks = 0;
};
