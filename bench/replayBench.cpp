// The replay's hot paths: writing and reading one frame of eight cars with every field changed, a recorded
// drive of car 0 played back through the physics on the test ground, unpaced, and the sample race replayed
// by the whole engine headless and unpaced (goal: at least 6,000 ticks a second).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "game/control/gaCarControls.h"
#include "game/race/gaRaceData.h"
#include "game/race/gaReplayBuffer.h"
#include "game/race/gaReplayPlaybackAI.h"
#include "game/race/gaFrontendData.h"
#include "game/race/gaReplayRecorderAI.h"
#include "game/race/gaReplaySwitches.h"
#include "tests/support/sceneRig.h"
#include "tests/support/gaVehicleScenario.h"

using namespace gaReplayFormat;

namespace {
constexpr int32_t kCars = 8;

// Two sets of values that differ in every field, so each frame carries the largest records.
void valueSets(CarValues (&a)[kCars], CarValues (&b)[kCars]) {
    for (int32_t i = 0; i < kCars; ++i) {
        // The sets differ at every index, not just overall. Car 7 gets 8, 14, 24, 27, 56, 0 here
        // and 23, 114, 64, 97, -120, 255 below, all within their types.
        a[i] = {uint8_t(1 + i), uint8_t(2 * i), uint8_t(10 + 2 * i), uint8_t(20 + i), int16_t(8 * i), 0};
        b[i] = {uint8_t(16 + i), uint8_t(100 + 2 * i), uint8_t(50 + 2 * i), uint8_t(90 + i), int16_t(-8 * i - 64), 255};
    }
}

void BM_WriteFrame8Cars(benchmark::State& state) {
    std::vector<uint8_t> block(size_t(kBlockSize), 0);
    CarValues a[kCars], b[kCars];
    valueSets(a, b);
    int32_t offset = 0;
    bool flip = false;
    for (auto _ : state) {
        // Checked before writing, because a frame that starts beyond the limit might not fit in
        // the block. The frames then begin again at the front.
        if (offset > frameLimit(kCars)) offset = 0;
        uint8_t* frame = block.data() + offset;
        int32_t size = kHeaderSize;
        for (int32_t i = 0; i < kCars; ++i) {
            // Records are packed directly behind the header, each starting where the last ended.
            // Swapping the sets with flip makes each frame a full change from the one before.
            const int32_t n = writeDelta(frame + size, flip ? b[i] : a[i], flip ? a[i] : b[i], true);
            // A record of zero bytes means nothing was written, so the car is marked absent and a
            // reader must not look for its data.
            setCarPresent(frame, i, n > 0);
            size += n;
        }
        offset += size;
        // The size goes into the byte just behind the frame, which is also where the next frame
        // starts.
        block[size_t(offset)] = uint8_t(size);
        flip = !flip;
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ReadFrame8Cars(benchmark::State& state) {
    std::vector<uint8_t> block(size_t(kBlockSize), 0);
    CarValues a[kCars], b[kCars];
    valueSets(a, b);
    // Two frames: a against b, then b against a.
    int32_t offset = 0;
    // The frames form a cycle, from a to b and back to a, so the timed loop can wrap from the
    // second to the first with its previous values still right.
    for (int32_t f = 0; f < 2; ++f) {
        uint8_t* frame = block.data() + offset;
        int32_t size = kHeaderSize;
        for (int32_t i = 0; i < kCars; ++i) {
            size += writeDelta(frame + size, f ? a[i] : b[i], f ? b[i] : a[i], true);
            // Set without testing the size, since the two sets differ in every field and no record
            // can be empty.
            setCarPresent(frame, i, true);
        }
        offset += size;
    }
    const int32_t end = offset;
    CarValues previous[kCars], got[kCars];
    std::memcpy(previous, a, sizeof a);
    int32_t at = 0;
    for (auto _ : state) {
        // After the second frame, at equals end and reading starts over.
        if (at >= end) at = 0;
        const uint8_t* frame = block.data() + at;
        at += kHeaderSize;
        for (int32_t i = 0; i < kCars; ++i) {
            bool steering = false;
            if (carPresent(frame, i)) at += readDelta(block.data(), end, at, previous[i], got[i], steering);
            // Each record is a difference from the car's last values, so what was just decoded
            // must become the reference for the next frame.
            previous[i] = got[i];
        }
        benchmark::DoNotOptimize(got);
    }
    state.SetItemsProcessed(state.iterations());
}

// One tick of a replayed drive: the player's update and the physics frame of car 0.
void BM_ReplayDriveTick(benchmark::State& state) {
    constexpr int32_t kTicks = 1800;
    gaReplayBuffer::instance().release();
    enBroker& broker = enBroker::instance();
    const enName reallyStart("Replay/ReallyStartReplay");
    {
        // The inner scope destroys the recording scenario before the first playback scenario is
        // built.
        gaVehicleScenario s;
        gaRaceData::instance().setNumPlayers(1);
        gaRaceData::instance().setNumCars(1);
        broker.setBool(reallyStart, false);
        enEgg* egg = new enEgg();
        egg->setBehaviour(0, new gaReplayRecorderAI());
        // One update with the flag still false, then the flag goes true and the ticks begin.
        // Playback below repeats this order.
        egg->behaviour(0)->update(egg);
        broker.setBool(reallyStart, true);
        for (int32_t t = 0; t < kTicks; ++t) {
            // The third input changes every 60 ticks: -0.2, then 0, then 0.2, starting over at
            // tick 180.
            s.drive(0.8f, 0.0f, 0.2f * float((t / 60) % 3 - 1));
            // The behaviour updates before the physics step, in recording and playback alike.
            // Changing the order in one of them would shift the replay by a tick.
            egg->behaviour(0)->update(egg);
            s.tick();
        }
        egg->setBehaviour(0, nullptr);
    }
    int64_t ticks = 0;
    while (state.KeepRunning()) {
        state.PauseTiming();
        // Held by pointer so that it can be destroyed while timing is paused. A plain local would
        // be destroyed at the end of the body, after timing resumes.
        auto s = std::make_unique<gaVehicleScenario>();
        gaRaceData::instance().setNumPlayers(1);
        gaRaceData::instance().setNumCars(1);
        broker.setBool(reallyStart, false);
        enEgg* egg = new enEgg();
        egg->setBehaviour(0, new gaReplayPlaybackAI());
        enAI* player = egg->behaviour(0);
        player->update(egg);
        broker.setBool(reallyStart, true);
        state.ResumeTiming();
        for (int32_t t = 0; t < kTicks; ++t) {
            player->update(egg);
            s->tick();
        }
        // Items are ticks, not iterations, so the reported rate is ticks per second.
        ticks += kTicks;
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(ticks);
    gaReplayBuffer::instance().release();
}
// The sample race recorded once with car 0 driven off, then replayed: each iteration loads the replay (not
// timed) and times its ticks.
void BM_SampleRaceReplayTick(benchmark::State& state) {
    constexpr int kRaceTicks = 900, kUp = 200, kLeft = 203;
    sfSceneRig rig;
    gaReplayBuffer::instance().release();
    if (!rig.load([] {
            gaFrontendData::instance().setMode(3);
            gaFrontendData::instance().setReplay(false);
            applyReplaySwitches();
        })) {
        state.SkipWithError("the sample race did not load");
        return;
    }
    for (int t = 0; t < kRaceTicks; ++t) {
        rig.input.setKey(kUp, t > 450);
        // Neither key is down up to tick 450. From 451 the first is held, and the second joins it
        // for alternate stretches of 50 ticks: 500 to 549, 600 to 649 and so on.
        rig.input.setKey(kLeft, t > 450 && (t / 50) % 2 == 0);
        rig.tick();
    }
    // The first key is still down after the last tick and would otherwise carry over into the
    // replay.
    rig.input.releaseAllKeys();
    rig.unload();
    int64_t ticks = 0;
    while (state.KeepRunning()) {
        state.PauseTiming();
        // Only the replay flag is set here, before the switches are applied. The mode was set for
        // the recording.
        rig.load([] {
            gaFrontendData::instance().setReplay(true);
            applyReplaySwitches();
        });
        state.ResumeTiming();
        // Runs exactly as many ticks as were recorded.
        for (int t = 0; t < kRaceTicks; ++t) rig.tick();
        ticks += kRaceTicks;
        state.PauseTiming();
        rig.unload();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(ticks);
    gaReplayBuffer::instance().release();
}
}  // namespace

BENCHMARK(BM_WriteFrame8Cars);
BENCHMARK(BM_ReadFrame8Cars);
BENCHMARK(BM_ReplayDriveTick)->Unit(benchmark::kMillisecond);
// The count is fixed because loading is not timed: the library would choose iterations from the
// timed part alone and could ask for many slow loads. At the goal of 6,000 ticks a second, one
// iteration times 150 ms.
BENCHMARK(BM_SampleRaceReplayTick)->Unit(benchmark::kMillisecond)->Iterations(3);
