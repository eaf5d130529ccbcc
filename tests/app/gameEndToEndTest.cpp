// End to end: the engine in-process on the project's data/ (profiles, the demo scene through the file queue,
// saves read back), and the game executable itself started headless and stopped by signals.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AISimulateeTransform.h"
#include "engine/core/aiTestCamera.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enMarkerList.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enView.h"
#include "engine/core/enXmlNode.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/ui/enUIHooks.h"
#include "engine/physics/enSurfaceTypeParser.h"
#include "engine/data/enGameXml.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enSceneXml.h"
#include "engine/data/enXmlTextReader.h"
#include "engine/data/enXmlTextWriter.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRenderer.h"
#include "engine/render/enParticleSystem.h"
#include "game/control/wsInputManager.h"
#include "game/gaGameHooks.h"
#include "game/world/gaParticleAI.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/input/inpKeyCodes.h"
#include "platform/input/scripted/inpScriptedSystem.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/gameProcess.h"
#include "tests/support/tempFolder.h"

namespace {
// Read in binary so that saved files compare byte for byte. A file that cannot be opened gives an
// empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
std::unique_ptr<enXmlNode> parse(const std::string& text) {
    return std::unique_ptr<enXmlNode>(enXmlTextReader().parse(text.data(), text.size()));
}
// Writes the tree out so that two trees can be compared as strings. The writer hands back a byte
// count, and the string is built from that count.
std::string text(const enXmlNode* tree) {
    std::unique_ptr<char[]> bytes;
    size_t length = 0;
    return enXmlTextWriter::write(tree, bytes, length) ? std::string(bytes.get(), length) : "<unwritable>";
}

// Reads from the project's data/ and writes below a temporary folder.
class SplitPaths : public enPathManager {
public:
    // The base class holds the root for saves and m_source the project's root. Only the two
    // overrides below ask m_source; what the base class resolves itself stays under the temporary
    // folder.
    SplitPaths(const char* saveRoot) : enPathManager(saveRoot), m_source(SF_SOURCE_DIR) {}
    enString resolveScene(const char* name) override { return m_source.resolveScene(name); }
    enString resolveConfig(const char* name, const char* extension) override {
        return m_source.resolveConfig(name, extension);
    }

private:
    enPathManager m_source;
};

// Runs the engine inside the test process. Its managers are singletons that are handed the
// addresses of fixture members, such as platform, paths and keys, so TearDown must take these out
// again before the members are destroyed.
class EngineEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        wsPlatform::install(&platform);
        // These placeholder files create the two folders that the scene and options saves are
        // written into.
        folder.write("data/pc/scenes/.keep", "");
        folder.write("data/pc/config/.keep", "");
        paths = std::make_unique<SplitPaths>(folder.path().c_str());
        enPathManager::setInstance(paths.get());
        enPhysicsHooks::install();  // as the program's entry does
        enUIHooks::install();
        enGame::setFiles(&enDataFiles::instance());
        enGame::setHooks(&gaGameHooks::instance());
        // Takes the place of a command line with "-loadscene demo"; the scene itself arrives
        // later, through the file queue.
        gaGameHooks::instance().setStartTokens("-loadscene", "demo");
        enSceneManager::instance().currentScene = enName("Default");  // as a fresh program starts, before any load
    }
    void TearDown() override {
        // The input manager may have been given the address of keys, so it is released while the
        // fixture still exists.
        wsInputManager::instance().release();
        enInputManager::instance().resetToDefaults();
        gaGameHooks::instance().setStartTokens("", "");
        // The game is reset, the entity manager updated and the queue run dry while hooks, files
        // and paths are still installed, since leftover work may need them. Only then are they
        // removed.
        enGame::instance().reset();
        enEggManager::instance().update();
        runQueue();
        enGame::setHooks(nullptr);
        enGame::setFiles(nullptr);
        enPathManager::setInstance(nullptr);
        wsPlatform::install(nullptr);
    }
    // Processes until neither loads nor saves are left, then drops the finished requests. After it
    // returns, a save asked for earlier can be read back from disk.
    void runQueue() {
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
    }
    // One tick as the main loop runs it, without drawing.
    void tick() {
        // Input is updated first so that the step sees this tick's keys, and the queue runs last
        // so that it can take up requests made during the step.
        wsInputManager::instance().update();
        enGame::instance().stepBegin();
        enGame::instance().stepUpdate();
        enGame::instance().stepEnd();
        enFileRequestQueue::instance().process();
    }
    std::vector<std::string> namesOnTickList(int priority) {
        std::vector<std::string> names;
        const enEggList& list = enEggManager::instance().tickList(priority);
        for (enEgg* e = list.front(); e; e = list.next(e)) names.push_back(e->name().text());
        return names;
    }

    wsScriptedPlatform platform;
    inpScriptedSystem keys;
    sfTest::TempFolder folder;
    std::unique_ptr<SplitPaths> paths;
};
}  // namespace

TEST_F(EngineEndToEnd, BootsOnTheProjectDataAndSavesWhatItRead) {
    enGame& game = enGame::instance();
    game.loadSettings();
    ASSERT_TRUE(game.init());
    game.start();  // its answer is the ad client's, which has no server here
    enBroker& broker = enBroker::instance();
    EXPECT_TRUE(broker.exists(enName("Sound/NoSound"))) << "the Game profile was loaded";
    EXPECT_EQ(broker.group(enName("Sound/NoSound")), enName("Game"));
    EXPECT_EQ(broker.getInt(enName("EnRender/ViewDistScale")), 3) << "the options profile was merged";
    EXPECT_EQ(broker.group(enName("EnRender/ViewDistScale")), enName("options"));
    EXPECT_TRUE(broker.exists(enName("Tyres/C5A_Normal/tarmac"))) << "the tyre records the Game profile names";
    EXPECT_GE(enParticleRecords::instance().find(enName("particle/demo_steam")), 0);
    EXPECT_EQ(game.currentProfile, enName("Game"));
    ASSERT_TRUE(getSurfaceTypeParser()) << "the surface table of the Game profile";
    EXPECT_EQ(getSurfaceTypeParser()->findByTypeName("$surfacetype(grass)"), 4);

    EXPECT_EQ(enSceneManager::instance().currentScene, enName("Default")) << "the scene waits for the queue";
    // The queue is processed at the end of a tick, so the scene needs ticks to arrive; three are
    // allowed.
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(enSceneManager::instance().currentScene, enName("demo"));

    // The lists are compared whole, so an extra or doubled entity at one of these priorities fails
    // as well as a missing one.
    EXPECT_EQ(namesOnTickList(6), std::vector<std::string>{"DebugCamera"});
    EXPECT_EQ(namesOnTickList(3), std::vector<std::string>{"Crate"});
    EXPECT_EQ(namesOnTickList(2), std::vector<std::string>{"SteamJet"});
    EXPECT_EQ(namesOnTickList(0), std::vector<std::string>{"Sign"});

    enEggManager& eggs = enEggManager::instance();
    auto* camera = dynamic_cast<aiTestCamera*>(eggs.findByName(enName("DebugCamera"))->behaviour(0));
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->fov, 60.0f) << "the scene's property";
    EXPECT_FLOAT_EQ(camera->speed, 0.25f) << "start sets the speed whatever the file says";
    EXPECT_FLOAT_EQ(enViewSet::instance().view(0).fov, 60.0f);
    auto* publisher = dynamic_cast<AISimulateeTransform*>(eggs.findByName(enName("Crate"))->behaviour(0));
    ASSERT_TRUE(publisher);
    EXPECT_EQ(publisher->transformKey, enName("Physics/Crate/Transform"));
    auto* steam = dynamic_cast<gaParticleAI*>(eggs.findByName(enName("SteamJet"))->behaviour(0));
    ASSERT_TRUE(steam);
    EXPECT_EQ(steam->pointCount, 3) << "one point per SteamVents marker";
    EXPECT_EQ(steam->typeHandle, enParticleRecords::instance().find(enName("particle/demo_steam")));
    ASSERT_TRUE(eggs.findByName(enName("Sign"))->part2d());

    const enMarkerList* start = enMarkerListRegistry::instance().find(enName("StartArea"));
    ASSERT_TRUE(start);
    EXPECT_EQ(start->size(), 2u);
    EXPECT_FLOAT_EQ(start->at(0)->z, -8.0f);
    // Row 3 of the matrix is the position, so element [3][2] is its z, here the z of the first
    // StartArea marker.
    EXPECT_FLOAT_EQ(enViewSet::instance().view(0).transform.m[3][2], -8.0f) << "the camera starts at the StartArea";
    ASSERT_TRUE(enMarkerListRegistry::instance().find(enName("SteamVents")));
    EXPECT_EQ(enMarkerListRegistry::instance().find(enName("SteamVents"))->size(), 3u);
    EXPECT_EQ(enMarkerListRegistry::instance().find(enName("CameraPath"))->size(), 4u);

    // The steam jet's requests become live particles at the particle ticks.
    {
        // The steam jet makes its requests in the game's tick and the renderer turns them into
        // particles in its own, so the game ticks first in each round.
        enParticleRenderer particles;
        for (int i = 0; i < 4; ++i) {
            tick();
            particles.tick();
        }
        EXPECT_GT(particles.system().count(), 0);
    }

    // The debug camera flies forward on the scripted keyboard through the input manager.
    ASSERT_TRUE(wsInputManager::instance().init(1, &keys));
    // A copy, because the view's transform changes during the ticks that follow.
    const enMatrix44 before = enViewSet::instance().view(0).transform;
    keys.setKey(INP_KEY_W, true);
    for (int i = 0; i < 8; ++i) tick();
    // The tick after the release must add no movement, as the expected distance counts only the
    // eight ticks with the key down.
    keys.setKey(INP_KEY_W, false);
    tick();
    const enMatrix44& after = enViewSet::instance().view(0).transform;
    // Forward is against row 2 of the matrix, and eight ticks at speed 0.25 make 2 units. With row
    // 2 at (0, 0, 1) and a start at z -8, the camera would end at z -10.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(after.m[3][axis], before.m[3][axis] - before.m[2][axis] * 8 * 0.25f, 1e-4) << axis;

    // Saved twice, so that the second save keeps the first as its ".bak" copy.
    std::unique_ptr<enXmlNode> sceneNow(enSceneXml::makeTree());
    for (int i = 0; i < 2; ++i) {
        enSceneManager::instance().saveScene(enName("demo"), false);
        game.saveParameterFile(enName("options"), 2, false);
        // The queue is emptied within each pass, so the first save is on disk before the second
        // one turns it into the backup.
        runQueue();
    }
    const std::string scenePath = folder.at("data/pc/scenes/demo.xml"), optionsPath = folder.at("data/pc/config/options.xml");
    const std::string savedScene = readFile(scenePath), savedOptions = readFile(optionsPath);
    // Nothing changes between the two saves, so the backup and the file hold the same bytes. A
    // missing backup would read as an empty string.
    EXPECT_EQ(readFile(scenePath + ".bak"), savedScene);
    EXPECT_EQ(readFile(optionsPath + ".bak"), savedOptions);
    auto sceneBack = parse(savedScene);
    ASSERT_TRUE(sceneBack);
    EXPECT_EQ(text(sceneBack.get()), text(sceneNow.get())) << "the saved scene reads back as the scene in memory";

    auto optionsBack = parse(savedOptions);
    ASSERT_TRUE(optionsBack);
    // The options go into a broker of their own, so the values checked below come from the file
    // and not from the live broker.
    std::unique_ptr<enBroker> values(enGameXml::makeBroker(optionsBack->firstChildNode(), enName("options"), true));
    ASSERT_TRUE(values);
    // makeTree puts the options node below a root, as the saved file does, while
    // enBrokerXml::write gives the node itself. That is why only the expected tree is stepped into
    // with firstChildNode below.
    std::unique_ptr<enXmlNode> expected(enGameXml::makeTree(enName("options"), 2));
    std::unique_ptr<enXmlNode> readBack(enBrokerXml::write(*values, enName("options"), 2));
    EXPECT_EQ(text(readBack.get()), text(expected->firstChildNode()));
    EXPECT_EQ(values->getInt(enName("EnRender/ViewDistScale")), 3);
    EXPECT_TRUE(values->exists(enName("DirectX/Mode/Fullscreen")));
    EXPECT_FALSE(values->exists(enName("Sound/NoSound"))) << "a value without SO is not an option";
}

using sfTest::GameProcess;
using sfTest::hasErrorLine;

namespace {
// Runs the game headless in `folder` with the arguments and waits up to ten seconds for it to end:
// the wait status, or -1 when it was still running (it is then killed).
int exitStatusOf(const std::string& folder, std::vector<std::string> args, std::string& output) {
    // The log has a folder of its own, so it does not land in the folder the game runs in, which
    // may be the project itself.
    sfTest::TempFolder logFolder;
    const std::string log = logFolder.at("game.log");
    const pid_t pid = fork();
    if (pid == 0) {
        // The child leaves with _exit, which skips the test program's exit handlers and the flush
        // of its copied buffers. Codes 120 to 122 mark a failure before the game runs; they are
        // non-zero too, so the test also looks for the game's own line.
        if (chdir(folder.c_str()) != 0) _exit(120);
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(121);
        // Both streams share one open file and so one write position, which keeps them from
        // overwriting each other.
        dup2(fd, 1);
        dup2(fd, 2);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // The pointers refer to the strings in args, this function's own copy, and execv needs the
        // closing null.
        std::vector<char*> argv{const_cast<char*>(SF_GAME_EXE)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(SF_GAME_EXE, argv.data());
        _exit(122);
    }
    int status = -1;
    // A thousand polls 10 ms apart make the ten seconds. With WNOHANG, waitpid returns 0 at once
    // while the child still runs.
    for (int i = 0; i < 1000; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            output = readFile(log);
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The blocking wait after the kill collects the child, so no zombie process remains and the
    // log has stopped growing when it is read.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    output = readFile(log);
    return -1;
}
}  // namespace

TEST(GameExecutable, AStartUpThatFailsEndsWithANonZeroStatus) {
    sfTest::TempFolder empty;
    const struct {
        const char* shows;
        std::string folder;
        std::vector<std::string> args;
        const char* line;
    } rows[] = {
        {"no data folder and no data archive", empty.path(), {"-nosound"}, "no data folder"},
        {"builder mode", SF_SOURCE_DIR, {"-dx", "-nosound"}, "PhysReal isn't double!"},
    };
    for (const auto& row : rows) {
        std::string out;
        const int status = exitStatusOf(row.folder, row.args, out);
        // Checked first, as -1 is no wait status for the macros below. WIFEXITED then rules out an
        // end by a signal, for which the exit code has no meaning.
        ASSERT_NE(status, -1) << row.shows << ": the game did not end\n" << out;
        EXPECT_TRUE(WIFEXITED(status)) << row.shows << "\n" << out;
        EXPECT_NE(WEXITSTATUS(status), 0) << row.shows << ": scripts must see that it did not start\n" << out;
        EXPECT_NE(out.find(row.line), std::string::npos) << row.shows << "\n" << out;
    }
}

TEST(GameExecutable, RunsTheDemoSceneUntilSigtermAndExitsCleanly) {
    sfTest::expectRunsHeadlessUntilSigterm("demo");
}

TEST(GameExecutable, DrawsTheDemoOffScreenAndTellsTheRendererTheSceneFile) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    GameProcess game("demo", true);
    std::string out;
    // Waits at most about ten seconds, 100 rounds of 100 ms, and stops once the message shows up.
    for (int i = 0; i < 100 && out.find("has been loaded") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        out = game.output();
    }
    ASSERT_TRUE(game.running()) << out;
    const int status = game.stop(SIGTERM);
    ASSERT_NE(status, -1) << "the game did not end on SIGTERM";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.output();
    // Read again after the game has ended, when its buffered output has reached the file.
    out = game.output();
    // The scene file's full path as the engine names files: data paths with "\\" separators.
    const std::string scene = std::string(SF_SOURCE_DIR) + "\\data\\pc\\scenes\\demo.xml";
    // The brackets and the newline are part of the match, so the path has to be complete at both
    // ends.
    EXPECT_NE(out.find("Hardware was informed that scene [" + scene + "] has been loaded\n"), std::string::npos) << out;
    EXPECT_NE(out.find("OpenGL"), std::string::npos) << "the adapter report names the GL driver\n" << out;
    EXPECT_FALSE(hasErrorLine(out)) << out;
}

TEST(GameExecutable, RunsTheFiguresSceneHeadlessWithoutAnErrorLine) {
    const std::string out = sfTest::expectRunsHeadlessUntilSigterm("figures");
    EXPECT_EQ(out.find("Parse error"), std::string::npos) << out;
}

TEST(GameExecutable, MissingSceneIsNamedAndTheGameRunsUntilSigint) {
    GameProcess game("NoSuchScene");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(game.running()) << "the game keeps running without its scene";
    const int status = game.stop(SIGINT);
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << game.output();
    const std::string out = game.output();
    // The scene is asked for as NoSuchScene, but the file name in the output is in lower case.
    EXPECT_NE(out.find("nosuchscene.xml"), std::string::npos) << out;
}

TEST(GameExecutable, LoadsTheSampleTrackHeadlessReadingTheTrackOnce) {
    GameProcess game("sampletrack");
    std::string out;
    // Its output goes to a file and may stay buffered until it exits: wait a while at most.
    for (int i = 0; i < 60 && out.find("solar light loaded: ") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        out = game.output();
    }
    // A second read of the track would print its sun again: give it a while.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_TRUE(game.running()) << game.output();
    const int status = game.stop(SIGTERM);
    ASSERT_NE(status, -1) << "the game did not end on SIGTERM";
    out = game.output();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    size_t suns = 0;
    // Resumes the search one past each hit and so counts the lines; a track read twice would give
    // 2.
    for (size_t at = out.find("solar light loaded: "); at != std::string::npos; at = out.find("solar light loaded: ", at + 1)) ++suns;
    EXPECT_EQ(suns, 1u) << out;
    // The line carries the direction the track's light node publishes; a zero vector would mean none.
    EXPECT_EQ(out.find("solar light loaded: dir(0.00, 0.00, 0.00)"), std::string::npos) << out;
    EXPECT_FALSE(hasErrorLine(out)) << out;
}
