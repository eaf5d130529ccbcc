// The developer menus: the builder's tree and levels, the path rules of the file commands, the bar's
// items and marks, the model viewer's, animation mixer's and viewer's entities, and the commands run
// end to end on a copy of data/ through the scripted UI, drawn off screen with the post-effects on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/wsApp.h"
#include "tests/support/archiveWriter.h"
#include "tools/aiEditBoneAnimation.h"
#include "tools/aiViewerShell.h"
#include "tools/wsAnimationMixer.h"
#include "engine/model/enAnimationSet.h"
#include "app/wsDisplayWindow.h"
#include "app/ui/wsFileDialog.h"
#include "app/wsMainCmd.h"
#include "app/wsMainMenu.h"
#include "app/ui/wsMenuBuilder.h"
#include "app/ui/wsUiBackend.h"
#include "app/ui/wsWindow.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/camera/aiRotateCamera.h"
#include "engine/camera/enCameraHooks.h"
#include "engine/core/aiTestCamera.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enSceneManager.h"
#include "engine/core/enView.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelServices.h"
#include "engine/model/enResourceManager.h"
#include "engine/render/enPostEffects.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enResourceServices.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/ui/enUIHooks.h"
#include "game/control/wsInputManager.h"
#include "engine/core/enInputManager.h"
#include "game/gaGameHooks.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/sceneRig.h"
#include "tests/support/gameProcess.h"
#include "tests/support/tempFolder.h"
#include "engine/core/enMarkerList.h"
#include "engine/data/enFile.h"
#include "tools/wsEggEditor.h"
#include "tools/wsMarkerEditor.h"
#include "tools/wsParticleEditor.h"
#include "engine/render/enParticleRecords.h"

namespace {

// The level counts the open submenus, with 0 for the bar itself. Both ends are held: closing at
// the bar changes nothing, and opening beyond nine is refused without an error, so the items that
// follow land in the deepest open submenu.
TEST(wsMenuBuilder, NineLevelsAtMostAndEndingAtTheBarStaysThere) {
    wsWindow window;
    wsMenuBuilder m;
    m.begin(window);
    m.endSubMenu();
    EXPECT_EQ(m.level(), 0) << "endSubMenu at the bar stays at the bar";
    // L0 to L8 open levels 1 to 9, and L9, L10 and L11 are refused. The second argument is false
    // for L3 alone, which greys that submenu.
    for (int i = 0; i < 12; ++i) m.beginSubMenu(("L" + std::to_string(i)).c_str(), i != 3);
    EXPECT_EQ(m.level(), 9) << "a tenth level is not opened";
    m.addCheckItem(7, "Deep", false, true);
    m.attach();
    ASSERT_TRUE(window.menu());
    const wsMenuItem* deep = window.menu()->find("L0/L1/L2/L3/L4/L5/L6/L7/L8/Deep");
    ASSERT_TRUE(deep) << "items after the refused levels go into the ninth";
    EXPECT_TRUE(deep->checkable && deep->checked && !deep->enabled);
    EXPECT_FALSE(window.menu()->find("L0/L1/L2/L3")->enabled) << "a submenu greyed by its flag";
    EXPECT_EQ(window.menu()->findId(7), deep);

    // A second builder on the same window drops the finished tree at begin, and the window has no
    // menu until the next attach. The pointer deep belongs to the dropped tree and must not be
    // used from here on.
    wsMenuBuilder again;
    again.begin(window);
    EXPECT_EQ(window.menu(), nullptr) << "begin drops the window's menu";
}

// The whole path is lowered and its slashes turned, then the name is what lies between the last
// folder of that name and the last place of the extension. "/Tmp/Data/PC/Config/Race.XML" becomes
// "\\tmp\\data\\pc\\config\\race.xml", which leaves "race.xml" after the folder and "race" after
// the cut.
TEST(wsMainMenu, ChosenPathsAreLoweredWithBackslashesAndCutAtTheirExtension) {
    // The opening commands search for ".xml" and require it; the saving ones cut at the last dot
    // and also take a name without one. A refusal answers 0 when the folder is not in the path and
    // 1 when the required extension is not.
    const struct {
        const char* shows;
        const char* chosen;
        const char* folder;
        const char* cut;
        bool required;
        bool ok;
        int error;
        const char* name;
    } cases[] = {
        {"forward slashes and capitals", "/Tmp/Data/PC/Config/Race.XML", "config\\", ".xml", true, true, 0, "race"},
        {"the last folder of that name counts", "c:\\config\\x\\config\\Mine.xml", "config\\", ".xml", true, true, 0, "mine"},
        {"the last .xml counts", "data/config/a.xml.xml", "config\\", ".xml", true, true, 0, "a.xml"},
        {"outside any config folder", "/tmp/elsewhere/race.xml", "config\\", ".xml", true, false, 0, ""},
        {"open wants .xml", "/data/pc/config/race.txt", "config\\", ".xml", true, false, 1, ""},
        {"save cuts at its last dot", "/data/pc/scenes/Track.v2.xml", "scenes\\", ".", false, true, 0, "track.v2"},
        {"save without extension keeps the name", "/data/pc/scenes/track", "scenes\\", ".", false, true, 0, "track"},
    };
    // error starts at -1, which no row expects, so a refusal that leaves it unset fails. For
    // accepted paths only the name is compared.
    for (const auto& c : cases) {
        std::string name;
        int error = -1;
        EXPECT_EQ(wsMainMenu::nameInFolder(c.chosen, c.folder, c.cut, c.required, name, error), c.ok) << c.shows;
        if (c.ok) EXPECT_EQ(name, c.name) << c.shows;
        else EXPECT_EQ(error, c.error) << c.shows;
    }
}

// The list's order decides, not the order in the path: ".wav" is looked for first and cut, and
// ".mid" then stays in the name. The match heeds case, since "a.MP3" passes over ".mp3" and is cut
// by ".MP3".
TEST(wsMainCmd, MediaNamesFollowTheirFolderAndLoseTheFirstExtensionFound) {
    std::string out;
    EXPECT_TRUE(wsMediaName("c:\\game\\audio\\music\\track.mid.wav", "audio\\", {".wav", ".mid"}, out));
    EXPECT_EQ(out, "music\\track.mid") << "the first extension in the list that occurs, cut at its last place";
    EXPECT_TRUE(wsMediaName("x\\audio\\a.MP3", "audio\\", {".wav", ".mp3", ".MP3"}, out));
    EXPECT_EQ(out, "a");
    EXPECT_FALSE(wsMediaName("x\\sounds\\a.wav", "audio\\", {".wav"}, out)) << "outside the folder nothing plays";
}

// Unlike the scene and profile names, the model's name begins after the first "graphics\\" and
// keeps its case. So "x\\graphics\\a\\graphics\\b.gxm.gxm" gives "a\\graphics\\b.gxm", with only
// the last extension taken off. The test pins the match of folder and extension to lower case.
TEST(wsMainCmd, ModelPathsNameTheModelAfterTheGraphicsFolder) {
    const struct {
        const char* shows;
        const char* path;
        bool ok;
        const char* name;
    } cases[] = {
        {"a source model", "c:\\game\\data\\pc\\graphics\\cars\\red.gxm", true, "cars\\red"},
        {"a built model", "\\tmp\\data\\all\\graphics\\demo\\crate.dx", true, "demo\\crate"},
        {"the first folder and the last extension", "x\\graphics\\a\\graphics\\b.gxm.gxm", true, "a\\graphics\\b.gxm"},
        {"the folder's case matters", "x\\Graphics\\demo\\crate.dx", false, ""},
        {"the extension's case matters", "x\\graphics\\demo\\crate.GXM", false, ""},
        {"another extension", "x\\graphics\\demo\\crate.xml", false, ""},
        {"a built model's extension only at the end", "x\\graphics\\demo\\crate.dxt", false, ""},
        {"no graphics folder", "x\\scenes\\demo.gxm", false, ""},
    };
    for (const auto& c : cases) {
        std::string name;
        EXPECT_EQ(wsMainCmdViewModel::modelName(c.path, name), c.ok) << c.shows;
        if (c.ok) {
            EXPECT_EQ(name, c.name) << c.shows;
        }
    }
}

// The rows fit a distance of 1.2 times the radius, at least 1.2, and a zoom step of a twentieth of
// it, at least 0.2. A radius of 10 gives 12 and 0.5; 0.25 would give 0.3 and 0.0125, so both are
// raised; 2 gives 2.4, but its step of 0.1 is raised to 0.2.
TEST(wsMainCmd, TheOrbitCameraStandsOffByTheModelsRadius) {
    const struct {
        const char* shows;
        bool hasRadius;
        float radius, distance, zoom;
    } cases[] = {
        {"no radius counts as 5", false, 0.0f, 6.0f, 0.25f},
        {"a large model", true, 10.0f, 12.0f, 0.5f},
        {"a small one is seen from at least 1.2 with steps of 0.2", true, 0.25f, 1.2f, 0.2f},
        {"between", true, 2.0f, 2.4f, 0.2f},
    };
    for (const auto& c : cases) {
        float distance = 0, zoom = 0;
        wsMainCmdViewModel::orbitFor(c.hasRadius, c.radius, distance, zoom);
        EXPECT_FLOAT_EQ(distance, c.distance) << c.shows;
        EXPECT_FLOAT_EQ(zoom, c.zoom) << c.shows;
    }
}

TEST(wsFileDialog, TheChosenPathHasBackslashesBetweenItsFolders) {
    wsScriptedUi ui;
    wsUiBackend::install(&ui);
    // The scripted UI answers file dialogs from this queue, so the answer is pushed before the
    // dialog is opened. An entry without a value stands for a cancelled dialog.
    ui.fileAnswers.push_back(std::string("/tmp/data/all/audio/music/a.mp3"));
    wsFileDialog d;
    ASSERT_TRUE(d.chooseOpen(nullptr));
    EXPECT_EQ(d.file(), "\\tmp\\data\\all\\audio\\music\\a.mp3") << "so that the media commands find \"audio\\\"";
    wsUiBackend::install(nullptr);
}

// The engine in-process on a temporary copy of data/, the file dialogs and boxes answered by a
// script; drawn by the recording device, or off screen by OpenGL with the post-effects chain on.
class MenuEngine : public ::testing::Test {
protected:
    // The flag picks the device for a whole fixture class: the recording one by default, OpenGL in
    // MenuEndToEnd. SetUp reads it to choose the factory and the options, and pick() reads it to
    // decide whether to draw.
    explicit MenuEngine(bool gl = false) : gl(gl) {}
    // Brings the engine up step by step: the data copy, the platform and paths, the hooks, the
    // render system, then settings, device and game. Each step relies on those before it, and the
    // last lines check that the "demo" scene has really become the current one before a test
    // begins.
    void SetUp() override {
        if (gl) {
            std::string why;
            if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        }
        // The tests save scenes, profiles and archives, so they work on a copy in a temporary
        // folder and the source tree's data/ stays as it is.
        std::filesystem::copy(std::string(SF_SOURCE_DIR) + "/data", folder.at("data"), std::filesystem::copy_options::recursive);
        if (gl) {
            // The player's options turn the chain on, in 32-bit colour, as the display reads them at start.
            const std::string options = pc("config/options.xml");
            std::ifstream in(options);
            std::stringstream text;
            text << in.rdbuf();
            in.close();
            std::string xml = text.str();
            // The two values go in just before the closing tag, so they become the last entries of
            // the options' Broker element. The search includes the tag's indentation of two
            // spaces, and the ASSERT stops the test if the file is laid out in another way.
            const size_t at = xml.find("  </Broker>");
            ASSERT_NE(at, std::string::npos);
            xml.insert(at, "    <V N=\"DirectX/Options/PostFX\" T=\"B\" V=\"T\" SO=\"T\" SPS=\"F\"/>\n"
                           "    <V N=\"DirectX/Mode/Depth\" T=\"I\" V=\"32\" SO=\"T\" SPS=\"F\"/>\n");
            // The stream is a temporary that closes at the end of this statement, so the file is
            // complete before loadSettings reads it further down.
            std::ofstream(options, std::ios::trunc) << xml;
        }
        wsPlatform::install(&platform);
        wsUiBackend::install(&ui);
        paths = std::make_unique<enPathManager>(folder.path().c_str());
        enPathManager::setInstance(paths.get());
        enPhysicsHooks::install();
        enUIHooks::install();
        enCameraHooks::install();
        enGame::setFiles(&enDataFiles::instance());
        enGame::setHooks(&gaGameHooks::instance());
        gaGameHooks::instance().setStartTokens("-loadscene", "demo");
        enRenderSystem::destroy();  // made again below with the device and the models of this test
        gfxSetSystemFactory(gl ? makeGl : makeRecording);
        enRendererInstall();
        enModelsInstall();
        enGame& game = enGame::instance();
        testing::internal::CaptureStdout();
        // The settings are loaded before readSettings, so that the display modes read the values
        // from the options file, the two inserted ones included.
        game.loadSettings();
        enRenderSystem& rs = enRenderSystem::instance();
        rs.displayModes->readSettings();
        const bool started = rs.startDevice(WS_NO_WINDOW);
        const bool initialised = game.init();
        if (initialised) game.start();
        // The start scene is loaded through the file request queue, which tick() processes once
        // each time, so it takes several ticks to arrive. The last ASSERT of SetUp fails if four
        // are not enough.
        for (int i = 0; i < 4; ++i) tick();
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started && initialised) << out;
        ASSERT_EQ(enSceneManager::instance().currentScene, enName("demo")) << out;
    }
    void TearDown() override {
        // SetUp skips before it installs anything, so after a skip there is nothing to undo here.
        if (IsSkipped()) return;
        wsInputManager::instance().release();
        enInputManager::instance().resetToDefaults();
        gaGameHooks::instance().setStartTokens("", "");
        // The game and its entities go first, and the file queue is run empty while the paths and
        // the render system still stand. Only then is the render system destroyed and are the
        // process-wide pointers to this fixture's members set back to null, before those members
        // are destroyed.
        enGame::instance().reset();
        enEggManager::instance().update();
        runQueue();
        enRenderSystem::destroy();
        enRenderSystem::setResourceMaker(nullptr);
        enResourceServices::install(nullptr);
        enModelCache::setReader(nullptr);
        gfxSetSystemFactory(nullptr);
        enGame::setHooks(nullptr);
        enGame::setFiles(nullptr);
        enPathManager::setInstance(nullptr);
        wsUiBackend::install(nullptr);
        wsPlatform::install(nullptr);
    }
    static gfxSystem* makeGl() { return new gfxGlSystem(); }
    static gfxSystem* makeRecording() { return new gfxRecordingSystem({testAdapter()}); }
    // Processes until neither loads nor saves are waiting, so a caller may read the written files
    // or destroy the services afterwards. The finished requests are deleted last, once nothing is
    // left to process.
    void runQueue() {
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
    }
    // One pass of the game without drawing: begin, update and end in that order, then one round of
    // the file queue. What a step asks to load can therefore be seen by the next tick at the
    // earliest.
    void tick() {
        enGame::instance().stepBegin();
        enGame::instance().stepUpdate();
        enGame::instance().stepEnd();
        enFileRequestQueue::instance().process();
    }
    /// Queues the command with an optional file answer and runs it as the main loop does; on OpenGL
    /// a frame is drawn after each tick.
    void pick(int id, const char* file = nullptr) {
        // The command and its file answer are both queued before the commands run, because the
        // dialog takes its answer while the command is running. A null file queues no answer at
        // all, so a test that wants a cancelled dialog pushes an empty entry itself.
        ui.commands.push_back(id);
        if (file) ui.fileAnswers.push_back(std::string(file));
        wsApp::instance().runPickedCommands();
        for (int i = 0; i < 4; ++i) {
            tick();
            if (gl) display.render(1.0f);
        }
        runQueue();
    }
    /// One more frame's back buffer as 0x00RRGGBB, kept as a PNG.
    static std::vector<uint32_t> lastFrame(const char* picture) {
        // The folder in which the test program was started is asked for, so the pictures land in
        // one place even if the current folder has changed since.
        const std::string dir = ::testing::UnitTest::GetInstance()->original_working_dir();
        std::vector<uint32_t> px = sfSceneRig::drawFrame(dir + "/test-output/" + picture);
        EXPECT_EQ(px.size(), size_t(640 * 480)) << "the frame was read back";
        // If the frame could not be read back, the EXPECT above has already failed the test. The
        // resize then gives callers a full frame, so their fixed pixel positions stay within the
        // vector.
        px.resize(640 * 480);
        return px;
    }
    // Counts the pixels that are not the clear colour 0 in a rectangle whose x1 and y1 lie outside
    // it. It does not clip, so callers stay within 640 by 480.
    static int lit(const std::vector<uint32_t>& px, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += px[size_t(y) * 640 + size_t(x)] != 0;
        return n;
    }
    /// The crate's place comes from physics; stand in for it with a place before the start camera.
    static void placeCrate() {
        enMatrix44 place = enMatrix44::identity();
        // Row 3 of the matrix holds the translation, here (4, 0.5, -12). The value lives in the
        // broker, and the scene test sets it again after a reload before it compares frames.
        place.m[3][0] = 4.0f, place.m[3][1] = 0.5f, place.m[3][2] = -12.0f;
        enBroker::instance().setMatrix(enName("Physics/Crate/Transform"), &place.m[0][0]);
    }
    const wsMenuItem* item(const char* path) {
        // Looks the item up anew at each call, since a rebuilt bar has new items and a kept
        // pointer would belong to the dropped one. Answers null both when there is no bar and when
        // the path names nothing.
        const wsMenuItem* bar = wsApp::instance().mainWindow().menu();
        return bar ? bar->find(path) : nullptr;
    }
    std::string pc(const char* relative) { return folder.at(std::string("data/pc/") + relative); }
    /// Runs the game headless in the folder on the scene for three seconds, ends it with SIGTERM and
    /// answers what it printed.
    static std::string runGameIn(const std::string& where, const char* scene) {
        // The log goes into a folder of its own, so the folder the game runs in holds nothing but
        // what the test put there.
        sfTest::TempFolder logs;
        const std::string log = logs.at("game.log");
        // The child only changes folder, sends both output streams to the log and becomes the
        // game. If a step fails it leaves with _exit, which skips the exit handlers and stream
        // flushing it shares with the test program. Callers judge the run by the log's text alone.
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(where.c_str()) != 0) _exit(120);
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(121);
            dup2(fd, 1);
            dup2(fd, 2);
            // Without these two variables the game finds no X11 or Wayland display to open a
            // window on.
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            execl(SF_GAME_EXE, SF_GAME_EXE, "-loadscene", scene, "-nosound", static_cast<char*>(nullptr));
            _exit(122);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        // After SIGTERM the loop looks for the child's end every 10 milliseconds, up to 1000
        // times, so it waits about 10 seconds at most. The log is read after that, when the game
        // has had its time to write its last lines.
        kill(pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 1000 && waitpid(pid, &status, WNOHANG) != pid; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return sfTest::readWholeFile(log);
    }
    std::string all(const char* relative) { return folder.at(std::string("data/all/") + relative); }
    /// Every entity on the tick lists.
    static std::vector<enEgg*> entities() {
        std::vector<enEgg*> out;
        enEggManager& eggs = enEggManager::instance();
        // Walks tick lists 0 to 6 and leaves out the entities already marked dead. The order is
        // list by list, so two results can be compared directly to tell whether a command left the
        // scene alone.
        for (int p = 0; p < 7; ++p)
            for (enEgg* e = eggs.tickList(p).front(); e; e = eggs.tickList(p).next(e))
                if (!e->isDead()) out.push_back(e);
        return out;
    }

    bool gl;
    // The platform, the scripted UI and the path manager are handed to process-wide holders as
    // plain pointers, so the fixture keeps them until TearDown has taken each one out.
    wsScriptedPlatform platform;
    wsScriptedUi ui;
    sfTest::TempFolder folder;
    std::unique_ptr<enPathManager> paths;
    wsDisplayWindow display;
};

// The same engine drawn by OpenGL with the post-effects on, for tests that judge pixels. They are
// skipped where no off-screen context can be made.
class MenuEndToEnd : public MenuEngine {
protected:
    MenuEndToEnd() : MenuEngine(true) {}
};

// The ids checked here are the numbers the other tests give to pick(), such as 16 for Exit. Items
// are found by their exact texts, with the & of the shortcut letter and the spelling of the menu,
// so changing a label changes its path here as well.
TEST_F(MenuEngine, TheBarHoldsEveryMenuWithItsGreyingAndMarks) {
    wsMainMenu& menu = wsApp::instance().mainMenu();
    menu.build();
    const wsMenuItem* bar = wsApp::instance().mainWindow().menu();
    ASSERT_TRUE(bar);
    std::vector<std::string> tops;
    for (const auto& c : bar->children) tops.push_back(c->text);
    EXPECT_EQ(tops, (std::vector<std::string>{"&Game", "&Scene", "&View", "&Engine", "&Hardware", "&Builder", "&Biped Animation", "&Viewer"}));
    ASSERT_TRUE(item("&Game/&Dump/&Particles"));
    EXPECT_FALSE(item("&Game/&Dump/&Particles")->enabled);
    EXPECT_EQ(item("&Game/E&xit")->id, 16);
    EXPECT_EQ(item("&Scene/&Dump/&Entitites")->id, 13);
    EXPECT_EQ(item("&Hardware/&Audio/Sound &Enabled")->id, 5);
    EXPECT_EQ(bar->find("&Game")->children.size(), 15u) << "items and separators in their order";
    // The mark is compared with the broker's value and not with a fixed one, so the test holds
    // whatever the settings file says.
    EXPECT_EQ(item("&Scene/Hatch On Load")->checked, enBroker::instance().getBool(enName("Scene/HatchEggsOnLoad")));
}

// The refused choices come first, while the demo scene is still there to be compared with. Each
// must leave the same entities in the same order. The accepted ones then reset the engine, which
// is why the walker has gone when the crate is shown.
TEST_F(MenuEngine, ViewModelShowsTheChosenModelAloneUnderItsCameraAndRefusesWhatItCannotShow) {
    const std::vector<enEgg*> demo = entities();
    ASSERT_TRUE(enEggManager::instance().findByName(enName("Crate")));
    // A path without a value is a cancelled dialog, which prints nothing. The other rows give a
    // part of the one line that must be printed.
    const struct {
        const char* shows;
        int id;
        std::optional<std::string> path;
        const char* line;  // the one line printed; null: none
    } refused[] = {
        {"cancelled", 26, std::nullopt, nullptr},
        {"a folder in another case", 26, all("Graphics/demo/crate.dx"), "wsMainCmdViewModel: ["},
        {"not a model", 27, all("graphics/demo/crate.dxt"), "is not a model file in a graphics folder"},
        {"a model file that is not there", 26, all("graphics/demo/nothing.gxm"),
         "wsMainCmdViewModel: cannot read the model [demo\\nothing]; nothing changed"},
    };
    for (const auto& r : refused) {
        // The answer is pushed here and not passed to pick(), because a cancelled dialog needs an
        // empty entry in the queue while a null file would queue none.
        ui.fileAnswers.push_back(r.path);
        testing::internal::CaptureStdout();
        pick(r.id);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(entities(), demo) << r.shows << ": the scene is left as it was";
        if (r.line) {
            EXPECT_NE(out.find(r.line), std::string::npos) << r.shows << ": " << out;
            EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << r.shows << ": " << out;
        } else {
            EXPECT_EQ(out, "") << r.shows;
        }
    }
    ASSERT_FALSE(ui.dialogs.empty());
    EXPECT_EQ(ui.dialogs[0].title, "View Model");
    EXPECT_EQ(ui.dialogs[0].firstPattern, "*.gxm");
    EXPECT_EQ(ui.dialogs[0].initialFolder, std::string(paths->sceneDataPath()) + "pc\\graphics\\");

    // Orbit: the walker figure alone at the origin, the camera standing off by its radius.
    pick(26, all("graphics/figures/walker.gxm").c_str());
    EXPECT_FALSE(enEggManager::instance().findByName(enName("Crate"))) << "the engine was reset";
    std::vector<enEgg*> now = entities();
    // The camera is a behaviour in slot 3 of the shown entity and not an entity of its own, so a
    // single entity holds both the model and its view.
    ASSERT_EQ(now.size(), 1u);
    enEgg* shown = now[0];
    EXPECT_EQ(shown->collisionMask, 0xFFFFFFFFu);
    EXPECT_STREQ(shown->part3d()->model().getName(), "figures\\walker");
    EXPECT_EQ(shown->part3d()->transform.row(3).x, 0.0f);
    auto* record = dynamic_cast<wsModelViewRecord*>(shown->part3d()->drawRecord());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->model, enName("figures\\walker"));
    EXPECT_EQ(record->value, 0.05f);
    auto* orbit = dynamic_cast<aiOrbitCamera*>(shown->behaviour(3));
    ASSERT_TRUE(orbit);
    const enModel* walker = enModelServices::instance().manager()->models().get(shown->part3d()->model());
    ASSERT_TRUE(walker && walker->bounds);
    float distance = 0, zoom = 0;
    // The expected values come from the same function the command uses, fed with the radius of the
    // loaded model. What is tested here is that the real radius reaches the camera; the function's
    // numbers have their own test above.
    wsMainCmdViewModel::orbitFor(true, walker->bounds->radius, distance, zoom);
    EXPECT_EQ(orbit->distance, distance);
    EXPECT_EQ(orbit->zoomSpeed, zoom);
    EXPECT_EQ(orbit->speed, 0.01f);
    // Row 3 of the view's transform is the eye's place. Its height equals the orbit distance, as
    // the model stands at the origin and the camera looks straight down.
    const enVector3 eye = enViewSet::instance().view(0).transform.row(3);
    EXPECT_NEAR(eye.y, distance, 1e-4f) << "the camera ran: it looks down from its distance";

    // Fly: the crate under the test camera; the walker went with the reset.
    pick(27, all("graphics/demo/crate.dx").c_str());
    now = entities();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_STREQ(now[0]->part3d()->model().getName(), "demo\\crate");
    auto* fly = dynamic_cast<aiTestCamera*>(now[0]->behaviour(3));
    ASSERT_TRUE(fly);
    EXPECT_EQ(fly->speed, 0.01f);
    EXPECT_EQ(wsMainCmdHistory::instance().commands().back()->name(), std::string("wsMainCmdViewModel"));
}

// The cases run one after the other in one engine, so the second also shows that the first one's
// entity is gone: a single entity may be left once the text lines are set aside.
TEST_F(MenuEngine, TheAnimationAndViewerCommandsResetTheEngineAndBuildTheirToolEntity) {
    const struct {
        int id;
        const char* entity;
        int8_t drawPriority;
        bool figure;
    } cases[] = {
        {47, "AnimationMixer_Entity", 1, true},
        {49, "Viewer_NotifyOutput", 0, false},
    };
    for (const auto& c : cases) {
        pick(c.id);
        EXPECT_FALSE(enEggManager::instance().findByName(enName("Crate"))) << c.entity << ": the engine was reset";
        std::vector<enEgg*> now = entities();
        std::erase_if(now, [](enEgg* e) { return e->name() == enName("Menu_TextDisp"); });  // the viewer's text lines
        ASSERT_EQ(now.size(), 1u) << c.entity;
        enEgg* e = now[0];
        EXPECT_EQ(e->name(), enName(c.entity));
        EXPECT_EQ(e->drawPriority, c.drawPriority) << c.entity;
        EXPECT_TRUE(e->part3d()->flags3d & EN3D_VISIBLE) << c.entity;
        EXPECT_EQ(e->part3d()->transform.row(1).y, 1.0f) << c.entity;
        EXPECT_EQ(e->part3d()->transform.row(3).x, 0.0f) << c.entity;
        if (c.figure) {
            EXPECT_TRUE(dynamic_cast<aiEditBoneAnimation*>(e->behaviour(0)));
            EXPECT_STREQ(e->part3d()->model().getName(), "figures\\walker");
            EXPECT_STREQ(e->part3d()->animationSet().getName(), "drivers\\anims\\turnleft");
            auto* channels = dynamic_cast<enAnimChannelSet*>(e->part3d()->animationObject());
            ASSERT_TRUE(channels);
            // The channel set has to know the part that owns it, and its channels the set they
            // belong to. Both links are checked, since the entity is put together by the command.
            EXPECT_EQ(channels->owner, e->part3d());
            EXPECT_EQ(channels->channels[0].set, channels);
            auto* camera = dynamic_cast<aiTestCamera*>(e->behaviour(3));
            ASSERT_TRUE(camera);
            EXPECT_EQ(camera->speed, 0.55f);
        } else {
            EXPECT_TRUE(dynamic_cast<aiViewerShell*>(e->behaviour(0)));
            EXPECT_TRUE(e->part3d()->model().isEmpty());
            EXPECT_EQ(e->behaviour(3), nullptr);
        }
    }
}

TEST_F(MenuEngine, TheViewerAddsTheCarCyclesItsLodAndKeepsASlotAndTheMixerPlaysALayerAtTwiceTheSpeed) {
    // The list of models comes with this file, so it is copied before the viewer is started. Its
    // four entries are what the ASSERT on the list counts.
    std::filesystem::copy_file(std::string(SF_SOURCE_DIR) + "/model.cfg", folder.at("model.cfg"));
    pick(49);
    enEgg* shellEgg = enEggManager::instance().findByName(enName("Viewer_NotifyOutput"));
    ASSERT_TRUE(shellEgg);
    auto* viewer = dynamic_cast<aiViewerShell*>(shellEgg->behaviour(0));
    ASSERT_TRUE(viewer);
    ASSERT_EQ(viewer->modelList().size(), 4u) << "car, course, crate, figure";
    EXPECT_EQ(viewer->modelList()[0], "vehicles\\samplecar\\car");
    EXPECT_NE(viewer->modelList()[1].find("course"), std::string::npos);
    viewer->choose(aiViewerShell::ADD_FIRST);
    ASSERT_EQ(viewer->models().size(), 1u);
    const std::vector<std::string>& textures = viewer->textures();
    EXPECT_NE(std::find(textures.begin(), textures.end(), "vehicles\\samplecar\\paint"), textures.end()) << "the car's paint is listed";
    const std::vector<std::string>& labels = viewer->switchLabels();
    // rfind with position 0 can only match at the very start, so this finds the first label that
    // begins with "LOD (". Its index in the labels is also the offset from SWITCH_FIRST used to
    // choose it.
    const auto lod = std::find_if(labels.begin(), labels.end(), [](const std::string& l) { return l.rfind("LOD (", 0) == 0; });
    ASSERT_NE(lod, labels.end()) << "the car's switch nodes are listed";
    const int node = int(lod - labels.begin());
    en3d* car = viewer->models()[0].egg.get()->part3d();
    en3dSwitch* sw = car->findSwitch(enName("LOD"));
    ASSERT_TRUE(sw && sw->entry);
    const int cases = sw->entry->choiceCount;
    ASSERT_GE(cases, 1);
    std::vector<int> seen;
    // The switch has its choices and the state 0, so choiceCount + 1 steps lead once around. With
    // three choices, four steps starting at 1 visit the other three states and end at 1 again,
    // with 0 seen exactly once.
    for (int i = 0; i <= cases; ++i) {
        viewer->choose(aiViewerShell::SWITCH_FIRST + node);
        seen.push_back(car->findSwitch(enName("LOD"))->state);
    }
    EXPECT_EQ(seen.back(), 1) << "through 0 and back to where it started";
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 1);
    for (int i = 0; i < 30; ++i) tick();
    EXPECT_NE(viewer->message(), "CANT FIND SELECTED MODELS METRICS") << "the car's size is read";

    // The lock is switched on before saving so that the slot holds a value which a newly added
    // model would not show. Removing the model before loading makes sure that what is checked
    // afterwards came from the file. Slot 1 of the menu is number 0 in the file name.
    viewer->choose(aiViewerShell::TOGGLE_VISIBILITY_LOCK);
    viewer->choose(aiViewerShell::SAVE_SLOT_1);
    EXPECT_EQ(viewer->message(), "CONFIG SAVED OK");
    ASSERT_TRUE(std::filesystem::exists(folder.at("viewcfg0.DAT")));
    viewer->choose(aiViewerShell::REMOVE_FIRST);
    viewer->choose(aiViewerShell::LOAD_SLOT_1);
    EXPECT_EQ(viewer->message(), "CONFIG LOADED OK");
    ASSERT_EQ(viewer->models().size(), 1u);
    EXPECT_TRUE(viewer->models()[0].visibilityLocked);
    EXPECT_EQ(viewer->selected(), 0);
    for (int i = 0; i < 4; ++i) tick();
    EXPECT_TRUE(enEggManager::instance().findByName(enName("vehicles\\samplecar\\car")));

    // The mixer on the figure: a layer of the turn set at "2x" moves twice a tick's step.
    pick(47);
    pick(48);
    wsAnimationMixer& mixer = wsApp::instance().animationMixer();
    ASSERT_TRUE(mixer.isOpen());
    ASSERT_GE(mixer.combo(0).count(), 4u) << "three animations or more";
    mixer.chooseEntry(wsAnimationMixer::LAYER_COMBO, 1);
    mixer.moveSlider(0, 50);
    mixer.chooseEntry(wsAnimationMixer::SPEED_COMBO, 3);
    char text[16];
    int32_t n = 0;
    // combo() counts the layer combos first, 0 to 3, so number 4 is the first speed combo. The
    // text is read back to make sure that entry 3, chosen above, is the one for double speed.
    ASSERT_TRUE(mixer.combo(4).getEntryText(3, n, text, sizeof text));
    EXPECT_STREQ(text, "2x");
    enAnimChannelSet* channels = mixer.channels();
    ASSERT_TRUE(channels && channels->channels[0].enabled);
    const enAnimationSet* set = mixer.entity()->part3d()->getAnimationSetObject();
    ASSERT_TRUE(set && set->animations);
    const int32_t at = set->animations->indexOf(channels->channels[0].animation);
    ASSERT_GE(at, 0);
    // stepPerTick gives the animation's advance at normal speed. The layer's time is read just
    // before and after a single tick, and at "2x" the difference has to be twice that step.
    const float step = set->animations->entries[size_t(at)].stepPerTick();
    const float before = channels->channels[0].time;
    tick();
    EXPECT_FLOAT_EQ(channels->channels[0].time - before, 2.0f * step);
    mixer.close();
}

TEST_F(MenuEndToEnd, TheViewerSpinsTheCarUnderItsMenuOfWhiteAndGreyLines) {
    std::filesystem::copy_file(std::string(SF_SOURCE_DIR) + "/model.cfg", folder.at("model.cfg"));
    pick(49);
    enEgg* shellEgg = enEggManager::instance().findByName(enName("Viewer_NotifyOutput"));
    ASSERT_TRUE(shellEgg);
    auto* viewer = dynamic_cast<aiViewerShell*>(shellEgg->behaviour(0));
    ASSERT_TRUE(viewer);
    viewer->choose(aiViewerShell::ADD_FIRST);
    viewer->choose(aiViewerShell::AUTOSPIN);
    viewer->setMenuOpen(true);
    viewer->openEntry(aiViewerShell::CAMERA);
    // pick(0) runs no command but ticks and draws four times, so the loop gives the viewer 48
    // ticks to settle before the picture is taken.
    for (int i = 0; i < 12; ++i) pick(0);  // the camera closes in and the messages run out
    ASSERT_EQ(viewer->cameraMode(), 0);
    const std::vector<uint32_t> px = lastFrame("viewer_autospin.png");
    EXPECT_NE(px[240 * 640 + 320], 0u) << "the car's body at the middle of the frame";
    EXPECT_GT(lit(px, 220, 160, 420, 320), 200 * 160 / 4) << "the body fills the middle";

    // The brightest pixel of a text line's band (12 rows from 16 below the top), as 0..255 grey.
    const auto brightest = [&](int line) {
        int best = 0;
        for (int y = 16 + 12 * line; y < 16 + 12 * line + 12; ++y)
            for (int x = 0; x < 200; ++x) {
                const uint32_t c = px[size_t(y) * 640 + size_t(x)];
                best = std::max(best, int(std::min({(c >> 16) & 255u, (c >> 8) & 255u, c & 255u})));
            }
        return best;
    };
    const int highlighted = viewer->highlightedLine();
    ASSERT_GE(highlighted, 0);
    EXPECT_GE(brightest(highlighted), 240) << "the highlighted line is white";
    const int other = highlighted + 1;
    ASSERT_LT(size_t(other), viewer->lines().size());
    EXPECT_NEAR(brightest(other), 128, 12) << "another line is grey 0.5";
    EXPECT_EQ(brightest(int(viewer->lines().size()) + 1), 0) << "below the last line the car is further down";
}

// One long chain in which each part uses the files of the one before: edits are saved with the
// scene and the game, the builder packs the edited folder, and the game itself is then run from
// the archive. The order of the parts must therefore stay.
TEST_F(MenuEngine, MarkerEditsSurviveASceneSaveAndTheBuilderPacksAnArchiveTheGameRunsFrom) {
    // The marker editor on "samplerace": a marker added to StartArea is saved with the scene.
    pick(34, pc("scenes/samplerace.xml").c_str());
    ASSERT_EQ(enSceneManager::instance().currentScene, enName("samplerace"));
    const enName startArea("StartArea");
    ASSERT_TRUE(enMarkerListRegistry::instance().find(startArea));
    const size_t before = enMarkerListRegistry::instance().find(startArea)->size();
    pick(25);
    auto* markers = dynamic_cast<wsMarkerEditor*>(&wsApp::instance().markerEditor());
    ASSERT_TRUE(markers && markers->isOpen());
    char b[300];
    for (int32_t i = 0; i < markers->lists().itemCount(); ++i)
        if (markers->lists().getItemText(i, 0, b, sizeof b) && std::string(b) == "StartArea")
            markers->clickRow(wsMarkerEditor::LISTS, i);
    ASSERT_EQ(markers->currentList(), startArea);
    markers->clickRow(wsMarkerEditor::MARKERS, 0);
    markers->command(wsMarkerEditor::MARKER_NEW);
    // The dialog runs inside the command, so what is typed and which button ends it are queued
    // beforehand. The copy is made after the new marker was added, which is why it also holds
    // before + 1 markers.
    ui.controlValues.push_back({wsEggNameDialog::kEdit, std::string("EditedLine"), std::nullopt});
    ui.dialogButtons.push_back(wsEggNameDialog::kOk);
    markers->command(wsMarkerEditor::LIST_COPY);
    markers->close();
    // Command 36 saves the scene and 39 loads it again, so the sizes checked below come from the
    // written file and not from the editor's memory.
    pick(36);
    pick(39);
    ASSERT_TRUE(enMarkerListRegistry::instance().find(startArea));
    EXPECT_EQ(enMarkerListRegistry::instance().find(startArea)->size(), before + 1) << "reloaded from the saved scene";
    ASSERT_TRUE(enMarkerListRegistry::instance().find(enName("EditedLine")));
    EXPECT_EQ(enMarkerListRegistry::instance().find(enName("EditedLine"))->size(), before + 1);

    // The particle editor: "particle/demo_steam" edited is written by Game Save and read back.
    pick(29);
    auto* particles = dynamic_cast<wsParticleEditor*>(&wsApp::instance().particleEditor());
    ASSERT_TRUE(particles && particles->isOpen());
    const enName steam("particle/demo_steam");
    int32_t row = -1;
    for (int32_t i = 0; i < particles->records().itemCount(); ++i)
        if (particles->records().getItemText(i, 0, b, sizeof b) && enName(b) == steam) row = i;
    ASSERT_GE(row, 0);
    particles->clickRow(row);
    // Three answers play through the dialog in order: a button that turns to tab 1, the text for
    // that tab's field 0, and OK. The value 4.25 has an exact binary form, so the record can be
    // compared without a tolerance.
    ui.dialogButtons.push_back(wsParticleRecordDialog::kFirstTab + 1);
    ui.controlValues.push_back({wsParticleRecordDialog::fieldId(1, 0), std::string("4.25"), std::nullopt});
    ui.dialogButtons.push_back(wsParticleRecordDialog::kOk);
    particles->command(wsParticleEditor::PARTICLE_EDIT);
    particles->close();
    enParticleRecords& table = enParticleRecords::instance();
    ASSERT_GE(table.find(steam), 0);
    EXPECT_EQ(table.at(table.find(steam))->mass, 4.25f);
    pick(20);
    bool saved = false;  // the records file Game Save wrote holds the edited record
    // Looks through each file of the folder, so the name of the records file is not built into the
    // test. Only the text from the record's name to its closing tag is searched. The quote before
    // 4.25 keeps 14.25 from matching, while further digits after it are allowed.
    for (const auto& e : std::filesystem::directory_iterator(folder.at("data/pc/config"))) {
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string xml = text.str();
        const size_t at = xml.find("Name=\"particle/demo_steam\"");
        const size_t next = at == std::string::npos ? at : xml.find("</ParticleRecord>", at);
        if (next != std::string::npos && xml.substr(at, next - at).find("\"4.25") != std::string::npos) saved = true;
    }
    EXPECT_TRUE(saved);

    // The builder's commands in the top folder of the copy.
    std::filesystem::copy_file(std::string(SF_SOURCE_DIR) + "/data.sma layout.txt", folder.at("data.sma layout.txt"));
    std::string xml, textures, zip;
    {
        // The builder's commands work in the current folder, so it is changed for this block only
        // and put back at its end. Each command has its own capture, so that its report can be
        // searched separately.
        sfTest::CurrentFolderScope scope(folder.path());
        testing::internal::CaptureStdout();
        pick(45);
        xml = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        pick(44);
        textures = testing::internal::GetCapturedStdout();
        testing::internal::CaptureStdout();
        pick(46);
        zip = testing::internal::GetCapturedStdout();
    }
    EXPECT_NE(xml.find("XMLs (0 failed)\n"), std::string::npos) << xml;
    // Each ".gxi" and each ".tga" whose name does not end in "[gxp].tga" or "[gxb].tga" is taken once.
    size_t streams = 0, sources = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.at("data"))) {
        const std::string name = e.path().filename().string();
        // The size is tested before the subtraction, so a tail longer than the name answers false
        // and does not wrap around. By these endings "car.tga" counts as a source and
        // "car[gxp].tga" does not.
        const auto ends = [&name](const std::string& tail) { return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0; };
        if (ends(".gxi")) ++streams;
        else if (ends(".tga") && !ends("[gxp].tga") && !ends("[gxb].tga")) ++sources;
    }
    ASSERT_GT(streams, 0u);
    ASSERT_GT(sources, 0u);
    int converted = 0, failed = 0;
    const size_t line = textures.find(" textures (");
    ASSERT_NE(line, std::string::npos) << textures;
    // Goes back from the matched words to the start of their line, where the number stands. If it
    // is the first line, rfind answers npos, and adding 1 wraps that to 0, the start of the text.
    const size_t start = textures.rfind('\n', line) + 1;
    ASSERT_EQ(std::sscanf(textures.c_str() + start, "%d textures (%d failed", &converted, &failed), 2);
    EXPECT_EQ(size_t(converted), streams + sources) << "every .gxi is taken: " << textures;
    EXPECT_EQ(failed, 0) << "a stream stands under every texture source's name: " << textures;
    EXPECT_EQ(zip.find("BuildZip failed"), std::string::npos) << zip;
    ASSERT_TRUE(std::filesystem::exists(folder.at("data.sma"))) << zip;

    // The game runs "samplerace" from that archive alone as it runs it from data/.
    sfTest::TempFolder packed;
    // The folder holds the archive and nothing else, so this run has no data/ folder to fall back
    // on.
    std::filesystem::copy_file(folder.at("data.sma"), packed.at("data.sma"));
    const std::string fromArchive = runGameIn(packed.path(), "samplerace");
    const std::string fromFolder = runGameIn(folder.path(), "samplerace");
    // And from the same archive in its altered form.
    sfTest::TempFolder alteredFolder;
    std::vector<uint8_t> altered = sfTest::readBytes(folder.at("data.sma"));
    ASSERT_TRUE(sfTest::alterArchive(altered));
    // Makes sure the altered bytes really differ, as otherwise the third run would only repeat the
    // first.
    ASSERT_NE(altered, sfTest::readBytes(folder.at("data.sma")));
    ASSERT_TRUE(sfTest::writeBytes(alteredFolder.at("data.sma"), altered));
    const std::string fromAltered = runGameIn(alteredFolder.path(), "samplerace");
    for (const std::string* out : {&fromArchive, &fromFolder, &fromAltered}) {
        EXPECT_NE(out->find("samplerace.xml] has been loaded"), std::string::npos) << *out;
        EXPECT_FALSE(sfTest::hasErrorLine(*out)) << *out;
        // Without its first letter the word is found as both "Missing" and "missing".
        EXPECT_EQ(out->find("issing"), std::string::npos) << *out;
    }
}

// One session of scene and game commands on the same engine, each part starting from the state the
// last one left. The scene saved as "copy" stays the current one until the model viewer resets the
// engine, so parts cannot be moved about freely.
TEST_F(MenuEndToEnd, SceneAndGameCommandsRunOnTheDataCopy) {
    enRenderSystem& rs = enRenderSystem::instance();
    ASSERT_TRUE(rs.postEffects && rs.postEffects->shaderPath()) << "the options profile turned the chain on";
    placeCrate();
    pick(0);  // a pass with no command still ticks and draws
    const std::vector<uint32_t> demoFrame = lastFrame("menu_demo.png");
    // The number of lit pixels of the demo is kept as the measure for the reloaded copy, which may
    // differ from it by a quarter at most.
    const int demoLit = lit(demoFrame, 0, 0, 640, 480);
    EXPECT_GT(demoLit, 2000) << "the demo's crate is drawn through the chain";
    EXPECT_NE(demoFrame[310 * 640 + 320], 0u) << "the crate's front edge, below the middle";
    EXPECT_EQ(demoFrame[20 * 640 + 20], 0u) << "the clear colour around it";

    // Hatch On Load toggles its switch and the rebuilt bar shows the mark.
    const bool hatch = enBroker::instance().getBool(enName("Scene/HatchEggsOnLoad"));
    pick(40);
    EXPECT_EQ(enBroker::instance().getBool(enName("Scene/HatchEggsOnLoad")), !hatch);
    ASSERT_TRUE(item("&Scene/Hatch On Load"));
    EXPECT_EQ(item("&Scene/Hatch On Load")->checked, !hatch);
    pick(40);
    EXPECT_EQ(item("&Scene/Hatch On Load")->checked, hatch);
    enBroker::instance().setBool(enName("Scene/HatchEggsOnLoad"), true);  // the reload below hatches

    // Open "demo" through the dialog, with a path in another case and forward slashes.
    testing::internal::CaptureStdout();
    // The path as written need not exist on a file system that heeds case. The command takes only
    // the lowered name after the scenes folder, "demo", and opens the scene by that name.
    pick(34, (folder.path() + "/DATA/PC/Scenes/Demo.XML").c_str());
    const std::string opened = testing::internal::GetCapturedStdout();
    EXPECT_NE(opened.find("]->[demo]"), std::string::npos) << opened;
    EXPECT_EQ(enSceneManager::instance().currentScene, enName("demo"));
    ASSERT_FALSE(ui.dialogs.empty());
    EXPECT_EQ(ui.dialogs.back().title, "Open Scene");
    EXPECT_EQ(ui.dialogs.back().firstPattern, "*.xml");

    // Save As writes the copy and makes it the current scene; Reload loads it back.
    pick(37, pc("scenes/Copy.xml").c_str());
    EXPECT_TRUE(std::filesystem::exists(pc("scenes/copy.xml"))) << "the name is lowered";
    EXPECT_EQ(enSceneManager::instance().currentScene, enName("copy"));
    pick(39);
    EXPECT_EQ(enSceneManager::instance().currentScene, enName("copy"));
    EXPECT_TRUE(enEggManager::instance().findByName(enName("Crate"))) << "the reloaded copy hatches its entities";
    placeCrate();
    pick(0);
    EXPECT_NEAR(lit(lastFrame("menu_copy_reloaded.png"), 0, 0, 640, 480), demoLit, demoLit / 4)
        << "the reloaded copy draws as the demo did";

    // A read-only scene file gives its error box and is left alone.
    const std::string copy = pc("scenes/copy.xml");
    ASSERT_EQ(chmod(copy.c_str(), 0444), 0);
    const auto before = std::filesystem::last_write_time(copy);
    // Cleared so that the count of one below speaks of this save alone. The unchanged write time
    // then shows that the file was not touched.
    ui.boxes.clear();
    pick(36);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Can't save scene - The file [" + copy + "] is read only");
    EXPECT_EQ(ui.boxes[0].caption, "Save Scene");
    EXPECT_EQ(std::filesystem::last_write_time(copy), before);
    chmod(copy.c_str(), 0644);

    // A profile chosen outside a config folder is refused; a cancelled dialog changes nothing.
    ui.boxes.clear();
    pick(18, (folder.path() + "/elsewhere/game.xml").c_str());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Can't open game - file is not in the appropriate directory.");
    EXPECT_EQ(ui.boxes[0].caption, "Open Game");
    // An empty entry cancels the dialog. The count of boxes stays at the one from the refused
    // profile, so the cancelled save brought up none of its own.
    ui.fileAnswers.push_back(std::nullopt);
    pick(21);
    EXPECT_EQ(ui.boxes.size(), 1u) << "cancel: no box, no save";

    // Options Save writes the options profile and keeps the old one as its backup.
    const std::string options = pc("config/options.xml");
    ASSERT_TRUE(std::filesystem::exists(options));
    pick(22, options.c_str());
    EXPECT_TRUE(std::filesystem::exists(options + ".bak") || std::filesystem::exists(pc("config/options.bak")))
        << "the save keeps the replaced file";

    // Reset asks first; Cancel keeps the scene.
    ui.boxAnswers.push_back(WS_IDCANCEL);
    pick(35);
    EXPECT_EQ(ui.boxes.back().text, "Are you sure that you want to reset the scene?");
    EXPECT_EQ(enSceneManager::instance().currentScene, enName("copy"));

    // The model viewer shows the crate's model alone under its orbit camera, looking down at it.
    pick(26, all("graphics/demo/crate.dx").c_str());
    EXPECT_FALSE(enEggManager::instance().findByName(enName("Crate"))) << "the engine was reset";
    const std::vector<uint32_t> viewed = lastFrame("menu_view_model.png");
    EXPECT_NE(viewed[240 * 640 + 320], 0u) << "the model fills the middle of the frame";
    EXPECT_GT(lit(viewed, 0, 0, 640, 480), 640 * 480 / 10);

    // The animation mixer's figure with its animation set, and the viewer's entity, are drawn too.
    testing::internal::CaptureStdout();
    pick(47);
    pick(49);
    const std::string tools = testing::internal::GetCapturedStdout();
    EXPECT_EQ(tools.find("turnleft.dxa]"), std::string::npos) << "the set is there: " << tools;
    EXPECT_TRUE(enEggManager::instance().findByName(enName("Viewer_NotifyOutput")));

    // Exit posts the quit message with status 0.
    pick(16);
    wsMessage msg;
    bool quit = false;
    // Takes every waiting message until none is left, since others may stand before the quit
    // message. quit becomes true only if its status is 0.
    while (platform.peekMessage(msg))
        if (msg.message == WS_MSG_QUIT) quit = msg.wParam == 0;
    EXPECT_TRUE(quit);
}

}  // namespace
