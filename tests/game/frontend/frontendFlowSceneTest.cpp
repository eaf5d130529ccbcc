// The front-end flow on scene files of its own: "frontend" opens the intro on top of itself, a screen's
// change kills the old screen's entities and loads the next one, and a launch loads the race scene with a
// reset two ticks later.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enString.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenBase.h"
#include "game/frontend/gaFrontendAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "tests/support/eggSceneText.h"
#include "tests/support/tempFolder.h"

namespace {
// All entities go into one list, "Main", and the marker section is written out empty, so a test
// scene needs to name nothing but its entities.
std::string sceneOf(std::initializer_list<sfTest::EggText> eggs) {
    std::string list;
    for (const sfTest::EggText& e : eggs) list += sfTest::eggXml(e);
    return sfTest::sceneXml("<EggLists_Version4>\n" + sfTest::listXml("Main", list) +
                            "</EggLists_Version4>\n<MarkerLists>\n</MarkerLists>\n");
}
// The group decides what a change of screen does to the entity: group 0 is killed, group 5 in
// these scenes stays. An empty AI text makes an entity without behaviour.
sfTest::EggText egg(const char* name, int group, const std::string& ai = "") {
    sfTest::EggText e;
    e.name = name;
    e.group = group;
    e.aiList = ai;
    return e;
}

// Scene files are written to a temporary folder and loaded through the real request queue, so the
// tests advance the game only by calling run. The path manager, registry, scene manager, broker
// and launch counter are shared by the whole process, which is why they are reset on both sides of
// a test.
class FrontendFlowSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        paths = std::make_unique<enPathManager>(folder.path().c_str());
        // Installed before any scene is asked for, since scene names are turned into files below
        // this folder.
        enPathManager::setInstance(paths.get());
        enAIRegistry::instance().clear();
        // The only behaviour registered, and the one named by the "Frontend" entity in
        // frontend.xml.
        enAIRegistry::instance().add(new gaFrontendAI());
        enSceneManager::instance().reset();
        enBroker::instance().clear();
        enResourceGroupStack::instance().clear();
        frontendMouse() = gaFrontendMouseState();
        // The launch delay is counted here in ticks, so a value left by another test would shift
        // the moment the race loads.
        gaFrontendAI::launchCounter() = 0;
        folder.write("data/pc/scenes/frontend.xml",
                     sceneOf({egg("Frontend", 5, sfTest::aiXml(0, "gaFrontendAI")), egg("ProfileTop", 5)}));
        // The scene name plus ".xml" gives the file: a request for "FrontendScreens/IntroMovie"
        // reads this one.
        folder.write("data/pc/scenes/FrontendScreens/IntroMovie.xml", sceneOf({egg("IntroWidget", 0)}));
        folder.write("data/pc/scenes/FrontendScreens/MainMenu.xml", sceneOf({egg("MenuWidget", 0)}));
        folder.write("data/pc/scenes/Race/track_1.xml", sceneOf({egg("RaceEgg", 0)}));
    }
    void TearDown() override {
        // Drains requests that are still queued while their path manager and folder exist; left
        // alone they would run in the next test.
        run();
        enSceneManager::instance().reset();
        enEggManager::instance().clear();
        enAIRegistry::instance().clear();
        enResourceGroupStack::instance().clear();
        frontendMouse() = gaFrontendMouseState();
        gaFrontendAI::launchCounter() = 0;
        enBroker::instance().clear();
        // Cleared here because the fixture's own path manager is destroyed straight after.
        enPathManager::setInstance(nullptr);
    }
    /// The file queue's passes, then one world update.
    static void run() {
        // The queue is emptied completely before the update, so a scene requested during the
        // update is not loaded until the next run. That is why the tests often call run twice:
        // once to make the request, once to see its entities.
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
        enEggManager::instance().update();
    }
    // A killed entity can still be found by its name for a while, so being found is not enough.
    static bool alive(const char* name) {
        const enEgg* e = enEggManager::instance().findByName(enName(name));
        return e && !e->isDead();
    }
    sfTest::TempFolder folder;
    std::unique_ptr<enPathManager> paths;
};
}  // namespace

TEST_F(FrontendFlowSceneTest, ScreensLoadOnTopOfTheFrontendAndTheRaceReplacesIt) {
    enSceneManager::instance().loadScene(enName("frontend"), true, true, 1);
    // This pass loads "frontend", and the update that follows lets its behaviour ask for the
    // intro, which the second run loads.
    run();
    ASSERT_TRUE(alive("Frontend"));
    run();
    EXPECT_TRUE(alive("IntroWidget")) << "the intro opens first";
    EXPECT_TRUE(alive("Frontend")) << "a screen loads without a reset";
    EXPECT_TRUE(gaFrontendData::instance().getRunning());

    // Stands in for the intro's screen object, as the scene file holds only a plain widget.
    // Control 0 means no button is down, so nothing pressed earlier interferes.
    gaFEScreenBase intro(53);
    enUIState::instance().setControl(0);
    intro.setNextScreen(5);
    // Works outside run: it kills group 0 and requests the main menu, whose file is read by the
    // runs below.
    intro.applyPendingScreen();
    run();
    run();
    EXPECT_FALSE(alive("IntroWidget")) << "the old screen's group 0 is gone";
    EXPECT_TRUE(alive("MenuWidget"));
    EXPECT_TRUE(alive("Frontend"));
    EXPECT_TRUE(alive("ProfileTop"));

    // The race name doubles as the scene name, so "Race/track_1" leads to Race/track_1.xml.
    gaRaceData::instance().setRaceName(enString("Race/track_1"));
    // Only raises the flag; the front end acts on it in its next update, inside the run below.
    gaFrontendData::instance().setOutputRaceData(true);
    run();  // the launch
    EXPECT_FALSE(gaFrontendData::instance().getRunning());
    run();
    // One tick after the launch the counter has not run out, so no race scene may be present yet.
    EXPECT_FALSE(alive("RaceEgg"));
    run();  // two ticks after the launch: the race scene is queued, and loads at the next pass
    run();
    EXPECT_TRUE(alive("RaceEgg"));
    // Frontend is in group 5 and lived through the change of screen above, so only the reset can
    // have removed it.
    EXPECT_FALSE(alive("Frontend")) << "the race scene loads with a reset";
    EXPECT_FALSE(alive("MenuWidget"));
    EXPECT_FALSE(gaFrontendData::instance().getRunning());
}
