// gaFEScreenTrophyViewAI: the chosen trophy stays in 0..30 and the turntable position is moved by a whole
// turn when the choice wraps, so the ease always takes the short way; models load one a tick.
#include "game/frontend/gaFEScreenTrophyViewAI.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enResourceRef.h"
#include "engine/render/enResourceLookups.h"
#include "engine/render/enResourceServices.h"
#include "engine/ui/enUISound.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/race/gaProgress.h"
#include "game/ui/gaFrontendMovie.h"

namespace {
constexpr int32_t kMainMenu = 5;
// Share of the remaining gap closed in one tick, with no time step: a gap of 1 shrinks to 0.7,
// 0.49, 0.343 and so on.
constexpr float kEase = 0.3f;
// Going from 4 to 5, trophy 5 takes over once the position reaches 4.32; going back, 4 returns
// once it drops below that. At rest on 4, floor(4.68) still gives 4.
constexpr float kFrontBias = 0.68f;  // a trophy counts as in front a little before the table reaches it
constexpr float kTurnFactor = 3.0f;
const enName kTrophyWon("Frontend/Trophy/TrophyWon");
const enName kBeingShown("Frontend/Trophy/TrophyBeingShown");
const enName kTrophyText("Frontend/Trophy/TrophyText");
const enName kScreenName("Frontend/ScreenName");
const enName kPercentage("Frontend/TrophyView/PercentageText");
const enName kBrowse("Frontend/Browse");

int32_t wrap(int32_t n) {
    // The remainder keeps the sign of n, so -1 stays -1 and needs a whole turn added to become 30.
    n %= gaFEScreenTrophyViewAI::kTrophies;
    return n < 0 ? n + gaFEScreenTrophyViewAI::kTrophies : n;
}
}  // namespace

void gaFEScreenTrophyViewAI::modelPath(int32_t n, char* out, size_t size) {
    std::snprintf(out, size, "frontend\\trophies\\trophy%02d", int(n));
}

gaFEScreenTrophyViewAI::~gaFEScreenTrophyViewAI() {
    // pop names no group, so it must run only if start made the matching push.
    if (m_pushed) enResourceGroupStack::instance().pop();
}

void gaFEScreenTrophyViewAI::start(enEgg* egg) {
    gaFrontendMovie::instance().stop();
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enResourceGroupStack::instance().push(enName("trophyview"), false);
    m_pushed = true;
    enUIState::instance().setActive(0);
    const int32_t won = enBroker::instance().getInt(kTrophyWon);
    // The key holds the trophy to open on. An index outside 0..30 would run past the trophy
    // arrays, so the screen leaves at once; `alive` stays false and update then does nothing.
    if (won < 0 || won >= kTrophies) {
        base->setNextScreen(kMainMenu);
        base->applyPendingScreen();
        if (egg) egg->kill();
        return;
    }
    alive = true;
    chosen = won;
    position = float(won);
    front = won;
    // Nearest first round the chosen trophy: it, then one to the right, one to the left, and so on.
    int32_t count = 0;
    loadOrder[count++] = won;
    // With 31 trophies this makes the chosen one plus 15 pairs, so each index appears once: from 0
    // the order is 0, 1, 30, 2, 29, up to 15, 16. The inner check would keep an even count from
    // writing past the array.
    for (int32_t d = 1; count < kTrophies; ++d) {
        loadOrder[count++] = wrap(won + d);
        if (count < kTrophies) loadOrder[count++] = wrap(won - d);
    }
    const float percent = gaProgress::instance().getCompletionPercentage();
    char t[96];
    // A whole percentage prints without decimals, as 50%, and others with one, as 33.3%.
    if (std::floor(percent) == percent)
        std::snprintf(t, sizeof t, "%s\n%d%%", gaLocal::instance().text(27, 2), int(percent));
    else
        std::snprintf(t, sizeof t, "%s\n%.1f%%", gaLocal::instance().text(27, 2), double(percent));
    enBroker::instance().setString(kPercentage, t);
    refreshTexts();
}

void gaFEScreenTrophyViewAI::refreshTexts() {
    enBroker& b = enBroker::instance();
    const bool won = gaProgress::instance().isTrophyWon(front);
    // A trophy not yet won hides its identity: model 31 and text row 32, the row after the 31
    // names, stand in for it. The counter below still gives its real place, so index 0 reads 1/31.
    b.setInt(kBeingShown, won ? front : kNotWonModel);
    b.setString(kTrophyText, gaLocal::instance().text(25, won ? front + 1 : 32));
    char t[64];
    std::snprintf(t, sizeof t, "%s%d/%d\n", gaLocal::instance().text(27, 1), int(front + 1), int(kTrophies));
    b.setString(kScreenName, t);
}

void gaFEScreenTrophyViewAI::step() {
    position += (float(chosen) - position) * kEase;
    // Kept unwrapped for the angle below, since the position can lie outside 0..30 after a wrap.
    // At -0.7 `whole` is -1 and the front trophy is 30; at -0.49 it is 0 and trophy 0 comes to the
    // front.
    const float whole = std::floor(position + kFrontBias);
    const int32_t inFront = wrap(int32_t(whole));
    if (inFront != front) {
        front = inFront;
        refreshTexts();
    }
    // Looked up afresh each tick; with no live entity or 3D part the turn is skipped, but easing,
    // texts and loading go on.
    if (enEgg* model = gaFEScreenHelpers::liveEntity("TrophyModel"))
        if (en3d* part = model->part3d()) {
            const bool won = gaProgress::instance().isTrophyWon(front);
            char path[64];
            modelPath(won ? front : kNotWonModel, path, sizeof path);
            part->setModel(enResourceRef::fromPath(path));
            // The offset runs from just above -0.32 to 0.68, so the model turns from about -0.96
            // to 2.04 radians and faces straight on when the position rests on a trophy.
            const float a = (whole - position) * kTurnFactor;
            const float c = std::cos(a), s = std::sin(a);
            // Only the x and z axes are written, a turn about y; the model's place is left alone.
            part->transform.m[0][0] = c, part->transform.m[0][2] = -s;
            part->transform.m[2][0] = s, part->transform.m[2][2] = c;
        }
    // One lookup a tick spreads the loading over the first 31 steps instead of stalling the
    // screen's start.
    if (loadsDone < kTrophies) {
        const int32_t n = loadOrder[loadsDone++];
        char path[64];
        modelPath(n, path, sizeof path);
        enResourceServices::instance().models().findModel(enResourceRef::fromPath(path));
        loaded[n] = true;
    }
}

void gaFEScreenTrophyViewAI::update(enEgg* egg) {
    (void)egg;
    if (!base || !alive) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    const int32_t result = base->readButtonInput(true);
    if (result == gaFEScreenBase::kLeft || result == gaFEScreenBase::kRight) {
        const int32_t next = chosen + (result == gaFEScreenBase::kRight ? 1 : -1);
        // The position moves with the choice, so the gap stays one step. From 30 to the right,
        // position 30 becomes -1 and eases to 0; from 0 to the left, 0 becomes 31 and eases to 30.
        if (next >= kTrophies) position -= float(kTrophies);
        if (next < 0) position += float(kTrophies);
        chosen = wrap(next);
        refreshTexts();
        enUISound::play(kBrowse);
    } else if (result == gaFEScreenBase::kBack) {
        base->setNextScreen(kMainMenu);
        gaFrontendMovie::instance().setStopped(false);
        return;
    }
    step();
}
