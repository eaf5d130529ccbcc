// gaFEScreenIntroMovieAI: the text fades by a fixed step a tick; each sting swaps the sound banks and,
// 15 ticks in, the view settings' two screen-effect flags; any movie end, failures included, moves on.
#include "game/frontend/gaFEScreenIntroMovieAI.h"

#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/enUIText.h"
#include "game/frontend/gaFEScreenText.h"
#include "game/frontend/gaFrontendScreens.h"
#include "game/race/gaTransitionFadeAI.h"
#include "game/ui/gaFrontendMovie.h"

namespace {
constexpr int32_t kScreenId = 53;
constexpr const char* kFont = "fonts/myriad/myriad_14";
constexpr const char* kFullTitle = "Sornfury";
constexpr float kTextX = 320.0f, kTextY = 435.0f;
constexpr int kFallbackLineHeight = 14;  // the font's size, until the font has loaded
constexpr int32_t kPublisherMovie = 0, kDeveloperMovie = 1, kIntroMovie = 2;
constexpr float kFadeSpeed = 0.9f;
constexpr float kMovieFade = 0.9f;  // the movie's volume is multiplied by this each tick of the fade

// Three paragraphs, each break a line of its own.
const char* const kNoticeLines[14] = {
    "The driving shown in this game is not realistic.",
    "Do not attempt to imitate it on public roads or anywhere else.",
    "Always wear your seat belt.",
    "",
    "Some of the places, facts and events shown in this game",
    "may be inaccurate or made up for the sake of play.",
    "",
    "The handling, speeds and damage of the vehicles",
    "are not an accurate simulation of real vehicles.",
    "Real vehicles behave very differently.",
    "Drive carefully and obey the law.",
    "Take a break from playing every hour.",
    "Play in a well lit room.",
    "Enjoy the game.",
};

gaTransitionFadeAI* introFader() {
    enEgg* e = enEggManager::instance().findByName(enName("IntroFader"));
    if (!e || e->isDead()) return nullptr;
    enAI* ai = e->behaviour(0);
    return ai && ai->className == enName("gaTransitionFadeAI") ? static_cast<gaTransitionFadeAI*>(ai) : nullptr;
}

void setTextAlpha(enEggHandle& handle, float alpha) {
    if (enUIText* text = screenText(handle.get())) text->setAlpha(alpha);
}
}  // namespace

bool& gaFEScreenIntroMovieAI::endedThisRun() {
    static bool ended = false;
    return ended;
}

gaFEScreenIntroMovieAI::gaFEScreenIntroMovieAI() : enAI("gaFEScreenIntroMovieAI") {}

gaFEScreenIntroMovieAI::~gaFEScreenIntroMovieAI() { removeListener(); }

void gaFEScreenIntroMovieAI::removeListener() {
    enMovieRequest& request = enMovieRequest::instance();
    if (request.listener == &m_listener) request.listener = nullptr;
}

void gaFEScreenIntroMovieAI::start(enEgg* egg) {
    (void)egg;
    m_base = std::make_unique<gaFEScreenBase>(kScreenId);
    enUIState::instance().setActive(0);
    m_stage = endedThisRun() ? kIntro : kTitle;
    m_alpha = 0.0f;
    enEgg* text = makeScreenText("IntroTitleText", kFont, kTextX, kTextY, kFullTitle, true);
    m_text = enEggHandle(text);
    setTextAlpha(m_text, 0.0f);
    m_playing = false;
    m_stingTicks = 0;
    m_ticks = 0;
    m_firstTick = true;
    m_fadingOut = false;
}

void gaFEScreenIntroMovieAI::movieEnded() {
    ++m_stage;
    m_playing = false;
    m_stingTicks = 0;
}

void gaFEScreenIntroMovieAI::setViewFlags(bool on) {
    enGraphicsInterface* draw = enGraphicsHooks::instance().draw;
    const enEnvironment* env = draw ? draw->environment() : nullptr;
    if (!env) return;
    enEnvironment settings = *env;
    settings.carried4[0] = settings.carried4[1] = on ? 1u : 0u;
    draw->setEnvironment(settings);
}

void gaFEScreenIntroMovieAI::showNotice() {
    const int h = screenTextLineHeight(m_text.get(), kFallbackLineHeight);
    float y = kTextY - 1.4f * float(h);
    for (int i = 0; i < 14; ++i, y -= float(h)) {
        m_notice[i] = enEggHandle(makeScreenText("IntroNotice", kFont, kTextX, y, kNoticeLines[i], true));
        setTextAlpha(m_notice[i], m_alpha);
    }
}

void gaFEScreenIntroMovieAI::fadeTitleText(int32_t ticks, int32_t nextStage) {
    ++m_ticks;
    if (m_ticks <= ticks) {
        m_alpha = m_alpha + kAlphaStep > 1.0f ? 1.0f : m_alpha + kAlphaStep;
    } else {
        m_alpha -= kAlphaStep;
        if (m_alpha < 0.01f) {
            m_alpha = 0.0f;
            m_stage = nextStage;
            m_ticks = 1;
            if (nextStage == kNotice) showNotice();
        }
    }
    setTextAlpha(m_text, m_alpha);
    for (enEggHandle& line : m_notice) setTextAlpha(line, m_alpha);
}

void gaFEScreenIntroMovieAI::playSting(int32_t movie, const char* bank) {
    gaFrontendMovie::instance().play(movie, false);
    enSoundManager& sound = enSoundManager::instance();
    sound.clearBanks();
    if (bank) sound.addBank(enName(bank));
    m_playing = true;
}

void gaFEScreenIntroMovieAI::beginFadeOut() {
    auto* fader = new enEgg();
    fader->setName(enName("IntroFader"));
    auto* fade = new gaTransitionFadeAI();
    fader->setBehaviour(0, fade);
    fader->setDrawPriority(0);
    fade->duration = kFadeSpeed;
    for (int i = 0; i < 3; ++i) fade->startColour[i] = fade->endColour[i] = 0.0f;
    fade->startColour[3] = 0.0f;
    fade->endColour[3] = 1.0f;
    fade->restart();
    m_fadingOut = true;
}

void gaFEScreenIntroMovieAI::update(enEgg* egg) {
    (void)egg;
    if (!m_base) return;
    const bool pending = m_base->hasNextScreen();
    m_base->applyPendingScreen();
    if (pending) return;

    if (m_fadingOut) {
        enMovieRequest& request = enMovieRequest::instance();
        gaTransitionFadeAI* fade = introFader();
        if (fade && fade->level < 1.0f) {
            request.volume *= kMovieFade;
            return;
        }
        setViewFlags(false);
        endedThisRun() = true;
        request.volume = 0.0f;
        gaFrontendMovie::instance().stop();
        removeListener();
        m_base->setNextScreen(gaFrontendScreens::kMainMenu);
        return;
    }

    if (m_firstTick) {
        m_firstTick = false;
        enEggManager::instance().setGroupVisibility(1, 0, 0);
        enMovieRequest::instance().listener = &m_listener;
        gaFrontendMovie::instance().stop();
        m_ticks = 0;
    }

    switch (m_stage) {
        case kTitle: fadeTitleText(kTitleTicks, kNotice); break;
        case kNotice: fadeTitleText(kNoticeTicks, kPublisher); break;
        case kPublisher:
        case kDeveloper: {
            if (!m_playing) {
                playSting(m_stage == kPublisher ? kPublisherMovie : kDeveloperMovie, m_stage == kPublisher ? "publisher" : "developer");
                if (enEgg* text = m_text.get()) text->kill();
                for (enEggHandle& line : m_notice)
                    if (enEgg* e = line.get()) e->kill();
                m_stingTicks = 1;
            } else if (m_stingTicks > 0 && ++m_stingTicks == kStingFlagTicks + 1) {
                setViewFlags(m_stage == kPublisher);
            }
            break;
        }
        case kIntro:
            if (!m_playing) playSting(kIntroMovie, nullptr);
            break;
        default: break;
    }

    if (m_stage >= kPublisher) {
        const int32_t result = m_base->readButtonInput(true);
        if (result == gaFEScreenBase::kSelectNoButton || m_stage > kIntro) beginFadeOut();
    }
}
