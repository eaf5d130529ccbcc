// A network race in process: this machine joins a fake host on the loopback hub, takes its stream of full car
// states (a drive recorded on the test ground) onto network car 0, is pushed by the host's contact blocks,
// sends its own car every tick, and parks the host's car below the track once the host falls silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "components/layerws1/wsWinsockTransport.h"
#include "engine/core/enBroker.h"
#include "game/hud/gaHudAiVoice.h"
#include "game/network/gaNetworkSession.h"
#include "game/race/gaRaceTextQueue.h"
#include "tests/support/gaVehicleScenario.h"
#include "tests/support/netCarScenario.h"
#include "tests/support/netFakePeer.h"

namespace {
enBroker& broker() { return enBroker::instance(); }
gaNetworkSession& session() { return gaNetworkSession::instance(); }
constexpr uint32_t kSelf = 0x7F000601, kHostIp = 0x7F000602;
constexpr int32_t kHost = 0x0A000101;
void setInt(const char* k, int32_t v) { broker().setInt(enName(k), v); }

/// The default car under full throttle along the test ground's straight, as its player's machine sends it,
/// from its first second on (when it moves more than the display's take-back distance each tick).
std::vector<gaNetCarSnapshot> recordedDrive(int32_t ticks) {
    std::vector<gaNetCarSnapshot> drive;
    gaVehicleScenario scenario;
    scenario.placeCar(0.0f, 60.0f);
    float previous[4] = {1, 0, 0, 0};
    std::vector<gaVehicle*> list{&scenario.car()};
    scenario.drive(1.0f, 0.0f);
    scenario.run(30);
    for (int32_t t = 0; t < ticks; ++t) {
        scenario.drive(1.0f, 0.0f);
        scenario.tick();
        gaNetCarSnapshot s;
        gaNetworkCarInput::snapshot(scenario.car(), list, nullptr, previous, s);
        drive.push_back(s);
    }
    return drive;
}

class gaNetworkCarsRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        broker().clear();
        gaHudAiVoice::clearQueue();
        gaRaceTextQueue::install(&gaHudAiVoice::raceTextQueue());
        netBackendSettings s;
        s.bindIp = kSelf;
        transport = std::make_unique<wsWinsockTransport>(backend, s);
        wsNetTransportHolder::instance().setCurrent(transport.get());
        broker().setString(enName("Settings/Player1Name"), "Self");
        session().active = 0;
        session().setEnabled(true);
        ASSERT_TRUE(session().socketOpen());
    }
    void TearDown() override {
        session().setEnabled(false);
        wsNetTransportHolder::instance().setCurrent(nullptr);
        transport.reset();
        broker().clear();
    }
    /// One tick of the race as the game runs it: packets in flight handled, the session's update, then the
    /// physics manager's two calls around its step.
    void tick(std::vector<gaVehicle*>* cars = nullptr) {
        ASSERT_TRUE(hub.waitIdle());
        session().update();
        if (cars) {
            session().applyRemoteCars(*cars);
            session().sendLocalCars(*cars, nullptr);
        }
        ASSERT_TRUE(hub.waitIdle());
    }
    /// Joins the fake host's game as car slot 1 (the host drives car 0) and starts racing.
    void joinAsClient(netFakePeer& host) {
        setInt("Network/GameToken", kHost);
        setInt("Network/SyncState", 2);
        tick();
        host.info.syncState = 6;
        host.info.gameToken = kHost;
        host.info.race.present = true;
        host.info.race.players = 2;
        host.info.race.slots[0] = {kHost, "CarHoster", 1};
        host.info.race.slots[1] = {session().halfNonce, "Rig", 4};
        host.sendInfo(kSelf);
        tick();
        ASSERT_EQ(session().carIndex, 1);
        setInt("Network/SyncState", 8);
        gaNetworkCarInput::instance().reset();  // as the race's network starter does
        tick();
        host.drain();
    }

    netLoopbackHub hub;
    netLoopbackBackend backend{hub, kSelf};
    std::unique_ptr<wsWinsockTransport> transport;
};
}  // namespace

TEST_F(gaNetworkCarsRaceTest, TheHostsDriveShowsTwoTicksLatePushesOurCarAndItsCarParksAfterTheTimeout) {
    const std::vector<gaNetCarSnapshot> drive = recordedDrive(60);
    ASSERT_GT(drive.back().position[2] - drive.front().position[2], 5.0f) << "the recorded car drives off";

    netFakePeer host(hub, kHostIp, kHost, "Hoster");
    joinAsClient(host);
    netCarScenario cars{3, 1};
    gaVehicle& remote = cars.car(0);
    enRigidBody& ours = cars.car(1).body();
    ours.linearMomentum = ours.angularMomentum = enVector3{};

    // Two contact blocks naming our car: large enough that both pushes are clamped.
    const int32_t contactTicks[] = {20, 30};
    const float contactLinear[3] = {9000.0f, 3000.0f, -9000.0f}, contactAngular[3] = {-900.0f, 90.0f, 900.0f};
    enVector3 expected{}, expectedAngular{};
    for (int32_t t = 0; t < int32_t(drive.size()); ++t) {
        gaNetCarSnapshot sent = drive[size_t(t)];
        const bool contact = t == contactTicks[0] || t == contactTicks[1];
        if (contact) {
            sent.contact = true;
            sent.contactCar = 1;
            std::copy(contactLinear, contactLinear + 3, sent.contactLinear);
            std::copy(contactAngular, contactAngular + 3, sent.contactAngular);
        }
        ASSERT_EQ(host.sendCar(kSelf, uint8_t(t + 1), sent), contact ? 107 : 82);
        tick(&cars.list);

        if (t >= 3) {
            const gaNetCarSnapshot& shown = drive[size_t(t - 2)];
            EXPECT_FLOAT_EQ(remote.body().position.x, shown.position[0]) << "tick " << t;
            EXPECT_FLOAT_EQ(remote.body().position.y, shown.position[1]) << "tick " << t;
            EXPECT_FLOAT_EQ(remote.body().position.z, shown.position[2]) << "tick " << t;
        } else {
            EXPECT_FLOAT_EQ(remote.body().position.z, 0.0f) << "held at the start, tick " << t;
        }
        if (contact) {
            // Slot 0 of the tick it arrives is two newer than the shown slot: weight 2/9; y came halved.
            const enVector3 pending{contactLinear[0] * 2.0f / 9.0f, contactLinear[1] * 0.5f * 2.0f / 9.0f,
                                    contactLinear[2] * 2.0f / 9.0f};
            const enVector3 pendingAngular{contactAngular[0] * 2.0f / 9.0f, contactAngular[1] * 0.5f * 2.0f / 9.0f,
                                           contactAngular[2] * 2.0f / 9.0f};
            auto clampTo = [](float v, float l) { return std::clamp(v, -l, l); };
            expected = expected + enVector3{clampTo(0.75f * (expected.x - pending.x), 1.3f),
                                            clampTo(0.75f * (expected.y - pending.y), 0.25f),
                                            clampTo(0.75f * (expected.z - pending.z), 1.3f)};
            expectedAngular = expectedAngular + enVector3{clampTo(0.75f * (expectedAngular.x - pendingAngular.x), 0.7f),
                                                          clampTo(0.75f * (expectedAngular.y - pendingAngular.y), 0.7f),
                                                          clampTo(0.75f * (expectedAngular.z - pendingAngular.z), 0.7f)};
        }
        EXPECT_NEAR(ours.linearMomentum.x, expected.x, 1e-4f) << "tick " << t;
        EXPECT_NEAR(ours.linearMomentum.y, expected.y, 1e-4f) << "tick " << t;
        EXPECT_NEAR(ours.linearMomentum.z, expected.z, 1e-4f) << "tick " << t;
        EXPECT_NEAR(ours.angularMomentum.x, expectedAngular.x, 1e-4f) << "tick " << t;
        EXPECT_NEAR(ours.angularMomentum.y, expectedAngular.y, 1e-4f) << "tick " << t;
        EXPECT_NEAR(ours.angularMomentum.z, expectedAngular.z, 1e-4f) << "tick " << t;

        const auto states = netFakePeer::ofKind(host.drain(), kNetFullCarState);
        ASSERT_EQ(states.size(), 1u) << "our car goes to the host every tick, tick " << t;
        EXPECT_EQ(states[0].bytes.size(), 82u);
    }
    EXPECT_FLOAT_EQ(expected.x, -2.6f) << "both pushes were clamped";
    EXPECT_FLOAT_EQ(expectedAngular.y, -0.7f * 2.0f);

    // The host falls silent: its car stays where it was until the session drops it, then parks below the track.
    const enVector3 last = remote.body().position;
    for (int32_t t = 2; t < 180; ++t) tick(&cars.list);  // its last packet came in before the update of its tick
    EXPECT_FLOAT_EQ(remote.body().position.y, last.y) << "still in the race before the timeout";
    tick(&cars.list);
    EXPECT_FLOAT_EQ(remote.body().position.y, -260.0f);
    EXPECT_FLOAT_EQ(remote.body().position.x, last.x);
    EXPECT_FLOAT_EQ(remote.body().position.z, last.z);
    EXPECT_FLOAT_EQ(remote.body().velocity.z, 0.0f);
    EXPECT_FLOAT_EQ(remote.wheels[0]->angularVelocity, 0.0f);
    ASSERT_EQ(gaHudAiVoice::queued().size(), 1u);
    EXPECT_EQ(gaHudAiVoice::queued()[0], "Hoster HAS LEFT THE GAME");
}

TEST_F(gaNetworkCarsRaceTest, NetworkCarsThatAreLeftAlone) {
    netFakePeer host(hub, kHostIp, kHost, "Hoster");
    joinAsClient(host);
    // Car 0 is the host's; car 2 has no player; car 3 has no player but finished; car 4 is outside the slots.
    netCarScenario cars{3, 1, 3, 3};
    netCarScenario fifth{3};
    gaVehicle* outside = fifth.owned[0].get();
    outside->carIndex = 4;
    std::vector<gaVehicle*> list = cars.list;
    list.push_back(outside);
    list.push_back(nullptr);
    broker().setBool(enName("Network/Car3/Finished"), true);
    const float y = 1.0f;

    broker().setBool(enName("Race/NetworkSyncActive"), true);
    tick(&list);
    EXPECT_FLOAT_EQ(cars.car(2).body().position.y, y) << "nothing while the start synchroniser runs";
    broker().setBool(enName("Race/NetworkSyncActive"), false);

    gaVehicleWheel* wheel = cars.car(0).wheels[2];
    cars.car(0).wheels[2] = nullptr;  // a car without its wheel records is skipped
    host.sendCar(kSelf, 1, {});
    tick(&list);
    cars.car(0).wheels[2] = wheel;
    EXPECT_EQ(session().carInput.cars[0].delay, 1) << "the host's car was not looked at";

    EXPECT_FLOAT_EQ(cars.car(2).body().position.y, -260.0f) << "a car whose player is gone";
    EXPECT_FLOAT_EQ(cars.car(2).body().position.x, 20.0f);
    EXPECT_FLOAT_EQ(cars.car(3).body().position.y, y) << "a finished car stays";
    EXPECT_FLOAT_EQ(outside->body().position.y, y) << "a car outside slots 0..3";
    EXPECT_FLOAT_EQ(cars.car(1).body().position.y, y) << "the local car";

    // Networking off: nothing is touched or sent.
    host.drain();
    session().setEnabled(false);
    cars.car(2).body().position.y = y;
    tick(&list);
    EXPECT_FLOAT_EQ(cars.car(2).body().position.y, y);
    EXPECT_TRUE(host.drain().empty());
}

TEST_F(gaNetworkCarsRaceTest, DeltasOutsideLanModePosesAfterTheFinishAndAPoseRenewsForLonger) {
    netFakePeer host(hub, kHostIp, kHost, "Hoster");
    joinAsClient(host);
    host.sendCar(kSelf, 1, {});  // racing: no longer in the set-up state that would end our finished race
    netCarScenario cars{3, 1};
    cars.car(1).body().position = {3.0f, 2.0f, 1.0f};
    session().mode = 2;  // outside LAN mode the delta form goes out
    tick(&cars.list);
    session().mode = gaNetworkSession::kLanMode;
    {
        const auto deltas = netFakePeer::ofKind(host.drain(), kNetDeltaCarState);
        ASSERT_EQ(deltas.size(), 1u);
        gaNetCarRecord r;
        const char* fault = nullptr;
        ASSERT_TRUE(gaNetPacket::readDeltaCarState(deltas[0].bytes.data(), deltas[0].bytes.size(), r, fault)) << fault;
        EXPECT_FLOAT_EQ(r.position[0], 3.0f);
        EXPECT_FLOAT_EQ(r.position[1], 2.0f) << "in millimetres";
    }
    session().finished = true;
    session().finishTime = 91.5f;
    tick(&cars.list);
    const auto got = host.drain();
    ASSERT_EQ(netFakePeer::ofKind(got, kNetCarPose).size(), 1u);
    EXPECT_TRUE(netFakePeer::ofKind(got, kNetFullCarState).empty());
    gaNetCarRecord pose;
    const char* fault = nullptr;
    const std::vector<uint8_t> bytes = netFakePeer::ofKind(got, kNetCarPose)[0].bytes;
    ASSERT_TRUE(gaNetPacket::readCarPose(bytes.data(), bytes.size(), pose, fault)) << fault;
    EXPECT_FLOAT_EQ(pose.raceTime, 91.5f);
    EXPECT_FLOAT_EQ(pose.position[0], 3.0f);

    // A pose renews the host's timeout to 750 ticks and puts it in state 9.
    gaNetCarSnapshot finish;
    finish.raceTime = 80.0f;
    uint8_t b[kNetPacketBytes];
    host.send(b, gaNetPacket::writeCarPose(b, sizeof b, 7, finish), kSelf);
    ASSERT_TRUE(hub.waitIdle());
    for (gaNetworkPeer& p : session().peers)
        if (p.halfNonce == kHost) {
            EXPECT_EQ(p.timeout, 750);
            EXPECT_EQ(p.syncState, 9);
        }
}
