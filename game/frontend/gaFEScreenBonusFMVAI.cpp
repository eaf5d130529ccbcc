// gaFEScreenBonusFMVAI: the movie is marked unlocked when it starts; the screen's entities of group 1 are
// hidden while it plays and shown again when the player moves on.
#include "game/frontend/gaFEScreenBonusFMVAI.h"

#include "engine/core/enEggManager.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/ui/enUIState.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"
#include "game/ui/gaFrontendMovie.h"

namespace {
constexpr int32_t kUnlock = 30, kBackgroundMovie = 3;
constexpr int32_t kFirstBonusMovie = 4, kLastBonusMovie = 26;
}  // namespace

void gaFEScreenBonusFMVAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enUIState::instance().setActive(0);
    gaFrontendData& fe = gaFrontendData::instance();
    const int32_t m = fe.getUnlockShowBonusFMV();
    if (m >= kFirstBonusMovie && m <= kLastBonusMovie) {
        movie = m;
        gaFrontendMovie::instance().play(m, false);
        gaProgress::instance().setBonusFMVUnlocked(m - kFirstBonusMovie, true);
    }
    fe.setUnlockShowBonusFMV(0);
}

void gaFEScreenBonusFMVAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen() || done) return;
    ++updates;
    if (updates == 1) enEggManager::instance().setGroupVisibility(1, 0, 0);
    // The music has no pause of its own: it is stopped here and started again on the way out.
    if (updates == 3) enMusicRequest::instance().stop();
    if (base->readButtonInput(true) != gaFEScreenBase::kSelectNoButton) return;
    done = true;
    enEggManager::instance().setGroupVisibility(1, 1, 1);
    base->setNextScreen(kUnlock);
    gaFrontendMovie::instance().play(kBackgroundMovie, true);
    if (updates >= 3) enMusicRequest::instance().play();
}
