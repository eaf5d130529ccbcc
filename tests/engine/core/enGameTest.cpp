// The game object's lifecycle through the game interface, and its settings-profile requests.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/enAIRegistry.h"
#include "engine/core/enAdvertDeviceReset.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEngineRegistration.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enGame.h"
#include "engine/core/enGameHooks.h"
#include "engine/core/enRandom.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enString.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlData.h"
#include "engine/core/enXmlDataRegistry.h"
#include "engine/sound/enMusicRequest.h"
#include "tests/support/worldFixture.h"

namespace {
const enName kTitle("Game/Title");

// The record holds no data beyond its type name, so a fresh object serves as both create and
// clone.
struct TestRecord : enXmlData {
    TestRecord() : enXmlData("TestRecord") {}
    enXmlData* create() const override { return new TestRecord(); }
    enXmlData* clone() const override { return new TestRecord(); }
};

// Records every call with what the engine had done by then.
struct RecordingHooks : enGameHooks {
    std::vector<std::string> calls;
    bool initAnswer = true;
    // The registry size is taken inside the call, because reset has emptied and refilled the
    // registry by the time it returns.
    void beforeReset() override {
        calls.push_back("beforeReset");
        behavioursAtBeforeReset = enAIRegistry::instance().prototypes().size();
    }
    void registerBehaviours() override {
        calls.push_back("registerBehaviours");
        behavioursAtRegister = enAIRegistry::instance().prototypes().size();
        recordsAtRegisterBehaviours = enXmlDataRegistry::instance().prototypes().size();
        titleExistedAtRegister = enBroker::instance().exists(kTitle);
        engineTicksAtRegister = enFrameCounters::instance().engineCounter().ticks;
        musicVolumeAtRegister = enMusicRequest::instance().volume;
        // This extra behaviour is the one the reset test counts in registerDataRecords, on top of
        // the engine's own table.
        enAIRegistry::instance().add(new RecordingAI());
    }
    void registerDataRecords() override {
        calls.push_back("registerDataRecords");
        recordsAtRegisterRecords = enXmlDataRegistry::instance().prototypes().size();
        behavioursAtRegisterRecords = enAIRegistry::instance().prototypes().size();
    }
    void update() override {
        calls.push_back("update");
        if (onUpdate) onUpdate();
    }
    // Optional; lets a test check engine state at the very moment of the update call, not only
    // after the step.
    std::function<void()> onUpdate;
    bool init() override {
        calls.push_back("init");
        titleAtInit = enBroker::instance().exists(kTitle);
        return initAnswer;
    }
    // The comma operator logs the call first and then yields true as the result.
    bool start() override { return calls.push_back("start"), true; }
    void shutdown() override { calls.push_back("shutdown"); }
    void loadSettings() override { calls.push_back("loadSettings"); }

    // The start values differ from what the reset test expects, for example -1 ticks against 0 and
    // an existing title against a missing one. A hook that never ran thus cannot pass by accident.
    size_t behavioursAtBeforeReset = 0, behavioursAtRegister = 99, recordsAtRegisterBehaviours = 0,
           recordsAtRegisterRecords = 99, behavioursAtRegisterRecords = 0;
    bool titleExistedAtRegister = true, titleAtInit = false;
    int32_t engineTicksAtRegister = -1;
    float musicVolumeAtRegister = 0;
};

// Settings files in memory: a profile is a list of broker writes applied when the queue runs.
struct MemoryFiles : enGameFiles {
    struct Load {
        enName profile;
        bool replace;
    };
    // An empty second string makes the key a bool set to true; otherwise the key is stored as a
    // file name.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> profiles;  // key, further file
    std::vector<Load> queued;
    std::vector<std::string> finished;
    int deleteFinishedCalls = 0;
    std::vector<std::string> events;

    bool configSavePath(const char* name, enString& out) override {
        out.assign("data/pc/config/");
        out.append(name);
        out.append(".xml");
        return true;
    }
    bool resolveConfig(const char* name, const char* extension, enString& out) override {
        // An unknown profile fails and leaves out untouched.
        if (!profiles.count(name)) return false;
        out.assign("data/pc/config/");
        out.append(name);
        out.append(".");
        out.append(extension);
        return true;
    }
    // The path and the last flag are ignored: profiles are found by name in the map when the queue
    // runs.
    void submitProfileLoad(enName profile, enName path, bool replace, bool) override {
        (void)path;
        queued.push_back({profile, replace});
    }
    void processQueue() override {
        std::vector<Load> now;
        // The list is swapped out first. A load submitted while this run is working goes into the
        // emptied queue and waits for the next run, and the loop's iterators stay valid.
        now.swap(queued);
        for (const Load& l : now) {
            auto it = profiles.find(l.profile.text());
            if (it == profiles.end()) continue;  // cannot be opened: skipped without notice
            enGame& game = enGame::instance();
            // parameterFileLoaded is passed only a success flag, so the name of the finished
            // profile has to be in place before that call.
            game.loadedFileName = l.profile;
            // A replacing load resets before the profile's values are written, so they go into the
            // freshly reset broker. A merging load skips this and keeps what is there.
            if (l.replace) game.reset();
            for (auto& [key, file] : it->second) {
                enName k(key.c_str());
                if (file.empty()) {
                    enBroker::instance().setBool(k, true);
                } else {
                    enName f(file.c_str());
                    enBroker::instance().setFileName(k, &f);
                }
                // Each value is filed under the name of the profile it came from. This must be
                // done before parameterFileLoaded, so that the finished profile's group is
                // complete when the game handles it.
                enBroker::instance().setGroup(k, l.profile);
                enBroker::instance().setScope(k, 0);
            }
            finished.push_back(l.profile.text());
            // Called last for each profile, after all its values are written. The game may submit
            // a further load from here, which lands in queued and not in this run.
            game.parameterFileLoaded(true);
        }
    }
    void deleteFinished() override {
        ++deleteFinishedCalls;
        events.push_back("deleteFinished");
        if (onDeleteFinished) onDeleteFinished();
    }
    std::function<void()> onDeleteFinished;
};

// Gives every test empty registries and recording hooks. The engine objects are singletons that
// live on from test to test, so both ends of a test have to clean them.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        enGame::setHooks(&hooks);
        enGame::setFiles(&files);
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enAIRegistry::instance().clear();
        enXmlDataRegistry::instance().clear();
        // The clears above do not name the current profile, so it is set by hand; a profile left
        // by an earlier test would otherwise show up in this one.
        enGame::instance().currentProfile = enName("Default");
    }
    void TearDown() override {
        // The game holds pointers to members of this fixture, so they are taken back before the
        // fixture is destroyed.
        enGame::setHooks(nullptr);
        enGame::setFiles(nullptr);
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enAIRegistry::instance().clear();
        enXmlDataRegistry::instance().clear();
    }
    std::vector<std::string> log;  // outlives the entities: TearDown destroys them
    RecordingHooks hooks;
    MemoryFiles files;
    enGame& game = enGame::instance();
};
}  // namespace

TEST_F(GameFixture, FullResetRunsItsStepsInOrder) {
    // One behaviour, one record, a changed volume and a tick count are put in place so that each
    // reset step has something visible to undo.
    enAIRegistry::instance().add(new RecordingAI());
    enXmlDataRegistry::instance().add(new TestRecord());
    enMusicRequest::instance().volume = 0.25f;
    enFrameCounters::instance().engineCounter().ticks = 77;
    game.reset();
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"beforeReset", "registerBehaviours", "registerDataRecords"}));
    EXPECT_EQ(hooks.behavioursAtBeforeReset, 1u) << "the interface is told before anything is emptied";
    EXPECT_EQ(hooks.behavioursAtRegister, engineBehaviourTable().size()) << "emptied, then the engine's classes";
    // The single record is the TestRecord added above, still present when the behaviours are
    // registered.
    EXPECT_EQ(hooks.recordsAtRegisterBehaviours, 1u) << "data records are emptied only after the behaviours";
    EXPECT_FALSE(hooks.titleExistedAtRegister) << "the scene reset removes the scope-1 defaults";
    EXPECT_EQ(hooks.engineTicksAtRegister, 0);
    EXPECT_EQ(hooks.musicVolumeAtRegister, 1.0f);
    EXPECT_EQ(hooks.recordsAtRegisterRecords, engineXmlDataTable().size()) << "the engine's records come first";
    // The one beyond the engine's table is the RecordingAI added by registerBehaviours, so that
    // hook must have run before this one.
    EXPECT_EQ(hooks.behavioursAtRegisterRecords, engineBehaviourTable().size() + 1);
    EXPECT_EQ(enSceneManager::instance().framesNotDrawn, 3);
}

TEST_F(GameFixture, FullResetDestroysEveryEntity) {
    makeRecordingEgg(&log, "old");
    enEggManager::instance().update();
    game.reset();
    EXPECT_EQ(enEggManager::instance().count(), 0u);
    // The entity writes "gone" when it is destroyed; as the last entry it shows that nothing ran
    // on the entity afterwards.
    EXPECT_EQ(log.back(), "old:gone");
}

TEST_F(GameFixture, OneTickRunsTheStepsInOrderAndCountsOneTick) {
    game.reset();
    enEgg* egg = makeRecordingEgg(&log, "behaviour");
    // The lambda below captures nothing, so it reaches the hooks through this static pointer.
    static RecordingHooks* s_hooks;
    s_hooks = &hooks;
    recorder(egg)->onUpdate = [](enEgg*) {
        // The flag is read during the behaviour's own update, which shows that it is still set
        // then and cleared only later in the step.
        s_hooks->calls.push_back(adDeviceReset() ? "behaviour, advert flag still set" : "behaviour");
    };
    enView& view = enViewSet::instance().view(0);
    view.update();
    setAdDeviceReset(true);
    // The reset at the top already logged its own three calls; only those of the tick are wanted.
    hooks.calls.clear();
    int32_t ticks = enFrameCounters::instance().engineCounter().ticks;
    int32_t sceneTicks = enFrameCounters::instance().sceneCounter().ticks;
    // A copy of the generator is advanced by one number. If the real one has the same state after
    // stepBegin, exactly one number was drawn there.
    enRandom expected = enRandom::instance();
    expected.nextUnit();
    view.transform.m[3][0] = 4;  // moved before the tick: stored as the previous state at its start

    // The game interface's update comes after the whole engine step begin.
    hooks.onUpdate = [&] {
        EXPECT_EQ(enFrameCounters::instance().engineCounter().ticks, ticks + 1);
        // The update hook runs in stepUpdate, so the draw, the tick count and the stored view
        // transform from stepBegin must all be in place by now.
        EXPECT_EQ(enRandom::instance().state, expected.state);
        EXPECT_EQ(view.previousTransform.m[3][0], 4.0f);
    };
    // The finished file jobs are deleted last, after the views were updated.
    files.onDeleteFinished = [&] { EXPECT_EQ(view.previousTransform.m[0][1], 1.0f); };

    game.stepBegin();
    EXPECT_EQ(enRandom::instance().state, expected.state) << "one number drawn and dropped";
    EXPECT_EQ(enFrameCounters::instance().engineCounter().ticks, ticks + 1);
    EXPECT_EQ(enFrameCounters::instance().sceneCounter().ticks, sceneTicks + 1);
    // A camera turns 90 degrees about its z axis during the world update.
    view.transform.m[0][0] = 0;
    view.transform.m[0][1] = 1;
    view.transform.m[1][0] = -1;
    view.transform.m[1][1] = 0;
    game.stepUpdate();
    // The interface's update comes before the behaviours, and the advert flag outlasts both.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"update", "behaviour, advert flag still set"}));
    EXPECT_FALSE(adDeviceReset()) << "cleared after the world update";
    game.stepEnd();
    EXPECT_EQ(files.deleteFinishedCalls, 1);
    // The previous transform was identity in this element before the turn. After stepEnd it holds
    // the new value, so a blend between previous and current has nothing in between to show.
    EXPECT_EQ(view.previousTransform.m[0][1], 1.0f) << "a jump is not interpolated";
    // Still one tick more than before: stepUpdate and stepEnd do not count again.
    EXPECT_EQ(enFrameCounters::instance().engineCounter().ticks, ticks + 1);
    EXPECT_EQ(hooks.calls.size(), 2u);
}

TEST_F(GameFixture, InitSetsTheDefaultsBeforeAskingTheInterface) {
    EXPECT_TRUE(game.init());
    // SetUp emptied the broker, so the title seen inside the init hook can only have been set by
    // game.init itself.
    EXPECT_TRUE(hooks.titleAtInit);
    hooks.initAnswer = false;
    // The interface's answer is passed on as the result of init.
    EXPECT_FALSE(game.init());
}

TEST_F(GameFixture, StartAndShutdownAreHandedToTheInterface) {
    game.loadSettings();
    EXPECT_TRUE(game.start());
    game.shutdown();
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"loadSettings", "start", "shutdown"}));
}

TEST_F(GameFixture, ReplacingLoadResetsTheEngineAndBecomesTheCurrentProfile) {
    files.profiles["Game"] = {{"Game/Loaded", ""}};
    // The first flag asks for a replacing load and the second runs the queue at once, so the
    // profile is finished when the call returns.
    game.loadParameterFile(enName("Game"), true, true, false);
    EXPECT_EQ(game.currentProfile, enName("Game"));
    EXPECT_EQ(hooks.calls.front(), "beforeReset");
    EXPECT_TRUE(enBroker::instance().getBool(enName("Game/Loaded")));
    EXPECT_FALSE(enBroker::instance().exists(kTitle)) << "only the profile's values survive the reset";
    auto& groups = enBroker::instance().groups();
    // The profile's name is now listed as a group, since the file loader filed its values under
    // it.
    EXPECT_NE(std::find(groups.begin(), groups.end(), enName("Game")), groups.end());
}

TEST_F(GameFixture, MissingProfileIsSkippedWithoutReset) {
    game.loadParameterFile(enName("Game"), true, true, false);
    // No hook was called, so the engine was not reset. A missing file must leave the running game
    // and its current profile as they were.
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_EQ(game.currentProfile, enName("Default"));
}

TEST_F(GameFixture, FailedLoadFallsBackToTheDefaultProfile) {
    game.currentProfile = enName("Game");
    // Reports a failure directly, without a file. The name in currentProfile must not stay on a
    // profile that did not load.
    game.parameterFileLoaded(false);
    EXPECT_EQ(game.currentProfile, enName("Default"));
}

TEST_F(GameFixture, FurtherSettingsFileOfTheProfileGroupLoadsAtTheNextRunMerged) {
    // The value of Game/Extra names a second file. Finishing Game queues extras, which must wait
    // for the next run and load with replace off, or its reset would come after Game's values were
    // written.
    files.profiles["Game"] = {{"Game/Extra", "extras"}, {"Game/Loaded", ""}};
    files.profiles["extras"] = {{"Extras/Loaded", ""}};
    game.loadParameterFile(enName("Game"), true, true, false);
    EXPECT_EQ(files.finished, std::vector<std::string>{"Game"});
    ASSERT_EQ(files.queued.size(), 1u);
    EXPECT_FALSE(files.queued[0].replace);
    files.processQueue();
    EXPECT_EQ(files.finished, (std::vector<std::string>{"Game", "extras"}));
    EXPECT_TRUE(enBroker::instance().getBool(enName("Game/Loaded"))) << "merged, not replaced";
    EXPECT_TRUE(enBroker::instance().getBool(enName("Extras/Loaded")));
    // The further file adds its values but does not become the current profile.
    EXPECT_EQ(game.currentProfile, enName("Game"));
}

TEST_F(GameFixture, LoadsQueuedWithoutRunNowFinishInTheOrderAsked) {
    // An empty value list still counts as an existing profile; only a missing key is treated as a
    // file that cannot be opened.
    files.profiles["first"] = {};
    files.profiles["second"] = {};
    game.loadParameterFile(enName("first"), false, false, false);
    // This load replaces, so the engine is reset in the middle of the run; the profile before it
    // has already finished by then.
    game.loadParameterFile(enName("second"), true, false, false);
    EXPECT_TRUE(files.finished.empty());
    files.processQueue();
    EXPECT_EQ(files.finished, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(game.currentProfile, enName("second")) << "an opened profile becomes current when it finishes";
}

TEST_F(GameFixture, ConfigPathIsBuiltWithForwardSlashes) {
    EXPECT_STREQ(game.makeConfigPath(enName("options")).text(), "data/pc/config/options.xml");
    // Building the path also records the requested name, without directory or extension.
    EXPECT_EQ(game.lastFileName, enName("options"));
}
