// gaFEScreenMovieBrowser: the buttons made in code, the movie request with the menu hidden, and the way back
// to the menus' background loop and music.
#include "game/frontend/gaFEScreenMovieBrowser.h"

#include <cstdio>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceRef.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/ui/enMovieRequest.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/frontend/gaFrontendAI.h"
#include "game/race/gaProgress.h"
#include "game/ui/gaFrontendMenuButtonAI.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"
#include "game/ui/gaFrontendMovie.h"

namespace {
const enName kScrollingDisabled("Frontend/MenuButtonScrollingDisabled");
const enName kDisableArrows("Frontend/DisableArrows");
constexpr int32_t kMainMenu = 5;
constexpr int32_t kMenuGroup = 1;
constexpr int32_t kBackgroundMovie = 3;
constexpr int32_t kLabelGroup = 55;
constexpr int32_t kLabelFont = 2;
constexpr int32_t kCheatMovies = 5, kCheatAll = 6;

enName buttonName(int32_t i) {
    char name[16];
    std::snprintf(name, sizeof name, "button%d", int(i));
    return enName(name);
}
}  // namespace

gaFEScreenMovieBrowser::~gaFEScreenMovieBrowser() {
    for (enEggHandle& h : buttons)
        if (enEgg* e = h.get()) e->kill();
}

bool gaFEScreenMovieBrowser::buttonOpen(int32_t button) {
    if (button >= 1 && button <= kAlwaysOpen) return true;
    if (button < 1 || button > kButtons) return false;
    const gaProgress& p = gaProgress::instance();
    return p.isBonusFMVUnlocked(button - 5) || p.isCheatEnabled(kCheatMovies) || p.isCheatEnabled(kCheatAll);
}

void gaFEScreenMovieBrowser::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    gaFEScreenHelpers::defaultActive(1);
    gaFrontendMenuButtonManagerAI* manager = gaFEScreenHelpers::buttonManager();
    for (int32_t i = 1; i <= kButtons; ++i) {
        auto* e = new enEgg();
        e->setName(buttonName(i));
        e->tickPriority = 3;
        e->group = kMenuGroup;
        auto* part = new en2d();
        part->setModel(enResourceRef::fromPath(kButtonImage));
        part->appendIndex(0);
        e->set2d(part);
        auto* button = new gaFrontendMenuButtonAI();
        e->setBehaviour(0, button);
        button->configure(e, enName(), "", kLabelFont, kLabelGroup, i, 0, 0, 1, 1, true, buttonOpen(i));
        buttons[i - 1] = enEggHandle(e);
        if (manager) manager->addButton(buttonName(i), buttonOpen(i));
    }
    playing = false;
    showCountdown = 0;
}

void gaFEScreenMovieBrowser::play(int32_t button) {
    enMusicRequest::instance().stop();
    enBroker::instance().setBool(kScrollingDisabled, true);
    enEggManager::instance().setGroupVisibility(kMenuGroup, 0, 1);
    gaFrontendMovie::instance().play(button - 1, false);
    playingButton = button;
    playing = true;
    m_seenPlaying = false;
    enBroker::instance().setBool(kDisableArrows, true);
}

void gaFEScreenMovieBrowser::stopMovie() {
    enBroker::instance().setBool(kScrollingDisabled, false);
    enUIState::instance().setActive(playingButton);
    gaFrontendMovie::instance().play(kBackgroundMovie, true);
    playFrontendMusic();
    playing = false;
    showCountdown = kShowMenuDelay;
}

void gaFEScreenMovieBrowser::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    if (showCountdown > 0 && --showCountdown == 0) {
        enEggManager::instance().setGroupVisibility(kMenuGroup, 1, 1);
        enBroker::instance().setBool(kDisableArrows, false);
    }
    const int32_t result = base->readButtonInput(true);
    if (playing) {
        // The movie's end: the request falls back to none once the player has taken it up.
        const int32_t state = enMovieRequest::instance().state;
        if (state == enMovieRequest::kPlaying) m_seenPlaying = true;
        const bool ended = state == enMovieRequest::kNone || (m_seenPlaying && state != enMovieRequest::kPlaying);
        if (result > 0 || result == gaFEScreenBase::kBack || result == gaFEScreenBase::kSelectNoButton || ended) stopMovie();
        return;
    }
    if (result == gaFEScreenBase::kBack) {
        base->setNextScreen(kMainMenu);
    } else if (result >= 1 && result <= kButtons && buttonOpen(result)) {
        play(result);
    }
}
