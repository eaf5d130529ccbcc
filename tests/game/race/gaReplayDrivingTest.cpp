// A recorded drive played back through the physics: car 0 on the test ground under two scripts (keyboard
// steps with gear and reset presses, a smooth analog stick), recorded, then driven again from the block
// alone. The car's whole state (body, wheels, drivetrain) equals the recorded drive's every tick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaReplayBuffer.h"
#include "game/race/gaReplayPlaybackAI.h"
#include "game/race/gaReplayRecorderAI.h"
#include "tests/support/gaVehicleScenario.h"

namespace {
const enName kReallyStart("Replay/ReallyStartReplay");
constexpr int32_t kTicks = 600;

using Script = void (*)(gaVehicleScenario&, int32_t);

void keyboard(gaVehicleScenario& s, int32_t t) {
    gaCarControls& c = s.controls();
    const int32_t phase = (t / 45) % 4;
    s.drive(phase == 3 ? 0.0f : 1.0f, phase == 3 ? 1.0f : 0.0f, phase == 1 ? 0.3f : (phase == 2 ? -0.3f : 0.0f));
    c.setLatchedFlag(gaCarControls::LATCH_GEAR_UP, t == 90 || t == 91 || t == 200);
    c.setLatchedFlag(gaCarControls::LATCH_GEAR_DOWN, t == 300);
    c.setLatchedFlag(gaCarControls::LATCH_RESET, t == 400);
    c.setHandbrake(t >= 250 && t < 260 ? 1.0f : 0.0f);
}

void analog(gaVehicleScenario& s, int32_t t) {
    const float u = float(t) / 30.0f;
    s.drive(0.6f + 0.4f * std::sin(u), t > 500 ? 0.5f : 0.0f, 0.25f * std::sin(0.7f * u));
}

struct DriveRun {
    std::vector<uint64_t> hashes;  // the car's running state hash after every tick
    std::vector<uint8_t> block;
    int32_t end = 0;
};

DriveRun drive(Script script, bool replay) {
    DriveRun run;
    gaVehicleScenario s;
    gaRaceData& race = gaRaceData::instance();
    race.setNumPlayers(1);
    race.setNumCars(1);
    enBroker& broker = enBroker::instance();
    broker.setBool(kReallyStart, false);
    enEgg* egg = new enEgg();
    if (replay) egg->setBehaviour(0, new gaReplayPlaybackAI());
    else egg->setBehaviour(0, new gaReplayRecorderAI());
    enAI* ai = egg->behaviour(0);
    ai->update(egg);  // the key record, before "go"
    broker.setBool(kReallyStart, true);
    for (int32_t t = 0; t < kTicks; ++t) {
        if (!replay) script(s, t);
        ai->update(egg);
        s.tick();
        run.hashes.push_back(s.hash());
    }
    egg->setBehaviour(0, nullptr);
    const gaReplayBuffer& buffer = gaReplayBuffer::instance();
    run.end = buffer.endOffset();
    run.block.assign(buffer.data(), buffer.data() + run.end);
    return run;
}
}  // namespace

TEST(gaReplayDrivingTest, ReplayedDriveIsBitIdenticalEveryTick) {
    struct Case {
        const char* shows;
        Script script;
    };
    for (const Case& c : {Case{"keyboard", keyboard}, Case{"analog", analog}}) {
        gaReplayBuffer::instance().release();
        const DriveRun race = drive(c.script, false);
        const DriveRun again = drive(c.script, false);
        EXPECT_EQ(race.block, again.block) << c.shows;  // two recordings give identical blocks
        const DriveRun replay = drive(c.script, true);
        ASSERT_EQ(replay.hashes.size(), race.hashes.size());
        for (size_t t = 0; t < race.hashes.size(); ++t)
            ASSERT_EQ(replay.hashes[t], race.hashes[t]) << c.shows << " tick " << t;
        EXPECT_NE(race.hashes.front(), race.hashes.back()) << c.shows;  // the car did move
        const double perMinute = double(race.end) * 1800.0 / double(kTicks);
        std::printf("%s: %d bytes for %d ticks, %.0f bytes a minute\n", c.shows, race.end, kTicks, perMinute);
        EXPECT_LE(perMinute, 19800.0 + 24.0 * 1800.0 / kTicks) << c.shows;
    }
    gaReplayBuffer::instance().release();
}
