// The front-end key table: which key each accessor reaches, the effects-volume floor, the difficulty
// factor by level, the player and slot indices, and the handling in attract mode.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "game/race/gaFrontendData.h"

namespace {
// gaFrontendData keeps its values in the broker, which is one instance for the whole test program.
// Clearing it on both sides of each test keeps a key set by one test from answering a question in
// the next.
class gaFrontendDataTest : public ::testing::Test {
protected:
    void SetUp() override { enBroker::instance().clear(); }
    void TearDown() override { enBroker::instance().clear(); }
    static gaFrontendData& fe() { return gaFrontendData::instance(); }
    static enBroker& broker() { return enBroker::instance(); }
    // Returns a std::string so that == compares the text and not the pointers. The result of
    // getString is followed without a check, so ask only for keys that already hold text.
    static std::string stringAt(const char* key) { return broker().getString(enName(key))->c_str(); }
};
}  // namespace

TEST_F(gaFrontendDataTest, ConstructionWritesNothing) {
    gaFrontendData::instance();
    // One key from each of four groups: front end, sound, settings and upgrades. A constructor
    // that filled in defaults would make the key exist.
    for (const char* key : {"Frontend/Active", "Sound/SFX/Volume", "Settings/Handling", "Upgrades/RecentPoints"})
        EXPECT_FALSE(broker().exists(enName(key))) << key;
    // With the broker empty, the getters answer zero or an empty text.
    EXPECT_EQ(fe().getMode(), 0);
    EXPECT_EQ(fe().getPlayerName(0).length(), 0);
    EXPECT_EQ(fe().getDisabledCarModel(), enName("")) << "no text stored: the empty text's name";
}

TEST_F(gaFrontendDataTest, SettersReachTheirKeys) {
    fe().setActive(true);
    fe().setReturnScreenRaceComplete(22);
    fe().setMode(12);
    fe().setTrackModelType(1);
    fe().setCarModelType(2);
    // The flag chooses between two keys: false reaches NumOpponents and true reaches
    // TrafficNumOpponents. The counts 3 and 1 differ, so swapped keys would show.
    fe().setQuickRaceNumOpponents(false, 3);
    fe().setQuickRaceNumOpponents(true, 1);
    fe().setLevelUpgraded(2);
    fe().setUnlockColour(4);
    fe().setCarModel(enName("vehicles/bull/car"));
    // The checks read the broker by key text and not through the getters. A setter and getter that
    // agreed on a misspelt key would pass a round trip but fail here.
    EXPECT_TRUE(broker().getBool(enName("Frontend/Active")));
    EXPECT_EQ(broker().getInt(enName("Frontend/ReturnScreenRaceComplete")), 22);
    EXPECT_EQ(broker().getInt(enName("Frontend/Mode")), 12);
    EXPECT_EQ(broker().getInt(enName("Frontend/TrackModelType")), 1);
    EXPECT_EQ(broker().getInt(enName("Frontend/CarModelType")), 2);
    EXPECT_EQ(broker().getInt(enName("Frontend/QuickRaceMode/NumOpponents")), 3);
    EXPECT_EQ(broker().getInt(enName("Frontend/QuickRaceMode/TrafficNumOpponents")), 1);
    EXPECT_EQ(fe().getQuickRaceNumOpponents(true), 1);
    EXPECT_EQ(broker().getInt(enName("Upgrades/LevelUpgraded")), 2);
    EXPECT_EQ(broker().getInt(enName("Frontend/Unlock/Colour")), 4);
    // The model goes in as a name but is stored as text, so it can be read back as a string.
    EXPECT_EQ(stringAt("Frontend/Misc/CarModel"), "vehicles/bull/car");
    // This is the opposite conversion: text is stored under the key and the getter turns it into a
    // name.
    broker().setString(enName("Frontend/Misc/CarDisabled"), "Junior");
    EXPECT_EQ(fe().getDisabledCarModel(), enName("Junior"));
    // From here the test writes the broker and reads through the getters, so the getters' keys are
    // checked by themselves.
    broker().setInt(enName("Frontend/MaxCars_PC"), 8);
    broker().setInt(enName("HUD/HUDType"), 3);
    broker().setInt(enName("Frontend/Unlock/ReturnScreen"), 25);
    EXPECT_EQ(fe().getMaxCars(), 8);
    EXPECT_EQ(fe().getHudType(), 3);
    EXPECT_EQ(fe().getUnlockReturnScreen(), 25);
}

TEST_F(gaFrontendDataTest, EffectsVolumeOfAtMostPointOneFiveIsSilence) {
    // The floor includes its limit: 0.15 is stored as 0, while 0.16 passes unchanged. A negative
    // volume also ends as 0, and full volume is left alone.
    const struct {
        float set, stored;
    } cases[] = {{0.15f, 0.0f}, {0.16f, 0.16f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        fe().setSfxVolume(c.set);
        EXPECT_EQ(broker().getFloat(enName("Sound/SFX/Volume")), c.stored) << c.set;
    }
    // 0.1 lies under the effects' floor, so the same value would be stored as 0 by setSfxVolume.
    fe().setMusicVolume(0.1f);
    EXPECT_EQ(fe().getMusicVolume(), 0.1f) << "only the effects have the floor";
}

TEST_F(gaFrontendDataTest, DifficultyFactorOfTheCurrentLevel) {
    const char* keys[] = {"Settings/DifficultyVeryEasy", "Settings/DifficultyEasy", "Settings/DifficultyMedium",
                          "Settings/DifficultyHard", "Settings/DifficultyVeryHard"};
    // Each level gets a factor of its own, 0.5 plus its index, so the result tells which key was
    // read. Level 3, for example, must give 3.5 from DifficultyHard.
    for (int i = 0; i < 5; ++i) broker().setFloat(enName(keys[i]), 0.5f + float(i));
    const struct {
        int level;
        // Levels 7 and -1 have no key of their own and take the factor of the first, VeryEasy,
        // which is 0.5 here.
        float factor;
    } cases[] = {{0, 0.5f}, {1, 1.5f}, {2, 2.5f}, {3, 3.5f}, {4, 4.5f}, {7, 0.5f}, {-1, 0.5f}};
    for (const auto& c : cases) {
        fe().setDifficulty(c.level);
        // The level is stored as given, even when out of range: after setDifficulty(7) the key
        // holds 7. The fallback therefore belongs to getDifficultyFactor and not to the setter.
        EXPECT_EQ(broker().getInt(enName("Settings/Difficulty")), c.level);
        EXPECT_EQ(fe().getDifficultyFactor(), c.factor) << "level " << c.level;
    }
}

TEST_F(gaFrontendDataTest, PlayerIndexOneIsTheSecondPlayerAndAnyOtherTheFirst) {
    // Indices 2 and -1 expect the first player's keys, so a player index is never refused; it
    // falls back to player one.
    const struct {
        int player;
        const char* nameKey;
        const char* gearboxKey;
    } cases[] = {{0, "Settings/Player1Name", "Settings/Gearbox1"},
                 {1, "Settings/Player2Name", "Settings/Gearbox2"},
                 {2, "Settings/Player1Name", "Settings/Gearbox1"},
                 {-1, "Settings/Player1Name", "Settings/Gearbox1"}};
    for (const auto& c : cases) {
        // Rows 0, 2 and -1 share the same keys. Without the clear, a row that wrote nothing would
        // still find the values of an earlier row.
        broker().clear();
        fe().setPlayerName(c.player, enString("Ann"));
        fe().setGearbox(c.player, 1);
        // The driver's id and name are checked only by a round trip through setter and getter;
        // their key texts are not pinned down here.
        fe().setDriverID(c.player, 4);
        fe().setDriverName(c.player, enString("Dusty"));
        EXPECT_EQ(stringAt(c.nameKey), "Ann") << c.player;
        EXPECT_EQ(broker().getInt(enName(c.gearboxKey)), 1) << c.player;
        EXPECT_STREQ(fe().getPlayerName(c.player).c_str(), "Ann");
        EXPECT_EQ(fe().getDriverID(c.player), 4);
        EXPECT_STREQ(fe().getDriverName(c.player).c_str(), "Dusty");
    }
    // The last row, player -1, left "Ann" under the first player's key, which is why index 0 can
    // read it after the loop.
    enString copy = fe().getPlayerName(0);
    copy.append("!");
    EXPECT_STREQ(fe().getPlayerName(0).c_str(), "Ann") << "the getter hands out a copy";
}

TEST_F(gaFrontendDataTest, SavedGameSlotsMinusOneToThree) {
    // Slot -1 is the name without a number, SavedGameName, while slots 0 to 3 put their digit
    // before the last word, as in SavedGame3Name. Slots 4 and -2 lie just outside and must be
    // ignored.
    const struct {
        int slot;
        const char* nameKey;  // null: nothing is written
    } cases[] = {{-1, "FileInfo/SavedGameData/SavedGameName"}, {0, "FileInfo/SavedGameData/SavedGame0Name"},
                 {3, "FileInfo/SavedGameData/SavedGame3Name"}, {4, nullptr}, {-2, nullptr}};
    for (const auto& c : cases) {
        // Starts each row with no saved-game keys, so a refused slot cannot read values left by an
        // accepted one.
        broker().clear();
        fe().setSavedGameName(c.slot, enString("Ann's game"));
        fe().setSavedGameValid(c.slot, true);
        fe().setSavedGamePercentage(c.slot, enString("50%"));
        fe().setSavedGameDayTime(c.slot, enString("01/02/2003 04:05:06"));
        if (!c.nameKey) {
            EXPECT_FALSE(fe().getSavedGameValid(c.slot)) << c.slot;
            EXPECT_STREQ(fe().getSavedGameName(c.slot).c_str(), "") << c.slot;
            // A refused slot must not spill into a neighbour, so each of the five real slots is
            // asked as well.
            for (int other = -1; other < 4; ++other) EXPECT_FALSE(fe().getSavedGameValid(other)) << c.slot << " wrote " << other;
            continue;
        }
        EXPECT_EQ(stringAt(c.nameKey), "Ann's game") << c.slot;
        EXPECT_TRUE(fe().getSavedGameValid(c.slot));
        EXPECT_STREQ(fe().getSavedGameName(c.slot).c_str(), "Ann's game");
        std::string base(c.nameKey);
        // Cuts the four letters of "Name" to get the stem shared by the slot's keys:
        // "FileInfo/SavedGameData/SavedGame0Name" becomes "FileInfo/SavedGameData/SavedGame0", to
        // which "Percentage" or "DayTime" is added.
        base.resize(base.size() - 4);
        EXPECT_EQ(stringAt((base + "Percentage").c_str()), "50%");
        EXPECT_EQ(stringAt((base + "DayTime").c_str()), "01/02/2003 04:05:06");
        // The broker recognises these keys by how they start, so renaming them here means changing
        // that test too.
        EXPECT_TRUE(enBroker::keyStartsWithSavedGame(enName(c.nameKey))) << "written by the saved-game save";
    }
}

TEST_F(gaFrontendDataTest, HandlingReadsZeroInAttractMode) {
    broker().setInt(enName("Settings/Handling"), 2);
    EXPECT_EQ(fe().getHandling(), 2);
    // The stored handling stays 2; only the answer of getHandling changes while the attract flag
    // is set.
    broker().setBool(enName("Race/AttractMode"), true);
    EXPECT_EQ(fe().getHandling(), 0);
    // The attract flag is still on, so this shows that the speed units are not masked in the same
    // way.
    broker().setInt(enName("Sorn/SpeedUnits"), 1);
    EXPECT_EQ(fe().getSpeedUnits(), 1);
}

TEST_F(gaFrontendDataTest, UpgradeKeysPerCarAndCarsOutsideTheEight) {
    // Every value depends on the car index. Car 3, for example, gets 103 points, level 3, next
    // level 4 and 47 points to go.
    for (int car = 0; car < gaFrontendData::kUpgradeCarCount; ++car) {
        const std::string prefix = std::string("Upgrades/") + gaFrontendData::upgradeCarName(car);
        broker().setInt(enName((prefix + "/Points").c_str()), 100 + car);
        broker().setInt(enName((prefix + "/UpgradeLevel").c_str()), car);
        broker().setInt(enName((prefix + "/NextLevel").c_str()), car + 1);
        broker().setInt(enName((prefix + "/PointsToNextLevel").c_str()), 50 - car);
    }
    // Reading waits until all the cars are written. If two cars shared a key, the earlier one
    // would now read the later one's value.
    for (int car = 0; car < gaFrontendData::kUpgradeCarCount; ++car) {
        EXPECT_EQ(fe().getUpgradePoints(car), 100 + car);
        EXPECT_EQ(fe().getUpgradeLevel(car), car);
        EXPECT_EQ(fe().getNextUpgradeLevel(car), car + 1);
        EXPECT_EQ(fe().getPointsToNextLevel(car), 50 - car);
        // Compares each pair of car names once, since equal names would mean shared keys.
        for (int other = 0; other < car; ++other)
            EXPECT_STRNE(gaFrontendData::upgradeCarName(car), gaFrontendData::upgradeCarName(other));
    }
    // -1 and 8 are the indices just outside the table. Their name is null, so code that builds a
    // key must test it before joining it to a prefix; the getters answer 0.
    for (int car : {-1, 8}) {
        EXPECT_EQ(gaFrontendData::upgradeCarName(car), nullptr);
        EXPECT_EQ(fe().getUpgradePoints(car), 0);
        EXPECT_EQ(fe().getPointsToNextLevel(car), 0);
    }
}

TEST_F(gaFrontendDataTest, TypedSettersCountOnlyRealChanges) {
    fe().setReturnScreen(5);
    // The counter is compared with a remembered value, since its starting point is not part of the
    // rule. Writing 5 again must leave it alone, and writing 6 must move it.
    const int32_t after = broker().getCounter(enName("Frontend/ReturnScreen"));
    fe().setReturnScreen(5);
    EXPECT_EQ(broker().getCounter(enName("Frontend/ReturnScreen")), after);
    fe().setReturnScreen(6);
    EXPECT_NE(broker().getCounter(enName("Frontend/ReturnScreen")), after);
}
