// The special modes' race presets (Hot Lap's starting time, the checkpoint run, split screen), the records
// published for the coming race, and the records stored after it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "engine/ui/gaLocal.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaProgress.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTrackXmlData.h"
#include "game/ui/gaRaceLaunchHelper.h"
#include "gaPhysicsManager/gaProgressRaceXmlData.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
gaRaceData& race() { return gaRaceData::instance(); }
gaFrontendData& fe() { return gaFrontendData::instance(); }

constexpr const char* kRace = "HotLapTracks/Race2";

// Stores a record under "Progress/HotLapTracks/Race2" and returns the same object, so a test can
// read what storeRaceRecords() later writes into it. The player names are left unset.
gaProgressRaceXmlData* addRecord(float raceTime, float lapTime) {
    auto* record = new gaProgressRaceXmlData();
    record->raceRecordTime = raceTime;
    record->lapRecordTime = lapTime;
    broker().setObject(enName((std::string("Progress/") + kRace).c_str()), record);
    return record;
}
void addTrack(int32_t initial, int32_t drift) {
    auto* track = new gaFrontendTrackXmlData();
    track->initialTime = initial;
    track->initialTimeDrift = drift;
    broker().setObject(enName(kRace), track);
}

// Gives each test an empty broker and the race kRace. The table tests call SetUp() again for every
// row, because records, tracks and settings would otherwise carry over from the row before.
class gaRaceLaunchHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        broker().clear();
        race().setRaceNameID(enString(kRace));
    }
    void TearDown() override { broker().clear(); }
};
}  // namespace

// Each row works out min(lap record, base + bonus). The base is the track's 90 at handling 0 and
// its drift time 75 at any other handling; the bonus is 6 and 3 at difficulty 1 and 2, and nothing
// at 0 and 3. Handling 2 with difficulty 1 gives min(100, 75 + 6) = 81. Without a track the
// countdown already set is the base, and without a record nothing caps the sum.
TEST_F(gaRaceLaunchHelperTest, HotLapStartsWithTheShorterOfRecordAndTrackTime) {
    const struct {
        const char* what;
        bool record, track;
        float lap;
        int handling, difficulty;
        float countdownBefore, countdown;
    } rows[] = {
        {"record 70 beats 90 + 6", true, true, 70, 0, 1, 0, 70},
        {"record 100 loses to 90 + 6", true, true, 100, 0, 1, 0, 96},
        {"medium adds 3", true, true, 100, 0, 2, 0, 93},
        {"hard adds nothing", true, true, 100, 0, 3, 0, 90},
        {"handling 1 takes the drift time", true, true, 100, 1, 0, 0, 75},
        {"any handling but 0 takes the drift time", true, true, 100, 2, 1, 0, 81},
        {"no track: the countdown set before, plus the bonus", true, false, 600, 0, 1, 50, 56},
        {"no track, the record shorter", true, false, 30, 0, 1, 50, 30},
        {"no lap record: the track's time", false, true, 0, 0, 1, 0, 96},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        // The race record of 600 is longer than every expected countdown. Reading it in place of
        // the lap record would fail the first row, where min(600, 96) is 96 and not 70.
        if (r.record) addRecord(600, r.lap);
        if (r.track) addTrack(90, 75);
        broker().setInt(enName("Settings/Handling"), r.handling);
        fe().setDifficulty(r.difficulty);
        // Has to come before the preset, which starts from this value when the track is missing:
        // 50 + 6 = 56.
        race().setCountdownInitialTime(r.countdownBefore);
        setupHotLapRace();
        EXPECT_FLOAT_EQ(race().getCountdownInitialTime(), r.countdown);
        EXPECT_EQ(race().getNumPlayers(), 1);
        EXPECT_EQ(race().getTotalNumCars(), 1);
        EXPECT_EQ(race().getNumTrafficCars(), 0);
        EXPECT_FALSE(race().getUsingPolice());
        EXPECT_EQ(race().getFinishingType(), 2);
        EXPECT_EQ(fe().getReturnScreenQuit(), 7);
        EXPECT_EQ(fe().getReturnScreenRaceComplete(), 9);
        EXPECT_EQ(fe().getReturnScreenReplay(), 17);
    }
}

TEST_F(gaRaceLaunchHelperTest, CheckpointAndSplitScreenPresets) {
    // The player's own car is added to the first argument, 2 + 1 = 3 race cars. The second is the
    // traffic, so the total is 3 + 3 = 6.
    setupCheckpointRace(2, 3);
    EXPECT_EQ(race().getNumPlayers(), 1);
    EXPECT_EQ(race().getNumCars(), 3);
    EXPECT_EQ(race().getNumTrafficCars(), 3);
    EXPECT_EQ(race().getTotalNumCars(), 6);
    EXPECT_TRUE(race().getUsingPolice());
    EXPECT_TRUE(race().getUsingTraffic());
    EXPECT_EQ(race().getFinishingType(), 2);
    EXPECT_EQ(fe().getReturnScreenQuit(), 7);

    // Cleared so that values left by the checkpoint preset can't pass for those of the split
    // screen. The driver names must be set before the preset, which turns them into the cars'
    // model names.
    broker().clear();
    fe().setDriverName(0, enString("Figure1"));
    fe().setDriverName(1, enString("Figure2"));
    setupSplitScreenRace();
    EXPECT_EQ(race().getNumPlayers(), 2);
    EXPECT_EQ(race().getTotalNumCars(), 2);
    EXPECT_EQ(race().getFinishingType(), 0);
    EXPECT_FALSE(race().getUsingTraffic());
    EXPECT_TRUE(fe().getShowDynamicRaceResults());
    EXPECT_EQ(fe().getReturnScreenQuit(), 57);
    EXPECT_EQ(fe().getReturnScreenRaceComplete(), 9);
    EXPECT_EQ(fe().getReturnScreenReplay(), 17);
    for (int car = 0; car < 2; ++car) {
        SCOPED_TRACE(car);
        EXPECT_EQ(race().getHudPlayerID(car), car);
        enString text;
        race().getDriverName(car, text);
        EXPECT_STREQ(text.c_str(), gaLocal::instance().text(108, car));
        race().getDriverModelName(car, text);
        EXPECT_STREQ(text.c_str(), car == 0 ? "Figure1" : "Figure2");
        // '0' + car builds a single digit, so this key works for cars 0 to 9 only; car 1 gives
        // "Race/Car1/DriverID".
        EXPECT_EQ(broker().getInt(enName((std::string("Race/Car") + char('0' + car) + "/DriverID").c_str())), car);
    }
}

TEST_F(gaRaceLaunchHelperTest, PublishedRecordsAreKeptAcrossTheSceneChange) {
    const enName raceTime("Race/RecordRaceTime"), lapTime("Race/RecordLapTime"), lapCar("Race/RecordLapCar");
    addRecord(120.5f, 38.0f);
    publishRaceRecords();
    EXPECT_EQ(broker().getFloat(raceTime), 120.5f);
    EXPECT_EQ(broker().getFloat(lapTime), 38.0f);
    EXPECT_EQ(broker().getInt(lapCar), -1);
    // Clearing scope 1 plays the scene change here, and the three published values have to outlive
    // it.
    broker().clearScope(1);
    EXPECT_TRUE(broker().exists(raceTime) && broker().exists(lapTime) && broker().exists(lapCar));

    fe().setMode(10);
    publishRaceRecords();
    EXPECT_EQ(broker().getFloat(raceTime), 9999.0f) << "network records";
    EXPECT_EQ(broker().getFloat(lapTime), 9999.0f);
}

// Cars are taken in order up to the player count. One counts if its finish type is 0 and it has a
// time, and a time equal to the record replaces it too, so the later of two equal cars holds it.
// Race and lap are judged apart: in the last row Bex's 140 takes the race record, while the lap
// record goes from 50 to Bex's 40 and then to Cyd's 35.
TEST_F(gaRaceLaunchHelperTest, StoredRecordsComeFromFinishedHumanCarsInOrder) {
    struct Car {
        int finishType;
        float time, bestLap;
        const char* driver;
    };
    const struct {
        const char* what;
        int players;
        Car cars[3];
        float raceTime, lapTime;
        const char* racePlayer;
        const char* lapPlayer;
    } rows[] = {
        // Drivers named as no other case names anything: a record keeps the first spelling of a name.
        {"the faster car sets both", 2, {{0, 100, 30, "Ayo"}, {0, 90, 29, "Bex"}, {}}, 90, 29, "Bex", "Bex"},
        {"an equal later time replaces", 2, {{0, 90, 29, "Ayo"}, {0, 90, 29, "Bex"}, {}}, 90, 29, "Bex", "Bex"},
        {"a slower later car leaves it", 2, {{0, 90, 29, "Ayo"}, {0, 95, 31, "Bex"}, {}}, 90, 29, "Ayo", "Ayo"},
        {"a car that never finished sets none", 2, {{1, 10, 5, "Ayo"}, {2, 11, 6, "Bex"}, {}}, 200, 50, "", ""},
        {"computer cars after the humans set none", 1, {{0, 150, 45, "Ayo"}, {0, 10, 5, "Bex"}, {}}, 150, 45,
         "Ayo", "Ayo"},
        {"a car without a time sets none", 2, {{0, 0, 0, "Ayo"}, {0, 150, 45, "Bex"}, {}}, 150, 45, "Bex", "Bex"},
        {"a count above 16 is bounded", 40, {{0, 150, 60, "Ayo"}, {0, 140, 40, "Bex"}, {0, 145, 35, "Cyd"}}, 140, 35,
         "Bex", "Cyd"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        gaProgressRaceXmlData* record = addRecord(200, 50);
        race().setNumPlayers(r.players);
        for (int car = 0; car < 3; ++car) {
            race().setFinishType(car, r.cars[car].finishType);
            race().setCarTime(car, r.cars[car].time);
            race().setCarBestLap(car, r.cars[car].bestLap);
            // Cars given as {} have a null driver, which becomes "" before an enString is made
            // from it.
            race().setDriverName(car, enString(r.cars[car].driver ? r.cars[car].driver : ""));
            race().setCarName(car, enString("C1/Bull"));
        }
        gaRaceLaunchHelper::instance().storeRaceRecords();
        EXPECT_EQ(record->raceRecordTime, r.raceTime);
        EXPECT_EQ(record->lapRecordTime, r.lapTime);
        // A name that was never stored is null, so text() is called only after isNull() and both
        // cases compare as "".
        EXPECT_STREQ(record->raceRecordPlayer.isNull() ? "" : record->raceRecordPlayer.text(), r.racePlayer);
        EXPECT_STREQ(record->lapRecordPlayer.isNull() ? "" : record->lapRecordPlayer.text(), r.lapPlayer);
    }
    // Without a record of the race nothing is stored, and nothing is made.
    SetUp();
    // SetUp() has just removed the record, so the time of 10 has nothing to be compared with, and
    // storing must not create the missing object.
    race().setNumPlayers(1);
    race().setCarTime(0, 10);
    gaRaceLaunchHelper::instance().storeRaceRecords();
    EXPECT_FALSE(broker().exists(enName((std::string("Progress/") + kRace).c_str())));
}
