// Computer drivers on real cars: the physics scene's cars on a stadium circuit laid on its flat track, driven
// by the manager with the race rules' centre line; every car laps, no value goes bad, and two runs match.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "game/control/gaCarControls.h"
#include "game/control/icont/gaIContAIManager.h"
#include "game/control/icont/gaIContDriver.h"
#include "game/race/gaRaceCentreLineAI.h"
#include "game/race/gaRaceData.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/icontScenario.h"
#include "tests/support/physicsScene.h"

using namespace sfTest;

namespace {
// Runs the same race twice in one process and compares the outcomes. runRace() resets the shared
// state, builds scene, race data, grid and rules, starts the manager, releases the cars and then
// steps the scene, collecting finish flags, speeds and a hash of controls and transforms on the
// way. As the second run follows the first without a restart, equal results also show that nothing
// left over from the first race influences the next.
constexpr int32_t kCars = 4;
constexpr int32_t kTicks = 3600;  // two minutes: two laps of about 50 s each and the run-out

struct RaceResult {
    float distance[kCars] = {};
    int32_t laps[kCars] = {};
    bool finished[kCars] = {};
    bool latchedAtFinish[kCars] = {};
    float finalSpeed[kCars] = {};
    bool finite = true;
    uint64_t hash = 1469598103934665603ull;
};

// Each byte is xored in and then multiplied, so the order of bytes and calls counts. Working on
// raw bits lets even a difference in the last bit of a float show.
void mix(uint64_t& h, const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}

RaceResult runRace(int32_t ticks) {
    resetDrivers();
    RaceResult result;
    PhysicsScene scene(gaPhysicsLayout{kCars, 0, 0});
    sampleTuning();
    const CircuitPath path = icontStadium();
    gaRaceData& race = gaRaceData::instance();
    race.setNumCars(kCars);
    race.setNumLaps(2);
    for (int32_t i = 0; i < kCars; ++i) {
        race.setCarPlayerType(i, 2);
        enVector3 p, f;
        icontGridSlot(path, i, p, f);
        enMatrix44 m = enMatrix44::identity();
        // Rows are side, up, forward and position. The side row is the forward direction turned a
        // quarter in the ground plane: f = (0, 0, 1) gives (1, 0, 0). The fourth column stays as
        // identity() set it.
        const float rows[4][3] = {{f.z, 0, -f.x}, {0, 1, 0}, {f.x, f.y, f.z}, {p.x, 0.8f, p.z}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) m.m[r][c] = rows[r][c];
        scene.manager()->vehicleAt(i)->placeAt(m);
    }
    RuleChoice rules;
    rules.reset = false;
    rules.bonus = false;
    placeRules(rules);
    gaIContAIManager* manager = startManager(0.5f);
    // EXPECT and not ASSERT, because gtest's fatal checks cannot be used in a function that
    // returns a value.
    EXPECT_EQ(manager->drivers().size(), size_t(kCars));
    releaseCars(kCars);
    for (int32_t t = 0; t < ticks; ++t) {
        scene.tick();
        for (int32_t i = 0; i < kCars; ++i) {
            const gaIContDriver& d = *manager->drivers()[size_t(i)];
            // The guard lets only the first tick with the finished flag through, so the latch is
            // sampled at the finish and not during the run-out.
            if (!result.finished[i] && carBool("Race/Car%d/Finished", i)) {
                result.finished[i] = true;
                result.latchedAtFinish[i] = d.reverseLatch;
            }
            // Overwritten on each tick, so the speed of the last tick remains.
            result.finalSpeed[i] = d.speed;
        }
        for (int32_t i = 0; i < kCars; ++i) {
            const gaCarControls* c = ControllerCarBrokerAccess::find(i);
            if (!c) continue;
            // All three go into one float array, so that the hash and the finite check below cover
            // the same values.
            const float v[3] = {c->throttleValue, float(c->steering), float(c->brake)};
            mix(result.hash, v, sizeof v);
            const auto* out = gaVehicleOutputData::find(enName(("Car" + std::to_string(i)).c_str()));
            if (out) mix(result.hash, &out->block.transform, sizeof out->block.transform);
            for (float x : v) result.finite = result.finite && std::isfinite(x);
        }
    }
    for (int32_t i = 0; i < kCars; ++i) {
        result.distance[i] = gaIContDriver::raceDistance(i);
        result.laps[i] = carInt("Race/Car%d/CurrentLap", i);
    }
    result.finite = result.finite && std::isfinite(gaRaceCentreLineAI::progressTable()->cars[0].distance);
    return result;
}
}  // namespace

TEST(icontPhysicsRace, ComputerCarsLapTwiceFinishAndTwoRunsMatch) {
    const RaceResult a = runRace(kTicks);
    // Must use the same tick count as the first run, since the hash grows with each tick.
    const RaceResult b = runRace(kTicks);
    resetDrivers();
    EXPECT_TRUE(a.finite);
    for (int32_t i = 0; i < kCars; ++i) {
        EXPECT_GE(a.laps[i], 2) << "car " << i;
        EXPECT_TRUE(a.finished[i]) << "car " << i;
        EXPECT_FALSE(a.latchedAtFinish[i]) << "car " << i << ": a reverse latch of the race is released again";
        // The margin of 1 m/s allows for a car slightly above its target speed on the last tick.
        EXPECT_LE(a.finalSpeed[i], 41.0f) << "car " << i << ": finished computer cars run out at 40 m/s at most";
        EXPECT_EQ(a.distance[i], b.distance[i]) << i;
    }
    EXPECT_EQ(a.hash, b.hash);
}
