// gaFEScreenUpgradeInfoAI: the keys are filled once, on the first update; several levels won in one race are
// shown one screen each, lowest first, by counting "Upgrades/LevelUpgraded" down.
#include "game/frontend/gaFEScreenUpgradeInfoAI.h"

#include <algorithm>

#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFERewardHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"

using namespace gaFERewardHelpers;

namespace {
constexpr int32_t kUnlock = 30;
// The index is shared with kKindGroups and the `shown` array in fill(), so the order of the three
// kinds must stay the same in each.
const KindKeys kKinds[3] = {{"Frontend/UpgradeInfo/PerformanceImage", "Frontend/UpgradeInfo/PerformanceText"},
                            {"Frontend/UpgradeInfo/SuspensionImage", "Frontend/UpgradeInfo/SuspensionText"},
                            {"Frontend/UpgradeInfo/WheelsImage", "Frontend/UpgradeInfo/WheelsText"}};
std::string text(int32_t group, int32_t id) { return gaLocal::instance().text(group, id); }
void put(const char* key, const std::string& value) { enBroker::instance().setString(enName(key), value.c_str()); }
/// A negative count reads as none.
int32_t levelsUpgraded() { return std::max(gaFrontendData::instance().getLevelUpgraded(), 0); }
}  // namespace

gaFEScreenUpgradeInfoAI::~gaFEScreenUpgradeInfoAI() {
    // Groups already killed by fill() are included, so the clean-up does not depend on which kinds
    // the level had.
    for (int32_t group : kKindGroups) enEggManager::instance().killGroup(group);
}

void gaFEScreenUpgradeInfoAI::start(enEgg* egg) {
    (void)egg;
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enUIState::instance().setActive(0);
    // Otherwise the unlock screen would send the player back here. The repeat visits for further
    // levels do not need the flag, as update asks for this screen directly.
    gaFrontendData::instance().setUnlockShowUpgrade(false);
    // Must be known before fill(), which uses it for the points, the next level and the parts.
    car = upgradeIndexOfCar0();
}

void gaFEScreenUpgradeInfoAI::fill() {
    gaFrontendData& fe = gaFrontendData::instance();
    std::string track;
    // If no track text is found, the key keeps its earlier value.
    if (raceTrackText(track)) put("Frontend/UpgradeInfo/RaceName", track);
    put("Frontend/UpgradeInfo/PositionText", text(106, gaRaceData::instance().getCarPosition(0)));
    put("Frontend/UpgradeInfo/BestPositionText", text(106, fe.getPreviousBestPos()));
    put("Frontend/UpgradeInfo/PointsWonText", insertNumber(text(29, 3), fe.getRecentUpgradePoints()));
    put("Frontend/UpgradeInfo/PointsTotalText", insertNumber(text(29, 4), fe.getUpgradePoints(car)));
    const int32_t next = fe.getNextUpgradeLevel(car);
    // The inner call puts in the level, the outer one the points still needed. A next level of 0
    // takes row 7, which gets no numbers.
    put("Frontend/UpgradeInfo/NextUpgradeText",
        next != 0 ? insertNumber(insertNumber(text(29, 5), next), fe.getPointsToNextLevel(car)) : text(29, 7));
    const int32_t v = levelsUpgraded();
    // Points can be won without reaching a level: the points texts stay, while the congratulation
    // is emptied and the part groups go.
    if (v == 0) {
        levelShown = 0;
        put("Frontend/UpgradeInfo/CongratsText", "");
        for (int32_t group : kKindGroups) enEggManager::instance().killGroup(group);
        return;
    }
    // The car already stands at its final level, so the levels won are counted back. At level 4
    // with three won, the visits show 2, 3 and 4 as the count falls 3, 2, 1.
    levelShown = fe.getUpgradeLevel(car) - (v > 1 ? v - 1 : 0);
    put("Frontend/UpgradeInfo/CongratsText", insertNumber(text(29, 6), levelShown));
    bool shown[3];
    showLevel(car, levelShown, kKinds, shown);
    // Killing is enough here because an instance fills only once; the next level is shown on a new
    // visit.
    for (int32_t kind = 0; kind < 3; ++kind)
        if (!shown[kind]) enEggManager::instance().killGroup(kKindGroups[kind]);
}

void gaFEScreenUpgradeInfoAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    if (!m_filled) {
        m_filled = true;
        fill();
    }
    if (base->readButtonInput(true) != gaFEScreenBase::kSelectNoButton) return;
    gaFrontendData& fe = gaFrontendData::instance();
    const int32_t v = levelsUpgraded();
    if (v > 1) {
        // Lowered only on the button press, since fill() works out the level from the count. The
        // reload then gives a fresh `m_filled`, without which the next level would not be filled
        // in.
        fe.setLevelUpgraded(v - 1);
        base->setNextScreen(kScreen);
    } else {
        fe.setLevelUpgraded(0);
        base->setNextScreen(kUnlock);
    }
}
