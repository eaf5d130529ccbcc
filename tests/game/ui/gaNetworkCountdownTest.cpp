// The network race countdown: the host's texts and count, the fade at 29, a second start, a game with no
// peer left, the client's copy of the host's count, a stalled host, a kick, the start check and the fade-out.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enString.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaTransitionFadeAI.h"
#include "game/frontend/gaFEScreenBase.h"
#include "game/ui/gaNetworkCountdown.h"

namespace {
// Drives the countdown singleton one update at a time, with broker values and a hand-made peer
// list in place of a live network, and reads back the texts, the sync values, the flags and the
// next screen. Whether the machine is host or client is set through the broker's half nonce and
// the peer put in the session. The broker, the session, the entity manager and the countdown are
// shared by the whole process, so the fixture clears them before and after each test. Several
// checks depend on the exact number of updates already made.
enBroker& broker() { return enBroker::instance(); }
constexpr int32_t kToken = 40;

class gaNetworkCountdownTest : public ::testing::Test {
protected:
    // The start-check test also calls this at the top of each table row, with no TearDown between
    // rows, so it has to wipe everything an earlier row left by itself.
    void SetUp() override {
        enEggManager::instance().clear();
        broker().clear();
        session().peers.clear();
        session().sent.clear();
        session().kickToken = 0;
        countdown().reset();
        countdown().attach(&screen, true);
        broker().setInt(enName("Network/GameToken"), kToken);
        broker().setString(enName("Frontend/Network/SelectedCar"), "Roadster");
    }
    void TearDown() override {
        countdown().reset();
        enEggManager::instance().clear();
        broker().clear();
        session().peers.clear();
        session().kickToken = 0;
    }
    static gaNetworkCountdown& countdown() { return gaNetworkCountdown::instance(); }
    static gaNetworkSession& session() { return gaNetworkSession::instance(); }
    // A missing key and an empty text both come back as "", so a check against "" can't tell the
    // two apart.
    static std::string text(const char* k) {
        const enString* s = broker().getString(enName(k));
        return s ? s->c_str() : "";
    }
    // The half nonce equal to the game token is what makes this machine the host. The one peer
    // carries the same game token but another half nonce, 3, and so stands for a client in the
    // same game.
    static void beHost() {
        broker().setInt(enName("Network/HalfNonce"), kToken);
        gaNetworkPeer p;
        p.gameToken = kToken;
        p.halfNonce = 3;
        p.active = true;
        session().peers = {p};
    }
    /// This machine a client of the host with half nonce kToken, which reports `count`.
    static void beClient(int32_t count, int32_t hostState = 0) {
        broker().setInt(enName("Network/HalfNonce"), 7);
        gaNetworkPeer p;
        p.gameToken = kToken;
        p.halfNonce = kToken;
        p.syncCounter = count;
        p.syncState = hostState;
        p.active = true;
        session().peers = {p};
    }
    gaFEScreenBase screen{15};  // the host lobby
};
}  // namespace

TEST_F(gaNetworkCountdownTest, HostTextsSecondsThenFadesAt29) {
    beHost();
    countdown().update();
    EXPECT_EQ(text("Frontend/NetworkHost/CountdownText"), "Waiting for players") << "host, allowed, no count";
    countdown().startCountdown();
    countdown().update();
    EXPECT_EQ(text("Frontend/NetworkHost/CountdownText"), "Starting game in 15");
    EXPECT_EQ(text("Frontend/NetworkHost/CountdownText2"), "Starting game in 15");
    // The text is made from the count before the step and the stored value is the count after it:
    // 450 / 30 gives 15, then 449 is written.
    EXPECT_EQ(broker().getInt(enName("Network/SyncCounter")), 449);
    // These thirty updates see counts 449 down to 420, which all divide by 30 to 14, and they
    // leave the count at 419.
    for (int u = 0; u < 30; ++u) {
        countdown().update();
        EXPECT_EQ(text("Frontend/NetworkHost/CountdownText"), "Starting game in 14") << u;
    }
    countdown().startCountdown();
    EXPECT_EQ(countdown().countdown, 419) << "a second start leaves the count alone";
    while (countdown().countdown > 30) countdown().update();
    // A count of exactly 30 doesn't start the fade. The next update still shows 30 / 30 = 1, steps
    // to 29 and starts it.
    EXPECT_FALSE(countdown().fading);
    countdown().update();
    EXPECT_EQ(text("Frontend/NetworkHost/CountdownText"), "Starting game in 1") << "the update that reaches 29";
    EXPECT_TRUE(countdown().fading);
    EXPECT_TRUE(countdown().fadeOutRequested);
    EXPECT_EQ(broker().getInt(enName("Network/SyncState")), 5);
    ASSERT_FALSE(session().sent.empty());
    EXPECT_EQ(session().sent.back().syncState, 5);
    enString car;
    gaRaceData::instance().getCarName(0, car);
    // The name comes from the selected-car key written in SetUp; by the time the fade starts it
    // has been copied to car 0 of the race data.
    EXPECT_STREQ(car.c_str(), "Roadster");
    enEgg* fader = enEggManager::instance().findByName(enName("ScreenFader"));
    ASSERT_NE(fader, nullptr);
    // The cast is unchecked and relies on the fader entity having its fade behaviour at index 0. A
    // start alpha of 0 means the fade begins fully transparent.
    auto* fade = static_cast<gaTransitionFadeAI*>(fader->behaviour(0));
    EXPECT_EQ(fade->startColour[3], 0.0f);
    EXPECT_EQ(fade->endColour[0], 1.0f);
    countdown().update();
    EXPECT_EQ(text("Frontend/NetworkHost/CountdownText"), "");
    // The fade runs on the entity; the lobby follows it and moves to the loading screen once it is white.
    int ticks = 0;
    // The entities update first so that the fade advances before the countdown looks at it. The
    // limit of 40 keeps a fade that never ends from hanging the test, and updateFade still returns
    // true on the pass that completes the request.
    for (; ticks < 40 && countdown().fadeOutRequested; ++ticks) {
        enEggManager::instance().update();
        countdown().update();
        EXPECT_TRUE(countdown().updateFade());
    }
    EXPECT_GT(ticks, 28);
    EXPECT_EQ(screen.nextScreen(), 10);
    EXPECT_EQ(broker().getInt(enName("Network/SyncCounter")), 0);
}

TEST_F(gaNetworkCountdownTest, HostWithoutPeersStopsAndRemovesTheFader) {
    beHost();
    countdown().startCountdown();
    countdown().startFade();
    // With its only peer inactive the host has nobody to start with, so one update drops the count
    // and the fade together. No entity manager update follows, and the fader is still found by
    // name, already marked dead.
    session().peers[0].active = false;
    countdown().update();
    EXPECT_FALSE(countdown().started);
    EXPECT_EQ(countdown().countdown, 0);
    EXPECT_TRUE(enEggManager::instance().findByName(enName("ScreenFader"))->isDead());
}

TEST_F(gaNetworkCountdownTest, ClientCopiesTheHostsCountAndFadesUnderASecond) {
    // The first update makes its texts from a count of 0 and only then takes over 300 from the
    // host. The second one shows 300 / 30 = 10.
    beClient(300);
    countdown().update();
    EXPECT_EQ(text("Frontend/NetworkHost/CountdownText"), "") << "the texts come before the peers are read";
    countdown().update();
    EXPECT_TRUE(countdown().started);
    EXPECT_EQ(countdown().countdown, 300);
    EXPECT_EQ(text("Frontend/NetworkHost/CountdownText"), "Starting game in 10");
    EXPECT_FALSE(countdown().fading);
    session().peers[0].syncCounter = 29;
    countdown().update();
    EXPECT_TRUE(countdown().fading);
    EXPECT_EQ(broker().getInt(enName("Network/SyncState")), 3);
    EXPECT_FALSE(countdown().fadeOutRequested) << "the client waits for the host's state 6 or 7";
    session().peers[0].syncState = 6;
    countdown().update();
    EXPECT_TRUE(countdown().fadeOutRequested);
}

TEST_F(gaNetworkCountdownTest, AStalledHostLosesTheSessionAndARemovalNoticeKicks) {
    beClient(200);
    countdown().update();  // the count changes from 0 to 200
    // The update before the loop saw the count change, so the stall is measured from there. The
    // session still holds before each of the 150 unchanged updates and is lost after the last of
    // them.
    for (int u = 0; u < 150; ++u) {
        EXPECT_FALSE(countdown().isSessionLost()) << u;
        countdown().update();
    }
    EXPECT_TRUE(countdown().isSessionLost());
    EXPECT_FALSE(countdown().wasKicked());
    // The notice counts because it names the token of the game this machine is in.
    session().kickToken = kToken;
    countdown().update();
    EXPECT_TRUE(countdown().wasKicked());
    // The kick token stays set here, so the flag can only clear because of the change of role.
    beHost();
    countdown().update();
    EXPECT_FALSE(countdown().wasKicked()) << "a host is never kicked";
}

TEST_F(gaNetworkCountdownTest, StartCheckOfTheClient) {
    // In these rows 7 is this machine's own nonce, kToken is the host's, and 99 matches no peer.
    // Every listed player must be one of the known ones and this machine must be among them. The
    // rows with 17 and -1 players do list nonce 7, so it is the count itself that loses the
    // session.
    const struct {
        const char* what;
        int players;
        int nonces[3];
        bool lost;
    } rows[] = {
        {"no players: this machine is never found", 0, {0, 0, 0}, true},
        {"itself and the host", 2, {7, kToken, 0}, false},
        {"a player nobody knows", 3, {7, kToken, 99}, true},
        {"itself missing", 1, {kToken, 0, 0}, true},
        {"a player count out of range", 17, {7, kToken, 0}, true},
        {"a negative player count", -1, {7, 0, 0}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        // The screen belongs to the fixture and isn't rebuilt by SetUp. Without this line the 10
        // left by the row that succeeds would still be there when the next row expects -1.
        screen.setNextScreen(-1);
        beClient(0);
        broker().setInt(enName("Network/numPlayers"), r.players);
        for (int i = 0; i < 3; ++i)
            broker().setInt(enName(("Network/Car" + std::to_string(i) + "/RaceNonce").c_str()), r.nonces[i]);
        countdown().requestFadeOut();
        testing::internal::CaptureStdout();
        EXPECT_TRUE(countdown().updateFade()) << "no fader: level 1 at once";
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(countdown().isSessionLost(), r.lost);
        EXPECT_FALSE(countdown().fadeOutRequested);
        EXPECT_EQ(screen.nextScreen(), r.lost ? -1 : 10);
        // The call before has used up the request, so there is nothing left to run and the result
        // is false.
        EXPECT_FALSE(countdown().updateFade());
    }
}
