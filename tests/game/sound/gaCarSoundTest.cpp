// The car sounds: the sound manager's car-sound entities, the player car's engine, gear dip, surface loops and
// crashes, and the other cars' engines, driven by output records filled here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enRandom.h"
#include "engine/core/enString.h"
#include "engine/core/enView.h"
#include "engine/sound/enAiSoundSource.h"
#include "engine/sound/enMusicRequest.h"
#include "engine/sound/enSoundManager.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/sound/wsDsGain.h"
#include "game/race/gaRaceData.h"
#include "game/sound/gaAiSoundManager.h"
#include "game/sound/gaAiVehicleNonPlayerSound.h"
#include "game/sound/gaAiVehiclePlayerSound.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/soundRig.h"

namespace {
constexpr float kEngineVolume = 0.8f;  // "Sound/Engine/Volume"
// 0.8 x 0.9 x 0.78 = 0.5616, the player engine's level while driving. The fade after the race
// starts from 0.8 x 0.78 = 0.624, without the 0.9.
constexpr float kPlayerEngine = kEngineVolume * 0.9f * 0.78f;
constexpr float kOtherEngine = kEngineVolume * 0.88f;

// A race of up to four cars named "buggy", their output records in the broker, and the entities made here
// destroyed afterwards.
class CarSoundTest : public ::testing::Test {
protected:
    // The sound manager, broker and race data are shared by the whole process, so the values these
    // tests depend on are set again each time. Seeding the random generator makes the choice of
    // crash samples and frequencies repeatable. Records are made for cars 0 to 3; a test that
    // needs another car calls record itself.
    void SetUp() override {
        m_eggs.clear();
        enSoundManager::instance().reset();
        enRandom::instance().seed();
        enBroker& b = enBroker::instance();
        b.setFloat(enName("Sound/Engine/Volume"), kEngineVolume);
        b.setInt(enName("Frontend/Mode"), 0);
        b.setBool(enName("Game/PauseMenuEnabled"), false);
        gaRaceData& race = gaRaceData::instance();
        for (int car = 0; car < 4; ++car) {
            race.setCarName(car, enString("buggy"));
            race.setCarRaceState(car, 0);
            race.setCarFinished(car, false);
            record(car);
        }
    }
    // Entities are destroyed first, so that the sounds their behaviours hold are gone before the
    // sound manager is reset. The loop runs to car 7 because one test makes a record for it;
    // clearing the keys gives the next test new records. m_eggs holds plain pointers, which the
    // first line has made invalid.
    void TearDown() override {
        enEggManager::instance().clear();
        enSoundManager::instance().reset();
        for (int car = 0; car < 8; ++car) enBroker::instance().setObject(key("Car%d", car), nullptr);
        m_eggs.clear();
        enBroker& b = enBroker::instance();
        for (const char* k : {"Race/Car0/BumperCam", "Race/Car0/InTunnel", "Camera0/Rear", "Camera2/Rear"})
            b.setBool(enName(k), false);
        b.setInt(enName("Frontend/Mode"), 0);
    }

    static enName key(const char* format, int n) {
        char text[48];
        std::snprintf(text, sizeof text, format, n);
        return enName(text);
    }
    /// The car's record, made when missing: standing on the ground, in first gear.
    static gaVehicleOutputData& record(int car) {
        // Later calls give back the same record, so what a test writes stays in place for the
        // whole test, also across the rows of a table. Gear values: 0 is reverse, 1 neutral, 2
        // first gear.
        gaVehicleOutputData* r = gaVehicleOutputData::find(key("Car%d", car));
        if (!r) {
            r = new gaVehicleOutputData();
            r->block.gear = 2;
            for (gaVehicleOutputWheel& w : r->wheels) w.compression = 0.05f;
            enBroker::instance().setObject(key("Car%d", car), r);
        }
        return *r;
    }
    /// A car-sound entity with the player car sound of car `car`.
    static gaAiVehiclePlayerSound& player(int car = 0) {
        // The entity's index in m_eggs is its place in the order of creation, counting both kinds
        // of sound; run and egg need that index.
        enEgg* egg = new enEgg();
        auto* s = new gaAiVehiclePlayerSound(car);
        egg->setBehaviour(0, s);
        m_eggs.push_back(egg);
        return *s;
    }
    static gaAiVehicleNonPlayerSound& other(int car = 1) {
        enEgg* egg = new enEgg();
        auto* s = new gaAiVehicleNonPlayerSound(car);
        egg->setBehaviour(0, s);
        m_eggs.push_back(egg);
        return *s;
    }
    static enEgg* egg(int i = 0) { return m_eggs[size_t(i)]; }
    /// Runs the behaviour of entity `i` for `n` ticks.
    static void run(enAI& s, int n, int i = 0) {
        // Calls update directly instead of going through the entity manager, so n calls are n
        // ticks for this behaviour even while the manager is frozen.
        for (int t = 0; t < n; ++t) s.update(egg(i));
    }
    static std::vector<enSoundRequest> takeRequests() {
        auto& q = enSoundManager::instance().requests;
        // Copies the queue and empties it, so a call just before a tick throws away older requests
        // and the next call sees that tick's alone.
        std::vector<enSoundRequest> out(q.begin(), q.end());
        q.clear();
        return out;
    }

    static inline std::vector<enEgg*> m_eggs;
};
}  // namespace

// Types 1, 0 and 5 cover three outcomes: a player sound, a non-player sound and an entity without
// a behaviour. The entities exist as soon as the manager behaviour is attached; no update is run
// before they are looked up.
TEST_F(CarSoundTest, TheManagerGivesEachCarTheSoundItsPlayerTypeAsksFor) {
    gaRaceData& race = gaRaceData::instance();
    race.setNumCars(3);
    race.setCarPlayerType(0, 1);
    race.setCarPlayerType(1, 0);
    race.setCarPlayerType(2, 5);
    enEgg* holder = new enEgg();
    holder->setBehaviour(0, new gaAiSoundManager());
    struct Row {
        const char* name;
        const char* behaviour;  // null: none
    } rows[] = {{"VehicleSound0", "gaAiVehiclePlayerSound"},
                {"VehicleSound1", "gaAiVehicleNonPlayerSound"},
                {"VehicleSound2", nullptr}};
    for (const Row& r : rows) {
        enEgg* e = enEggManager::instance().findByName(enName(r.name));
        ASSERT_NE(e, nullptr) << r.name;
        EXPECT_EQ(e->tickPriority, 0) << r.name;
        if (r.behaviour) {
            ASSERT_NE(e->behaviour(0), nullptr) << r.name;
            EXPECT_EQ(e->behaviour(0)->className, enName(r.behaviour)) << r.name;
        } else {
            EXPECT_EQ(e->behaviour(0), nullptr) << "type 5 is silent";
        }
    }
    EXPECT_EQ(enEggManager::instance().findByName(enName("VehicleSound3")), nullptr);
    enSoundManager& m = enSoundManager::instance();
    ASSERT_EQ(m.engineSounds.size(), 2u);
    EXPECT_EQ(m.engineSounds[0]->sound, enName("aibuggy")) << "the player hears the engine from inside";
    EXPECT_EQ(m.engineSounds[1]->sound, enName("buggy"));
    ASSERT_EQ(m.groups.size(), 1u);
    EXPECT_EQ(m.groups[0]->sound, enName("VehicleGroup0"));
    EXPECT_EQ(m.emitters.size(), 4u) << "the player car's surface loops";

    enBroker::instance().setFloat(enName("Sound/Music/Volume"), 0.35f);
    holder->behaviour(0)->update(holder);
    EXPECT_EQ(enMusicRequest::instance().volume, 0.35f);
    enMusicRequest::instance().volume = 1.0f;

    race.setNumCars(40);  // more than a race holds: the table's sixteen
    // Without clearing, entities of the three-car race would still be found by name. The holder is
    // destroyed with them and has to be made again.
    enEggManager::instance().clear();
    holder = new enEgg();
    holder->setBehaviour(0, new gaAiSoundManager());
    EXPECT_NE(enEggManager::instance().findByName(enName("VehicleSound15")), nullptr);
    EXPECT_EQ(enEggManager::instance().findByName(enName("VehicleSound16")), nullptr);
    race.setNumCars(0);
    for (int car = 0; car < 3; ++car) race.setCarPlayerType(car, 0);
}

TEST_F(CarSoundTest, ThePlayerCarsLoopsStartSilentAndFollowTheCarSoundEntity) {
    gaAiVehiclePlayerSound& s = player();
    const char* names[] = {"vehicles/dirt_skid", "vehicles/tarmac_skid", "vehicles/dirt", "vehicles/tarmac"};
    // The names follow the order of the loop indices. The loops are already playing at volume 0,
    // so raising the volume is enough to make them heard.
    for (int i = 0; i < gaAiVehiclePlayerSound::kLoopCount; ++i) {
        const enSoundEmitter& loop = *s.loops[i];
        EXPECT_EQ(loop.sound, enName(names[i]));
        EXPECT_EQ(loop.volume, 0.0f);
        EXPECT_EQ(loop.playing, 1);
        EXPECT_EQ(loop.looping, 1);
        EXPECT_EQ(loop.minDistance, 8.0f);
        EXPECT_EQ(loop.maxDistance, 50.0f);
        EXPECT_EQ(loop.hints, 1 << 6);
        EXPECT_EQ(loop.attached.get(), egg());
    }
    EXPECT_EQ(s.engine->minDistance, 2.5f);
    EXPECT_EQ(s.engine->maxDistance, 60.0f);
    EXPECT_EQ(s.engine->attached.get(), egg());
    EXPECT_FLOAT_EQ(s.fadingVolume, kEngineVolume * 0.78f);
    EXPECT_FLOAT_EQ(s.fadeStep, kEngineVolume * 0.78f / 90.0f);
}

// Each row is one tick of contact after a tick without it. The expected volumes fit a factor of
// level / 7 held between 0.7 and 1: a level of 8 gives 1, 5.5 gives 0.786, and 3 gives 0.7 because
// 3 / 7 is below that. In these rows the big samples need both a speed above 10 m/s and a level
// raised by a jump in force.
TEST_F(CarSoundTest, AnImpulseOfThreeWithAForceJumpingTo12000IsABigCrashAboveTenMetresASecond) {
    const float d = kEngineVolume;
    struct Row {
        const char* what;
        // Decides whether the force counts as a jump: going from 50 to 12000 adds to the level,
        // staying at 12000 does not.
        float forceBefore;  // the tick before, without contact
        float impulse, force, speed;
        const char* sound;  // prefix of the sample; null: no crash
        float volume;
        int32_t hints;
    } rows[] = {
        {"jump to 12000, fast: 3 + 5 limited to 7", 50, 3, 12000, 12, "vehicles/big_crash", 0.95f * d, (1 << 11) | (1 << 13)},
        {"jump to 12000, slow: a crash at the same level", 50, 3, 12000, 9, "vehicles/crash", 0.95f * d, 1 << 11},
        {"a force that stays above 100 adds nothing", 12000, 3, 12000, 12, "vehicles/crash", 0.95f * 0.7f * d, 1 << 11},
        {"jump to 2500: 3 + 2.5", 50, 3, 2500, 12, "vehicles/big_crash", 0.95f * d * 5.5f / 7.0f, (1 << 11) | (1 << 13)},
        {"jump to 40000 from rest", 0, 0, 40000, 0, "vehicles/crash", 0.95f * d, 1 << 11},
        {"a light touch", 50, 0.5f, 1000, 12, nullptr, 0, 0},
        {"exactly 1 is not enough", 0, 1.0f, 50, 12, nullptr, 0, 0},
    };
    for (const Row& r : rows) {
        // A new entity for each row restarts the quiet first ticks and the memory of the last
        // force. The record is reused, so its contact values are set back by hand.
        enEggManager::instance().clear();
        m_eggs.clear();
        gaVehicleOutputData& car = record(0);
        car.block.inContact = false;
        car.block.impact.relativeSpeed = 0;
        car.block.strongestForce.force = {0, 0, 0};
        gaAiVehiclePlayerSound& s = player();
        // 20 ticks take the sound past its first 15, in which crashes are not heard.
        run(s, 20);
        car.block.strongestForce.force = {0, r.forceBefore, 0};
        run(s, 1);
        car.block.inContact = true;
        car.block.impact.relativeSpeed = -r.impulse;
        // 0.6 and 0.8 give the vector the length r.force (0.36 + 0.64 = 1) without lying along one
        // axis. The impulse above is negative: its size counts, not its sign.
        car.block.strongestForce.force = {r.force * 0.6f, 0, r.force * 0.8f};
        car.block.velocity = {0, 0, r.speed};
        car.block.impactPoint = {3, 1, 7};
        takeRequests();
        run(s, 1);
        const std::vector<enSoundRequest> q = takeRequests();
        if (!r.sound) {
            EXPECT_TRUE(q.empty()) << r.what;
            continue;
        }
        ASSERT_EQ(q.size(), 1u) << r.what;
        const std::string name = q[0].sound.text();
        EXPECT_EQ(name.rfind(r.sound, 0), 0u) << r.what << ": " << name;
        EXPECT_EQ(name.find("big_") != std::string::npos, std::string(r.sound).find("big_") != std::string::npos) << r.what;
        EXPECT_NEAR(q[0].volume, r.volume, 1e-5f) << r.what;
        EXPECT_EQ(q[0].hints, r.hints) << r.what;
        EXPECT_GE(q[0].frequency, 0.8f) << r.what;
        EXPECT_LT(q[0].frequency, 1.0f) << r.what;
        EXPECT_EQ(q[0].positioned, 1);
        EXPECT_EQ(q[0].position[0], 3.0f);
        EXPECT_EQ(q[0].position[2], 7.0f);
        EXPECT_EQ(q[0].minDistance, 8.0f);
        EXPECT_EQ(q[0].maxDistance, 50.0f);
    }
}

TEST_F(CarSoundTest, CrashesOnEveryTickAreHeardFiveTicksApartAndNotInTheQuietStart) {
    gaVehicleOutputData& car = record(0);
    car.block.inContact = true;
    car.block.impact.relativeSpeed = -3;  // a crash every tick if nothing held it back
    gaAiVehiclePlayerSound& s = player();
    std::vector<int> heard;
    for (int t = 1; t <= 32; ++t) {
        run(s, 1);
        if (!takeRequests().empty()) heard.push_back(t);
    }
    EXPECT_EQ(heard, (std::vector<int>{16, 21, 26, 31})) << "none in the first 15 ticks; four silent ticks after each";
    std::set<std::string> names;
    // 200 ticks at one crash in five give 40 draws, enough with the fixed seed for the nine
    // samples to turn up.
    for (int t = 0; t < 200; ++t) {
        run(s, 1);
        for (const enSoundRequest& r : takeRequests()) names.insert(r.sound.text());
    }
    EXPECT_EQ(names.size(), 9u) << "the nine crashes, crash4 to crash12";
    EXPECT_TRUE(names.count("vehicles/crash4") && names.count("vehicles/crash12"));
}

TEST_F(CarSoundTest, AShiftThroughNeutralHoldsTheEngineAt62PercentAndRecoversOver13Ticks) {
    gaVehicleOutputData& car = record(0);
    car.block.gear = 3;
    gaAiVehiclePlayerSound& s = player();
    // The engine is silent for its first 14 ticks; the 60 that follow are enough for it to reach
    // its full 0.5616.
    for (int t = 1; t <= 14; ++t) {
        run(s, 1);
        EXPECT_EQ(s.engine->volume, 0.0f) << "tick " << t;
    }
    run(s, 60);
    EXPECT_FLOAT_EQ(s.engine->volume, kPlayerEngine);
    car.block.gear = 1;
    for (int t = 0; t < 4; ++t) {
        run(s, 1);
        EXPECT_NEAR(s.engine->volume, kPlayerEngine * 0.62f, 1e-6f) << "held in neutral";
    }
    car.block.gear = 4;
    // The first tick in gear still has 0.62 and each later one adds 0.03: 12 ticks give 0.98, 13
    // give 1.01, limited to 1. The check at 12 shows that the recovery does not end a tick early.
    for (int t = 0; t <= 13; ++t) {
        run(s, 1);
        const float ramp = std::min(1.0f, 0.62f + 0.03f * float(t));
        EXPECT_NEAR(s.engine->volume, kPlayerEngine * ramp, 1e-5f) << t << " ticks in fourth";
        if (t == 12) {
            EXPECT_LT(s.engine->volume, kPlayerEngine * 0.999f);
        }
    }
    EXPECT_FLOAT_EQ(s.engine->volume, kPlayerEngine) << "recovered after 13 ticks";
    EXPECT_EQ(s.engine->gear, 4);
}

TEST_F(CarSoundTest, InReverseTheRevsSinkByAtMostThreeHundredthsATick) {
    gaVehicleOutputData& car = record(0);
    gaAiVehiclePlayerSound& s = player();
    car.block.gear = 0;
    car.block.revFraction = 0.5f;
    run(s, 1);
    EXPECT_EQ(s.engine->revRatio, 0.5f);
    // The record jumps to 0.1, but the engine moves by 0.03 a tick: 0.5, 0.47, 0.44. The later
    // steps show that neither rising revs nor a forward gear is held back this way.
    car.block.revFraction = 0.1f;
    run(s, 1);
    EXPECT_FLOAT_EQ(s.engine->revRatio, 0.47f);
    run(s, 1);
    EXPECT_FLOAT_EQ(s.engine->revRatio, 0.44f);
    car.block.revFraction = 0.9f;
    run(s, 1);
    EXPECT_EQ(s.engine->revRatio, 0.9f) << "rising revs are taken as they are";
    car.block.gear = 2;
    car.block.revFraction = 0.2f;
    run(s, 1);
    EXPECT_EQ(s.engine->revRatio, 0.2f) << "in a forward gear they fall at once";
}

TEST_F(CarSoundTest, SkidAndRollingLoopsByTheFirstWheelsSurface) {
    gaVehicleOutputData& car = record(0);
    const int32_t tarmac = gaSurfaceTypeIds::instance().tarmac;
    gaAiVehiclePlayerSound& s = player();
    run(s, 16);
    const float d = kEngineVolume;
    car.block.velocity = {0, 0, 10};  // rolling 10 x 0.05
    car.wheels[2].effectIntensity = 0.5f;  // the largest wheel counts: target 1 - 0.5^3
    car.wheels[0].surfaceIndex = tarmac + 1;
    // Set by hand so that there is something to fade: the rolling loop not in use loses 17% a
    // tick, 0.5 x 0.83 = 0.415.
    s.loops[gaAiVehiclePlayerSound::kTarmac]->volume = 0.5f;
    run(s, 1);
    EXPECT_FLOAT_EQ(s.skidTarget, 0.875f);
    // The level moves half the way to its target each tick: 0 to 0.4375, then to 0.65625.
    EXPECT_FLOAT_EQ(s.skidLevel, 0.4375f);
    EXPECT_FLOAT_EQ(s.loops[gaAiVehiclePlayerSound::kDirtSkid]->volume, d * 0.4375f);
    EXPECT_EQ(s.loops[gaAiVehiclePlayerSound::kTarmacSkid]->volume, 0.0f);
    EXPECT_FLOAT_EQ(s.loops[gaAiVehiclePlayerSound::kDirt]->volume, d * 0.5f);
    EXPECT_FLOAT_EQ(s.loops[gaAiVehiclePlayerSound::kTarmac]->volume, 0.5f * 0.83f);
    car.wheels[0].surfaceIndex = tarmac;
    // 30 x 0.05 = 1.5, limited to 0.6. The negative velocity shows that the speed counts, not the
    // direction.
    car.block.velocity = {0, 0, -30};  // limited to 0.6
    run(s, 1);
    EXPECT_FLOAT_EQ(s.skidLevel, 0.4375f + (0.875f - 0.4375f) * 0.5f);
    EXPECT_FLOAT_EQ(s.loops[gaAiVehiclePlayerSound::kTarmacSkid]->volume, d * s.skidLevel * 0.74f);
    // The two kinds of loop differ when the surface changes: the skid loop of the old surface goes
    // silent at once, while its rolling loop fades from 0.4 to 0.332.
    EXPECT_EQ(s.loops[gaAiVehiclePlayerSound::kDirtSkid]->volume, 0.0f);
    EXPECT_FLOAT_EQ(s.loops[gaAiVehiclePlayerSound::kTarmac]->volume, d * 0.6f);
    EXPECT_FLOAT_EQ(s.loops[gaAiVehiclePlayerSound::kDirt]->volume, d * 0.5f * 0.83f);
    // In the air: no rolling, and the skid falls by 0.1 a tick and to nothing below 0.1.
    for (gaVehicleOutputWheel& w : car.wheels) w.compression = -0.6f;
    float level = s.skidLevel;
    // From 0.65625 the level goes 0.556, 0.456, 0.356, 0.256, 0.156, and the next value, 0.056, is
    // below 0.1 and becomes 0: six ticks. The loop runs on the test's own value, so it ends even
    // if the sound's level does not fall.
    while (level > 0.0f) {
        run(s, 1);
        level -= 0.1f;
        if (level < 0.1f) level = 0.0f;
        ASSERT_NEAR(s.skidLevel, level, 1e-5f);
        EXPECT_EQ(s.loops[gaAiVehiclePlayerSound::kTarmac]->volume, 0.0f);
    }
    // Once the race is over every loop fades by 0.9 a tick.
    for (gaVehicleOutputWheel& w : car.wheels) w.compression = 0.0f;
    run(s, 1);
    const float rolling = s.loops[gaAiVehiclePlayerSound::kTarmac]->volume;
    gaRaceData::instance().setCarFinished(0, true);
    run(s, 2);
    EXPECT_FLOAT_EQ(s.loops[gaAiVehiclePlayerSound::kTarmac]->volume, rolling * 0.81f);
}

TEST_F(CarSoundTest, PausedSilencedOrInThePauseMenuEverySoundFadesAndNothingElseMoves) {
    struct Row {
        const char* what;
        void (*on)();
        void (*off)();
    } rows[] = {
        {"frozen", [] { enEggManager::instance().setFrozen(true); }, [] { enEggManager::instance().setFrozen(false); }},
        {"silenced", [] { enSoundManager::instance().silenced = 1; }, [] { enSoundManager::instance().silenced = 0; }},
        {"pause menu", [] { enBroker::instance().setBool(enName("Game/PauseMenuEnabled"), true); },
         [] { enBroker::instance().setBool(enName("Game/PauseMenuEnabled"), false); }},
    };
    for (const Row& r : rows) {
        enEggManager::instance().clear();
        m_eggs.clear();
        gaVehicleOutputData& car = record(0);
        car.block.velocity = {0, 0, 10};
        car.block.revFraction = 0.0f;
        car.wheels[0].surfaceIndex = gaSurfaceTypeIds::instance().tarmac + 1;  // rolling on dirt
        gaAiVehiclePlayerSound& s = player();
        gaAiVehicleNonPlayerSound& o = other();
        run(s, 60);
        run(o, 60, 1);
        const float engine = s.engine->volume, loop = s.loops[gaAiVehiclePlayerSound::kDirt]->volume;
        const float otherEngine = o.engine->volume;
        ASSERT_GT(loop, 0.0f);
        r.on();
        car.block.revFraction = 0.7f;
        // Two ticks at 0.75 give 0.5625. The record's revs were raised to 0.7 just before, so a
        // revRatio still at 0 shows that new values are not taken over while paused.
        run(s, 2);
        run(o, 2, 1);
        r.off();
        EXPECT_FLOAT_EQ(s.engine->volume, engine * 0.5625f) << r.what;
        EXPECT_FLOAT_EQ(s.loops[gaAiVehiclePlayerSound::kDirt]->volume, loop * 0.5625f) << r.what;
        EXPECT_FLOAT_EQ(o.engine->volume, otherEngine * 0.5625f) << r.what;
        EXPECT_EQ(s.engine->revRatio, 0.0f) << r.what << ": the revs wait";
        EXPECT_EQ(o.engine->revRatio, 0.0f) << r.what;
    }
}

TEST_F(CarSoundTest, HeardFromTheBumperOrInAViewOfItsOwnTheEngineIsTwelveMetresAhead) {
    gaVehicleOutputData& car = record(2);
    car.block.position = {10, 1, 20};
    car.block.transform = enMatrix44::identity();
    // The axis (0.6, 0, 0.8) has length 1, so 12 m along it is 7.2 m in x and 9.6 m in z.
    car.block.transform.m[2][0] = 0.6f;  // the car's forward axis
    car.block.transform.m[2][2] = 0.8f;
    enBroker& b = enBroker::instance();
    gaAiVehiclePlayerSound& s = player(2);
    EXPECT_EQ(s.viewIndex, 0);
    run(s, 1);
    EXPECT_EQ(egg()->part3d()->transform.m[3][0], 10.0f);
    b.setBool(enName("Race/Car2/BumperCam"), true);
    run(s, 1);
    EXPECT_FLOAT_EQ(egg()->part3d()->transform.m[3][0], 10.0f + 7.2f);
    EXPECT_FLOAT_EQ(egg()->part3d()->transform.m[3][2], 20.0f + 9.6f);
    b.setBool(enName("Race/Car2/BumperCam"), false);
    b.setBool(enName("Camera0/Rear"), true);
    run(s, 1);
    EXPECT_EQ(enSoundManager::instance().keepForward[0], 1) << "view 0 follows its rear camera";

    b.setInt(enName("Frontend/Mode"), 11);
    // Whether a sound has a view of its own is settled when it is made, before a tick runs, so the
    // mode has to be set first.
    gaAiVehiclePlayerSound& own = player(2);
    EXPECT_TRUE(own.ownView);
    EXPECT_EQ(own.viewIndex, 2);
    b.setBool(enName("Camera2/Rear"), true);
    run(own, 1, 1);
    EXPECT_FLOAT_EQ(egg(1)->part3d()->transform.m[3][2], 20.0f + 9.6f);
    EXPECT_EQ(enSoundManager::instance().keepForward[2], 1);
    b.setBool(enName("Camera2/Rear"), false);
    run(own, 1, 1);
    EXPECT_EQ(enSoundManager::instance().keepForward[2], 0);

    // Car 7 would listen through a view that does not exist: nothing is written for it.
    record(7);
    gaAiVehiclePlayerSound& far = player(7);
    EXPECT_EQ(far.viewIndex, 7);
    // The four view slots are copied to show that running car 7, whose view index 7 lies beyond
    // them, changes none.
    const std::vector<uint8_t> before(enSoundManager::instance().keepForward, enSoundManager::instance().keepForward + 4);
    b.setBool(enName("Camera7/Rear"), true);
    run(far, 1, 2);
    EXPECT_EQ(std::vector<uint8_t>(enSoundManager::instance().keepForward, enSoundManager::instance().keepForward + 4), before);
    b.setBool(enName("Camera7/Rear"), false);
}

TEST_F(CarSoundTest, TheTunnelAmountRisesAndFallsBySixHundredthsUpTo07) {
    gaAiVehiclePlayerSound& s = player();
    enBroker::instance().setBool(enName("Race/Car0/InTunnel"), true);
    // 3 x 0.06 = 0.18. Twenty more ticks would reach 1.38, so the limit of 0.7 applies; on the way
    // down 0.7 - 2 x 0.06 = 0.58.
    run(s, 3);
    EXPECT_FLOAT_EQ(s.engine->environment, 0.18f);
    run(s, 20);
    EXPECT_FLOAT_EQ(s.engine->environment, 0.7f);
    enBroker::instance().setBool(enName("Race/Car0/InTunnel"), false);
    run(s, 2);
    EXPECT_FLOAT_EQ(s.engine->environment, 0.58f);
    run(s, 20);
    EXPECT_EQ(s.engine->environment, 0.0f);
}

TEST_F(CarSoundTest, OncePlayerCarsRaceIsOverItsEngineFadesOverNinetyTicks) {
    gaAiVehiclePlayerSound& s = player();
    run(s, 40);
    gaRaceData::instance().setCarRaceState(0, 3);
    run(s, 1);
    // The fade starts from 0.624, not from the 0.5616 of driving, so this first tick, at 0.617, is
    // louder than the one before.
    EXPECT_FLOAT_EQ(s.engine->volume, kEngineVolume * 0.78f * 89.0f / 90.0f);
    run(s, 89);
    EXPECT_NEAR(s.engine->volume, 0.0f, 1e-6f);
    run(s, 5);
    EXPECT_EQ(s.engine->volume, 0.0f) << "never below 0";
}

TEST_F(CarSoundTest, AnotherCarsEngineFollowsItsCarAndFadesFasterAfterItsFirst43Ticks) {
    gaVehicleOutputData& car = record(1);
    car.block.position = {4, 0, -9};
    car.block.velocity = {1, 2, 3};
    car.block.gear = 5;
    car.block.revFraction = 0.6f;
    gaAiVehicleNonPlayerSound& o = other(1);
    EXPECT_EQ(o.engine->sound, enName("buggy"));
    EXPECT_EQ(o.engine->minDistance, 2.5f);
    EXPECT_EQ(o.engine->maxDistance, 70.0f);
    run(o, 1, 0);
    EXPECT_FLOAT_EQ(o.engine->volume, kOtherEngine) << "at once: no quiet start";
    EXPECT_EQ(o.engine->revRatio, 0.6f);
    EXPECT_EQ(o.engine->gear, 5);
    EXPECT_EQ(o.engine->position[2], -9.0f);
    EXPECT_EQ(o.engine->velocity[1], 2.0f);
    EXPECT_EQ(egg()->part3d()->transform.m[3][0], 4.0f);
    car.block.revFraction = 1.5f;
    run(o, 1, 0);
    EXPECT_EQ(o.engine->revRatio, 1.0f) << "limited to 1";
    egg()->part3d()->flags3d &= uint8_t(~1u);
    run(o, 1, 0);
    EXPECT_EQ(o.engine->volume, 0.0f) << "hidden";
    egg()->part3d()->flags3d |= 1;

    // Over in the first 43 ticks: one step a tick; after: two.
    const float step = kOtherEngine / 90.0f;
    gaRaceData::instance().setCarFinished(1, true);
    run(o, 10, 0);
    EXPECT_NEAR(o.engine->volume, kOtherEngine - 10 * step, 1e-5f);
    // These are ticks 14 to 53: 30 single steps up to tick 43 and 10 double ones after it. With
    // the 10 before, that is 40 + 2 x 10 = 60 steps of 90, leaving about 0.235.
    run(o, 40, 0);  // the counter reaches 43 on the 43rd tick of its life
    EXPECT_NEAR(o.engine->volume, kOtherEngine - (40 + 2 * 10) * step, 1e-5f);
    run(o, 40, 0);
    EXPECT_EQ(o.engine->volume, 0.0f);

    // The finished flag is taken back first, so that a fade cannot affect the result; the 0.25 set
    // by hand must stay.
    gaRaceData::instance().setCarFinished(1, false);
    enBroker::instance().setObject(enName("Car1"), nullptr);
    o.engine->volume = 0.25f;
    run(o, 1, 0);
    EXPECT_EQ(o.engine->volume, 0.25f) << "no record: the car is absent";
}

TEST_F(CarSoundTest, ThePlayerCarsEngineHeardFollowsItsRevsAtItsLevel) {
    {
        sfTest::SoundRig rig;
        enViewSet::instance().resetAll();
        rig.writeTone("engines/test_note", 441, 1.0);
        rig.writePcFile("audio/enfxrevs.dat",
                        "[aitestcar]\nh 1 0 0\nh 1 0 0 0 0\n"
                        "x\\engines\\test_note.wav 1 1.0 0 0.0 0.0 1.0 1.0 1.0 2.0 * 0 0 0 0 0 0 0 0 0 * 0 0 0 0 0 0 0 0 0\n"
                        "[End]\n");
        ASSERT_TRUE(rig.start());
        // Set before player() makes the sound: the engine asks for "ai" plus the car's name, which
        // has to match the section written above.
        gaRaceData::instance().setCarName(0, enString("testcar"));
        gaVehicleOutputData& car = record(0);
        // Closer than the engine's minimum distance of 2.5 m, so the expected level contains no
        // loss over distance.
        car.block.position = {0, 0, -1};  // a metre ahead of the listener
        gaAiVehiclePlayerSound& s = player();
        // The RMS level of a sine at half of full amplitude, about -9.0 dB. The engine's gain is
        // then added in decibels; the attenuation is in hundredths, hence the division by 100.
        const double toneDb = 20.0 * std::log10(0.5 / std::sqrt(2.0));
        const double level = toneDb + wsDsGainToAttenuation(kPlayerEngine) / 100.0;
        for (float revs : {0.0f, 0.5f, 1.0f}) {
            car.block.revFraction = revs;
            for (int t = 0; t < 60; ++t) {  // past the quiet start and the engine's first ramp
                s.update(egg());
                rig.tick();
            }
            rig.device->clearCaptured();
            rig.render(22050);
            const std::vector<int16_t>& heard = rig.device->captured();
            // Full revs double the pitch: 441 Hz at 0, 661.5 at 0.5 and 882 at 1. The level must
            // stay the same at all three.
            EXPECT_NEAR(sfTest::channelFrequency(heard, 0, 0, 22050), 441.0 * (1.0 + revs), 4.0) << revs;
            EXPECT_NEAR(sfTest::channelLevelDb(heard, 0), level, 0.5) << revs;
            EXPECT_NEAR(sfTest::channelLevelDb(heard, 1), level, 0.5) << revs;
        }
        EXPECT_EQ(s.engine->failed, 0);
        enEggManager::instance().clear();  // the behaviour's sounds go before the rig resets the manager
    }
    gaRaceData::instance().setCarName(0, enString("buggy"));
}
