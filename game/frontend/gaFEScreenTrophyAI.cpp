// gaFEScreenTrophyAI: each visit takes the lowest trophy still flagged as just won, so two trophies won in one
// race show on two visits, lowest first.
#include "game/frontend/gaFEScreenTrophyAI.h"

#include "engine/core/enBroker.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"
#include "game/ui/gaFrontendMovie.h"

namespace {
// Leaving for this screen happens only in start, on the visit that finds no flag left. With
// trophies 3 and 8 flagged, the first visit shows 3, the second 8, and the third goes on to 30.
constexpr int32_t kUnlock = 30;
const enName kTrophyWon("Frontend/Trophy/TrophyWon");
const enName kTrophyText("Frontend/Trophy/TrophyText");
}  // namespace

void gaFEScreenTrophyAI::start(enEgg* egg) {
    (void)egg;
    gaFrontendMovie::instance().stop();
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enUIState::instance().setActive(0);
    // The unlock screen sends the player here while this is set, so leaving it set would bring
    // them straight back from there.
    gaFrontendData::instance().setUnlockShowTrophy(false);
    gaProgress& progress = gaProgress::instance();
    for (int32_t n = 0; n < gaProgress::kTrophyCount; ++n) {
        if (!progress.isTrophyJustWon(n)) continue;
        // Cleared before the trophy is shown, so the next visit's search moves past it.
        progress.setTrophyJustWon(n, false);
        trophy = n;
        enBroker::instance().setInt(kTrophyWon, n);
        // Text rows count from 1: trophy 0 has row 1.
        enBroker::instance().setString(kTrophyText, gaLocal::instance().text(25, n + 1));
        return;
    }
    base->setNextScreen(kUnlock);
    gaFrontendMovie::instance().setStopped(false);
}

void gaFEScreenTrophyAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    if (base->readButtonInput(true) == gaFEScreenBase::kSelectNoButton) base->setNextScreen(kScreen);
}
