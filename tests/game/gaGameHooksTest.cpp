// The game side of the lifecycle: start options, start scene, loading entity and settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/core/enString.h"
#include "game/gaGameHooks.h"

namespace {
const enName kStartScene("Scene/StartScene");

// Records what the game hooks send to the graphics side. setEnvironment() adds to a list and
// leaves env alone, so environment() keeps answering with what the test put there.
struct RecordingDraw : enGraphicsInterface {
    enEnvironment env;
    std::vector<enEnvironment> set;
    size_t preloaded = 0;
    // Names add up over calls while preloaded holds the size of the latest list, so a test that
    // preloads twice clears the names in between.
    std::vector<std::string> preloadNames;
    const enEnvironment* environment() override { return &env; }
    void setEnvironment(const enEnvironment& e) override { set.push_back(e); }
    void reserved23(const void* list, int32_t word) override {
        EXPECT_EQ(word, 1);
        // The list arrives as an untyped pointer, so this cast must name exactly the type the
        // caller passes; the compiler cannot check it.
        auto* refs = static_cast<const std::vector<enResourceRef>*>(list);
        preloaded = refs->size();
        for (const enResourceRef& r : *refs) preloadNames.push_back(r.getName() ? r.getName() : "");
    }
};

// The scenes the tests ask for do not exist: each queue run fails one load, until none waits.
void dropQueuedLoads() {
    enFileRequestQueue& q = enFileRequestQueue::instance();
    while (q.count(enFileRequestQueue::LOADS) > 0) q.process();
    // Requests that have been processed stay in the queue until they are deleted here.
    q.deleteFinished();
}

// Empties the broker, the group stack and the load queue on both sides of a test, because the
// tests check exact counts such as one queued load.
class HooksFixture : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        enResourceGroupStack::instance().clear();
        dropQueuedLoads();
        enSceneManager::instance().requestedScene = enName();
        enGraphicsHooks::instance().draw = &draw;
    }
    void TearDown() override {
        // The hooks object is a singleton, so start tokens set by one test would still apply in
        // the next.
        hooks.setStartTokens("", "");
        // Has to come before the fixture is destroyed, since the hook points at its draw member.
        enGraphicsHooks::instance().resetToDefaults();
        enBroker::instance().clear();
        enResourceGroupStack::instance().clear();
        dropQueuedLoads();
        enEggManager::instance().clear();
    }
    // Gives an empty string both for a missing key and for a key with empty text. Where the
    // difference matters, the test asks exists() as well.
    std::string startScene() {
        const enString* s = enBroker::instance().getString(kStartScene);
        return s && s->text() ? s->text() : "";
    }
    gaGameHooks& hooks = gaGameHooks::instance();
    RecordingDraw draw;
};
}  // namespace

TEST_F(HooksFixture, StartOptionsOfTheFirstToken) {
    struct Case {
        const char* first;
        const char* second;
        bool setsKey;
        const char* scene;
    };
    // The second token counts only after "-loadscene": "-client" with "x" still gives "Frontend".
    // "-loadscene" without a name sets the key to an empty text, which is not the same as leaving
    // it unset.
    const Case cases[] = {
        {"-host", "", true, "Frontend"},
        {"-client", "x", true, "Frontend"},
        {"-name", "", true, "Frontend"},
        {"-loadscene", "Canyon", true, "Canyon"},
        {"-loadscene", "", true, ""},
        {"-HOST", "", false, ""},  // compared byte for byte
        {"-nosound", "", false, ""},
        {"", "", false, ""},
    };
    for (const Case& c : cases) {
        enBroker::instance().clear();
        hooks.setStartTokens(c.first, c.second);
        hooks.applyStartOptions();
        EXPECT_EQ(enBroker::instance().exists(kStartScene), c.setsKey) << c.first;
        EXPECT_EQ(startScene(), c.scene) << c.first;
    }
}

TEST_F(HooksFixture, NamedStartSceneIsLoadedWithResetAndHatch) {
    enBroker::instance().setString(kStartScene, "Canyon");
    hooks.loadStartScene();
    EXPECT_EQ(enFileRequestQueue::instance().count(enFileRequestQueue::LOADS), 1u);
    EXPECT_EQ(enSceneManager::instance().requestedScene, enName("Canyon"));
    EXPECT_EQ(enSceneManager::instance().framesNotDrawn, 1);
    // A named scene skips the front end's preload and opens no resource group.
    EXPECT_EQ(draw.preloaded, 0u);
    EXPECT_TRUE(enResourceGroupStack::instance().groups().empty());
}

TEST_F(HooksFixture, WithoutAStartSceneTheFrontEndIsPreloadedAndLoaded) {
    for (bool emptyKey : {false, true}) {
        // Run by hand for the second pass, so that the queue, the group stack and the requested
        // scene start empty again. It does not reset the counters in draw, hence the two lines
        // that do so below.
        SetUp();
        if (emptyKey) enBroker::instance().setString(kStartScene, "");  // "-loadscene" with no name
        draw.preloaded = 0;
        draw.preloadNames.clear();
        hooks.loadStartScene();
        EXPECT_EQ(enFileRequestQueue::instance().count(enFileRequestQueue::LOADS), 1u);
        // Names compare without case, so this matches whichever spelling the scene was asked for
        // with.
        EXPECT_EQ(enSceneManager::instance().requestedScene, enName("frontend"));
        EXPECT_EQ(draw.preloaded, 12u);
        EXPECT_EQ(draw.preloadNames.front(), "fonts\\quagmire_11_bi\\quagmire_11_bi");
        EXPECT_EQ(draw.preloadNames.back(), "frontend\\carselect\\erabadgesreal");
        EXPECT_EQ(enResourceGroupStack::instance().current(), enName("frontend"));
    }
}

TEST_F(HooksFixture, StartClearsTheCarriedByteAppliesOptionsAndLoads) {
    hooks.setStartTokens("-host", "");
    draw.env.carried3 = 1;
    draw.env.carried5 = 7;
    hooks.start();
    // One write is expected: the environment is read, one byte is cleared and the rest is sent
    // back unchanged, which the 7 in carried5 shows.
    ASSERT_EQ(draw.set.size(), 1u);
    EXPECT_EQ(draw.set[0].carried3, 0);
    EXPECT_EQ(draw.set[0].carried5, 7);
    EXPECT_EQ(enFileRequestQueue::instance().count(enFileRequestQueue::LOADS), 1u);
    EXPECT_EQ(enSceneManager::instance().requestedScene, enName("frontend"));
}

TEST_F(HooksFixture, LoadingEntityShowsTheTextOnScreen) {
    enEggManager::instance().clear();
    EXPECT_TRUE(hooks.makeLoadingEntity());
    enEgg* egg = enEggManager::instance().findByName(enName("loading"));
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->drawPriority, 1);
    ASSERT_NE(egg->part2d(), nullptr);
    // The text is looked for in the last record, so a record added after it would break this test.
    const en2dEntry& text = egg->part2d()->records().back();
    // For a text record the indices hold the character codes, so they can be put back together as
    // a string.
    EXPECT_EQ(std::string(text.indices.begin(), text.indices.end()), "LOADING...");
    EXPECT_EQ(text.position[0], 272.0f);
    EXPECT_EQ(text.position[1], 240.0f);
    EXPECT_STREQ(text.resource.getName(), "fonts\\arial\\arial_16");
    EXPECT_EQ(egg->part2d()->drawMode, 1);
    EXPECT_TRUE(egg->part3d()->flags3d & EN3D_VISIBLE);
}

TEST_F(HooksFixture, ViewDistanceScaleIsAnIntegerZeroToFour) {
    const enName key("EnRender/ViewDistScale");
    struct Case {
        bool present;
        int32_t stored;
        int32_t expected;
    };
    // A missing key gives the default, 3. Stored values are held to the range: 7 becomes 4, -2
    // becomes 0, and 2 stays as it is.
    for (Case c : {Case{false, 0, 3}, Case{true, 7, 4}, Case{true, -2, 0}, Case{true, 2, 2}}) {
        enBroker::instance().clear();
        if (c.present) enBroker::instance().setInt(key, c.stored);
        hooks.loadSettings();  // no profile file can be found here: only the scale is touched
        EXPECT_EQ(enBroker::instance().getInt(key), c.expected);
    }
}

TEST(gaGameHooks, TitleIsTheGamesName) { EXPECT_STREQ(gaGameHooks::instance().title(), "Sornfury"); }

// The race's car entities keep the spelling the car boot reads back, whatever a showroom's "car0" says later.
TEST(gaGameHooks, RegistrationGivesTheCarEntitiesTheirRaceSpelling) {
    gaGameHooks::instance().registerBehaviours();
    // A name keeps the spelling it was first interned with. The registration therefore has to come
    // before any other use of "car0" in the process, or the text would come back in that other
    // spelling.
    EXPECT_STREQ(enName("car0").text(), "Car0");
    EXPECT_STREQ(enName("CAR15").text(), "Car15");
}
