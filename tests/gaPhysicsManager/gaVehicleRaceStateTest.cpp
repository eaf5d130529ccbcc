// Descriptor keys by car and by model, the race-state stage that holds, revs and stops a car, and the race
// progress record with its defaults, its file form and a damaged time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/enBroker.h"
#include "engine/core/enXmlNode.h"
#include "engine/physics/enPhysicsMath.h"
#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaProgressRaceXmlData.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleDescriptorKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "gaPhysicsManager/gaVehicleRaceState.h"
#include "tests/support/gaVehicleScenario.h"

namespace {
// The broker is one instance for the whole process, so a state written here stays for later tests.
// The tests below therefore write 0 when they end.
void setRaceState(int32_t s) { enBroker::instance().setInt(enName("Race/Car0/RaceState"), s); }
}  // namespace

TEST(gaVehicleKeys, ModelDescriptorsTakeTheXboxSuffixInHandlingModeZero) {
    EXPECT_STREQ(carVehicleKey(3).c_str(), "Vehicles/Car3");
    EXPECT_STREQ(vehicleKeyByName("M").c_str(), "Vehicles/M");
    enBroker& broker = enBroker::instance();
    broker.setBool(enName("Race/AttractMode"), false);
    // The two descriptors differ in mass, 2500 against the default 1500, so the mass that arrives
    // tells which key was read.
    gaVehicleParams heavy = gaVehicleParams::makeDefault("M");
    heavy.TotalMass = 2500.0f;
    // Storing takes the suffix as part of the name given, whereas applying is asked for plain "M"
    // and picks the suffix from the handling mode.
    storeVehicleDescriptorByName("M_Xbox", heavy);
    storeVehicleDescriptorByName("M", gaVehicleParams::makeDefault("M"));
    struct Row {
        const char* what;
        int32_t handling;
        bool attract;
        float mass;
    } rows[] = {
        {"handling 0: Vehicles/M_Xbox", 0, false, 2500.0f},
        {"handling 2: Vehicles/M", 2, false, 1500.0f},
        {"attract mode counts as handling 0", 2, true, 2500.0f},
    };
    for (const Row& r : rows) {
        broker.setInt(enName("Settings/Handling"), r.handling);
        broker.setBool(enName("Race/AttractMode"), r.attract);
        // A fresh set in each round keeps the mass of the round before from satisfying the check.
        gaVehicleParams p;
        ASSERT_TRUE(applyVehicleDescriptorByName("M", p)) << r.what;
        EXPECT_FLOAT_EQ(p.TotalMass, r.mass) << r.what;
    }
    // Both settings are put back, since the broker keeps them beyond this test.
    broker.setBool(enName("Race/AttractMode"), false);
    broker.setInt(enName("Settings/Handling"), 0);
    gaVehicleParams untouched;
    // Lookups by name and by number both answer false when the key holds no descriptor, and leave
    // the caller's set as it was; an empty set has mass 0.
    EXPECT_FALSE(applyVehicleDescriptorByName("NoSuchCar", untouched));
    EXPECT_FALSE(applyCarVehicleDescriptor(99, untouched));
    EXPECT_EQ(untouched.TotalMass, 0.0f) << "unchanged";
    storeCarVehicleDescriptor(9, gaVehicleParams::makeDefault("Default"));
    EXPECT_EQ(broker.value(enName("Vehicles/Car9")).scope(), 0) << "a race car's descriptor outlives the scene";
}

// The countdown forces the gearbox to manual, so the stage has to remember the flag from before
// and restore it when racing starts. The manual row catches a stage that would simply switch
// automatic on.
TEST(gaVehicleRaceState, HeldCountdownAndRacingGiveTheGearboxItsFlagBack) {
    struct Row {
        const char* what;
        bool automatic;
    } rows[] = {{"automatic before the grid", true}, {"manual before the grid", false}};
    for (const Row& r : rows) {
        // A new scenario for each row keeps the flag remembered for one car from reaching the
        // next.
        gaVehicleScenario s;
        s.run(10);
        gaVehicle& car = s.car();
        car.drivetrain->automatic = r.automatic;
        setRaceState(gaVehicleRaceState::HELD);
        // Driving is requested while the car is held, so the throttle of 0 and the brake of 1 show
        // that the race state overrides the request.
        s.drive(1.0f, 0.0f);
        s.tick();
        EXPECT_EQ(car.controlState->brake, 1.0f) << r.what << ": held on the grid";
        EXPECT_EQ(car.controlState->throttle, 0.0f);
        setRaceState(gaVehicleRaceState::COUNTDOWN);
        s.tick();
        EXPECT_TRUE(car.body().inactive) << r.what << ": the car stands through the countdown";
        // Body and drivetrain have separate inactive flags; stopping both would leave the engine
        // unable to rev before the start.
        EXPECT_FALSE(car.drivetrain->inactive) << "its engine runs on";
        EXPECT_FALSE(car.drivetrain->automatic);
        setRaceState(gaVehicleRaceState::RACING);
        s.tick();
        EXPECT_EQ(car.drivetrain->automatic, r.automatic) << r.what;
        EXPECT_FALSE(car.body().inactive) << r.what << ": racing wakes it";
    }
    setRaceState(0);
}

TEST(gaVehicleRaceState, AFinishedCarSleepsAtTheNextHundredthFrameBelowItsStopSpeed) {
    gaVehicleScenario s;
    s.run(5);
    gaVehicle& car = s.car();
    gaVehicleRaceState& stage = *car.controlState->raceState;
    setRaceState(gaVehicleRaceState::FINISHED);
    // Rolling at 0.5 m/s: the brake of a finished car is on, the stop speed is 1.0.
    int sleptAt = -1;
    // Any 100 ticks in a row contain one whose count is a multiple of 100, so 120 are enough
    // wherever the count stands. The loop ends at the first sleep.
    for (int t = 0; t < 120 && sleptAt < 0; ++t) {
        enRigidBody& b = car.body();
        // The speed is written again before each tick because the brake would otherwise change it.
        // It stays at 0.5, below the stop speed, so the frame count alone decides when the car
        // sleeps.
        b.linearMomentum = b.forwardAxis * (0.5f * b.mass);
        b.updateDerived();
        s.tick();
        EXPECT_FLOAT_EQ(car.controlState->brake, 0.7f);
        // The stage's own count is recorded rather than t, because the ticks run before the loop
        // may already be in it.
        if (b.inactive) sleptAt = stage.frameCount;
    }
    EXPECT_EQ(sleptAt % 100, 0) << "at a frame whose count is a multiple of 100";
    // A count of 0 would also pass the remainder check above, so it is excluded here. A car that
    // stayed awake leaves -1, whose remainder is -1, and fails both.
    EXPECT_GT(sleptAt, 0);
    setRaceState(0);
}

// However many ticks the start took (a start camera that runs longer in one run), a finished car goes to
// sleep the same number of ticks after the release.
TEST(gaVehicleRaceState, AFinishedCarSleepsAtTheSameTickAfterTheReleaseWhateverTheStartTook) {
    int sleptAfter[2] = {-1, -1};
    for (int run = 0; run < 2; ++run) {
        gaVehicleScenario s;
        gaVehicle& car = s.car();
        setRaceState(gaVehicleRaceState::HELD);
        // The first run is held for 5 ticks and the second for 42. If the count simply ran on from
        // the start, the hundredth frame would fall 37 ticks apart in the two runs.
        s.run(5 + 37 * run);
        setRaceState(gaVehicleRaceState::COUNTDOWN);
        s.run(10);
        setRaceState(gaVehicleRaceState::RACING);
        // From the release on, both runs take the same steps, 20 ticks of racing and then the
        // finish, so t can be compared between them.
        s.run(20);
        setRaceState(gaVehicleRaceState::FINISHED);
        for (int t = 0; t < 150 && sleptAfter[run] < 0; ++t) {
            enRigidBody& b = car.body();
            b.linearMomentum = b.forwardAxis * (0.5f * b.mass);
            b.updateDerived();
            s.tick();
            if (b.inactive) sleptAfter[run] = t;
        }
        setRaceState(0);
    }
    // Without this check two cars that never slept would both hold -1 and pass as equal.
    EXPECT_GE(sleptAfter[0], 0);
    EXPECT_EQ(sleptAfter[0], sleptAfter[1]);
}

TEST(gaProgressRaceXmlData, DefaultsFileFormAndADamagedTime) {
    gaProgressRaceXmlData fresh;
    EXPECT_EQ(fresh.raceRecordTime, 600.0f);
    EXPECT_EQ(fresh.lapRecordTime, 600.0f);
    EXPECT_EQ(fresh.bestPosition, 0);
    EXPECT_FALSE(fresh.locked);

    gaProgressRaceXmlData set;
    set.raceRecordTime = 312.5f;
    set.raceRecordPlayer = enName("Ann");
    set.lapRecordTime = 61.25f;
    set.lapRecordCar = enName("Falcon");
    set.bestPosition = 1;
    set.locked = true;
    // writeFields() returns a node the caller owns. The fields not set above, such as the race
    // record's car, are written too, which is why eight children are expected.
    std::unique_ptr<enXmlNode> node(set.writeFields());
    ASSERT_TRUE(node);
    const char* order[] = {"Race Record Time", "Race Record Player", "Race Record Car", "Lap Record Time",
                           "Lap Record Player", "Lap Record Car", "Best Position", "Locked"};
    int i = 0;
    for (const enXmlNode* c = node->firstChildNode(); c; c = c->nextSiblingNode(), ++i) {
        // This stops the loop before order[8] would be read, should the record write a ninth
        // field.
        ASSERT_LT(i, 8);
        EXPECT_STREQ(c->findAttribute(enName("N")), order[i]);
    }
    // The loop also ends early if fields are missing, so the total is checked as well as the
    // order.
    EXPECT_EQ(i, 8);
    gaProgressRaceXmlData back;
    back.readFields(node.get());
    EXPECT_EQ(back.raceRecordTime, 312.5f);
    EXPECT_EQ(back.raceRecordPlayer, enName("Ann"));
    EXPECT_EQ(back.lapRecordTime, 61.25f);
    EXPECT_EQ(back.lapRecordCar, enName("Falcon"));
    EXPECT_EQ(back.bestPosition, 1);
    EXPECT_TRUE(back.locked);
    std::unique_ptr<enXmlData> copy(set.clone());
    EXPECT_EQ(static_cast<gaProgressRaceXmlData*>(copy.get())->lapRecordTime, 61.25f);

    // A saved file whose race time is not a number: one line naming record and property; the rest loads.
    set.raceRecordTime = NAN;
    // reset() frees the first node and takes the one written with the NaN. Writing does not refuse
    // the value; reading it back does.
    node.reset(set.writeFields());
    gaProgressRaceXmlData damaged;
    // Capture starts after the writing, so the text holds what reading alone printed.
    testing::internal::CaptureStdout();
    damaged.readFields(node.get());
    const std::string out = testing::internal::GetCapturedStdout();
    // The record is fresh, so 600 is its own default and not a value left from an earlier read.
    EXPECT_EQ(damaged.raceRecordTime, 600.0f) << "the default stays";
    EXPECT_EQ(damaged.lapRecordTime, 61.25f);
    EXPECT_EQ(damaged.bestPosition, 1);
    EXPECT_NE(out.find("gaProgressRaceXmlData"), std::string::npos) << out;
    EXPECT_NE(out.find("Race Record Time"), std::string::npos) << out;
    // One line break means one message: the damaged field is reported once and the others add
    // nothing.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
}
