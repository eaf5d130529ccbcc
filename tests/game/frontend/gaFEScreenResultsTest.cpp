// The results and retry screens: times, the table in finishing order with its finish texts, late finishers,
// network row order, the bonus-score texts, and the ways on in game and in the front end.
#include <string>
#include <vector>

#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enSceneManager.h"
#include "engine/ui/enUIText.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenDynamicRaceResultsAI.h"
#include "game/frontend/gaFEScreenRaceRetryAI.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaTransitionFadeAI.h"
#include "gaPhysicsManager/gaProgressRaceXmlData.h"
#include "tests/game/frontend/screenChoiceRig.h"

namespace {
using Results = gaFEScreenDynamicRaceResultsAI;
gaRaceData& race() { return gaRaceData::instance(); }
gaFrontendData& fe() { return gaFrontendData::instance(); }

// Copies the named string list out of the broker, so the result is a snapshot: after a tick that
// rebuilds the table, the column has to be read again. A key with no list gives an empty vector,
// which makes a comparison fail instead of dereferencing null.
std::vector<std::string> column(const char* key) {
    std::vector<std::string> out;
    if (const enStringList* list = enBroker::instance().getStringList(enName(key)))
        for (const enString& s : *list) out.emplace_back(s.c_str());
    return out;
}
std::vector<std::string> names() { return column("Frontend/DynamicRaceResults/NameList"); }
std::vector<std::string> cars() { return column("Frontend/DynamicRaceResults/CarList"); }
std::vector<std::string> times() { return column("Frontend/DynamicRaceResults/RaceTimeList"); }
std::vector<std::string> laps() { return column("Frontend/DynamicRaceResults/FastestLapList"); }

// One car's race data, in the order setRace writes it. The last two fields default to 0, so a row
// without them describes a car with an ordinary timed finish or one still racing, depending on
// finished.
struct Car {
    const char* key;
    const char* driver;
    // The finishing position, counted from 1. It decides the row in the table, while the place in
    // the vector decides the car index.
    int32_t position;
    bool finished;
    float time, bestLap;
    int32_t finishType = 0;
    int32_t playerType = 0;
};

/// A race of the cars, "Frontend/Running" as given (false: the results open over the race).
void setRace(const std::vector<Car>& list, int32_t mode, bool running = false, int32_t finishingType = 0) {
    race().setNumCars(int32_t(list.size()));
    race().setNumRacers(int32_t(list.size()));
    // One player is the default. A split-screen test has to raise the count after calling setRace,
    // because this line would overwrite an earlier value.
    race().setNumPlayers(1);
    race().setFinishingType(finishingType);
    fe().setMode(mode);
    fe().setRunning(running);
    // Player 0's name takes the place of car 0's driver name in the table, which is why the tests
    // give that car "-" as driver. The "Sorn/ACE/..." keys of the bonus test depend on this exact
    // name too.
    fe().setPlayerName(0, enString("ACE"));
    for (size_t i = 0; i < list.size(); ++i) {
        const int32_t c = int32_t(i);
        race().setCarName(c, enString(list[i].key));
        race().setDriverName(c, enString(list[i].driver));
        race().setCarPosition(c, list[i].position);
        race().setCarFinished(c, list[i].finished);
        race().setCarTime(c, list[i].time);
        race().setCarBestLap(c, list[i].bestLap);
        race().setFinishType(c, list[i].finishType);
        race().setCarPlayerType(c, list[i].playerType);
    }
}

// Fixture for the tests that open a results or retry screen. The scene manager, group stack and
// network session are singletons, so what one test leaves in them would be seen by the next unless
// SetUp resets it.
class ResultsTest : public ScreenChoiceTest {
protected:
    void SetUp() override {
        ScreenChoiceTest::SetUp();
        // An empty name stands for "no scene asked for"; the tests that expect no exit check for
        // exactly this.
        enSceneManager::instance().requestedScene = enName();
        enResourceGroupStack::instance().clear();
        gaNetworkSession::instance().peers.clear();
        gaNetworkSession::instance().departed.clear();
        // No local car in a network race. The session's finished and active flags are not reset
        // here, so the tests that set them put them back themselves.
        gaNetworkSession::instance().carIndex = -1;
    }
    void TearDown() override {
        enResourceGroupStack::instance().clear();
        ScreenChoiceTest::TearDown();
    }
    // Creates the screen, which fills its lists at once: tests read the columns straight
    // afterwards without a tick. Race and front-end data must therefore be complete before this
    // call.
    Results* results() { return screen<Results>(); }
    // The cast is unchecked, so behaviour 0 of the entity must be an enUIText. The pointer refers
    // to the text's own buffer and is good only while that behaviour exists.
    static const char* screenTextOf(enEgg* e) { return static_cast<enUIText*>(e->behaviour(0))->display.c_str(); }
    static enName requested() { return enSceneManager::instance().requestedScene; }
};
}  // namespace

// Minutes are never carried into hours, so 3600.25 seconds reads 60'00.25, and seconds are padded
// to two digits, so 61.5 reads 1'01.50. The value 59.99 has no exact float, which checks that the
// hundredths neither drop to 98 nor round up into a new minute. Zero is a real time, while
// negative, NaN and infinite values share the dashes.
TEST(gaFEScreenDynamicRaceResultsAI, TimesAreMinutesSecondsAndHundredths) {
    struct Case {
        float seconds;
        const char* shown;
    } cases[] = {
        {0.0f, "0'00.00"},              // a race won in no time
        {61.5f, "1'01.50"},
        {59.99f, "0'59.99"},
        {3600.25f, "60'00.25"},
        {-1.0f, "--:--:--"},            // no time
        {__builtin_nanf(""), "--:--:--"},
        {__builtin_inff(), "--:--:--"},
    };
    for (const Case& c : cases) {
        char t[32];
        Results::formatTime(c.seconds, t, sizeof t);
        EXPECT_STREQ(t, c.shown) << c.seconds;
    }
}

// The cars are given positions 2, 4, 1 and 3 by index, so the rows must come out as cars 2, 0, 3,
// 1. Every column has to follow that same order, since a row is made up only of equal indices in
// separate lists.
TEST_F(ResultsTest, TheTableListsTheCarsInFinishingOrder) {
    setRace({{"C1/Roadhog", "-", 2, true, 95.0f, 30.5f},
             {"C2/Sidewinder", "BOB", 4, false, 0, 0},
             {"C3/Dustdevil", "CAL", 1, true, 90.25f, 29.0f},
             {"C4/Coyote", "DEE", 3, true, 120.0f, 40.0f}},
            1);
    results();
    EXPECT_EQ(names(), (std::vector<std::string>{"CAL", "ACE", "DEE", "BOB"})) << "car 0 carries the player's name";
    EXPECT_EQ(cars(), (std::vector<std::string>{"C3/Dustdevil", "C1/Roadhog", "C4/Coyote", "C2/Sidewinder"}));
    // 90.25 seconds is one minute and 30.25, hence 1'30.25. Car 1 has not finished, so it gets DNF
    // here and an empty fastest lap below, not the text of a zero time.
    EXPECT_EQ(times(), (std::vector<std::string>{"1'30.25", "1'35.00", "2'00.00", "DNF"}));
    EXPECT_EQ(laps(), (std::vector<std::string>{"0'29.00", "0'30.50", "0'40.00", ""}));
    EXPECT_EQ(column("Frontend/DynamicRaceResults/PositionList"), (std::vector<std::string>{"1", "2", "3", "4"}));
    // The ordinal endings are a list of their own, matched by row with the plain numbers in
    // PositionList.
    EXPECT_EQ(column("Frontend/DynamicRaceResults/Position2List"), (std::vector<std::string>{"ST", "ND", "RD", "TH"}));
    EXPECT_EQ(host->tickPriority, 4);
}

// A car with finishType 0 shows its time, or its best lap in mode 6. With finishType 1 the race's
// finishing type picks the text: 2 gives CAUGHT and 1 gives OUT OF TIME. If another car has
// finishType 2, an out-of-time car reads DNF, unless its playerType is 1, which keeps OUT OF TIME.
// The lap column is empty whenever no time is shown.
TEST_F(ResultsTest, FinishTextsByTheRaceFinishingType) {
    struct Case {
        const char* what;
        int32_t mode, finishingType;
        Car car;
        // Gives the pace car finishType 2, the value that marks a caught car for this rule.
        bool anotherCaught;
        const char* time;
        const char* lap;
    } cases[] = {
        {"a timed finish", 1, 0, {"C1/A", "-", 1, true, 70.0f, 20.0f}, false, "1'10.00", "0'20.00"},
        {"hot lap shows the best lap", 6, 0, {"C1/A", "-", 1, true, 70.0f, 20.0f}, false, "0'20.00", "0'20.00"},
        {"a chase: the car was caught", 1, 2, {"C1/A", "-", 1, true, 70.0f, 20.0f, 1}, false, "CAUGHT", ""},
        {"out of time", 1, 1, {"C1/A", "-", 1, true, 70.0f, 20.0f, 1}, false, "OUT OF TIME", ""},
        {"a car out of time while another was caught", 1, 1, {"C1/A", "-", 1, true, 70.0f, 20.0f, 1}, true, "DNF", ""},
        {"a player out of time while another was caught", 1, 1, {"C1/A", "-", 1, true, 70.0f, 20.0f, 1, 1}, true, "OUT OF TIME", ""},
        {"not finished", 1, 0, {"C1/A", "-", 1, false, 70.0f, 20.0f}, false, "DNF", ""},
    };
    for (const Case& c : cases) {
        clearAll();
        // The pace car is index 0 but in position 2, so the car under test is index 1 and lands in
        // row 0, the row checked below. This also keeps the two from being mixed up by index.
        std::vector<Car> list{{"C9/Pace", "PAT", 2, true, 80.0f, 25.0f, c.anotherCaught ? 2 : 0}, c.car};
        setRace(list, c.mode, false, c.finishingType);
        results();
        // Stops the test here if the row count is wrong, because the next checks index row 0
        // directly.
        ASSERT_EQ(times().size(), 2u) << c.what;
        EXPECT_EQ(times()[0], c.time) << c.what;
        EXPECT_EQ(laps()[0], c.lap) << c.what;
    }
}

// With two players, cars 0 and 1 both take player names in place of their drivers, while car 2
// keeps the driver name from the race data.
TEST_F(ResultsTest, SplitScreenNamesBothPlayersAndNetworkRacesWriteNoNameFromTheRaceData) {
    setRace({{"C1/A", "-", 1, true, 60, 20}, {"C1/B", "-", 2, true, 61, 20}, {"C1/C", "CPU", 3, true, 62, 20}}, 11);
    // Has to follow setRace, which sets the count to 1; with one player, car 1 would show its
    // driver "-".
    race().setNumPlayers(2);
    fe().setPlayerName(1, enString("TWO"));
    results();
    EXPECT_EQ(names(), (std::vector<std::string>{"ACE", "TWO", "CPU"}));
}

// The table is built once on opening and then rebuilt on the third tick, so a car that finishes
// while the screen is up changes from DNF to its time without any input.
TEST_F(ResultsTest, LateFinishersAppearAtTheNextThirdTick) {
    setRace({{"C1/A", "-", 1, true, 60, 20}, {"C1/B", "BEA", 2, false, 0, 0}}, 1);
    results();
    EXPECT_EQ(times()[1], "DNF");
    // Changes the race data behind an open screen. The columns still hold the old strings until
    // the rebuild, when 75.5 seconds becomes 1'15.50.
    race().setCarFinished(1, true);
    race().setCarTime(1, 75.5f);
    race().setCarBestLap(1, 24.0f);
    tick();
    tick();
    EXPECT_EQ(times()[1], "DNF") << "two ticks: not rebuilt yet";
    tick();
    EXPECT_EQ(times()[1], "1'15.50");
    EXPECT_EQ(laps()[1], "0'24.00");
}

// Finished rows come first, by lower total. Among the others, rows not counted come before counted
// ones; two counted rows go by the larger ordering time and two uncounted ones by the lower best
// lap. In each case another field is set to favour the losing row, so comparing by the wrong key
// gives the wrong answer.
TEST(gaFEScreenDynamicRaceResultsAI, NetworkRowsOrder) {
    using Row = Results::NetworkRow;
    // Builds a row from its arguments in the order finished, total, counted, ordering time, best
    // lap. The table below relies on this order, as the values carry no names there.
    auto row = [](bool finished, float total, bool counted, float ordering, float bestLap) {
        Row r;
        r.finished = finished;
        r.total = total;
        r.countedNotFinished = counted;
        r.orderingTime = ordering;
        r.bestLap = bestLap;
        return r;
    };
    struct Case {
        const char* what;
        Row a, b;
        bool aFirst;
    } cases[] = {
        {"both finished: the lower total", row(true, 50, false, 0, 9), row(true, 60, false, 0, 1), true},
        {"both finished, the other way", row(true, 70, false, 0, 1), row(true, 60, false, 0, 9), false},
        {"the finished one first", row(false, 0, false, 0, 1), row(true, 99, false, 0, 9), false},
        {"not counted before counted", row(false, 0, false, 0, 99), row(false, 0, true, 50, 1), true},
        {"two counted: the larger ordering time", row(false, 0, true, 40, 1), row(false, 0, true, 80, 9), false},
        {"two counted, the other way", row(false, 0, true, 90, 9), row(false, 0, true, 80, 1), true},
        {"neither counted: the lower best lap", row(false, 0, false, 99, 30), row(false, 0, false, 1, 20), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Results::networkRowBefore(c.a, c.b), c.aFirst) << c.what;
        // Standard sorts need a strict ordering, where comparing a row with itself is false; using
        // "less or equal" on any key would break this.
        EXPECT_FALSE(Results::networkRowBefore(c.a, c.a)) << c.what << ": a row never comes before itself";
    }
}

// The race data marks all four cars unfinished with zero times, so any time in the table must have
// come from the session: the local player's fields, the peer list or the departed list.
TEST_F(ResultsTest, NetworkTableTakesLocalPeerAndDepartedResults) {
    setRace({{"C1/A", "-", 1, false, 0, 0}, {"C1/B", "-", 2, false, 0, 0}, {"C1/C", "-", 3, false, 0, 0}, {"C1/D", "-", 4, false, 0, 0}}, 10);
    gaNetworkSession& s = gaNetworkSession::instance();
    // The peer's game token and the departed entry carry this same number, which ties them to the
    // current game.
    s.hostId = 77;
    // The local player drives car 2, so the score stored under "Race/Car2/Score" below counts for
    // the row named ME.
    s.carIndex = 2;
    s.finished = true;
    s.finishTime = 100.0f;
    s.bestLap = 30.0f;
    std::snprintf(s.localName, sizeof s.localName, "ME");
    gaNetworkPeer peer;
    peer.name = "FAST";
    peer.carIndex = 1;
    peer.gameToken = 77;
    peer.syncState = 9;
    peer.finishTime = 90.0f;
    peer.bestLap = 28.0f;
    s.peers = std::vector<gaNetworkPeer>{peer};
    s.departed.push_back({77, 5, 8, 0.0f, 0.0f, 45.0f, 0, "GONE", 0});
    enBroker::instance().setInt(enName("Race/Car2/Score"), 1000);  // one second off the total
    results();
    // Car 3 has no result: 9999.9 x 4 as its best lap, after the departed player.
    EXPECT_EQ(names(), (std::vector<std::string>{"FAST", "ME", "", "GONE"}));
    // This column shows the raw time, before any bonus: ME keeps 1'40.00 although 1000 points are
    // worth a second.
    EXPECT_EQ(times(), (std::vector<std::string>{"1'30.00", "1'40.00", "DNF", "DNF"}));
    EXPECT_EQ(column("Frontend/DynamicRaceResults/RaceBonusList"), (std::vector<std::string>{"0", "1000", "0", "0"}));
    // The total is the time less one second per 1000 points: 100 - 1 = 99 seconds, or 1'39.00.
    // That is still behind FAST's 90, so the order stands. Rows without a finish have an empty
    // total but a bonus of "0".
    EXPECT_EQ(column("Frontend/DynamicRaceResults/RaceTotalTimeList"), (std::vector<std::string>{"1'30.00", "1'39.00", "", ""}));
    // The session outlives the test, and the fixture's SetUp does not reset the finished flag, so
    // it is cleared here along with the rest.
    s.peers.clear();
    s.departed.clear();
    s.carIndex = -1;
    s.finished = false;
}

// Continue goes to a screen chosen by mode: 0 to 7, 3 to 56, 10 to 15, 11 to 57. Back goes to 5,
// or to 15 in a network race. Retry leaves the return screen alone and sets exit type 4. A
// networked race running in mode 0 behaves as mode 10 when left, and the mode is changed to match,
// but a retry keeps mode 0.
TEST_F(ResultsTest, InGameAResultThatNamesAScreenLeavesTheRaceOnce) {
    struct Case {
        int32_t mode;
        int32_t control, active;  // 4 select on the button, 5 back
        int32_t returnScreen;     // -1: a retry
        bool networking = false;  // a LAN race, launched in the quick race's mode 0
        int32_t modeAfter = -1;   // "Frontend/Mode" once left; -1: as it was
    } cases[] = {
        {0, 4, 2, 7}, {3, 4, 2, 56}, {10, 4, 2, 15}, {11, 4, 2, 57},
        {0, 4, 1, -1}, {3, 4, 1, -1}, {10, 4, 1, -1}, {11, 4, 1, -1},
        {0, 5, 0, 5}, {11, 5, 0, 5}, {3, 5, 0, 5}, {10, 5, 0, 15},
        {0, 4, 2, 15, true, 10}, {0, 5, 0, 15, true, 10}, {0, 4, 1, -1, true, 0},
    };
    for (const Case& c : cases) {
        clearAll();
        enSceneManager::instance().requestedScene = enName();
        enResourceGroupStack::instance().clear();
        gaNetworkSession::instance().active = c.networking ? 1 : 0;
        setRace({{"C1/A", "-", 1, true, 60, 20}}, c.mode);
        // Exit type 2 and return screen 9 below are starting values that no case expects as a new
        // result, so it shows whether an exit left them untouched or wrote them.
        race().setExitType(2);
        fe().setReturnScreenRaceComplete(9);
        Results* r = results();
        EXPECT_TRUE(r->inGame);
        EXPECT_EQ(enUIState::instance().active(), 2) << "continue is highlighted";
        press(c.control, c.active);
        EXPECT_EQ(requested(), enName("FrontendScreens/LoadingFromGame")) << c.mode << " " << c.control;
        if (c.returnScreen < 0) {
            EXPECT_EQ(race().getExitType(), 4) << "retry relaunches the race from the loading screen";
            EXPECT_EQ(fe().getReturnScreenRaceComplete(), 9);
        } else {
            EXPECT_EQ(race().getExitType(), 2);
            EXPECT_EQ(fe().getReturnScreenRaceComplete(), c.returnScreen) << c.mode << " " << c.control;
        }
        EXPECT_EQ(fe().getMode(), c.modeAfter < 0 ? c.mode : c.modeAfter) << "the lobby's screens read the network mode";
        // The stack was emptied for this case, so exactly one group must have been pushed by the
        // time the exit is under way.
        EXPECT_EQ(enResourceGroupStack::instance().groups().size(), 1u);
        // Clears the request so that a second one would show. The same input is then repeated,
        // followed by select on continue, and neither may ask for a scene again.
        enSceneManager::instance().requestedScene = enName();
        tick(c.control, c.active);
        tick(4, 2);
        EXPECT_TRUE(requested().isNull()) << "the way out runs once";
    }
    // The last case leaves this flag at 1, and the fixture's SetUp does not clear it.
    gaNetworkSession::instance().active = 0;
}

// Controls 2 and 3 are left and right; button 1 is retry and 2 is continue. The screen starts on
// continue, so left must come first to see a change.
TEST_F(ResultsTest, InGameLeftAndRightMoveBetweenRetryAndContinue) {
    setRace({{"C1/A", "-", 1, true, 60, 20}}, 0);
    results();
    tick();
    tick(2);
    EXPECT_EQ(enUIState::instance().active(), 1);
    tick(3);
    EXPECT_EQ(enUIState::instance().active(), 2);
    EXPECT_TRUE(requested().isNull());
}

// Running is true here, so the screen belongs to the front end: it waits, fades and only then asks
// for the loading scene, unlike the in-game exit, which asks at once.
TEST_F(ResultsTest, InTheFrontEndSelectWaitsThirtyTicksThenFadesAndLeavesOnce) {
    setRace({{"C1/A", "-", 1, true, 60, 20}}, 1, true);
    Results* r = results();
    EXPECT_FALSE(r->inGame);
    EXPECT_NE(enEggManager::instance().findByName(enName("RaceResultsBacking")), nullptr);
    // Select is pressed on every odd pass, so the wait is tested against real input and not just
    // idle ticks. The idle tick after the loop is the thirtieth, and the select after that is the
    // first one to count.
    for (int32_t i = 0; i < 29; ++i) tick(i % 2 ? 4 : 0);
    EXPECT_FALSE(r->fading) << "input is ignored for 30 ticks";
    tick();
    tick(4);
    ASSERT_TRUE(r->fading);
    EXPECT_FALSE(enBroker::instance().getBool(enName("Race/PauseMenu/Enabled")));
    enEgg* fader = enEggManager::instance().findByName(enName("RaceResultsScreenFader"));
    ASSERT_NE(fader, nullptr);
    auto* fade = static_cast<gaTransitionFadeAI*>(fader->behaviour(0));
    // The test writes the fade's fourth colour component itself instead of waiting for the fade to
    // run. At 0.98 the screen must still hold; 0.99 is enough to leave.
    fade->currentColour[3] = 0.98f;
    tick();
    EXPECT_TRUE(requested().isNull());
    fade->currentColour[3] = 0.99f;
    tick();
    EXPECT_EQ(requested(), enName("FrontendScreens/LoadingFromGame"));
    // With the request cleared and the fade still complete, one more tick would ask again if the
    // screen did not remember that it had left.
    enSceneManager::instance().requestedScene = enName();
    tick();
    EXPECT_TRUE(requested().isNull());
}

// The flag must be set before the screen is created, since the countdown is already 600 straight
// afterwards. No control is pressed: tick 599 changes nothing and tick 600 starts the fade.
TEST_F(ResultsTest, ScriptedInputEndsTheScreenAfterSixHundredTicks) {
    setRace({{"C1/A", "-", 1, true, 60, 20}}, 1, true);
    enBroker::instance().setBool(enName("Frontend/ScriptedInput"), true);
    Results* r = results();
    EXPECT_EQ(r->countdown, 600);
    for (int32_t i = 0; i < 599; ++i) tick();
    EXPECT_FALSE(r->fading);
    tick();
    EXPECT_TRUE(r->fading);
}

// A win needs both all checkpoints and first place. It adds the race score to the stored bonus,
// 100 + 40 = 140, and raises MaxRace from 2 to 3. At MaxRace 6 the bonus is still added, but the
// number stays at 6 and both texts change. A missed checkpoint costs the bonus even in first
// place.
TEST_F(ResultsTest, BonusScoreTexts) {
    struct Case {
        const char* what;
        bool all, first;
        int32_t maxRace;
        const char* bonus;
        const char* total;
        int32_t storedAfter, maxRaceAfter;
    } cases[] = {
        {"a win", true, true, 2, "Awesome Dude! You romped to 1st place! You racked up 40 bonus points!", "Total bonus: 140", 140, 3},
        {"a win of the last race", true, true, 6, "Try to change difficulty level\n and be a real pro!",
         "Congrats! You are the FIRST!\n  You have won Sornfury race!", 140, 6},
        {"a missed checkpoint", false, true, 2,
         "Hey Dude, you missed a checkpoint and are disqualified! Your bonus points are history man!", "Total bonus: 100", 100, 2},
        {"a loss", true, false, 2, "Jeez, you lost Dude! Your bonus points are burnt man!", "Total bonus: 100", 100, 2},
    };
    for (const Case& c : cases) {
        clearAll();
        setRace({{"C1/A", "-", 1, true, 60, 20}}, 3);
        enBroker& b = enBroker::instance();
        b.setInt(enName("Race/Car0/Score"), 40);
        b.setBool(enName("Race/Car0/AllCheckpoints"), c.all);
        b.setBool(enName("Race/Car0/FirstPlace"), c.first);
        b.setInt(enName("Sorn/ACE/BonusScore"), 100);
        b.setInt(enName("Sorn/ACE/MaxRace"), c.maxRace);
        // The two text entities are made before the screen and given an enUIText as behaviour 0,
        // where screenTextOf looks for it.
        enEgg* bonus = entity("BonusText");
        enEgg* total = entity("TotalBonusText");
        bonus->setBehaviour(0, new enUIText());
        total->setBehaviour(0, new enUIText());
        results();
        // Two ticks, so that a score added on each update would show: the total would be 180
        // instead of 140.
        tick();
        tick();
        EXPECT_STREQ(screenTextOf(bonus), c.bonus) << c.what;
        EXPECT_STREQ(screenTextOf(total), c.total) << c.what;
        EXPECT_EQ(b.getInt(enName("Sorn/ACE/BonusScore")), c.storedAfter) << c.what << ": added once";
        EXPECT_EQ(b.getInt(enName("Sorn/ACE/MaxRace")), c.maxRaceAfter) << c.what;
    }
}

// With a replay, buttons 1 to 4 are watch, continue, retry and exit. Without one the first entry
// drops out and the rest move up, so button 1 continues, 2 retries and 3 exits. Watching and
// retrying both lead to screen 10; the replay flag is what tells them apart.
TEST_F(ResultsTest, RetryScreenResultsWithAndWithoutReplay) {
    struct Case {
        const char* what;
        bool traffic;
        int32_t mode, laps;
        int32_t control, button;
        int32_t next;
        bool replay;
    } cases[] = {
        {"watch the replay", false, 1, 3, 4, 1, 10, true},
        {"continue", false, 1, 3, 4, 2, 7, false},
        {"retry", false, 1, 3, 4, 3, 10, false},
        {"exit", false, 1, 3, 4, 4, 5, false},
        {"back", false, 1, 3, 5, 0, 5, false},
        {"no replay with traffic: continue first", true, 1, 3, 4, 1, 7, false},
        {"no replay in circuit endurance: retry second", false, 5, 3, 4, 2, 10, false},
        {"no replay past ten laps: exit third", false, 1, 11, 4, 3, 5, false},
        {"no replay, back", true, 1, 3, 5, 0, 5, false},
    };
    for (const Case& c : cases) {
        clearAll();
        race().setUsingTraffic(c.traffic);
        race().setNumLaps(c.laps);
        // Watching the replay copies this start type into the return screen, which begins at 0 so
        // that the 3 can only come from there.
        race().setStartType(3);
        fe().setMode(c.mode);
        fe().setReplay(false);
        fe().setReturnScreen(0);
        auto* manager = menu({"WatchReplay", "Continue", "Retry", "ExitToMainMenu"});
        (void)manager;
        auto* retry = screen<gaFEScreenRaceRetryAI>();
        // Traffic, mode 5 or more than ten laps each rule out the replay on their own.
        EXPECT_EQ(retry->replayAllowed, !c.traffic && c.mode != 5 && c.laps <= 10) << c.what;
        EXPECT_FALSE(enBroker::instance().getBool(enName("Frontend/DisableReplay")));
        press(c.control, c.button);
        EXPECT_EQ(retry->base->nextScreen(), c.next) << c.what;
        EXPECT_EQ(fe().getReplay(), c.replay) << c.what;
        if (c.replay) {
            EXPECT_EQ(fe().getReturnScreen(), 3) << "back to the race's start type";
        }
    }
}

// Both the race and the lap time beat the stored records, 80 against 100 and 25 against 30, so the
// mode alone decides whether they are replaced: 0 and 11 store them, while 1, 3 and 6 do not.
TEST_F(ResultsTest, RecordsAreStoredAfterQuickAndSplitScreenRacesOnly) {
    struct Case {
        int32_t mode;
        bool stored;
    } cases[] = {{0, true}, {11, true}, {1, false}, {3, false}, {6, false}};
    for (const Case& c : cases) {
        clearAll();
        setRace({{"C1/A", "ACE", 1, true, 80.0f, 25.0f}}, c.mode);
        race().setRaceNameID(enString("ArcadeTracks/C1/Race1"));
        // The broker is given this object under "Progress/" plus the race name ID set above. The
        // test keeps the raw pointer to see the screen change the record in place.
        auto* record = new gaProgressRaceXmlData();
        record->raceRecordTime = 100.0f;
        record->lapRecordTime = 30.0f;
        enBroker::instance().setObject(enName("Progress/ArcadeTracks/C1/Race1"), record);
        results();
        EXPECT_EQ(record->raceRecordTime, 100.0f) << c.mode << ": not before the first update";
        tick();
        EXPECT_EQ(record->raceRecordTime, c.stored ? 80.0f : 100.0f) << c.mode;
        EXPECT_EQ(record->lapRecordTime, c.stored ? 25.0f : 30.0f) << c.mode;
    }
}
