// The vehicle particles: the car registry, the gates of the effects step, the skid memory, each surface's
// particles, water and sand splashes, scrape sparks and exhaust puffs, as requests left on the car.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enView.h"
#include "engine/render/enParticleRequest.h"
#include "game/race/gaRaceData.h"
#include "game/world/gaVehicleParticleAI.h"
#include "gaPhysicsManager/gaVehicleEffects.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/carEffectsScene.h"

namespace {
using Scene = sfTest::CarEffectsScene;
using P = gaVehicleParticleAI;

// One car in a scene of its own, with its particle behaviour attached. Tests write wheel and body
// values into the car's output record, call step(), and inspect the requests that come back.
struct Car {
    Scene scene;
    enEgg* egg = nullptr;
    P* ai = nullptr;
    explicit Car(int32_t index = 0, bool human = true) {
        gaRaceData::instance().setCarPlayerType(index, human ? 1 : 2);
        egg = scene.addCar(index);
        ai = scene.addParticles(egg);
        // Ten units a second along z is the speed behind many expected numbers below, such as 10 x
        // 3 for water and (10 - 7) x 0.2 for spark size.
        record().block.velocity = {0, 0, 10};
    }
    // The lookup result is dereferenced unchecked, so the car must already be in the scene. It
    // returns a reference, so what a test writes is what the next step reads.
    gaVehicleOutputData& record() { return *gaVehicleOutputData::find(egg->name()); }
    gaVehicleOutputWheel& wheel(int w) { return record().wheels[size_t(w)]; }
    void allWheels(int32_t surface) {
        for (auto& w : record().wheels) w.surfaceIndex = surface;
    }
    // Runs the effects directly and takes the requests off the car, so each result holds one
    // step's requests and not a running total.
    std::vector<enParticleRequest> step() {
        ai->effectsStep(egg, nullptr);
        return Scene::take(egg);
    }
};

// Compares three floats with a tolerance of 1e-4, since many expected vectors are sums of scaled
// axes.
void expectVec(const float* got, enVector3 want, const char* what) {
    EXPECT_NEAR(got[0], want.x, 1e-4f) << what;
    EXPECT_NEAR(got[1], want.y, 1e-4f) << what;
    EXPECT_NEAR(got[2], want.z, 1e-4f) << what;
}
}  // namespace

// The whole number counts, so Car12 gives 12 and not 1. No digits at all give 0, while a negative
// number, another prefix or a number too large for 32 bits gives -1.
TEST(gaVehicleParticleAI, CarIndicesAreTheNumberAfterCarAndEachRegistersAtItsOwn) {
    const struct {
        const char* name;
        int32_t index;
    } cases[] = {{"Car0", 0}, {"Car1", 1}, {"Car9", 9}, {"Car12", 12}, {"Car15", 15}, {"Car", 0},
                 {"Car-3", -1}, {"Truck1", -1}, {"Car99999999999", -1}};
    for (const auto& c : cases) EXPECT_EQ(P::carIndexOf(c.name), c.index) << c.name;

    Scene scene;
    enEgg* car1 = scene.addCar(1);
    enEgg* car12 = scene.addCar(12);
    P* one = scene.addParticles(car1);
    P* twelve = scene.addParticles(car12);
    EXPECT_EQ(gaVehicleEffects::byIndex(1), one) << "Car12 does not register over Car1";
    EXPECT_EQ(gaVehicleEffects::byIndex(12), twelve);
    EXPECT_EQ(gaVehicleEffects::byIndex(13), nullptr);
    // Clearing the slot destroys the behaviour, so the pointer twelve must not be used after this;
    // only the registry is asked.
    car12->setBehaviour(0, nullptr);
    EXPECT_EQ(gaVehicleEffects::byIndex(12), nullptr) << "a destroyed behaviour leaves the registry";
}

TEST(gaVehicleParticleAI, AnIndexPastTheSixteenCarsRegistersNothingAndSaysWhich) {
    Scene scene;
    enEgg* car = scene.addCar(16);
    // Capturing starts after the car is added, so the text can only come from attaching the
    // particles. Sixteen is the first index past the valid 0 to 15.
    testing::internal::CaptureStdout();
    P* ai = scene.addParticles(car);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(ai->carIndex, -1);
    EXPECT_EQ(gaVehicleEffects::byIndex(16), nullptr);
    EXPECT_NE(out.find("gaVehicleParticleAI: entity Car16"), std::string::npos) << out;
}

TEST(gaVehicleParticleAI, CarNineOfASixteenCarRaceKeepsItsSkidMemoryToItself) {
    Car car(9);
    // Warming up before the skid is set means a single step acts on it: 0.5 is stored as the peak
    // and then loses 0.02, leaving 0.48 on each wheel.
    Scene::warmUp(car.ai, car.egg);
    for (auto& w : car.record().wheels) w.effectIntensity = 0.5f;
    const auto got = car.step();
    EXPECT_EQ(Scene::count(got, P::kTyreSmoke), 4);
    for (float m : car.ai->skidMemory) EXPECT_NEAR(m, 0.48f, 1e-6f);
}

// The gates fall into two groups. Disabled particles, a paused replay and a running front end
// leave the skid memory as it was, while a hidden or distant car has it cleared to 0. No gate lets
// a request through.
TEST(gaVehicleParticleAI, GatesStopTheStepBeforeAnythingIsEmittedOrTheMemoryTouched) {
    const struct {
        const char* what;
        const char* key;  // a bool key set true, or null
        bool frontEnd;
        bool hidden;
        bool far;
        float memoryAfter;
    } cases[] = {
        {"particles disabled", "VehicleParticles/Disabled", false, false, false, 0.7f},
        {"replay paused", "Replay/Paused", false, false, false, 0.7f},
        {"front end running", nullptr, true, false, false, 0.7f},
        {"car hidden", nullptr, false, true, false, 0.0f},
        {"camera 100 away", nullptr, false, false, true, 0.0f},
    };
    for (const auto& c : cases) {
        Car car;
        Scene::warmUp(car.ai, car.egg);
        // The value 0.7 tells the outcomes apart: untouched it stays 0.7, cleared it is 0, and a
        // step that ran to the end would have decayed it.
        for (float& m : car.ai->skidMemory) m = 0.7f;
        if (c.key) enBroker::instance().setBool(enName(c.key), true);
        if (c.frontEnd) enBroker::instance().setBool(enName("Frontend/Running"), true);
        if (c.hidden) car.egg->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
        if (c.far) enViewSet::instance().view(0).transform.m[3][2] = 105.0f;  // 100 units from the car at z 5
        // A skid of 0.5 on all wheels would make smoke on a warmed-up car, so an empty result is
        // the work of the gate.
        for (auto& w : car.record().wheels) w.effectIntensity = 0.5f;
        EXPECT_TRUE(car.step().empty()) << c.what;
        for (float m : car.ai->skidMemory) EXPECT_EQ(m, c.memoryAfter) << c.what;
    }
}

// The skid is first adjusted: dropped for front wheels (0 and 1) while speeding up, halved while
// slowing, and limited to 1. The larger of that and the held peak is returned, and the peak is
// stored less 0.02, but not below 0. Slowing with 0.8 gives 0.4 and leaves 0.38; a held 0.01 is
// returned as it is and leaves 0.
TEST(gaVehicleParticleAI, TheSkidMemoryDropsFrontWheelsWhileSpeedingUpHalvesWhileSlowingAndDecays) {
    const struct {
        const char* what;
        float speedChange;
        int32_t wheel;
        float skid, held, result, after;
    } cases[] = {
        {"front wheel speeding up", 1.0f, 0, 0.8f, 0.0f, 0.0f, 0.0f},
        {"rear wheel speeding up", 1.0f, 2, 0.8f, 0.0f, 0.8f, 0.78f},
        {"front wheel slowing", -1.0f, 1, 0.8f, 0.0f, 0.4f, 0.38f},
        {"steady, above 1", 0.0f, 3, 1.6f, 0.0f, 1.0f, 0.98f},
        {"below the held peak", 0.0f, 0, 0.2f, 0.5f, 0.5f, 0.48f},
        {"the floor of the decay", 0.0f, 0, 0.0f, 0.01f, 0.01f, 0.0f},
    };
    for (const auto& c : cases) {
        // No car is needed: the result depends only on speedChange, the held value and the
        // arguments.
        P ai;
        ai.speedChange = c.speedChange;
        ai.skidMemory[c.wheel] = c.held;
        EXPECT_NEAR(ai.readSkidMemory(c.wheel, c.skid), c.result, 1e-6f) << c.what;
        EXPECT_NEAR(ai.skidMemory[c.wheel], c.after, 1e-6f) << c.what;
    }
}

// The warm-up counter rises once per wheel, not once per step. Seven steps make 28, then wheel 0
// of step 8 makes 29 and wheel 1 makes 30, so wheels 1, 2 and 3 are the first to smoke.
TEST(gaVehicleParticleAI, TheFirstWheelEffectsComeAtTheEighthStepAndTheWarmUpIsNeverReset) {
    Car car;
    for (auto& w : car.record().wheels) w.effectIntensity = 0.4f;
    for (int step = 1; step <= 7; ++step) EXPECT_TRUE(car.step().empty()) << "step " << step;
    EXPECT_EQ(Scene::count(car.step(), P::kTyreSmoke), 3) << "step 8: the counter reaches 30 at wheel 1";
    // A hidden step clears the skid memory but not the warm-up counter. The record still holds a
    // skid of 0.4, so all four wheels smoke at once when the car is visible again.
    car.egg->part3d()->flags3d &= uint8_t(~EN3D_VISIBLE);
    car.step();
    car.egg->part3d()->flags3d |= EN3D_VISIBLE;
    EXPECT_EQ(Scene::count(car.step(), P::kTyreSmoke), 4);
}

// Intensity is half the skid with a ceiling of 0.3: 0.4 gives 0.2, while 1.0 would give 0.5 and is
// held at 0.3. Size does not follow the skid; it is 0.33 for a human and 0.4 of that, 0.132, for
// the other player type.
TEST(gaVehicleParticleAI, TarmacSmokeTakesHalfTheSkidUpToThreeTenthsAtAThirdOfTheSize) {
    const struct {
        bool human;
        float skid, intensity, size;
    } cases[] = {{true, 0.4f, 0.2f, 0.33f}, {true, 1.0f, 0.3f, 0.33f}, {false, 0.4f, 0.2f, 0.132f}};
    for (const auto& c : cases) {
        Car car(0, c.human);
        Scene::warmUp(car.ai, car.egg);
        car.wheel(2).effectIntensity = c.skid;
        car.wheel(2).pointVelocity = {1, 0, 2};
        const auto got = car.step();
        ASSERT_EQ(got.size(), 4u);
        // Requests come one per wheel in wheel order, so index 2 belongs to wheel 2, the one set
        // up above.
        const enParticleRequest& r = got[2];
        EXPECT_EQ(Scene::typeOf(r), P::kTyreSmoke);
        EXPECT_NEAR(r.intensity, c.intensity, 1e-6f);
        EXPECT_NEAR(r.countMin, c.size, 1e-6f);
        EXPECT_NEAR(r.countMax, c.size, 1e-6f);
        expectVec(r.position, car.wheel(2).contactPoint + enVector3{0, 0.5f, -0.1f}, "position");
        expectVec(r.carrierVelocity, {1, 0, 2}, "spread: the contact velocity");
        // The push has a random direction, so the contact velocity is taken off again and only the
        // length of the rest is compared.
        const enVector3 v{r.velocity[0] - 1.0f, r.velocity[1], r.velocity[2] - 2.0f};
        EXPECT_NEAR(v.length(), 1.5f, 1e-4f) << "a random push of length 1.5";
        EXPECT_EQ(r.deathRadius, 50.0f);
        EXPECT_EQ(r.sleepOffset, 0.0f);
    }
}

// At speed 5 the size is 25 x 0.005 = 0.125, and surface 1 halves it to 0.0625. Surface 2 is not
// halved in spite of its similar label. At 20 the same product would be 2, but the expected size
// is 0.5.
TEST(gaVehicleParticleAI, DirtPuffsGrowWithTheSquareOfSpeedAndHardDirtHalvesThem) {
    const struct {
        const char* what;
        int32_t surface;
        float speed, size;
    } cases[] = {
        {"gravel at 5", 3, 5.0f, 0.125f},
        {"harddirt at 5", 1, 5.0f, 0.0625f},
        {"harddirt2 at 5", 2, 5.0f, 0.125f},
        {"shortcut dirt at 20", 12, 20.0f, 0.5f},
    };
    for (const auto& c : cases) {
        Car car;
        car.record().block.velocity = {0, 0, c.speed};
        car.allWheels(c.surface);
        Scene::warmUp(car.ai, car.egg);
        const auto got = car.step();
        ASSERT_EQ(Scene::count(got, P::kDirtDrive), 4) << c.what;
        EXPECT_NEAR(got[0].countMax, c.size, 1e-6f) << c.what;
        // Equal bounds mean a fixed size, with no random spread between minimum and maximum.
        EXPECT_EQ(got[0].countMin, got[0].countMax) << c.what;
        expectVec(got[0].position, car.wheel(0).contactPoint + enVector3{0, 0.25f, -0.1f}, c.what);
        expectVec(got[0].velocity, {0, 1, 0}, c.what);
    }
}

// The cases sit on both sides of each boundary in the range 0 to 31: 0 to 10 is a clump, and the
// other three kinds take seven values each.
TEST(gaVehicleParticleAI, GrassKindsFollowTheRandomNumberAndClumpsAreThrownOnlyOnGrass) {
    const struct {
        int32_t r;
        P::Type kind;
    } kinds[] = {{0, P::kGrassClump}, {10, P::kGrassClump}, {11, P::kGrassCurved1}, {17, P::kGrassCurved1},
                 {18, P::kGrassCurved2}, {24, P::kGrassCurved2}, {25, P::kGrassStraight}, {31, P::kGrassStraight}};
    for (const auto& k : kinds) EXPECT_EQ(P::grassKind(k.r), k.kind) << k.r;

    Car car;
    car.allWheels(4);
    Scene::warmUp(car.ai, car.egg);
    car.wheel(3).slipRatio = 1.0f;
    car.wheel(3).longitudinalSpeed = 16.0f;  // slip speed 16: s = (16 - 2) / 28 = 0.5
    car.wheel(3).angularVelocity = 40.0f;    // t = 40 x 0.005 + 0.5 = 0.7
    const auto got = car.step();
    ASSERT_EQ(got.size(), 4u) << "one clump per wheel, nothing else on grass";
    const enParticleRequest& r = got[3];
    // The kind is drawn at random, so only the range can be checked. That relies on the four grass
    // kinds being consecutive, with the clump first and the straight one last.
    EXPECT_GE(Scene::typeOf(r), P::kGrassClump);
    EXPECT_LE(Scene::typeOf(r), P::kGrassStraight);
    EXPECT_NEAR(r.countMax, 0.7f * 32.0f, 1e-4f);
    EXPECT_EQ(r.countMin, 0.0f);
    // Throw: minus the wheel's z axis for s > 0, outward (x, negated for a right wheel: -x) a tenth, y 0.5,
    // normalised, x 20|s| = 10, plus 1.2 x the car velocity (0, 0, 10).
    const enVector3 d = enVector3{-0.1f, 0.5f, -1.0f} * (10.0f / std::sqrt(0.01f + 0.25f + 1.0f));
    // The direction has length sqrt(1.26), about 1.122, so it is scaled by about 8.91 to (-0.89,
    // 4.45, -8.91). Adding 12 along z leaves a throw that still moves forward at about 3.09.
    expectVec(r.velocity, d + enVector3{0, 0, 12}, "throw");

    Car gravel;
    gravel.allWheels(3);
    Scene::warmUp(gravel.ai, gravel.egg);
    EXPECT_EQ(Scene::count(gravel.step(), P::kGrassClump), 0);
}

TEST(gaVehicleParticleAI, AFrontWheelTurnedOutwardThrowsNoGrass) {
    Car car;
    car.allWheels(4);
    Scene::warmUp(car.ai, car.egg);
    // Wheel 0's outward axis is minus its first row; turned so that it points against the car's z axis.
    enEgg* wheel0 = enEggManager::instance().findByName(enName("Car0Wheel0"));
    // Each wheel is an egg of its own, named after car and wheel. The steering check reads this
    // transform, so turning it here is enough to silence wheel 0 while the other three go on
    // throwing.
    ASSERT_TRUE(wheel0);
    enMatrix44& w = wheel0->part3d()->transform;
    w.m[0][0] = 0.99f, w.m[0][2] = 0.1f;  // outward (-0.99, 0, -0.1): dot with the car's z axis -0.1
    const auto got = car.step();
    EXPECT_EQ(got.size(), 3u) << "wheel 0 steer-suppressed";
}

// The limit of 1.5 belongs to the sand side: a depth of exactly 1.5 no longer counts as a water
// splash, and the sand depth decides instead. Front and rear wheels use different types, hence the
// looks at index 0 and index 2.
TEST(gaVehicleParticleAI, WaterBelowOneAndAHalfSplashesAndDeeperWaterTriesSand) {
    const struct {
        const char* what;
        float water, sand;
        int32_t frontType, rearType;
        float frontMin, frontMax;
    } cases[] = {
        {"water 1.0", 1.0f, 0.0f, P::kWaterDriveFront, P::kWaterDriveRear, 2.0f, 4.0f},
        {"water 1.5, sand 0.2", 1.5f, 0.2f, P::kSandsDriveFront, P::kSandsDriveRear, 1.0f, 5.0f},
    };
    for (const auto& c : cases) {
        Car car;
        // Surface -1 gives no surface particles, so the four requests can only be splashes.
        car.allWheels(-1);
        Scene::warmUp(car.ai, car.egg);
        for (auto& w : car.record().wheels) w.waterDepth = c.water, w.sandDepth = c.sand;
        const auto got = car.step();
        ASSERT_EQ(got.size(), 4u) << c.what;
        EXPECT_EQ(Scene::typeOf(got[0]), c.frontType) << c.what;
        EXPECT_EQ(Scene::typeOf(got[2]), c.rearType) << c.what;
        EXPECT_EQ(got[0].countMin, c.frontMin) << c.what;
        EXPECT_EQ(got[0].countMax, c.frontMax) << c.what;
    }
    // c = 1.0 x 10 x 3 = 30, capped at 7: intensity (7 - 0.2) x 0.2 = 1; velocity 7 x (-0.35, 0.65... ) below.
    Car car;
    car.allWheels(-1);
    Scene::warmUp(car.ai, car.egg);
    // One wet wheel keeps the result to a single request, whose numbers can be followed by hand.
    car.wheel(1).waterDepth = 1.0f;
    const auto got = car.step();
    ASSERT_EQ(got.size(), 1u);
    // 6.8 x 0.2 is 1.36, so the expected 1 is a ceiling on the intensity, separate from the cap of
    // 7 on c.
    EXPECT_NEAR(got[0].intensity, 1.0f, 1e-6f);
    // First row (1, 0, 0), third row (0, 0, 1) on a right wheel: + 0.35 of the raw axis.
    expectVec(got[0].position, car.wheel(1).contactPoint + enVector3{-0.0015f, 1.0f, 0.35f}, "water position");
    // Only half the car's velocity is added here, 5 of 10, giving (-2.45, 7, 5); the carrier
    // velocity below takes all of it.
    expectVec(got[0].velocity, enVector3{-0.35f * 7.0f, 7.0f, 0.0f} + enVector3{0, 0, 5}, "water velocity");
    expectVec(got[0].carrierVelocity, {0, 0, 10}, "spread: the car velocity");
}

// With depth 1.0 and speed 0.05, c is 1.0 x 0.05 x 3 = 0.15, too little for a splash. The depth is
// still below 1.5, so water has dealt with the wheel and the sand depth of 0.5 is not tried.
TEST(gaVehicleParticleAI, ShallowSlowWaterReportsHandledWithoutSplashingAndACarOnItsRoofSplashesNothing) {
    Car car;
    car.allWheels(-1);
    car.record().block.velocity = {0, 0, 0.05f};
    Scene::warmUp(car.ai, car.egg);
    for (auto& w : car.record().wheels) w.waterDepth = 1.0f, w.sandDepth = 0.5f;
    EXPECT_TRUE(car.step().empty()) << "c = 0.15: no water and no sand";
    car.record().block.velocity = {0, 0, 10};
    // This element is the y part of the car's up axis; a negative value means the car is upside
    // down.
    car.record().block.transform.m[1][1] = -1.0f;  // on its roof
    EXPECT_TRUE(car.step().empty()) << "neither water nor sand splashes from a car on its roof";
    // Back upright with nothing else changed, the front wheels splash again, so the silence came
    // from the roof check and not from state left behind.
    car.record().block.transform.m[1][1] = 1.0f;
    EXPECT_EQ(Scene::count(car.step(), P::kWaterDriveFront), 2);
}

TEST(gaVehicleParticleAI, ScrapesSparkFromLengthFiftyAndASecondScrapeHasOnlyItsBuildUp) {
    Car car;
    car.allWheels(-1);
    Scene::warmUp(car.ai, car.egg);
    gaVehicleOutputBlock& b = car.record().block;
    b.inContact = true;
    b.forcePoint = {1, 2, 3};
    b.strongestForce.force = {0, 0, 49.99f};
    // A force below the limit does not use up the build-up either: the next step still gets the
    // full count of at least 20 sparks.
    EXPECT_TRUE(car.step().empty()) << "just under 50";
    b.strongestForce.force = {0, 0, 50.0f};
    const auto first = car.step();
    const int32_t n1 = Scene::count(first, P::kYellowSpark);
    EXPECT_GE(n1, 20);
    EXPECT_LE(n1, 59);
    ASSERT_EQ(Scene::count(first, P::kSparkSmoke), 1);
    // The smoke is queued after the sparks, so it is the last request, and index n1 - 1 is the
    // spark whose velocity it shares.
    const enParticleRequest& smoke = first.back();
    EXPECT_EQ(Scene::typeOf(smoke), P::kSparkSmoke);
    EXPECT_EQ(smoke.countMax, 0.8f);
    expectVec(smoke.position, {1, 2, 3}, "sparks start at the force point");
    expectVec(smoke.velocity, {first[size_t(n1) - 1].velocity[0], first[size_t(n1) - 1].velocity[1],
                               first[size_t(n1) - 1].velocity[2]}, "the last spark's velocity");
    EXPECT_NEAR(first[0].countMax, 0.6f, 1e-5f) << "size (10 - 7) x 0.2";
    EXPECT_EQ(first[0].deathRadius, 100.0f);
    // Contact and force are unchanged, but the scrape just before leaves a build-up of only 0.15.
    // The most sparks possible are 59 x 0.15 = 8.85, cut to 8, while the smoke still comes once.
    const auto second = car.step();
    EXPECT_LE(Scene::count(second, P::kYellowSpark), int32_t(59 * 0.15f)) << "build-up 0.15";
    EXPECT_EQ(Scene::count(second, P::kSparkSmoke), 1);
}

TEST(gaVehicleParticleAI, TheExhaustPuffsOnOddCountsAtBothPipesAndAMissingDescriptorStopsIt) {
    Car car;
    car.allWheels(-1);
    Scene::addDescriptor(0, "samplecar", {0.3f, 0.2f, -2.0f}, {-0.3f, 0.2f, -2.0f}, {0, 0, 0});
    Scene::warmUp(car.ai, car.egg);
    // A reference into the record, because the step itself counts it down and the loop reads the
    // value after each step.
    int32_t& counter = car.record().block.gearChangeCounter;
    counter = 10;
    std::vector<int32_t> puffedAt;
    // Each step lowers the counter first and then puffs if the new value is odd, once per pipe.
    // Starting at 10, the first step puffs at 9 and the tenth reaches 0; the last two steps show
    // that it stays there.
    for (int i = 0; i < 12; ++i) {
        const auto got = car.step();
        if (!got.empty()) {
            EXPECT_EQ(Scene::count(got, P::kPipeSmoke), 2);
            puffedAt.push_back(counter);
        }
    }
    EXPECT_EQ(puffedAt, (std::vector<int32_t>{9, 7, 5, 3, 1}));
    EXPECT_EQ(counter, 0);
    counter = 4;
    // Braced initialisers are evaluated from left to right, so counts[0] is certain to be the
    // first step. The counter passes through 3, 2, 1 and 0.
    const std::size_t counts[4] = {car.step().size(), car.step().size(), car.step().size(), car.step().size()};
    EXPECT_EQ(counts[0], 2u) << "4 falls to 3";
    EXPECT_EQ(counts[1], 0u);
    EXPECT_EQ(counts[3], 0u) << "the counter is spent";
    EXPECT_EQ(counts[2], 2u) << "and to 1";
    counter = 1;
    const auto last = car.step();
    ASSERT_EQ(last.size(), 0u) << "1 falls to 0: even";
    counter = 2;
    const auto at1 = car.step();
    ASSERT_EQ(at1.size(), 2u);
    // The pipe lies 2 behind the car's origin, and the car stands at z 5, which gives z 3.
    expectVec(at1[0].position, enVector3{0.3f, 0.2f, 3.0f}, "pipe 1 in world space");
    EXPECT_EQ(at1[0].countMax, 100.0f);
    EXPECT_EQ(at1[0].deathRadius, 20.0f);
    EXPECT_EQ(at1[0].intensity, 0.5f);

    // The car now has a name no descriptor was added for. The counter goes from 6 to 0 in one step
    // instead of to 5, so no puffs are left waiting for a later descriptor.
    gaRaceData::instance().setCarName(0, enString("nodescriptor"));
    counter = 6;
    EXPECT_TRUE(car.step().empty());
    EXPECT_EQ(counter, 0) << "no descriptor: the counter is dropped";
}

TEST(gaVehicleParticleAI, ANonFinitePipeOrVelocityReachesNoRequest) {
    Car car;
    // Only the first pipe is not a number. The counter falls from 2 to 1, an odd value, so the
    // second pipe still puffs and the count is 1 instead of 2.
    Scene::addDescriptor(0, "samplecar", {NAN, 0, 0}, {0.3f, 0.2f, -2.0f}, {0, 0, 0});
    Scene::warmUp(car.ai, car.egg);
    car.record().block.gearChangeCounter = 2;
    const auto got = car.step();
    EXPECT_EQ(Scene::count(got, P::kPipeSmoke), 1);
    // The surfaces keep their default here, so the wheels can make requests as well as the pipes.
    // Whatever is left on the car must have finite positions and velocities; a step that leaves
    // nothing passes too.
    car.record().block.velocity = {NAN, 0, 0};
    for (const enParticleRequest& r : car.step())
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(r.velocity[k]) && std::isfinite(r.position[k]));
}
