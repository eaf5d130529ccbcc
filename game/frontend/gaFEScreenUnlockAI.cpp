// gaFEScreenUnlockAI: the first update decides once; unlock values outside their text rows show no line.
#include "game/frontend/gaFEScreenUnlockAI.h"

#include <string>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFERewardHelpers.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"

namespace {
constexpr int32_t kTrophy = 25, kUpgradeInfo = 29, kBonusFMV = 45, kEndMovie = 26;
// Movies 4..26 map to bonus indices 0..22 by subtracting the first number. The end movie is 26 as
// well, so it passes the same range check.
constexpr int32_t kFirstBonusMovie = 4, kLastBonusMovie = 26;
constexpr float kLineX = 70.0f, kTopLineY = 345.0f, kLineStep = 70.0f;
const enName kModeText("Frontend/Unlock/ModeText");
const enName kEraText("Frontend/Unlock/CarEraText");
const enName kRaceText("Frontend/Unlock/RaceUnlockedText");
const enName kQuickRaceText("Frontend/Unlock/QuickRaceText");
const enName kColourText("Frontend/Unlock/CarColourText");

void place(const char* name, float x, float y) {
    if (enEgg* e = gaFEScreenHelpers::liveEntity(name))
        if (en2d* part = e->part2d()) {
            // Row 3 of the matrix holds the translation. Depth is kept, and an entity that is not
            // live or has no 2D part is passed over.
            part->transform.m[3][0] = x;
            part->transform.m[3][1] = y;
        }
}
}  // namespace

void gaFEScreenUnlockAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enUIState::instance().setActive(0);
}

// Picks one thing per visit, in fixed order: bonus movie, trophies, upgrades, end of the game,
// then the text lines. Each early return leaves the later rewards pending for the next visit to
// this screen.
void gaFEScreenUnlockAI::decide() {
    gaFrontendData& fe = gaFrontendData::instance();
    const int32_t movie = fe.getUnlockShowBonusFMV();
    // The movie value is not cleared here; this step is passed once progress counts the movie as
    // unlocked, or when the value is out of range.
    if (movie >= kFirstBonusMovie && movie <= kLastBonusMovie && !gaProgress::instance().isBonusFMVUnlocked(movie - kFirstBonusMovie)) {
        base->setNextScreen(kBonusFMV);
        return;
    }
    // This flag and the upgrade flag below are cleared by the start of the screens they lead to,
    // which lets the chain move on.
    if (fe.getUnlockShowTrophy()) {
        base->setNextScreen(kTrophy);
        return;
    }
    if (fe.getUnlockShowUpgrade()) {
        base->setNextScreen(kUpgradeInfo);
        return;
    }
    if (fe.getGameComplete()) {
        fe.setUnlockShowBonusFMV(kEndMovie);
        // Cleared before leaving, as nothing on the way would otherwise stop this step from
        // repeating.
        fe.setGameComplete(false);
        base->setNextScreen(kBonusFMV);
        return;
    }
    enBroker& b = enBroker::instance();
    enEggManager& eggs = enEggManager::instance();
    const gaLocal& local = gaLocal::instance();
    int32_t row = 0;
    // Reads `row` by reference, so each line takes the next free place: 345, 275, 205, 135. A line
    // that is not shown leaves no gap.
    const auto lineY = [&]() { return kTopLineY - kLineStep * float(row); };

    const int32_t mode = fe.getUnlockMode();
    if (mode >= 1 && mode <= 10) {
        // The four kinds share text group 30: eras use rows 1..6, colours 8..17, the race headings
        // 18 and 19, and modes 20..29. Mode 1 gives row 20.
        b.setString(kModeText, local.text(30, mode + 19));
        place("ModeText", kLineX, lineY());
        ++row;
        // Cleared once shown, so that a later visit does not announce it again.
        fe.setUnlockMode(0);
    } else {
        eggs.setGroupVisibility(2, 0, 0);
    }
    const int32_t era = fe.getUnlockCarEra();
    if (era >= 1 && era <= 6) {
        b.setString(kEraText, local.text(30, era));
        place("CarEraText", kLineX, lineY());
        ++row;
        fe.setUnlockCarEra(0);
    } else {
        eggs.setGroupVisibility(3, 0, 0);
    }
    std::string track;
    const bool split = fe.getUnlockSplitScreenRace();
    // The track name is fetched only if a race was unlocked. Without a name the line is hidden and
    // both flags stay set.
    if ((fe.getUnlockQuickRace() || split) && gaFERewardHelpers::raceTrackText(track)) {
        // One line serves both unlocks: split screen takes the heading if both are set, and both
        // flags are cleared below.
        b.setString(kRaceText, local.text(30, split ? 19 : 18));
        b.setString(kQuickRaceText, track.c_str());
        place("RaceUnlockedText", kLineX, lineY());
        // The track name sits on the same row as its heading but keeps its own x, so only y is
        // written; this must come before the row is advanced.
        if (enEgg* e = gaFEScreenHelpers::liveEntity("QuickRaceText"))
            if (en2d* part = e->part2d()) part->transform.m[3][1] = lineY();
        ++row;
        fe.setUnlockQuickRace(false);
        fe.setUnlockSplitScreenRace(false);
    } else {
        eggs.setGroupVisibility(4, 0, 0);
    }
    const int32_t colour = fe.getUnlockColour();
    if (colour >= 1 && colour <= 10) {
        b.setString(kColourText, local.text(30, colour + 7));
        place("CarColourText", kLineX, lineY());
        ++row;
        fe.setUnlockColour(0);
    } else {
        eggs.setGroupVisibility(5, 0, 0);
    }
    linesShown = row;
    // With no reward and no line left, the visit ends without waiting for a button.
    if (row == 0) base->setNextScreen(fe.getUnlockReturnScreen());
}

void gaFEScreenUnlockAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    if (m_first) {
        m_first = false;
        decide();
        // Input is first read on a later update, after any screen change chosen by decide() has
        // been taken up.
        return;
    }
    if (base->readButtonInput(true) == gaFEScreenBase::kSelectNoButton)
        base->setNextScreen(gaFrontendData::instance().getUnlockReturnScreen());
}
