// The vehicle's worked cases, one row each: chassis mass and inertia, engine and curve values, differential
// splits, the gearbox, tyre locking and holding, tyre sets and surface ids, suspension, rest test, impact
// scrub, resets and force feedback.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/physics/enContact.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enSurfaceTypeParser.h"
#include "gaPhysicsManager/gaDifferential.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"
#include "gaPhysicsManager/gaTyreForces.h"
#include "gaPhysicsManager/gaTyreLibrary.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"
#include "gaPhysicsManager/gaVehicleMath.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "game/control/gaCarControls.h"
#include "tests/support/gaVehicleScenario.h"

namespace {
// The broker is one shared instance, so a setting written by one test is still there for the next.
// Tests that change handling, attract mode, the countdown or the surface table put them back
// before they end.
enBroker& broker() { return enBroker::instance(); }

// Every test of this program sees the full surface table from the start: the id table is built once.
struct SurfaceTableFirst : ::testing::Environment {
    // googletest calls this once, before the first test runs, so whichever test or filter comes
    // first finds the surface table already loaded.
    void SetUp() override { gaVehicleScenario::loadSurfaceTable(); }
};
// The initialiser registers the environment during static initialisation, before the tests start.
// googletest takes ownership of the object, so nothing here may delete it, and the variable itself
// exists only to make the call happen.
const auto* const kSurfaceTableFirst = ::testing::AddGlobalTestEnvironment(new SurfaceTableFirst);

// A car of its own, with its output record, on no ground at all.
struct LoneCar {
    // The car is handed the address of the name member. The name is declared before the car, so it
    // is built first and destroyed last; swapping the two declarations would leave the car with a
    // pointer to a dead name. As car number 3, its broker keys read "Car3", not "CarW".
    explicit LoneCar(const gaVehicleParams& p = gaVehicleParams::makeDefault("Default")) : name("CarW") {
        car = std::make_unique<gaVehicle>(3, &name, p);
        gaVehicleDynamics::registerParts(*car);
        car->ensureOutputRecord();
        car->bindOutputRecord();
    }
    gaDrivetrain& drivetrain() { return *car->drivetrain; }
    /// The chassis moving along its forward axis at v.
    void setForwardSpeed(float v) {
        enRigidBody& b = car->body();
        // Speed is set through the momentum, v times mass along the forward axis, and
        // updateDerived then works out the velocity from it. At 20 m/s the default 1100 kg car
        // gets a momentum of 22000.
        b.linearMomentum = b.forwardAxis * (v * b.mass);
        b.updateDerived();
    }
    // One gearbox run. With no arguments it is an idle run with no buttons and no pedals, which
    // the tests repeat to let waiting times pass. The third argument of runGearbox is held at
    // false throughout.
    void gearbox(bool up = false, bool down = false, bool reverse = false, float throttle = 0.0f, float brake = 0.0f) {
        drivetrain().runGearbox(up, down, false, reverse, throttle, brake);
    }
    enName name;
    std::unique_ptr<gaVehicle> car;
};

gaTyreParams tyreWith(float mu, float scale, float stiffness) {
    // Value initialisation zeroes the record, so every field not assigned below is 0 rather than
    // leftover memory.
    gaTyreParams t{};
    // Front, rear and drift values are the same, so the result of a row does not depend on which
    // of the three sets the force law picks for that wheel.
    t.FrontPeakMu = t.RearPeakMu = t.DriftPeakMu = mu;
    t.FrontScaleFactor = t.RearScaleFactor = t.DriftScaleFactor = scale;
    t.FrontCorneringCoeff = 0.5f;
    t.FrontCorneringCoeffGradient = 0.5f;
    t.DriftCorneringCoeff = 0.5f;
    t.DriftCorneringCoeffGradient = 0.5f;
    t.FrontLongitudinalStiffness = t.RearLongitudinalStiffness = t.DriftLongitudinalStiffness = stiffness;
    return t;
}

// Puts a wheel on flat ground under load with a point velocity, and gives it a tyre record.
void standWheel(gaVehicleWheel& w, const gaTyreParams& tyre, float load, const enVector3& pointVelocity) {
    // The record is copied into the wheel's own array and the tyre pointer is aimed at that copy.
    // The caller's record may therefore go out of scope, but the pointer is good only as long as
    // the wheel itself.
    w.tyres[0] = tyre;
    w.tyre = &w.tyres[0];
    // The grip has to match the peak value of the wheel's own end of the car, so it is chosen by
    // the front flag.
    w.surfaceGrip = w.front ? tyre.FrontPeakMu : tyre.RearPeakMu;
    w.contactNormal = {0, 1, 0};
    w.tyreLoad = load;
    w.pointVelocity = pointVelocity;
    w.toeSteerAngle = 0.0f;
}
}  // namespace

TEST(gaVehicleWorkedCases, ChassisMassAndInertia) {
    const gaVehicleParams def = gaVehicleParams::makeDefault("Default");
    EXPECT_EQ(gaVehicleChassis::chassisMass(&def), 1100.0f);
    // Null parameters are a permitted input and give a mass of 0 instead of a crash.
    EXPECT_EQ(gaVehicleChassis::chassisMass(nullptr), 0.0f);
    // Gyration row: mass times radius squared, so 1100 x 1.1 x 1.1 = 1331 about y and 1100 x 0.7 x
    // 0.7 = 539 about z. Box row: mass / 12 times the sum of the two squared sides across the
    // axis, so about x it is 1100 / 12 x (4.5 x 4.5 + 1.5 x 1.5) = 2062.5. The length of 4.5
    // therefore lies along z, the width of 2.0 along x and the height of 1.5 along y.
    struct Row {
        const char* what;
        bool cuboid;
        enVector3 expected;
        float tolerance;
    } rows[] = {
        {"radii of gyration 1.0, 1.1, 0.7", false, {1100.0f, 1331.0f, 539.0f}, 0.01f},
        {"a solid box 4.5 x 2.0 x 1.5", true, {2062.5f, 2222.9167f, 572.9167f}, 0.01f},
    };
    for (const Row& r : rows) {
        gaVehicleParams p = def;
        p.UseCuboidMOI = r.cuboid;
        LoneCar lone(p);
        // Elements 0, 4 and 8 are the diagonal of the 3 x 3 matrix, the moments about x, y and z.
        const enMatrix33& i = lone.car->body().bodyInertia;
        EXPECT_NEAR(i.m[0], r.expected.x, r.tolerance) << r.what;
        EXPECT_NEAR(i.m[4], r.expected.y, r.tolerance) << r.what;
        EXPECT_NEAR(i.m[8], r.expected.z, r.tolerance) << r.what;
        // For a diagonal tensor the inverse is simply one over each moment, so this catches an
        // inverse that was not refreshed after the inertia changed.
        EXPECT_FLOAT_EQ(lone.car->body().bodyInverseInertia.m[4], 1.0f / r.expected.y) << r.what;
        EXPECT_EQ(lone.car->body().gravity, 11.81f) << r.what;
        EXPECT_EQ(lone.car->body().centreOfMassOffset.y, 0.25f) << r.what;
    }
}

TEST(gaVehicleWorkedCases, PlacedCarIsAtRestAwakeAndInFirstGear) {
    LoneCar lone;
    gaVehicle& car = *lone.car;
    // The car is first given values that a freshly placed car must not have: asleep, moving, in a
    // high gear and with a spinning wheel. Without them the checks below could pass on values left
    // by construction.
    car.body().restCounter = 7;
    car.body().inactive = true;
    lone.setForwardSpeed(12.0f);
    car.drivetrain->gear = 5;
    car.wheels[2]->angularVelocity = 30.0f;
    enMatrix44 m = enMatrix44::identity();
    // The translation sits in row 3 of the matrix, so these are x, y and z of the new position.
    m.m[3][0] = 4.0f, m.m[3][1] = 2.0f, m.m[3][2] = -9.0f;
    car.placeAt(m);
    EXPECT_EQ(car.body().position.x, 4.0f);
    EXPECT_EQ(car.body().position.z, -9.0f);
    EXPECT_EQ(enLength(car.body().velocity), 0.0f);
    EXPECT_FALSE(car.body().inactive);
    // The wheels have an inactive flag of their own, apart from the chassis body's; both must be
    // off for the car to react after it is placed.
    EXPECT_FALSE(car.wheels[2]->inactive);
    EXPECT_EQ(car.body().restCounter, 0);
    EXPECT_EQ(car.drivetrain->gear, gaDrivetrain::FIRST);
    EXPECT_EQ(car.wheels[2]->angularVelocity, 0.0f);
}

TEST(gaVehicleWorkedCases, EngineValues) {
    LoneCar lone;
    gaDrivetrain& d = lone.drivetrain();
    EXPECT_NEAR(d.maxSpeed, 733.0377f, 0.0005f);
    EXPECT_NEAR(d.torqueCurve.value(0.5f), 0.971429f, 1e-6f);
    // Third row traced: at half the maximum speed the curve gives 0.971429, so the drive is 400 x
    // 0.971429 = 388.57. Damping takes 0.15 x 366.52 = 54.98, which leaves about 333.59. In the
    // first row 733.05 lies just above the maximum of 733.0377, so the drive part is gone and only
    // -109.96 remains.
    struct Row {
        const char* what;
        float engineSpeed, throttle, expected;
    } rows[] = {
        {"at the rev limit only damping remains", 733.05f, 1.0f, -0.15f * 733.05f},
        {"released throttle damps with the lift-off value", 100.0f, 0.0f, -0.3f * 100.0f},
        {"half way up the curve at full throttle", 0.5f * 733.0377f, 1.0f, 400.0f * 0.971429f - 0.15f * 366.51885f},
    };
    for (const Row& r : rows) {
        d.angularVelocity = r.engineSpeed;
        EXPECT_NEAR(d.torqueAt(r.throttle), r.expected, 0.05f) << r.what;
    }
    // A peak torque out of range is ignored, not clamped: after 2500 and after -1 the old value of
    // 400 stands. A value within range, such as 650, replaces it.
    d.setPeakTorque(2500.0f);
    EXPECT_EQ(d.peakTorque, 400.0f);
    d.setPeakTorque(-1.0f);
    EXPECT_EQ(d.peakTorque, 400.0f);
    d.setPeakTorque(650.0f);
    EXPECT_EQ(d.peakTorque, 650.0f);
}

TEST(gaVehicleWorkedCases, DifferentialSplits) {
    // The larger friction limit gets the smaller share, and the bias caps how uneven the split may
    // be. With limits 900 and 100 the ratio is 9; a bias of 10 lets it through, giving 100 / 1000
    // = 0.1 and 0.9. A bias of 2 cuts the ratio to 2, giving 1/3 and 2/3. Limits of 0 and 0 must
    // give halves, not the result of 0 / 0.
    struct Row {
        const char* what;
        float a, b, bias, shareA, shareB;
    } rows[] = {
        {"the wheel with more grip gets the smaller share", 900, 100, 10.0f, 0.1f, 0.9f},
        {"a bias of 1 always halves", 900, 100, 1.0f, 0.5f, 0.5f},
        {"a bias of 2 caps the ratio at 2 to 1", 900, 100, 2.0f, 1.0f / 3.0f, 2.0f / 3.0f},
        {"friction limits under 100 in all share equally", 60, 30, 1.0f, 0.5f, 0.5f},
        {"no grip at all shares equally", 0, 0, 2.0f, 0.5f, 0.5f},
    };
    for (const Row& r : rows) {
        float a, b;
        gaDifferential::splitShares(1.0f, r.a, r.b, r.bias, a, b);
        EXPECT_NEAR(a, r.shareA, 1e-6f) << r.what;
        EXPECT_NEAR(b, r.shareB, 1e-6f) << r.what;
    }
    // Two splits at once give each split's bits: equal shares, tiny shares, either side capped, none capped, a
    // bias of -1 and a non-finite limit.
    const float cases[][4] = {{1.0f, 900, 100, 10.0f},   {-50.0f, 100, 900, 2.0f}, {800.0f, 60, 30, 1.0f},
                              {1e-5f, 300, 200, 1.5f},   {-1e-5f, 150, 900, 2.0f}, {400.0f, 500, 520, 1.2f},
                              {250.0f, 0, 0, 2.0f},      {90.0f, 700, 100, -1.0f}, {60.0f, NAN, 300, 2.0f},
                              {-300.0f, 2000, 100, 1.0f}};
    // Results are compared as bit patterns because one case has a NaN limit. A NaN never equals
    // itself as a float, so a plain comparison could fail on identical results; the bits also tell
    // -0 from +0.
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    // Each of the ten cases is paired with every case, itself included, which makes 100 pairs.
    // Every case thus runs in both positions beside every neighbour, and a branch taken for one
    // half that disturbs the other shows up.
    for (const auto& first : cases)
        for (const auto& second : cases) {
            const float t[2] = {first[0], second[0]}, a[2] = {first[1], second[1]}, b[2] = {first[2], second[2]},
                        u[2] = {first[3], second[3]};
            float pairA[2], pairB[2];
            gaDifferential::splitSharePairs(t, a, b, u, pairA, pairB);
            for (int32_t k = 0; k < 2; ++k) {
                float shareA, shareB;
                gaDifferential::splitShares(t[k], a[k], b[k], u[k], shareA, shareB);
                EXPECT_EQ(bits(pairA[k]), bits(shareA)) << "t " << t[k] << ", a " << a[k] << ", b " << b[k];
                EXPECT_EQ(bits(pairB[k]), bits(shareB)) << "t " << t[k] << ", a " << a[k] << ", b " << b[k];
            }
        }
    // A bias of 0.5 is stored as its reciprocal, 1 / 0.5 = 2, while 3 is stored as it is.
    EXPECT_EQ(gaDifferential::storedBias(0.5f), 2.0f);
    EXPECT_EQ(gaDifferential::storedBias(3.0f), 3.0f);
    EXPECT_EQ(gaDifferential::driveModeFor(0), gaDifferential::ALL_WHEELS);
    EXPECT_EQ(gaDifferential::driveModeFor(1), gaDifferential::REAR_WHEELS);
    EXPECT_EQ(gaDifferential::driveModeFor(2), gaDifferential::FRONT_WHEELS);
}

TEST(gaVehicleWorkedCases, RearDriveSendsNoTorqueForward) {
    gaVehicleParams p = gaVehicleParams::makeDefault("Default");
    p.engine.DriveType = 1;
    LoneCar lone(p);
    gaVehicle& car = *lone.car;
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear. All of the 1000 goes to the rear and is
    // halved there, 500 a wheel.
    car.drivetrain->differential->run(1000.0f);
    EXPECT_EQ(car.wheels[0]->driveTorque, 0.0f);
    EXPECT_EQ(car.wheels[1]->driveTorque, 0.0f);
    EXPECT_EQ(car.wheels[2]->driveTorque, 500.0f);
    EXPECT_EQ(car.wheels[3]->driveTorque, 500.0f);
}

TEST(gaVehicleWorkedCases, EachDriveModeSplitsDriveBrakesAndHandbrakeByWheel) {
    // Friction limits of 0 share every split equally. Slopes 10 each; brakes 100 front, 50 rear, at a brake
    // bias of 0.75; spins +5, -5, 0 (counts as backwards), +3; handbrakes 20 on the rear wheels. A wheel's
    // brake share turns against its spin, as do its own brake (a free wheel) and its handbrake.
    const struct {
        int32_t mode;
        float drive[4], braking[4];
        const char* shows;
    } rows[] = {
        {gaDifferential::ALL_WHEELS, {147.5f, 372.5f, 317.5f, 202.5f}, {-112.5f, 112.5f, 57.5f, -57.5f},
         "1040 over four; brakes 300: 112.5 a front wheel, 37.5 a rear one"},
        {gaDifferential::REAR_WHEELS, {-127.5f, 147.5f, 542.5f, 477.5f}, {-37.5f, 37.5f, 32.5f, -32.5f},
         "1020 over the rear; the front wheels' own slope and brake; brakes 100"},
        {gaDifferential::FRONT_WHEELS, {435.0f, 585.0f, 105.0f, -85.0f}, {-75.0f, 75.0f, 45.0f, -45.0f},
         "1020 over the front; the rear wheels' own slope and brake; brakes 200"},
    };
    const float spins[4] = {5.0f, -5.0f, 0.0f, 3.0f};
    for (const auto& row : rows) {
        LoneCar lone;
        gaVehicle& car = *lone.car;
        car.notPlayerType2 = true;
        gaDifferential& d = *car.drivetrain->differential;
        d.driveMode = row.mode;
        // The mode and bias are written straight into the differential after construction, so the
        // rows do not depend on the default engine parameters.
        d.brakeBias = 0.75f;
        for (int32_t i = 0; i < 4; ++i) {
            gaVehicleWheel& w = *car.wheels[i];
            w.frictionLimit = 0.0f;
            w.slopeTorque = 10.0f;
            w.brakeTorque = i < 2 ? 100.0f : 50.0f;
            w.handbrakeTorque = i < 2 ? 0.0f : 20.0f;
            w.angularVelocity = spins[i];
        }
        d.run(1000.0f);
        for (int32_t i = 0; i < 4; ++i) {
            // Exact comparison works here because every amount is a multiple of one half, which a
            // float holds without rounding.
            EXPECT_EQ(car.wheels[i]->driveTorque, row.drive[i]) << row.shows << ", wheel " << i;
            EXPECT_EQ(car.wheels[i]->brakingTorque, row.braking[i]) << row.shows << ", wheel " << i;
        }
    }
}

TEST(gaVehicleWorkedCases, AutomaticGearboxFollowsSpeed) {
    // Gears are compared as raw indexes, and the starting gear is deliberately wrong in the first
    // two rows. Row one starts at 6 with low revs and must still come down to 3, so speed decides
    // and not the revs.
    struct Row {
        const char* what;
        float speed;
        int32_t gearBefore;
        float engineSpeed;
        int32_t gearAfter;
    } rows[] = {
        {"15 m/s is third gear whatever the revs", 15.0f, 6, 100.0f, 3},
        {"35 m/s is fifth gear", 35.0f, 2, 700.0f, 5},
        {"gear 6 of 7 positions never shifts up", 55.0f, 6, 740.0f, 6},
    };
    for (const Row& r : rows) {
        LoneCar lone;
        lone.setForwardSpeed(r.speed);
        // A new gearbox still has its first shift ahead of it. These runs get that over with, so
        // the gear forced in below is not overwritten by the start-up shift.
        for (int32_t i = 0; i < 20; ++i) lone.gearbox();  // past the wait and the first shift
        gaDrivetrain& d = lone.drivetrain();
        d.gear = r.gearBefore;
        for (int32_t i = 0; i < 20; ++i) {
            // The engine speed is written again before each run, so all 20 runs see the row's
            // value whatever the run before left there.
            d.angularVelocity = r.engineSpeed;
            lone.gearbox();
        }
        EXPECT_EQ(d.gear, r.gearAfter) << r.what;
    }
}

TEST(gaVehicleWorkedCases, AutomaticGearboxCutsThrottleUntilItsFirstShift) {
    LoneCar lone;
    gaDrivetrain& d = lone.drivetrain();
    // The order matters: this evaluation has to come before any gearbox run, while the first shift
    // is still open. Full throttle then yields exactly 0 torque; one gearbox run completes the
    // shift and the same call yields torque.
    d.evaluate(1.0f);
    EXPECT_EQ(d.engineTorque, 0.0f);
    lone.gearbox();
    EXPECT_TRUE(d.shiftComplete);
    d.evaluate(1.0f);
    EXPECT_GT(d.engineTorque, 0.0f);
}

TEST(gaVehicleWorkedCases, ManualGearUpTwiceWithinFifteenTicksShiftsOnce) {
    gaVehicleParams p = gaVehicleParams::makeDefault("Default");
    p.engine.AutoGears = false;
    LoneCar lone(p);
    gaDrivetrain& d = lone.drivetrain();
    // These idle runs use up the waiting time, so the press below is accepted at once. Without
    // them a missing shift could not be told from a refused one.
    for (int32_t i = 0; i < 20; ++i) lone.gearbox();
    ASSERT_EQ(d.gear, gaDrivetrain::FIRST);
    // A manual shift passes through neutral: the press drops the gear to NEUTRAL in the same run,
    // and the target gear follows only when the clutch time has run out.
    lone.gearbox(true);
    EXPECT_EQ(d.gear, gaDrivetrain::NEUTRAL);
    EXPECT_EQ(lone.car->output->block.gearChangeCounter, 10);
    d.evaluate(1.0f);
    EXPECT_GT(d.engineTorque, 0.0f) << "a manual shift does not cut the throttle";
    // Runs that begin or end in neutral: the press's own run and those until the shift completes.
    int32_t neutralRuns = 1;
    for (int32_t i = 0; i < 5; ++i) {
        // The state before the run is noted because the run that completes the shift begins in
        // neutral and ends in gear. Looking only at the gear afterwards would miss that run and
        // count one too few.
        const bool before = d.gear == gaDrivetrain::NEUTRAL;
        lone.gearbox(i == 3);  // the second press, within 15 ticks
        if (before || d.gear == gaDrivetrain::NEUTRAL) ++neutralRuns;
    }
    // The count is the press's own run plus one for each run of the clutch time. Had the second
    // press been accepted, the gear would have gone back to neutral or ended above 3.
    EXPECT_EQ(neutralRuns, d.clutchSwitchTime + 1);
    EXPECT_EQ(d.gear, 3);
}

TEST(gaVehicleWorkedCases, ReverseWaitsForTheBrakeToBeReleased) {
    LoneCar lone;
    gaDrivetrain& d = lone.drivetrain();
    // One idle run first completes the start-up shift, so the refusal that follows is down to the
    // brake alone.
    lone.gearbox();
    lone.gearbox(false, false, true, 0.0f, 0.5f);
    EXPECT_NE(d.gear, gaDrivetrain::REVERSE);
    // The brake need not be fully released: 0.5 blocks reverse and 0.05 lets it in, so the limit
    // lies between the two.
    lone.gearbox(false, false, true, 0.0f, 0.05f);
    EXPECT_EQ(d.gear, gaDrivetrain::REVERSE);
    // With the reverse request gone, throttle alone takes the car from REVERSE to FIRST.
    lone.gearbox(false, false, false, 0.5f, 0.0f);
    EXPECT_EQ(d.gear, gaDrivetrain::FIRST);
}

TEST(gaVehicleWorkedCases, TyreSpinAndHold) {
    LoneCar lone;
    gaVehicle& car = *lone.car;
    const gaTyreParams tyre = tyreWith(1.0f, 1.0f, 300000.0f);
    // Locking compares the braking torque with 100 times the spin: 150 exceeds 100 x 1.4 = 140 and
    // locks, but not 100 x 1.6 = 160. Holding gives 275 x 2.4525 = 674.4375, always against the
    // creep, so the sign flips with vx. NAN marks a force that is not checked; it has to be tested
    // with isnan, since it equals nothing.
    struct Row {
        const char* what;
        int32_t wheel;
        float braking, spin, vx;
        bool locked;
        float expectedFx;  // NAN: not checked
        float load = 6495.5f;
    } rows[] = {
        {"a brake over 100 x the spin locks the wheel", 0, 150.0f, 1.4f, 5.0f, true, NAN},
        {"a brake under 100 x the spin does not", 0, 150.0f, 1.6f, 5.0f, false, NAN},
        {"a creeping rear wheel on the level is held by trunc(275) x 2.4525", 2, 0.0f, 0.0f, 0.005f, false, -674.4375f},
        {"creeping backwards it is held the other way", 2, 0.0f, 0.0f, -0.005f, false, 674.4375f},
        {"a wheel that carries nothing neither holds nor pushes", 0, 0.0f, 0.0f, 0.005f, false, 0.0f, 0.0f},
    };
    for (const Row& r : rows) {
        // All rows share one car, so every input the tyre law reads from the wheel is written
        // again here; otherwise a row would inherit the spin or torque of the one before.
        gaVehicleWheel& w = *car.wheels[r.wheel];
        standWheel(w, tyre, r.load, {0.0f, 0.0f, r.vx});
        w.brakingTorque = r.braking;
        w.driveTorque = 0.0f;
        w.angularVelocity = r.spin;
        w.differentialTorque = 0.0f;
        w.frictionLimit = 6495.5f;
        gaTyreForces::normalWheel(car, w, 1.0f / 60.0f);
        if (r.locked) {
            // A locked wheel must be at exactly 0, not merely slow, and its acceleration must be
            // cleared too, or the next step would set it turning again.
            EXPECT_EQ(w.angularVelocity, 0.0f) << r.what;
            EXPECT_EQ(w.angularAcceleration, 0.0f) << r.what;
        } else if (std::isnan(r.expectedFx)) {
            EXPECT_NE(w.angularAcceleration, 0.0f) << r.what;
        }
        if (!std::isnan(r.expectedFx)) {
            EXPECT_FLOAT_EQ(w.longitudinalForce.z, r.expectedFx) << r.what;
        }
    }
}

TEST(gaVehicleWorkedCases, ForceScaleAndLoadRatio) {
    // Sliding hard so that both scale factors saturate the law: the force is then proportional to the scale.
    const gaTyreParams tyre = tyreWith(1.0f, 0.8f, 300000.0f);
    float fx[2];
    // Each pass builds a new car, so the two forces differ only by the player type: 0 in the first
    // pass, 2 in the second.
    for (int32_t pt = 0; pt < 2; ++pt) {
        LoneCar lone;
        lone.car->PlayerType = pt == 0 ? 0 : 2;
        gaVehicleWheel& w = *lone.car->wheels[0];
        standWheel(w, tyre, 6000.0f, {0.0f, 0.0f, 20.0f});
        w.angularVelocity = 60.0f;
        gaTyreForces::normalWheel(*lone.car, w, 1.0f / 60.0f);
        fx[pt] = w.longitudinalForce.z;
    }
    // Dividing the forces cancels load, friction and slip, which leaves the ratio of the scale
    // factors: 0.8 x 1.2 against 0.8.
    EXPECT_NEAR(fx[1] / fx[0], 1.2f, 1e-5f) << "player type 2 takes 1.2 times the scale factor";

    struct Row {
        const char* what;
        float ratio;
        bool force;
    } rows[] = {{"load ratio 0.01 gives no force", 0.01f, false}, {"load ratio 0.02 does", 0.02f, true}};
    for (const Row& r : rows) {
        LoneCar lone;
        gaVehicleWheel& w = *lone.car->wheels[2];
        // The weight share is the wheel's unsprung mass plus its part of the sprung mass, times
        // gravity. Setting the load to ratio times this makes the load ratio come out at the row's
        // number. The rows show the cut-off lies above 0.01 and no higher than 0.02.
        const float weight = (w.unsprungMass + w.sprungShare) * lone.car->body().gravity;
        standWheel(w, tyre, r.ratio * weight, {0.5f, 0.0f, 10.0f});
        w.angularVelocity = 25.0f;
        gaTyreForces::handlingWheel(*lone.car, w, 1.0f / 60.0f, 2);
        EXPECT_EQ(enLength(w.longitudinalForce) + enLength(w.lateralForce) > 0.0f, r.force) << r.what;
    }

    gaVehicleParams weightless = gaVehicleParams::makeDefault("Default");
    // Zero gravity makes the weight share 0, and 3000 / 0 would be infinite. The forces must come
    // out finite, and the longitudinal one exactly 0.
    weightless.Gravity = 0.0f;
    LoneCar lone(weightless);
    gaVehicleWheel& w = *lone.car->wheels[2];
    standWheel(w, tyre, 3000.0f, {0.5f, 0.0f, 10.0f});
    w.angularVelocity = 25.0f;
    gaTyreForces::handlingWheel(*lone.car, w, 1.0f / 60.0f, 2);
    EXPECT_TRUE(enIsFinite(w.longitudinalForce) && enIsFinite(w.lateralForce));
    EXPECT_EQ(enLength(w.longitudinalForce), 0.0f) << "without gravity a wheel has no weight share to load against";
}

TEST(gaVehicleWorkedCases, TyreSetsAndSurfaceIds) {
    // The rows cover what overrides the handling setting: attract mode turns handling 3 back into
    // the Normal set, and era 6 gives RaceB even with handling 3. Eras 0 and 7 both fall back to
    // C1A.
    struct SetRow {
        int32_t era, number, handling;
        bool attract;
        const char* name;
    } sets[] = {
        {5, 1, 3, false, "C5B_DriftSim"}, {5, 1, 3, true, "C5B_Normal"},  {5, 1, 2, false, "C5B_DriftGrip"},
        {3, 2, 0, false, "C3C_Normal"},   {2, 2, 0, false, "C2A_Normal"}, {0, 0, 0, false, "C1A_Normal"},
        {7, 1, 0, false, "C1A_Normal"},   {6, 1, 3, false, "RaceB"},
    };
    for (const SetRow& r : sets) {
        broker().setInt(enName("Settings/Handling"), r.handling);
        broker().setBool(enName("Race/AttractMode"), r.attract);
        char name[32];
        gaTyreLibrary::setName(gaTyreLibrary::setIndexFor(r.era, r.number), gaTyreLibrary::currentHandlingMode(), name,
                               sizeof name);
        EXPECT_STREQ(name, r.name) << "era " << r.era << " number " << r.number;
    }
    // Both settings go back to their neutral values, because later tests read the same broker.
    broker().setBool(enName("Race/AttractMode"), false);
    broker().setInt(enName("Settings/Handling"), 0);

    enSurfaceTypeParser two;  // a settings profile that lists only tarmac and grass
    two.names[0] = "$surfacetype(tarmac)";
    two.names[1] = "$surfacetype(grass)";
    const gaSurfaceTypeIds ids(&two);
    int32_t unknown = 0;
    // Adding a bool counts 1 for each id that is -1. A surface the profile does not list keeps -1,
    // so with only tarmac and grass present 12 remain unknown.
    for (int32_t i = 0; i < gaSurfaceTypeIds::kCount; ++i) unknown += ids.byField(i) == -1;
    EXPECT_EQ(unknown, 12);
    EXPECT_EQ(ids.tarmac, 0);
    EXPECT_EQ(ids.grass, 1);
}

TEST(gaVehicleWorkedCases, SurfaceIdTableIsNeverRebuilt) {
    gaVehicleScenario::loadSurfaceTable();
    const int32_t water = gaSurfaceTypeIds::instance().water;
    EXPECT_EQ(water, 10) << "the Game profile's table";
    enSurfaceTypeParser other;  // another settings profile later, with water first
    other.names[0] = "$surfacetype(water)";
    // The broker is given a clone because the parser here is a local that ends with the test. The
    // new table has water at index 0, yet the id must stay 10, as the id table was built on first
    // use.
    enBroker::instance().setObject(enName("Surface/enSurfaceTypeParser"), other.clone());
    EXPECT_EQ(gaSurfaceTypeIds::instance().water, water);
    // The id table did not change, but the broker's parser did, so the full table is loaded again
    // for the tests that follow.
    gaVehicleScenario::loadSurfaceTable();
}

TEST(gaVehicleWorkedCases, TyreLibraryReleaseReadsTheHandlingModeAgain) {
    gaVehicleScenario::loadSurfaceTable();
    ASSERT_TRUE(gaVehicleScenario::loadDataProfile("data/pc/config/tyres.xml", "tyres"));
    broker().setInt(enName("Settings/Handling"), 0);
    // Releasing first makes the next instance() call build the library with handling mode 0,
    // whatever an earlier test left behind. The value is then copied into a float, as a reference
    // into the library would not outlive the next release.
    gaTyreLibrary::release();
    const float normal = gaTyreLibrary::instance().setFor(5, 0)[0].RearPeakMu;
    broker().setInt(enName("Settings/Handling"), 3);
    EXPECT_EQ(gaTyreLibrary::instance().setFor(5, 0)[0].RearPeakMu, normal) << "built once, kept until released";
    gaTyreLibrary::release();
    EXPECT_EQ(gaTyreLibrary::instance().handlingMode, 3);
    // Mode 3 takes effect only now, after the release: changing the setting alone left the old
    // records in place.
    EXPECT_NE(gaTyreLibrary::instance().setFor(5, 0)[0].RearPeakMu, normal);
    broker().setInt(enName("Settings/Handling"), 0);
    // Rock, metal, rubber, hay and water carry no tyre records; sets without descriptors stay zero.
    const gaTyreLibrary::TyreSet& set = gaTyreLibrary::instance().setFor(5, 0);
    for (int32_t s :
         {gaSurfaceTypeIds::instance().rock, gaSurfaceTypeIds::instance().metal, gaSurfaceTypeIds::instance().rubber,
          gaSurfaceTypeIds::instance().hay, gaSurfaceTypeIds::instance().water})
        EXPECT_EQ(set[size_t(s)].FrontPeakMu, 0.0f) << s;
    EXPECT_GT(set[gaSurfaceTypeIds::instance().sands].FrontPeakMu, 0.0f);
    EXPECT_EQ(gaTyreLibrary::instance().setFor(1, 0)[0].FrontPeakMu, 0.0f);
    // The library in memory still holds mode 3 records although the setting is 0 again. Dropping
    // it makes the next user build from the current setting.
    gaTyreLibrary::release();
}

TEST(gaVehicleWorkedCases, WheelTyreRecordBySurface) {
    gaVehicleScenario::loadSurfaceTable();
    LoneCar lone;
    gaVehicleWheel& w = *lone.car->wheels[0];
    // Each record is stamped with its index plus one, so the value read back tells which record
    // was chosen: 1 means record 0. Surfaces -1, 14 and water all fall back to record 0, while
    // grass gets its own.
    for (size_t i = 0; i < w.tyres.size(); ++i) w.tyres[i].FrontPeakMu = float(i) + 1.0f;
    struct Row {
        int32_t surface;
        float expected;
    } rows[] = {{-1, 1.0f},
                {14, 1.0f},
                {gaSurfaceTypeIds::instance().water, 1.0f},
                {gaSurfaceTypeIds::instance().grass, float(gaSurfaceTypeIds::instance().grass) + 1.0f}};
    for (const Row& r : rows) EXPECT_EQ(w.tyreFor(r.surface).FrontPeakMu, r.expected) << r.surface;
}

TEST(gaVehicleWorkedCases, SuspensionAndSteer) {
    LoneCar lone;
    gaVehicle& car = *lone.car;
    gaVehicleWheel& a = *car.wheels[0];
    gaVehicleWheel& b = *car.wheels[1];
    struct Row {
        const char* what;
        float compressionA, compressionB;
        bool carries;
    } rows[] = {
        {"an axle past full droop carries nothing", -0.11f, -0.2f, false},
        {"one wheel past droop with its partner down still pulls", -0.11f, 0.0f, true},
        {"at zero compression the preload carries the share", 0.0f, 0.0f, true},
    };
    for (const Row& r : rows) {
        a.compression = r.compressionA;
        b.compression = r.compressionB;
        a.compressionRate = 0.0f;
        // The partner wheel is passed in because an axle is judged as a pair: with both wheels
        // past droop the force is 0, but at -0.11 with the partner at 0 there is still a force.
        a.updateSuspension(b);
        EXPECT_EQ(a.suspensionForce != 0.0f, r.carries) << r.what;
    }
    // This reads the state left by the last row, so that row has to stay last. P is a quarter of
    // the car's weight: 1100 x 11.81 / 4 = 3247.75, and twice that is 6495.5.
    EXPECT_FLOAT_EQ(a.tyreLoad, 6495.5f) << "2P at rest";

    gaVehicleParams p = gaVehicleParams::makeDefault("Default");
    p.rearAxle.ToeIn = 5.0f;
    LoneCar toed(p);
    // All four wheels get the same steering of 0.3, and the rear axle has toe-in as well. The rear
    // angle must still be exactly 0, and the front must show 0.3 with nothing added from the rear
    // toe.
    for (gaVehicleWheel* w : toed.car->wheels) {
        w->setInputs(0.3f, 0.0f, 0.0f);
        w->updateToeAndSteer();
    }
    EXPECT_EQ(toed.car->wheels[2]->toeSteerAngle, 0.0f) << "rear wheels never steer";
    EXPECT_EQ(toed.car->wheels[3]->toeSteerAngle, 0.0f);
    EXPECT_FLOAT_EQ(toed.car->wheels[0]->toeSteerAngle, 0.3f);
    EXPECT_GT(toed.car->wheels[1]->restCentre.x, 0.0f) << "wheel 1 sits at +x";
}

TEST(gaVehicleWorkedCases, RestTestAndImpactScrub) {
    // One contact record serves both halves of the test. The cars keep only a pointer to it, so it
    // is declared ahead of them and outlives each one.
    enContactSummary contact;
    // Rest takes a contact plus one of two conditions: no wheel within its droop, or throttle
    // applied while the car stands still. The second row has the contact and the wheels down but
    // no throttle, and must not rest.
    struct RestRow {
        const char* what;
        bool contact;
        float compression, throttle;
        bool rests;
    } rests[] = {
        {"no contact, no rest", false, 0.0f, 0.5f, false},
        {"standing with the throttle released never rests by the test", true, 0.0f, 0.0f, false},
        {"on its side (no wheel within its droop) it rests", true, -0.5f, 0.0f, true},
        {"standing with the throttle pushing nothing rests", true, 0.0f, 0.5f, true},
    };
    for (const RestRow& r : rests) {
        LoneCar lone;
        gaVehicle& car = *lone.car;
        car.chassis->contact = r.contact ? &contact : nullptr;
        for (gaVehicleWheel* w : car.wheels) w->compression = r.compression;
        car.controlState->throttle = r.throttle;
        EXPECT_EQ(gaVehicleDynamics::restTest(car), r.rests) << r.what;
    }

    // The kept fraction depends on the angle between the travel, here +z, and the contact normal.
    // The rows fit 0.925 + 0.075 x their dot product: -1 gives 0.85, 0 gives 0.925 and +1 gives 1.
    // Head-on, 20 m/s becomes 17 and a wheel spin of 40 becomes 34. The impact speed must go
    // beyond 2 m/s, so exactly -2 leaves everything as it was.
    struct ScrubRow {
        const char* what;
        float impactSpeed;
        enVector3 normal;
        float kept;
    } scrubs[] = {
        {"an impact of exactly 2 m/s does not scrub", -2.0f, {0, 0, -1}, 1.0f},
        {"head-on keeps 85 per cent", -5.0f, {0, 0, -1}, 0.85f},
        {"glancing along the travel keeps it all", -5.0f, {0, 0, 1}, 1.0f},
        {"side-on keeps 92.5 per cent", -5.0f, {1, 0, 0}, 0.925f},
    };
    for (const ScrubRow& r : scrubs) {
        LoneCar lone;
        gaVehicle& car = *lone.car;
        lone.setForwardSpeed(20.0f);
        car.body().savedVelocity = car.body().velocity;
        car.wheels[1]->angularVelocity = 40.0f;
        contact.impactNormalVelocity = r.impactSpeed;
        contact.impactNormal = r.normal;
        car.chassis->contact = &contact;
        gaVehicleDynamics::postStep(car);
        EXPECT_NEAR(car.body().velocity.z, 20.0f * r.kept, 1e-4f) << r.what;
        EXPECT_NEAR(car.wheels[1]->angularVelocity, 40.0f * r.kept, 1e-4f) << r.what;
        // The momentum must shrink with the velocity. The velocity is derived from the momentum,
        // so a scrub applied to the velocity alone would be lost at the next updateDerived.
        EXPECT_NEAR(car.body().linearMomentum.z, car.body().velocity.z * car.body().mass, 0.1f) << r.what;
    }
}

TEST(gaVehicleWorkedCases, ConstructionKeysAndNames) {
    // The pause flag is raised on purpose before the car is built, so that the check below proves
    // construction clears it.
    broker().setBool(enName("Controller/Pause"), true);
    LoneCar lone;
    gaVehicle& car = *lone.car;
    EXPECT_FALSE(broker().getBool(enName("Controller/Pause")));
    EXPECT_EQ(broker().getFloat(enName("ForceFeedback/Car3/VibrationFrequency")), 14.0f);
    EXPECT_EQ(car.burnoutCounter, 750);
    EXPECT_EQ(car.sideSign, 1) << "car 3 is odd";
    // The name has to outlive the car built from its address, so it is a named local and not a
    // temporary.
    const enName car0("Car0");
    gaVehicle even(0, &car0, gaVehicleParams::makeDefault("Default"));
    EXPECT_EQ(even.sideSign, -1);
    EXPECT_STREQ(gaVehicle::wheelEntityName(car0, 1).text(), "Car0/Wheel1");
    // The key is spelled "Axe", and the axle's transform is looked up under that same spelling, so
    // correcting it in one place only would break the link.
    EXPECT_STREQ(gaVehicle::axleEntityName(car0, 1).text(), "Car0/Axe1");
    EXPECT_STREQ(gaVehicle::springEntityName(car0, 1).text(), "Car0/Spring1");
    EXPECT_EQ(car.controlState->controls->minSteeringSpeed, 10.0f);
    EXPECT_EQ(car.controlState->controls->maxSteering, 0.6f);
    EXPECT_EQ(car.controlState->controls->controllerPresent, 1);
}

TEST(gaVehicleWorkedCases, OneResetPerPress) {
    gaVehicleScenario s;
    gaCarControls& c = s.controls();
    c.resetTransform = enMatrix44::identity();
    c.resetTransform.m[3][2] = 30.0f;
    // Placing the car at its rest height keeps the suspension from throwing it up or dropping it
    // in the tick that follows.
    c.resetTransform.m[3][1] = s.restHeight();
    int32_t placements = 0;
    for (int32_t tick = 0; tick < 12; ++tick) {
        // The byte is written anew each tick because the car clears it after reading; a held
        // button has to be imitated this way. Ticks 0 to 4 are the first press and 8 to 11 the
        // second, so two placements are expected and not nine.
        c.reset = tick < 5 || tick >= 8 ? 1 : 0;  // held for 5 ticks, released, pressed again
        // The car is pulled back to z = 0 before each tick, so a z above 29 afterwards can only
        // come from a reset to 30 in that same tick.
        s.car().body().position.z = 0.0f;
        s.tick();
        placements += s.car().body().position.z > 29.0f;
    }
    EXPECT_EQ(placements, 2);
    EXPECT_EQ(c.reset, 0) << "the car clears the reset byte after reading it";

    broker().setBool(enName("Controller/Pause"), true);
    // The loop ended with the button held. One tick with it released is needed first, or the next
    // press would count as the old one and the test would pass without the pause doing anything.
    c.reset = 0;
    s.tick();
    c.reset = 1;
    s.car().body().position.z = 0.0f;
    s.tick();
    EXPECT_LT(s.car().body().position.z, 29.0f) << "no reset while paused";
}

TEST(gaVehicleWorkedCases, NoVibrationAfter180IdleFrames) {
    gaVehicleScenario s;
    broker().setBool(enName("Race/CountdownFinished"), true);
    const enName strength("ForceFeedback/Car0/VibrationStrength");
    gaVehicleOutputData* out = s.car().output;
    ASSERT_NE(out, nullptr);
    // The idle limit is met exactly: after one active frame, 179 idle frames still vibrate and the
    // 180th is silent. It stays silent for 60 more, and a single active frame brings the vibration
    // back. Only the last frame of each row is checked.
    struct Frame {
        int32_t frames;
        bool active;
        bool vibrates;
    } frames[] = {{1, true, true}, {179, false, true}, {1, false, false}, {60, false, false}, {1, true, true}};
    for (const Frame& f : frames) {
        for (int32_t i = 0; i < f.frames; ++i) {
            s.controls().inputChanged = f.active ? 1 : 0;
            // Surface and speed are set again in every frame, so silence can only come from the
            // idle count and not from a car that has stopped or left the grass.
            out->wheels[0].surfaceIndex = out->wheels[1].surfaceIndex = 1;  // grass under the front
            s.car().body().velocity = {0.0f, 0.0f, 10.0f};
            s.car().readControls();
        }
        EXPECT_EQ(broker().getFloat(strength) > 0.0f, f.vibrates) << f.frames << (f.active ? " active" : " idle");
    }
    // With the countdown no longer finished, the strength drops to 0 on the next read of the
    // controls, even though the last frame was an active one.
    broker().setBool(enName("Race/CountdownFinished"), false);
    s.car().readControls();
    EXPECT_EQ(broker().getFloat(strength), 0.0f);
    EXPECT_EQ(broker().getFloat(enName("ForceFeedback/Car0/Stiffness")), 1.0f);
}

TEST(gaVehicleWorkedCases, ArctangentFollowsTheLibrary) {
    // The inputs take in both signs, zero, values on either side of 1 and a very large one, so
    // reductions of the argument are exercised as well as the core of the approximation.
    for (float x : {-40.0f, -3.0f, -1.0f, -0.5f, -0.2679f, -0.1f, 0.0f, 0.05f, 0.27f, 0.9f, 1.0f, 1.2f, 7.0f, 1e4f}) {
        EXPECT_NEAR(gaAtan(x), std::atan(x), 2e-6f) << x;
        EXPECT_NEAR(gaAtanOfRatio(x, 1.0f), gaAtan(x), 2e-6f) << x;
        // Scaling both parts by 3 leaves the ratio unchanged, so the angle must be too; this shows
        // the second argument is really divided by.
        EXPECT_NEAR(gaAtanOfRatio(x * 3.0f, 3.0f), gaAtan(x), 2e-6f) << x;
    }
}

TEST(gaVehicleWorkedCases, WheelAxleAndSpringTransforms) {
    gaVehicleScenario s;
    // The car is given 40 ticks to settle on its suspension, so the transforms compared below come
    // from a standing car.
    s.run(40);
    const gaVehicleWheel& w = *s.car().wheels[1];
    const float* wheel = broker().getMatrix(enName("Physics/Car0/Wheel1/Transform"));
    const float* spring = broker().getMatrix(enName("Physics/Car0/Spring1/Transform"));
    const float* axle = broker().getMatrix(enName("Physics/Car0/Axe1/Transform"));
    // The drawn travel is the compression along the world's up direction, held between full droop
    // and full bounce, so the wheel is never drawn beyond its stops.
    const float t = gaClamp(w.compression * s.car().body().upAxis.y, -w.maxDroop, w.maxBounce);
    // In the flat array, elements 12 to 14 are the translation, the same as row 3 of the matrix.
    EXPECT_NEAR(wheel[12], w.worldPosition.x, 1e-4f);
    EXPECT_NEAR(wheel[13], w.worldPosition.y + t, 1e-4f) << "the drawn wheel follows its travel";
    // Elements 4 to 6 are the spring's up axis, and its length is the scale. At no travel it is
    // 0.8 x 1.25 = 1; a compression of 0.08 gives 0.72 x 1.25 = 0.9, so the spring shortens as the
    // wheel rises.
    EXPECT_NEAR(std::sqrt(spring[4] * spring[4] + spring[5] * spring[5] + spring[6] * spring[6]), (0.8f - t) * 1.25f,
                1e-4f)
        << "the spring is scaled along its axis, 1 at no travel";
    EXPECT_GT(axle[0], 0.0f) << "wheel 1's axle points out to +x";
    EXPECT_NE(broker().getMatrix(enName("Physics/Car0/Transform"))[13], 0.0f) << "the chassis is published too";

    // While drawing, the wheel turns about its axle by the spin of the frame being drawn.
    gaVehicleWheel spun(true, true);
    spun.previousVisualAngle = 1.5707964f;
    // Zero spin and a fraction of 0 add no angle, so the result is the stored quarter turn alone.
    spun.angularVelocity = 0.0f;
    gaWheelTransformSource source(&spun);
    en3d part;
    part.transform = enMatrix44::identity();
    enMatrix44 out = enMatrix44::identity();
    source.interpolate(&part, 0.0f, enMatrix44::identity(), out);
    EXPECT_NEAR(out.m[1][2], 1.0f, 1e-5f) << "a quarter turn brings the up axis round to forward";
    enMatrix44 untouched = enMatrix44::identity();
    untouched.m[3][0] = 5.0f;
    source.interpolate(nullptr, 0.5f, enMatrix44::identity(), untouched);
    EXPECT_EQ(untouched.m[3][0], 5.0f) << "without a part the output stays";
}
