// End to end: the widgets scene from data/ with its profile, in process with the real models subsystem:
// scripted keys through the input manager and the UI controller move the highlight down the menu list
// and along the buttons' paths, step the multistates, open, scroll and close the popup and move the
// slider, with the UI keys and the requested sounds checked step by step; then off-screen OpenGL
// pictures of each widget kind with probed pixels (kept under test-output/); and the executable
// headless on the scene until SIGTERM.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "components/layerws1/wsdx9/wsdxdevice/enRenderSystem.h"
#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/data/enFile.h"
#include "engine/data/enPathManager.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUISliderAI.h"
#include "engine/ui/enUIState.h"
#include "game/ui/gaFrontendMenuButtonManagerAI.h"
#include "game/ui/gaFrontendPopupAI.h"
#include "game/ui/gaFrontendTextButtonTiledAI.h"
#include "game/ui/gaMenuArrow.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "platform/gfx/recording/gfxRecordingDevice.h"
#include "tests/support/gameProcess.h"
#include "tests/support/gfxTestAdapters.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tests/support/tempFolder.h"
#include "tools/animgen/anmGenWidgets.h"

namespace {

using namespace anmWidgets;

gfxSystem* recording() { return new gfxRecordingSystem({testAdapter()}); }
gfxSystem* makeGl() { return new gfxGlSystem(); }

// Keyboard codes of the input layer.
constexpr int kEscape = 1, kReturn = 28, kUp = 200, kLeft = 203, kRight = 205, kDown = 208;

enEgg* egg(const char* name) { return enEggManager::instance().findByName(enName(name)); }

template <class T>
T* behaviourOf(const char* name, int slot) {
    enEgg* e = egg(name);
    return e ? dynamic_cast<T*>(e->behaviour(slot)) : nullptr;
}

bool visible(const char* name) {
    enEgg* e = egg(name);
    return e && e->part2d() && (e->part2d()->flags2d & EN2D_VISIBLE);
}

/// Every glyph of the 2D part's records, in order.
std::string shownText(const char* name) {
    std::string s;
    enEgg* e = egg(name);
    if (!e || !e->part2d()) return s;
    for (const en2dEntry& r : e->part2d()->records())
        for (uint16_t i : r.indices) s += char(i);
    return s;
}

std::string stringKey(const char* key) {
    const enString* s = enBroker::instance().getString(enName(key));
    return s && s->c_str() ? s->c_str() : "";
}
int intKey(const char* key) { return enBroker::instance().getInt(enName(key)); }

/// The widgets scene and its profile loaded as the front end would, the eight menu rows added as a
/// screen's start would, on the scripted input rig; ticks run the input step first, as the loop does.
class WidgetsScene : public ::testing::Test {
protected:
    explicit WidgetsScene(gfxSystem* (*device)() = recording) : m_device(device) {}
    void SetUp() override {
        enSoundManager::instance();  // installs the widgets' sound player
        scene.device = m_device;
        scene.ready = [] { return egg("ButtonManager") != nullptr; };
        scene.afterTick = [this] { afterTick(); };
        testing::internal::CaptureStdout();
        const bool loaded = scene.load();
        output = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(loaded) << output;
        manager = behaviourOf<gaFrontendMenuButtonManagerAI>("ButtonManager", 0);
        ASSERT_NE(manager, nullptr);
        for (int i = 1; i <= kRows; ++i) manager->addButton(enName(("Row" + std::to_string(i)).c_str()), i != kDisabledRow);
        tick();
        sounds.clear();
    }
    void TearDown() override {
        scene.unload();
        enSoundManager::instance().requests.clear();
    }
    void tick() { scene.tick(); }
    /// The sounds asked for in the tick, and the traced slider.
    void afterTick() {
        auto& requests = enSoundManager::instance().requests;
        for (const enSoundRequest& r : requests) {
            sounds.push_back(r.sound.text() ? r.sound.text() : "");
            volumes.push_back(r.volume);
        }
        requests.clear();
        if (traced) {
            knobTrace.push_back(traced->coordinate);
            lastControlTrace.push_back(enUIState::instance().lastControl());
        }
    }
    /// Holds the key for `held` ticks, then releases it for a tick.
    void press(int key, int held = 1) {
        scene.input.setKey(key, true);
        for (int i = 0; i < held; ++i) tick();
        scene.input.setKey(key, false);
        tick();
    }

    sfSceneRig scene{"widgets"};
    std::string output;
    gaFrontendMenuButtonManagerAI* manager = nullptr;
    std::vector<std::string> sounds;
    std::vector<float> volumes;
    // While set, every tick records the slider's coordinate and "UI/LastControl".
    enUISliderAI* traced = nullptr;
    std::vector<float> knobTrace;
    std::vector<int> lastControlTrace;

private:
    gfxSystem* (*m_device)();
};

const char* const kClick = "Frontend/ButtonClick";
const char* const kNegative = "Frontend/ButtonNegative";
const char* const kDisabled = "Frontend/ButtonDisabled";
const char* const kBrowse = "Frontend/Browse";

TEST_F(WidgetsScene, ScriptedKeysDriveEveryWidget) {
    EXPECT_EQ(output.find("no behaviour class"), std::string::npos) << output;
    EXPECT_EQ(output.find("Cannot load"), std::string::npos) << output;
    ASSERT_EQ(enUIState::instance().active(), 1) << "the controller's first highlighted button";
    ASSERT_EQ(enUIState::instance().numButtons(), kRows);
    enUISliderAI* slider = behaviourOf<enUISliderAI>("VolumeKnob", 0);
    gaFrontendPopupAI* popup = behaviourOf<gaFrontendPopupAI>("TrackPopup", 0);
    gaFrontendTextButtonTiledAI* tile = behaviourOf<gaFrontendTextButtonTiledAI>("TileBox", 0);
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(tile, nullptr);
    EXPECT_FLOAT_EQ(slider->coordinate, 460.0f) << "the profile's 0.5 between 360 and 560";

    struct Step {
        const char* what;
        int key, held, presses;
        int active;
        std::vector<std::string> sounds;
        std::function<void()> check;
    };
    const auto none = [] {};
    const Step steps[] = {
        {"down from the first row", kDown, 1, 1, 2, {kClick}, none},
        {"two more rows scroll the window by one", kDown, 1, 2, 4, {kClick, kClick},
         [&] {
             EXPECT_EQ(manager->first(), 1);
             EXPECT_GT(manager->upArrow()->highlight(), 0) << "a row lies above the window";
         }},
        {"the network row cannot be chosen", kDown, 1, 1, 5, {kClick}, [] { EXPECT_FALSE(enBroker::instance().getBool(enName("UI/Enabled"))); }},
        // Repeats on held ticks 14, 17 and 20; the one on 23 meets the end after a held code and is silent.
        {"holding down runs to the last row", kDown, 23, 1, 8, {kClick, kClick, kClick},
         [&] {
             EXPECT_EQ(manager->first(), kRows - 6);
             EXPECT_TRUE(enBroker::instance().getBool(enName("UI/Enabled")));
         }},
        {"a fresh press on the last row refuses", kDown, 1, 1, 8, {kNegative}, none},
    };
    const Step panel[] = {
        {"right from START to BACK lights the tile", kRight, 1, 1, kBackId, {kClick}, [&] { EXPECT_EQ(tile->drawnState, 1); }},
        {"right to the locked button", kRight, 1, 1, kLockedId, {kClick},
         [&] {
             EXPECT_FALSE(enBroker::instance().getBool(enName("UI/Enabled")));
             EXPECT_EQ(tile->drawnState, 0);
         }},
        {"left from the locked button has no path", kLeft, 1, 1, kLockedId, {}, none},
        {"up back to BACK", kUp, 1, 1, kBackId, {kClick}, none},
        {"down to the difficulty", kDown, 1, 1, kDifficultyId, {kClick}, none},
        {"right steps the difficulty", kRight, 1, 1, kDifficultyId, {kBrowse},
         [] {
             EXPECT_EQ(intKey("Widgets/DifficultyIndex"), 2);
             EXPECT_EQ(stringKey("Widgets/DifficultyText"), "HARD");
             EXPECT_EQ(shownText("Difficulty").substr(2), "HARD") << "after the box's two images";
             EXPECT_TRUE(enBroker::instance().getBool(enName("UI/MultistateChanged")));
             EXPECT_EQ(intKey("Arrows/Difficulty_ArrowRight"), 0);
         }},
        {"right at the end refuses", kRight, 1, 1, kDifficultyId, {kDisabled}, none},
        {"left steps back", kLeft, 1, 1, kDifficultyId, {kBrowse}, [] { EXPECT_EQ(stringKey("Widgets/DifficultyText"), "NORMAL"); }},
        {"down to the track popup", kDown, 1, 1, kTrackId, {kClick}, [] { EXPECT_EQ(shownText("Menu"), "CANYON"); }},
        {"return opens it", kReturn, 1, 1, kTrackId, {},
         [&] {
             EXPECT_TRUE(popup->open);
             EXPECT_TRUE(enBroker::instance().getBool(enName("Widgets/TrackOpen")));
             EXPECT_TRUE(visible("PopupTiles"));
             EXPECT_EQ(shownText("Menu"), "CANYONFORESTDESERTQUARRY");
         }},
        {"down twice steps the open list", kDown, 1, 2, kTrackId, {kBrowse, kBrowse}, [] { EXPECT_EQ(intKey("Widgets/TrackIndex"), 2); }},
        {"escape closes it and restores the entry", kEscape, 1, 1, kTrackId, {},
         [&] {
             EXPECT_FALSE(popup->open);
             EXPECT_FALSE(visible("PopupTiles"));
             EXPECT_EQ(intKey("Widgets/TrackIndex"), 0);
         }},
        {"return opens it again", kReturn, 1, 1, kTrackId, {}, [&] { EXPECT_TRUE(popup->open); }},
        // Steps on held ticks 1, 14, 17 ... 35 reach the last entry; the one on 38 is refused silently.
        {"holding down scrolls to the last track", kDown, 38, 1, kTrackId, std::vector<std::string>(9, kBrowse),
         [&] {
             EXPECT_EQ(intKey("Widgets/TrackIndex"), 9);
             EXPECT_EQ(popup->first, 6);
             EXPECT_TRUE(visible("UpArrow"));
             EXPECT_FALSE(visible("DownArrow"));
             EXPECT_EQ(shownText("Menu"), "VALLEYDOCKSRIDGESWAMP");
         }},
        {"return keeps the last track", kReturn, 1, 1, kTrackId, {},
         [&] {
             EXPECT_FALSE(popup->open);
             EXPECT_EQ(stringKey("Widgets/TrackText"), "SWAMP");
         }},
        {"down leaves the popup for the slider", kDown, 1, 1, kSliderId, {kClick}, [&] { traced = slider; }},
        // One step on the first tick, none while the hold counter runs to 9, then five a tick.
        {"holding right moves the knob", kRight, 12, 1, kSliderId, {kBrowse, kBrowse, kBrowse},
         [&] {
             // Tick by tick, the release tick last: the controller's codes 3 then 9 (held), and the knob.
             std::vector<float> knob(13, 461.0f);
             knob[10] = 466.0f, knob[11] = knob[12] = 471.0f;
             EXPECT_EQ(knobTrace, knob);
             std::vector<int> last(13, 9);
             last[0] = 0, last[1] = 3;
             EXPECT_EQ(lastControlTrace, last);
             traced = nullptr;
             EXPECT_FLOAT_EQ(slider->coordinate, 471.0f);
             EXPECT_FLOAT_EQ(enBroker::instance().getFloat(enName("Widgets/SliderValue")), 111.0f / 200.0f);
             EXPECT_FLOAT_EQ(enBroker::instance().getFloat(enName("Widgets/SliderReal")), 100.0f * (111.0f / 200.0f));
             EXPECT_FLOAT_EQ(egg("VolumeKnob")->part2d()->transform.m[3][0], 471.0f);
             EXPECT_EQ(intKey("Arrows/VolumeKnob_ArrowLeft"), 1);
         }},
        {"down to the laps", kDown, 1, 1, kLapsId, {kClick}, none},
        {"right steps the carousel", kRight, 1, 1, kLapsId, {kBrowse}, [] { EXPECT_EQ(stringKey("Widgets/LapsText"), "3 LAPS"); }},
        {"two more wrap round to the first", kRight, 1, 2, kLapsId, {kBrowse, kBrowse},
         [] {
             EXPECT_EQ(intKey("Widgets/LapIndex"), 0);
             EXPECT_EQ(shownText("Laps"), "1 LAP");
         }},
        {"left wraps back to the last", kLeft, 1, 1, kLapsId, {kBrowse}, [] { EXPECT_EQ(stringKey("Widgets/LapsText"), "5 LAPS"); }},
        {"up back to the slider", kUp, 1, 1, kSliderId, {kClick}, [] { EXPECT_EQ(shownText("ActiveText"), "HIGHLIGHTED BUTTON 13"); }},
    };
    const auto run = [&](const Step& s) {
        SCOPED_TRACE(s.what);
        sounds.clear();
        for (int i = 0; i < s.presses; ++i) press(s.key, s.held);
        EXPECT_EQ(enUIState::instance().active(), s.active);
        EXPECT_EQ(sounds, s.sounds);
        s.check();
    };
    for (const Step& s : steps) run(s);
    // A screen's choice moves the highlight to the panel of buttons.
    enUIState::instance().setActive(kStartId);
    tick();
    EXPECT_EQ(shownText("ActiveText"), "HIGHLIGHTED BUTTON 9");
    for (const Step& s : panel) run(s);
    for (float v : volumes) EXPECT_FLOAT_EQ(v, 0.8f) << "at the options' effects volume";
}

TEST_F(WidgetsScene, TheWidgetSoundsAreFoundByTheNamesTheyArePlayedBy) {
    // As the sample cache finds a sound: the audio folder, the name and ".wav", letter case ignored.
    for (const char* name : {kClick, kNegative, kDisabled, kBrowse, "Frontend/ButtonPositive"}) {
        std::string path = enPathManager::instance().audioPath();
        path += name;
        path += ".wav";
        for (char& c : path)
            if (c == '/') c = '\\';
        enFile file;
        EXPECT_TRUE(file.open(path.c_str(), false, true)) << path;
        EXPECT_GT(file.size(), 44u) << path;
    }
}

// --- pictures ---

struct Rgb {
    int r, g, b;
};
Rgb rgb(uint32_t c) { return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)}; }

class WidgetsPicture : public WidgetsScene {
protected:
    WidgetsPicture() : WidgetsScene(makeGl) {}
    void SetUp() override {
        std::string why;
        if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
        WidgetsScene::SetUp();
    }
    /// Highlights the button and lets the rows glide, fade and settle.
    void settle(int active, int ticks = 45) {
        enUIState::instance().setActive(active);
        for (int i = 0; i < ticks; ++i) tick();
    }
    void draw(const char* picture) { px = sfTest::drawnPicture(picture); }
    /// The pixel at (x, y), y counted up from the bottom as the 2D parts place it.
    Rgb at(int x, int y) const { return rgb(px[size_t(479 - y) * 640 + size_t(x)]); }
    /// How many pixels of the box x0..x1-1, y0..y1-1 pass the test.
    int count(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    static bool white(const Rgb& c) { return c.r > 180 && c.g > 180 && c.b > 180; }
    static bool black(const Rgb& c) { return c.r < 25 && c.g < 25 && c.b < 25; }
    static bool near(const Rgb& c, int r, int g, int b, int tolerance) {
        return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
    }
    static constexpr int kBackdrop[3] = {0x40, 0x48, 0x50};
    bool backdrop(int x, int y) const { return near(at(x, y), kBackdrop[0], kBackdrop[1], kBackdrop[2], 3); }

    std::vector<uint32_t> px;
};

TEST_F(WidgetsPicture, TextsRowsLockedButtonAndKnob) {
    settle(1);
    draw("widgetsMenu.png");
    // The title, centred on x 320: seven glyphs of 12 from x 278, standing 16 up from y 452.
    EXPECT_GT(count(278, 452, 362, 468, white), 60) << "the title's glyphs";
    EXPECT_EQ(count(268, 450, 277, 470, [](const Rgb& c) { return !black(c); }), 0) << "nothing left of the centred title";
    EXPECT_EQ(count(363, 450, 372, 470, [](const Rgb& c) { return !black(c); }), 0) << "nothing right of it";
    // The highlighted first row (window slot -2, y 312): its background under the pulse, its label white.
    const Rgb row = at(310, 316);
    EXPECT_TRUE(row.g > 50 && row.g < 115 && row.r < row.g) << "row background " << row.r << " " << row.g << " " << row.b;
    EXPECT_GT(count(152, 316, 292, 335, white), 80) << "the highlighted label, scaled 1.14";
    // The second row (slot -1, y 276) in its normal form: no background, a label at half alpha and 0.7 row alpha.
    EXPECT_TRUE(black(at(310, 290)));
    EXPECT_GT(count(184, 282, 256, 298, [](const Rgb& c) { return c.r > 60 && c.r < 120; }), 30) << "the dimmed label";
    EXPECT_EQ(count(184, 282, 256, 298, white), 0);
    // The list's arrows: none above while the window starts at the first row, one bouncing below
    // (centred on (312, 100), up to 10 pixels lower) while rows 7 and 8 lie outside it.
    EXPECT_EQ(count(300, 360, 324, 384, [](const Rgb& c) { return !black(c); }), 0) << "no up arrow";
    EXPECT_GT(count(300, 82, 324, 110, white), 20) << "the down arrow";
    // The multistate's entry "NORMAL" in state 0's text colour (0.95 at alpha 0.45) over the inner blue.
    EXPECT_TRUE(near(at(340, 304), 33, 89, 143, 4)) << "state 0's inner colour";
    EXPECT_GT(count(366, 314, 438, 330, [](const Rgb& c) { return c.r > 90; }), 150) << "the entry";
    // The replay icon (the third icon, blue 30 70 F0, stored in 16 bits as 31 71 F7) at full alpha
    // while START is not highlighted.
    EXPECT_TRUE(near(at(604, 416), 49, 113, 247, 3));
    // The paragraph: three lines of the small font from y 70 down by 10, the last holding "BACK." alone,
    // each over its black shadow two pixels right and down, on the backdrop.
    EXPECT_GT(count(330, 70, 594, 78, white), 150) << "the first line";
    EXPECT_GT(count(330, 60, 588, 68, white), 150) << "the second line, wrapped before BACK.";
    EXPECT_GT(count(330, 50, 360, 58, white), 20) << "the third line";
    EXPECT_EQ(count(366, 50, 600, 58, white), 0) << "nothing after BACK.";
    EXPECT_GT(count(332, 48, 362, 56, black), 10) << "the shadow of the third line";
    EXPECT_TRUE(backdrop(380, 54));
    // The shortened name: within its 120 pixels.
    EXPECT_GT(count(20, 44, 140, 52, white), 30);
    EXPECT_EQ(count(142, 40, 260, 56, white), 0);
    // The locked button: image 2 (disabled) at 0.3 of its grey, at full alpha.
    EXPECT_TRUE(near(at(466, 356), 29, 29, 29, 4)) << at(466, 356).r;
    EXPECT_TRUE(near(at(574, 380), 29, 29, 29, 4));
    // The knob at x 460 (the value 0.5 between 360 and 560), dimmed by its unhighlighted button.
    const Rgb knob = at(460, 158);
    EXPECT_TRUE(knob.r > 80 && knob.r < 100) << knob.r;
    EXPECT_FALSE(near(at(453, 158), kBackdrop[0], kBackdrop[1], kBackdrop[2], 3));
    EXPECT_TRUE(backdrop(450, 158));
    EXPECT_TRUE(backdrop(470, 158));
}

TEST_F(WidgetsPicture, TheHighlightedStartButtonShowsItsStateImageLabelAndIcon) {
    settle(kStartId, 4);
    draw("widgetsStart.png");
    // Image 1 (orange) under the pulse's alpha of 0.66 to 1 over the backdrop.
    const Rgb image = at(445, 404);
    EXPECT_TRUE(image.r > 150 && image.g > 100 && image.g < 160 && image.b < 40) << image.r << " " << image.g << " " << image.b;
    // Icon 1 is picture 0 of the icons, green, at (4, 5) in the button.
    const Rgb icon = at(342, 413);
    EXPECT_TRUE(icon.g > 150 && icon.r < 100) << icon.r << " " << icon.g << " " << icon.b;
    // "START" centred: 60 wide from x 360, 16 high from y 408, over its shadow.
    EXPECT_GT(count(360, 408, 420, 424, [](const Rgb& c) { return c.b > 120; }), 40) << "the label, light over the orange";
    EXPECT_GT(count(362, 406, 422, 422, [](const Rgb& c) { return c.r < 80 && c.g < 60; }), 10) << "the label's shadow";
    // The replay icon sharing START's id flashes: after four highlighted ticks its alpha is 0.7 over the backdrop.
    EXPECT_TRUE(near(at(604, 416), 54, 101, 197, 4)) << at(604, 416).r << " " << at(604, 416).g << " " << at(604, 416).b;
    // Unhighlighted BACK keeps image 0, blue, dimmed by its enabled button to 0.4 at alpha 0.8.
    const Rgb back = at(466, 404);
    EXPECT_TRUE(near(back, 23, 45, 67, 5)) << back.r << " " << back.g << " " << back.b;
}

TEST_F(WidgetsPicture, TheLitTileHasAThreePixelFrameRoundItsInnerColour) {
    settle(kBackId, 4);
    draw("widgetsTile.png");
    // Outer box 102 by 38 from (330, 350), inner 96 by 32 from (333, 353) in state 1's orange.
    EXPECT_TRUE(near(at(340, 356), 237, 156, 0, 4)) << at(340, 356).r << " " << at(340, 356).g;
    EXPECT_TRUE(near(at(426, 382), 237, 156, 0, 4));
    const struct {
        const char* what;
        int x, y;
    } frame[] = {{"left", 331, 370}, {"right", 430, 370}, {"bottom", 420, 351}, {"top", 420, 387}},
      outside[] = {{"left", 328, 370}, {"right", 434, 370}, {"bottom", 420, 348}, {"top", 420, 390}};
    for (const auto& p : frame) EXPECT_TRUE(black(at(p.x, p.y))) << "the frame's " << p.what;
    for (const auto& p : outside) EXPECT_TRUE(backdrop(p.x, p.y)) << "beyond the frame's " << p.what;
}

TEST_F(WidgetsPicture, TheOpenPopupShowsItsListTheChosenRowAndTheArrows) {
    enBroker::instance().setInt(enName("Widgets/TrackIndex"), 1);
    settle(kTrackId, 2);
    scene.input.setKey(kReturn, true);
    tick();
    scene.input.setKey(kReturn, false);
    tick();
    ASSERT_TRUE(behaviourOf<gaFrontendPopupAI>("TrackPopup", 0)->open);
    draw("widgetsPopup.png");
    // The list's background from y 280 down to 186 at x 480..630, over the backdrop.
    const Rgb list = at(620, 200);
    EXPECT_TRUE(list.b > list.r + 30 && list.b > list.g + 15 && list.r < 40) << "navy: " << list.r << " " << list.g << " " << list.b;
    EXPECT_TRUE(backdrop(632, 200)) << "right of the list";
    // Rows from the menu at (480, 255): CANYON from y 259, the chosen FOREST from 241 in orange.
    EXPECT_GT(count(480, 259, 552, 275, white), 40) << "the first row";
    EXPECT_GT(count(480, 241, 552, 257, [](const Rgb& c) { return c.r > 180 && c.g > 100 && c.g < 180 && c.b < 60; }), 40)
        << "the chosen row";
    EXPECT_GT(count(480, 205, 552, 221, white), 40) << "the fourth row";
    EXPECT_EQ(count(480, 187, 630, 203, white), 0) << "no fifth row";
    // The selection arrow beside the chosen row, the down arrow below the list, no up arrow.
    EXPECT_GT(count(458, 245, 470, 257, white), 8) << "the selection arrow";
    EXPECT_GT(count(515, 175, 523, 183, white), 4) << "the down arrow";
    EXPECT_EQ(count(515, 275, 523, 283, white), 0) << "no up arrow";
}

// --- the executable ---


TEST(GameExecutable, RunsTheWidgetsSceneHeadlessUntilSigterm) {
    const std::string out = sfTest::expectRunsHeadlessUntilSigterm("widgets");
    EXPECT_EQ(out.find("Cannot"), std::string::npos) << out;
    EXPECT_NE(out.find("widgets.xml] has been loaded"), std::string::npos) << out;
}

}  // namespace
