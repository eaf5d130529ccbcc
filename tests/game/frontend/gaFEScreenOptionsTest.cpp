// The options menu, the game options, the audio options and the driver choice: their buttons, the working
// keys and their apply, the difficulty's bounds, the name typed in place, the volumes put back, and the
// driver choice's steering wheel and showroom wheels.
#include <cstring>
#include <set>
#include <utility>
#include <string>

#include "engine/core/enInputManager.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenAudioOptionsAI.h"
#include "game/frontend/gaFEScreenDriverSelectAI.h"
#include "game/ui/gaFrontendDriverAI.h"
#include "game/frontend/gaFEScreenGameOptionsAI.h"
#include "game/frontend/gaFEScreenOptionsAI.h"
#include "game/race/gaFrontendData.h"
#include "game/ui/gaFrontendCarMoverAI.h"
#include "game/ui/gaFrontendDriverXmlData.h"
#include "game/world/gaDriverPositions.h"
#include "gaPhysicsManager/gaVehicleDescriptorXml.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "tests/game/frontend/screenChoiceRig.h"

namespace {
using OptionsTest = ScreenChoiceTest;
enBroker& broker() { return enBroker::instance(); }
gaFrontendData& fe() { return gaFrontendData::instance(); }
// Gives an empty string for a missing key as well as for a null text, so a check against "" cannot
// tell the two apart.
std::string str(const char* key) {
    const enString* s = broker().getString(enName(key));
    return s && s->c_str() ? s->c_str() : "";
}

/// Keys that went down this tick; each answers pressed once.
class TypedKeys : public enKeyboard {
public:
    // Holds letters in lower case only; type and charPressed both fold capitals, so a capital
    // inserted directly would not be found.
    std::set<char> chars;
    bool escape = false, enter = false, backspace = false;
    bool charPressed(char c) override {
        const char lower = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
        // erase returns how many entries it removed, so this both answers and uses up the key:
        // after 'q' is inserted, asking for 'Q' gives true once and then false.
        return chars.erase(lower) > 0;
    }
    // exchange hands back the old value and clears the flag in one step, so a press is seen by one
    // caller only.
    bool escapePressed() override { return std::exchange(escape, false); }
    bool returnPressed() override { return std::exchange(enter, false); }
    bool backspacePressed() override { return std::exchange(backspace, false); }
};

// Puts the fake keyboard into the shared input manager for the name editing. The manager gets a
// plain pointer to a member of the fixture, so TearDown has to take it out before the fixture
// goes.
class GameOptionsTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        enInputManager::instance().setKeyboard(&keys);
    }
    void TearDown() override {
        enInputManager::instance().setKeyboard(nullptr);
        OptionsTest::TearDown();
    }
    /// Types one character: the key goes down and the window's character arrives in the same tick.
    void type(char c) {
        // The key is stored in lower case, but the character sent below keeps its case, and that
        // is where a typed "JO" gets its capitals from.
        keys.chars.insert(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
        broker().setInt(enName("Controller/Win32/WM_CHAR"), c);
        tick();
    }
    TypedKeys keys;
};
}  // namespace

// Control 4 opens the screen of the active button, while control 5 goes to 5 whatever is active:
// {5, 3} does not open the controllers screen, 36.
TEST_F(OptionsTest, EachButtonOpensItsScreen) {
    struct Case {
        int32_t control, active, next;
        const char* what;
    } cases[] = {
        {4, 1, 32, "audio"},       {4, 2, 38, "video"},  {4, 3, 36, "controllers"}, {4, 4, 43, "game options"},
        {4, 5, 44, "credits"},     {4, 6, 5, "back button"}, {5, 3, 5, "back"},
    };
    for (const Case& c : cases) {
        clearAll();
        auto* options = screen<gaFEScreenOptionsAI>();
        EXPECT_EQ(enUIState::instance().active(), 6) << "no remembered button: back";
        press(c.control, c.active);
        EXPECT_EQ(options->base->nextScreen(), c.next) << c.what;
        // The cursor is hidden only on the way to the credits, screen 44.
        EXPECT_EQ(frontendMouse().cursorVisible, c.next != 44) << c.what;
    }
}

// The stored settings are copied into the working keys that the game options screen edits.
// Difficulty 3 becomes 2, because the key counts from 0, and player index 1 becomes the key ending
// in 2.
TEST_F(OptionsTest, GameOptionsButtonFillsTheWorkingKeysForThePlayerOne) {
    fe().setDifficulty(3);
    fe().setPlayerName(0, enString("ANNA"));
    fe().setPlayerName(1, enString("BEN"));
    fe().setGearbox(1, 1);
    // An old value that the button has to set back to 0, so that editing begins with the first
    // player.
    setInt("Frontend/GameOptions/PlayerID", 1);
    screen<gaFEScreenOptionsAI>();
    press(4, 4);
    EXPECT_EQ(integer("Frontend/GameOptions/PlayerID"), 0);
    EXPECT_EQ(integer("Frontend/GameOptions/Difficulty"), 2);
    EXPECT_EQ(str("Frontend/GameOptions/Player1Name"), "ANNA");
    EXPECT_EQ(str("Frontend/GameOptions/Player2Name"), "BEN");
    EXPECT_EQ(integer("Frontend/GameOptions/Gearbox2"), 1);
}

// The working level runs from 0 to 2 and is held there at each press, not just at the end: from
// setting 2, "RRL" goes 1, 2, 2, 1. Settings outside the range are pulled in first, so -4 starts
// at 0 and one step right gives 1.
TEST_F(GameOptionsTest, DifficultyStaysInsideItsThreeLevels) {
    struct Case {
        int32_t setting;
        const char* presses;  // L left, R right on the difficulty button
        int32_t working;
        const char* text;
    } cases[] = {
        {1, "LLL", 0, "Easy"}, {3, "RRR", 2, "Hard"}, {2, "L", 0, "Easy"}, {2, "RRL", 1, "Medium"},
        {9, "", 2, "Hard"},    {-4, "R", 1, "Medium"}, {0, "", 0, "Easy"},
    };
    for (const Case& c : cases) {
        clearAll();
        // Set again after clearAll, so that the case does not depend on the keyboard having
        // survived it.
        enInputManager::instance().setKeyboard(&keys);
        fe().setDifficulty(c.setting);
        auto* options = screen<gaFEScreenGameOptionsAI>();
        tick(0, gaFEScreenGameOptionsAI::kDifficulty);
        // One tick for each letter: control 2 steps left and control 3 steps right.
        for (const char* p = c.presses; *p; ++p) tick(*p == 'L' ? 2 : 3, gaFEScreenGameOptionsAI::kDifficulty);
        EXPECT_EQ(integer("Frontend/GameOptions/Difficulty"), c.working) << c.setting << c.presses;
        EXPECT_EQ(str("Frontend/GameOptions/DifficultyLevelText"), c.text) << c.setting << c.presses;
        tick(4, gaFEScreenGameOptionsAI::kApply);
        EXPECT_EQ(options->base->nextScreen(), 31);
        EXPECT_EQ(fe().getDifficulty(), c.working + 1) << "the setting is one above the working level";
    }
}

// An arrow picks a unit and does not toggle: left gives KM/H and right gives MPH, whichever was
// stored. A stored 0 with a right press therefore stays at MPH and applies 0 again.
TEST_F(GameOptionsTest, SpeedUnitsFollowTheArrowsAndApply) {
    struct Case {
        int32_t stored;
        int32_t control;  // 2 left, 3 right on the speed button
        const char* shown;
        int32_t applied;
    } cases[] = {{0, 2, "KM/H", 1}, {0, 3, "MPH", 0}, {1, 3, "MPH", 0}, {1, 2, "KM/H", 1}};
    for (const Case& c : cases) {
        clearAll();
        enInputManager::instance().setKeyboard(&keys);
        setInt("Sorn/SpeedUnits", c.stored);
        screen<gaFEScreenGameOptionsAI>();
        tick(0, gaFEScreenGameOptionsAI::kSpeed);
        tick(c.control, gaFEScreenGameOptionsAI::kSpeed);
        EXPECT_EQ(str("Frontend/GameOptions/SpeedDisplay"), c.shown);
        tick(4, gaFEScreenGameOptionsAI::kApply);
        EXPECT_EQ(integer("Sorn/SpeedUnits"), c.applied);
    }
    // Apply works out the stored number from the text on show, so this text entry has to be
    // exactly the string expected above.
    EXPECT_STREQ(gaLocal::instance().text(43, 3), "KM/H") << "the list's text is the one compared with";
}

// The right arrow changes only the working level. The setting is written by apply alone, so going
// back leaves it at 1.
TEST_F(GameOptionsTest, BackLeavesTheSettingsAsTheyWere) {
    fe().setDifficulty(1);
    auto* options = screen<gaFEScreenGameOptionsAI>();
    tick(0, gaFEScreenGameOptionsAI::kDifficulty);
    tick(3, gaFEScreenGameOptionsAI::kDifficulty);
    tick(5);
    EXPECT_EQ(options->base->nextScreen(), 31);
    EXPECT_EQ(fe().getDifficulty(), 1);
}

// The name is edited in place and settled by the closing key. "ANNA" has 4 characters, so ten of
// the twelve letters in the last case fit before the limit of 14, and K and L are dropped.
TEST_F(GameOptionsTest, TypedNameEndsAsTheKeysSay) {
    struct Case {
        const char* typed;  // characters; '#' backspace
        char end;           // 'E' escape, 'R' enter
        const char* name;
    } cases[] = {
        {"JO", 'E', "ANNA"},                    // escape restores exactly
        {"JO", 'R', "ANNAJO"},                  // enter keeps the edit
        {"##", 'R', "AN"},                      // backspace deletes
        {"####", 'R', "ANNA"},                  // an edit with no character restores
        {"1 x[", 'R', "ANNAx["},                // digits and blanks are refused, letters and marks taken
        {"ABCDEFGHIJKL", 'R', "ANNAABCDEFGHIJ"},  // appends only below 14 characters
    };
    for (const Case& c : cases) {
        clearAll();
        enInputManager::instance().setKeyboard(&keys);
        fe().setPlayerName(0, enString("ANNA"));
        auto* options = screen<gaFEScreenGameOptionsAI>();
        press(4, gaFEScreenGameOptionsAI::kPlayer1Name);
        // editing holds the index of the player whose name is open, and -1 when none is. The test
        // stops here if editing did not begin, since the typing below would mean nothing.
        ASSERT_EQ(options->editing, 0);
        EXPECT_FALSE(frontendMouse().cursorVisible);
        // No button is active while typing, and the name's own button is active again afterwards.
        EXPECT_EQ(enUIState::instance().active(), 0);
        for (const char* t = c.typed; *t; ++t) {
            if (*t == '#') {
                // The flag stays up until the screen asks for it, so one tick deletes one
                // character: "##" turns ANNA into AN.
                keys.backspace = true;
                tick();
            } else {
                type(*t);
            }
        }
        (c.end == 'E' ? keys.escape : keys.enter) = true;
        // The closing key is raised on its own, after the typed characters have had their ticks,
        // so it ends an edit that is already complete.
        tick();
        EXPECT_EQ(options->editing, -1) << c.typed;
        EXPECT_EQ(str("Frontend/GameOptions/Player1Name"), c.name) << c.typed;
        EXPECT_EQ(enUIState::instance().active(), gaFEScreenGameOptionsAI::kPlayer1Name) << "the button comes back";
        EXPECT_TRUE(frontendMouse().cursorVisible);
    }
}

// A key press alone must not add a character. The last one to arrive was 'Q', and taking it again
// for the 'w' key would give "QQ".
TEST_F(GameOptionsTest, AKeyThatTypesNothingDoesNotRepeatTheLastCharacter) {
    fe().setPlayerName(0, enString(""));
    auto* options = screen<gaFEScreenGameOptionsAI>();
    press(4, gaFEScreenGameOptionsAI::kPlayer1Name);
    type('Q');
    keys.chars.insert('w');  // a key whose character never arrives
    tick();
    EXPECT_EQ(options->edit, "Q");
}

// The cursor is a blank for 20 ticks and then the letter l for 20. The blank keeps its place, so
// the text on show is three characters long in both halves.
TEST_F(GameOptionsTest, NameCursorBlinksEveryTwentyTicks) {
    fe().setPlayerName(0, enString("AB"));
    screen<gaFEScreenGameOptionsAI>();
    press(4, gaFEScreenGameOptionsAI::kPlayer1Name);
    // 41 samples, one more than a full period of 40, so that the last one shows the blank coming
    // round again.
    std::string shown[41];
    for (std::string& s : shown) {
        tick();
        s = str("Frontend/GameOptions/Player1Name");
    }
    EXPECT_EQ(shown[0], "AB ");
    EXPECT_EQ(shown[19], "AB ");
    EXPECT_EQ(shown[20], "ABl");
    EXPECT_EQ(shown[39], "ABl");
    EXPECT_EQ(shown[40], "AB ");
}

// The keys number the players from 1 and the settings index them from 0, so Player2Name ends up in
// getPlayerName(1) and Driver1ID in getDriverID(0).
TEST_F(GameOptionsTest, ApplyCopiesBothPlayersIntoTheSettings) {
    screen<gaFEScreenGameOptionsAI>();
    tick();
    // Changed after the first tick, so that apply has to take the values from the keys as they are
    // now and not from what the screen found on opening.
    broker().setString(enName("Frontend/GameOptions/Player2Name"), "CARL");
    setInt("Frontend/GameOptions/Gearbox2", 1);
    broker().setString(enName("Frontend/GameOptions/Driver1Name"), "Sampledriver");
    setInt("Frontend/GameOptions/Driver1ID", 3);
    tick(4, gaFEScreenGameOptionsAI::kApply);
    EXPECT_STREQ(fe().getPlayerName(1).c_str(), "CARL");
    EXPECT_EQ(fe().getGearbox(1), 1);
    EXPECT_STREQ(fe().getDriverName(0).c_str(), "Sampledriver");
    EXPECT_EQ(fe().getDriverID(0), 3);
}

// The Gearbox key is the one on show, and Gearbox1 and Gearbox2 hold the players' own values. A
// change to the shown key must reach the current player only.
TEST_F(GameOptionsTest, ChangedGearboxGoesToTheShownPlayer) {
    setInt("Frontend/GameOptions/PlayerID", 1);
    fe().setGearbox(0, 0);
    fe().setGearbox(1, 0);
    auto* options = screen<gaFEScreenGameOptionsAI>();
    tick();
    EXPECT_EQ(options->player, 1);
    setInt("Frontend/GameOptions/Gearbox", 1);
    tick();
    EXPECT_EQ(integer("Frontend/GameOptions/Gearbox2"), 1);
    EXPECT_EQ(integer("Frontend/GameOptions/Gearbox1"), 0);
    // Switching the player has to load that player's value into the shown key; the 1 just set for
    // player 2 must not stay on display.
    setInt("Frontend/GameOptions/Player", 0);
    tick();
    EXPECT_EQ(options->player, 0);
    EXPECT_EQ(integer("Frontend/GameOptions/Gearbox"), 0) << "player 1's gearbox shown";
}

// The screen keeps the volumes it opened with. A moved slider takes effect at once, so going back
// has to undo it actively and not merely leave without applying.
TEST_F(OptionsTest, AudioBackPutsTheVolumesBackAndKeepsThem) {
    fe().setMusicVolume(0.6f);
    fe().setSfxVolume(0.8f);
    fe().setEngineVolume(0.5f);
    auto* audio = screen<gaFEScreenAudioOptionsAI>();
    EXPECT_FLOAT_EQ(broker().getFloat(enName("Frontend/AudioOptions/MusicVolume")), 0.6f);
    EXPECT_TRUE(broker().getBool(enName("Frontend/AudioOptions/UpdateMusicSlider")));
    tick(0, gaFEScreenAudioOptionsAI::kMusic);
    broker().setFloat(enName("Frontend/AudioOptions/MusicVolume"), 0.2f);  // the slider moved
    tick(0, gaFEScreenAudioOptionsAI::kMusic);
    EXPECT_FLOAT_EQ(fe().getMusicVolume(), 0.2f) << "heard at once";
    tick(5);
    EXPECT_EQ(audio->base->nextScreen(), 31);
    // Checked over several ticks, because the slider's key may still hold the 0.2 and a later tick
    // must not bring it back.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(fe().getMusicVolume(), 0.6f) << i;
        EXPECT_FLOAT_EQ(enMusicRequest::instance().volume, 0.6f) << i;
        EXPECT_FLOAT_EQ(fe().getSfxVolume(), 0.8f) << i;
        tick();
    }
}

// Effects at 0.15 or below are stored as 0, with the limit itself included, while 0.16 is kept.
// The music volume of 0.3 is stored unchanged.
TEST_F(OptionsTest, AudioApplyStoresTheSlidersWithTheEffectsFloor) {
    struct Case {
        float effects, stored;
    } cases[] = {{0.15f, 0.0f}, {0.1f, 0.0f}, {0.16f, 0.16f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        clearAll();
        fe().setSfxVolume(0.5f);
        auto* audio = screen<gaFEScreenAudioOptionsAI>();
        tick();
        broker().setFloat(enName("Frontend/AudioOptions/SFXVolume"), c.effects);
        broker().setFloat(enName("Frontend/AudioOptions/MusicVolume"), 0.3f);
        tick(4, gaFEScreenAudioOptionsAI::kApply);
        EXPECT_EQ(audio->base->nextScreen(), 31);
        EXPECT_FLOAT_EQ(fe().getSfxVolume(), c.stored) << c.effects;
        EXPECT_FLOAT_EQ(fe().getMusicVolume(), 0.3f);
    }
}

// With the engine slider active the test sound plays at the engine volume. On another button it
// loses 30 percent a tick: 0.9, then 0.63, then 0.441.
TEST_F(OptionsTest, AudioTestSoundFollowsTheEngineSliderThenDies) {
    fe().setEngineVolume(0.9f);
    auto* audio = screen<gaFEScreenAudioOptionsAI>();
    ASSERT_NE(audio->testSound, nullptr);
    EXPECT_EQ(audio->testSound->sound, enName("Bull"));
    tick(0, gaFEScreenAudioOptionsAI::kEngine);
    EXPECT_FLOAT_EQ(audio->testSound->volume, 0.9f);
    tick(0, gaFEScreenAudioOptionsAI::kMusic);
    EXPECT_FLOAT_EQ(audio->testSound->volume, 0.9f * 0.7f);
    tick(0, gaFEScreenAudioOptionsAI::kMusic);
    EXPECT_FLOAT_EQ(audio->testSound->volume, 0.9f * 0.7f * 0.7f);
}

// PlayerID says whose keys are written: 0 fills Driver1Name and Driver1ID, 1 fills Driver2Name and
// Driver2ID. The choice then returns to the game options, screen 43.
TEST_F(OptionsTest, DriverChoiceStoresTheDriverForTheEditedPlayer) {
    for (int32_t player : {0, 1}) {
        clearAll();
        auto* record = new gaFrontendDriverXmlData();
        record->driverName = enName("Sampledriver");
        record->gaLocalId = 2;
        // The default driver is the only record put in, which is why the list is expected to have
        // exactly one entry, made of the driver's name and a fixed ending.
        broker().setObject(enName(gaFEScreenDriverSelectAI::kDefaultDriver), record);
        setInt("Frontend/GameOptions/PlayerID", player);
        auto* driver = screen<gaFEScreenDriverSelectAI>();
        const enStringList* list = broker().getStringList(enName("Frontend/DriverSelect/DriverList"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size(), 1u);
        EXPECT_STREQ((*list)[0].c_str(), "Sampledriver_Frontend/driver");
        EXPECT_EQ(str("Frontend/DriverSelect/DisplayedDriverName"), gaLocal::instance().text(315, 2));
        // Any value other than 0 will do here; it lets the check below show that the choice clears
        // the return screen.
        fe().setReturnScreen(9);
        press(4, 1);
        EXPECT_EQ(driver->base->nextScreen(), 43);
        EXPECT_EQ(str(player ? "Frontend/GameOptions/Driver2Name" : "Frontend/GameOptions/Driver1Name"), "Sampledriver");
        EXPECT_EQ(integer(player ? "Frontend/GameOptions/Driver2ID" : "Frontend/GameOptions/Driver1ID"), 2);
        EXPECT_EQ(fe().getReturnScreen(), 0);
        EXPECT_NE(enEggManager::instance().findByName(enName("MovieFadeUp")), nullptr);
    }
}

// With a driver figure on the stage, the screen only hands over offsets and the figure moves the
// wheel. The steering wheel is created before the figure gets its behaviour, because the figure
// must already hold it at the check that follows.
TEST_F(OptionsTest, DriverChoiceSeatsTheChosenDriverWhoHoldsTheOneWheelAtTheCarsSeat) {
    auto* record = new gaFrontendDriverXmlData();
    record->driverName = enName("Sampledriver");
    broker().setObject(enName(gaFEScreenDriverSelectAI::kDefaultDriver), record);
    auto* positions = new gaDriverPositions();
    positions->defaultWheel[0] = 0.1f, positions->defaultWheel[1] = 0.4f, positions->defaultWheel[2] = 0.5f;
    broker().setObject(enName("DriverPositions"), positions);
    auto* d = new gaVehicleDescriptorXml();
    d->fillFrom(gaVehicleParams::makeDefault("Junior"));
    const float seat[3] = {-0.3f, 0.05f, -0.1f};
    d->setVec3("Driver Pos", seat);
    broker().setObject(enName("Vehicles/Junior_Xbox"), d);
    entity("Car0", true);
    enEgg* wheel = entity("Wheel", true);
    // A position that none of the offsets would give, so that any move of the wheel by the screen
    // itself would show.
    wheel->part3d()->transform.m[3][0] = 5.0f;
    enEgg* seated = entity("Driver", true);
    auto* figure = new gaFrontendDriverAI();
    seated->setBehaviour(0, figure);
    ASSERT_EQ(figure->wheel.get(), wheel) << "the figure holds the scene's wheel";
    screen<gaFEScreenDriverSelectAI>();
    EXPECT_EQ(str(gaFEScreenDriverSelectAI::kDriverModelKey), "Sampledriver_Frontend/driver");
    tick();
    // The screen hands the figure this car's seat instead of setting the wheel the figure moves each tick.
    const float wheelAt[3] = {-0.2f, 0.45f, 0.4f - 0.03f}, driverAt[3] = {-0.3f, 0.05f, -0.1f - 0.03f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(figure->wheelOffset[i], wheelAt[i]) << i;
        EXPECT_FLOAT_EQ(figure->driverOffset[i], driverAt[i]) << i;
    }
    EXPECT_FLOAT_EQ(wheel->part3d()->transform.m[3][0], 5.0f) << "left to the figure";
    // An entry outside the list keeps the driver shown.
    setInt("Frontend/DriverSelect/Driver", 3);
    tick();
    EXPECT_EQ(str(gaFEScreenDriverSelectAI::kDriverModelKey), "Sampledriver_Frontend/driver");
}

// Without a driver figure the screen places the steering wheel itself, and the further -0.03 in z
// does not apply: 0.5 - 0.1 gives 0.4. The case with no record shows that a seat alone does not
// move the wheel.
TEST_F(OptionsTest, DriverChoiceSetsTheSteeringWheelAndKeepsTheShowroomWheelsInTheScratchArea) {
    const float defaultWheel[3] = {0.1f, 0.4f, 0.5f}, seat[3] = {-0.3f, 0.05f, -0.1f};
    const struct {
        bool positions, descriptor, mirror;
        float wheel[3];
        const char* what;
    } cases[] = {
        {true, true, true, {-0.2f, 0.45f, 0.4f}, "the record's wheel place plus the car's seat"},
        {true, false, true, {0.1f, 0.4f, 0.5f}, "no descriptor: the record's place alone"},
        {false, true, false, {5.0f, 6.0f, 7.0f}, "no record: the wheel stays put; no mirror, no keys of it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases differ in which records exist, so those of the case before have to be gone.
        clearAll();
        if (c.positions) {
            auto* positions = new gaDriverPositions();
            for (int i = 0; i < 3; ++i) positions->defaultWheel[i] = defaultWheel[i];
            broker().setObject(enName("DriverPositions"), positions);
        }
        if (c.descriptor) {
            auto* d = new gaVehicleDescriptorXml();
            d->fillFrom(gaVehicleParams::makeDefault("Junior"));
            d->setVec3("Driver Pos", seat);
            broker().setObject(enName("Vehicles/Junior_Xbox"), d);  // handling 0 reads the "_Xbox" record
        }
        entity("Car0", true)->part3d()->transform.m[3][1] = 3.0f;  // the screen's start puts the car back at 0
        enEgg* wheel = entity("Wheel", true);
        // Row 3 of the matrix holds the position, and w points straight into it, so the next line
        // moves the wheel.
        float* w = wheel->part3d()->transform.m[3];
        w[0] = 5.0f, w[1] = 6.0f, w[2] = 7.0f;
        // Wheel0 to Wheel3 are the car's road wheels; the entity named just Wheel is the steering
        // wheel.
        for (int i = 0; i < 4; ++i) entity(("Wheel" + std::to_string(i)).c_str(), true);
        enMatrix44 mirrorAt = enMatrix44::identity();
        // Turns the y axis over and shifts the model by 1.5 in x, so the mirrored wheel matrices
        // differ from the car's and a mix-up of the two would show.
        mirrorAt.m[1][1] = -1.0f;
        mirrorAt.m[3][0] = 1.5f;
        if (c.mirror) entity("ReflectionModel", true)->part3d()->transform = mirrorAt;
        screen<gaFEScreenDriverSelectAI>();
        tick();

        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(wheel->part3d()->transform.m[3][i], c.wheel[i]) << i;
        enMatrix44 wheels[4], axles[4], mirrored[4];
        // The expected values come from the same function the car mover offers, so the test pins
        // which base matrix is used, identity for the car and mirrorAt for the reflection, and not
        // the wheel geometry itself.
        ASSERT_TRUE(gaFrontendCarMoverAI::showroomWheelTransforms(0, enMatrix44::identity(), wheels, axles));
        ASSERT_TRUE(gaFrontendCarMoverAI::showroomWheelTransforms(0, mirrorAt, mirrored, axles));
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            EXPECT_EQ(str(("CarSelectScratchArea/Car0/WheelName" + n).c_str()), "Vehicles/Junior/wheel");
            const float* car = broker().getMatrix(enName(("CarSelectScratchArea/Car0/WheelTransform" + n).c_str()));
            const enName mirrorKey(("CarSelectScratchArea/ReflectionModel/WheelTransform" + n).c_str());
            // The mirror's keys must exist exactly when there is a reflection model; the test
            // stops here otherwise, before the mirror matrix is read.
            ASSERT_EQ(broker().exists(mirrorKey), c.mirror) << i;
            ASSERT_NE(car, nullptr);
            const enEgg* placed = enEggManager::instance().findByName(enName(("Wheel" + n).c_str()));
            for (int k = 0; k < 16; ++k) {
                // Both matrices are read as 16 floats in a row, starting at the first element.
                EXPECT_FLOAT_EQ(car[k], (&wheels[i].m[0][0])[k]) << i << " " << k;
                EXPECT_FLOAT_EQ(car[k], (&placed->part3d()->transform.m[0][0])[k]) << "the car's own wheels stand there";
            }
            if (!c.mirror) continue;
            const float* mirror = broker().getMatrix(mirrorKey);
            for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(mirror[k], (&mirrored[i].m[0][0])[k]) << i << " " << k;
        }
    }
}
