// The network start synchroniser: the release at the 10th (client) or 11th (host) update, the host's
// grace for peers already past loading, the "WAITING" display after 150 updates and under the pause
// menu, peers of other games, name tags and a peer's car index out of range.
#include <gtest/gtest.h>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/hud/gaAiVehicleTitle.h"
#include "game/race/gaRaceVehicleTitles.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaRaceNetworkStarterAI.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
// The two have to differ: a client keeps 5 as its half nonce, while make(true) sets 77 so that the
// starter sees itself as the host.
constexpr int32_t kToken = 77, kOwn = 5;

// The starter takes its role, its peers and the hold from the broker and the network session,
// which are shared by all tests. Each test fills them, lets make() put a starter on an entity and
// calls its update directly, so no other entity runs in between. The outcome is read back from the
// same two places and from the entity.
class gaRaceNetworkStarterTest : public ::testing::Test {
protected:
    void SetUp() override {
        enEggManager::instance().clear();
        broker().clear();
        session().peers.clear();
        session().sent.clear();
        session().clockStarts = 0;
        broker().setInt(enName("Network/GameToken"), kToken);
        broker().setInt(enName("Network/HalfNonce"), kOwn);
        // The hold has to be on before the first update: releaseUpdate() takes a false key for the
        // release and would answer 1 at once.
        broker().setBool(enName("Race/NetworkSyncActive"), true);
    }
    void TearDown() override {
        enEggManager::instance().clear();
        broker().clear();
        session().peers.clear();
        session().hostId = 0;
    }
    static gaNetworkSession& session() { return gaNetworkSession::instance(); }
    static gaNetworkPeer peer(const char* name, int car, int state, int token = kToken) {
        gaNetworkPeer p;
        p.name = name;
        p.carIndex = car;
        p.syncState = state;
        p.gameToken = token;
        p.active = p.connected = true;
        return p;
    }
    gaRaceNetworkStarterAI* make(bool host) {
        // The game token is the host's half nonce: a host's own, a client's its host's.
        if (host) broker().setInt(enName("Network/HalfNonce"), kToken);
        session().hostId = kToken;
        egg = new enEgg();
        auto* s = new gaRaceNetworkStarterAI();
        egg->setBehaviour(0, s);
        return s;
    }
    /// Updates until the start is released; answers the update it happened at, -1 when it never did.
    int releaseUpdate(gaRaceNetworkStarterAI* s, int limit) {
        // Counted from 1 so that the answer is the number of the update, 10 for the tenth. A
        // second call starts at 1 again, while the starter keeps its own count.
        for (int u = 1; u <= limit; ++u) {
            s->update(egg);
            if (!broker().getBool(enName("Race/NetworkSyncActive"))) return u;
        }
        return -1;
    }
    enEgg* egg = nullptr;
};
}  // namespace

TEST_F(gaRaceNetworkStarterTest, ReleaseByRoleAndPeers) {
    const struct {
        const char* what;
        bool host;
        std::vector<gaNetworkPeer> peers;
        int release;
    } rows[] = {
        {"a client with nobody to wait for", false, {}, 10},
        {"the host with nobody to wait for: one update later", true, {}, 11},
        {"the host waits for a ready peer while the grace lasts", true, {peer("A", 1, 8)}, 13},
        {"the host waits for a loading peer", true, {peer("A", 1, 6)}, -1},
        {"a client waits for its host until the host is ready", false, {[] {
             auto p = peer("H", 0, 7);
             // This makes the peer the client's host. Another client at the same state 7 is not
             // waited for, as a later row shows with its release at 10 instead of -1.
             p.halfNonce = kToken;
             return p;
         }()},
         -1},
        {"a client waits for another client still loading", false, {peer("A", 1, 6)}, -1},
        {"a client does not wait for another client that waits too", false, {peer("A", 1, 7)}, 10},
        {"a client does not wait for peers of other games", false, {peer("A", 1, 7, 3)}, 10},
        {"a client does not wait for a peer that left",
         false,
         {[] {
             auto p = peer("A", 1, 7);
             p.left = true;
             return p;
         }()},
         10},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The framework runs SetUp once for a test, not for each row. Without this call a released
        // row would hand on a hold that is already off, and a host row its half nonce of 77, which
        // would turn the next client into a host.
        SetUp();
        session().peers = r.peers;
        gaRaceNetworkStarterAI* s = make(r.host);
        EXPECT_EQ(releaseUpdate(s, 40), r.release);
        // The starter's own state is 7 while it waits and 8 from the release on, both in the
        // broker and in the last message sent.
        if (r.release > 0) {
            EXPECT_EQ(broker().getInt(enName("Network/SyncState")), 8);
            EXPECT_FALSE(broker().getBool(enName("Network/Browse")));
            EXPECT_TRUE(egg->isDead());
            EXPECT_EQ(session().clockStarts, r.host ? 0 : 1) << "a client starts the shared clock";
            ASSERT_FALSE(session().sent.empty());
            EXPECT_EQ(session().sent.back().syncState, 8);
        } else {
            EXPECT_EQ(broker().getInt(enName("Network/SyncState")), 7);
        }
    }
}

TEST_F(gaRaceNetworkStarterTest, NothingBeforeTheTenthUpdateNorWhileTheStartCameraRuns) {
    broker().setBool(enName("Race/StartCameraState0"), true);
    gaRaceNetworkStarterAI* s = make(false);
    EXPECT_EQ(releaseUpdate(s, 30), -1);
    broker().setBool(enName("Race/StartCameraState0"), false);
    // The updates under the camera have counted: 30 are well past the minimum of ten, so the first
    // one without the camera releases. A count begun afresh would give -1 here.
    EXPECT_EQ(releaseUpdate(s, 1), 1);
}

TEST_F(gaRaceNetworkStarterTest, WaitingShowsAfter150UpdatesAndHidesUnderThePauseMenu) {
    session().peers = {peer("Slowcoach", 2, 6), peer("Dawdler", 3, 6)};  // both still loading
    gaRaceNetworkStarterAI* s = make(false);
    // The 150 updates of waiting come on top of the first ten, so after 159 nothing shows and the
    // 160th is the first to raise the opacity.
    for (int u = 1; u <= 159; ++u) s->update(egg);
    EXPECT_EQ(s->alpha(), 0.0f);
    s->update(egg);
    EXPECT_FLOAT_EQ(s->alpha(), 0.14f) << "from the floor: down 0.07 clamped to 0, then up 0.14";
    ASSERT_EQ(s->waitingFor().size(), 2u);
    en2d* part = s->waitingEntity()->part2d();
    EXPECT_TRUE(part->flags2d & EN2D_VISIBLE);
    EXPECT_EQ(part->drawMode, 2);
    EXPECT_EQ(s->waitingEntity()->drawPriority, 14);
    broker().setBool(enName("Race/PauseMenu/Enabled"), true);
    // The pause menu takes away only the visibility. The fade runs on beneath it: 0.14 - 0.07 +
    // 0.14 = 0.21.
    s->update(egg);
    EXPECT_FALSE(part->flags2d & EN2D_VISIBLE);
    EXPECT_FLOAT_EQ(s->alpha(), 0.21f) << "0.07 a tick";
}

TEST_F(gaRaceNetworkStarterTest, NameTagsForPeersOfTheGameAndNoneForACarOutOfRange) {
    broker().setBool(enName("Network/XboxLive/Enabled"), true);
    auto rated = peer("Rated", 2, 8);
    rated.rating = 12;
    // 16 and -1 lie just outside the two ends of 0..15. All five peers are at state 8, so none of
    // them delays the client's release at update 10.
    session().peers = {rated, peer("Plain", 3, 8), peer("Stray", 16, 8), peer("Negative", -1, 8),
                       peer(std::string(300, 'x').c_str(), 4, 8)};
    gaRaceVehicleTitles::install(&gaAiVehicleTitle::raceTitles());
    gaRaceNetworkStarterAI* s = make(false);
    testing::internal::CaptureStdout();
    EXPECT_EQ(releaseUpdate(s, 20), 10);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("peer car index 16 is outside 0..15"), std::string::npos);
    EXPECT_NE(out.find("peer car index -1 is outside 0..15"), std::string::npos);
    enEggManager::instance().update();
    const struct {
        const char* entity;
        std::string text;
    } tags[] = {{"Title2", "Rated (12)"}, {"Title3", "Plain"}, {"Title4", std::string(63, 'x')}};  // the name field's length
    for (const auto& t : tags) {
        // The entity is named after the car index, not the place in the peer list: the first peer
        // drives car 2, hence Title2.
        enEgg* e = enEggManager::instance().findByName(enName(t.entity));
        ASSERT_NE(e, nullptr) << t.entity;
        auto* tag = dynamic_cast<gaAiVehicleTitle*>(e->behaviour(0));
        ASSERT_NE(tag, nullptr) << t.entity;
        EXPECT_EQ(tag->label(), t.text);
        EXPECT_TRUE(tag->distanceLogic);
        EXPECT_EQ(e->part2d(), tag->part()) << "the tag draws on its own part";
    }
    EXPECT_EQ(enEggManager::instance().findByName(enName("Title16")), nullptr);
    gaRaceVehicleTitles::install(nullptr);
}
