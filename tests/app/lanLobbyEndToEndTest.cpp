// End to end on data/: the front end in process with the LAN session over the loopback hub and a fake host
// on it. The main menu's Multiplayer and LAN open the games list, which lists the host; joining it opens
// the lobby with both players' rows; the host's start and race block run the countdown's fade and open
// the loading screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/layerws1/wsWinsockTransport.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/data/enPathManager.h"
#include "engine/data/enSceneListener.h"
#include "engine/sound/wsDsDevice.h"
#include "engine/sound/wsMoviePlayer.h"
#include "game/frontend/gaFEScreenIntroMovieAI.h"
#include "game/frontend/gaFEScreenMainMenuAI.h"
#include "game/network/gaNetworkSession.h"
#include "game/ui/gaNetworkCountdown.h"
#include "platform/audio/capture/sndCaptureDevice.h"
#include "platform/audio/sndDeviceFactory.h"
#include "platform/gfx/null/gfxNullDevice.h"
#include "platform/input/inpKeyCodes.h"
#include "tests/support/netFakePeer.h"
#include "tests/support/sceneLoadLog.h"
#include "tests/support/sceneRig.h"
#include "tests/support/tempFolder.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
gaNetworkSession& session() { return gaNetworkSession::instance(); }
// Gives "" both for a key that is not set and for one that holds empty text, so a comparison with
// "" cannot tell an absent row from a blank one.
std::string text(const char* key) {
    const enString* s = broker().getString(enName(key));
    return s && s->c_str() ? s->c_str() : "";
}
using sfTest::lowered;
// Two different loopback addresses: the first goes to the backend and to the transport's bindIp,
// the second to the fake host.
constexpr uint32_t kSelf = 0x7F000701, kHostIp = 0x7F000702;
// One value does two jobs: it is the fake host's half nonce and the token of its game, so the same
// number comes back in the broker after the join.
constexpr int32_t kHost = 0x0D000004;


// Held in a function's static because the device factory's lambda captures nothing. SetUp fills it
// and TearDown empties it.
std::shared_ptr<sndCaptureDevice>& capture() {
    static std::shared_ptr<sndCaptureDevice> device;
    return device;
}

class LanLobbyRun : public ::testing::Test {
protected:
    void SetUp() override {
        // These flags are static and outlive a test, so an earlier run in the same process would
        // otherwise decide how the front end starts.
        gaFEScreenIntroMovieAI::endedThisRun() = false;
        gaFEScreenMainMenuAI::resetRun();
        capture() = std::make_shared<sndCaptureDevice>();
        capture()->setFramesPerUpdate(1470);
        sndSetDeviceFactory([]() -> std::shared_ptr<sndDevice> { return capture(); });
        netBackendSettings s;
        s.bindIp = kSelf;
        transport = std::make_unique<wsWinsockTransport>(backend, s);
        wsNetTransportHolder::instance().setCurrent(transport.get());
        session().setEnabled(false);
        rig.device = []() -> gfxSystem* { return new gfxNullSystem(); };
        rig.ready = [] { return true; };
        rig.maxTicks = 1;
        // The order makes the network repeatable: packets from the tick arrive first, then the
        // host speaks, then its packets arrive, so the next tick finds them handled. A failed
        // ASSERT_TRUE leaves only this lambda; the failure is recorded but the test body goes on.
        rig.afterTick = [this] {
            wsDsDevice::instance().update();
            wsMoviePlayer::instance().update();
            ASSERT_TRUE(hub.waitIdle());  // every packet in flight handled before the next tick
            if (hostSpeaks) hostSpeaks();
            ASSERT_TRUE(hub.waitIdle());
        };
    }
    void TearDown() override {
        // Must come first: the closure refers to locals of the test body, which are gone by now,
        // and a later tick would call it.
        hostSpeaks = nullptr;
        wsDsDevice::instance().shutdown();
        rig.unload();
        wsMoviePlayer::instance().release();
        session().setEnabled(false);
        gaNetworkCountdown::instance().reset();
        // The holder was given a raw pointer, so it is cleared before the transport is destroyed.
        wsNetTransportHolder::instance().setCurrent(nullptr);
        transport.reset();
        sndSetDeviceFactory(nullptr);
        capture().reset();
    }
    // Tests the condition before each tick and once more at the end: a limit of 120 allows 120
    // ticks and up to 121 checks. The condition may therefore keep state of its own between ticks.
    bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            rig.tick();
        }
        return done();
    }
    // Two ticks held and eight released, so a press costs ten ticks. The host's part runs during
    // them too, and callers may check for a loaded screen straight afterwards.
    void press(int key) {
        rig.input.setKey(key, true);
        for (int i = 0; i < 2; ++i) rig.tick();
        rig.input.setKey(key, false);
        for (int i = 0; i < 8; ++i) rig.tick();
    }
    // Null until the entity exists and again once it is dead, so conditions can poll it at any
    // tick. The cast relies on the screen's AI being behaviour 0.
    static gaFEScreenIntroMovieAI* intro() {
        enEgg* e = sfSceneRig::entity("IntroMovie");
        return e && !e->isDead() ? static_cast<gaFEScreenIntroMovieAI*>(e->behaviour(0)) : nullptr;
    }

    // The declaration order matters: the backend is built on the hub and the transport on the
    // backend, and destruction runs the other way.
    netLoopbackHub hub;
    netLoopbackBackend backend{hub, kSelf};
    std::unique_ptr<wsWinsockTransport> transport;
    std::function<void()> hostSpeaks;  // the fake host's part of each tick
    sfTest::TempFolder home;
    sfTest::SceneLoadLog log;
    sfSceneRig rig{"frontend"};
};
}  // namespace

TEST_F(LanLobbyRun, TheGamesListShowsTheHostJoiningOpensTheLobbyAndItsStartOpensTheLoadingScreen) {
    ASSERT_TRUE(rig.load([&] {
        enPathManager::instance().setUserFolder(home.at("Sornfury") + "/");
        wsDsDevice::instance().start(0);
        broker().setString(enName("Settings/Player1Name"), "Joiner");
    }));
    ASSERT_TRUE(runUntil([] { return intro() && intro()->stage() == gaFEScreenIntroMovieAI::kPublisher; }, 600));
    press(INP_KEY_RETURN);
    ASSERT_TRUE(runUntil([&] { return log.loaded("FrontendScreens/MainMenu"); }, 200));
    for (int i = 0; i < 5; ++i) rig.tick();

    netFakePeer host(hub, kHostIp, kHost, "Hoster");
    press(INP_KEY_DOWN);
    press(INP_KEY_DOWN);
    press(INP_KEY_RETURN);  // Multiplayer
    ASSERT_TRUE(log.loaded("FrontendScreens/MultiplayerSelect"));
    press(INP_KEY_RETURN);  // LAN
    ASSERT_TRUE(log.loaded("FrontendScreens/NetworkGames"));
    ASSERT_TRUE(session().networking());

    // The host answers the discovery and then tells its game every ten ticks: state 1, its own token.
    host.info.syncState = 1;
    host.info.gameToken = kHost;
    int32_t ticks = 0;
    bool answered = false;
    hostSpeaks = [&] {
        // Only the first discovery is answered; later ones are drained and dropped.
        for (const netFakePeer::Packet& p : host.drain())
            if (p.kind() == kNetDiscovery && !answered) {
                gaNetDiscoveryAnswer a;
                // The eight bytes after the packet's first two go back unchanged as the answer's
                // id.
                std::memcpy(a.id, p.bytes.data() + 2, 8);
                a.halfNonce = kHost;
                uint8_t b[kNetPacketBytes];
                host.send(b, gaNetPacket::writeDiscoveryAnswer(b, sizeof b, a), kNetBroadcastIp);
                answered = true;
            } else if (p.kind() == kNetSessionInfo) {
                gaNetSessionInfo asked;
                const char* fault = nullptr;
                // Accepts only a readable packet that asks for this host's token. The accepting
                // entry stays in host.info, so each later sendInfo repeats it until answerCount is
                // set back to 0.
                if (gaNetPacket::readSessionInfo(p.bytes.data(), p.bytes.size(), asked, fault) && asked.tokenRequest == kHost) {
                    host.info.answerCount = 1;
                    host.info.answers[0] = {asked.halfNonce, kHost, true};
                }
            }
        // The counter moves only once the discovery is answered, so the first info leaves in that
        // same tick and the next ones at counts 11, 21 and so on.
        if (answered && ++ticks % 10 == 1) host.sendInfo(kSelf);
    };
    ASSERT_TRUE(runUntil([] { return text("Frontend/NG_JoinGame1") == "Hoster"; }, 120)) << "the games list shows the host";
    EXPECT_EQ(text("Frontend/NetworkGames/NoSessionsText"), "");

    press(INP_KEY_DOWN);    // from HOST GAME to the first game
    press(INP_KEY_RETURN);  // join it
    ASSERT_TRUE(runUntil([&] { return log.loaded("FrontendScreens/NetworkHost"); }, 120)) << "the host's answer opens the lobby";
    ASSERT_TRUE(runUntil([] { return text("Frontend/NetworkHost/ButtonPlayer1") == "Hoster"; }, 60));
    EXPECT_EQ(text("Frontend/NetworkHost/ButtonPlayer0"), "Joiner");
    EXPECT_EQ(text("Frontend/NetworkHost/ButtonPlayer2"), "") << "two rows";
    EXPECT_EQ(broker().getInt(enName("Network/GameToken")), kHost);

    press(INP_KEY_RETURN);  // ready (the lobby opens on the start button)
    EXPECT_EQ(broker().getInt(enName("Network/SyncState")), 3);

    // The host starts: state 5 and its count, then, its count run out, the race block of state 6.
    host.info.answerCount = 0;
    host.info.syncState = 5;
    host.info.syncCounter = 90;
    // Replaces the earlier part, and now sends every tick. The count drops before the send, so
    // state 5 goes out with 89 down to 1; the 90th call reaches 0 and sends state 6 instead. The
    // race block is filled once, because the state is then no longer 5.
    hostSpeaks = [&] {
        host.drain();
        if (host.info.syncCounter > 0) --host.info.syncCounter;
        if (host.info.syncCounter == 0 && host.info.syncState == 5) {
            host.info.syncState = 6;
            host.info.race.present = true;
            host.info.race.players = 2;
            host.info.race.laps = 2;
            host.info.race.slots[0] = {kHost, "Bull", 1};
            // This slot must carry the session's own half nonce, as the first carries the host's.
            host.info.race.slots[1] = {session().halfNonce, "Junior", 4};
        }
        host.sendInfo(kSelf);
    };
    bool faded = false;
    ASSERT_TRUE(runUntil(
        [&] {
            // Latched on each check, since the fade may already be over when the loading screen is
            // seen.
            faded = faded || gaNetworkCountdown::instance().fading;
            return log.loaded("FrontendScreens/Loading");
        },
        400))
        << "the fade ends in the loading screen";
    EXPECT_TRUE(faded) << "the countdown's fade ran";
    EXPECT_EQ(broker().getInt(enName("Network/numPlayers")), 2);
}
