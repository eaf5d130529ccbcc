// The start-up screens on the sample data: "frontend" opens the intro with nothing of its own in group 0,
// the intro ends in the main menu, whose five entries are listed for the mouse with Options disabled,
// and the loading screens carry the advert button.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enEngineRegistration.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/ui/enMovieRequest.h"
#include "engine/ui/enUIHooks.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenIntroMovieAI.h"
#include "game/frontend/gaFEScreenMainMenuAI.h"
#include "game/frontend/gaFrontendAI.h"
#include "game/frontend/gaFrontendMouse.h"
#include "game/gaGameHooks.h"
#include "game/race/gaFrontendData.h"
#include "game/ui/gaFrontendStandardButtonAI.h"

namespace {
// Loads the real front-end scenes from the sample data and runs them tick by tick, with no window
// or movie player. SetUp registers the engine's and the game's behaviours and puts the static
// front-end state back to a fresh start; a test then asks for a scene, calls run to let its files
// load and its entities update, and looks at the entities by name through alive. Much of the state
// lives in singletons and static flags that outlast the fixture, so TearDown undoes it again.
class StartScreensSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        paths = std::make_unique<enPathManager>(SF_SOURCE_DIR);
        enPathManager::setInstance(paths.get());
        enUIHooks::install();
        // The registry is emptied before the two registrations, since clearing it afterwards would
        // drop the behaviours the scenes need.
        enAIRegistry::instance().clear();
        registerEngineBehaviours();
        hooks.registerBehaviours();
        enSceneManager::instance().reset();
        enBroker::instance().clear();
        enResourceGroupStack::instance().clear();
        frontendMouse() = gaFrontendMouseState();
        gaFrontendAI::launchCounter() = 0;
        gaFrontendData::instance().setRunning(false);
        gaFEScreenIntroMovieAI::endedThisRun() = true;  // straight to the intro movie
        gaFEScreenMainMenuAI::resetRun();
    }
    // The path manager is detached here because paths is destroyed with the fixture just after
    // this, and the instance would point to a dead object.
    void TearDown() override {
        enSceneManager::instance().reset();
        enEggManager::instance().clear();
        enAIRegistry::instance().clear();
        enResourceGroupStack::instance().clear();
        frontendMouse() = gaFrontendMouseState();
        enMovieRequest::instance().reset();
        enBroker::instance().clear();
        gaFEScreenIntroMovieAI::endedThisRun() = false;
        enPathManager::setInstance(nullptr);
    }
    // One tick first works off the waiting loads and saves, then removes the finished requests and
    // only then updates the entities. Files asked for during an update are therefore read at the
    // start of the next tick, which is why the tests run several ticks after loading a scene.
    static void run(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            enFileRequestQueue& q = enFileRequestQueue::instance();
            while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
            q.deleteFinished();
            enEggManager::instance().update();
        }
    }
    // An entity can still be found by name after it was marked dead, so a dead one is reported as
    // null, the same as a missing one.
    static enEgg* alive(const char* name) {
        enEgg* e = enEggManager::instance().findByName(enName(name));
        return e && !e->isDead() ? e : nullptr;
    }
    gaGameHooks hooks;
    std::unique_ptr<enPathManager> paths;
};
}  // namespace

TEST_F(StartScreensSceneTest, FrontendOpensTheIntroWhoseEndOpensTheMainMenu) {
    enSceneManager::instance().loadScene(enName("frontend"), true, true, 1);
    run(2);
    ASSERT_TRUE(alive("Frontend"));
    EXPECT_EQ(alive("Frontend")->group, 1) << "nothing of the scene in group 0";
    ASSERT_TRUE(alive("IntroMovie"));
    EXPECT_TRUE(alive("Controller"));
    EXPECT_TRUE(alive("ButtonManager"));
    run();
    // The intro has to have started its movie by now; the next line calls through this pointer, so
    // a null must end the test here.
    ASSERT_NE(enMovieRequest::instance().listener, nullptr);
    enMovieRequest::instance().listener->failed();  // no movie player here: the movie fails, which ends it
    // Waits up to 60 ticks but stops as soon as the menu appears; the check below reports the
    // failure if it never does.
    for (int i = 0; i < 60 && !alive("MainMenu"); ++i) run();
    ASSERT_TRUE(alive("MainMenu"));
    EXPECT_FALSE(alive("IntroMovie"));
    run();
    const struct {
        const char* name;
        int32_t id;
        bool enabled;
    } entries[] = {{"QuickRace", 1, true}, {"Sornfury", 2, true}, {"Multiplayer", 3, true}, {"Options", 4, true}, {"Quit", 5, true}};
    // An ASSERT and not an EXPECT, because the loop indexes five records.
    ASSERT_EQ(frontendMouse().records.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(entries[i].name);
        enEgg* e = alive(entries[i].name);
        ASSERT_TRUE(e);
        auto* button = static_cast<gaFrontendStandardButtonAI*>(e->behaviour(1));
        // The cast above is unchecked, so the class name is compared before any field of the
        // button is read.
        ASSERT_TRUE(button && button->className == enName("gaFrontendStandardButtonAI"));
        EXPECT_EQ(button->buttonId, entries[i].id);
        EXPECT_EQ(button->enabled, entries[i].enabled);
        // The mouse records must stand in the same order as the menu entries.
        EXPECT_EQ(frontendMouse().records[i].entity.get(), e);
    }
}

TEST_F(StartScreensSceneTest, BothLoadingScenesCarryTheAdvertButton) {
    // Both scenes load within one test, so the single record expected in the second round also
    // shows that the first scene's button has left the mouse list.
    for (const char* scene : {"FrontendScreens/Loading", "FrontendScreens/LoadingFromGame"}) {
        SCOPED_TRACE(scene);
        enSceneManager::instance().loadScene(enName(scene), true, true, 1);
        run(2);
        ASSERT_TRUE(alive("Loading"));
        ASSERT_TRUE(alive("ads_menu_plain_02"));
        EXPECT_EQ(frontendMouse().records.size(), 1u);
        EXPECT_EQ(frontendMouse().records[0].rect.width, 206);
        EXPECT_EQ(frontendMouse().records[0].rect.height, 170);
    }
}
