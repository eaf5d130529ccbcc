// End to end: the mode, track and car screens' scenes from data/ in process, driven by scripted keys
// through the input manager, the UI controller and the widgets: every scene hatches its screen, the UI
// controller, the menu list and its widgets; the locked professional row refuses a select; the track
// screen shows a finished series' last track and carries the choice on; the car screen runs on a car whose
// models the data lacks, steps the colour and hands the car to the race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enString.h"
#include "engine/sound/enSoundManager.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenCarSelectAI.h"
#include "game/frontend/gaFEScreenSplitGameAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaCarPaintTable.h"
#include "game/ui/gaFrontendTables.h"
#include "platform/gfx/gl/gfxGlDevice.h"
#include "tests/support/keptPicture.h"
#include "tests/support/sceneRig.h"
#include "tools/animgen/anmGenFrontendChoice.h"

namespace {
// Keyboard codes of the input layer.
constexpr int kReturn = 28, kUp = 200, kLeft = 203, kRight = 205, kDown = 208;

// An entity that is missing and one that is dead but still found by name both give null. The
// checks that "Screen" is null therefore hold as soon as a screen change has killed it, whether or
// not the manager still finds it.
enEgg* egg(const char* name) {
    enEgg* e = enEggManager::instance().findByName(enName(name));
    return e && !e->isDead() ? e : nullptr;
}
// Gives -1 when the entity is missing or dead, when it has no 2D part, or when the part reports no
// index. A check against a real frame, which counts from 0, then fails cleanly instead of reading
// through null.
int32_t frameOf(const char* name) {
    enEgg* e = egg(name);
    int32_t out = -1;
    if (!e || !e->part2d() || !e->part2d()->lastIndex(out)) return -1;
    return out;
}
int32_t integer(const char* key) { return enBroker::instance().getInt(enName(key)); }
/// Keys the front end hands between scenes are kept across a scene's reset (scope 0).
void keptInt(const char* key, int32_t v) {
    enBroker::instance().setInt(enName(key), v);
    enBroker::instance().setScope(enName(key), 0);
}
// A key that is missing and a string without characters both come back as "", because building a
// std::string from a null pointer is undefined. A caller can't tell an absent key from an empty
// one.
std::string text(const char* key) {
    const enString* s = enBroker::instance().getString(enName(key));
    return s && s->c_str() ? s->c_str() : "";
}

// Ties one loaded scene to a C++ scope. The broker, the UI state and the game data are singletons,
// so two of these must not be alive at once. The destructor also runs when an ASSERT returns early
// from a test.
struct ChoiceScene {
    explicit ChoiceScene(const char* scene) : rig(scene) {}
    ~ChoiceScene() {
        // The unload comes first so that sound requests made up to and during it are dropped too.
        // The split-game choice is held behind a static accessor and would otherwise carry over
        // into the next scene.
        rig.unload();
        enSoundManager::instance().requests.clear();
        gaFEScreenSplitGameAI::subChoice() = gaFEScreenSplitGameAI::SubChoice();
    }
    /// Loads with the keys set before the scene hatches; the output of the load is kept.
    bool load(const std::function<void()>& keys = {}) {
        // GoogleTest allows one stdout capture at a time, so the capture is closed here whether or
        // not the load succeeded, and the caller decides what to do with the result.
        testing::internal::CaptureStdout();
        const bool ok = rig.load(keys);
        output = testing::internal::GetCapturedStdout();
        return ok;
    }
    // Takes two ticks, one with the key down and one with it up. Without the tick after the
    // release, pressing the same key again would look like one long hold, and the tests that count
    // repeated steps would come out short.
    void press(int key) {
        rig.input.setKey(key, true);
        rig.tick();
        rig.input.setKey(key, false);
        rig.tick();
    }
    sfSceneRig rig;
    std::string output;
};
}  // namespace

TEST(FrontendChoiceScenes, EveryScreenHatchesWithItsControllerListAndWidgets) {
    struct Case {
        const char* scene;
        const char* screenClass;
        std::vector<const char*> entities;
    } cases[] = {
        {"FrontendScreens/ArcadeMode", "gaFEScreenArcadeModeAI", {"Amateur", "Professional"}},
        {"FrontendScreens/SpecialModes", "gaFEScreenSpecialModesAI", {"HotLap", "CustomTrel", "CircuitEndurance", "Route66Checkpoint", "MotherRoadEndurance"}},
        {"FrontendScreens/EraSelect", "gaFEScreenEraSelectAI", {"EraC1", "EraC2", "EraC3", "EraC4", "EraC5", "EraSP"}},
        {"FrontendScreens/CareerMode", "gaFEScreenCareerModeAI", {"NewGame", "Continue", "BtBack"}},
        {"FrontendScreens/TrackSelect", "gaFEScreenTrackSelectAI",
         {"RaceList", "BtBack", "BtNext", "BtBackRace", "BtNextRace", "Oponents", "OponentsLeftArrow", "OponentsRightArrow", "OponentsCount"}},
        {"FrontendScreens/RaceOptions", "gaFEScreenRaceOptionsAI", {"NumLaps", "NumOpponents"}},
        {"FrontendScreens/SplitGame", "gaFEScreenSplitGameAI", {"BUTTON_Back", "BUTTON_Race", "BUTTON_Player1", "BUTTON_Player2", "BUTTON_Track"}},
        {"FrontendScreens/CarSelect", "gaFEScreenCarSelectAI",
         {"Car0", "Wheel0", "Wheel3", "Axe0", "CarName", "CarColorImg", "CarColor", "CarColourLeftArrow", "CarColourRightArrow", "BtRace"}},
        {"FrontendScreens/NetworkCarSelect", "gaFEScreenCarSelectAI", {"Car0", "CarName", "CarColourLeftArrow"}},
        {"FrontendScreens/SornfuryCarSelect", "gaFEScreenSornfuryCarSelectAI",
         {"Car0", "CarName", "CarColorLeftArrow", "CarColorRightArrow", "TrackName", "BonusText"}},
    };
    for (const Case& c : cases) {
        // Built inside the loop body, so the scene of one case is unloaded before the next case
        // loads its own.
        ChoiceScene scene(c.scene);
        ASSERT_TRUE(scene.load()) << c.scene << "\n" << scene.output;
        // A behaviour named in the scene data but unknown to the program shows up only as text in
        // the load's output, so the load can succeed and still fail here.
        EXPECT_EQ(scene.output.find("no behaviour class"), std::string::npos) << scene.output;
        scene.rig.tick();
        enEgg* screen = egg("Screen");
        ASSERT_NE(screen, nullptr) << c.scene;
        ASSERT_NE(screen->behaviour(0), nullptr);
        EXPECT_STREQ(screen->behaviour(0)->className.text(), c.screenClass);
        for (const char* name : {"Controller", "ButtonManager"}) {
            ASSERT_NE(egg(name), nullptr) << c.scene << " " << name;
            EXPECT_EQ(egg(name)->group, 0);
        }
        for (const char* name : c.entities) EXPECT_NE(egg(name), nullptr) << c.scene << " " << name;
    }
}

// The refusal is shown from both sides: Return on row 2 leaves the mode at 0 and the screen alive,
// then Return on row 1 sets mode 1 and ends the screen. The second half proves that the refused
// select did not stop the menu from taking input.
TEST(FrontendChoiceScenes, TheLockedProfessionalRowRefusesItsSelect) {
    ChoiceScene scene("FrontendScreens/ArcadeMode");
    ASSERT_TRUE(scene.load([] { keptInt("Frontend/Mode", 0); })) << scene.output;
    scene.rig.tick();
    EXPECT_EQ(enUIState::instance().numButtons(), 2);
    scene.press(kDown);
    ASSERT_EQ(enUIState::instance().active(), 2);
    EXPECT_FALSE(enBroker::instance().getBool(enName("Frontend/ArcadeMode/InfoDisabled"))) << "the hint shows";
    scene.press(kReturn);
    EXPECT_EQ(gaFrontendData::instance().getMode(), 0);
    EXPECT_NE(egg("Screen"), nullptr) << "no screen change";
    scene.press(kUp);
    scene.press(kReturn);
    EXPECT_EQ(gaFrontendData::instance().getMode(), 1);
    EXPECT_EQ(egg("Screen"), nullptr) << "the change killed the screen's group 0";
}

TEST(FrontendChoiceScenes, TrackScreenShowsTheLastTrackOfAFinishedSeriesAndCarriesTheChoiceOn) {
    ChoiceScene scene("FrontendScreens/TrackSelect");
    ASSERT_TRUE(scene.load([] {
        keptInt("Frontend/Mode", 0);
        keptInt("Frontend/LastUsedCourseID", 7);
    }));
    scene.rig.tick();
    // The stored course 7 is shown as frame 6, the last track. Left on the arrow then steps from 6
    // to 5, and that same number goes into "TrackNo" and the stored course.
    EXPECT_EQ(frameOf("RaceList"), 6);
    EXPECT_EQ(enUIState::instance().active(), 2);
    scene.press(kUp);  // to the opponents row
    ASSERT_EQ(enUIState::instance().active(), 5);
    scene.press(kLeft);  // four opponents become three
    scene.press(kUp);    // to the previous-track arrow
    ASSERT_EQ(enUIState::instance().active(), 3);
    scene.press(kLeft);
    EXPECT_EQ(frameOf("RaceList"), 5);
    EXPECT_EQ(integer("TrackNo"), 5);
    // The two Downs retrace the way up. Button numbers do not follow the order on screen: Up went
    // from 2 to 5 to 3, so Down goes from 3 to 5 and back to 2, where Return carries the choice
    // on.
    scene.press(kDown);
    scene.press(kDown);
    ASSERT_EQ(enUIState::instance().active(), 2);
    scene.press(kReturn);
    EXPECT_EQ(integer("Frontend/LastUsedCourseID"), 5);
    // This key is not the opponent count: it reads 1 while the quick race gets 3 opponents.
    EXPECT_EQ(integer("Frontend/LastUsedOpponentsNum"), 1);
    EXPECT_EQ(gaFrontendData::instance().getQuickRaceNumOpponents(false), 3);
    EXPECT_EQ(gaRaceData::instance().getNumLaps(), 1) << "a fresh run's quick race: one lap";
    EXPECT_EQ(egg("Screen"), nullptr);
}

TEST(FrontendChoiceScenes, CarScreenRunsOnACarTheDataLacksAndHandsItToTheRace) {
    ChoiceScene scene("FrontendScreens/CarSelect");
    ASSERT_TRUE(scene.load([] {
        enBroker& b = enBroker::instance();
        keptInt("Frontend/Mode", 0);
        b.setString(enName("Settings/Player1Name"), "Ann");
        b.setScope(enName("Settings/Player1Name"), 0);
        // The key contains the player's name, so it has to match the "Settings/Player1Name" value
        // set above; change both together.
        keptInt("Sorn/Ann/BonusScore", 15001);
        keptInt("Frontend/LastUsedVehicleID", 5);
        keptInt("Frontend/LastUsedVehicleColourID", 3);
        keptInt("TrackNo", 4);
    }));
    for (int i = 0; i < 3; ++i) scene.rig.tick();
    const std::string armyMan = gaFrontendTables::instance().carName(5).c_str();
    EXPECT_EQ(text("Frontend/Misc/CarModel"), armyMan);
    EXPECT_EQ(frameOf("CarName"), 5);
    float rgb[4];
    // The array starts uninitialised, so the ASSERT has to stop the test before the values are
    // compared if the paint is not found.
    ASSERT_TRUE(gaCarPaintTable::instance().colourRgb(3, rgb));
    ASSERT_NE(egg("CarColorImg"), nullptr);
    EXPECT_FLOAT_EQ(egg("CarColorImg")->part2d()->colour[0], rgb[0]);
    scene.press(kUp);  // to the colour
    ASSERT_EQ(enUIState::instance().active(), 5);
    scene.press(kRight);
    // Reuses the array for paint 4, one step right of the stored 3. The same 4 is expected below
    // as the race's car colour and as the stored colour.
    ASSERT_TRUE(gaCarPaintTable::instance().colourRgb(4, rgb));
    EXPECT_FLOAT_EQ(egg("CarColorImg")->part2d()->colour[1], rgb[1]);
    scene.press(kDown);
    ASSERT_EQ(enUIState::instance().active(), 2);
    scene.press(kReturn);
    enString name;
    gaRaceData::instance().getCarName(0, name);
    EXPECT_EQ(std::string(name.c_str()), armyMan);
    EXPECT_EQ(gaRaceData::instance().getCarColour(0), 4);
    gaRaceData::instance().getRaceName(name);
    // Scene names count tracks from 1 and "TrackNo" counts from 0, so the 4 set before the load
    // becomes "Race/track_5". The string is the one that held the car's name, which is why that
    // was compared first.
    EXPECT_STREQ(name.c_str(), "Race/track_5");
    EXPECT_EQ(integer("Frontend/LastUsedVehicleColourID"), 4);
}

// The lap row holds a position in a list, not a number of laps: one step right gives 2 laps, six
// give 25 and seven give 50. In mode 11 the opponents row still exists as an entity but is not
// visible.
TEST(FrontendChoiceScenes, RaceOptionsStepTheLapListAndSetTheRacesLaps) {
    struct Case {
        int32_t mode, rights;
        bool opponentsShown;
        int32_t laps;
    } cases[] = {{0, 1, true, 2}, {0, 6, true, 25}, {11, 7, false, 50}};
    for (const Case& c : cases) {
        ChoiceScene scene("FrontendScreens/RaceOptions");
        ASSERT_TRUE(scene.load([&] { keptInt("Frontend/Mode", c.mode); }));
        scene.rig.tick();
        ASSERT_EQ(enUIState::instance().active(), 1);
        ASSERT_NE(egg("NumOpponents"), nullptr);
        EXPECT_EQ((egg("NumOpponents")->part2d()->flags2d & EN2D_VISIBLE) != 0, c.opponentsShown) << c.mode;
        for (int i = 0; i < c.rights; ++i) scene.press(kRight);
        // Equal to the number of presses only if the row starts at 0, so the choice kept by an
        // earlier case must not show up in the next one.
        EXPECT_EQ(integer("Frontend/RaceOptions/NumLaps"), c.rights);
        scene.press(kReturn);
        EXPECT_EQ(gaRaceData::instance().getNumLaps(), c.laps) << c.mode << " " << c.rights;
        // The front end keeps the list position while the race data above gets the laps: after six
        // steps, 6 here and 25 there.
        EXPECT_EQ(gaFrontendData::instance().getQuickRaceNumLaps(), c.rights);
        EXPECT_EQ(egg("Screen"), nullptr) << "on to the era screen";
    }
}

// The two blocks keep the scenes apart: the first is unloaded at its closing brace, before the
// second is built.
TEST(FrontendChoiceScenes, MenuScreensTakeTheHighlightedRowsSelect) {
    {
        ChoiceScene scene("FrontendScreens/SpecialModes");
        ASSERT_TRUE(scene.load([] {
            enBroker::instance().setBool(enName("Progress/Cheats/UnlockAllModes"), true);
            enBroker::instance().setScope(enName("Progress/Cheats/UnlockAllModes"), 0);
        }));
        scene.rig.tick();
        scene.press(kDown);
        ASSERT_EQ(enUIState::instance().active(), 2);
        EXPECT_EQ(text("Frontend/SpecialModes/InfoText"), gaLocal::instance().text(24, 7));
        // The key is driven by hand because press() would run a second tick after the release, and
        // a change made one tick late would then pass unnoticed.
        scene.rig.input.setKey(kReturn, true);
        scene.rig.tick();
        scene.rig.input.setKey(kReturn, false);
        EXPECT_EQ(gaFrontendData::instance().getMode(), 7);
        EXPECT_EQ(egg("Screen"), nullptr) << "the change is made in the tick of the select";
    }
    {
        ChoiceScene scene("FrontendScreens/EraSelect");
        ASSERT_TRUE(scene.load());
        scene.rig.tick();
        ASSERT_EQ(enUIState::instance().active(), 3);
        scene.press(kDown);
        scene.press(kDown);
        scene.press(kDown);
        scene.press(kReturn);
        EXPECT_EQ(integer("Frontend/CarSelect/Era"), 5);
        EXPECT_TRUE(enBroker::instance().getBool(enName("Frontend/CarSelect/EraLocked")));
    }
}

namespace {
gfxSystem* makeGl() { return new gfxGlSystem(); }
// Signed ints, so that near() can subtract two channels in either order.
struct Rgb {
    int r, g, b;
};
/// The pixel at (x, y), y counted up from the bottom as the 2D parts place it.
Rgb pixel(const std::vector<uint32_t>& px, int x, int y) {
    // The picture is 640 by 480 with its top row first, so y is flipped: y 0 reads row 479 and y
    // 479 reads row 0. For (10, 20) the index is 459 * 640 + 10 = 293770. Nothing checks the
    // range, so x must stay within 0 to 639 and y within 0 to 479.
    const uint32_t c = px[size_t(479 - y) * 640 + size_t(x)];
    return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
}
// Compares channel by channel with the limit included: with a tolerance of 12, a wanted 128
// accepts 116 to 140. The top byte of the wanted colour is ignored.
bool near(const Rgb& c, uint32_t want, int tolerance) {
    const int r = int((want >> 16) & 0xFF), g = int((want >> 8) & 0xFF), b = int(want & 0xFF);
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}
}  // namespace

TEST(FrontendChoicePicture, TheCarScreenShowsTheStoredCarsNameImageAndTheSwatchInItsPaint) {
    std::string why;
    // The skip returns from the test before a scene exists, so a machine without the context
    // reports a skip with its reason, not a failure.
    if (!gfxGlOffscreenAvailable(why)) GTEST_SKIP() << "no off-screen OpenGL 3.3 context here: " << why;
    ChoiceScene scene("FrontendScreens/CarSelect");
    // Has to be set before load(). The other tests here keep the rig's own device because they
    // read state, not pixels.
    scene.rig.device = makeGl;
    ASSERT_TRUE(scene.load([] {
        keptInt("Frontend/LastUsedVehicleID", 1);
        keptInt("Frontend/LastUsedVehicleColourID", 6);  // sky blue
    })) << scene.output;
    for (int i = 0; i < 3; ++i) scene.rig.tick();
    const std::vector<uint32_t> px = sfTest::drawnPicture("carSelect.png");
    using namespace anmFrontendChoice;
    // Samples the middle of the picture, away from edges where blending or a one-pixel shift would
    // change the colour. The stored vehicle ID 1 is also the index of the expected colour.
    const Rgb name = pixel(px, int(kCarNameX) + kCarNameW / 2, int(kCarNameY) + kCarNameH / 2);
    EXPECT_TRUE(near(name, kCarNameColours[1] & 0xFFFFFF, 12)) << "car 1's name picture: " << name.r << " " << name.g << " " << name.b;
    // The counter-check, four pixels left of the picture's edge: without it, a screen filled with
    // the same colour would pass.
    const Rgb before = pixel(px, int(kCarNameX) - 4, int(kCarNameY) + kCarNameH / 2);
    EXPECT_FALSE(near(before, kCarNameColours[1] & 0xFFFFFF, 12)) << "nothing of it left of its pen";
    float paint[4];
    ASSERT_TRUE(gaCarPaintTable::instance().colourRgb(6, paint));
    // Turns channels from the 0 to 1 range into bytes, rounding to nearest by adding 0.5 before
    // the cast cuts the fraction: 0.5 gives 127.5 + 0.5 = 128. They are packed as red, green, blue
    // from the high end, the layout near() takes apart.
    const uint32_t sky = uint32_t(paint[0] * 255 + 0.5f) << 16 | uint32_t(paint[1] * 255 + 0.5f) << 8 | uint32_t(paint[2] * 255 + 0.5f);
    const Rgb swatch = pixel(px, int(kSwatchX) + kSwatchW / 2, int(kSwatchY) + kSwatchH / 2);
    EXPECT_TRUE(near(swatch, sky, 12)) << "the white swatch tinted sky blue: " << swatch.r << " " << swatch.g << " " << swatch.b;
}
