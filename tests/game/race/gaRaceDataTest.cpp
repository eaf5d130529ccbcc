// The race key table: every default of its keys, the typed accessors for cars 0 to 15, and what
// any other car or HUD index does (nothing).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enBrokerValue.h"
#include "engine/core/enMatrix44.h"
#include "engine/core/enString.h"
#include "game/race/gaRaceData.h"

namespace {

// Checks the race key table from both sides: values written through the typed accessors are read
// from the broker by key name, and values put into the broker are read through the accessors. Each
// test starts from an emptied broker into which the defaults have just been written, so any
// difference comes from the test itself. The tests cover the defaults, the index limits of cars
// and HUDs, and two setters that derive further keys from a code or a colour.
class gaRaceDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing comes first: it drops the keys of earlier tests, and after writeDefaults it
        // would take the defaults with it.
        enBroker::instance().clear();
        race().writeDefaults();
    }
    void TearDown() override { enBroker::instance().clear(); }
    static gaRaceData& race() { return gaRaceData::instance(); }
    // Returns a reference to the broker's own value, so type, scope and content are seen without
    // going through the accessors under test.
    static enBrokerValue& slot(const std::string& key) { return enBroker::instance().value(enName(key.c_str())); }
    // Puts one number into a key pattern, so "Race/Car%d/Time" with 15 gives "Race/Car15/Time".
    // The pattern must contain exactly one %d, and a result beyond 95 characters would be cut off.
    static std::string car(const char* format, int n) {
        char text[96];
        std::snprintf(text, sizeof text, format, n);
        return text;
    }
};

struct KeyDefault {
    const char* key;
    int32_t type;  // EN_BT_EMPTY: interned without a value
    float value;   // bools and ints as 0 or 1 and their numbers
    // A negative scope means that the scope is not checked for this row.
    int32_t scope;
};

}  // namespace

TEST_F(gaRaceDataTest, ScalarKeysAndTheirDefaults) {
    const KeyDefault rows[] = {
        {"Race/Type", EN_BT_INT, 0, 0},
        {"Race/Param", EN_BT_INT, 0, 0},
        {"Race/RaceName", EN_BT_STRING, 0, 0},
        {"Race/RaceNameID", EN_BT_STRING, 0, 0},
        {"Race/RaceID", EN_BT_INT, 0, 0},
        {"Race/Networked", EN_BT_BOOL, 0, 0},
        {"Race/StartType", EN_BT_INT, 0, 0},
        {"Race/FinishingType", EN_BT_INT, 0, 0},
        {"Race/UsePaceNotes", EN_BT_BOOL, 0, 0},
        {"Race/UseSplitTimes", EN_BT_BOOL, 0, 0},
        {"Race/NumCars", EN_BT_INT, 0, 0},
        {"Race/NumRacers", EN_BT_INT, 0, 0},
        {"Race/NumTrafficCars", EN_BT_INT, 0, 0},
        {"Race/TotalNumCars", EN_BT_INT, 0, 0},
        {"Race/NumPlayers", EN_BT_INT, 0, 0},
        {"Race/NumNetworkPlayers", EN_BT_INT, 0, 0},
        {"Race/Music", EN_BT_STRING, 0, 0},
        {"Race/GhostType", EN_BT_INT, 0, 0},
        {"Race/OpponentEra", EN_BT_INT, 0, 0},
        {"Race/CoopCountdownMode", EN_BT_BOOL, 0, 0},
        {"Race/NumLaps", EN_BT_INT, 0, 0},
        {"Race/ExitType", EN_BT_INT, 0, 0},
        {"Race/TotalDistance", EN_BT_FLOAT, 0, 0},
        {"Race/Countdown/InitialTime", EN_BT_FLOAT, 0, 0},
        {"Race/Countdown/AddedTime", EN_BT_FLOAT, 0, 0},
        {"Race/UsingTraffic", EN_BT_BOOL, 0, 0},
        {"Race/UsingPolice", EN_BT_BOOL, 0, 0},
        {"Race/RemoveTraffic", EN_BT_BOOL, 0, 0},
        {"Race/StartCameraState0", EN_BT_EMPTY, 0, -1},
        {"Race/StartCameraState1", EN_BT_EMPTY, 0, -1},
        {"Race/Difficulty", EN_BT_FLOAT, 0.5f, 0},
        {"Race/RecordReplay", EN_BT_BOOL, 1, 0},
        {"Race/PlaybackReplay", EN_BT_BOOL, 0, 0},
        {"Race/AttractMode", EN_BT_BOOL, 0, 0},
        {"Replay/PlayBackCarCameraNo", EN_BT_INT, 0, -1},
        {"Replay/PlaybackChangeCameraMode", EN_BT_BOOL, 0, -1},
        {"Replay/PlayBackCameraIncr", EN_BT_BOOL, 0, -1},
        {"Replay/PlayBackCameraDecr", EN_BT_BOOL, 0, -1},
        {"Hud/NumHuds", EN_BT_INT, 0, 0},
        {"Hud/HudCameraIndex", EN_BT_INT, 0, 0},
    };
    for (const KeyDefault& r : rows) {
        // Adds the key to any failure message of this round, since the checks below do not name it
        // themselves.
        SCOPED_TRACE(r.key);
        enBrokerValue& v = slot(r.key);
        // The type is checked first, and then only the getter of the expected type runs. An empty
        // row therefore ends with the type check, and string rows must hold an empty string, not a
        // null one.
        EXPECT_EQ(v.type(), r.type);
        if (r.type == EN_BT_INT) {
            EXPECT_EQ(v.getInt(), int32_t(r.value));
        }
        if (r.type == EN_BT_BOOL) {
            EXPECT_EQ(v.getBool(), r.value != 0);
        }
        if (r.type == EN_BT_FLOAT) {
            EXPECT_EQ(v.getFloat(), r.value);
        }
        if (r.type == EN_BT_STRING) {
            EXPECT_STREQ(v.getString()->c_str(), "");
        }
        if (r.scope >= 0) {
            EXPECT_EQ(v.scope(), r.scope);
        }
    }
    EXPECT_EQ(race().getDifficulty(), 0.5f);
    EXPECT_EQ(slot("Controller/DeviceMapCopy/Player1").scope(), 0);
    EXPECT_TRUE(slot("Controller/DeviceMapCopy/Player2").isEmpty());
}

TEST_F(gaRaceDataTest, PerCarKeysOfCars0To15AndPerHudKeys) {
    // Sixteen cars, numbered 0 to 15, share one set of key patterns. Type and scope are compared
    // for all of them; of the values, only the transform is looked at.
    for (int n = 0; n < 16; ++n) {
        SCOPED_TRACE(n);
        const KeyDefault rows[] = {
            {"Race/Car%d/PlayerType", EN_BT_INT, 0, 0},   {"Race/Car%d/CarName", EN_BT_STRING, 0, 0},
            {"Race/Car%d/DriverName", EN_BT_STRING, 0, 0}, {"Race/Car%d/DriverModelName", EN_BT_STRING, 0, 0},
            {"Race/Car%d/WheelType", EN_BT_STRING, 0, 0},  {"Race/Car%d/Transform", EN_BT_MATRIX, 0, 0},
            {"Race/Car%d/CarEra", EN_BT_INT, 0, 0},        {"Race/Car%d/DriverID", EN_BT_INT, 0, 0},
            {"Race/Car%d/Finished", EN_BT_BOOL, 0, 0},     {"Race/Car%d/FinishType", EN_BT_INT, 0, 0},
            {"Race/Car%d/Time", EN_BT_FLOAT, 0, 0},        {"Race/Car%d/CountdownTime", EN_BT_FLOAT, 0, 0},
            {"Race/Car%d/Position", EN_BT_INT, 0, 0},      {"Race/Car%d/BestLap", EN_BT_FLOAT, 0, 0},
            {"Race/Car%d/RaceState", EN_BT_INT, 0, 0},     {"Race/Car%d/CurrentLap", EN_BT_INT, 0, 0},
            {"Race/Car%d/CarTotalDistanceAroundTrack", EN_BT_FLOAT, 0, 0},
            {"Race/Car%d/AutoGears", EN_BT_BOOL, 0, 0},    {"Race/Car%d/Colour", EN_BT_INT, 0, 0},
            {"CarPaintSet/Car%d", EN_BT_STRING, 0, 0},     {"CarPaintSet2/Car%d", EN_BT_STRING, 0, 0},
        };
        for (const KeyDefault& r : rows) {
            enBrokerValue& v = slot(car(r.key, n));
            EXPECT_EQ(v.type(), r.type) << r.key;
            EXPECT_EQ(v.scope(), 0) << r.key;
        }
        const float* m = slot(car("Race/Car%d/Transform", n)).getMatrix();
        const enMatrix44 identity = enMatrix44::identity();
        // Walks both matrices as 16 consecutive floats, so the default transform must equal the
        // identity exactly.
        for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], (&identity.m[0][0])[i]);
        // Device maps count players from 1: car 0 owns Player1 and car 15 owns Player16.
        enBrokerValue& map = slot(car("Controller/DeviceMap/Player%d", n + 1));
        EXPECT_EQ(map.type(), EN_BT_INT);
        EXPECT_EQ(map.scope(), 0);
    }
    EXPECT_EQ(race().car(16), nullptr) << "there is no car 16";
    EXPECT_TRUE(slot("Race/Car16/PlayerType").isEmpty());

    for (int h = 0; h < 4; ++h) {
        // By default a HUD follows the car with its own number.
        EXPECT_EQ(race().getHudPlayerID(h), h);
        EXPECT_EQ(slot(car("Hud/Hud%d/SpeedNeedle/MaxAngle", h)).type(), EN_BT_FLOAT);
        // The gear position has a scope but no value: the key exists, yet it stays empty until
        // something writes it.
        EXPECT_TRUE(slot(car("Hud/Hud%d/Gear/Position", h)).isEmpty());
        EXPECT_EQ(slot(car("Hud/Hud%d/Gear/Position", h)).scope(), 0);
    }
}

TEST_F(gaRaceDataTest, AccessorsReadAndWriteTheirOwnKey) {
    gaRaceData& r = race();
    // Some values are read back through the accessor and others from the raw key, which ties the
    // accessor to the key name and not just to itself.
    r.setNumCars(6);
    r.setNumLaps(3);
    r.setStartType(4);
    r.setUsingTraffic(true);
    r.setCountdownInitialTime(90.0f);
    r.setRaceName(enString("canyon"));
    EXPECT_EQ(r.getNumCars(), 6);
    EXPECT_EQ(slot("Race/NumLaps").getInt(), 3);
    EXPECT_EQ(r.getStartType(), 4);
    EXPECT_TRUE(r.getUsingTraffic());
    EXPECT_EQ(r.getCountdownInitialTime(), 90.0f);
    enString name;
    r.getRaceName(name);
    EXPECT_STREQ(name.c_str(), "canyon");

    // Car 15 is the last valid index, so it would show a table that is one entry short.
    r.setCarTime(15, 61.5f);
    r.setCarPosition(15, 2);
    r.setCarFinished(7, true);
    r.setDriverName(3, enString("Ada"));
    EXPECT_EQ(slot("Race/Car15/Time").getFloat(), 61.5f);
    EXPECT_EQ(r.getCarPosition(15), 2);
    EXPECT_TRUE(r.getCarFinished(7));
    // The neighbour of car 7 stays unfinished, which shows that the index picks the key.
    EXPECT_FALSE(r.getCarFinished(6));
    r.getDriverName(3, name);
    EXPECT_STREQ(name.c_str(), "Ada");

    r.setHudPlayerID(1, 9);
    EXPECT_EQ(slot("Hud/Hud1/PlayerID").getInt(), 9);
    // Player 3 writes the key ending in 1, so player 1 reads true as well while player 0 keeps its
    // own state.
    r.setStartCameraState(3, true);
    EXPECT_TRUE(slot("Race/StartCameraState1").getBool()) << "every player but 0 shares the second key";
    EXPECT_TRUE(r.getStartCameraState(1));
    EXPECT_FALSE(r.getStartCameraState(0));
    EXPECT_STREQ(r.getNetworkSelectedCar(), "") << "never null";
    r.setNetworkGameToken(77);
    // The nonce goes straight into the broker, so the match compares a network key with the token
    // set through the accessor.
    enBroker::instance().setInt(enName("Network/HalfNonce"), 77);
    EXPECT_TRUE(r.networkHalfNonceMatchesGameToken());
}

TEST_F(gaRaceDataTest, IndicesOutsideTheTablesTouchNoKey) {
    gaRaceData& r = race();
    // The number of keys is taken before the calls, because a setter or getter that built a key
    // from a bad index could add an entry without any other trace.
    const size_t before = enBroker::instance().length();
    // Covers both sides of the range, with 16 as the first car number past the end. The smallest
    // int is written as a difference because 2147483648 does not fit an int.
    for (int bad : {-1, 16, 1000, -2147483647 - 1}) {
        r.setCarTime(bad, 5.0f);
        r.setCarColour(bad, 3);
        r.setCarDeviceMap(bad, 0);
        r.setDriverName(bad, enString("x"));
        r.setHudPlayerID(bad, 2);
        EXPECT_EQ(r.getCarTime(bad), 0.0f);
        EXPECT_EQ(r.getCarPosition(bad), 0);
        EXPECT_FALSE(r.hasCarInputDevice(bad));
        EXPECT_EQ(r.getHudPlayerID(bad), 0);
        // The string starts with text in it, so an empty result proves that the getter clears its
        // output for a bad index instead of leaving it alone.
        enString name("left over");
        r.getCarName(bad, name);
        EXPECT_STREQ(name.c_str(), "");
    }
    EXPECT_EQ(enBroker::instance().length(), before);
    // The valid entries must still hold their defaults: a bad index may not be clamped or wrapped
    // onto a real car or HUD.
    for (int n = 0; n < 16; ++n) EXPECT_EQ(r.getCarTime(n), 0.0f) << n;
    for (int h = 0; h < 4; ++h) EXPECT_EQ(r.getHudPlayerID(h), h);
}

TEST_F(gaRaceDataTest, DeviceMapFromTheFrontEndsSourceCode) {
    gaRaceData& r = race();
    enBroker& b = enBroker::instance();
    b.setInt(enName("Controller/DeviceMapCopy/Player1"), 3);
    b.setInt(enName("Controller/DeviceMapCopy/Player2"), 1);
    struct Case {
        int code, map;
    };
    // Codes 5 and 6 take the stored maps of Player1 and Player2, here 3 and 1. Code 0 gives -2,
    // the one result that counts as having no input device; 4 and the unknown 99 give -1, which
    // still counts as having one.
    for (const Case& c : {Case{0, -2}, Case{5, 3}, Case{6, 1}, Case{4, -1}, Case{99, -1}}) {
        // Car 2 writes to Player3, as the device keys count from 1.
        r.setCarDeviceMap(2, c.code);
        EXPECT_EQ(slot("Controller/DeviceMap/Player3").getInt(), c.map) << c.code;
        EXPECT_EQ(r.hasCarInputDevice(2), c.map != -2) << c.code;
    }
    r.setCarDeviceMap(0, 5);
    b.setInt(enName("Controller/DeviceMapCopy/Player1"), 4);
    EXPECT_EQ(slot("Controller/DeviceMap/Player1").getInt(), 3) << "copied at the call; a later change does not follow";
}

TEST_F(gaRaceDataTest, CarColoursResolveToPaintSetNames) {
    gaRaceData& r = race();
    r.setCarColour(4, 6);
    EXPECT_EQ(r.getCarColour(4), 6);
    EXPECT_STREQ(slot("CarPaintSet/Car4").getString()->c_str(), "Paint_SkyBlue");
    EXPECT_STREQ(slot("CarPaintSet2/Car4").getString()->c_str(), "Paint_Maroon") << "no second set: row 0's name";
    // The unknown colour comes after a known one on the same car, so the empty names show that the
    // old paint sets are replaced. The colour number itself is stored even though the table has no
    // row for it.
    r.setCarColour(4, 12);
    EXPECT_EQ(r.getCarColour(4), 12);
    EXPECT_STREQ(slot("CarPaintSet/Car4").getString()->c_str(), "") << "a colour the table does not know";
    EXPECT_STREQ(slot("CarPaintSet2/Car4").getString()->c_str(), "");
}
