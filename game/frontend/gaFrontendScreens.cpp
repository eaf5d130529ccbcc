// gaFrontendScreens: the names are interned once, in id order, when the program starts.
#include "game/frontend/gaFrontendScreens.h"

#include <cstdio>

#include "engine/core/enBroker.h"
#include "engine/core/enSceneManager.h"

namespace gaFrontendScreens {
namespace {
// Turns a screen id into a scene name and queues that scene's load. An id is the index into this
// list, so entries can't be moved or removed without changing what other ids open; ids 33 and 34
// share one scene. Table interns the list once, screenSceneName picks from it with a range check
// and the developer-menu switch, and loadScreen replaces an empty name with the main menu before
// it calls the scene manager.
const char* const kNames[kCount] = {
    "",
    "FrontendScreens/TitleScreen",
    "FrontendScreens/Language",
    "FrontendScreens/Stings",
    "FrontendScreens/Copyrights",
    "FrontendScreens/MainMenu",
    "FrontendScreens/ArcadeMode",
    "FrontendScreens/TrackSelect",
    "FrontendScreens/CarSelect",
    "FrontendScreens/RaceResults",
    "FrontendScreens/Loading",
    "FrontendScreens/Tool/CarViewer",
    "FrontendScreens/Tool/TrackSelect",
    "FrontendScreens/MultiplayerSelect",
    "FrontendScreens/NetworkGames",
    "FrontendScreens/NetworkHost",
    "",
    "FrontendScreens/RaceRetry",
    "FrontendScreens/DriverSelect",
    "FrontendScreens/CareerMode",
    "FrontendScreens/EraSelect",
    "FrontendScreens/Tool/CarSelect",
    "FrontendScreens/DynamicRaceResults",
    "",
    "FrontendScreens/SpecialModes",
    "FrontendScreens/Trophy",
    "",
    "FrontendScreens/TrophyView",
    "FrontendScreens/RaceOptions",
    "FrontendScreens/UpgradeInfo",
    "FrontendScreens/Unlock",
    "FrontendScreens/Options",
    "FrontendScreens/AudioOptions",
    "FrontendScreens/ConsoleControllerOptions",
    "FrontendScreens/ConsoleControllerOptions",
    "FrontendScreens/PCControllerSetup",
    "FrontendScreens/PCControllerOptions",
    "FrontendScreens/PCGraphicsCardSetup",
    "FrontendScreens/PCGraphicsOptions",
    "FrontendScreens/PS2GraphicsOptions",
    "FrontendScreens/XboxGraphicsOptions",
    "FrontendScreens/NetworkTrackSelect",
    "FrontendScreens/Name",
    "FrontendScreens/GameOptions",
    "FrontendScreens/Credits",
    "FrontendScreens/BonusFMV",
    "FrontendScreens/ViewUpgrades",
    "FrontendScreens/XboxLive",
    "FrontendScreens/PS2MemoryCard",
    "FrontendScreens/PS2MemoryCardBoot",
    "FrontendScreens/XboxMemoryCard",
    "FrontendScreens/XboxMemoryCardBoot",
    "FrontendScreens/PCLoadSave",
    "FrontendScreens/IntroMovie",
    "FrontendScreens/NetworkPreHost",
    "FrontendScreens/MovieBrowser",
    "FrontendScreens/SornfuryCarSelect",
    "FrontendScreens/SplitGame",
    "FrontendScreens/NetworkCarSelect",
};

struct Table {
    enName names[kCount];
    Table() {
        for (int32_t i = 0; i < kCount; ++i) names[i] = enName(kNames[i]);
    }
};
// The table is built by whichever comes first, the initialisation of kStartUp or a call from other
// start-up code, so a reader never meets it unfilled.
const Table& table() {
    static const Table t;
    return t;
}
// Interned while the program starts, as the table always was.
const Table& kStartUp = table();
}  // namespace

enName developerMenuKey() {
    static const enName key("Frontend/DeveloperMenu");
    return key;
}

void declareDeveloperMenu() {
    enBroker& b = enBroker::instance();
    const enName key = developerMenuKey();
    // An existing key is left alone with its value and flags, so a true that is already set isn't
    // put back to false.
    if (b.exists(key)) return;
    b.setBool(key, false);
    b.setScope(key, 0);
    b.setSaveWithOptions(key, true);
    b.setGroup(key, enName("options"));
}

enName screenSceneName(int32_t id) {
    // Ids such as -1 and 59 become 5 before the developer test, so they too open the developer
    // menu while the switch is set. Id 16 is in range and gives the empty name, which is
    // loadScreen's concern.
    const int32_t index = id >= 0 && id < kCount ? id : kMainMenu;
    enBroker& b = enBroker::instance();
    // Asked with exists first: a read of a missing key would create it without its options flags.
    if (index == kMainMenu && b.exists(developerMenuKey()) && b.getBool(developerMenuKey())) {
        static const enName tool("FrontendScreens/Tool/MainMenu");
        return tool;
    }
    return table().names[index];
}

void loadScreen(int32_t id, bool reset, bool hatch, bool framesNotDrawn) {
    enName name = screenSceneName(id);
    const char* text = name.text();
    // A null name, missing text and empty text count alike, as with id 16. The second lookup needs
    // no such test, because both scenes it can return have names.
    if (name.isNull() || !text || !*text) {
        std::printf("gaFrontendScreens: screen %d has no scene; the main menu opens\n", int(id));
        name = screenSceneName(kMainMenu);
    }
    enSceneManager::instance().loadScene(name, reset, hatch, framesNotDrawn ? 1 : 0);
}
}  // namespace gaFrontendScreens
