// gaFEScreenViewUpgradesAI: the list widget writes the chosen row; a row other than the shown level's shows
// its level at once. The kinds a level lacks are hidden, not killed, so a later level can show them again.
#include "game/frontend/gaFEScreenViewUpgradesAI.h"

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enString.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFERewardHelpers.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"

using namespace gaFERewardHelpers;

namespace {
// Text group 46 names levels in rows 1..6; row 7 is the line for a car with none.
constexpr int32_t kCarSelect = 8, kLoading = 10, kMaxLevel = 6;
const enName kList("Frontend/ViewUpgrades/UpgradeList");
const enName kUpgrade("Frontend/ViewUpgrades/Upgrade");
// Same order as kKindGroups and the `shown` array in show().
const KindKeys kKinds[3] = {{"Frontend/ViewUpgrades/PerformanceImage", "Frontend/ViewUpgrades/PerformanceText"},
                            {"Frontend/ViewUpgrades/SuspensionImage", "Frontend/ViewUpgrades/SuspensionText"},
                            {"Frontend/ViewUpgrades/WheelsImage", "Frontend/ViewUpgrades/WheelsText"}};
std::string text(int32_t group, int32_t id) { return gaLocal::instance().text(group, id); }
void put(const char* key, const std::string& value) { enBroker::instance().setString(enName(key), value.c_str()); }
}  // namespace

gaFEScreenViewUpgradesAI::~gaFEScreenViewUpgradesAI() {
    for (int32_t group = 2; group <= 5; ++group) enEggManager::instance().killGroup(group);
    // The list lives in the broker and outlasts this screen, so it is replaced by an empty one.
    enBroker::instance().setStringList(kList, new enStringList());
}

void gaFEScreenViewUpgradesAI::start(enEgg* egg) {
    base = std::make_unique<gaFEScreenBase>(kScreen);
    enUIState::instance().setActive(1);
    car = upgradeIndexOfCar0();
    const int32_t level = gaFrontendData::instance().getUpgradeLevel(car);
    // Opens on the highest level won. The parts are not shown yet; the first update does that
    // through show().
    levelShown = level;
    auto* rows = new enStringList();
    if (level > 0) {
        for (int32_t n = 1; n <= level; ++n) rows->emplace_back(text(46, n).c_str());
        // The widget's rows count from 0 and levels from 1: level 3 gives three rows with row 2
        // chosen.
        enBroker::instance().setInt(kUpgrade, level - 1);
    } else {
        // The list still gets one row, which stands for no level at all; update therefore ignores
        // the chosen row while the car's level is 0.
        rows->emplace_back(text(46, 7).c_str());
        enBroker::instance().setInt(kUpgrade, 0);
    }
    enBroker::instance().setStringList(kList, rows);
    if (egg) egg->tickPriority = 4;
}

// Expects 0 or a level the car has won; update checks the row before calling. The level is
// recorded first, which keeps update from showing the same one again each tick.
void gaFEScreenViewUpgradesAI::show(int32_t level) {
    levelShown = level;
    enEggManager& eggs = enEggManager::instance();
    if (level == 0) {
        for (int32_t group : kKindGroups) eggs.setGroupVisibility(group, 0, 0);
        return;
    }
    // Levels past the named ones keep the last name rather than "No Upgrades Won".
    put("Frontend/ViewUpgrades/UpgradeLevel", text(46, level <= kMaxLevel ? level : kMaxLevel));
    bool shown[3];
    showLevel(car, level, kKinds, shown);
    // Each kind is set either way, so parts hidden by one level come back when another has them.
    for (int32_t kind = 0; kind < 3; ++kind) eggs.setGroupVisibility(kKindGroups[kind], shown[kind], shown[kind]);
}

void gaFEScreenViewUpgradesAI::update(enEgg* egg) {
    (void)egg;
    if (!base) return;
    base->applyPendingScreen();
    if (base->hasNextScreen()) return;
    gaFrontendData& fe = gaFrontendData::instance();
    // The points, next level and car name are written once, as they do not follow the chosen row.
    if (m_first) {
        m_first = false;
        put("Frontend/ViewUpgrades/PointsTotalText", insertNumber(text(29, 4), fe.getUpgradePoints(car)));
        const int32_t next = fe.getNextUpgradeLevel(car);
        // Level first, then the points to it; a next level of 0 uses the text without numbers.
        put("Frontend/ViewUpgrades/NextUpgradeText",
            next != 0 ? insertNumber(insertNumber(text(29, 5), next), fe.getPointsToNextLevel(car)) : text(29, 7));
        enString carKey;
        gaRaceData::instance().getCarName(0, carKey);
        std::string name;
        // A car key without display text empties the name, so the last car's name does not linger.
        put("Frontend/ViewUpgrades/CarName", carDisplayText(carKey.c_str(), name) ? name : "");
        show(levelShown);
        // Besides a car with no level, this hides group 5 when level 2 is the next to win.
        if (levelShown == 0 || next == 2) enEggManager::instance().setGroupVisibility(5, 0, 0);
    } else if (fe.getUpgradeLevel(car) != 0) {
        const int32_t row = enBroker::instance().getInt(kUpgrade);
        // The widget shares this key, so its value is checked against the levels won before use.
        // With level 3 shown, row 2 changes nothing, while row 0 leads to show(1).
        if (row != levelShown - 1 && row >= 0 && row < fe.getUpgradeLevel(car)) show(row + 1);
    }
    // Also read on the first update, so a press on that tick counts. Results other than back and 1
    // leave the screen as it is.
    const int32_t result = base->readButtonInput(true);
    if (result == gaFEScreenBase::kBack)
        base->setNextScreen(kCarSelect);
    else if (result == 1)
        base->setNextScreen(kLoading);
}
