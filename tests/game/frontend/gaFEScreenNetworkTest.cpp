// The network screens on a hand-made stage: multiplayer select's ways on, the games list from the peer
// table (order, cap, full and refused games), the join request's answer and time-out, the lost-session
// texts, the pre-host eras, and the lobby's rows, readiness, name, pulse and leaving.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "components/layerws1/wsWinsockTransport.h"
#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "engine/ui/enUIState.h"
#include "engine/ui/gaLocal.h"
#include "game/frontend/gaFEScreenMultiplayerSelectAI.h"
#include "game/frontend/gaFEScreenNetworkGamesAI.h"
#include "game/frontend/gaFEScreenNetworkHostAI.h"
#include "game/frontend/gaFEScreenNetworkPreHostAI.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/frontend/gaFEScreenHelpers.h"
#include "game/ui/gaFrontendStandardButtonAI.h"
#include "game/ui/gaFrontendTables.h"
#include "game/ui/gaNetworkCountdown.h"
#include "platform/net/loopback/netLoopbackHub.h"
#include "tests/game/frontend/screenChoiceRig.h"

namespace {
gaNetworkSession& session() { return gaNetworkSession::instance(); }
enBroker& broker() { return enBroker::instance(); }
// A missing key and a key whose text is null both read as an empty string, so an expectation of ""
// also passes when nothing was ever written under the key.
std::string str(const char* key) {
    const enString* s = broker().getString(enName(key));
    return s && s->c_str() ? s->c_str() : "";
}
bool flag(const char* key) { return broker().getBool(enName(key)); }

// The numbers decide the part a peer plays. A host's game token equals its own half nonce, as in
// peer(0x101, 1, 0x101, ...), while peer(0x202, 2, 0x999, ...) belongs to somebody else's game.
gaNetworkPeer peer(int32_t nonce, int32_t state, int32_t token, const char* name) {
    gaNetworkPeer p;
    p.halfNonce = nonce;
    p.syncState = state;
    p.gameToken = token;
    p.name = name;
    p.active = true;
    return p;
}

// Adds a loopback transport to the screen rig and resets the session, the kick token and the
// countdown before and after a test, because these singletons outlive the fixture. A test opens a
// screen, steps it and then reads the requested screen with next.
class NetworkScreensTest : public ScreenChoiceTest {
protected:
    void SetUp() override {
        ScreenChoiceTest::SetUp();
        netBackendSettings settings;
        settings.bindIp = 0x7F000601;
        // The settings carry the same address the backend was made with. The holder is handed a
        // plain pointer, so the fixture stays the owner.
        transport = std::make_unique<wsWinsockTransport>(backend, settings);
        wsNetTransportHolder::instance().setCurrent(transport.get());
        session().setEnabled(false);
        session().peers.clear();
        session().kickToken = 0;
        gaNetworkCountdown::instance().reset();
    }
    void TearDown() override {
        session().peers.clear();
        session().kickToken = 0;
        gaNetworkCountdown::instance().reset();
        session().setEnabled(false);
        // The holder has to let go before the transport is destroyed; in the other order it would
        // keep a pointer to a dead object.
        wsNetTransportHolder::instance().setCurrent(nullptr);
        transport.reset();  // joins the receiver, outside the engine lock
        ScreenChoiceTest::TearDown();
    }
    // The order of these three matters: the backend is built from the hub, and members are
    // destroyed in reverse, so the hub outlives the backend and the backend outlives the
    // transport.
    netLoopbackHub hub;
    netLoopbackBackend backend{hub, 0x7F000601};
    std::unique_ptr<wsWinsockTransport> transport;
    // The id is the number a test later passes as the active button. The returned pointer serves
    // to read the button's state, and must not be used once the stage has been cleared.
    static gaFrontendStandardButtonAI* standard(const char* name, int32_t id) {
        auto* b = new gaFrontendStandardButtonAI();
        b->buttonId = id;
        entity(name)->setBehaviour(0, b);
        return b;
    }
    // No tick runs here, so what a test checks straight after open was done before the first tick.
    // A table that the screen empties on opening has to be filled after this call.
    template <typename T> T* open() {
        T* ai = screen<T>();
        ai->start(host);
        return ai;
    }
    int32_t next() const {
        // The screen asked for a change and applied it: the screen id it loaded is gone, so read it back
        // from the base before the next tick applies it.
        return pendingNext;
    }
    /// One tick; the screen change asked for is kept in `pendingNext` before the next tick applies it.
    template <typename T> void step(T* ai, int32_t control = 0, int32_t active = -100) {
        tick(control, active);
        // Written only when a change is asked for, so the id stays readable over later ticks. To
        // prove that nothing was asked for, a test must first set pendingNext back to -1.
        if (ai->base->hasNextScreen()) pendingNext = ai->base->nextScreen();
    }
    int32_t pendingNext = -1;
};
}  // namespace

// Control 4 takes the active button, and control 5 goes back whatever is active: {4, 1} opens
// screen 14, while {5, 1}, with the same button active, leads to 5.
TEST_F(NetworkScreensTest, MultiplayerSelectLeadsToLanSplitScreenOrBack) {
    const struct Case {
        const char* what;
        int32_t control, active;
        // The two ways back expect 0 for the mode, the return screens and the laps: leaving must
        // not set up a race.
        int32_t screen, mode, quit, complete, laps;
        bool networking;
    } cases[] = {
        {"LAN: network mode, two laps, the games list", 4, 1, 14, 10, 14, 15, 2, true},
        {"split screen", 4, 2, 57, 11, 57, 57, 0, false},
        {"the back button", 4, 3, 5, 0, 0, 0, 0, false},
        {"back", 5, 1, 5, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearAll();
        session().setEnabled(false);
        pendingNext = -1;
        // Raised beforehand, so that the check after open proves that opening lowers it.
        broker().setBool(enName("Frontend/Network/SessionLost"), true);
        auto* ai = open<gaFEScreenMultiplayerSelectAI>();
        EXPECT_EQ(enUIState::instance().active(), 1) << "-1 becomes 1";
        EXPECT_EQ(integer("Network/Transport"), 1);
        EXPECT_FALSE(flag("Frontend/Network/SessionLost"));
        step(ai);
        step(ai, c.control, c.active);
        EXPECT_EQ(next(), c.screen);
        EXPECT_EQ(gaFrontendData::instance().getMode(), c.mode);
        EXPECT_EQ(gaFrontendData::instance().getReturnScreenQuit(), c.quit);
        EXPECT_EQ(gaFrontendData::instance().getReturnScreenRaceComplete(), c.complete);
        EXPECT_EQ(gaRaceData::instance().getNumLaps(), c.laps);
        EXPECT_EQ(session().networking(), c.networking);
        session().setEnabled(false);
    }
}

// Five of the seven peers are hosts: Joiner's token is not its own nonce and NoToken's is 0, so
// neither gets a row. Full and refusing hosts do take one, so Alpha, Fullhouse, Refuser and Delta
// fill the four rows and Fifth falls past the cap.
TEST_F(NetworkScreensTest, GamesListTakesTheFirstFourHostsInTableOrder) {
    // A host whose token equals kickToken is listed as banned; here that is Refuser.
    session().kickToken = 0x505;
    session().peers = std::vector<gaNetworkPeer>{
        peer(0x101, 1, 0x101, "Alpha"),  peer(0x202, 2, 0x999, "Joiner"),    peer(0x303, 4, 0x303, "Fullhouse"),
        peer(0x404, 1, 0, "NoToken"),    peer(0x505, 1, 0x505, "Refuser"),   peer(0x606, 1, 0x606, "Delta"),
        peer(0x707, 1, 0x707, "Fifth"),
    };
    for (const char* b : {"NG_Back", "NG_HostGame"}) entity(b);
    gaFrontendStandardButtonAI* join[4];
    // Button n + 1 gets id n + 3, so ids 3 to 6 stand for list entries 0 to 3.
    for (int n = 0; n < 4; ++n) join[n] = standard(("NG_JoinGame" + std::to_string(n + 1)).c_str(), n + 3);
    auto* ai = open<gaFEScreenNetworkGamesAI>();
    EXPECT_TRUE(session().peers.empty()) << "the screen empties the table and asks again";
    // The same table again, because open has just emptied it; the first filling only served to
    // show that.
    session().peers = std::vector<gaNetworkPeer>{
        peer(0x101, 1, 0x101, "Alpha"),  peer(0x202, 2, 0x999, "Joiner"),    peer(0x303, 4, 0x303, "Fullhouse"),
        peer(0x404, 1, 0, "NoToken"),    peer(0x505, 1, 0x505, "Refuser"),   peer(0x606, 1, 0x606, "Delta"),
        peer(0x707, 1, 0x707, "Fifth"),
    };
    step(ai);
    const struct Row {
        const char* name;
        bool full, banned, enabled;
        int32_t nonce;
    } rows[] = {{"Alpha", false, false, true, 0x101},
                {"Fullhouse", true, false, false, 0x303},
                {"Refuser", false, true, false, 0x505},
                {"Delta", false, false, true, 0x606}};
    // This one stops the test on failure, because the loop below indexes games up to 3.
    ASSERT_EQ(ai->games.size(), 4u) << "the fifth host is not listed";
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(rows[n].name);
        const std::string i = std::to_string(n + 1);
        EXPECT_EQ(str(("Frontend/NG_JoinGame" + i).c_str()), rows[n].name);
        EXPECT_EQ(flag(("Frontend/Network/Game" + i + "Full").c_str()), rows[n].full);
        EXPECT_EQ(flag(("Frontend/Network/Game" + i + "Banned").c_str()), rows[n].banned);
        EXPECT_EQ(join[n]->enabled, rows[n].enabled);
        EXPECT_EQ(ai->games[size_t(n)], rows[n].nonce);
    }
    EXPECT_EQ(str("Frontend/NetworkGames/NoSessionsText"), "");

    session().peers = std::vector<gaNetworkPeer>{peer(0x101, 1, 0x101, "Alpha")};
    // Id 6 is the fourth row, which went with the shorter table. Only entry 0 is left, so the
    // highlight has to land on id 3.
    step(ai, 0, 6);
    EXPECT_EQ(enUIState::instance().active(), 3) << "the highlight moves back to the last listed game";
    EXPECT_FALSE(join[1]->enabled);
    EXPECT_EQ(str("Frontend/NG_JoinGame2"), "");
    session().peers.clear();
    step(ai, 0, 3);
    EXPECT_EQ(enUIState::instance().active(), 1) << "no games: to the first button";
    EXPECT_EQ(str("Frontend/NetworkGames/NoSessionsText"), gaLocal::instance().text(760, 2));
}

// Only acceptance moves on to screen 15, with state 2 and the host's token. A refusal and a
// time-out both stay on the list with state and token at 0, and only the time-out empties the peer
// table.
TEST_F(NetworkScreensTest, JoinRequestEndsOnAcceptDeclineOrTimeOut) {
    const struct Case {
        const char* what;
        const char* answerKey;  // null: no answer
        // The waiting ticks that pass before the answer flag is raised: with 5, the sixth tick is
        // the first to find it.
        int32_t answerAfter;
        int32_t screen;
        int32_t state, token;
        bool tableEmptied;
    } cases[] = {
        {"accepted", "Frontend/Network/JoinAccept", 5, 15, 2, 0x606, false},
        {"declined", "Frontend/Network/DeclineAccept", 5, -1, 0, 0, false},
        {"no answer in 60 ticks", nullptr, 0, -1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearAll();
        pendingNext = -1;
        session().peers.clear();
        for (int n = 0; n < 4; ++n) standard(("NG_JoinGame" + std::to_string(n + 1)).c_str(), n + 3);
        auto* ai = open<gaFEScreenNetworkGamesAI>();
        session().peers = std::vector<gaNetworkPeer>{peer(0x101, 1, 0x101, "Alpha"), peer(0x606, 1, 0x606, "Delta")};
        step(ai);
        // Raised so that the last check of the loop can show acceptance lowering it.
        broker().setBool(enName("Frontend/Network/SessionLost"), true);
        // Active 4 means entry 1, so the request must go to Delta's 0x606 and not to Alpha.
        step(ai, 4, 4);
        ASSERT_TRUE(ai->waiting);
        EXPECT_EQ(integer("Frontend/Network/TokenRequest"), 0x606) << "UI/Active - 3 indexes the list";
        int32_t waited = 0;
        // The bound of 100 turns a wait that does not end into a failed expectation instead of a
        // hang.
        while (ai->waiting && waited < 100) {
            if (c.answerKey && waited == c.answerAfter) broker().setBool(enName(c.answerKey), true);
            // The tick tries to move the highlight to button 1, and the screen has to put it back
            // on 4.
            step(ai, 0, 1);
            ++waited;
            EXPECT_EQ(enUIState::instance().active(), 4) << "the active button is held while waiting";
        }
        EXPECT_FALSE(ai->waiting);
        if (!c.answerKey) {
            EXPECT_EQ(waited, gaFEScreenNetworkGamesAI::kAnswerTicks);
        }
        EXPECT_EQ(next(), c.screen);
        EXPECT_EQ(gaRaceData::instance().getNetworkSyncState(), c.state);
        EXPECT_EQ(gaRaceData::instance().getNetworkGameToken(), c.token);
        // The request and both answer flags are cleared in all three outcomes, so that a later
        // request does not begin with an old answer already in place.
        EXPECT_EQ(integer("Frontend/Network/TokenRequest"), 0);
        EXPECT_FALSE(flag("Frontend/Network/JoinAccept"));
        EXPECT_FALSE(flag("Frontend/Network/DeclineAccept"));
        EXPECT_EQ(session().peers.empty(), c.tableEmptied);
        if (c.screen == 15) {
            EXPECT_FALSE(flag("Frontend/Network/SessionLost"));
        }
    }
}

// Active 3 is the full game, 4 the refusing one, and 7 would be entry 4, past the two games
// listed. None of them may start a wait or write a token request.
TEST_F(NetworkScreensTest, AFullOrRefusedGameIsNeverAsked) {
    session().kickToken = 0x505;
    for (int n = 0; n < 4; ++n) standard(("NG_JoinGame" + std::to_string(n + 1)).c_str(), n + 3);
    auto* ai = open<gaFEScreenNetworkGamesAI>();
    // Set once more, so that the test does not depend on the opening leaving the token alone.
    session().kickToken = 0x505;
    session().peers = std::vector<gaNetworkPeer>{peer(0x303, 4, 0x303, "Full"), peer(0x505, 1, 0x505, "Refuser")};
    step(ai);
    for (int32_t active : {3, 4, 7}) {
        step(ai, 4, active);
        EXPECT_FALSE(ai->waiting) << active;
        EXPECT_EQ(integer("Frontend/Network/TokenRequest"), 0);
    }
}

// Both flags are raised after the screen has opened, so the text has to come from what the ticks
// read. When both are up, the kicked text outranks the lost one.
TEST_F(NetworkScreensTest, LostSessionTextsShowOnlyWhileTheScreenIsYoung) {
    const struct Case {
        const char* what;
        bool lost, kicked;
        const char* text;
    } cases[] = {
        {"lost", true, false, gaLocal::instance().text(760, 9)},
        {"kicked wins", true, true, gaLocal::instance().text(760, 11)},
        {"neither", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearAll();
        pendingNext = -1;
        auto* ai = open<gaFEScreenNetworkGamesAI>();
        broker().setBool(enName("Frontend/Network/SessionLost"), c.lost);
        broker().setBool(enName("Frontend/Network/HostKicked"), c.kicked);
        // Tick 179 is the last with the text and tick 180 the first without it, so the two checks
        // pin the limit from both sides.
        for (int i = 0; i < 179; ++i) step(ai);
        EXPECT_EQ(str("Frontend/NetworkGames/LostSessionText"), c.text) << "at the 179th tick";
        step(ai);
        EXPECT_EQ(str("Frontend/NetworkGames/LostSessionText"), "") << "from the 180th tick on";
        // Back has to lower the flags although the text has already gone, and it also ends the
        // browsing that opening the screen switched on.
        step(ai, 5);
        EXPECT_EQ(next(), 13);
        EXPECT_FALSE(flag("Frontend/Network/SessionLost")) << "back clears both flags";
        EXPECT_FALSE(flag("Frontend/Network/HostKicked"));
        EXPECT_FALSE(gaRaceData::instance().getNetworkBrowse());
    }
}

TEST_F(NetworkScreensTest, HostingTakesTheOwnHalfNonceAsGameToken) {
    setInt("Network/HalfNonce", 0x1234);
    auto* ai = open<gaFEScreenNetworkGamesAI>();
    EXPECT_TRUE(gaRaceData::instance().getNetworkBrowse());
    const int32_t colour = gaRaceData::instance().getNetworkCarColour();
    // Only the range is checked, 0 to colourCount() - 1; which colour the screen picks within it
    // is left open.
    EXPECT_GE(colour, 0);
    EXPECT_LT(colour, gaFrontendTables::instance().colourCount());
    step(ai);
    // Button 2 hosts a game: the machine's own half nonce, 0x1234, becomes the token and the state
    // becomes 1. The two numbers agreeing is what marks this machine as the host.
    step(ai, 4, 2);
    EXPECT_EQ(next(), 15);
    EXPECT_EQ(gaRaceData::instance().getNetworkSyncState(), 1);
    EXPECT_EQ(gaRaceData::instance().getNetworkGameToken(), 0x1234);
    EXPECT_TRUE(gaRaceData::instance().networkHalfNonceMatchesGameToken());
}

// The stored era is the button's number less one: button 1 gives era 0 and button 6 gives era 5.
TEST_F(NetworkScreensTest, PreHostErasAndWayBack) {
    for (int32_t result = 1; result <= 6; ++result) {
        SCOPED_TRACE(result);
        clearAll();
        pendingNext = -1;
        menu({"EraC1", "EraC2", "EraC3", "EraC4", "EraC5", "EraSP"});
        setInt("Network/HalfNonce", 0x77);
        auto* ai = open<gaFEScreenNetworkPreHostAI>();
        EXPECT_EQ(enUIState::instance().active(), 3);
        step(ai);
        step(ai, 4, result);
        EXPECT_EQ(next(), 15);
        EXPECT_EQ(gaRaceData::instance().getNetworkSelectedEra(), result - 1);
        EXPECT_EQ(integer("Frontend/CarSelect/Era"), result - 1);
        EXPECT_TRUE(flag("Frontend/CarSelect/EraLocked"));
        EXPECT_EQ(gaRaceData::instance().getNetworkSyncState(), 1);
        EXPECT_EQ(gaRaceData::instance().getNetworkGameToken(), 0x77);
        EXPECT_TRUE(ai->done);
        // Set back so that a second request would show. The screen is done by now, and pressing
        // another era must not ask for a change again.
        pendingNext = -1;
        step(ai, 4, 2);
        EXPECT_EQ(next(), -1) << "nothing after the choice";
    }
    clearAll();
    pendingNext = -1;
    // The way back needs a new screen, since the last one in the loop has finished and takes no
    // further choice.
    auto* ai = open<gaFEScreenNetworkPreHostAI>();
    step(ai);
    step(ai, 5);
    EXPECT_EQ(next(), 14);
}

// The lobby.

namespace {
// Stages the lobby for either part. asHost and asClient differ in whether the half nonce equals
// the game token, and one of them is called before open, because the lobby takes state 1 or 2 as
// it opens.
class LobbyTest : public NetworkScreensTest {
protected:
    void SetUp() override {
        NetworkScreensTest::SetUp();
        stage();
        // A name that is not the default one, so the lobby leaves it as it is. refreshLocalName
        // then carries it into the session.
        broker().setString(enName("Settings/Player1Name"), "Tester");
        session().refreshLocalName();
    }
    /// The lobby's buttons (a fresh set after the entities were cleared).
    void stage() {
        // The player rows get ids 2 to 5. The tests press the other buttons by number: 10 starts
        // the race or readies a client, and 11 is the vehicle.
        for (int r = 0; r < 4; ++r) standard(("ButtonPlayer" + std::to_string(r)).c_str(), r + 2);
        vehicle = standard("SelectVehicle", 11);
        course = standard("SelectCourse", 12);
        startRace = standard("StartRace", 10);
        standard("Back", 16);
        entity("ButtonQuit");
        entity("JoinHeader");
    }
    /// Destroys the lobby (its end runs) and sets the stage again.
    void closeLobby() {
        // Clearing takes the buttons away too, so vehicle, course and startRace must not be used
        // until stage has set them again.
        enEggManager::instance().clear();
        stage();
        pendingNext = -1;
    }
    /// This machine hosts game 0x100.
    void asHost() {
        setInt("Network/HalfNonce", 0x100);
        setInt("Network/GameToken", 0x100);
    }
    /// This machine joined the game of 0x100 (its own half nonce 0x200).
    void asClient() {
        setInt("Network/HalfNonce", 0x200);
        setInt("Network/GameToken", 0x100);
    }
    gaFrontendStandardButtonAI *vehicle = nullptr, *course = nullptr, *startRace = nullptr;
};
}  // namespace

TEST_F(LobbyTest, HostStartsOnlyWhenEveryJoinedPlayerIsReady) {
    const struct Case {
        const char* what;
        // State 3 is ready and state 2 is joined but still choosing. One 2 among the 3s is enough
        // to hold up the start.
        std::vector<int32_t> states;  // of the joined peers
        bool starts;
    } cases[] = {
        {"nobody joined", {}, false},
        {"one ready", {3}, true},
        {"two ready", {3, 3}, true},
        {"one still choosing (state 2)", {3, 2}, false},
        {"one only joined", {2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pendingNext = -1;
        asHost();
        auto* ai = open<gaFEScreenNetworkHostAI>();
        EXPECT_EQ(enUIState::instance().active(), 10);
        EXPECT_EQ(gaRaceData::instance().getNetworkSyncState(), 1);
        std::vector<gaNetworkPeer> peers;
        for (size_t i = 0; i < c.states.size(); ++i) peers.push_back(peer(0x300 + int32_t(i), c.states[i], 0x100, "Guest"));
        // In the first case this ready player is the only peer in the table, so counting him would
        // let a host start with nobody in the game.
        peers.push_back(peer(0x999, 3, 0x998, "Elsewhere"));  // another game's player counts for nothing
        session().peers = peers;
        step(ai);
        EXPECT_TRUE(course->enabled) << "the host chooses the course";
        step(ai, 4, 10);
        // State 5 and the countdown go together; a press that is turned down leaves the host in
        // state 1 with no countdown.
        EXPECT_EQ(gaRaceData::instance().getNetworkSyncState(), c.starts ? 5 : 1);
        EXPECT_EQ(gaNetworkCountdown::instance().started, c.starts);
        // The countdown is shared, so one that was started would carry over into the next case.
        gaNetworkCountdown::instance().reset();
        closeLobby();
    }
}

// Row 0 is this machine, which leaves three rows for four guests, and Overflow gets none. The
// vehicle text does not follow the car alone: Results has a car but shows a state text, and the
// car name "Null" counts as no car.
TEST_F(LobbyTest, RowsShowNamesCarsAndStates) {
    const std::string bull = gaFrontendTables::instance().carName(1).c_str();
    asHost();
    gaRaceData::instance().setNetworkSelectedCar(bull.c_str());
    auto* ai = open<gaFEScreenNetworkHostAI>();
    auto withCar = [](gaNetworkPeer p, const char* car, int32_t screen) {
        p.carName = car;
        p.screen = screen;
        return p;
    };
    session().peers = std::vector<gaNetworkPeer>{
        withCar(peer(0x301, 2, 0x100, "Choosing"), "", 2),
        withCar(peer(0x302, 9, 0x100, "Results"), bull.c_str(), 0),
        withCar(peer(0x303, 3, 0x100, "NoCar"), "Null", 0),
        withCar(peer(0x304, 2, 0x100, "Overflow"), bull.c_str(), 0),
    };
    step(ai);
    EXPECT_EQ(str("Frontend/NetworkHost/ButtonPlayer0"), "Tester");
    EXPECT_EQ(str("Frontend/NetworkHost/Vehicle0"), gaFrontendTables::instance().carDisplayName(1).c_str());
    const struct Row {
        const char* name;
        std::string car;
    } rows[] = {{"Choosing", gaLocal::instance().text(15, 3)},
                {"Results", gaLocal::instance().text(15, 4)},
                {"NoCar", gaLocal::instance().text(15, 2)}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(rows[r].name);
        const std::string i = std::to_string(r + 1);
        EXPECT_EQ(str(("Frontend/NetworkHost/ButtonPlayer" + i).c_str()), rows[r].name);
        EXPECT_EQ(str(("Frontend/NetworkHost/Vehicle" + i).c_str()), rows[r].car);
        EXPECT_NEAR(ai->rowFade[r + 1], 0.22f, 1e-6f) << "a new row fades in by 0.22 a tick";
    }
    EXPECT_EQ(str("Frontend/NetworkHost/CurrentRaceString2"), gaLocal::instance().text(760, 13));
    // Seven ticks of 0.22 would add up to 1.54, so the check also covers the cap at 1.
    for (int k = 0; k < 6; ++k) step(ai);
    EXPECT_FLOAT_EQ(ai->rowFade[1], 1.0f) << "up to 1";

    // Rows 2 and 3 lose their players. A row keeps its text while it fades out and is blanked only
    // at the end of the fade, which the loop below counts in ticks.
    session().peers = std::vector<gaNetworkPeer>{peer(0x301, 2, 0x100, "Choosing")};
    int emptiedAfter = 0;
    while (!str("Frontend/NetworkHost/ButtonPlayer2").empty() && emptiedAfter < 40) step(ai), ++emptiedAfter;
    int want = 0;
    // On paper ten steps bring 1 down to exactly 0.1, the limit itself, so float rounding decides
    // whether there is an eleventh. The count is therefore made with float steps and not written
    // as a fixed number.
    for (float f = 1.0f; f >= 0.1f; f -= 0.09f) ++want;  // 0.09 a tick from 1 until below 0.1
    EXPECT_EQ(emptiedAfter, want);
    EXPECT_EQ(str("Frontend/NetworkHost/Vehicle2"), "");
    EXPECT_EQ(str("Frontend/NetworkHost/ButtonPlayer1"), "Choosing") << "a row still filled stays";
}

TEST_F(LobbyTest, QuitButtonPulses) {
    asHost();
    auto* ai = open<gaFEScreenNetworkHostAI>();
    for (int k = 1; k <= 5; ++k) {
        step(ai);
        // The phase starts at 0 when the lobby opens and grows by 0.35 a tick. The first tick
        // gives 0.8 + 0.2 * sin(0.35), about 0.869, and the value swings between 0.6 and 1.
        const float want = 0.8f + 0.2f * std::sin(0.35f * float(k));
        EXPECT_NEAR(ai->quitBrightness, want, 1e-5f);
        EXPECT_NEAR(enEggManager::instance().findByName(enName("ButtonQuit"))->part2d()->colour[0], want, 1e-5f);
    }
}

// The whole name is compared, without regard to case: "PLAYER 1" is replaced, but "Player 12" is
// kept although it begins the same way.
TEST_F(LobbyTest, DefaultPlayerNameBecomesABuiltInOne) {
    const struct Case {
        const char* name;
        bool replaced;
    } cases[] = {{"Player 1", true}, {"PLAYER 1", true}, {"player 1", true}, {"Player 12", false}, {"Tester", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        asHost();
        broker().setString(enName("Settings/Player1Name"), c.name);
        // A copy of the shared generator, so drawing from it foretells the lobby's number without
        // advancing the real one. This works only while the lobby's draw is the next one made
        // after the copy.
        enRandom before = enRandom::instance();
        const int32_t n = before.nextInt(0, 7);
        open<gaFEScreenNetworkHostAI>();
        const std::string now = str("Settings/Player1Name");
        if (c.replaced) {
            EXPECT_GE(n, 0);
            EXPECT_LE(n, 6);
            EXPECT_EQ(now, gaLocal::instance().text(764, n));
            EXPECT_EQ(session().localDisplayName(), now) << "the session's name follows";
        } else {
            EXPECT_EQ(now, c.name);
        }
        closeLobby();
    }
}

// A guest is in state 2 when the lobby opens and in state 3 once ready, and is sent to the games
// list, screen 14, when the host is gone.
TEST_F(LobbyTest, ClientReadiesAndLosesAVanishedHost) {
    asClient();
    auto* ai = open<gaFEScreenNetworkHostAI>();
    EXPECT_EQ(gaRaceData::instance().getNetworkSyncState(), 2);
    EXPECT_TRUE(enEggManager::instance().findByName(enName("JoinHeader"))->part2d()->flags2d & EN2D_VISIBLE);
    session().peers = std::vector<gaNetworkPeer>{peer(0x100, 1, 0x100, "Hoster")};
    step(ai);
    EXPECT_FALSE(course->enabled) << "only the host chooses the course";
    EXPECT_EQ(str("Frontend/NetworkHost/ButtonPlayer1"), "Hoster");
    step(ai, 4, 10);
    EXPECT_TRUE(ai->ready);
    EXPECT_EQ(gaRaceData::instance().getNetworkSyncState(), 3);
    EXPECT_FALSE(startRace->enabled);
    EXPECT_FALSE(vehicle->enabled);
    step(ai, 4, 11);
    EXPECT_EQ(next(), -1) << "a ready client keeps its car";

    session().peers.clear();
    while (next() == -1 && ai->updates < 40) step(ai);
    // The host was still in the table for the first three steps, yet is missed only at update 16:
    // the count is the lobby's own and does not start again when the host vanishes.
    EXPECT_EQ(ai->updates, 16) << "the host is missed after 15 updates";
    EXPECT_EQ(next(), 14);
    EXPECT_TRUE(flag("Frontend/Network/SessionLost"));
}

TEST_F(LobbyTest, LeavingAsHostDrawsANewHalfNonce) {
    session().makeLocalId();
    const int32_t first = session().halfNonce;
    // Taking the fresh half nonce as the token makes this machine the host.
    setInt("Network/GameToken", first);
    auto* ai = open<gaFEScreenNetworkHostAI>();
    step(ai);
    step(ai, 5);
    EXPECT_EQ(next(), 14);
    EXPECT_TRUE(ai->newIdOnLeave);
    // Back only marks that a new id is wanted; the half nonce is compared after the lobby's end
    // has run. A game hosted later then gets a different token, since hosting uses the half nonce
    // as one.
    closeLobby();
    EXPECT_NE(session().halfNonce, first);
    EXPECT_EQ(integer("Network/HalfNonce"), session().halfNonce);
}

// The checks happen while the lobby opens, as no tick is run here. Course 40 and course -3 both
// become 0, and the car name "Null" becomes an empty one.
TEST_F(LobbyTest, ChoicesAreCheckedWhenTakenBack) {
    const gaFrontendTables& t = gaFrontendTables::instance();
    const std::string bull = t.carName(1).c_str();
    const struct Case {
        const char* what;
        bool apply;
        const char* car;
        int32_t colour, course;
        std::string wantCar;
        bool colourInTable;
        int32_t wantCourse;
    } cases[] = {
        {"Null car cleared, bad colour and course replaced", true, "Null", 99, 40, "", true, 0},
        {"negative course set to 0", true, bull.c_str(), -1, -3, bull.c_str(), true, 0},
        {"good values kept", true, bull.c_str(), 2, 3, bull.c_str(), true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asHost();
        broker().setBool(enName("Frontend/Network/ApplyChoose"), c.apply);
        gaRaceData& race = gaRaceData::instance();
        race.setNetworkSelectedCar(c.car);
        race.setNetworkCarColour(c.colour);
        race.setNetworkSelectedCourse(c.course);
        open<gaFEScreenNetworkHostAI>();
        EXPECT_EQ(std::string(race.getNetworkSelectedCar()), c.wantCar);
        EXPECT_GE(race.getNetworkCarColour(), 0);
        EXPECT_LT(race.getNetworkCarColour(), t.colourCount());
        // Which colour replaces a bad one is not fixed, so an exact value is expected only when
        // the given colour was in the table, as 2 is and 99 and -1 are not.
        if (c.colour >= 0 && c.colour < t.colourCount()) {
            EXPECT_EQ(race.getNetworkCarColour(), c.colour);
        }
        EXPECT_EQ(race.getNetworkSelectedCourse(), c.wantCourse);
        // The flag is good for one opening: the lobby lowers it after taking the choices back.
        EXPECT_FALSE(flag("Frontend/Network/ApplyChoose"));
        closeLobby();
    }
}
