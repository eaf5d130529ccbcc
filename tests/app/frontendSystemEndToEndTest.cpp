// End to end: the option and developer screens' scenes from data/ in process under the front-end flow (the
// recording or null device, scripted keys): each scene hatches its screen and widgets; the developer menu
// replaces the main menu and leads to the load and save screen, where slot 1 is saved, deleted and loaded
// with the files in the player's folder only; a video apply re-creates the recording device; the tool track
// screen's truck-stop race opens the era screen; and the picture of a slot's border and name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enString.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enSceneListener.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "game/frontend/gaFEScreenMainMenuAI.h"
#include "game/frontend/gaFEScreenPCLoadSaveAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "platform/input/inpKeyCodes.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneLoadLog.h"
#include "tests/support/sceneRig.h"
#include "tests/support/tempFolder.h"
#include "tools/animgen/anmGenFrontendSystem.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
// Gives null for an entity marked dead as well as for one that is not found, so a screen on its
// way out already counts as gone.
enEgg* egg(const char* name) {
    enEgg* e = enEggManager::instance().findByName(enName(name));
    return e && !e->isDead() ? e : nullptr;
}
// Puts the key at scope 0 after setting it, because a scene load's reset empties the values at
// scope 1. The tests call this inside the rig's load callback.
void keptInt(const char* key, int32_t v) {
    broker().setInt(enName(key), v);
    broker().setScope(enName(key), 0);
}
void keptBool(const char* key, bool v) {
    broker().setBool(enName(key), v);
    broker().setScope(enName(key), 0);
}
std::string text(const char* key) {
    const enString* s = broker().getString(enName(key));
    return s && s->c_str() ? s->c_str() : "";
}
using sfTest::lowered;
// Maps each regular file below data/ to its last write time. Comparing two such maps shows a file
// added, removed or rewritten, even if the rewrite left the same bytes.
std::map<std::string, std::filesystem::file_time_type> dataStamps() {
    std::map<std::string, std::filesystem::file_time_type> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(SF_SOURCE_DIR) + "/data"))
        if (e.is_regular_file()) out[e.path().string()] = e.last_write_time();
    return out;
}

// The system makeRecording made last, kept so that a test can read its log. TearDown clears it
// after the unload, so the pointer is not carried into the next test.
gfxRecordingSystem* g_recording = nullptr;
gfxSystem* makeRecording() { return g_recording = new gfxRecordingSystem(); }
gfxSystem* makeNull() { return new gfxNullSystem(); }
gfxSystem* makeGl() { return new gfxGlSystem(); }


// GoogleTest builds a fresh fixture for each test, so the scene log, the player's folder and the
// rig start anew. A test calls openOn first, then drives the screen with select and press and
// looks at the scene log, the broker and the entities.
class SystemScreens : public ::testing::Test {
protected:
    void SetUp() override {
        before = dataStamps();
        gaFEScreenMainMenuAI::resetRun();
        rig.device = makeNull;
        rig.ready = [] { return true; };
        rig.maxTicks = 1;
    }
    void TearDown() override {
        // The unload comes before the stamps are compared, so a file written while the scene goes
        // down is caught too.
        rig.unload();
        enSoundManager::instance().requests.clear();
        g_recording = nullptr;
        EXPECT_TRUE(dataStamps() == before) << "playing writes nothing into data/";
    }
    /// The front end opened straight on a screen, as a race's return opens one.
    void openOn(int32_t screen, const std::function<void()>& keys = {}) {
        // The capture ends straight after the load and before the assertion, which would otherwise
        // return with standard output still captured.
        testing::internal::CaptureStdout();
        const bool ok = rig.load([&] {
            enPathManager::instance().setUserFolder(home.at("player") + "/");
            keptInt("Frontend/ReturnScreen", screen);
            // Runs after the return screen is set, so a test's own keys win if they name the same
            // key.
            if (keys) keys();
        });
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ok) << output;
        run(4);
    }
    void run(int ticks) {
        for (int i = 0; i < ticks; ++i) rig.tick();
    }
    // A scene that is already in the log returns true without a tick. The log is asked once more
    // after the loop, so a load on the last tick still counts.
    bool waitFor(const std::string& scene, int limit = 40) {
        for (int i = 0; i < limit && !log.loaded(scene); ++i) rig.tick();
        return log.loaded(scene);
    }
    /// A key held for two ticks, then a few ticks for the screen and the file queue.
    void press(int key) {
        // A press takes six ticks, two with the key down and four with it up. The release also
        // separates one press from the next, as select sends Return each time.
        rig.input.setKey(key, true);
        run(2);
        rig.input.setKey(key, false);
        run(4);
    }
    /// Highlights the button, then selects it with Return.
    void select(int32_t button) {
        enUIState::instance().setActive(button);
        press(INP_KEY_RETURN);
    }
    // Compares the class name before the static_cast, so another screen's behaviour gives null
    // instead of a wrongly typed pointer. The tests ask afresh instead of holding the pointer
    // across ticks.
    static gaFEScreenPCLoadSaveAI* loadSave() {
        enEgg* e = egg("Screen");
        return e && e->behaviour(0) && e->behaviour(0)->className == enName("gaFEScreenPCLoadSaveAI")
                   ? static_cast<gaFEScreenPCLoadSaveAI*>(e->behaviour(0))
                   : nullptr;
    }
    std::vector<std::string> playerFiles() const {
        std::vector<std::string> out;
        // The directory iterator throws on a missing path, so a player's folder that does not
        // exist gives an empty list.
        if (!std::filesystem::exists(home.at("player"))) return out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(home.at("player")))
            if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), home.at("player")).string());
        // Directory iteration has no fixed order; sorting lets the tests compare with a literal
        // list.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::map<std::string, std::filesystem::file_time_type> before;
    sfTest::TempFolder home;
    sfTest::SceneLoadLog log;
    sfSceneRig rig{"frontend"};
    std::string output;
};
}  // namespace

TEST_F(SystemScreens, EveryScreenHatchesWithItsWidgets) {
    const struct {
        int32_t screen;
        bool developer;
        const char* screenClass;
        std::vector<const char*> entities;
    } rows[] = {
        {38, false, "gaFEScreenPCGraphicsOptionsAI", {"BtAdapter", "BtAdapterLeftArrow", "BtSpecialFXRightArrow", "BtHWText", "BtBack", "BtApply"}},
        {52, false, "gaFEScreenPCLoadSaveAI", {"Load", "Save", "Delete", "SavedGame0", "SavedGame3DayTime", "Slot2"}},
        {5, true, "gaFEScreenToolMainMenuAI", {"ArcadeMode", "DebugAttractTest", "Quit"}},
        {12, false, "gaFEScreenToolTrackSelectAI", {"BtTrack", "TrackValue", "CarModelTypeValue", "BtRace"}},
        {11, false, "gaFEScreenToolCarViewerAI", {"Car0", "Wheel0", "Axe3", "CarName"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.screenClass);
        openOn(r.screen, [&] { keptBool("Frontend/DeveloperMenu", r.developer); });
        // The checks below cover only the first behaviour of Screen and the presence of the
        // widgets, so the messages of the load are searched as well.
        EXPECT_EQ(output.find("no behaviour class"), std::string::npos) << output;
        enEgg* screen = egg("Screen");
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->behaviour(0), nullptr);
        EXPECT_STREQ(screen->behaviour(0)->className.text(), r.screenClass);
        for (const char* name : r.entities) EXPECT_NE(egg(name), nullptr) << name;
        // The next row's openOn loads the rig again, so this row is unloaded first. After the last
        // row TearDown unloads once more.
        rig.unload();
    }
}

TEST_F(SystemScreens, TheDeveloperMenuLeadsToSavingDeletingAndLoadingSlotOneInThePlayersFolder) {
    openOn(5, [] {
        keptBool("Frontend/DeveloperMenu", true);
        broker().setString(enName("Settings/Player1Name"), "ROSA");
        broker().setScope(enName("Settings/Player1Name"), 0);
    });
    ASSERT_TRUE(log.loaded("FrontendScreens/Tool/MainMenu"));
    EXPECT_FALSE(log.loaded("FrontendScreens/MainMenu"));
    select(7);  // LoadSave
    ASSERT_TRUE(waitFor("FrontendScreens/PCLoadSave"));
    run(2);
    ASSERT_NE(loadSave(), nullptr);
    // The call of back() below needs at least one record.
    ASSERT_FALSE(egg("SavedGame1")->part2d()->records().empty());
    const char* border = egg("SavedGame1")->part2d()->records().back().resource.getName();
    EXPECT_EQ(lowered(border ? border : ""), "frontend/tiles/fileborder") << "the slot's border";
    select(2);  // Save
    select(5);  // slot 1
    // Gives the save up to ten ticks and goes on as soon as the screen is idle.
    for (int i = 0; i < 10 && loadSave()->busy(); ++i) run(1);
    EXPECT_EQ(loadSave()->popup, gaFEScreenPCLoadSaveAI::kSaveDone);
    EXPECT_EQ(text("Frontend/PCLoadSave/SavedGame1"), "ROSA");
    EXPECT_EQ(playerFiles(), (std::vector<std::string>{"config/PlayerFileInfo.xml", "config/PlayerOptions1.xml", "config/PlayerState1.xml"}));
    // Each popup is answered before the next command: 13 after the save, 17 after the delete and 8
    // after the empty load.
    select(13);
    select(3);   // Delete
    select(5);   // slot 1
    select(15);  // yes
    for (int i = 0; i < 10 && loadSave()->busy(); ++i) run(1);
    EXPECT_EQ(loadSave()->popup, gaFEScreenPCLoadSaveAI::kDeleteDone);
    EXPECT_EQ(text("Frontend/PCLoadSave/SavedGame1"), "-EMPTY-");
    select(17);
    select(1);  // Load
    select(5);  // slot 1, now empty
    EXPECT_EQ(loadSave()->popup, gaFEScreenPCLoadSaveAI::kLoadEmpty);
    select(8);
    // Deleting leaves the slot's options and state files on disk, while its name in the broker
    // goes back to "-EMPTY-". The info file has been written again, which leaves an earlier
    // version as the .bak.
    EXPECT_EQ(playerFiles(), (std::vector<std::string>{"config/PlayerFileInfo.xml", "config/PlayerFileInfo.xml.bak",
                                                       "config/PlayerOptions1.xml", "config/PlayerState1.xml"}));
}

TEST_F(SystemScreens, AVideoApplyRecreatesTheRecordingDevice) {
    rig.device = makeRecording;
    openOn(38);
    ASSERT_NE(g_recording, nullptr);
    // A baseline, because only the difference matters: if the load creates the device once, Apply
    // must bring the count to exactly two.
    const size_t made = g_recording->log()->matching("CREATEDEVICE").size();
    ASSERT_GE(made, 1u);
    select(8);  // Apply
    EXPECT_EQ(g_recording->log()->matching("CREATEDEVICE").size(), made + 1) << "the device is made again";
    EXPECT_TRUE(std::filesystem::exists(home.at("player/config/options.xml"))) << "the options are saved";
    EXPECT_NE(egg("Screen"), nullptr) << "the screen stays";
    press(INP_KEY_ESCAPE);
    // waitFor runs first, so the entity is looked up only after ten ticks without the options
    // scene. Either sign of leaving is enough.
    EXPECT_TRUE(waitFor("FrontendScreens/Options", 10) || egg("Screen") == nullptr) << "back leaves for the options menu";
}

TEST_F(SystemScreens, TheToolTrackRaceOnTruckStopOpensTheEraScreen) {
    openOn(12, [] {
        keptInt("Frontend/Mode", 13);
        keptInt("Frontend/ToolTrackSelect/LastTrack", 8);
    });
    EXPECT_EQ(broker().getInt(enName("Frontend/ToolTrackSelect/Track")), 8);
    select(8);  // Race
    enString name;
    gaRaceData::instance().getRaceName(name);
    EXPECT_STREQ(name.c_str(), "Race/truck-stop_CF1");
    EXPECT_TRUE(waitFor("FrontendScreens/EraSelect"));
}

// Loads the load and save scene directly, without the front-end flow, and needs a real OpenGL
// context to have pixels to read.
TEST(SystemScreensPicture, ASlotShowsItsBorderAndName) {
    std::string why;
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    sfTest::TempFolder home;
    sfSceneRig rig("FrontendScreens/PCLoadSave");
    rig.device = makeGl;
    testing::internal::CaptureStdout();
    const bool ok = rig.load([&] {
        enPathManager::instance().setUserFolder(home.at("player") + "/");
        gaFrontendData::instance().setSavedGameValid(0, true);
        gaFrontendData::instance().setSavedGameName(0, enString("WWWWWWWW"));
        keptBool("FileInfo/SavedGameData/SavedGame0Valid", true);
        broker().setScope(enName("FileInfo/SavedGameData/SavedGame0Name"), 0);
    });
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ok) << out;
    for (int i = 0; i < 4; ++i) rig.tick();
    const std::vector<uint32_t> px = sfTest::drawnPicture("loadSaveSlot.png");
    using namespace anmFrontendSystem;
    // The picture is 640 by 480 with its rows in the opposite order to y: y 0 reads row 479, which
    // starts at index 306560.
    const auto at = [&](int x, int y) { return px[size_t(479 - y) * 640 + size_t(x)]; };
    // Compares the three low bytes one by one and ignores the top one. A difference of 12 still
    // passes: 0xF3 is near 0xFF, 0xF2 is not.
    const auto near = [](uint32_t c, uint32_t want) {
        for (int s : {0, 8, 16})
            if (std::abs(int((c >> s) & 0xFF) - int((want >> s) & 0xFF)) > 12) return false;
        return true;
    };
    // The border of slot 0 in its colour near its corner, and nothing of it left of it.
    const int bx = int(kSlotX), by = int(kSlotTopY);
    EXPECT_TRUE(near(at(bx + 3, by + 3), kBorderColour & 0xFFFFFF)) << std::hex << at(bx + 3, by + 3);
    EXPECT_FALSE(near(at(bx - 4, by + 3), kBorderColour & 0xFFFFFF));
    // The name is white text across the border's middle, 15 above its centre: some of its pixels are white.
    int white = 0;
    // Adds one for each near-white pixel. The second bound on y keeps the scan inside the border
    // when half its height is less than 28.
    for (int x = bx; x < bx + kBorderW; ++x)
        for (int y = by + kBorderH / 2 + 10; y < by + kBorderH / 2 + 28 && y < by + kBorderH; ++y) white += near(at(x, y), 0xFFFFFF);
    EXPECT_GT(white, 10) << "the slot's name drawn on its border";
    rig.unload();
}
