// The race launch: counts, devices, police and replay keys per mode, the quick race's laps, bad profile
// values, and a race scene that cannot be found.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enString.h"
#include "engine/data/enPathManager.h"
#include "engine/sound/enMusicRequest.h"
#include "game/frontend/gaRaceLaunch.h"
#include "game/network/gaNetworkSession.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/ui/gaFrontendTables.h"
#include "game/ui/gaRaceDefaultsHelper.h"

namespace {
// These tests drive setupRaceFromFrontend through process-wide singletons: a test stores the mode,
// car and track, launches, then reads the result back from the same objects. Nothing is passed in
// or returned but the success flag, so whatever an earlier launch or row stored is seen by the
// next one unless SetUp clears it. Most tests walk a table of rows and call SetUp again at the
// start of each row; the replay test leaves it out on purpose, since it checks what carries over
// from launch to launch.
enBroker& broker() { return enBroker::instance(); }
gaRaceData& race() { return gaRaceData::instance(); }
gaFrontendData& fe() { return gaFrontendData::instance(); }

// Takes the key from the race data instead of spelling it here. In the tables below -1 is expected
// for a lone local player, -2 for police, computer and remote cars, and 3 and 7 are the values
// SetUp stores for the split-screen players.
int device(int car) { return broker().getInt(race().deviceMapKey(car)); }
std::string carName(int car) {
    enString name;
    race().getCarName(car, name);
    return name.c_str();
}
std::string driverModel(int car) {
    enString name;
    race().getDriverModelName(car, name);
    return name.c_str();
}
bool flag(const char* key) { return broker().getBool(enName(key)); }

// Gives each test an emptied broker, a path manager on the source tree and a small front-end
// choice to launch from. SetUp is also called by hand inside the row loops, so it has to stay
// repeatable.
class gaRaceLaunchTest : public ::testing::Test {
protected:
    // The clear comes first because the values below are stored after it and would be lost
    // otherwise. On a repeated call the assignment to paths destroys the previous manager, so
    // setInstance has to follow at once to replace the pointer to it.
    void SetUp() override {
        broker().clear();
        paths = std::make_unique<enPathManager>(SF_SOURCE_DIR);
        enPathManager::setInstance(paths.get());
        // A front end as a fresh profile leaves it: eight cars allowed, Junior in red, three quick opponents.
        broker().setInt(enName("Frontend/MaxCars_PC"), 8);
        // Two different values, so the split-screen row can tell that each player got its own
        // device and not the other's.
        broker().setInt(enName("Controller/DeviceMapCopy/Player1"), 3);
        broker().setInt(enName("Controller/DeviceMapCopy/Player2"), 7);
        // The flag picks the count for a race without or with traffic. Both give three racers by
        // different ways: without traffic 3 is taken less one, so 1 player + 2 opponents; with
        // traffic 2 is taken as it is, so 1 + 2 again.
        fe().setQuickRaceNumOpponents(false, 3);
        fe().setQuickRaceNumOpponents(true, 2);
        race().setCarName(0, enString("Junior"));
        race().setCarColour(0, 2);
        race().setRaceName(enString("samplerace"));
    }
    // The instance is a raw pointer into paths, which dies with the fixture right after this, so
    // it is set to null here. A launch leaves resettable at 0, hence the explicit 1 for the next
    // test.
    void TearDown() override {
        enPathManager::setInstance(nullptr);
        broker().clear();
        enMusicRequest::instance().reset();
        enMusicRequest::instance().resettable = 1;
    }
    // Owns the manager; enPathManager itself is only handed the bare pointer.
    std::unique_ptr<enPathManager> paths;
};
}  // namespace

TEST_F(gaRaceLaunchTest, CountsDevicesAndReturnScreensPerMode) {
    // The counts are nested: players are part of racers, racers part of cars, and cars part of
    // total. Police make up the step from racers to cars and traffic the step from cars to total,
    // as in the second row: 3 racers, 1 police car, 6 traffic cars, 10 in all.
    const struct {
        int mode;
        bool traffic;
        int players, racers, cars, total, quit;
        int device0, device1;  // "Controller/DeviceMap/Player1" and "Player2" after the launch
        bool record;
        const char* what;
    } rows[] = {
        {0, false, 1, 3, 3, 3, 7, -1, -2, true, "quick race: the quick-race opponents less one"},
        {0, true, 1, 3, 4, 10, 7, -1, -2, true, "quick race with traffic: its own opponents, police, traffic"},
        {1, false, 1, 4, 4, 4, 7, -1, -2, true, "arcade: three opponents of the player's car"},
        {2, false, 1, 4, 4, 4, 7, -1, -2, true, "arcade pro: three opponents"},
        {2, true, 1, 4, 5, 11, 7, -1, -2, true, "arcade pro with traffic"},
        {3, false, 1, 4, 4, 4, 56, -1, -2, true, "career returns to its own screen"},
        {4, false, 1, 4, 4, 4, 7, -1, -2, true, "career pro"},
        {5, false, 1, 4, 4, 4, 7, -1, -2, true, "circuit endurance never takes traffic"},
        {6, false, 1, 1, 1, 1, 7, -1, 0, true, "hot lap: alone against the clock"},
        {7, false, 1, 2, 2, 2, 7, -1, -2, true, "custom: one opponent"},
        {8, false, 1, 1, 1, 1, 7, -1, 0, true, "checkpoint run without police or traffic cars"},
        {9, false, 1, 4, 4, 4, 7, -1, -2, true, "endurance"},
        {11, false, 2, 2, 2, 2, 57, 3, 7, true, "split screen: the copied devices of players 1 and 2"},
        {12, false, 0, 4, 4, 4, 5, -2, -2, false, "attract: computer cars only, nothing recorded"},
        {14, false, 1, 4, 4, 4, 7, -1, -2, true, "any other mode as career without its screens"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Both halves are run for each row, since only TearDown resets the music request that the
        // previous launch changed.
        TearDown();
        SetUp();
        fe().setMode(r.mode);
        race().setUsingTraffic(r.traffic);
        // Every preset names a race scene data/ holds, the attract race's own track too.
        ASSERT_TRUE(setupRaceFromFrontend());
        EXPECT_EQ(race().getNumPlayers(), r.players);
        EXPECT_EQ(race().getNumRacers(), r.racers);
        EXPECT_EQ(race().getNumCars(), r.cars);
        EXPECT_EQ(race().getTotalNumCars(), r.total);
        // These ids are looked up in the front end's screen table, where 5 is the main menu and 56
        // the Sornfury car select.
        EXPECT_EQ(fe().getReturnScreenQuit(), r.quit);
        EXPECT_EQ(device(0), r.device0);
        // Rows with a single car have no second slot to check; the 0 they hold for device1 is
        // never compared.
        if (r.cars > 1) {
            EXPECT_EQ(device(1), r.device1);
        }
        EXPECT_EQ(flag("Race/RecordReplay"), r.record);
        EXPECT_FALSE(flag("Race/PlaybackReplay"));
        // Attract is let off here: its row passes whatever the flag holds, while the other modes
        // must have it set.
        EXPECT_TRUE(fe().getShowDynamicRaceResults() || r.mode == 12);
        // Runs to the total and not to the number of cars, so the traffic slots must have their
        // finish type and best lap reset too.
        for (int car = 0; car < r.total; ++car) {
            EXPECT_EQ(race().getFinishType(car), -1) << car;
            EXPECT_FLOAT_EQ(race().getCarBestLap(car), 12000.0f) << car;
            const int type = race().getCarPlayerType(car);
            // The slots are filled in a fixed order: players (1), computer racers (2), police (6),
            // traffic (5). For the quick race with traffic that makes car 0 type 1, cars 1 and 2
            // type 2, car 3 type 6 and cars 4 to 9 type 5. Attract has no players, so its cars
            // start at type 2.
            const int expected = car < r.players ? 1 : car < r.racers ? 2 : car < r.cars ? 6 : 5;
            EXPECT_EQ(type, expected) << car;
        }
        if (r.mode == 1) {
            for (int car = 1; car < r.racers; ++car) EXPECT_EQ(carName(car), "Junior") << car;
        }
    }
}

// Mode 2 without traffic has no police, so the car count is the player plus the opponents. A limit
// of 3 gives 1 + 2; a limit of 4 or more stays at 1 + 3, which is why 99, read as 16, still ends
// at 4.
TEST_F(gaRaceLaunchTest, OpponentsFollowTheCarLimit) {
    const struct {
        int maxCars, cars;
        const char* what;
    } rows[] = {
        {2, 2, "below four: one car fewer than the limit"},
        {3, 3, "three"},
        {4, 4, "four and above: three opponents"},
        {0, 1, "an unset limit still races the player"},
        {-3, 1, "a negative limit reads as one car"},
        {99, 4, "a limit above sixteen reads as sixteen"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        // Has to come after SetUp, which stores a limit of 8.
        broker().setInt(enName("Frontend/MaxCars_PC"), r.maxCars);
        fe().setMode(2);
        setupRaceFromFrontend();
        EXPECT_EQ(race().getNumCars(), r.cars);
    }
}

TEST_F(gaRaceLaunchTest, PoliceSlotsTakeTheEraCarWithoutDevice) {
    // Eras 4 and 5 share one police car, and values outside the range, such as 6 and -1, fall back
    // to that of era 0.
    const struct {
        int era;
        const char* car;
    } rows[] = {{0, "CopCar0"}, {3, "CopCar3"}, {4, "CopCar4"}, {5, "CopCar4"}, {6, "CopCar0"}, {-1, "CopCar0"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.era);
        SetUp();
        fe().setMode(2);
        // Police come with traffic in this mode; without this line the slot read below would not
        // be a police car.
        race().setUsingTraffic(true);
        race().setCarEra(0, r.era);
        ASSERT_TRUE(setupRaceFromFrontend());
        ASSERT_TRUE(race().getUsingPolice());
        // The police car stands right behind the racers, so their count is its index: with 4
        // racers in slots 0 to 3 it is car 4.
        const int police = race().getNumRacers();
        EXPECT_EQ(carName(police), r.car);
        EXPECT_EQ(driverModel(police), "Drivers/cop");
        EXPECT_EQ(race().getCarColour(police), 9);
        EXPECT_EQ(device(police), -2);
        EXPECT_EQ(race().getNumTrafficCars(), race().getTotalNumCars() - race().getNumCars());
    }
}

TEST_F(gaRaceLaunchTest, QuickRaceWithoutLapsTakesTheQuickRaceEntry) {
    // A setLaps of 0 means no laps were chosen, which is the case where the quick race looks up
    // its entry. The entry is an index and not a lap count: 2 gives 3 laps, 5 gives 10 and 7 gives
    // 50.
    const struct {
        int mode, setLaps, entry, laps;
        const char* what;
    } rows[] = {
        {0, 0, -100, 1, "a fresh profile's quick race has one lap"},
        {0, 0, 5, 10, "entry 5 is ten laps"},
        {0, 0, 7, 50, "the last entry"},
        {0, 0, 8, 1, "an entry past the table reads entry 0"},
        {11, 0, 2, 3, "split screen shares the quick-race laps"},
        {0, 4, 6, 4, "laps already set are kept"},
        {5, 0, 3, 0, "other modes are left alone"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        fe().setMode(r.mode);
        race().setNumLaps(r.setLaps);
        // The marker -100 leaves the entry unwritten after the clear in SetUp, which is how a
        // fresh profile looks.
        if (r.entry != -100) fe().setQuickRaceNumLaps(r.entry);
        setupRaceFromFrontend();
        EXPECT_EQ(race().getNumLaps(), r.laps);
    }
}

// Four launches in a row without SetUp between them, because each one depends on what the one
// before left behind.
TEST_F(gaRaceLaunchTest, ChosenReplayPlaysOnceAndKeepsTheRace) {
    fe().setMode(0);
    ASSERT_TRUE(setupRaceFromFrontend());
    const int cars = race().getNumCars();
    fe().setReplay(true);
    ASSERT_TRUE(setupRaceFromFrontend());
    EXPECT_TRUE(flag("Race/PlaybackReplay"));
    EXPECT_FALSE(flag("Race/RecordReplay"));
    EXPECT_FALSE(fe().getReplay()) << "taken once";
    EXPECT_EQ(race().getNumCars(), cars) << "no new opponents for a replay";
    // Checks every slot and not just the cars in the race: during playback no car may listen to a
    // device.
    for (int car = 0; car < gaRaceData::kMaxCars; ++car) EXPECT_EQ(device(car), -2) << car;

    // The request was used up by the launch before, so this one is an ordinary race again that
    // records and gives car 0 its device back.
    ASSERT_TRUE(setupRaceFromFrontend());
    EXPECT_FALSE(flag("Race/PlaybackReplay"));
    EXPECT_TRUE(flag("Race/RecordReplay"));
    EXPECT_EQ(device(0), -1);

    fe().setMode(12);
    fe().setReplay(true);
    ASSERT_TRUE(setupRaceFromFrontend());
    EXPECT_FALSE(flag("Race/PlaybackReplay")) << "attract never plays a replay";
    EXPECT_FALSE(flag("Race/RecordReplay"));
}

// The count and the music are first put into a state that the launch has to change, so the checks
// cannot pass on leftovers from the fixture.
TEST_F(gaRaceLaunchTest, LaunchResetsTheStartCountAndHandsTheMusicOn) {
    broker().setInt(enName("/RaceStart/Count"), 5);
    enMusicRequest::instance().play();
    fe().setMode(0);
    ASSERT_TRUE(setupRaceFromFrontend());
    EXPECT_EQ(broker().getInt(enName("/RaceStart/Count")), 0);
    EXPECT_EQ(enMusicRequest::instance().command, enMusicRequest::kStop);
    EXPECT_FLOAT_EQ(enMusicRequest::instance().volume, 0.6f);
    EXPECT_EQ(enMusicRequest::instance().resettable, 0);
    EXPECT_EQ(race().getHudPlayerID(0), 0);

    SetUp();
    race().setExitType(4);
    // The fixture's quick race would write 3 here, so a 9 that survives shows that the cars were
    // not set up anew. The start count is still reset on this path.
    race().setNumCars(9);
    broker().setInt(enName("/RaceStart/Count"), 5);
    ASSERT_TRUE(setupRaceFromFrontend());
    EXPECT_EQ(broker().getInt(enName("/RaceStart/Count")), 0);
    EXPECT_EQ(race().getNumCars(), 9) << "a network race entered at once keeps its description";
}

TEST_F(gaRaceLaunchTest, HotLapAndTestModeKeys) {
    fe().setMode(6);
    ASSERT_TRUE(setupRaceFromFrontend());
    EXPECT_FLOAT_EQ(broker().getFloat(enName("Race/RecordLapTime")), 600.0f) << "no record: the cap";

    SetUp();
    fe().setMode(13);
    // This count includes the player: 5 gives five cars, not five opponents.
    broker().setInt(enName("Debug/NumCars"), 5);
    ASSERT_TRUE(setupRaceFromFrontend());
    EXPECT_EQ(race().getNumCars(), 5);
    EXPECT_EQ(fe().getReturnScreenQuit(), 12);
    EXPECT_EQ(fe().getReturnScreenRaceComplete(), 9);
    EXPECT_EQ(race().getStartType(), 17);
}

TEST_F(gaRaceLaunchTest, BadProfileValuesReadAsSafeOnes) {
    // Each row spoils one value and leaves the others usable. Colours run from 0 to 11, so 12 is
    // the first one refused and 11 the last one kept.
    const struct {
        int mode, colour, quickOpponents, debugCars, cars, colourAfter;
        const char* what;
    } rows[] = {
        {0, 12, 3, 0, 3, 0, "a colour past the paint table reads 0"},
        {0, -4, 3, 0, 3, 0, "a negative colour reads 0"},
        {0, 11, 3, 0, 3, 11, "the last colour is kept"},
        {0, 2, -5, 0, 1, 2, "negative quick-race opponents count none"},
        {13, 2, 3, -7, 1, 2, "negative debug cars count none"},
        {13, 2, 3, 40, 16, 2, "no more than sixteen cars"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        fe().setMode(r.mode);
        // Written straight to the broker key, as a stored profile would hold it, so that the
        // launch itself meets the raw value.
        broker().setInt(enName("Race/Car0/Colour"), r.colour);
        fe().setQuickRaceNumOpponents(false, r.quickOpponents);
        broker().setInt(enName("Debug/NumCars"), r.debugCars);
        ASSERT_TRUE(setupRaceFromFrontend());
        EXPECT_EQ(race().getNumCars(), r.cars);
        EXPECT_EQ(race().getCarColour(0), r.colourAfter);
    }

    // An unknown car does not stop the launch, unlike an unknown race scene, for which it returns
    // false.
    SetUp();
    fe().setMode(0);
    race().setCarName(0, enString("NoSuchCar"));
    EXPECT_TRUE(setupRaceFromFrontend()) << "an unknown car reads the first car's record";

    SetUp();
    fe().setMode(0);
    race().setNetworkBrowse(true);
    // The courses are 0 to 6; 9 lies outside, so the race name must become the track key of course
    // 0.
    race().setNetworkSelectedCourse(9);
    setupRaceFromFrontend();
    enString name;
    race().getRaceName(name);
    EXPECT_EQ(std::string(name.c_str()), std::string(gaFrontendTables::instance().trackKey(0).c_str()))
        << "a course outside the seven reads the first";
    EXPECT_FALSE(flag("Race/RecordReplay"));
}

TEST_F(gaRaceLaunchTest, MissingRaceSceneIsNotLaunched) {
    fe().setMode(0);
    race().setRaceName(enString("Race/no_such_track"));
    // The reason for a refused launch is only printed, so the output is captured around this one
    // call and checked for the scene's name.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(setupRaceFromFrontend());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("gaRaceLaunch: the race scene \"Race/no_such_track\" cannot be found"), std::string::npos)
        << out;
    // Screen 5 is the main menu in the front end's screen table.
    EXPECT_EQ(kRaceLaunchFallbackScreen, 5);

    race().setRaceName(enString(""));
    EXPECT_FALSE(setupRaceFromFrontend());
    EXPECT_FALSE(raceSceneExists(nullptr));
    EXPECT_TRUE(raceSceneExists("samplerace"));
}

TEST_F(gaRaceLaunchTest, NetworkGameBuildsTheCarsOfTheSession) {
    // The session is a singleton that SetUp and TearDown do not touch, so each row fills its peers
    // and empties its sent list itself.
    gaNetworkSession& session = gaNetworkSession::instance();
    const auto peer = [](int32_t token, int32_t state, int32_t nonce, const char* car, int32_t colour) {
        gaNetworkPeer p;
        p.gameToken = token, p.syncState = state, p.halfNonce = nonce, p.carName = car, p.colour = colour;
        return p;
    };
    // The game token equals the host's half nonce. Our own nonce is 77, so token 77 makes us the
    // host and token 21 a client of peer 21. Arrays longer than a row's count are zero-filled and
    // not read past the count.
    const struct {
        bool host;
        int32_t numPlayers;               // a client's "Network/numPlayers"
        int32_t nonces[4];                // a client's "Network/CarN/RaceNonce"
        int count, hud;
        int types[4], devices[4], wantNonces[4];
        const char* what;
    } rows[] = {
        {true, 0, {}, 3, 0, {1, 3, 3}, {-1, -2, -2}, {77, 21, 23},
         "host: its car, then the two joined peers; another game's peer and a browsing one stay out"},
        {false, 3, {21, 77, 23}, 3, 1, {3, 1, 3}, {-2, -1, -2}, {21, 77, 23},
         "client: the host's nonces, its own the second"},
        {false, 9, {21, 77, 23, 24}, 4, 1, {3, 1, 3, 3}, {-2, -1, -2, -2}, {21, 77, 23, 24},
         "client: a player count beyond four reads four"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        fe().setMode(10);
        race().setNetworkBrowse(true);
        race().setNetworkSelectedCourse(2);
        race().setNetworkSelectedCar("Bull");
        race().setNetworkCarColour(4);
        broker().setInt(enName("Network/HalfNonce"), 77);
        race().setNetworkGameToken(r.host ? 77 : 21);
        // Both flags start out true so that the checks at the end prove that the launch clears
        // them.
        broker().setBool(enName("Race/RecordReplay"), true);
        broker().setBool(enName("Race/PlaybackReplay"), true);
        // For the host, peers 21 and 23 carry its token 77 and have joined. Peer 22 has the token
        // but sync state 0, and peer 30 belongs to game 55, so the race gets 1 + 2 cars.
        session.peers = std::vector<gaNetworkPeer>{peer(77, 2, 21, "Redneck", 3), peer(77, 0, 22, "ArmyMan", 1),
                                                   peer(55, 3, 30, "Junior", 1), peer(77, 3, 23, "ProjectX", 5)};
        // A client takes the player count and the order of the cars from these keys, while a host
        // writes them itself, which the nonce checks below confirm.
        if (!r.host) {
            broker().setInt(enName("Network/numPlayers"), r.numPlayers);
            for (int i = 0; i < 4; ++i)
                broker().setInt(enName(("Network/Car" + std::to_string(i) + "/RaceNonce").c_str()), r.nonces[i]);
        }
        session.sent.clear();
        setupRaceFromFrontend();

        EXPECT_EQ(race().getNumCars(), r.count);
        EXPECT_EQ(race().getNumRacers(), r.count);
        EXPECT_EQ(race().getTotalNumCars(), r.count);
        EXPECT_EQ(race().getNumPlayers(), 1);
        // Only the local car counts as a player; the remaining ones are network players, so 3 cars
        // make 1 and 2.
        EXPECT_EQ(race().getNumNetworkPlayers(), r.count - 1);
        EXPECT_FALSE(race().getUsingPolice());
        EXPECT_FALSE(race().getUsingTraffic());
        EXPECT_EQ(race().getNumTrafficCars(), 0);
        // The HUD follows the local car, which is slot 0 for the host but slot 1 for a client
        // whose nonce comes second.
        EXPECT_EQ(race().getHudPlayerID(0), r.hud);
        EXPECT_EQ(race().getNetworkSyncState(), 6);
        ASSERT_EQ(session.sent.size(), 2u) << "the session info goes out twice";
        EXPECT_EQ(session.sent[0].syncState, 6);
        for (int i = 0; i < r.count; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(race().getCarPlayerType(i), r.types[i]);
            EXPECT_EQ(device(i), r.devices[i]);
            EXPECT_EQ(broker().getInt(enName(("Race/Car" + std::to_string(i) + "/DriverID").c_str())), 40 + i);
            EXPECT_EQ(broker().getInt(enName(("Network/Car" + std::to_string(i) + "/RaceNonce").c_str())),
                      r.wantNonces[i]);
        }
        for (int i = 0; i < r.count; ++i) {
            gaVehicleParams params;
            EXPECT_TRUE(applyCarVehicleDescriptor(i, params)) << "car " << i << " has its vehicle description";
        }
        // Only the last row has four cars. No peer has the nonce 24, so there is no car name to
        // take and the first car of the table stands in.
        if (r.count == 4) {
            EXPECT_EQ(carName(3), gaFrontendTables::instance().carName(0).c_str()) << "a player without a car drives the first";
        }
        if (r.host) {
            EXPECT_EQ(carName(0), "Bull");
            EXPECT_EQ(carName(1), "Redneck");
            EXPECT_EQ(carName(2), "ProjectX");
            // The string comes back as a pointer that may be null when the key is missing, so it
            // is tested before use.
            const enString* confirmed = broker().getString(enName("Network/Car2/ConfirmedRaceCar"));
            EXPECT_EQ(std::string(confirmed ? confirmed->c_str() : ""), "ProjectX");
            EXPECT_EQ(broker().getInt(enName("Network/Car0/ConfirmedRaceCarColour")), 4);
            EXPECT_EQ(broker().getInt(enName("Network/numPlayers")), 3);
        }
        enString name;
        race().getRaceName(name);
        EXPECT_EQ(std::string(name.c_str()), std::string(gaFrontendTables::instance().trackKey(2).c_str()));
        EXPECT_FALSE(flag("Race/RecordReplay"));
        EXPECT_FALSE(flag("Race/PlaybackReplay"));
    }
    // Leaves no peers behind for later tests, as TearDown does not reset the session.
    session.peers = std::vector<gaNetworkPeer>{};
    session.sent.clear();
}
