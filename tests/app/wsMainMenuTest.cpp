// The developer menus: the builder's tree and levels, the path rules of the file commands, the bar's
// items and marks, and the commands run end to end on a copy of data/ through the scripted UI.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/wsApp.h"
#include "app/wsMainCmd.h"
#include "app/wsMainMenu.h"
#include "app/wsMenuBuilder.h"
#include "app/wsUiBackend.h"
#include "app/wsWindow.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/ui/enUIHooks.h"
#include "game/control/wsInputManager.h"
#include "engine/core/enInputManager.h"
#include "game/gaGameHooks.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/tempFolder.h"

namespace {

TEST(wsMenuBuilder, NineLevelsAtMostAndEndingAtTheBarStaysThere) {
    wsWindow window;
    wsMenuBuilder m;
    m.begin(window);
    m.endSubMenu();
    EXPECT_EQ(m.level(), 0) << "endSubMenu at the bar stays at the bar";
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

    wsMenuBuilder again;
    again.begin(window);
    EXPECT_EQ(window.menu(), nullptr) << "begin drops the window's menu";
}

TEST(wsMainMenu, ChosenPathsAreLoweredWithBackslashesAndCutAtTheirExtension) {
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
    for (const auto& c : cases) {
        std::string name;
        int error = -1;
        EXPECT_EQ(wsMainMenu::nameInFolder(c.chosen, c.folder, c.cut, c.required, name, error), c.ok) << c.shows;
        if (c.ok) EXPECT_EQ(name, c.name) << c.shows;
        else EXPECT_EQ(error, c.error) << c.shows;
    }
}

TEST(wsMainCmd, MediaNamesFollowTheirFolderAndLoseTheFirstExtensionFound) {
    std::string out;
    EXPECT_TRUE(wsMediaName("c:\\game\\audio\\music\\track.mid.wav", "audio\\", {".wav", ".mid"}, out));
    EXPECT_EQ(out, "music\\track.mid") << "the first extension in the list that occurs, cut at its last place";
    EXPECT_TRUE(wsMediaName("x\\audio\\a.MP3", "audio\\", {".wav", ".mp3", ".MP3"}, out));
    EXPECT_EQ(out, "a");
    EXPECT_FALSE(wsMediaName("x\\sounds\\a.wav", "audio\\", {".wav"}, out)) << "outside the folder nothing plays";
}

// The engine in-process on a temporary copy of data/, the file dialogs and boxes answered by a script.
class MenuEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(std::string(SF_SOURCE_DIR) + "/data", folder.at("data"), std::filesystem::copy_options::recursive);
        wsPlatform::install(&platform);
        wsUiBackend::install(&ui);
        paths = std::make_unique<enPathManager>(folder.path().c_str());
        enPathManager::setInstance(paths.get());
        enPhysicsHooks::install();
        enUIHooks::install();
        enGame::setFiles(&enDataFiles::instance());
        enGame::setHooks(&gaGameHooks::instance());
        gaGameHooks::instance().setStartTokens("-loadscene", "demo");
        enGame& game = enGame::instance();
        game.loadSettings();
        ASSERT_TRUE(game.init());
        game.start();
        for (int i = 0; i < 4; ++i) tick();
        ASSERT_EQ(enSceneManager::instance().currentScene, enName("demo"));
    }
    void TearDown() override {
        wsInputManager::instance().release();
        enInputManager::instance().resetToDefaults();
        gaGameHooks::instance().setStartTokens("", "");
        enGame::instance().reset();
        enEggManager::instance().update();
        runQueue();
        enGame::setHooks(nullptr);
        enGame::setFiles(nullptr);
        enPathManager::setInstance(nullptr);
        wsUiBackend::install(nullptr);
        wsPlatform::install(nullptr);
    }
    void runQueue() {
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
    }
    void tick() {
        enGame::instance().stepBegin();
        enGame::instance().stepUpdate();
        enGame::instance().stepEnd();
        enFileRequestQueue::instance().process();
    }
    /// Queues the command with an optional file answer and runs it as the main loop does.
    void pick(int id, const char* file = nullptr) {
        ui.commands.push_back(id);
        if (file) ui.fileAnswers.push_back(std::string(file));
        wsApp::instance().runPickedCommands();
        for (int i = 0; i < 4; ++i) tick();
        runQueue();
    }
    const wsMenuItem* item(const char* path) {
        const wsMenuItem* bar = wsApp::instance().mainWindow().menu();
        return bar ? bar->find(path) : nullptr;
    }
    std::string pc(const char* relative) { return folder.at(std::string("data/pc/") + relative); }

    wsScriptedPlatform platform;
    wsScriptedUi ui;
    sfTest::TempFolder folder;
    std::unique_ptr<enPathManager> paths;
};

TEST_F(MenuEndToEnd, TheBarHoldsEveryMenuWithItsGreyingAndMarks) {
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
    EXPECT_EQ(item("&Scene/Hatch On Load")->checked, enBroker::instance().getBool(enName("Scene/HatchEggsOnLoad")));
}

TEST_F(MenuEndToEnd, SceneAndGameCommandsRunOnTheDataCopy) {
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

    // A read-only scene file gives its error box and is left alone.
    const std::string copy = pc("scenes/copy.xml");
    ASSERT_EQ(chmod(copy.c_str(), 0444), 0);
    const auto before = std::filesystem::last_write_time(copy);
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

    // Exit posts the quit message with status 0.
    pick(16);
    wsMessage msg;
    bool quit = false;
    while (platform.peekMessage(msg))
        if (msg.message == WS_MSG_QUIT) quit = msg.wParam == 0;
    EXPECT_TRUE(quit);
}

}  // namespace
