// The HUD loader: which scene groups it queues, in which order, what it does to "Hud/Visible", and that
// it always removes its entity.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enFileRequestQueue.h"
#include "game/hud/gaHudLoader.h"

namespace {
// The broker values that a case starts from, filled by position: {true, false, false, 1, 0, false}
// means front end active, no replay, no attract mode, one player, speed units 0 and "Hud/Visible"
// false beforehand.
struct Setting {
    bool frontend, replay, attract;
    int players, units;
    bool visibleBefore;
};

/// The queued loads' scene names in lower case, read back from the paths (".../scenes/hud/hud_kph" gives
/// "hud/hud_kph").
std::vector<std::string> queuedScenes() {
    std::vector<std::string> out;
    for (enName path : enFileRequestQueue::instance().fileNames(enFileRequestQueue::LOADS)) {
        std::string s = path.text() ? path.text() : "";
        for (char& ch : s) ch = ch == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(ch)));
        // The 7 skipped characters are "scenes/" itself. A path without that folder is kept whole,
        // so an unexpected load still shows up as a mismatch instead of vanishing.
        const size_t at = s.find("scenes/");
        if (at != std::string::npos) s = s.substr(at + 7);
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ".xml") == 0) s.resize(s.size() - 4);
        out.push_back(s);
    }
    return out;
}

void clearQueue() {
    // Run the queued loads against missing files: each fails and ends in the finished list.
    for (int i = 0; i < 16 && enFileRequestQueue::instance().count(enFileRequestQueue::LOADS); ++i)
        enFileRequestQueue::instance().process();
    enFileRequestQueue::instance().deleteFinished();
}
}  // namespace

TEST(gaHudLoader, LoadsTheGroupsForTheRaceInOrderAndAlwaysKillsItself) {
    struct Case {
        const char* what;
        Setting s;
        std::vector<std::string> scenes;
        bool visibleAfter;
    };
    const Case cases[] = {
        {"no front end: nothing", {false, false, false, 1, 1, false}, {}, false},
        {"one player in km/h", {true, false, false, 1, 1, false},
         {"Race/RaceCommon", "FrontendScreens/PauseScreen", "Hud/HudCommon", "Hud/Hud_kph"}, true},
        {"one player in mph", {true, false, false, 1, 0, false},
         {"Race/RaceCommon", "FrontendScreens/PauseScreen", "Hud/HudCommon", "Hud/Hud_mph"}, true},
        {"two players", {true, false, false, 2, 1, false},
         {"Race/RaceCommon", "FrontendScreens/PauseScreen", "Hud/HudSplitScreen"}, true},
        {"a replay keeps Hud/Visible as it was", {true, true, false, 1, 1, true},
         {"Race/RaceCommon", "Hud/Replay"}, true},
        {"a replay keeps it false too", {true, true, false, 1, 1, false}, {"Race/RaceCommon", "Hud/Replay"}, false},
        {"attract mode shows the HUD even in a replay", {true, true, true, 1, 1, false},
         {"Race/RaceCommon", "Hud/AttractMode"}, true},
    };
    enBroker& broker = enBroker::instance();
    for (const Case& c : cases) {
        broker.clear();
        // The loads of the case before are still queued here, because the checks only read their
        // names. Left in place, they would be listed along with this case's scenes.
        clearQueue();
        enEggManager::instance().clear();
        broker.setBool(enName("Frontend/Active"), c.s.frontend);
        broker.setBool(enName("Race/PlaybackReplay"), c.s.replay);
        broker.setBool(enName("Race/AttractMode"), c.s.attract);
        broker.setInt(enName("Race/NumPlayers"), c.s.players);
        broker.setInt(enName("Sorn/SpeedUnits"), c.s.units);
        broker.setBool(enName("Hud/Visible"), c.s.visibleBefore);
        // The settings have to be in the broker by now: the loader does its whole job while
        // setBehaviour attaches it, and no update runs before the checks.
        enEgg* egg = new enEgg();
        egg->setBehaviour(0, new gaHudLoader());
        EXPECT_TRUE(egg->isDead()) << c.what;
        std::vector<std::string> wanted;
        for (std::string w : c.scenes) {
            // The wanted names get the same lower-casing as the queued paths, so the table can
            // keep its mixed case.
            for (char& ch : w) ch = char(std::tolower(static_cast<unsigned char>(ch)));
            wanted.push_back(w);
        }
        // Comparing whole vectors checks order and number together: a swapped, missing or extra
        // scene fails.
        EXPECT_EQ(queuedScenes(), wanted) << c.what;
        EXPECT_EQ(broker.getBool(enName("Hud/Visible")), c.visibleAfter) << c.what;
        // Without the front end the loader queues nothing, so the scope and the undrawn frame are
        // checked just for the cases where it goes to work.
        if (c.s.frontend) {
            EXPECT_EQ(broker.value(enName("Hud/Visible")).scope(), 0) << c.what;
            EXPECT_EQ(enSceneManager::instance().framesNotDrawn, 1) << c.what;
        }
    }
    // The queue, the entities and the broker are shared singletons, so the last case is cleared
    // away for the tests that follow.
    clearQueue();
    enEggManager::instance().clear();
    broker.clear();
}
