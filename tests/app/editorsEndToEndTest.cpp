// The editors end to end, in process on a copy of data/ with scene "samplerace": opened from the
// View menu, an EGG moved by scripted keys and written back, saved and reloaded; the editors
// reopened after the reload; a broker value made with "Save with Options" kept through a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/wsApp.h"
#include "app/ui/wsUiBackend.h"
#include "components/layerws1/wsdx9/wsdxdevice/enDisplayModeList.h"
#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/camera/enCameraHooks.h"
#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggDescriptor.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enGame.h"
#include "engine/core/enInputManager.h"
#include "engine/core/enSceneManager.h"
#include "engine/data/enDataFiles.h"
#include "engine/data/enFileRequestQueue.h"
#include "engine/data/enPathManager.h"
#include "engine/model/enModelCache.h"
#include "engine/model/enModelServices.h"
#include "engine/physics/enPhysicsHooks.h"
#include "engine/render/enRenderer.h"
#include "engine/render/enResourceServices.h"
#include "engine/ui/enUIHooks.h"
#include "game/control/wsInputManager.h"
#include "game/gaGameHooks.h"
#include "platform/gfx/gfxSystemFactory.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/input/inpKeyCodes.h"
#include "platform/input/scripted/inpScriptedSystem.h"
#include "platform/window/scripted/wsScriptedPlatform.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/tempFolder.h"
#include "tools/wsBrokerEditor.h"
#include "tools/wsEggEditor.h"

namespace {

const enName kEditorsOpen("Editing/EditorsOpen");

class EditorsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // Saving writes into the data folder, so the tests work on a temporary copy and leave the
        // source tree as it was.
        std::filesystem::copy(std::string(SF_SOURCE_DIR) + "/data", folder.at("data"), std::filesystem::copy_options::recursive);
        wsPlatform::install(&platform);
        wsUiBackend::install(&ui);
        paths = std::make_unique<enPathManager>(folder.path().c_str());
        enPathManager::setInstance(paths.get());
        enPhysicsHooks::install();
        enUIHooks::install();
        enCameraHooks::install();
        enGame::setFiles(&enDataFiles::instance());
        enGame::setHooks(&gaGameHooks::instance());
        gaGameHooks::instance().setStartTokens("-loadscene", "samplerace");
        // Any render system left from earlier goes before the factory changes, so the one used
        // below is built on the recording system.
        enRenderSystem::destroy();
        gfxSetSystemFactory([]() -> gfxSystem* { return new gfxRecordingSystem({testAdapter()}); });
        enRendererInstall();
        enModelsInstall();
        enGame& game = enGame::instance();
        // Start-up output is held back and shown if an assertion fails. The capture ends before
        // the first ASSERT, because an ASSERT returns at once and would leave it running.
        testing::internal::CaptureStdout();
        game.loadSettings();
        enRenderSystem& rs = enRenderSystem::instance();
        rs.displayModes->readSettings();
        const bool started = rs.startDevice(WS_NO_WINDOW);
        const bool input = wsInputManager::instance().init(1, &keys);
        // Short-circuits: without input the game is not initialised, and without that it is not
        // started. The ASSERT further down reports either case, or a failed device.
        const bool initialised = input && game.init();
        if (initialised) game.start();
        for (int i = 0; i < 6; ++i) tick();
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(started && initialised) << out;
        ASSERT_EQ(enSceneManager::instance().currentScene, enName("samplerace")) << out;
    }
    // GoogleTest calls this even when an ASSERT in SetUp failed, so the steps must also cope with
    // a game that was not fully started. Game, eggs and file queue are wound down first, while the
    // device, the files and the hooks are still installed; the pointers to the fixture's members
    // are cleared last.
    void TearDown() override {
        wsApp::instance().closeEditors();
        wsInputManager::instance().release();
        enInputManager::instance().resetToDefaults();
        gaGameHooks::instance().setStartTokens("", "");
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
    // Processes until no load or save is counted, then frees the finished requests. There is no
    // limit on the rounds, so a request that stays queued would hang the test.
    void runQueue() {
        enFileRequestQueue& q = enFileRequestQueue::instance();
        while (q.count(enFileRequestQueue::LOADS) || q.count(enFileRequestQueue::SAVES)) q.process();
        q.deleteFinished();
    }
    // One frame of the main loop. Input is updated first, so a key set before the call counts in
    // this very step; the file queue advances once at the end.
    void tick() {
        wsInputManager::instance().update();
        enGame::instance().stepBegin();
        enGame::instance().stepUpdate();
        enGame::instance().stepEnd();
        enFileRequestQueue::instance().process();
    }
    // Plays one menu command to its end. The command, and the answer for a file dialog if it opens
    // one, must be queued before the app runs its picked commands. The queue is drained last, so
    // files the command saves can be read as soon as this returns.
    void pick(int id, const char* file = nullptr) {
        ui.commands.push_back(id);
        if (file) ui.fileAnswers.push_back(std::string(file));
        wsApp::instance().runPickedCommands();
        for (int i = 0; i < 4; ++i) tick();
        runQueue();
    }
    // The casts are unchecked and rely on the app's editors being of exactly these classes.
    wsEggEditor& eggs() { return static_cast<wsEggEditor&>(wsApp::instance().eggEditor()); }
    wsBrokerEditor& broker() { return static_cast<wsBrokerEditor&>(wsApp::instance().brokerEditor()); }
    // Finds the first row whose column 0 equals the text, or -1, so the tests don't depend on the
    // order of the rows.
    static int32_t rowOf(wsUIListView& l, const char* text) {
        char b[256];
        for (int32_t i = 0; i < l.itemCount(); ++i)
            if (l.getItemText(i, 0, b, sizeof b) && std::string(b) == text) return i;
        return -1;
    }
    // Returns a pointer the list still owns, or null when the list or the name is missing.
    static enEggDescriptor* descriptor(const char* list, const char* name) {
        enEggDescriptorList* l = enEggListRegistry::instance().findList(enName(list));
        if (!l) return nullptr;
        for (auto& d : *l)
            if (d->name == enName(name)) return d.get();
        return nullptr;
    }
    std::string pc(const char* relative) { return folder.at(std::string("data/pc/") + relative); }

    wsScriptedPlatform platform;
    wsScriptedUi ui;
    inpScriptedSystem keys;
    sfTest::TempFolder folder;
    std::unique_ptr<enPathManager> paths;
};

TEST_F(EditorsEndToEnd, AnEggMovedByKeysIsSavedAndHatchesThereAfterAReload) {
    enBroker& b = enBroker::instance();
    pick(15);
    ASSERT_TRUE(eggs().isOpen());
    EXPECT_EQ(b.getInt(kEditorsOpen), 1);
    pick(8);
    ASSERT_TRUE(broker().isOpen());
    EXPECT_EQ(b.getInt(kEditorsOpen), 1) << "the broker editor is no 3D editor";

    const int32_t list = rowOf(eggs().lists(), "Main");
    ASSERT_GE(list, 0);
    // The list is chosen first, since the egg rows looked up next belong to the chosen list.
    eggs().clickRow(wsEggEditor::LISTS, list);
    const int32_t row = rowOf(eggs().eggs(), "RaceBonus");
    ASSERT_GE(row, 0);
    eggs().clickRow(wsEggEditor::EGGS, row);
    enEggDescriptor* d = descriptor("Main", "RaceBonus");
    ASSERT_NE(d, nullptr);
    // Row 3 of the matrix is the position; x should change and y should not.
    const float x0 = d->transform3d.m[3][0], y0 = d->transform3d.m[3][1];

    // D held moves the selection to the camera's right (the camera looks along -z from direction 2).
    keys.setKey(INP_KEY_D, true);
    for (int i = 0; i < 20; ++i) tick();
    keys.setKey(INP_KEY_D, false);
    for (int i = 0; i < 60; ++i) tick();  // the rate falls back to rest and the last move is written back
    // Looked up afresh, so the check doesn't rest on the old pointer surviving 80 ticks.
    d = descriptor("Main", "RaceBonus");
    ASSERT_NE(d, nullptr);
    const float moved = d->transform3d.m[3][0];
    EXPECT_GT(moved - x0, 1.0f) << "written back into the descriptor";
    EXPECT_FLOAT_EQ(d->transform3d.m[3][1], y0);

    pick(36);  // Scene Save
    // Set before the reload, because the check below needs a hatched egg and not just its
    // descriptor.
    b.setBool(enName("Scene/HatchEggsOnLoad"), true);
    pick(39);  // Reload: the editors close and open again at their placements
    for (int i = 0; i < 6; ++i) tick();
    EXPECT_TRUE(eggs().isOpen());
    EXPECT_TRUE(broker().isOpen());
    // A reload that reopened the editor without counting the closed one down would give 2 here.
    EXPECT_EQ(b.getInt(kEditorsOpen), 1) << "one 3D editor after the reopening";
    EXPECT_EQ(eggs().placement().rect(), (wsRect{10, 10, 820, 400}));
    enEgg* bonus = enEggManager::instance().findByName(enName("RaceBonus"));
    ASSERT_NE(bonus, nullptr);
    EXPECT_NEAR(bonus->part3d()->transform.m[3][0], moved, 0.01f) << "the reloaded scene hatches it where it was moved";

    pick(0);  // nothing
    // TearDown closes the editors again, so closing must be harmless when none is open.
    wsApp::instance().closeEditors();
    EXPECT_EQ(b.getInt(kEditorsOpen), 0);
}

TEST_F(EditorsEndToEnd, AValueSavedWithOptionsSurvivesTheOptionsSave) {
    pick(8);
    ASSERT_TRUE(broker().isOpen());
    using D = wsBrokerValueDialog;
    // The whole dialog is scripted before the command opens it: the control values, then a
    // selection change on the type and finally OK. The value control's id depends on the type, so
    // it must match the "Int" chosen here.
    ui.controlValues.push_back({D::kName, std::string("Editing/Test/Kept"), std::nullopt});
    ui.dialogButtons.push_back(D::kType | D::kSelectionChange);
    ui.controlValues.push_back({D::kType, std::string("Int"), std::nullopt});
    ui.controlValues.push_back({D::valueId(EN_BT_INT, 0), std::string("42"), std::nullopt});
    ui.controlValues.push_back({D::kOptions, std::nullopt, 1});
    ui.controlValues.push_back({D::kGroup, std::string("options"), std::nullopt});
    ui.dialogButtons.push_back(D::kOk);
    broker().command(wsBrokerEditor::EDIT_NEW);
    enBroker& b = enBroker::instance();
    ASSERT_EQ(b.getInt(enName("Editing/Test/Kept")), 42);
    EXPECT_TRUE(b.value(enName("Editing/Test/Kept")).flags() & EN_BF_OPTIONS);
    const std::string options = pc("config/options.xml");
    pick(22, options.c_str());
    std::ifstream in(options);
    std::stringstream text;
    text << in.rdbuf();
    const size_t at = text.str().find("N=\"Editing/Test/Kept\"");
    // Must be an ASSERT: substr throws when it starts at npos.
    ASSERT_NE(at, std::string::npos) << text.str();
    // Cuts the text from the name to the end of its line, so a V or SO of another entry can't
    // satisfy the checks. With the name at 100 and the line break at 150 it takes 50 characters;
    // without a line break it takes the rest. Both attributes must therefore follow N on the same
    // line.
    const std::string line = text.str().substr(at, text.str().find('\n', at) - at);
    EXPECT_NE(line.find("V=\"42\""), std::string::npos) << line;
    EXPECT_NE(line.find("SO=\"T\""), std::string::npos) << line;
}

}  // namespace
