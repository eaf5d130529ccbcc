// The scene manager on real files: load variants, hatching order, failures with their one line, saves.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/aiTestCamera.h"
#include "engine/core/enAIRegistry.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enSceneListener.h"
#include "tests/support/eggSceneText.h"
#include "tests/support/tempFolder.h"

using namespace sfTest;

namespace {
// Checks scene loading, saving and resetting against real files in a temporary folder. A request
// to enSceneManager only queues work; the fixture's run() processes the file queue, and then
// entities, marker lists and listener counts show the effect. Manager, registries, broker and
// queue are singletons, so set-up and tear-down bring them to a known state around each test. The
// last test hooks functions into reset() to pin the order of its steps.
struct CountingListener : enSceneListener {
    int loaded = 0, saved = 0;
    void sceneLoaded() override { ++loaded; }
    void sceneSaved() override { ++saved; }
};

// Wraps the entity and marker text as a scene file, with all entities in a single list called
// Main.
std::string scene(const std::string& eggs, const std::string& markers) {
    return sceneXml("<EggLists_Version4>\n" + listXml("Main", eggs) + "</EggLists_Version4>\n<MarkerLists>\n" + markers +
                    "</MarkerLists>\n");
}
std::string egg(const char* name, int tick) {
    EggText e;
    e.name = name;
    e.tickPriority = tick;
    return eggXml(e);
}

// Gives each test its own folder with two good scenes and one cut off in the middle of its markup.
class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        paths = std::make_unique<enPathManager>(folder.path().c_str());
        // The instance pointer refers to an object this fixture owns, so TearDown has to set it to
        // null before that object goes.
        enPathManager::setInstance(paths.get());
        enAIRegistry::instance().clear();
        enAIRegistry::instance().add(new aiTestCamera());
        manager.reset();
        manager.currentScene = enName("Default");
        enBroker::instance().clear();
        // Low stands first in the file but has the lower priority, so file order and build order
        // differ and can be told apart.
        folder.write("data/pc/scenes/first.xml",
                     scene(egg("Low", 0) + egg("High", 6), listXml("StartArea", markerXml(0, "1 2 3", ""))));
        folder.write("data/pc/scenes/second.xml", scene(egg("Extra", 3), listXml("Lane", markerXml(0, "0 0 0", ""))));
        folder.write("data/pc/scenes/broken.xml", "<Scene><EggLists_Version4>");
    }
    void TearDown() override {
        // Queued requests are finished while the folder and the path manager still exist; the
        // reset follows, so nothing loads after it.
        run();
        manager.reset();
        enEggManager::instance().update();
        enAIRegistry::instance().clear();
        enBroker::instance().clear();
        enPathManager::setInstance(nullptr);
    }
    void run() {
        // Finishing one request can queue another, as a save with reload does, so both counts are
        // tested again before each pass.
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
    }
    enEgg* find(const char* name) { return enEggManager::instance().findByName(enName(name)); }

    TempFolder folder;
    std::unique_ptr<enPathManager> paths;
    enSceneManager& manager = enSceneManager::instance();
    CountingListener listener;
};
}  // namespace

TEST_F(SceneManagerTest, LoadVariants) {
    // The arguments are the scene, whether to reset first, whether to hatch entities, and the
    // frames to leave undrawn, which take effect at once.
    manager.loadScene(enName("first"), true, true, 1);
    EXPECT_EQ(manager.framesNotDrawn, 1);
    EXPECT_EQ(manager.currentScene, enName("Default")) << "nothing happens before the queue runs";
    run();
    EXPECT_EQ(manager.currentScene, enName("first"));
    EXPECT_EQ(manager.framesNotDrawn, 3) << "a load with reset leaves three frames undrawn";
    EXPECT_EQ(listener.loaded, 1);
    ASSERT_TRUE(find("High") && find("Low"));
    // No update has run since the load, so the entities still stand in the new list in the order
    // they were built.
    const enEggList& fresh = enEggManager::instance().newList();
    EXPECT_EQ(fresh.front(), find("High")) << "tick priority 6 is built first";
    EXPECT_EQ(fresh.back(), find("Low"));

    manager.loadScene(enName("second"), false, true, 1);
    run();
    EXPECT_TRUE(find("High") && find("Low") && find("Extra")) << "reset false keeps the old entities";
    EXPECT_TRUE(enMarkerListRegistry::instance().find(enName("StartArea")));
    EXPECT_TRUE(enMarkerListRegistry::instance().find(enName("Lane")));
    // Only Extra is counted. Without a reset, entities and marker lists add up across loads, but
    // the entity descriptors are replaced by those of the new file.
    EXPECT_EQ(enEggListRegistry::instance().descriptorCount(), 1u) << "the old EGG lists were dropped";

    manager.loadScene(enName("first"), true, false, 1);
    run();
    EXPECT_EQ(enEggManager::instance().count(), 0u) << "hatch false makes no entities";
    // Low and High are read as descriptors even though no entity is made from them.
    EXPECT_EQ(enEggListRegistry::instance().descriptorCount(), 2u);
}

TEST_F(SceneManagerTest, FailuresPrintThePathAndKeepTheirPartsBehaviour) {
    manager.loadScene(enName("first"), true, true, 1);
    run();
    testing::internal::CaptureStdout();
    manager.loadScene(enName("nosuch"), true, true, 2);
    run();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("nosuch.xml"), std::string::npos) << out;
    EXPECT_EQ(manager.currentScene, enName("first")) << "a missing file changes nothing";
    EXPECT_EQ(listener.loaded, 1) << "and tells no listener";
    EXPECT_TRUE(find("High"));
    // The count from the request stands; a failed open does not raise it to 3 as a successful load
    // with reset does.
    EXPECT_EQ(manager.framesNotDrawn, 2);

    testing::internal::CaptureStdout();
    manager.loadScene(enName("broken"), true, true, 1);
    run();
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("broken.xml"), std::string::npos) << out;
    // A file that opens but does not parse fails later than a missing one: the reset has run, so
    // the old scene is gone and the name falls back to Default.
    EXPECT_EQ(manager.currentScene, enName("Default"));
    EXPECT_EQ(listener.loaded, 2) << "a file that does not parse is still announced";
    EXPECT_FALSE(find("High")) << "the reset had already happened";
}

// A broker key decides whether a request for the front end is accepted. Missing or true lets it
// through, and false refuses it. In all three cases the key exists and is false afterwards, so a
// repeated request is ignored until something sets it to true.
TEST_F(SceneManagerTest, FrontEndLoadsOncePerReturnFromARace) {
    const enName beenInRace("BeenInRace");
    struct Case {
        int keyState;  // -1 missing, 0 false, 1 true
        bool loads;
    };
    for (const Case c : {Case{-1, true}, Case{0, false}, Case{1, true}}) {
        enBroker::instance().clear();
        // Cleared for each case, or a request accepted earlier would look like one accepted now.
        manager.requestedScene = enName();
        if (c.keyState >= 0) enBroker::instance().setBool(beenInRace, c.keyState == 1);
        manager.loadScene(enName("FrontEnd"), true, true, 1);
        // Names ignore case, so "FrontEnd" and "frontend" are the same scene here.
        EXPECT_EQ(manager.requestedScene == enName("frontend"), c.loads) << c.keyState;
        EXPECT_TRUE(enBroker::instance().exists(beenInRace));
        EXPECT_FALSE(enBroker::instance().getBool(beenInRace));
        run();
    }
}

TEST_F(SceneManagerTest, SaveWithReloadWritesThenReloads) {
    manager.loadScene(enName("first"), true, true, 1);
    run();
    // Made in memory only, so the file on disk does not have it before the save.
    enMarkerListRegistry::instance().create(enName("Added"))->append(enMarker{1, 1, 1, 0, 0, 0});
    manager.saveScene(enName("first"), true);
    // One call covers both steps: the save finishes, queues the load, and the loop goes on until
    // that is done as well.
    run();
    EXPECT_EQ(listener.saved, 1);
    EXPECT_EQ(listener.loaded, 2) << "the save reloaded the current scene";
    EXPECT_TRUE(enMarkerListRegistry::instance().find(enName("Added"))) << "the reloaded file holds the new list";
    EXPECT_TRUE(find("High"));
    FILE* bak = std::fopen(folder.at("data/pc/scenes/first.xml.bak").c_str(), "rb");
    EXPECT_TRUE(bak) << "the old file was kept as the backup copy";
    if (bak) std::fclose(bak);
}

namespace {
// What the reset steps around a hook have done when it runs, noted by name.
std::vector<std::string>* g_resetLog = nullptr;
// Writes one line of shared state as it is while the hook runs, so the log shows which reset steps
// came before it.
void noteReset(const char* name) {
    // Hooks stay installed in the singleton after the test, and later resets, starting with the
    // one in TearDown, still call them.
    if (!g_resetLog) return;
    char line[160];
    std::snprintf(line, sizeof line, "%s entities=%zu markers=%s sceneTicks=%d scoped=%s", name,
                  enEggManager::instance().count(),
                  enMarkerListRegistry::instance().find(enName("StartArea")) ? "kept" : "gone",
                  int(enFrameCounters::instance().sceneCounter().ticks),
                  enBroker::instance().exists(enName("Race/Scoped")) ? "kept" : "gone");
    g_resetLog->push_back(line);
}
// Each hook has its own name in the log; the functions take no arguments, so they reach the log
// through the global pointer.
void movieReset() { noteReset("movie"); }
void probeReset() { noteReset("probe"); }
void crowdReset() { noteReset("crowd"); }
}  // namespace

TEST_F(SceneManagerTest, ResetEmptiesTheMovieRequestAndTheSurfaceAndCrowdCachesInItsOrder) {
    manager.loadScene(enName("first"), true, true, 1);
    run();
    enEggManager::instance().update();
    ASSERT_GT(enEggManager::instance().count(), 0u);
    // Any value but zero would do: it tells a hook that runs before the counter restarts from one
    // that runs after.
    enFrameCounters::instance().sceneCounter().ticks = 5;
    enBroker::instance().setInt(enName("Race/Scoped"), 1);  // scope 1: removed by the reset's step after these
    std::vector<std::string> log;
    g_resetLog = &log;
    // Added out of order and twice: each step keeps its own order, and one hook once.
    manager.addResetHook(probeReset);
    manager.addResetHook(crowdReset, enSceneManager::RESET_AFTER_COUNTER);
    // Added third yet logged first, because the step decides before the order of adding does.
    manager.addResetHook(movieReset, enSceneManager::RESET_WITH_SOUND);
    // A hook already present is not added again, so "probe" appears once, in its first place ahead
    // of "crowd".
    manager.addResetHook(probeReset);
    manager.reset();
    // The log is a local vector, so the global pointer must be cleared before it goes out of
    // scope.
    g_resetLog = nullptr;  // the hooks stay installed and note nothing more
    EXPECT_EQ(log, (std::vector<std::string>{
                       "movie entities=0 markers=gone sceneTicks=5 scoped=kept",  // after the entities, before the counter
                       "probe entities=0 markers=gone sceneTicks=0 scoped=kept",  // after the counter, before the broker
                       "crowd entities=0 markers=gone sceneTicks=0 scoped=kept",
                   }));
    EXPECT_FALSE(enBroker::instance().exists(enName("Race/Scoped")));
}
