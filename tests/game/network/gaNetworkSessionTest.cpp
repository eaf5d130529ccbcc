// The LAN session in process: a session on the loopback hub and fake players sending it real packets:
// discovery to the race block, the host's own race block, the mesh, pauses, quitting, time-outs,
// removal notices, trust by role, malformed packets, and the local id.
#include <gtest/gtest.h>

#include <memory>

#include "components/layerws1/wsWinsockTransport.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "game/hud/gaHudAiVoice.h"
#include "game/race/gaRaceTextQueue.h"
#include "game/network/gaAiNetworkManager.h"
#include "game/network/gaNetworkSession.h"
#include "tests/support/netCarScenario.h"
#include "tests/support/netFakePeer.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
gaNetworkSession& session() { return gaNetworkSession::instance(); }
constexpr uint32_t kSelf = 0x7F000501, kHostIp = 0x7F000502, kClientIp = 0x7F000503, kOtherIp = 0x7F000504;
constexpr int32_t kHost = 0x0A000001, kClient = 0x0B000002, kOther = 0x0C000003;

int32_t getInt(const char* k) { return broker().getInt(enName(k)); }
bool getBool(const char* k) { return broker().getBool(enName(k)); }
// A missing key reads as an empty string, so a failed comparison cannot tell an unset key from an
// empty one.
std::string getString(const char* k) {
    const enString* s = broker().getString(enName(k));
    return s ? s->c_str() : "";
}
void setInt(const char* k, int32_t v) { broker().setInt(enName(k), v); }

// The broker and the session are process-wide singletons, so the fixture resets them around each
// test, while the hub, backend and transport are new every time. No real socket is used.
class gaNetworkSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the broker is emptied before any key is set, and the transport is
        // made current before the session is enabled, because enabling is what opens the socket
        // checked at the end.
        broker().clear();
        gaHudAiVoice::clearQueue();
        // The tests read race messages back through gaHudAiVoice::queued(), so its queue is
        // emptied first and then installed as the receiver of race text.
        gaRaceTextQueue::install(&gaHudAiVoice::raceTextQueue());
        netBackendSettings s;
        s.bindIp = kSelf;
        transport = std::make_unique<wsWinsockTransport>(backend, s);
        wsNetTransportHolder::instance().setCurrent(transport.get());
        broker().setString(enName("Settings/Player1Name"), "Self");
        session().active = 0;  // other suites set the flag by hand
        session().setEnabled(true);
        ASSERT_TRUE(session().socketOpen());
    }
    void TearDown() override {
        // The session is shut down while its transport is still current. The holder is cleared
        // next, so it does not keep a pointer to the transport destroyed after it.
        session().setEnabled(false);
        wsNetTransportHolder::instance().setCurrent(nullptr);
        transport.reset();  // joins the receiver, outside the engine lock
        broker().clear();
    }
    /// Lets every packet in flight be handled, then runs `n` updates.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(hub.waitIdle());
            // Waiting before each update means a packet sent by the test is handled before that
            // update runs, which makes the tick counts below exact.
            session().update();
        }
        // The last update may have sent packets itself; this wait lets them arrive, so a drain
        // straight after tick() sees them.
        ASSERT_TRUE(hub.waitIdle());
    }
    // Finds active entries only. The pointer goes into the session's own peer vector, so look it
    // up again after anything that may add or remove peers.
    gaNetworkPeer* peer(int32_t nonce) {
        for (gaNetworkPeer& p : session().peers)
            if (p.halfNonce == nonce && p.active) return &p;
        return nullptr;
    }
    // Decodes the newest session info in the batch. With none in it the result is a
    // default-constructed value, so callers check a field such as answerCount before relying on
    // the rest.
    static gaNetSessionInfo lastInfo(const std::vector<netFakePeer::Packet>& got) {
        gaNetSessionInfo s;
        const auto infos = netFakePeer::ofKind(got, kNetSessionInfo);
        const char* fault = nullptr;
        if (!infos.empty()) gaNetPacket::readSessionInfo(infos.back().bytes.data(), infos.back().bytes.size(), s, fault);
        return s;
    }
    /// This machine hosts; `client` joins and is put in the race block's slot 1 (the host drives slot 0).
    void hostRaceWith(netFakePeer& client) {
        // A game is named by its host's nonce: using the session's own nonce as the token makes
        // this machine the host. A failed ASSERT in this helper leaves only the helper, and the
        // calling test runs on.
        const int32_t own = session().halfNonce;
        setInt("Network/SyncState", 1);
        setInt("Network/GameToken", own);
        broker().setBool(enName("Network/Browse"), true);
        tick();
        // The client first asks for this game and must be accepted; only then does it send the
        // token as its own, in state 3.
        client.info.tokenRequest = own;
        client.sendInfo(kSelf);
        tick();
        const gaNetSessionInfo answer = lastInfo(client.drain());
        ASSERT_EQ(answer.answerCount, 1);
        ASSERT_TRUE(answer.answers[0].accepted);
        client.info.gameToken = own;
        client.info.syncState = 3;
        client.sendInfo(kSelf);
        tick();
        // The race block is built from these keys: with the state at 6, two players and a nonce
        // for each car, the next update can match car 1's nonce to the client's peer entry.
        setInt("Network/SyncState", 6);
        setInt("Network/numPlayers", 2);
        setInt("Network/Car0/RaceNonce", own);
        setInt("Network/Car1/RaceNonce", client.info.halfNonce);
        tick();
    }

    // The backend refers to the hub and the transport uses the backend. Members are destroyed in
    // reverse order, so this declaration order keeps each one alive longer than its user.
    netLoopbackHub hub;
    netLoopbackBackend backend{hub, kSelf};
    std::unique_ptr<wsWinsockTransport> transport;
};
}  // namespace

TEST_F(gaNetworkSessionTest, ClientFindsAHostJoinsAndTakesTheRaceBlock) {
    netFakePeer host(hub, kHostIp, kHost, "Hoster");
    session().broadcastDiscovery();
    ASSERT_TRUE(hub.waitIdle());
    const auto requests = netFakePeer::ofKind(host.drain(), kNetDiscovery);
    ASSERT_EQ(requests.size(), 1u);
    // The requester's eight-byte id starts at offset 2 of the packet.
    EXPECT_EQ(0, std::memcmp(requests[0].bytes.data() + 2, session().localId, 8));

    gaNetDiscoveryAnswer a;
    // The answer carries the session's own id back, which marks it as a reply to this machine's
    // request even though it is sent to the broadcast address.
    std::memcpy(a.id, session().localId, 8);
    a.halfNonce = kHost;
    uint8_t b[kNetPacketBytes];
    host.send(b, gaNetPacket::writeDiscoveryAnswer(b, sizeof b, a), kNetBroadcastIp);
    ASSERT_TRUE(hub.waitIdle());
    gaNetworkPeer* h = peer(kHost);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->address, kHostIp);
    // No update has run since the answer was handled, so the timeout still has its full starting
    // value.
    EXPECT_EQ(h->timeout, 180);
    EXPECT_EQ(netFakePeer::ofKind(host.drain(), kNetSessionInfo).size(), 1u) << "answered directly with its session info";

    setInt("Frontend/Network/TokenRequest", kHost);
    tick();
    host.info.syncState = 1;
    host.info.gameToken = kHost;
    host.info.era = 3;
    host.info.answerCount = 1;
    host.info.answers[0] = {session().halfNonce, kHost, true};
    netFakePeer stranger(hub, kOtherIp, kOther, "Stranger");
    stranger.info = host.info;
    stranger.info.halfNonce = kOther;
    // The stranger copies the host's info, including the answer to our nonce, but refuses. If the
    // sender were not checked, DeclineAccept would be set here.
    stranger.info.answers[0].accepted = false;
    stranger.sendInfo(kSelf);
    tick();
    EXPECT_FALSE(getBool("Frontend/Network/DeclineAccept")) << "a join answer counts only from the host asked";
    host.sendInfo(kSelf);
    tick();
    EXPECT_TRUE(getBool("Frontend/Network/JoinAccept"));
    EXPECT_EQ(getInt("Frontend/Network/SelectedEra"), 3);

    // The test plays the menu's part: after JoinAccept it stores the host's token and moves to
    // state 2, so that the race block which follows belongs to the session's own game.
    setInt("Network/GameToken", kHost);
    setInt("Network/SyncState", 2);
    tick();
    host.info.syncState = 6;
    host.info.answerCount = 0;
    host.info.race.present = true;
    host.info.race.players = 2;
    host.info.race.slots[0] = {kHost, "CarHoster", 1};
    // The session finds itself by nonce: its entry is in slot 1, so its car index becomes 1, and
    // the car "Rig" and colour 4 are taken from the same slot.
    host.info.race.slots[1] = {session().halfNonce, "Rig", 4};
    host.sendInfo(kSelf);
    tick();
    EXPECT_EQ(getInt("Network/numPlayers"), 2);
    EXPECT_EQ(getInt("Network/Car0/RaceNonce"), kHost);
    EXPECT_EQ(getInt("Network/Car1/RaceNonce"), session().halfNonce);
    EXPECT_EQ(session().carIndex, 1);
    EXPECT_EQ(getString("Frontend/Network/SelectedCar"), "Rig");
    EXPECT_EQ(getInt("Network/CarColour"), 4);
    // The block holds no player names. "Hoster" is the fake peer's name, and "Self" is the
    // Player1Name setting written in SetUp.
    EXPECT_EQ(getString("Network/Car0/Name"), "Hoster");
    EXPECT_EQ(getString("Network/Car1/Name"), "Self");
    ASSERT_NE(peer(kHost), nullptr);
    EXPECT_TRUE(peer(kHost)->connected);
    EXPECT_EQ(peer(kHost)->carIndex, 0);
}

TEST_F(gaNetworkSessionTest, HostPutsItsClientsInTheRaceAndAnnouncesASilentOne) {
    netFakePeer client(hub, kClientIp, kClient, "Clio");
    hostRaceWith(client);
    gaNetworkPeer* c = peer(kClient);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->connected) << "the host marks its own race block's players in race";
    EXPECT_EQ(c->carIndex, 1);
    EXPECT_EQ(session().carIndex, 0);
    EXPECT_EQ(getString("Network/Car1/Name"), "Clio");
    const gaNetSessionInfo block = lastInfo(client.drain());
    ASSERT_TRUE(block.race.present && !block.race.skip);
    EXPECT_EQ(block.race.players, 2);

    broker().setBool(enName("Network/Browse"), false);
    setInt("Network/SyncState", 8);
    // Ten updates run the timeout down first; otherwise a value of 180 after the car state would
    // prove nothing.
    tick(10);
    client.sendCar(kSelf, 1);
    ASSERT_TRUE(hub.waitIdle());
    EXPECT_EQ(c->timeout, 180) << "a car state renews the timeout";
    EXPECT_EQ(c->syncState, 8);
    // Counting from 180, 179 updates leave the client in the race with nothing announced, and the
    // 180th removes it and queues the message.
    tick(179);
    EXPECT_TRUE(gaHudAiVoice::queued().empty());
    tick();
    ASSERT_EQ(gaHudAiVoice::queued().size(), 1u);
    EXPECT_EQ(gaHudAiVoice::queued()[0], "Clio HAS LEFT THE GAME");
    // The old pointer c is not used past this point, because the peer's entry is no longer an
    // active one.
    EXPECT_EQ(peer(kClient), nullptr);
    ASSERT_EQ(session().departed.size(), 1u);
    EXPECT_EQ(session().departed[0].halfNonce, kClient);
    EXPECT_EQ(getInt("Race/Car1/PlayerType"), 4);
}

TEST_F(gaNetworkSessionTest, QuittingPauseAndFinishOfAPeerInTheRace) {
    netFakePeer client(hub, kClientIp, kClient, "Clio");
    hostRaceWith(client);
    broker().setBool(enName("Network/Browse"), false);
    setInt("Network/SyncState", 8);
    setInt("Race/NumNetworkPlayers", 2);
    tick();

    client.sendKind(kSelf, kNetPause, 1);
    tick();
    EXPECT_TRUE(getBool("Game/Pause/NetworkPause"));
    EXPECT_TRUE(getBool("Race/PauseMenu/Enabled"));
    tick();
    // The network pause holds only while pause packets keep coming: one update without a packet
    // clears it.
    EXPECT_FALSE(getBool("Game/Pause/NetworkPause")) << "no pause packet this tick";

    broker().setBool(enName("Race/NetworkControllerPause/Enabled"), true);
    tick();
    broker().setBool(enName("Race/NetworkControllerPause/Enabled"), false);
    // Discards what was sent while the pause was still on, so that only the tail is counted.
    // Twenty updates are more than the tail needs, which also shows that it stops at 15.
    client.drain();
    tick(20);
    EXPECT_EQ(netFakePeer::ofKind(client.drain(), kNetPause).size(), 15u) << "the pause tail: 15 more packets";

    gaNetCarSnapshot finish;
    // The finish arrives inside an ordinary car pose packet: a race time in it moves the peer to
    // state 9 and is stored as that car's time.
    finish.raceTime = 83.25f;
    uint8_t b[kNetPacketBytes];
    client.send(b, gaNetPacket::writeCarPose(b, sizeof b, 40, finish), kSelf);
    tick();
    EXPECT_EQ(peer(kClient)->syncState, 9);
    EXPECT_TRUE(getBool("Network/Car1/Finished"));
    EXPECT_FLOAT_EQ(broker().getFloat(enName("Race/Car1/Time")), 83.25f);

    client.sendKind(kSelf, kNetQuitting);
    tick();
    // Exactly one message: a peer that quits is not also announced as having left.
    ASSERT_EQ(gaHudAiVoice::queued().size(), 1u);
    EXPECT_EQ(gaHudAiVoice::queued()[0], "Clio HAS QUIT THE GAME");
    EXPECT_EQ(getInt("Race/NumNetworkPlayers"), 1);
    EXPECT_FALSE(getBool("Network/Car1/Finished"));
}

TEST_F(gaNetworkSessionTest, TheLocalFinishIsStateNineForTheRestOfItsTickAndTheBrokerKeepsEight) {
    netFakePeer client(hub, kClientIp, kClient, "Clio");
    hostRaceWith(client);
    broker().setBool(enName("Network/Browse"), false);
    setInt("Network/SyncState", 8);
    tick(2);
    EXPECT_EQ(session().syncState, 8);
    EXPECT_FALSE(session().finished);

    // The times are written before the race state, since the update that sees state 3 copies them
    // into finishTime and bestLap.
    broker().setFloat(enName("Race/Car0/Time"), 41.5f);
    broker().setFloat(enName("Race/Car0/BestLap"), 20.25f);
    setInt("Race/Car0/RaceState", 3);
    tick();
    EXPECT_EQ(session().syncState, 9) << "the rest of the finishing tick runs in state 9";
    EXPECT_EQ(getInt("Network/SyncState"), 8);
    EXPECT_TRUE(session().finished);
    EXPECT_FLOAT_EQ(session().finishTime, 41.5f);
    EXPECT_FLOAT_EQ(session().bestLap, 20.25f);
    // Empties the inbox so that the check below covers only the tick after the finish.
    client.drain();
    tick();
    EXPECT_EQ(session().syncState, 8) << "read back from the broker on the next tick";
    EXPECT_TRUE(session().finished);
    EXPECT_TRUE(netFakePeer::ofKind(client.drain(), kNetSessionInfo).empty()) << "no session info while racing";

    // The lobby opens again: the race state reset and the lobby's state set in the same tick, the race's
    // keys still there. That is no second finish.
    session().resetRace();
    // The broker still holds RaceState 3 for car 0 here. Taking that as a new finish would put the
    // session back in state 9 with finished set, which the checks below rule out.
    setInt("Network/SyncState", 1);
    tick();
    EXPECT_EQ(getInt("Network/SyncState"), 1);
    EXPECT_EQ(session().syncState, 1);
    EXPECT_FALSE(session().finished);
}

TEST_F(gaNetworkSessionTest, EveryPeerOfTheRaceGetsAReadablePauseAndQuit) {
    netFakePeer a(hub, kClientIp, kClient, "Clio"), b(hub, kOtherIp, kOther, "Otto");
    // Puts the session in car 0 and the two peers in cars 1 and 2 directly, without going through
    // the lobby exchange.
    netCarScenario::joinRace(session(), session().halfNonce, 0, {{kClientIp, 1}, {kOtherIp, 2}});
    broker().setBool(enName("Race/NetworkControllerPause/Enabled"), true);
    broker().setBool(enName("Network/Quitting"), true);
    tick();
    for (netFakePeer* p : {&a, &b}) {
        const auto got = p->drain();
        const auto pauses = netFakePeer::ofKind(got, kNetPause);
        ASSERT_EQ(pauses.size(), 1u) << p->info.playerName;
        bool wanted = false;
        const char* fault = nullptr;
        // Each peer's copy is decoded separately, so a packet that is readable for the first
        // recipient but spoiled for the second fails here.
        EXPECT_TRUE(gaNetPacket::readPause(pauses[0].bytes.data(), pauses[0].bytes.size(), wanted, fault))
            << p->info.playerName << ": " << (fault ? fault : "");
        EXPECT_TRUE(wanted) << p->info.playerName;
        EXPECT_EQ(netFakePeer::ofKind(got, kNetQuitting).size(), 1u) << p->info.playerName;
    }
}

TEST_F(gaNetworkSessionTest, PeerListsMakeAMeshOnlyFromTheOwnHost) {
    netFakePeer host(hub, kHostIp, kHost, "Hoster"), other(hub, kOtherIp, kOther, "Otto");
    setInt("Network/GameToken", kHost);
    setInt("Network/SyncState", 3);
    tick();
    other.info.syncState = 3;
    other.info.gameToken = kHost;
    other.info.peerCount = 1;
    // An entry is a nonce and an address, here 127.0.5.5. No fake peer exists there, so this nonce
    // can enter the table only through a peer list.
    other.info.peers[0] = {0x0D000004, 0x7F000505};
    other.sendInfo(kSelf);
    tick();
    EXPECT_EQ(peer(0x0D000004), nullptr) << "a peer list counts only from the host of the own game";

    host.info.syncState = 1;
    host.info.gameToken = kHost;
    host.info.peerCount = 3;
    host.info.peers[0] = {session().halfNonce, kSelf};
    host.info.peers[1] = {kOther, kOtherIp};
    host.info.peers[2] = {0x0D000004, 0x7F000505};
    host.sendInfo(kSelf);
    // Waits without an update, so the listed peer's timeout is read before any countdown.
    ASSERT_TRUE(hub.waitIdle());
    gaNetworkPeer* listed = peer(0x0D000004);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->timeout, 450);
    EXPECT_EQ(listed->gameToken, kHost);
    EXPECT_EQ(listed->address, 0x7F000505u);
    int own = 0;
    // Counts every entry, inactive ones included, which peer() would skip.
    for (gaNetworkPeer& p : session().peers) own += p.halfNonce == session().halfNonce;
    EXPECT_EQ(own, 0) << "never itself";
}

TEST_F(gaNetworkSessionTest, RemovalNoticeRefusesTheGameFor150TicksOnlyFromItsOwnAddress) {
    netFakePeer host(hub, kHostIp, kHost, "Hoster"), other(hub, kOtherIp, kOther, "Otto");
    host.info.syncState = 1;
    host.info.gameToken = kHost;
    // The session must first learn the host's address from this packet; the notice is then checked
    // against it.
    host.sendInfo(kSelf);
    tick();
    other.sendKind(kSelf, kNetRemovalNotice, kHost);
    tick();
    EXPECT_EQ(session().kickToken, 0) << "another address cannot speak for the host";
    host.sendKind(kSelf, kNetRemovalNotice, kHost);
    // No update runs here, so the countdown starts whole: 149 updates keep the refusal and the
    // 150th ends it.
    ASSERT_TRUE(hub.waitIdle());
    EXPECT_EQ(session().kickToken, kHost);
    tick(149);
    EXPECT_EQ(session().kickToken, kHost);
    tick();
    EXPECT_EQ(session().kickToken, 0);
}

TEST_F(gaNetworkSessionTest, HostSendsRemovalNoticesFor90Ticks) {
    netFakePeer client(hub, kClientIp, kClient, "Clio");
    // The client has to be in the peer table before a notice can be addressed to it by nonce.
    client.sendInfo(kSelf);
    tick();
    client.drain();
    session().sendRemoveNotice(kClient);
    // Ten updates more than needed, so a notice still being sent after the 90th would be counted
    // too.
    tick(100);
    const auto notices = netFakePeer::ofKind(client.drain(), kNetRemovalNotice);
    EXPECT_EQ(notices.size(), 90u);
}

TEST_F(gaNetworkSessionTest, MalformedPacketsAreDroppedWithOneLineAndDiscoveryStillAnswered) {
    setInt("Network/SyncState", 1);
    setInt("Network/GameToken", session().halfNonce);
    tick();
    netFakePeer raw(hub, kOtherIp, kOther, "Raw");
    uint8_t b[kNetPacketBytes];
    const size_t n = gaNetPacket::writeSessionInfo(b, sizeof b, raw.info);
    // Packets are handled on the receiver's thread, so the capture has to stay open until the hub
    // is idle.
    testing::internal::CaptureStdout();
    for (size_t cut : {size_t(5), size_t(20), n - 1}) raw.send(b, cut, kSelf, true);  // plain, cut: one line
    for (size_t len : {size_t(2049), size_t(4095)}) {  // a good checksum and a size the protocol never has
        std::vector<uint8_t> big(len, 0x11);
        big[0] = kNetSessionInfo;
        scramblePacket(big.data(), big.size());
        raw.sendRaw(big, kSelf);
    }
    std::vector<uint8_t> badSum(b, b + n);
    scramblePacket(badSum.data(), badSum.size());
    // Changing a byte after scrambling leaves a packet of the right size whose checksum no longer
    // fits.
    badSum[1] ^= 0xFF;
    raw.sendRaw(badSum, kSelf);
    raw.sendRaw({7, 0, 1, 2}, kSelf);  // kind 7: ignored
    ASSERT_TRUE(hub.waitIdle());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("gaNetworkSession: packet from 127.0.5.4, kind 3:"), std::string::npos) << out;
    EXPECT_EQ(session().peers.size(), 0u) << "nothing stored";

    raw.drain();
    gaNetDiscovery d{{9, 9, 9, 9, 9, 9, 9, 9}};
    raw.send(b, gaNetPacket::writeDiscovery(b, sizeof b, d), kSelf);
    ASSERT_TRUE(hub.waitIdle());
    const auto answers = netFakePeer::ofKind(raw.drain(), kNetDiscoveryAnswer);
    ASSERT_EQ(answers.size(), 1u);
    // The answer repeats the asker's id from offset 2, so its first byte is the 9 sent above.
    EXPECT_EQ(answers[0].bytes[2], 9);
}

TEST_F(gaNetworkSessionTest, FullTableIgnoresANewHost) {
    std::vector<gaNetworkPeer> full(32);
    for (size_t i = 0; i < full.size(); ++i) {
        full[i].active = true;
        full[i].halfNonce = int32_t(100 + i);
        full[i].address = 0x7F000600 + uint32_t(i);
        full[i].timeout = 100;
    }
    session().peers = full;
    gaNetDiscoveryAnswer a;
    std::memcpy(a.id, session().localId, 8);
    a.halfNonce = kHost;
    netFakePeer host(hub, kHostIp, kHost, "Hoster");
    uint8_t b[kNetPacketBytes];
    host.send(b, gaNetPacket::writeDiscoveryAnswer(b, sizeof b, a), kSelf);
    // There is no update here, so none of the entries can time out and make room.
    ASSERT_TRUE(hub.waitIdle());
    EXPECT_EQ(peer(kHost), nullptr);
    EXPECT_EQ(session().peers.size(), 32u);
}

TEST_F(gaNetworkSessionTest, LocalIdsDifferAfterEqualTicksButTheEngineDrawsStayInStep) {
    enRandom& r = enRandom::instance();
    // Both ids are made from the same engine random state. They must still differ, so the id
    // cannot depend on that state alone.
    r.state = 4242;
    session().makeLocalId();
    const int32_t first = session().halfNonce;
    const int32_t nextFirst = r.nextInt(0, 100000);
    r.state = 4242;
    session().makeLocalId();
    EXPECT_NE(session().halfNonce, first) << "two machines switched on after the same ticks";
    // The next draw after each id is the same, so making an id moves the shared generator on by a
    // fixed amount and leaves later game draws in step.
    EXPECT_EQ(r.nextInt(0, 100000), nextFirst) << "eight engine draws either way";
    EXPECT_EQ(getInt("Network/HalfNonce"), session().halfNonce);
    for (uint8_t byte : session().localId) EXPECT_LE(byte, 254);
}

TEST(gaAiNetworkManager, RunsFirstAndWhilePaused) {
    enEgg* egg = new enEgg();
    gaAiNetworkManager manager;
    manager.start(egg);
    EXPECT_EQ(egg->tickPriority, 6);
    // An egg that could be frozen would stop ticking in a pause, and the network has to keep
    // running through one.
    EXPECT_FALSE(egg->isFreezable());
    egg->kill();
}
