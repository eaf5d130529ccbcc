// gaFEScreenLoadingAI: the advert's time is wall time from the platform's clock (the advert is watched,
// not simulated); the launch waits for both that and the tick count.
#include "game/frontend/gaFEScreenLoadingAI.h"

#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/sound/enMusicRequest.h"
#include "game/frontend/gaFEScreenText.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/frontend/ads/gaAdClient.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceExit.h"
#include "game/ui/gaFrontendMovie.h"

namespace {
constexpr int32_t kScreenId = 10;
constexpr const char* kNoticeFont = "Fonts/quagmire_16_bi/quagmire_16_bi";
constexpr const char* kNoticeText = "Clicking this ad will minimize the game";
constexpr const char* kNoticeName = "AdClickNotice";
const enName kSpecialFx("EnRender/SpecialFX");
const enName kDoHeat("EnRender/doHeat");
const char* const kHelpers[] = {"Controller", "ScreenHelperLeft", "ScreenHelperRight", "Template", "TitleText", "Logo", "SafeFrame"};
}  // namespace

gaFEScreenLoadingAI::~gaFEScreenLoadingAI() {
    enEggManager& eggs = enEggManager::instance();
    for (int32_t group : {4, 3, 2}) eggs.killGroup(group);
}

void gaFEScreenLoadingAI::start(enEgg* egg) {
    (void)egg;
    m_base = std::make_unique<gaFEScreenBase>(kScreenId);
    m_forward = gaFrontendData::instance().getRunning();
    gaFrontendMovie::instance().stop();
    killEggByName("ScreenFader");
    killEggByName("MainMenuFadeDown");
}

bool gaFEScreenLoadingAI::holdForAdvert() {
    enMusicRequest::instance().volume = 0.0f;
    if (!m_adStarted) {
        m_adStarted = true;
        m_adClock.restart();
    }
    if ((m_adClock.elapsedSeconds() < kAdSeconds || anyAdPlaying()) && adHasTarget(kAdSlot)) {
        if (!enEggManager::instance().findByName(enName(kNoticeName)))
            makeScreenText(kNoticeName, kNoticeFont, 120.0f, 240.0f, kNoticeText, false);
        return true;
    }
    setAdsPaused(false);
    setAdsEnabled(false);
    m_adDone = true;
    return false;
}

void gaFEScreenLoadingAI::update(enEgg* egg) {
    (void)egg;
    if (!m_base) return;
    if (m_firstTick) {
        m_firstTick = false;
        clearMouseTargets();
        addMouseButtonWithSize(kAdButton, kAdButtonWidth, kAdButtonHeight);
    }
    updateMouseCursor();
    const bool pending = m_base->hasNextScreen();
    m_base->applyPendingScreen();
    if (pending) return;

    if (m_base->readButtonInput(true) == 0) clickAd(kAdSlot);
    ++m_ticks;

    for (const char* name : kHelpers) killEggByName(name);

    if (m_forward && !m_adDone && holdForAdvert()) return;

    if (m_ticks > kLaunchAfterTicks && !m_done) {
        enBroker& b = enBroker::instance();
        if (m_forward) {
            gaFrontendData::instance().setOutputRaceData(true);
            if (b.getInt(kSpecialFx) == 2) b.setBool(kDoHeat, true);
        } else {
            gaRaceExit::instance().applyRaceExit();
            b.setBool(kDoHeat, false);
        }
        b.setScope(kDoHeat, 0);
        m_done = true;
    }
}
