// The particle system on records with worked results: counts, the full pool, intensity death, sleep, decay,
// distribution of one birth, clearing, pausing and indices that name no record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "engine/render/enParticleRecords.h"
#include "engine/render/enParticleRequest.h"
#include "engine/render/enParticleSystem.h"

namespace {
// Drives a particle system one update at a time and compares its pool with results worked out by
// hand. A test adds records to the shared table, passes the index it gets back to emit, runs
// updates, and reads the pool up to the live count. Most records start from a quiet one with its
// random shares switched off, so a changed field shows its own effect. Rates are per second and a
// tick is a thirtieth of a second, so a rate of 30 means one per tick. The table, random generator
// and frozen flag outlive a test, hence the resets on both sides.
constexpr float kTick = 0.033333335f;

// A record whose particles take no random share: no turbulence, no noise, no gravity, no random death.
enParticleRecord quietRecord(const char* name) {
    enParticleRecord r;
    r.name = enName(name);
    r.localGravity[1] = 0;
    r.birthDecayP = 0;
    r.intensityInitialTurb = 0;
    r.directionInherit = 0;
    r.directionInitialTurb = 0;
    r.directionInheritTurb = 0;
    r.directionTurb = 0;
    r.directionNoiseP = 0;
    r.sizeInitialTurb = 0;
    r.sizeInheritTurb = 0;
    r.sizeEntropy = 0;
    r.intensityEntropy = 0;
    r.spawnOffset = 0;
    r.friction = 0;
    // A unit vector along x, so a record's initial speed reads directly as its x velocity.
    r.directionInitial[0] = 1;
    return r;
}

class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        enRandom::instance().seed();
        enParticleRecords::instance().reset();
        enEggManager::instance().setFrozen(false);
        system = std::make_unique<enParticleSystem>(3072);
    }
    void TearDown() override {
        // The system goes before the table that its particles index into is emptied.
        system.reset();
        enParticleRecords::instance().reset();
        enEggManager::instance().setFrozen(false);
    }
    int32_t add(const enParticleRecord& r) { return enParticleRecords::instance().addOrReplace(r); }
    // Equal minimum and maximum fix the count, and the radius of 1000 keeps particles that travel
    // a few units clear of the distance death unless a test lowers it.
    enParticleRequest request(float count = 1) {
        enParticleRequest q;
        q.countMin = q.countMax = count;
        q.deathRadius = 1000;
        return q;
    }
    std::unique_ptr<enParticleSystem> system;
};
}  // namespace

TEST_F(ParticleTest, CountsAndTheFullPool) {
    const int32_t r = add(quietRecord("particle/quiet"));
    system->emit(request(1), r);
    EXPECT_EQ(system->count(), 1) << "count min = max = 1 makes exactly one";
    // One particle is already there, so 3071 of the 4000 fit.
    system->emit(request(4000), r);
    EXPECT_EQ(system->count(), 3072) << "a full pool skips the rest";
    EXPECT_EQ(system->capacity(), 3072);
    system->update();
    EXPECT_EQ(system->count(), 3072) << "quiet particles live on";

    int made = 0;
    // The expected total is 100 with a standard deviation of about 7, so the limits of 60 and 140
    // lie more than five deviations out and still catch a fraction that is always rounded up or
    // down.
    for (int i = 0; i < 200; ++i) {
        system->clear();
        system->emit(request(0.5f), r);
        made += system->count();
    }
    EXPECT_GT(made, 60) << "half a particle comes out about half the time";
    EXPECT_LT(made, 140);

    system->clear();
    system->emit(request(1), -1);
    // The table holds one record here, so 99 lies past its end just as -1 lies before its start.
    system->emit(request(1), 99);
    EXPECT_EQ(system->count(), 0) << "indices outside the table make nothing";
}

TEST_F(ParticleTest, DiesWhenTheIntensityFallsToOneThirtySecond) {
    enParticleRecord rec = quietRecord("particle/fading");
    // Starts above the death limit of 1/32 = 0.03125, so the path is 0.05, 0.04, then 0.03, which
    // is under it.
    rec.intensityInitial = 0.05f;
    rec.intensityEntropy = 0.3f;  // 0.01 a tick
    const int32_t r = add(rec);
    system->emit(request(1), r);
    ASSERT_EQ(system->count(), 1);
    EXPECT_FLOAT_EQ(system->pool()[0].intensityLife, 0.05f);
    system->update();  // 0.04: alive
    ASSERT_EQ(system->count(), 1);
    EXPECT_NEAR(system->pool()[0].intensityLife, 0.04f, 1e-6);
    EXPECT_NEAR(system->pool()[0].drawIntensity, 0.04f, 1e-6);
    system->update();  // 0.03 <= 1/32: dies
    EXPECT_EQ(system->count(), 0);
}

TEST_F(ParticleTest, MotionAndSleep) {
    enParticleRecord rec = quietRecord("particle/moving");
    rec.speedInitial = 3;  // along +x
    const int32_t moving = add(rec);
    // The record is reused under a new name, which makes a second table entry and leaves the index
    // in "moving" valid.
    rec.name = enName("particle/sleeper");
    rec.spawnSleepMin = rec.spawnSleepMax = 1;  // decay 0: never wakes
    const int32_t sleeper = add(rec);

    system->emit(request(1), moving);
    system->emit(request(1), sleeper);
    enParticleRequest late = request(1);
    late.sleepOffset = -0.5f;  // a negative sleep with decay 0: woken without the correction
    system->emit(late, moving);
    for (int i = 0; i < 3; ++i) system->update();
    const enParticle* p = system->pool();
    EXPECT_FLOAT_EQ(p[0].velocity.x, 3.0f);
    // Three updates of 3/30 = 0.1 each give 0.3.
    EXPECT_FLOAT_EQ(p[0].position.x, 3 * (3.0f / 30.0f));
    EXPECT_EQ(p[1].position.x, 0.0f) << "a sleeping particle does not move";
    EXPECT_EQ(p[1].sleep, 1.0f);
    // The waking correction divides the sleep by its decay; -0.5 over 0 would make the position
    // infinite. The particle must instead wake with sleep 0 and move in all three ticks, just like
    // the first one.
    EXPECT_TRUE(std::isfinite(p[2].position.x));
    EXPECT_FLOAT_EQ(p[2].position.x, 3 * (3.0f / 30.0f));
    EXPECT_EQ(p[2].sleep, 0.0f);
}

TEST_F(ParticleTest, SleepDecaysAndWakesWithTheCorrection) {
    enParticleRecord rec = quietRecord("particle/waking");
    rec.speedInitial = 3;
    rec.spawnSleepMin = rec.spawnSleepMax = 0.1f;
    rec.spawnSleepDecay = 1.5f;
    system->emit(request(1), add(rec));
    // Worked out with the same single-precision steps as the update.
    const float rate = 1.5f * kTick;
    // The rate is about 0.05 a tick, so sleep goes 0.1, 0.05, then about 0 in the second tick.
    // Rounding decides whether that lands on zero or just below it, which is why the expected
    // values repeat the float steps instead of using round numbers.
    float sleep = 0.1f, x = 0;
    for (int tick = 0; tick < 4; ++tick) {
        system->update();
        if (sleep > 0) sleep -= rate;
        // What falls below zero, divided by the decay of 1.5 a second, is a time; it is applied
        // once at velocity 3. Setting sleep to exactly 0 then keeps later ticks out of both
        // branches.
        if (sleep < 0) {
            x += 3.0f * (sleep / 1.5f);
            sleep = 0;
        }
        // Tested after the waking step, so the particle already moves in the tick it wakes. With
        // waking in the second tick, x is about 0.1, 0.2 and 0.3 after ticks two to four.
        if (sleep == 0) x += 3.0f / 30.0f;
        EXPECT_FLOAT_EQ(system->pool()[0].sleep, sleep) << tick;
        EXPECT_FLOAT_EQ(system->pool()[0].position.x, x) << tick;
    }
    EXPECT_GT(x, 0.0f);
}

TEST_F(ParticleTest, RandomDecayAndDeathRadius) {
    enParticleRecord rec = quietRecord("particle/doomed");
    rec.birthDecayP = 31;  // above 1 a tick: every draw is below it
    const int32_t doomed = add(rec);
    rec.name = enName("particle/runner");
    rec.birthDecayP = 0;
    rec.speedInitial = 30;  // one unit a tick
    const int32_t runner = add(rec);
    system->emit(request(5), doomed);
    system->update();
    EXPECT_EQ(system->count(), 0);
    enParticleRequest near = request(1);
    near.deathRadius = 2.5f;
    system->emit(near, runner);
    system->update();
    system->update();
    EXPECT_EQ(system->count(), 1) << "two units from the origin";
    // The third move takes the particle from 2 to 3 units, and it dies in that same update, so the
    // distance is measured after the move.
    system->update();
    EXPECT_EQ(system->count(), 0) << "three units: beyond the death radius";
}

TEST_F(ParticleTest, OneBirthIsSpreadAlongOneTickOfTheCarrier) {
    enParticleRecord rec = quietRecord("particle/trail");
    rec.spawnDistribute = 1;
    enParticleRequest q = request(4);
    q.carrierVelocity[0] = 30;
    system->emit(q, add(rec));
    ASSERT_EQ(system->count(), 4);
    // The carrier covers 30/30 = 1 unit a tick, so the four particles start at 0, -0.25, -0.5 and
    // -0.75: the first at the request's position and the rest trailing behind it.
    for (int k = 0; k < 4; ++k) {
        const float f = float(k) / 4.0f;
        EXPECT_FLOAT_EQ(system->pool()[k].position.x, 0.0f - 30.0f * f * kTick) << k;
    }
}

TEST_F(ParticleTest, ChildrenTakeTheirClassByRatio) {
    enParticleRecord child = quietRecord("particle/child");
    add(child);
    child.name = enName("particle/other");
    add(child);
    enParticleRecord parent = quietRecord("particle/parent");
    // 31/30 is above 1, so the chance is a certainty in one tick.
    parent.birthSpawnRandomP = 31;  // a birth in every moving tick
    parent.birthSpawnMin = parent.birthSpawnMax = 2;
    parent.birthSpawnClassName1 = enName("particle/child");
    parent.birthSpawnClassName2 = enName("particle/other");
    // The two ends of the ratio leave nothing to chance: 0 takes the first class for both children
    // and 1 takes the second.
    for (float ratio : {0.0f, 1.0f}) {
        system->clear();
        parent.birthSpawnRatio = ratio;
        const int32_t p = add(parent);
        system->emit(request(1), p);
        system->update();
        // The parent stays in slot 0 and its two children are appended in slots 1 and 2.
        ASSERT_EQ(system->count(), 3);
        const int32_t expected = enParticleRecords::instance().find(enName(ratio == 0 ? "particle/child" : "particle/other"));
        EXPECT_EQ(system->pool()[1].recordIndex, expected);
        EXPECT_EQ(system->pool()[2].recordIndex, expected);
    }
}

TEST_F(ParticleTest, ClearRequestPauseAndStaleRecords) {
    const int32_t r = add(quietRecord("particle/quiet"));
    enEggManager::instance().setFrozen(true);
    system->emit(request(3), r);
    EXPECT_EQ(system->count(), 3) << "requests still make particles while paused";
    // The flag is a request that an update serves and then resets to 0. While frozen, update
    // leaves both the flag and the pool untouched.
    enParticleRecords::instance().clearRequest = 1;
    system->update();
    EXPECT_EQ(system->count(), 3) << "the clear waits for an update that runs";
    enEggManager::instance().setFrozen(false);
    system->update();
    EXPECT_EQ(system->count(), 0);
    EXPECT_EQ(enParticleRecords::instance().clearRequest, 0);

    system->emit(request(3), r);
    // The three particles still carry index r, which no longer names a record; the next update has
    // to notice that and not read the entry.
    enParticleRecords::instance().remove(r);
    system->update();
    EXPECT_EQ(system->count(), 0) << "particles whose record went away are dropped";
}

TEST_F(ParticleTest, RunsRepeatExactly) {
    auto run = [this] {
        // Reseeding and a fresh pool put both runs at the same starting point. The record table is
        // not reset, but the second run adds the same record under the same name.
        enRandom::instance().seed();
        system = std::make_unique<enParticleSystem>(3072);
        enParticleRecord rec;  // the defaults, with every random share
        rec.name = enName("particle/noisy");
        rec.speedInitial = 2;
        const int32_t r = add(rec);
        for (int i = 0; i < 20; ++i) {
            system->emit(request(3), r);
            system->update();
        }
        double sum = 0;
        // Any difference in a position or life, or in pool order through rounding, can change the
        // sum, so it is compared exactly and without a tolerance.
        for (int32_t i = 0; i < system->count(); ++i) sum += system->pool()[i].position.x + system->pool()[i].intensityLife;
        return std::pair<int32_t, double>(system->count(), sum);
    };
    const auto first = run();
    EXPECT_EQ(run(), first);
    // Guards against two empty pools passing as equal runs.
    EXPECT_GT(first.first, 0);
}

TEST_F(ParticleTest, LivesDeathsAndBirthsOfTheListedCases) {
    auto place = [this](float y) {
        enParticleRequest q = request(1);
        q.position[1] = y;
        return q;
    };
    // Each row is a named case with its own body. A failed ASSERT inside a body returns from that
    // lambda only, so the remaining rows still run.
    const struct {
        const char* shows;
        std::function<void()> run;
    } rows[] = {
        {"a particle on or below an enabled impact plane dies in its next moving tick; above it lives",
         [&] {
             enParticleRecord rec = quietRecord("particle/hail");
             rec.impactPlaneEnable = 1;  // y = 0
             const int32_t r = add(rec);
             system->emit(place(1.0f), r);
             system->emit(place(0.0f), r);
             system->emit(place(-1.0f), r);
             system->update();
             // Of the heights 1, 0 and -1 only the first survives; 0 counts as touching the plane.
             ASSERT_EQ(system->count(), 1);
             EXPECT_EQ(system->pool()[0].position.y, 1.0f);
             rec.name = enName("particle/rain");
             rec.impactPlaneEnable = 0;
             system->clear();
             system->emit(place(-1.0f), add(rec));
             system->update();
             EXPECT_EQ(system->count(), 1) << "with the plane off it lives";
         }},
        {"an emitter neither ages nor dies, and gives birth every tick, also while it sleeps",
         [&] {
             add(quietRecord("particle/drop"));
             enParticleRecord rec = quietRecord("particle/fountain");
             rec.birthDecayP = 31;          // any other particle would die at once
             rec.intensityEntropy = 30;     // and fade in a tick
             rec.spawnSleepMin = rec.spawnSleepMax = 5;
             rec.birthSpawnMin = rec.birthSpawnMax = 2;
             rec.birthSpawnClassName1 = enName("particle/drop");
             enParticleRequest q = request(3);
             q.emitter = 1;
             system->emit(q, add(rec));
             ASSERT_EQ(system->count(), 3);
             EXPECT_EQ(system->pool()[0].emitter, 1) << "only the first of the request";
             EXPECT_EQ(system->pool()[1].emitter, 0);
             // With an entropy of 30 a second an ageing particle would lose a full 1.0 in one
             // tick, so an unchanged value shows that the emitter skips ageing altogether.
             const float life = system->pool()[0].intensityLife;
             for (int tick = 1; tick <= 3; ++tick) {
                 system->update();
                 EXPECT_EQ(system->pool()[0].emitter, 1) << tick;
                 EXPECT_EQ(system->pool()[0].intensityLife, life) << tick;
                 // The totals are 3, 5 and 7: the emitter plus two drops for each tick so far. The
                 // drops come from a quiet record, so they pile up instead of dying.
                 EXPECT_EQ(system->count(), 1 + 2 * tick) << "the other two sleep, then die; the emitter spawns two a tick";
             }
         }},
        {"a dying particle gives birth with the chance of Birth Spawn Death P",
         [&] {
             add(quietRecord("particle/spark"));
             enParticleRecord rec = quietRecord("particle/burst");
             rec.birthDecayP = 31;  // dies in its first moving tick
             rec.birthSpawnDeathP = 1;
             rec.birthSpawnMin = rec.birthSpawnMax = 3;
             rec.birthSpawnClassName1 = enName("particle/spark");
             system->emit(request(1), add(rec));
             system->update();
             // The dead parent is gone from the pool and only its three sparks are left, so a
             // count of 4 would mean it was kept.
             ASSERT_EQ(system->count(), 3);
             const int32_t spark = enParticleRecords::instance().find(enName("particle/spark"));
             for (int i = 0; i < 3; ++i) EXPECT_EQ(system->pool()[i].recordIndex, spark);
             rec.name = enName("particle/fizzle");
             rec.birthSpawnDeathP = 0;
             system->clear();
             system->emit(request(1), add(rec));
             system->update();
             EXPECT_EQ(system->count(), 0) << "without the chance it dies alone";
         }},
        {"a particle of a new record starts with an intensity life of 0.9 to 1.0",
         [&] {
             // Deliberately not a quiet record: the random share of the default intensity is what
             // is measured here.
             enParticleRecord rec;
             rec.name = enName("particle/plain");
             system->emit(request(400), add(rec));
             ASSERT_EQ(system->count(), 400);
             // Both start outside the possible range, so the first particle replaces them.
             float low = 2, high = -1;
             for (int32_t i = 0; i < system->count(); ++i) {
                 low = std::min(low, system->pool()[i].intensityLife);
                 high = std::max(high, system->pool()[i].intensityLife);
             }
             EXPECT_GE(low, 0.9f);
             EXPECT_LT(low, 0.92f) << "the turbulence reaches down to 0.9";
             EXPECT_EQ(high, 1.0f) << "and the clamp holds the top at 1.0";
         }},
        {"a removal moves the last particle into the hole and simulates it in the same pass",
         [&] {
             enParticleRecord rec = quietRecord("particle/doomed");
             rec.birthDecayP = 31;
             const int32_t doomed = add(rec);
             rec.name = enName("particle/runner");
             rec.birthDecayP = 0;
             rec.speedInitial = 30;  // one unit a tick along x
             const int32_t runner = add(rec);
             // The doomed particle must take slot 0 and the runner slot 1, so that the removal has
             // a last particle to move into the hole.
             system->emit(request(1), doomed);
             system->emit(request(1), runner);
             system->update();
             ASSERT_EQ(system->count(), 1);
             EXPECT_EQ(system->pool()[0].recordIndex, runner);
             // An x of 0 would mean the moved particle was skipped in this pass, and 2 that it was
             // simulated twice.
             EXPECT_FLOAT_EQ(system->pool()[0].position.x, 1.0f) << "moved exactly once in this pass";
             EXPECT_EQ(system->pool()[0].previousPosition.x, 0.0f);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shows);
        // Each row gets the same seed, an empty table and a new pool, so rows can be added or
        // reordered without changing each other's results.
        enRandom::instance().seed();
        enParticleRecords::instance().reset();
        system = std::make_unique<enParticleSystem>(3072);
        row.run();
    }
}
