// The replay block's layout, the recorder and the player: goldens of the frame format, round trips of
// scripted controls through the block, the block's limits and a table of bad blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <string>
#include <utility>
#include <memory>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enInputManager.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaReplayBuffer.h"
#include "game/race/gaReplayPlaybackAI.h"
#include "game/race/gaReplayRecorderAI.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleControlState.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "tests/support/raceRulesScenario.h"

using namespace gaReplayFormat;

namespace {
const enName kReallyStart("Replay/ReallyStartReplay");

// Every field different from the zero base, the steering stored: the largest record.
CarValues busy(int32_t k) {
    CarValues v;
    v.buttons = uint8_t(1 + (k % 31));
    v.throttle = uint8_t(2 * (k % 120) + 2);
    v.brake = uint8_t(4 + 2 * k);
    v.handbrake = uint8_t(200 - k);
    v.steering = int16_t(-8 * (100 + k));
    v.reverse = 255;
    return v;
}
}  // namespace

TEST(gaReplayFormatTest, DeltaRecordLayoutAndPresenceBits) {
    uint8_t out[kMaxDeltaSize] = {};
    const CarValues zero;
    EXPECT_EQ(writeDelta(out, zero, zero, false), 0);  // nothing changed: no record
    const CarValues all = busy(3);
    ASSERT_EQ(writeDelta(out, all, zero, true), 9);
    EXPECT_EQ(out[0], kHasButtons | kHasThrottle | kHasBrake | kHasHandbrake | kHasReverse);
    EXPECT_EQ(out[0] & (kNoSteering | 0x81), 0);
    const uint16_t s = uint16_t(all.steering);
    const uint8_t payload[7] = {all.buttons, all.throttle, all.brake, all.handbrake, uint8_t(s), uint8_t(s >> 8), 255};
    EXPECT_EQ(std::memcmp(out + 2, payload, 7), 0);

    CarValues brakeOnly;
    brakeOnly.brake = 100;
    ASSERT_EQ(writeDelta(out, brakeOnly, zero, false), 3);
    EXPECT_EQ(out[0], kHasBrake | kNoSteering);
    EXPECT_EQ(out[2], 100);

    // Decoding takes absent fields from the previous values.
    CarValues previous = busy(5), got;
    bool steering = true;
    uint8_t block[16] = {};
    std::memcpy(block, out, 3);
    ASSERT_EQ(readDelta(block, 16, 0, previous, got, steering), 3);
    EXPECT_FALSE(steering);
    previous.brake = 100;
    // Field by field: the record's padding byte is never written, so comparing its bytes would flicker.
    const auto fields = [](const CarValues& v) {
        return std::make_tuple(v.buttons, v.throttle, v.brake, v.handbrake, v.steering, v.reverse);
    };
    EXPECT_EQ(fields(got), fields(previous));
}

TEST(gaReplayFormatTest, CarMaskAboveSevenIsRefused) {
    uint8_t frame[2] = {0, 0};
    setCarPresent(frame, 7, true);
    EXPECT_EQ(frame[1], 0x80);
    testing::internal::CaptureStdout();
    setCarPresent(frame, 8, true);
    EXPECT_FALSE(carPresent(frame, 8));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: gaReplayFrameHeader_SetCarPresent:Car number is greater than 8!\n"
              "ERROR: gaReplayFrameHeader_GetCarPresent:Car number is greater than 8!\n");
    EXPECT_EQ(frame[1], 0x80);
}

TEST(gaReplayFormatTest, FrameLimitsAndBlock) {
    EXPECT_EQ(frameLimit(1), 262127);
    EXPECT_EQ(frameLimit(2), 262111);
    EXPECT_EQ(frameLimit(8), 262015);
    // A full frame of eight cars started at the last allowed offset still fits.
    EXPECT_LE(frameLimit(8) - 1 + 2 + 8 * kMaxDeltaSize, kBlockSize);
    gaReplayBuffer& buffer = gaReplayBuffer::instance();
    uint8_t* block = buffer.allocate();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(buffer.endOffset(), 0);
    for (int32_t i = 0; i < kBlockSize; i += 4099) EXPECT_EQ(block[i], 0) << i;
    buffer.setEndOffset(kBlockSize + 10);
    EXPECT_EQ(buffer.endOffset(), kBlockSize);
    buffer.release();
    EXPECT_EQ(buffer.data(), nullptr);
}

// Bad records: the reader refuses with one line, never reading at or past the end.
TEST(gaReplayFormatTest, BadRecordsAreRefused) {
    struct Case {
        const char* shows;
        std::vector<uint8_t> bytes;
        int32_t offset, end;
    };
    const std::vector<Case> cases = {
        {"presence byte at the end", {0x10, 0, 5}, 0, 0},
        {"payload crossing the end", {0x10 | 0x08, 0, 5}, 0, 2},
        {"steering crossing the end", {0x00, 0, 5}, 0, 3},
        {"all fields, one byte short", {0x76, 0, 1, 2, 3, 4, 5, 6, 7}, 0, 8},
        {"unknown bit 0", {0x09, 0, 0}, 0, 3},
        {"unknown bit 7", {0x88, 0, 0}, 0, 3},
        {"negative offset", {0x18, 0, 0}, -1, 3},
        {"end past the block", {0x18, 0, 0}, 0, kBlockSize + 1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block(size_t(kBlockSize), 0);
        std::memcpy(block.data(), c.bytes.data(), c.bytes.size());
        CarValues got;
        bool steering = false;
        testing::internal::CaptureStdout();
        EXPECT_EQ(readDelta(block.data(), c.end, c.offset, CarValues{}, got, steering), -1) << c.shows;
        const std::string line = testing::internal::GetCapturedStdout();
        EXPECT_EQ(line.rfind("gaReplayBuffer: replay block: ", 0), 0u) << c.shows << line;
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << c.shows;
    }
    KeyRecord k;
    testing::internal::CaptureStdout();
    std::vector<uint8_t> block(size_t(kBlockSize), 0);
    EXPECT_FALSE(readKeyRecord(block.data(), 23, 0, k));
    EXPECT_TRUE(readKeyRecord(block.data(), 24, 0, k));
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("gaReplayBuffer: replay block: key record at 0", 0), 0u);
}

// Recorder and player on vehicles of their own (no physics steps): the block's layout and the round trip of
// scripted controls.
class gaReplayTest : public testing::Test {
protected:
    void SetUp() override {
        sfTest::resetRaceRules();
        gaReplayBuffer::instance().release();
    }
    void TearDown() override {
        recorderEgg = playerEgg = nullptr;
        enEggManager::instance().clear();
        gaReplayBuffer::instance().release();
        sfTest::resetRaceRules();
    }

    /// The physics manager's entity with `vehicles` vehicles, and the race description.
    void makeCars(int32_t players, int32_t cars, int32_t vehicles) {
        gaRaceData& race = gaRaceData::instance();
        race.setNumPlayers(players);
        race.setNumCars(cars);
        race.setTotalNumCars(0);  // the manager builds nothing itself
        enEgg* egg = new enEgg();
        egg->setName(enName(gaPhysicsManager::kClassName));
        egg->setBehaviour(0, new gaPhysicsManager());
        manager = gaPhysicsManager::find();
        ASSERT_NE(manager, nullptr);
        params = gaVehicleParams::makeDefault("Default");
        for (int32_t i = 0; i < vehicles; ++i) {
            names.push_back(enName(("Car" + std::to_string(i)).c_str()));
            manager->vehicles.push_back(std::make_unique<gaVehicle>(i, &names.back(), params));
        }
    }
    gaCarControls& controls(int32_t car) { return *ControllerCarBrokerAccess::find(car); }

    void startRecorder() {
        recorderEgg = new enEgg();
        recorderEgg->setBehaviour(0, new gaReplayRecorderAI());
        recorder = static_cast<gaReplayRecorderAI*>(recorderEgg->behaviour(0));
    }
    void stopRecorder() { recorderEgg->setBehaviour(0, nullptr); }
    void startPlayer() {
        playerEgg = new enEgg();
        playerEgg->setBehaviour(0, new gaReplayPlaybackAI());
        player = static_cast<gaReplayPlaybackAI*>(playerEgg->behaviour(0));
    }

    gaPhysicsManager* manager = nullptr;
    gaVehicleParams params;
    std::vector<enName> names;
    enEgg* recorderEgg = nullptr;
    enEgg* playerEgg = nullptr;
    gaReplayRecorderAI* recorder = nullptr;
    gaReplayPlaybackAI* player = nullptr;
};

TEST_F(gaReplayTest, FirstFrameOfTwoPlayersHasKeysAt0And24AndDeltasFrom50) {
    makeCars(2, 4, 2);
    controls(0).minSteeringSpeed = 1.5f;
    controls(1).forwardSpeed = -2.25f;
    startRecorder();
    enBroker::instance().setBool(kReallyStart, false);
    recorder->update(recorderEgg);
    EXPECT_EQ(recorder->writeOffset(), 48);  // only the key records until "go"
    recorder->update(recorderEgg);
    EXPECT_EQ(recorder->writeOffset(), 48);
    enBroker::instance().setBool(kReallyStart, true);
    controls(0).setThrottle(1.0f);
    controls(1).setBrake(0.5f);
    recorder->update(recorderEgg);
    const uint8_t* b = gaReplayBuffer::instance().data();
    ASSERT_NE(b, nullptr);
    float f;
    std::memcpy(&f, b + 2, 4);
    EXPECT_EQ(f, 1.5f);
    std::memcpy(&f, b + 24 + 18, 4);
    EXPECT_EQ(f, -2.25f);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 0x03);                       // both cars have a record
    EXPECT_EQ(b[48], 0);                         // reserved bytes never written
    EXPECT_EQ(b[49], 0);
    EXPECT_EQ(b[50], kHasThrottle | kNoSteering);  // car 0 from offset 50
    EXPECT_EQ(b[52], 254);
    EXPECT_EQ(b[53], kHasBrake | kNoSteering);
    EXPECT_EQ(b[55], controls(1).brake);
    EXPECT_EQ(recorder->writeOffset(), 56);
    EXPECT_EQ(b[56], 56);  // the next header holds the first frame's size
    // A frame with no change is two bytes: the previous size and an empty mask.
    recorder->update(recorderEgg);
    EXPECT_EQ(recorder->writeOffset(), 58);
    EXPECT_EQ(b[57], 0);
    EXPECT_EQ(b[58], 2);
    stopRecorder();
    EXPECT_EQ(gaReplayBuffer::instance().endOffset(), 58);
}

TEST_F(gaReplayTest, EightBusyCarsMakeA74ByteFrameAndCarEightIsNeverMarked) {
    makeCars(9, 9, 9);
    startRecorder();
    enBroker::instance().setBool(kReallyStart, true);
    recorder->update(recorderEgg);  // key records, then a frame of nothing
    const int32_t keys = 9 * kKeyRecordSize;
    EXPECT_EQ(recorder->writeOffset(), keys + 2);
    for (int32_t i = 0; i < 9; ++i) {
        gaCarControls& c = controls(i);
        c.gearUp = c.fire = c.reverse = 1;
        c.throttle = 10;
        c.brake = 20;
        c.handbrake = 30;
        c.setSteeringRaw(800);
    }
    testing::internal::CaptureStdout();
    recorder->update(recorderEgg);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: gaReplayFrameHeader_SetCarPresent:Car number is greater than 8!\n"), std::string::npos);
    EXPECT_EQ(recorder->writeOffset(), keys + 2 + 74);
    const uint8_t* b = gaReplayBuffer::instance().data();
    EXPECT_EQ(b[keys + 2 + 1], 0xff);
}

TEST_F(gaReplayTest, ScriptedControlsPlayBackValueForValue) {
    makeCars(1, 3, 1);
    enBroker& broker = enBroker::instance();
    startRecorder();
    recorder->update(recorderEgg);  // the key record, before "go"
    broker.setBool(kReallyStart, true);
    // A script: steady steering ramps (stored once per change of rate), held and tapped buttons, pedals.
    const auto script = [](gaCarControls& c, int32_t t) {
        const int32_t rate = t < 40 ? 64 : (t < 80 ? -120 : 0);
        c.setSteeringRaw(int32_t(c.steering) + rate);
        c.setThrottle(t < 100 ? 0.8f : 0.0f);
        c.setBrake(t >= 100 && t < 130 ? 1.0f : 0.0f);
        c.setHandbrake(t % 50 == 7 ? 1.0f : 0.0f);
        c.setLatchedFlag(gaCarControls::LATCH_GEAR_UP, t == 20 || t == 21);
        c.setLatchedFlag(gaCarControls::LATCH_RESET, t == 60);
        c.setLatchedFlag(gaCarControls::LATCH_REVERSE, t >= 140 && t < 150);
        c.gearHold = t >= 10 ? 1 : 0;
        c.fire = t == 5;
    };
    struct Seen {
        int16_t steering;
        int32_t change, previousChange;
        uint8_t throttle, brake, handbrake, gearUp, reset, reverse, gearHold, fire;
        bool operator==(const Seen&) const = default;
    };
    const auto seen = [](const gaCarControls& c) {
        return Seen{c.steering,  c.steeringChange, c.previousSteeringChange, c.throttle, c.brake, c.handbrake,
                    c.gearUp,    c.reset,          c.reverse,               c.gearHold, c.fire};
    };
    constexpr int32_t kTicks = 160;
    std::vector<Seen> race;
    int32_t steeringFields = 0;
    for (int32_t t = 0; t < kTicks; ++t) {
        script(controls(0), t);
        const int32_t before = recorder->writeOffset();
        recorder->update(recorderEgg);
        const uint8_t* b = gaReplayBuffer::instance().data();
        if (recorder->writeOffset() > before + 2 && !(b[before + 2] & kNoSteering)) ++steeringFields;
        race.push_back(seen(controls(0)));
    }
    EXPECT_EQ(steeringFields, 3);  // the rate is set at 0 and changes at 40 and 80
    stopRecorder();
    const int32_t end = gaReplayBuffer::instance().endOffset();
    EXPECT_LT(end, kKeyRecordSize + 2 * kTicks + 200);

    // A fresh controls record for the replay.
    manager->vehicles.clear();
    manager->vehicles.push_back(std::make_unique<gaVehicle>(0, &names[0], params));
    broker.setBool(kReallyStart, false);
    startPlayer();
    EXPECT_EQ(broker.getInt(enName("Controller/DeviceMap/Player1")), -2);
    EXPECT_FALSE(playerEgg->isFreezable());
    player->update(playerEgg);
    broker.setBool(kReallyStart, true);
    for (int32_t t = 0; t < kTicks; ++t) {
        player->update(playerEgg);
        ASSERT_TRUE(seen(controls(0)) == race[size_t(t)]) << "tick " << t;
    }
    EXPECT_EQ(player->readOffset(), end);
    // The frames are used up: the replay ends there, outside the front end with "Game/Quit".
    gaFrontendData::instance().setActive(false);
    player->update(playerEgg);
    EXPECT_TRUE(player->ended());
    EXPECT_TRUE(broker.getBool(enName("Game/Quit")));
    EXPECT_EQ(player->readOffset(), end);
}

// The player stands in for the race's controller, which wrote its values every tick: what another writer
// (a reset's held pedals) leaves in the controls is overwritten the next tick in the replay as in the race,
// though no record was stored because the controller's values did not change.
TEST_F(gaReplayTest, ValuesHeldByAResetAreReleasedAsInTheRace) {
    makeCars(1, 2, 1);
    enBroker& broker = enBroker::instance();
    startRecorder();
    recorder->update(recorderEgg);
    broker.setBool(kReallyStart, true);
    const auto controller = [](gaCarControls& c, int32_t t) {
        c.setSteeringRaw(t < 5 ? 4000 + 400 * t : 6000);  // off centre: a ramp, then held
        c.setThrottle(0.6f);
        c.setBrake(0.0f);
        c.setHandbrake(0.0f);
    };
    const auto hold = [](gaCarControls& c, int32_t t) {  // as the reset manager writes during its countdown
        if (t < 10 || t >= 20) return;
        c.steering = 0;
        c.brake = 254;
        c.throttle = 0;
        c.handbrake = 255;
    };
    struct Seen {
        int16_t steering;
        uint8_t throttle, brake, handbrake;
        bool operator==(const Seen&) const = default;
    };
    const auto seen = [](const gaCarControls& c) { return Seen{c.steering, c.throttle, c.brake, c.handbrake}; };
    constexpr int32_t kTicks = 40;
    std::vector<Seen> race;
    for (int32_t t = 0; t < kTicks; ++t) {
        controller(controls(0), t);
        recorder->update(recorderEgg);
        race.push_back(seen(controls(0)));
        hold(controls(0), t);
    }
    stopRecorder();

    manager->vehicles.clear();
    manager->vehicles.push_back(std::make_unique<gaVehicle>(0, &names[0], params));
    broker.setBool(kReallyStart, false);
    startPlayer();
    player->update(playerEgg);
    broker.setBool(kReallyStart, true);
    for (int32_t t = 0; t < kTicks; ++t) {
        player->update(playerEgg);
        const Seen now = seen(controls(0));
        EXPECT_TRUE(now == race[size_t(t)]) << "tick " << t << ": steering " << now.steering << " brake " << int(now.brake)
                                            << " handbrake " << int(now.handbrake);
        hold(controls(0), t);
    }
}

TEST_F(gaReplayTest, FinishIsPublishedOnceAndAFinishedCarsRecordIsSteppedOver) {
    makeCars(2, 2, 2);
    enBroker& broker = enBroker::instance();
    broker.setBool(kReallyStart, true);
    gaRaceData& race = gaRaceData::instance();
    startRecorder();
    recorder->update(recorderEgg);
    controls(0).setThrottle(0.5f);
    controls(1).setThrottle(0.25f);
    recorder->update(recorderEgg);
    const int32_t finishFrame = recorder->writeOffset();
    race.setCarFinished(0, true);
    race.setCarTime(0, 61.5f);
    controls(0).setThrottle(1.0f);
    recorder->update(recorderEgg);
    EXPECT_EQ(broker.getInt(enName("Race/Replay/Car0/FinishPackage")), finishFrame + 2);
    EXPECT_EQ(broker.getFloat(enName("Race/Replay/Car0/FinishTime")), 61.5f);
    race.setCarTime(0, 70.0f);
    controls(1).setThrottle(0.75f);
    recorder->update(recorderEgg);
    EXPECT_EQ(broker.getInt(enName("Race/Replay/Car0/FinishPackage")), finishFrame + 2);
    EXPECT_EQ(broker.getFloat(enName("Race/Replay/Car0/FinishTime")), 61.5f);
    const uint8_t* b = gaReplayBuffer::instance().data();
    EXPECT_EQ(b[finishFrame + 3], 0x02);  // car 0 finished: only car 1 has a record in the frame after
    stopRecorder();

    // The player finds car 0 finished a frame early (its finish came sooner in the replay): the record it
    // still holds in that frame is decoded and stepped over, so car 1 and the next frame read right.
    race.setCarFinished(0, false);
    startPlayer();
    player->update(playerEgg);  // keys and frame 0
    race.setCarFinished(0, true);
    player->update(playerEgg);  // frame 1: car 0's record is present
    EXPECT_EQ(controls(1).throttle, 62);
    EXPECT_EQ(controls(0).brake, 254);
    EXPECT_EQ(controls(0).handbrake, 255);
    player->update(playerEgg);
    EXPECT_EQ(controls(1).throttle, 62);
    player->update(playerEgg);
    EXPECT_EQ(controls(1).throttle, 190);
    EXPECT_EQ(controls(0).throttle, 0);
}

TEST_F(gaReplayTest, FullBlockStopsTheRecordingAtTheLimit) {
    makeCars(1, 1, 1);
    enBroker::instance().setBool(kReallyStart, true);
    startRecorder();
    for (int32_t t = 0; t < 140000; ++t) recorder->update(recorderEgg);
    const int32_t end = gaReplayBuffer::instance().endOffset();
    EXPECT_GE(end, frameLimit(1));
    EXPECT_LT(end, frameLimit(1) + 2);
    recorder->update(recorderEgg);
    EXPECT_EQ(recorder->writeOffset(), end);
}

TEST_F(gaReplayTest, NoBlockKillsThePlayerAndLeavesTheDevice) {
    makeCars(1, 1, 1);
    enBroker::instance().setInt(enName("Controller/DeviceMap/Player1"), 1);
    startPlayer();
    EXPECT_TRUE(playerEgg->isDead());
    EXPECT_EQ(enBroker::instance().getInt(enName("Controller/DeviceMap/Player1")), 1);
}

// A block whose frames cross the end offset or hold bad records ends the replay without a crash.
TEST_F(gaReplayTest, BadBlocksEndTheReplay) {
    struct Case {
        const char* shows;
        uint8_t mask;               // frame 0's car mask (byte 1)
        std::vector<uint8_t> tail;  // frame 0's delta part, from offset 26
        int32_t end;
        int32_t readTo;  // where reading stops
    };
    const std::vector<Case> cases = {
        {"record crossing the end", 0x01, {0x18, 0, 9}, 28, 26},
        {"header crossing the end", 0x00, {}, 25, 24},
        {"unknown presence bits", 0x01, {0x99, 0, 1}, 29, 26},
        {"mask of unrecorded cars", 0xfe, {0, 0xff}, 28, 28},
        {"key record crossing the end", 0x00, {}, 20, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        makeCars(1, 1, 1);
        enBroker::instance().setBool(kReallyStart, true);
        uint8_t* b = gaReplayBuffer::instance().allocate();
        b[1] = c.mask;
        for (size_t i = 0; i < c.tail.size(); ++i) b[26 + i] = c.tail[i];
        gaReplayBuffer::instance().setEndOffset(c.end);
        startPlayer();
        testing::internal::CaptureStdout();
        for (int32_t t = 0; t < 4; ++t) player->update(playerEgg);
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(player->ended()) << c.shows;
        EXPECT_EQ(player->readOffset(), c.readTo) << c.shows;
        TearDown();
    }
}

TEST_F(gaReplayTest, ReplayKeys) {
    makeCars(1, 3, 1);
    enBroker& broker = enBroker::instance();
    broker.setBool(kReallyStart, true);
    startRecorder();
    for (int32_t t = 0; t < 10; ++t) recorder->update(recorderEgg);
    stopRecorder();
    struct Keys : enKeyboard {
        bool esc = false, space = false, end = false, del = false;
        bool escapePressed() override { return std::exchange(esc, false); }
        bool spacePressed() override { return std::exchange(space, false); }
        bool endPressed() override { return std::exchange(end, false); }
        bool deletePressed() override { return std::exchange(del, false); }
    } keys;
    enInputManager::instance().setKeyboard(&keys);
    startPlayer();
    const enName active("UI/Active"), carNo("Replay/PlayBackCarCameraNo");
    player->update(playerEgg);
    EXPECT_EQ(broker.getInt(active), 0);
    for (int32_t expect : {1, 2, 0}) {
        keys.end = true;
        player->update(playerEgg);
        EXPECT_EQ(broker.getInt(carNo), expect);
        EXPECT_EQ(broker.getInt(active), 4);
    }
    player->update(playerEgg);
    EXPECT_EQ(broker.getInt(active), 0);
    keys.del = true;
    player->update(playerEgg);
    EXPECT_EQ(broker.getInt(active), 3);
    EXPECT_TRUE(broker.getBool(enName("Replay/PlayBackCameraIncr")));
    keys.space = true;
    player->update(playerEgg);
    EXPECT_TRUE(player->paused());
    EXPECT_EQ(broker.getInt(active), 5);
    EXPECT_EQ(enEggManager::instance().frozenRequest, 1);
    const int32_t at = player->readOffset();
    player->update(playerEgg);
    EXPECT_EQ(player->readOffset(), at);  // no frames while paused
    keys.esc = true;
    gaFrontendData::instance().setActive(true);
    broker.setBool(enName("Race/PlaybackReplay"), true);
    player->update(playerEgg);
    EXPECT_TRUE(player->ended());
    EXPECT_EQ(broker.getInt(active), 1);
    EXPECT_EQ(gaRaceData::instance().getExitType(), 3);
    enInputManager::instance().setKeyboard(nullptr);
    enEggManager::instance().setFrozen(false);
}
