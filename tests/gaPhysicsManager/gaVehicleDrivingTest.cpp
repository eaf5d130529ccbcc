// The default car driven on the test ground: settling, full throttle through the gears, full braking, mirror
// steering, the pool, cars upside down and on their side, odd gearboxes, tyre records with holes, and the
// parameter sets that are refused, and the test ground's regions and probes. Two runs of one drive hash alike, to
// a pinned value.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/physics/enContact.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/physics/enSurfaceProbe.h"
#include "engine/physics/enSurfaceTypeParser.h"
#include "gaPhysicsManager/gaDifferential.h"
#include "gaPhysicsManager/gaDrivetrain.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"
#include "gaPhysicsManager/gaTyreForces.h"
#include "gaPhysicsManager/gaVehicleDynamics.h"
#include "gaPhysicsManager/gaWheelLanes.h"
#include "game/control/gaCarControls.h"
#include "tests/support/gaVehicleScenario.h"

namespace {
using P = gaScenarioPlaces;

// The angle is measured from +z towards +x: a forward axis of (0, 0, 1) gives 0 and one of (1, 0,
// 0) gives about 1.5708. It jumps from +pi to -pi when the car faces -z, so a difference of two
// headings holds only while the turn does not cross that direction.
float heading(const gaVehicle& car) { return std::atan2(car.body().forwardAxis.x, car.body().forwardAxis.z); }

// Full throttle along the straight until the forward speed reaches v (or the ticks run out).
void accelerateTo(gaVehicleScenario& s, float v, int32_t maxTicks = 900) {
    // The speed is tested before each tick, so a car already at v is left alone, and one that
    // passes v inside a tick stops a little above it. Running out of ticks is not reported; a
    // caller that depends on the speed has to check it, as the braking test does.
    for (int32_t i = 0; i < maxTicks && s.forwardSpeed() < v; ++i) {
        s.drive(1.0f, 0.0f);
        s.tick();
    }
}

// Settled on the straight, up to `speed` at full throttle, then one tick with these controls.
void rollOnTheStraight(gaVehicleScenario& s, float speed, float throttle, float brake, float steer, bool handbrake) {
    // Placing, settling and accelerating come first with the steering straight and the handbrake
    // untouched, so rows that differ only in their last controls reach that last tick in the same
    // state.
    s.placeCar(P::kStraightX, P::kStraightStartZ);
    s.run(30);
    accelerateTo(s, speed);
    // The handbrake goes on only after the run-up; set any earlier it would work against
    // accelerateTo.
    s.controls().setHandbrake(handbrake ? 1.0f : 0.0f);
    s.drive(throttle, brake, steer);
    // This one tick carries the chosen controls through the whole car, so the wheels hold
    // contacts, loads, torques and slips that belong to them when the caller starts copying
    // wheels.
    s.tick();
}

// The drive whose hash is pinned: away, a weave, a hard stop, reverse, a handbrake turn.
uint64_t scriptedDriveHash() {
    // A scenario of its own for every call, so the second run of the drive starts from a newly
    // built car and takes nothing over from the first.
    gaVehicleScenario s;
    s.placeCar(P::kStraightX, P::kStraightStartZ, 0.0f, 0.3f);
    // The timeline in ticks: 0 to 199 full throttle, 200 to 299 full brake, 300 to 339 the reverse
    // flag with both pedals at zero, 340 to 379 half brake, 380 to 419 handbrake with throttle 0.6
    // and steering 0.4. Moving any of these bounds changes the pinned hash.
    for (int32_t t = 0; t < 420; ++t) {
        gaCarControls& c = s.controls();
        // Reverse and handbrake are written on every tick, not just at the change, so each phase
        // ends by itself when its condition turns false.
        c.reverse = t >= 300 && t < 340;
        c.setHandbrake(t >= 380 ? 1.0f : 0.0f);
        // The weave starts at tick 101, with a steering of 0.1 * sin(10.1), about -0.063, and
        // swings between -0.1 and 0.1 with a period of roughly 63 ticks. Up to tick 100 the car
        // runs straight.
        if (t < 200)
            s.drive(1.0f, 0.0f, t > 100 ? 0.1f * std::sin(float(t) * 0.1f) : 0.0f);
        else if (t < 300)
            s.drive(0.0f, 1.0f);
        else if (t < 380)
            s.drive(0.0f, t < 340 ? 0.0f : 0.5f);
        else
            s.drive(0.6f, 0.0f, 0.4f);
        s.tick();
    }
    // Two broken runs could agree on a hash of values that are not numbers, so finiteness is
    // checked on its own. It has to be an EXPECT: the ASSERT macros return without a value, which
    // a function returning uint64_t cannot do.
    EXPECT_TRUE(s.finite());
    return s.hash();
}
}  // namespace

// The car is dropped, given 89 ticks to come to rest, and then has to stay at its rest pose for
// the 61 ticks from 90 to 150; one good tick on the way through a bounce would not pass.
TEST(gaVehicleDriving, SettlesFromThirtyCentimetresUp) {
    gaVehicleScenario s;
    s.placeCar(P::kAreaX, P::kAreaZ, 0.0f, 0.3f);
    for (int32_t tick = 1; tick <= 150; ++tick) {
        s.tick();
        // An ASSERT, so the test ends at the first tick that goes wrong instead of repeating the
        // failure for all the later ones.
        ASSERT_TRUE(s.finite()) << tick;
        if (tick < 90) continue;
        for (const gaVehicleWheel* w : s.car().wheels) {
            // Compression is counted from the rest pose, so a settled wheel reads about 0 whatever
            // the spring carries; the tolerance is 2 mm either way.
            EXPECT_NEAR(w->compression, 0.0f, 0.002f) << "tick " << tick;
            // The tolerance is 1 % of the expected load. All four wheels share one figure, so the
            // default car has to stand evenly front to rear and side to side, with 4 * 6495.5 =
            // 25982 on the ground altogether.
            EXPECT_NEAR(w->tyreLoad, 6495.5f, 64.955f) << "tick " << tick;
        }
    }
}

// The gear is predicted on every tick from the speed before it, which pins each change to the
// exact tick and not just the order of the gears.
TEST(gaVehicleDriving, FullThrottleTakesGearsTwoToSixAtTheirSpeeds) {
    gaVehicleScenario s;
    s.placeCar(P::kStraightX, P::kStraightStartZ);
    s.run(30);
    // Gear 2 is the first forward position: 0 is reverse and 1 neutral in the ratio lists used
    // further down. Starting the count here means pulling away is not counted as a change.
    int32_t lastGear = 2;
    int32_t changes = 0;
    // The run goes on to 42 m/s because sixth gear is expected only from 40 m/s; the tick limit
    // ends the loop if the car never gets there, and the gear checks after it then fail.
    for (int32_t tick = 0; tick < 900 && s.forwardSpeed() < 42.0f; ++tick) {
        const float before = s.forwardSpeed();  // what the gearbox sees this frame
        // A boundary speed belongs to the higher gear: 19.9 m/s expects gear 3 and exactly 20.0
        // m/s expects gear 4.
        const int32_t expected = before < 10.0f ? 2 : before < 20.0f ? 3 : before < 30.0f ? 4 : before < 40.0f ? 5 : 6;
        s.drive(1.0f, 0.0f);
        s.tick();
        const int32_t gear = s.car().drivetrain->gear;
        ASSERT_EQ(gear, expected) << "tick " << tick << " at " << before << " m/s";
        // Falling back a gear would show up as hunting around a threshold, which the total of
        // changes alone might not explain.
        ASSERT_GE(gear, lastGear);
        // The comparison adds 0 or 1, so the walk from gear 2 to gear 6 has to add up to exactly
        // four changes.
        changes += gear != lastGear;
        lastGear = gear;
    }
    EXPECT_EQ(lastGear, 6);
    EXPECT_EQ(changes, 4);
    // Nothing steers during the run, so the sideways position measures how far the car drifts on
    // its own.
    EXPECT_LT(std::fabs(s.car().body().position.x), 8.0f) << "still on the straight";
}

// The pedal stays fully down for all 240 ticks, so the test covers both the stopping and the
// holding: a brake that pushed the car backwards after the stop would fail the second part.
TEST(gaVehicleDriving, FullBrakeStopsWithinSixSecondsAndStaysStill) {
    gaVehicleScenario s;
    s.placeCar(P::kStraightX, P::kStraightStartZ);
    s.run(30);
    // The target lies 1 m/s above what the next line demands, and that line is what notices a
    // run-up that ran out of ticks.
    accelerateTo(s, 31.0f);
    ASSERT_GT(s.forwardSpeed(), 30.0f);
    // -1 means not stopped yet; afterwards it keeps the first tick under the limit.
    int32_t stopped = -1;
    for (int32_t tick = 0; tick < 240; ++tick) {
        s.drive(0.0f, 1.0f);
        s.tick();
        // The length of the whole velocity, not the forward speed, so sliding sideways or bobbing
        // on the springs also counts as moving.
        const float speed = enLength(s.car().body().velocity);
        if (stopped < 0 && speed < 0.1f) stopped = tick;
        // Once the car has stopped, every later tick is checked too, including the one that set
        // the mark.
        if (stopped >= 0) {
            EXPECT_LT(speed, 0.1f) << "tick " << tick;
        }
    }
    ASSERT_GE(stopped, 0);
    // With a stop no later than tick 180, at least the 59 ticks from 181 to 239 are left to show
    // that the car stays still.
    EXPECT_LE(stopped, 180);
}

// The same drive is done twice in separate scenarios with only the sign of the steering changed,
// so any difference in size between the two turns comes from a left-right asymmetry in the car or
// the ground.
TEST(gaVehicleDriving, SteeringEitherWayGivesMirrorHeadings) {
    float turned[2];
    for (int32_t side = 0; side < 2; ++side) {
        gaVehicleScenario s;
        s.placeCar(P::kAreaX, -45.0f);
        s.run(30);
        accelerateTo(s, 15.0f);
        // The turn is measured from the heading after the run-up, which takes out any small drift
        // picked up before the steering starts.
        const float start = heading(s.car());
        for (int32_t tick = 0; tick < 60; ++tick) {
            s.drive(0.3f, 0.0f, side == 0 ? 0.2f : -0.2f);
            s.tick();
            // An up axis with y above 0.9 leans less than about 26 degrees. A car that tipped over
            // would make the headings meaningless, so the test stops there.
            ASSERT_GT(s.car().body().upAxis.y, 0.9f) << "upright";
        }
        turned[side] = heading(s.car()) - start;
    }
    // Positive steering raises the heading, that is, it turns the car from +z towards +x. The
    // least turn of 0.5 rad keeps the mirror check from passing on two cars that hardly turned.
    EXPECT_GT(turned[0], 0.5f);
    // The tolerance is relative: if one side turns by 1.0 rad, the other has to turn by between
    // -0.98 and -1.02 rad.
    EXPECT_NEAR(-turned[1], turned[0], 0.02f * turned[0]);
}

// The wet row is paired with a dry one, so an immersion that is switched on everywhere, or whose
// cut polygon is left filled, fails as well.
TEST(gaVehicleDriving, PoolImmersesTheHull) {
    struct Row {
        const char* what;
        float x, z;
        bool wet;
    } rows[] = {
        {"in the pool", 0.5f * (P::kPoolX0 + P::kPoolX1), 0.5f * (P::kPoolZ0 + P::kPoolZ1), true},
        {"on the tarmac beside it", P::kAreaX, P::kAreaZ, false},
    };
    for (const Row& r : rows) {
        gaVehicleScenario s;
        s.placeCar(r.x, r.z);
        // The immersion comes from the wheels and hull at rest, so the car gets time to sink onto
        // the bed before it is read.
        s.run(30);
        const gaImmersion& water = s.car().chassis->water;
        EXPECT_EQ(water.immersed, r.wet) << r.what;
        // Water and sand are kept as separate immersions on the chassis, and being in one must not
        // mark the other.
        EXPECT_FALSE(s.car().chassis->sand.immersed) << r.what;
        if (!r.wet) {
            // A dry hull has to leave no polygon behind; the checks from here on apply only to the
            // wet row.
            EXPECT_TRUE(water.points.empty()) << r.what;
            continue;
        }
        // The surface cuts the hull in a polygon, which needs three corners at least. An ASSERT,
        // because the loop below would pass without checking anything on an empty list.
        ASSERT_GE(water.points.size(), 3u);
        // The two lists run in parallel and are read with one index, so their sizes must agree
        // before the loop.
        ASSERT_EQ(water.velocities.size(), water.points.size());
        for (size_t i = 0; i < water.points.size(); ++i) {
            EXPECT_NEAR(water.points[i].y, P::kPoolWater, 1e-4f) << "a corner of the cut at the surface";
            EXPECT_GE(enDot(water.velocities[i], water.planeNormal), 0.0f) << "velocities turned away from the surface";
        }
        EXPECT_GT(water.values.x, 0.0f) << "the test point lies below the surface";
        for (const gaVehicleWheel* w : s.car().wheels) {
            // A wheel's depth is taken at a test point 0.1 m under its lowest point, not at the
            // bed. With 1 m of water over the bed the expected depth would be 1.1 m.
            EXPECT_NEAR(w->waterDepth, P::kPoolWater - (P::kPoolBed - 0.1f), 0.01f);
            // The water lies above the bed but only adds depth; the surface index has to remain
            // that of the ground the wheel stands on.
            EXPECT_EQ(w->surfaceIndex, gaSurfaceTypeIds::instance().mud) << "the bed, not the water";
        }
    }
}

// Rolled poses bring out the cases where a wheel's up axis points away from the ground or lies
// along it, which is where divisions by a near-zero cosine appear. Nothing is asked about where
// the car ends up, only that its numbers stay finite.
TEST(gaVehicleDriving, UpsideDownAndOnItsSideStayFinite) {
    struct Row {
        const char* what;
        float roll;
    } rows[] = {{"upside down", 3.14159265f}, {"on its side", 1.5707964f}, {"on the other side", -1.5707964f}};
    for (const Row& r : rows) {
        gaVehicleScenario s;
        // The last argument is the roll and the one before it the height above the ground, so the
        // car falls 0.2 m onto its roof or side.
        s.placeCar(P::kAreaX, P::kAreaZ, 0.0f, 0.2f, r.roll);
        for (int32_t tick = 0; tick < 300; ++tick) {
            // Throttle and steering stay on, so wheels off the ground spin up and steer while the
            // body slides.
            s.drive(1.0f, 0.0f, 0.3f);
            s.tick();
            ASSERT_TRUE(s.finite()) << r.what << " tick " << tick;
        }
    }
}

// Two separate failures are told apart: the first comparison fails if a run depends on something
// left over from another, the second if the drive itself has come out differently.
TEST(gaVehicleDriving, TwoRunsHashAlike) {
    const uint64_t first = scriptedDriveHash();
    EXPECT_EQ(scriptedDriveHash(), first);
    // A deliberate change in behaviour needs this constant replaced; the message prints the new
    // hash in hexadecimal.
    EXPECT_EQ(first, 0x6484c7f7a7e6a6a7ull) << std::hex << first;
}

// The force callback is called once by hand, and the vertical force it leaves is compared with a
// sum rebuilt here from the values it wrote on the wheels. Whatever remains beyond wheels and
// weight has to be the aerodynamic part given in the row.
TEST(gaVehicleDriving, DefaultCarFeelsOnlyWheelForcesAndWeight) {
    struct Row {
        const char* what;
        float minSpeed, maxSpeed, coeff, speed;
        // A fraction of the weight, positive upwards. At 20 m/s with a top speed of 40 and a
        // coefficient of 0.5, the 0.125 equals 0.5 * (20 / 40)^2, and its sign follows the
        // direction of travel.
        float lift;  // expected chassis force y beyond the wheels and the weight
    } rows[] = {
        {"the default set: no down-force speeds", 0.0f, 0.0f, 0.0f, 20.0f, 0.0f},
        {"a coefficient without a top speed adds nothing", 0.0f, 0.0f, 0.5f, 20.0f, 0.0f},
        {"down-force presses the car down going forwards", 10.0f, 40.0f, 0.5f, 20.0f, -0.125f},
        {"reversing, it lifts", 10.0f, 40.0f, 0.5f, -20.0f, 0.125f},
    };
    for (const Row& r : rows) {
        gaVehicleParams p = gaVehicleParams::makeDefault("Default");
        p.MinAerodynamicDownForceSpeed = r.minSpeed;
        p.MaxAerodynamicDownForceSpeed = r.maxSpeed;
        p.AerodynamicDownForceCoeff = r.coeff;
        gaVehicleScenario s(p);
        s.placeCar(P::kAreaX, P::kAreaZ);
        // The wheels need real contacts and loads before the callback runs, otherwise the sum
        // would compare zeros.
        s.run(30);
        gaVehicle& car = s.car();
        enRigidBody& b = car.body();
        // The speed is put in as momentum, which the body's velocity is worked out from, so
        // updateDerived has to follow before anything reads the velocity.
        b.linearMomentum = b.forwardAxis * (r.speed * b.mass);
        b.updateDerived();
        // This evaluates forces without integrating, so the body's pose and momentum are still
        // those set above when the sum is built.
        gaVehicleDynamics::chassisForceCallback(&car, &b, 0.0f, 1.0f / 60.0f);
        float wheels = 0.0f;
        for (const gaVehicleWheel* w : car.wheels) {
            const gaTyreParams& t = *w->tyre;
            // The tyre wall acts as a spring and damper along the contact normal: penetration
            // times stiffness, less approach speed times damping, with front and rear wheels
            // reading their own pair of constants from the record.
            const float radial =
                w->bumpPenetration * (w->front ? t.FrontInflationStiffness : t.RearInflationStiffness) -
                w->approachSpeed * (w->front ? t.FrontInflationStiffnessDamping : t.RearInflationStiffnessDamping);
            // Only vertical parts are added: the suspension pushes along the car's up axis, the
            // tyre wall along the contact normal, and the retardation works against the vertical
            // speed of the wheel point.
            wheels += w->lateralForce.y + w->longitudinalForce.y + w->suspensionForce * b.upAxis.y +
                      radial * w->contactNormal.y - t.SurfaceVelocityRetardation * w->pointVelocity.y;
        }
        const float weight = b.gravity * b.mass;
        // Checked first so that a result that is not a number is reported as such and not as a
        // missed tolerance.
        ASSERT_TRUE(std::isfinite(b.appliedForce.y)) << r.what;
        // The tolerance of 2 allows for the rounding of sums in the tens of thousands. It is tiny
        // beside the eighth of the weight that the down-force rows expect.
        EXPECT_NEAR(b.appliedForce.y, wheels - weight + r.lift * weight, 2.0f) << r.what;
    }
}

// Stiffness and scale are set to zero in turn, then the whole record, and both tyre models are run
// over each. A zero that ends up under a division would give infinity or NaN in the forces or in
// the wheel's spin acceleration.
TEST(gaVehicleDriving, TyreRecordsWithHolesGiveFiniteForces) {
    gaVehicleScenario s;
    gaVehicle& car = s.car();
    // A copy, not a reference, because the loop below overwrites tyres[0] of the wheels, this one
    // included.
    gaTyreParams full = car.wheels[0]->tyres[0];
    gaTyreParams noStiffness = full;
    // The drift value has to go as well as front and rear; a model that switches to it would
    // otherwise still find some stiffness.
    noStiffness.FrontLongitudinalStiffness = noStiffness.RearLongitudinalStiffness = 0.0f;
    noStiffness.DriftLongitudinalStiffness = 0.0f;
    gaTyreParams noScale = full;
    noScale.FrontScaleFactor = noScale.RearScaleFactor = noScale.DriftScaleFactor = 0.0f;
    // Value-initialised, so all its numbers are 0, grip and damping included.
    const gaTyreParams zero{};
    struct Row {
        const char* what;
        const gaTyreParams* tyre;
        bool anyForce, longitudinal;
    } rows[] = {
        {"a whole record", &full, true, true},
        {"no longitudinal stiffness: sideways force only", &noStiffness, true, false},
        {"no scale factor: no force", &noScale, false, false},
        {"an empty record (rock, metal, rubber, hay)", &zero, false, false},
    };
    // Sliding while rolling fast, sliding the other way at 8 m/s, and a purely sideways slide with
    // no forward speed, which takes the low-speed branch.
    const enVector3 sliding[] = {{2.0f, 0.0f, 20.0f}, {-0.5f, 0.0f, 8.0f}, {3.0f, 0.0f, 0.0f}};
    for (int32_t model = 0; model < 2; ++model) {
        for (const Row& r : rows) {
            for (const enVector3& v : sliding) {
                for (int32_t i = 0; i < 4; ++i) {
                    gaVehicleWheel& w = *car.wheels[i];
                    // Each wheel gets its own copy of the record, and the active pointer is set to
                    // that copy, so no wheel is left reading the tyre of the ground it last stood
                    // on.
                    w.tyres[0] = *r.tyre;
                    w.tyre = &w.tyres[0];
                    // No probe runs in this test, so the grip that finding a surface would provide
                    // is taken from the record by hand. For the empty record it becomes 0.
                    w.surfaceGrip = w.front ? r.tyre->FrontPeakMu : r.tyre->RearPeakMu;
                    w.contactNormal = {0, 1, 0};
                    // Load, point velocity and spin are fixed too, which gives every row and model
                    // the same input and puts a load on the tyre without a tick.
                    w.tyreLoad = 6000.0f;
                    w.pointVelocity = v;
                    w.angularVelocity = 25.0f;
                }
                car.controlState->throttle = 0.5f;
                if (model == 0)
                    gaTyreForces::normalTyreForces(car, 1.0f / 60.0f);
                else
                    gaTyreForces::handlingTyreForces(car, 1.0f / 60.0f, 3);
                for (const gaVehicleWheel* w : car.wheels) {
                    const std::string what = std::string(r.what) + (model ? " (handling)" : " (normal)");
                    // Finiteness is required at every speed, the purely sideways slide included;
                    // the exact force checks further down skip that one.
                    ASSERT_TRUE(enIsFinite(w->lateralForce) && enIsFinite(w->longitudinalForce)) << what;
                    ASSERT_TRUE(std::isfinite(w->angularAcceleration)) << what;
                    // Below 1 m/s the front holds and the rear slides with a scale of 1: the slip law's own
                    // scale factor is read only above it.
                    if (std::fabs(v.z) <= 1.0f) continue;
                    // The equality compares two booleans: a row that expects force must show some,
                    // and one that expects none must give exactly zero.
                    EXPECT_EQ(enLength(w->lateralForce) + enLength(w->longitudinalForce) > 0.0f, r.anyForce) << what;
                    if (!r.longitudinal) {
                        // Exactly zero, not merely small, since a zero stiffness has nothing to
                        // multiply up.
                        EXPECT_EQ(enLength(w->longitudinalForce), 0.0f) << what;
                    }
                }
            }
        }
    }
}

// The drive crosses the edges between surfaces at speed, where the four wheels stand on different
// ground and change tyre records at different ticks.
TEST(gaVehicleDriving, DriveAcrossTheRockStrip) {
    gaVehicleScenario s;
    s.placeCar(-48.0f, -10.0f, 1.5707964f);  // heading +x: across the tarmac, the grass and the rock strip
    s.run(20);
    // The limit of 300 ticks keeps the run-up short; if 20 m/s is not reached the test goes on,
    // and the two checks at its end decide.
    accelerateTo(s, 20.0f, 300);
    bool onRock = false;
    for (int32_t tick = 0; tick < 90; ++tick) {
        s.drive(0.5f, 0.0f);
        s.tick();
        ASSERT_TRUE(s.finite()) << tick;
        // Wheel 0 is looked at on every tick and the answer kept, since the strip is crossed in a
        // few ticks and the car is past it at the end.
        onRock |= s.car().wheels[0]->surfaceIndex == gaSurfaceTypeIds::instance().rock;
    }
    EXPECT_TRUE(onRock);
    EXPECT_GT(s.car().body().position.x, P::kRockX1) << "rolled across";
}

// Each row builds a car from its own gear list and holds full throttle for 300 ticks, so the
// gearbox has every reason to change up beyond the positions it has.
TEST(gaVehicleDriving, OddGearboxesStayInBounds) {
    struct Row {
        const char* what;
        std::vector<float> ratios;
        bool reverse;
    } rows[] = {
        {"no gear positions", {}, false},
        {"reverse and neutral only", {-9.4f, 0.0f}, false},
        {"four positions", {-9.4f, 0.0f, 5.9f, 3.7f}, false},
        {"the seven defaults", {-9.40338f, 0.0f, 5.96276f, 3.72672f, 1.98759f, 1.49069f, 1.14668f}, false},
        {"a forward ratio of 0", {-9.4f, 0.0f, 5.9f, 0.0f, 2.0f}, false},
        {"a reverse short enough to give a negative inertia", {-0.1f, 0.0f, 5.9f}, true},
    };
    for (const Row& r : rows) {
        gaVehicleParams p = gaVehicleParams::makeDefault("Default");
        p.engine.GearRatio = r.ratios;
        // The count and the two lists of change revs are sized from the ratios, so a row varies
        // the number of gears without leaving the parallel lists at different lengths.
        p.engine.Gears = int32_t(r.ratios.size());
        p.engine.ChangeDownRevs.assign(r.ratios.size(), 57.0f);
        p.engine.ChangeUpRevs.assign(r.ratios.size(), 97.0f);
        gaVehicleScenario s(p);
        s.placeCar(P::kStraightX, P::kStraightStartZ);
        for (int32_t tick = 0; tick < 300; ++tick) {
            // Set on each tick before the controls are driven; the last row needs reverse engaged
            // for its short ratio to reach the inertia.
            s.controls().reverse = r.reverse;
            s.drive(1.0f, 0.0f);
            s.tick();
            ASSERT_TRUE(s.finite()) << r.what << " tick " << tick;
            // The drivetrain divides by its inertia, so zero and negative values both have to be
            // kept out, the ratio of 0 and the very short reverse included.
            ASSERT_GT(s.car().drivetrain->inertia, 0.0f) << r.what;
        }
    }
}

// The contact code has to bound the travel itself, since the hit is a valid one and is accepted.
TEST(gaVehicleDriving, GroundAlmostAlongTheSuspensionHoldsTheTravel) {
    gaVehicleScenario s;
    gaVehicleWheel& w = *s.car().wheels[0];
    // The world position is refreshed first because the hit point below is placed relative to it.
    w.updateWorldPosition();
    const enVector3 up = s.car().body().upAxis;
    // An accepted hit whose normal barely faces the wheel: the travel would be |s| / (n . u), near unbounded.
    const enVector3 n = enVector3::normalizeOrZero({1.0f, 3e-6f, 0.0f}, 0.0);
    // The hit lies 0.4 m to the side and the normal has about 3e-6 along the car's up axis, so the
    // unbounded travel would be near 0.4 / 3e-6, some 133,000 m.
    w.takeProbeResult(true, w.worldPosition - enVector3{0.4f, 0.0f, 0.0f}, n, 0, up);
    // Proves that the hit reached the candidate; if it had been turned down, the limits below
    // would hold without testing the clamp.
    ASSERT_EQ(w.candidateNormal.x, n.x) << "accepted";
    w.updateContact();
    // The lower limit is five wheel radii of droop and the upper one the wheel's own bounce limit.
    EXPECT_GE(w.compression, -5.0f * w.radius);
    EXPECT_LE(w.compression, w.maxBounce);
}

// Every row takes the default set, spoils one value and expects no car and one printed line naming
// both the vehicle and the value.
TEST(gaVehicleDriving, RefusesParameterSetsThatWouldDivideByZero) {
    struct Row {
        // The name as the message prints it, which is not always the field's: BonnetCam is
        // reported with a space and an element of GearRatio with its index attached.
        const char* element;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(gaVehicleParams&);
    } rows[] = {
        {"TotalMass", [](gaVehicleParams& p) { p.TotalMass = 400.0f; }},
        {"EngineInertia", [](gaVehicleParams& p) { p.engine.EngineInertia = 0.0f; }},
        {"RevLimit", [](gaVehicleParams& p) { p.engine.RevLimit = -7000.0f; }},
        {"RearWheelMOI", [](gaVehicleParams& p) { p.rearAxle.WheelMOI = 0.0f; }},
        {"WheelRadiusFront", [](gaVehicleParams& p) { p.WheelRadiusFront = 0.0f; }},
        {"Length", [](gaVehicleParams& p) { p.Length = 0.0f; }},
        {"Gravity", [](gaVehicleParams& p) { p.Gravity = NAN; }},
        {"Bonnet Cam", [](gaVehicleParams& p) { p.BonnetCam[1] = INFINITY; }},
        {"GearRatio3", [](gaVehicleParams& p) { p.engine.GearRatio[3] = NAN; }},
    };
    const enName name("Car5");
    for (const Row& r : rows) {
        gaVehicleParams p = gaVehicleParams::makeDefault("Default");
        // Each row starts from a default set made afresh, so one spoilt value cannot hide behind
        // another.
        r.spoil(p);
        // The capture wraps only the call to create and is ended before any check, so failure
        // messages from the test do not land in the captured text.
        testing::internal::CaptureStdout();
        const std::unique_ptr<gaVehicle> car = gaVehicle::create(5, &name, p, "Vehicles/Car5");
        const std::string line = testing::internal::GetCapturedStdout();
        EXPECT_EQ(car, nullptr) << r.element;
        EXPECT_NE(line.find("Vehicles/Car5"), std::string::npos) << line;
        // The quotes are part of the search, so "Length" is not satisfied by a longer name that
        // merely contains it.
        EXPECT_NE(line.find(std::string("\"") + r.element + "\""), std::string::npos) << line;
        // One newline exactly: a refusal that said nothing, or went on to complain about later
        // values, would fail.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    }
    // The unspoilt set has to give a car with the same name and path; without this, a create that
    // refused everything would pass all the rows.
    EXPECT_NE(gaVehicle::create(5, &name, gaVehicleParams::makeDefault("Default"), "Vehicles/Car5"), nullptr);
}

// Too many gears is not a reason for refusal: the car is built, the list is cut, and one line
// reports the number it was given.
TEST(gaVehicleDriving, MoreThanElevenGearPositionsAreCutToEleven) {
    gaVehicleParams p = gaVehicleParams::makeDefault("Default");
    // Fourteen positions, three more than are kept. The first eleven end at the ratio 1.8 - 0.3 =
    // 1.5, so the cut drops 1.3, 1.1 and 1.0.
    p.engine.GearRatio = {-9.4f, 0.0f, 6.0f, 5.0f, 4.2f, 3.5f, 3.0f, 2.5f, 2.1f, 1.8f, 1.5f, 1.3f, 1.1f, 1.0f};
    p.engine.Gears = int32_t(p.engine.GearRatio.size());
    p.engine.ChangeDownRevs.assign(p.engine.GearRatio.size(), 57.0f);
    p.engine.ChangeUpRevs.assign(p.engine.GearRatio.size(), 97.0f);
    const enName name("Car6");
    testing::internal::CaptureStdout();
    // Built directly through the constructor and not through create, so the cut has to happen in
    // the car's own construction.
    gaVehicle car(6, &name, p);
    const std::string line = testing::internal::GetCapturedStdout();
    EXPECT_EQ(car.drivetrain->gearCount, 11);
    // The list itself has to shrink with the count, since code indexing by the list's size would
    // otherwise still see fourteen.
    EXPECT_EQ(car.drivetrain->gearRatios.size(), 11u);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find("14"), std::string::npos) << line;
}

// The four-wheel pass of the contact, compression-rate and suspension stages gives the bits of the one-wheel
// stages run over the wheels in turn, whichever branch each wheel takes.
TEST(gaVehicleDriving, FourWheelContactPassMatchesTheWheelsOneByOne) {
    // The rows are chosen so that wheels of one car fall into different branches, in particular
    // touching against hanging and inside against past the bump stop.
    struct Row {
        const char* what;
        float lift, roll, pitchRate;
    } rows[] = {
        {"resting", 0.0f, 0.0f, 0.0f},
        {"dropped from 0.3 m, wheels hanging", 0.3f, 0.0f, 0.0f},
        {"pushed into the ground past the bump stops, pitching", -0.25f, 0.0f, 2.0f},
        {"rolled a little", 0.05f, 0.3f, -1.0f},
        {"on its side", 0.5f, 1.5707964f, 0.0f},
        {"upside down", 1.0f, 3.1415927f, 0.5f},
    };
    // Bits are compared instead of floats because == calls -0 and +0 equal and NaN unequal to
    // itself; the grouped pass has to agree on the first and may agree on the second.
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (const Row& r : rows) {
        gaVehicleScenario s;
        s.placeCar(P::kAreaX, P::kAreaZ, 0.4f, r.lift, r.roll);
        s.tick();  // probes: every wheel gets its contact candidate
        enRigidBody& b = s.car().body();
        // The velocities are set after the tick, so the contact candidates stay as probed while
        // the approach speeds get something to work on.
        b.setAngularVelocity({r.pitchRate, 0.3f, 0.0f});
        b.velocity = {0.5f, -1.5f, 3.0f};
        gaVehicleWheel* const* w = s.car().wheels;
        enVector3 lastContact[4];
        for (int32_t i = 0; i < 4; ++i) {
            w[i]->updateWorldPosition();
            // Kept because updateContact moves the contact point to the candidate, and the
            // compression rate is measured from where the contact was before.
            lastContact[i] = w[i]->contactPoint;
        }
        // Each stage finishes for all wheels before the next begins: updateSuspension reads the
        // partner, and i ^ 1 pairs 0 with 1 and 2 with 3. One loop doing all three would let a
        // wheel see a partner that is not up to date.
        for (int32_t i = 0; i < 4; ++i) w[i]->updateContact();
        for (int32_t i = 0; i < 4; ++i) w[i]->updateCompressionRate(1.0f / 60.0f);
        for (int32_t i = 0; i < 4; ++i) w[i]->updateSuspension(*w[i ^ 1]);
        float expected[4][6];
        for (int32_t i = 0; i < 4; ++i) {
            const float values[6] = {w[i]->compression,     w[i]->bumpPenetration, w[i]->approachSpeed,
                                     w[i]->compressionRate, w[i]->suspensionForce, w[i]->tyreLoad};
            std::copy(values, values + 6, expected[i]);
            // Only the contact point is put back. It is the input the first pass consumed, while
            // the six values compared are results the second pass writes again.
            w[i]->contactPoint = lastContact[i];
        }
        gaVehicleWheel::updateContactsAndSuspensions(w, 1.0f / 60.0f);
        for (int32_t i = 0; i < 4; ++i) {
            const float got[6] = {w[i]->compression,     w[i]->bumpPenetration, w[i]->approachSpeed,
                                  w[i]->compressionRate, w[i]->suspensionForce, w[i]->tyreLoad};
            for (int32_t k = 0; k < 6; ++k)
                EXPECT_EQ(bits(got[k]), bits(expected[i][k])) << r.what << ", wheel " << i << ", value " << k;
            // The previous contact must be the one from before the pass and the current one the
            // candidate, which shows that the grouped pass shifts them in the same order.
            EXPECT_EQ(bits(w[i]->previousContactPoint.y), bits(lastContact[i].y)) << r.what;
            EXPECT_EQ(bits(w[i]->contactPoint.y), bits(w[i]->candidatePoint.y)) << r.what;
        }
    }
}

// The four wheels' transforms written together are the bits, change counters and spin angles of each wheel
// writing its own in turn: travel inside, past and at its limits (limits the wrong way round too), steering
// either way and by -0, an impact turning the wheels back, spin angles wrapping (by one turn and by many),
// a missing part, NaN travel.
TEST(gaVehicleDriving, FourWheelTransformsMatchTheWheelsOneByOne) {
    // Both go into the rows as travel, steering and spin, to see that the two ways of writing
    // transforms treat values that are not numbers alike, down to the bits.
    const float nan = std::nanf(""), inf = std::numeric_limits<float>::infinity();
    struct Row {
        const char* what;
        float heading, roll;
        float compression[4];
        float droop, bounce;  // 0 keeps the car's own
        float steer[2];       // the front wheels' steering offsets
        bool impact;
        float spin;         // every wheel's angular velocity
        float startAngle;   // every wheel's spin angle before
        bool withoutAxle1;  // wheel 1 has no axle part
    } rows[] = {
        {"level, travel inside its limits",
         0.0f, 0.0f, {0.01f, -0.02f, 0.03f, 0.0f}, 0, 0, {0.1f, 0.1f}, false, 10.0f, 0.0f, false},
        {"turned and rolled, steering the other way",
         0.7f, 0.2f, {0.05f, 0.04f, -0.01f, 0.02f}, 0, 0, {-0.2f, -0.15f}, false, -30.0f, 1.0f, false},
        {"past full droop and full bounce",
         0.3f, 0.0f, {-5.0f, 5.0f, -5.0f, 5.0f}, 0, 0, {0.0f, -0.0f}, false, 0.0f, 0.0f, false},
        {"limits the wrong way round",
         0.0f, 0.1f, {-0.3f, 0.0f, 0.3f, 0.05f}, -0.1f, -0.2f, {0.05f, 0.0f}, false, 5.0f, 0.0f, false},
        {"an impact turns the wheels back",
         1.2f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, 0, 0, {0.3f, 0.25f}, true, 20.0f, 0.0f, false},
        {"spin angles wrapping",
         0.0f, 0.0f, {0.0f, 0.01f, 0.0f, 0.01f}, 0, 0, {0.0f, 0.0f}, false, 24.0f, 6.28f, false},
        {"spin angles wrapping backwards",
         0.0f, 0.0f, {0.0f, 0.01f, 0.0f, 0.01f}, 0, 0, {0.0f, 0.0f}, false, -24.0f, -6.28f, false},
        {"spinning fast, several turns a frame",
         0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, 0, 0, {0.0f, 0.0f}, false, 190.0f, 6.2f, false},
        {"spinning wildly", 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, 0, 0, {0.0f, 0.0f}, false, 1e6f, 3.0f, false},
        {"spin not finite", 0.0f, 0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, 0, 0, {0.0f, 0.0f}, false, inf, 0.0f, false},
        {"a wheel without its axle",
         0.0f, 0.0f, {0.02f, 0.02f, 0.02f, 0.02f}, 0, 0, {0.1f, 0.1f}, false, 1.0f, 0.0f, true},
        {"travel not a number", 0.0f, 0.0f, {nan, 0.0f, nan, 0.0f}, 0, 0, {nan, 0.1f}, false, nan, 0.0f, false},
    };
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (const Row& r : rows) {
        gaVehicleScenario s;
        s.placeCar(P::kAreaX, P::kAreaZ, r.heading, 0.0f, r.roll);
        // The tick gives the parts their first matrices and counters, which the snapshot below
        // then reads.
        s.tick();
        gaVehicle& car = s.car();
        gaVehicleWheel* const* w = car.wheels;
        // The chassis is handed a pointer to this local, so the pointer is cleared at the end of
        // the row, before the summary goes out of scope.
        enContactSummary impact;
        impact.impactNormal = enVector3::normalizeOrZero(enVector3{0.6f, 0.3f, -0.2f}, 1e-12);
        car.chassis->contact = r.impact ? &impact : nullptr;
        for (int32_t i = 0; i < 4; ++i) {
            gaVehicleWheel& wheel = *w[i];
            wheel.compression = r.compression[i];
            // The two limits change together, with the droop as the switch; a row with a droop of
            // 0 leaves both at the car's own values.
            if (r.droop != 0.0f) wheel.maxDroop = r.droop, wheel.maxBounce = r.bounce;
            // steer has two entries, so this index relies on the front wheels being wheels 0 and
            // 1.
            if (wheel.front) wheel.steerOffset = r.steer[i];
            wheel.angularVelocity = r.spin;
            wheel.visualAngle = r.startAngle;
        }
        // An empty name is how a wheel says that it has no such part; both forms have to pass over
        // it without disturbing the wheel's other parts.
        if (r.withoutAxle1) w[1]->axleKey = enName();
        enBroker& broker = enBroker::instance();
        std::vector<enName> keys;
        // Twelve keys in a fixed order, three for each wheel. Record, snapshot and restore all
        // walk this one list, which is what makes their indices agree.
        for (int32_t i = 0; i < 4; ++i) keys.insert(keys.end(), {w[i]->wheelKey, w[i]->axleKey, w[i]->springKey});
        // With empty keys throughout, there would be nothing to compare, so the first and the last
        // key are checked to be real.
        ASSERT_FALSE(w[0]->wheelKey.isNull() || w[3]->springKey.isNull()) << r.what;
        struct Slot {
            float m[16];
            int32_t counter;
        };
        std::vector<Slot> before;
        for (enName key : keys) {
            // A null key still gets a zeroed slot, so that before[k] belongs to keys[k] for every
            // k.
            Slot slot{};
            if (!key.isNull()) {
                std::copy(broker.getMatrix(key), broker.getMatrix(key) + 16, slot.m);
                slot.counter = broker.getCounter(key);
            }
            before.push_back(slot);
        }
        // Taken after the row's values are set, so it is the common starting point of both runs,
        // spin angles included.
        const std::vector<gaVehicleWheel> saved = {*w[0], *w[1], *w[2], *w[3]};
        // Each part with a key adds 17 values, 16 for the matrix and 1 for the counter, and the
        // spin angles come last, two for each wheel. With all parts present that makes 12 * 17 + 8
        // = 212 values, so a failure at value 40 lies in key 2, wheel 0's spring, at matrix
        // element 6.
        const auto record = [&] {
            std::vector<uint32_t> out;
            for (enName key : keys) {
                if (key.isNull()) continue;
                for (int32_t k = 0; k < 16; ++k) out.push_back(bits(broker.getMatrix(key)[k]));
                out.push_back(uint32_t(broker.getCounter(key)));
            }
            for (int32_t i = 0; i < 4; ++i)
                out.insert(out.end(), {bits(w[i]->visualAngle), bits(w[i]->previousVisualAngle)});
            return out;
        };
        for (int32_t i = 0; i < 4; ++i) w[i]->wheelVisuals();
        const std::vector<uint32_t> oneByOne = record();
        // The wheels go back because writing the transforms advances the spin angles; a second run
        // from the advanced angles could not match.
        for (int32_t i = 0; i < 4; ++i) *w[i] = saved[size_t(i)];
        for (size_t k = 0; k < keys.size(); ++k) {
            if (keys[k].isNull()) continue;
            // The matrix is restored before the counter, so that whatever setting the matrix does
            // to the counter is overwritten by the saved number.
            broker.setMatrix(keys[k], before[k].m);
            broker.setCounter(keys[k], before[k].counter);
        }
        gaVehicleWheel::wheelVisuals(w);
        const std::vector<uint32_t> together = record();
        // The sizes have to agree before the two lists are walked with one index.
        ASSERT_EQ(together.size(), oneByOne.size()) << r.what;
        for (size_t k = 0; k < together.size(); ++k) EXPECT_EQ(together[k], oneByOne[k]) << r.what << ", value " << k;
        car.chassis->contact = nullptr;
    }
}

namespace {
// Hands the surface probe each query's own list of triangles, in the order the queries come.
struct CraftedTriangles : enSurfaceQuery {
    // One list for each expected query, matched by order alone: the query ignores the point it is
    // given, so the caller has to ask for the wheels in the order 0, 1, 2, 3.
    std::vector<std::vector<enSurfaceHit>> lists;
    size_t next = 0;
    void query(enEgg*, const enVector3&, std::vector<enSurfaceHit>& out) override {
        // Hits are added to what out already holds, and a query past the last list adds nothing.
        if (next < lists.size()) out.insert(out.end(), lists[next].begin(), lists[next].end());
        // Counted even past the end, so the test can tell from it how many queries were made.
        ++next;
    }
};

// A triangle under (or over) the point: level at height y facing up, or with the given corners' offsets.
enSurfaceHit triangleAt(const enVector3& p, const char* surface, float y, float tilt = 0.0f, bool downward = false) {
    enSurfaceHit hit;
    // The surface type travels inside the material name, in the form crafted$surfacetype(tarmac),
    // and the probe looks it up from there.
    hit.material = enName((std::string("crafted$surfacetype(") + surface + ")").c_str());
    // The right angle sits at (-1, -1) from the point, with sides of 3 m, so the point is inside
    // the triangle. Only the corner at z + 2 is tilted, so over the point the plane stands at y +
    // tilt / 3: a tilt of 0.5 raises it by about 0.167.
    const enVector3 c0{p.x - 1.0f, y, p.z - 1.0f}, c1{p.x - 1.0f, y + tilt, p.z + 2.0f}, c2{p.x + 2.0f, y, p.z - 1.0f};
    hit.corners[0] = c0;
    // In the order c0, c1, c2 the cross product of the edges points along +y. Swapping the last
    // two corners turns the normal down without moving the triangle.
    hit.corners[1] = downward ? c2 : c1;
    hit.corners[2] = downward ? c1 : c2;
    return hit;
}
}  // namespace

// The four wheels' surfaces found together have the bits of each wheel's own search: lists of every length
// (so groups of four run across wheels and end short), water and sand beside the ground, triangles just inside
// and outside the reach and the plane's margin, tilted, facing down, of zero area and with a corner not finite.
TEST(gaVehicleDriving, FourWheelSurfacesMatchTheWheelsOneByOne) {
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    gaVehicleScenario s;
    // A little heading, height and roll give the four wheels different test points, so an answer
    // written to the wrong wheel shows up.
    s.placeCar(P::kAreaX, P::kAreaZ, 0.3f, 0.05f, 0.1f);
    s.tick();
    gaVehicleWheel* const* w = s.car().wheels;
    // The point 0.1 m below each wheel's lowest point, which the search works from. The heights in
    // the rows are counted from here, so ground just touched by the tyre is at 0.1.
    enVector3 test[4];
    for (int32_t i = 0; i < 4; ++i)
        test[i] = w[i]->worldPosition - enVector3{0.0f, w[i]->radius + 0.1f, 0.0f};
    // Each row: what it shows, and for each wheel the triangles as (surface, height above the test point, tilt,
    // facing down); "zero" is a triangle of no area, "nan" one with a corner not finite.
    struct Tri {
        // The names "zero" and "nan" are no surface types; the loop below recognises them and
        // bends the triangle accordingly.
        const char* surface;
        float above, tilt;
        bool downward;
    };
    // Wheel 0's own answer as a check that the rows reach the branches: its surface ("none" for -1, null
    // unchecked), and whether it stands in water with wheel 1 in sand.
    struct Row {
        const char* what;
        std::vector<Tri> wheel[4];
        const char* wheel0 = nullptr;
        bool wet = false;
    } rows[] = {
        {"one ground triangle a wheel", {{{"tarmac", 0.05f, 0, false}}, {{"grass", 0.1f, 0, false}},
                                          {{"tarmac", 0.19f, 0, false}}, {{"rock", 0.001f, 0, false}}},
         "tarmac"},
        {"no triangles at all", {{}, {}, {}, {}}, "none"},
        {"water over the bed, sand, nearer ground wins",
         {{{"water", 0.3f, 0, false}, {"tarmac", 0.15f, 0, false}},
          {{"sands", 0.05f, 0, false}, {"grass", 0.12f, 0, false}, {"tarmac", 0.02f, 0, false}},
          {},
          {{"water", 0.4f, 0, false}, {"water", 0.1f, 0, false}, {"sands", 0.02f, 0, false}}},
         "tarmac",
         true},
        {"margins: beyond reach, inside the plane's margin, above the point",
         {{{"tarmac", 0.2f, 0, false}, {"grass", 0.25f, 0, false}},
          {{"tarmac", 0.00005f, 0, false}, {"grass", 0.0001f, 0, false}, {"rock", 0.00011f, 0, false}},
          {{"tarmac", -0.1f, 0, false}, {"grass", -0.0f, 0, false}},
          {{"tarmac", 0.1999f, 0, false}}},
         "none"},
        {"tilted, facing down, zero area, not finite",
         {{{"tarmac", 0.1f, 0.5f, false}, {"grass", 0.1f, -3.0f, false}},
          {{"tarmac", 0.05f, 0, true}, {"zero", 0.05f, 0, false}},
          {{"nan", 0.05f, 0, false}, {"tarmac", 0.08f, 0, false}},
          {{"grass", 0.02f, 100.0f, false}, {"zero", 0.0f, 0, false}, {"tarmac", 0.03f, 0, false},
           {"rock", 0.04f, 0, false}, {"grass", 0.01f, 0, false}}}},
    };
    CraftedTriangles crafted;
    enSurfaceProbe& probe = enSurfaceProbe::instance();
    // The probe is shared by everything in the process, and the crafted query is a local, so the
    // ground's query is remembered here and has to be put back before the test ends.
    enSurfaceQuery* ground = probe.query();
    probe.setQuery(&crafted);
    for (const Row& r : rows) {
        // All four lists are emptied for each row, so a wheel without triangles in this row does
        // not see those of the last one.
        crafted.lists.assign(4, {});
        for (int32_t i = 0; i < 4; ++i)
            for (const Tri& t : r.wheel[i]) {
                enSurfaceHit hit = triangleAt(test[i], t.surface, test[i].y + t.above, t.tilt, t.downward);
                // All three corners in one place leave the triangle without area and so without a
                // usable normal.
                if (std::string(t.surface) == "zero") hit.corners[1] = hit.corners[2] = hit.corners[0];
                if (std::string(t.surface) == "nan") hit.corners[2].y = NAN;
                crafted.lists[size_t(i)].push_back(hit);
            }
        // Put back to 0 before each of the two passes, so both are served the same lists from the
        // first wheel on.
        crafted.next = 0;
        for (int32_t i = 0; i < 4; ++i) w[i]->detectSurface(nullptr);
        int32_t surface[4];
        float water[4], sand[4];
        for (int32_t i = 0; i < 4; ++i) {
            surface[i] = w[i]->surfaceIndex, water[i] = w[i]->waterDepth, sand[i] = w[i]->sandDepth;
            // Values no search would leave are written over the first answers, so a wheel the
            // grouped search forgets to write is found out instead of keeping the right answer by
            // luck.
            w[i]->surfaceIndex = 77, w[i]->waterDepth = w[i]->sandDepth = 9.0f;
        }
        if (r.wheel0) {
            // The expected index comes from looking up the same kind of material name, which keeps
            // the test independent of how the indices are numbered.
            const int32_t want = std::string(r.wheel0) == "none" ? -1 : probe.lookup(triangleAt({}, r.wheel0, 0).material);
            EXPECT_EQ(surface[0], want) << r.what;
        }
        // Only the row with water over wheel 0 and sand over wheel 1 sets wet. Its water is 0.3
        // above the test point, farther than the ground in the margins row that is already out of
        // reach at 0.2.
        EXPECT_EQ(water[0] > 0.0f && sand[1] > 0.0f, r.wet) << r.what;
        crafted.next = 0;
        gaVehicleWheel::detectSurfaces(w, nullptr);
        EXPECT_EQ(crafted.next, 4u) << r.what << ": one query a wheel";
        for (int32_t i = 0; i < 4; ++i) {
            EXPECT_EQ(w[i]->surfaceIndex, surface[i]) << r.what << ", wheel " << i;
            EXPECT_EQ(bits(w[i]->waterDepth), bits(water[i])) << r.what << ", wheel " << i;
            EXPECT_EQ(bits(w[i]->sandDepth), bits(sand[i])) << r.what << ", wheel " << i;
        }
    }
    // Without this the probe would go on holding a pointer to a local that has gone.
    probe.setQuery(ground);
}

// The four wheels take their probes' results together with the bits of each wheel's own: a miss, an accepted
// hit, a hit facing away (the wheel keeps its candidate and scale), a normal too close to perpendicular, a normal
// of zero length and one that is not unit length.
TEST(gaVehicleDriving, FourWheelProbeResultsMatchTheWheelsOneByOne) {
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    gaVehicleScenario s;
    s.placeCar(P::kAreaX, P::kAreaZ, 0.3f);
    s.tick();
    gaVehicleWheel* const* w = s.car().wheels;
    // What a row gives for one wheel. The hit points are made in the loop, since they depend on
    // where the wheels stand.
    struct Probe {
        bool hit;
        enVector3 normal;
    };
    const enVector3 up = s.car().body().upAxis;
    struct Row {
        const char* what;
        // The up axis is passed in with each row instead of read from the body, which allows an
        // axis of zero length and an inverted one on the same standing car.
        enVector3 up;
        Probe probe[4];
    } rows[] = {
        {"level ground", up, {{true, {0, 1, 0}}, {true, {0, 1, 0}}, {true, {0.1f, 0.99f, 0}}, {true, {0, 1, 0}}}},
        {"misses", up, {{false, {}}, {true, {0, 1, 0}}, {false, {}}, {false, {}}}},
        {"facing away, perpendicular, zero, long",
         up,
         {{true, {0, -1, 0}}, {true, {1, 0, 0}}, {true, {0, 0, 0}}, {true, {0, 3, 4}}}},
        {"an up axis of zero length", {0, 0, 0}, {{false, {}}, {true, {0, 1, 0}}, {false, {}}, {true, {0, 2, 0}}}},
        {"upside down", up * -1.0f, {{true, {0, 1, 0}}, {false, {}}, {true, {0, -1, 0}}, {true, {0.2f, -0.9f, 0.1f}}}},
    };
    for (const Row& r : rows) {
        enSegmentQuery q[4];
        for (int32_t i = 0; i < 4; ++i) {
            // The points shift by 1 cm from wheel to wheel, so results handed to the wrong wheel
            // differ in their bits.
            const enVector3 point = w[i]->worldPosition - enVector3{0.01f * float(i), 0.4f, 0.0f};
            q[i].hit = r.probe[i].hit ? 1 : 0;
            // Face numbers 3 to 6 are different for each wheel for the same reason, and -1 goes
            // with a miss.
            q[i].faceId = r.probe[i].hit ? 3 + i : -1;
            for (int32_t k = 0; k < 3; ++k) {
                // The three components are read as an array starting at x, which relies on x, y
                // and z lying next to each other in the vector.
                q[i].hitPoint[k] = r.probe[i].hit ? (&point.x)[k] : 0.0f;
                q[i].hitNormal[k] = (&r.probe[i].normal.x)[k];
            }
        }
        gaVehicleWheel before[4] = {*w[0], *w[1], *w[2], *w[3]};
        for (int32_t i = 0; i < 4; ++i) {
            w[i]->candidateNormalScale = 0.5f + float(i);  // kept by a wheel whose hit faces away
            // The copy gets the same scale, because it is what the wheels are reset to: both runs
            // then start from 0.5, 1.5, 2.5 and 3.5, and a scale that should be kept can be told
            // from one that was written.
            before[i].candidateNormalScale = w[i]->candidateNormalScale;
            // The one-wheel call is fed from the query record and not from the row, so both forms
            // start from exactly the same stored floats.
            const enVector3 point{q[i].hitPoint[0], q[i].hitPoint[1], q[i].hitPoint[2]};
            const enVector3 normal{q[i].hitNormal[0], q[i].hitNormal[1], q[i].hitNormal[2]};
            w[i]->takeProbeResult(q[i].hit != 0, point, normal, q[i].faceId, r.up);
        }
        const gaVehicleWheel expected[4] = {*w[0], *w[1], *w[2], *w[3]};
        for (int32_t i = 0; i < 4; ++i) *w[i] = before[i];
        gaVehicleWheel::takeProbeResults(w, q, r.up);
        for (int32_t i = 0; i < 4; ++i) {
            const gaVehicleWheel& e = expected[i];
            const float want[] = {e.candidatePoint.x,  e.candidatePoint.y,  e.candidatePoint.z,
                                  e.candidateNormal.x, e.candidateNormal.y, e.candidateNormal.z,
                                  e.candidateNormalScale};
            const float got[] = {w[i]->candidatePoint.x,  w[i]->candidatePoint.y,  w[i]->candidatePoint.z,
                                 w[i]->candidateNormal.x, w[i]->candidateNormal.y, w[i]->candidateNormal.z,
                                 w[i]->candidateNormalScale};
            for (size_t k = 0; k < std::size(want); ++k)
                EXPECT_EQ(bits(got[k]), bits(want[k])) << r.what << ", wheel " << i << ", value " << k;
            // The surface is a whole number, so it is compared directly and not through its bits.
            EXPECT_EQ(w[i]->candidateSurface, e.candidateSurface) << r.what << ", wheel " << i;
        }
    }
}

// The four wheel points taken together have the bits of each wheel's own, on a car turning, rolling and moving.
TEST(gaVehicleDriving, FourWheelPointsMatchTheWheelsOneByOne) {
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    // The second row has every motion at once. The third is inverted and carries zeros of either
    // sign, whose sign has to survive the grouped arithmetic.
    const struct {
        float heading, roll;
        enVector3 velocity, spin;
    } rows[] = {
        {0.0f, 0.0f, {0, 0, 0}, {0, 0, 0}},
        {0.7f, 0.2f, {3.0f, -1.0f, 12.0f}, {0.3f, -2.0f, 0.5f}},
        {-2.9f, 3.1415927f, {-0.0f, 0.0f, -40.0f}, {5.0f, 0.0f, -0.0f}},
    };
    for (const auto& r : rows) {
        gaVehicleScenario s;
        s.placeCar(P::kAreaX, P::kAreaZ, r.heading, 0.2f, r.roll);
        enRigidBody& b = s.car().body();
        // No tick runs in this test, so the pose is the placed one and these velocities are what
        // the wheel points are worked out from.
        b.velocity = r.velocity;
        b.setAngularVelocity(r.spin);
        gaVehicleWheel* const* w = s.car().wheels;
        enVector3 position[4], velocity[4];
        for (int32_t i = 0; i < 4; ++i) {
            w[i]->updateWorldPosition();
            position[i] = w[i]->worldPosition, velocity[i] = w[i]->pointVelocity;
            // The results are overwritten with 7s before the grouped call, so a component it
            // leaves alone cannot pass on the value of the first run.
            w[i]->worldPosition = w[i]->pointVelocity = {7, 7, 7};
        }
        gaVehicleWheel::updateWorldPositions(w);
        for (int32_t i = 0; i < 4; ++i)
            for (int32_t k = 0; k < 3; ++k) {
                EXPECT_EQ(bits((&w[i]->worldPosition.x)[k]), bits((&position[i].x)[k])) << r.heading << " wheel " << i;
                EXPECT_EQ(bits((&w[i]->pointVelocity.x)[k]), bits((&velocity[i].x)[k])) << r.heading << " wheel " << i;
            }
    }
}

// The normal model run for the four wheels together gives the bits of its one-wheel form run over the wheels in
// turn: rolling and steering, creeping, braking hard, standing with the handbrake on, pulling away (rear wheels
// in the full model, front ones held), and the player types with their own scale and slip rules.
TEST(gaVehicleDriving, FourWheelTyrePassMatchesTheWheelsOneByOne) {
    struct Row {
        const char* what;
        float speed, throttle, brake, steer;
        bool handbrake;
        int32_t playerType;
    } rows[] = {
        {"rolling and steering", 20.0f, 0.6f, 0.0f, 0.15f, false, 1},
        {"creeping", 0.5f, 0.0f, 0.0f, -0.1f, false, 1},
        {"braking hard", 25.0f, 0.0f, 1.0f, 0.05f, false, 1},
        {"standing, handbrake on", 0.0f, 0.0f, 0.0f, 0.0f, true, 1},
        {"pulling away", 0.4f, 0.8f, 0.0f, 0.2f, false, 1},
        {"player type 2, cornering", 15.0f, 0.5f, 0.0f, -0.2f, false, 2},
        {"player type 5, spinning up", 5.0f, 1.0f, 0.0f, 0.1f, false, 5},
        {"handbrake turn", 12.0f, 0.3f, 0.0f, 0.3f, true, 1},
    };
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (const Row& r : rows) {
        gaVehicleScenario s;
        // Each row gets a car of its own, driven to its speed and then given one tick with the
        // row's controls.
        rollOnTheStraight(s, r.speed, r.throttle, r.brake, r.steer, r.handbrake);
        gaVehicle& car = s.car();
        // Changed after the run-up, so that only the tyre pass under test sees the player type and
        // the cars arrive alike.
        car.PlayerType = r.playerType;
        gaVehicleWheel* const* w = car.wheels;
        const gaVehicleWheel saved[4] = {*w[0], *w[1], *w[2], *w[3]};
        // The one-wheel form expects the locking torques to be on the wheels already. They depend
        // on both spins of an axle and normalWheel changes the spin, so all four are taken before
        // the first wheel runs; the grouped call below needs no such step.
        gaTyreForces::lockTorques(car);
        for (int32_t i = 0; i < 4; ++i) gaTyreForces::normalWheel(car, *w[i], 1.0f / 60.0f);
        const gaVehicleWheel expected[4] = {*w[0], *w[1], *w[2], *w[3]};
        // Whole wheels are put back, since the pass changes spins and torques that it also reads.
        for (int32_t i = 0; i < 4; ++i) *w[i] = saved[i];
        gaTyreForces::normalTyreForces(car, 1.0f / 60.0f);
        for (int32_t i = 0; i < 4; ++i) {
            const gaVehicleWheel& e = expected[i];
            // The list covers what the pass reads back as well as what it produces: a spin that
            // differs in its last bit would otherwise surface only in a later step.
            const float want[] = {e.lateralForce.x,      e.lateralForce.y,      e.lateralForce.z,
                                  e.longitudinalForce.x, e.longitudinalForce.y, e.longitudinalForce.z,
                                  e.angularVelocity,     e.angularAcceleration, e.slopeTorque,
                                  e.slipRatio,           e.slipAngle,           e.driveTorque,
                                  e.frictionLimit,       e.longitudinalSpeed,   e.lateralSpeed};
            const float got[] = {w[i]->lateralForce.x,      w[i]->lateralForce.y,      w[i]->lateralForce.z,
                                 w[i]->longitudinalForce.x, w[i]->longitudinalForce.y, w[i]->longitudinalForce.z,
                                 w[i]->angularVelocity,     w[i]->angularAcceleration, w[i]->slopeTorque,
                                 w[i]->slipRatio,           w[i]->slipAngle,           w[i]->driveTorque,
                                 w[i]->frictionLimit,       w[i]->longitudinalSpeed,   w[i]->lateralSpeed};
            for (size_t k = 0; k < std::size(want); ++k)
                EXPECT_EQ(bits(got[k]), bits(want[k])) << r.what << ", wheel " << i << ", value " << k;
        }
    }
}

// A step's first evaluation, whose speeds, slips, forces and spin accelerations nothing reads, leaves the wheels
// the spins, friction limits, slope and locking torques of the whole model: rolling, braking with the wheels
// locking, pulling away (front wheels held) and a handbrake turn.
TEST(gaVehicleDriving, StepFirstEvaluationLeavesTheWheelsWhatTheWholeModelDoes) {
    struct Row {
        const char* what;
        float speed, throttle, brake, steer;
        bool handbrake;
        float spin;  // every wheel's spin set to this before the model runs, where not zero
    } rows[] = {
        {"rolling and steering", 20.0f, 0.6f, 0.0f, 0.15f, false, 0.0f},
        {"braking, wheels locking", 25.0f, 0.0f, 1.0f, 0.05f, false, 0.5f},
        {"pulling away", 0.4f, 0.8f, 0.0f, 0.2f, false, 0.0f},
        {"handbrake turn", 12.0f, 0.3f, 0.0f, 0.3f, true, 0.0f},
    };
    const float dt = 1.0f / 60.0f;
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (const Row& r : rows) {
        gaVehicleScenario s;
        rollOnTheStraight(s, r.speed, r.throttle, r.brake, r.steer, r.handbrake);
        gaVehicle& car = s.car();
        gaVehicleWheel* const* w = car.wheels;
        gaWheelStepLanes& step = car.stepLanes;
        // The wheel values and the tyre values are gathered by two calls into the same lanes, and
        // both are needed before an evaluation can use them.
        gaVehicleWheel::gatherStepLanes(w, step);
        gaTyreForces::gatherStepLanes(car, step);
        // Any count other than 0 stands for a later evaluation, which runs the whole model; held
        // tells the callback to take its shared values from these lanes.
        step.evaluations = 1;
        step.held = true;
        gaVehicleDynamics::chassisForceCallback(&car, &car.body(), 0.0f, dt);  // the lanes filled
        // Set after the callback, so it is the tyre model that finds the slow spin and has brake
        // torque enough to stop it.
        if (r.spin != 0.0f)
            for (int32_t i = 0; i < 4; ++i) w[i]->angularVelocity = r.spin;
        const gaVehicleWheel saved[4] = {*w[0], *w[1], *w[2], *w[3]};
        // The model writes into the evaluation lanes too, so they are copied along with the wheels
        // and put back before the second run.
        const gaWheelEvaluationLanes lanes = step.evaluation;
        // The count is set again because the callback has run in between, and the reference result
        // has to come from the whole model.
        step.evaluations = 1;
        gaTyreForces::normalTyreForces(car, dt, &step.evaluation, &step);
        const gaVehicleWheel expected[4] = {*w[0], *w[1], *w[2], *w[3]};
        for (int32_t i = 0; i < 4; ++i) *w[i] = saved[i];
        step.evaluation = lanes;
        // A count of 0 marks the first evaluation of a step, the only difference between the two
        // runs.
        step.evaluations = 0;
        gaTyreForces::normalTyreForces(car, dt, &step.evaluation, &step);
        // Ends the hold, so nothing after this takes the car's lanes for values of a running step.
        step.held = false;
        for (int32_t i = 0; i < 4; ++i) {
            const gaVehicleWheel& e = expected[i];
            // Just the four values that survive into the next evaluation; the speeds, slips and
            // forces are left out because the first evaluation need not produce them.
            const float want[] = {e.angularVelocity, e.frictionLimit, e.slopeTorque, e.differentialTorque};
            const float got[] = {w[i]->angularVelocity, w[i]->frictionLimit, w[i]->slopeTorque,
                                 w[i]->differentialTorque};
            for (size_t k = 0; k < std::size(want); ++k)
                EXPECT_EQ(bits(got[k]), bits(want[k])) << r.what << ", wheel " << i << ", value " << k;
        }
        // Shows that the row really locks a wheel: the brake has to bring the spin of 0.5 to
        // exactly 0.
        if (r.spin != 0.0f) {
            EXPECT_EQ(w[0]->angularVelocity, 0.0f) << r.what << ": the brake holds the wheel";
        }
    }
}

// The four wheels' locking torques taken together have the bits of each wheel's own against its partner, for
// every drive mode, with and without the handbrake, over spins that lock, spins too close to lock, slow spins,
// spins of opposite sign and spins of exactly zero (negative and positive).
TEST(gaVehicleDriving, FourWheelLockTorquesMatchTheWheelsOneByOne) {
    // Each row lists the spins of wheels 0 to 3, so the first two numbers form one axle and the
    // last two the other.
    const float spins[][4] = {
        {30.0f, 10.0f, 25.0f, 24.0f},     {10.0f, 30.0f, -5.0f, 40.0f}, {0.05f, -0.05f, 0.0f, -0.0f},
        {-20.0f, -60.0f, -30.0f, -31.0f}, {5.0f, 5.0f, 5.0f, 5.0f},     {-3.0f, 12.0f, 0.0f, 80.0f},
    };
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    gaVehicleScenario s;
    gaVehicle& car = s.car();
    gaDifferential& d = *car.drivetrain->differential;
    // Three different biases, so that using one axle's or the centre's in place of another changes
    // the result.
    d.frontBias = 1.5f;
    d.rearBias = 2.5f;
    d.centreBias = 3.0f;
    // The last mode, -1, is none of the named ones and covers the path where no mode matches.
    for (int32_t mode : {int32_t(gaDifferential::ALL_WHEELS), int32_t(gaDifferential::FRONT_WHEELS),
                         int32_t(gaDifferential::REAR_WHEELS), -1})
        for (float handbrake : {0.0f, 1.0f})
            for (const auto& spin : spins) {
                d.driveMode = mode;
                car.controlState->handbrake = handbrake;
                for (int32_t i = 0; i < 4; ++i) car.wheels[i]->angularVelocity = spin[i];
                float together[4];
                // The grouped form writes to an array and not to the wheels, so the one-wheel form
                // below still sees the same spins.
                d.lockTorques(car.wheels, together);
                for (int32_t i = 0; i < 4; ++i)
                    EXPECT_EQ(bits(together[i]), bits(d.lockTorque(car.wheels[i], car.wheels[i ^ 1])))
                        << "mode " << mode << ", handbrake " << handbrake << ", spins " << spin[0] << " " << spin[1]
                        << " " << spin[2] << " " << spin[3] << ", wheel " << i;
            }
    // Nodes that are not the wheels' axle partners in order (the other axle's sums come from the nodes).
    d.driveMode = gaDifferential::ALL_WHEELS;
    car.controlState->handbrake = 0.0f;
    // If node k starts on wheel k, the two swaps leave the nodes with wheels 1, 3, 2 and 0. Each
    // axle's pair of nodes then mixes front and rear, and sums taken from the wheels' order would
    // differ from sums taken from the nodes.
    std::swap(d.nodes[0].wheel, d.nodes[1].wheel);
    std::swap(d.nodes[1].wheel, d.nodes[3].wheel);
    for (const auto& spin : spins) {
        for (int32_t i = 0; i < 4; ++i) car.wheels[i]->angularVelocity = spin[i];
        float together[4];
        d.lockTorques(car.wheels, together);
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(bits(together[i]), bits(d.lockTorque(car.wheels[i], car.wheels[i ^ 1])))
                << "nodes out of order, spins " << spin[0] << " " << spin[1] << " " << spin[2] << " " << spin[3]
                << ", wheel " << i;
    }
}

// The engine's inertia and its inverse, which evaluate keeps from one evaluation to the next, follow every change
// to the gear, its ratio and the two inertias they come from, whoever makes it.
TEST(gaVehicleDriving, DrivetrainInertiaFollowsItsSources) {
    using Change = void (*)(gaDrivetrain&);
    // The rows build on each other: every change is made to the drivetrain as the row before left
    // it, so their order matters. The gear of ratio 0, for instance, is only left again by the row
    // after it.
    const struct {
        const char* what;
        Change change;
    } rows[] = {
        {"another gear", [](gaDrivetrain& d) { d.gear = d.gear == 3 ? 4 : 3; }},
        {"the gear's ratio", [](gaDrivetrain& d) { d.gearRatios[size_t(d.gear)] *= 1.5f; }},
        {"the engine's inertia", [](gaDrivetrain& d) { d.engineInertia *= 2.0f; }},
        {"the drive shaft's inertia", [](gaDrivetrain& d) { d.driveShaftInertia *= 3.0f; }},
        {"neutral", [](gaDrivetrain& d) { d.gear = gaDrivetrain::NEUTRAL; }},
        {"the engine's inertia in neutral", [](gaDrivetrain& d) { d.engineInertia *= 0.5f; }},
        {"a forward gear", [](gaDrivetrain& d) { d.gear = 3; }},
        {"reverse", [](gaDrivetrain& d) { d.gear = gaDrivetrain::REVERSE; }},
        {"another forward gear", [](gaDrivetrain& d) { d.gear = 4; }},
        {"a gear of ratio 0", [](gaDrivetrain& d) { d.gearRatios[size_t(d.gear = 2)] = 0.0f; }},
        {"a forward gear again", [](gaDrivetrain& d) { d.gear = 3; }},
        {"a gear past the list", [](gaDrivetrain& d) { d.gear = d.gearCount; }},
    };
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    gaVehicleScenario s;
    // A few driven ticks give the engine some spin, without which the angular momentum would be 0
    // for any inertia.
    for (int32_t t = 0; t < 20; ++t) {
        s.drive(1.0f, 0.0f);
        s.tick();
    }
    gaDrivetrain& d = *s.car().drivetrain;
    // Brings the kept values up to date before the first change, so the first row starts from a
    // true value.
    d.evaluate(1.0f);
    for (const auto& r : rows) {
        const float before = d.inertia;
        r.change(d);
        d.evaluate(1.0f);
        // Worked out directly from the present gear, ratio and inertias, it is the value the kept
        // one is held against.
        const float i = d.inertiaFor(d.gear);
        // Without this, a row whose change had no effect would let a kept value pass for a
        // followed one.
        EXPECT_NE(bits(i), bits(before)) << r.what << " changes the inertia";
        EXPECT_EQ(bits(d.inertia), bits(i)) << r.what;
        EXPECT_EQ(bits(d.secondValue), bits(1.0f / i)) << r.what;
        // The spin stays and the momentum follows the new inertia. Keeping the momentum instead
        // would make the engine's speed jump at a gear change.
        EXPECT_EQ(bits(d.angularMomentum), bits(i * d.angularVelocity)) << r.what;
    }
}

// The differential's lanes give each node the bits of the one-node sums: its split shares (centre, then axle), plus
// its brake share against the spin, plus its handbrake torque, with torques, spins and friction limits of zero of
// either sign, shares capped either way, tiny and equal splits, in every drive mode.
TEST(gaVehicleDriving, DifferentialLanesMatchTheOneNodeSums) {
    // The four numbers in each list belong to nodes 0 to 3, with the front pair first. The torque
    // comes with friction limits that leave a node with much less grip than its partner, with
    // equal ones and with none at all.
    const struct {
        float torque;
        float limits[4], spins[4], brakes[4];
    } rows[] = {
        {800.0f, {900.0f, 100.0f, 20.0f, 30.0f}, {30.0f, 10.0f, 25.0f, 24.0f}, {40.0f, 55.0f, 70.0f, 85.0f}},
        {-0.0f, {0.0f, 0.0f, 0.0f, 0.0f}, {-0.0f, 0.0f, -0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {0.0f, {500.0f, 520.0f, 3000.0f, 2500.0f}, {-0.0f, -5.0f, 0.0f, 7.0f}, {0.0f, -0.0f, 0.0f, -0.0f}},
        {-1e-5f, {300.0f, 200.0f, 150.0f, 900.0f}, {1.0f, -1.0f, 2.0f, -2.0f}, {0.0f, 10.0f, 0.0f, 10.0f}},
        {-300.0f, {2000.0f, 100.0f, 10.0f, 4000.0f}, {-20.0f, -60.0f, -30.0f, -31.0f}, {60.0f, 60.0f, 0.0f, 0.0f}},
        {1000.0f, {700.0f, 700.0f, 700.0f, 700.0f}, {5.0f, 5.0f, 5.0f, 5.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    gaVehicleScenario s;
    gaVehicle& car = s.car();
    gaDifferential& d = *car.drivetrain->differential;
    d.frontBias = 1.0f;
    d.rearBias = 2.5f;
    d.centreBias = 2.0f;
    // Of the summed brake torque, 70 % goes to the front. In the first row with all wheels driven,
    // the sum of 250 gives 87.5 to a front wheel and 37.5 to a rear one.
    d.brakeBias = 0.7f;
    for (int32_t mode : {int32_t(gaDifferential::ALL_WHEELS), int32_t(gaDifferential::FRONT_WHEELS),
                         int32_t(gaDifferential::REAR_WHEELS)})
        for (float handbrake : {0.0f, -0.0f, 30.0f})
            for (bool notType2 : {true, false})
                for (const auto& r : rows) {
                    d.driveMode = mode;
                    car.notPlayerType2 = notType2;
                    gaVehicleWheel* n[4];
                    for (int32_t k = 0; k < 4; ++k) {
                        // The wheels are reached through the nodes, since the sums below are
                        // arranged by node.
                        n[k] = d.nodes[k].wheel;
                        n[k]->frictionLimit = r.limits[k];
                        n[k]->angularVelocity = r.spins[k];
                        n[k]->brakeTorque = r.brakes[k];
                        // With a torque of either zero the slopes take the same zero, so that its
                        // sign can travel through the whole sum. Otherwise they are -4, -1, 2 and
                        // 5, and the first row's total for all wheels is 800 - 5 + 7 = 802.
                        n[k]->slopeTorque = r.torque == 0.0f ? r.torque : float(k) * 3.0f - 4.0f;
                        // Handbrake torque is given to the rear nodes only.
                        n[k]->handbrakeTorque = k < 2 ? 0.0f : handbrake;
                    }
                    d.run(r.torque);
                    // Anything but rear-only drive drives the front, and the other way round, so
                    // with all wheels driven both are true.
                    const bool frontDriven = mode != gaDifferential::REAR_WHEELS;
                    const bool rearDriven = mode != gaDifferential::FRONT_WHEELS;
                    float t = r.torque;
                    // The pair is added up first and then put onto the total. Floating-point sums
                    // depend on their order, and the comparison is by bits, so the grouping has to
                    // stay as it is.
                    if (frontDriven) t += n[0]->slopeTorque + n[1]->slopeTorque;
                    if (rearDriven) t += n[2]->slopeTorque + n[3]->slopeTorque;
                    float against[4], shares[4], brakes = 0.0f;
                    for (int32_t k = 0; k < 4; ++k) {
                        // The factor turns a torque against the spin. A spin of exactly zero, of
                        // either sign, is not greater than 0 and so gets +1.
                        against[k] = n[k]->angularVelocity > 0.0f ? -1.0f : 1.0f;
                        // Only driven wheels put their brake torque into the sum that is shared
                        // out below; in front-wheel drive the first row's sum is 40 + 55 = 95.
                        if (n[k]->front ? frontDriven : rearDriven) brakes += n[k]->brakeTorque;
                    }
                    // The centre split goes first, by the summed friction limits of each axle, and
                    // each axle's share is then split between its two wheels.
                    if (mode == gaDifferential::ALL_WHEELS) {
                        float front, rear;
                        gaDifferential::splitShares(t, r.limits[0] + r.limits[1], r.limits[2] + r.limits[3],
                                                    d.centreBias, front, rear);
                        gaDifferential::splitShares(front, r.limits[0], r.limits[1], d.frontBias, shares[0], shares[1]);
                        gaDifferential::splitShares(rear, r.limits[2], r.limits[3], d.rearBias, shares[2], shares[3]);
                    } else {
                        // The index of the first driven node is 0 or 2, and free is the other
                        // pair. Those wheels get no engine torque, just their own slope torque and
                        // their own brake against the spin.
                        const int32_t driven = mode == gaDifferential::REAR_WHEELS ? 2 : 0, free = 2 - driven;
                        gaDifferential::splitShares(t, r.limits[driven], r.limits[driven + 1],
                                                    driven ? d.rearBias : d.frontBias, shares[driven],
                                                    shares[driven + 1]);
                        for (int32_t k = free; k < free + 2; ++k)
                            shares[k] = n[k]->slopeTorque + n[k]->brakeTorque * against[k];
                    }
                    for (int32_t k = 0; k < 4; ++k) {
                        const float share =
                            n[k]->front ? brakes * d.brakeBias / 2.0f : brakes * (1.0f - d.brakeBias) / 2.0f;
                        // The sign is taken from the wheel's own brake torque, so a wheel whose
                        // brake torque is 0 takes the negative branch even when the share is not
                        // 0.
                        const float amount = n[k]->brakeTorque * against[k] > 0.0f ? share : -share;
                        // Adding to 0 is not idle: it turns a share of -0 into +0, as a total that
                        // starts from zero does, and the bits would differ without it.
                        float total = 0.0f + shares[k];
                        total += amount;
                        float braking = 0.0f + amount;
                        // The handbrake reaches the rear nodes alone, and is left out altogether
                        // when the player-type-2 rule applies.
                        if (notType2 && k >= 2) {
                            total += n[k]->handbrakeTorque * against[k];
                            braking += n[k]->handbrakeTorque * against[k];
                        }
                        EXPECT_EQ(bits(n[k]->driveTorque), bits(total))
                            << "mode " << mode << ", torque " << r.torque << ", handbrake " << handbrake << ", node "
                            << k;
                        // The braking torque is kept apart from the drive torque and holds only
                        // the brake share and the handbrake part.
                        EXPECT_EQ(bits(n[k]->brakingTorque), bits(braking))
                            << "mode " << mode << ", torque " << r.torque << ", handbrake " << handbrake << ", node "
                            << k;
                    }
                }
}

// Values held through a sub-step give the differential the bits it finds afresh, for every drive mode, with and
// without the handbrake and the player-type-2 rule, over spins and friction limits that cap either share, split
// equally or lock; once released, or held again for a new step, it takes the wheels' brakes as they are then.
TEST(gaVehicleDriving, DifferentialHeldThroughAStepMatchesItsFreshValues) {
    const float spins[][4] = {{30.0f, 10.0f, 25.0f, 24.0f},
                              {10.0f, 30.0f, -5.0f, 40.0f},
                              {0.05f, -0.05f, 0.0f, -0.0f},
                              {5.0f, 5.0f, 5.0f, 5.0f}};
    const float limits[][4] = {
        {900.0f, 100.0f, 20.0f, 30.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {3000.0f, 2500.0f, 10.0f, 4000.0f}};
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    gaVehicleScenario s;
    gaVehicle& car = s.car();
    gaVehicleWheel* const* w = car.wheels;
    gaDifferential& d = *car.drivetrain->differential;
    d.frontBias = 1.5f;
    d.rearBias = 2.5f;
    d.centreBias = 3.0f;
    d.brakeBias = 0.7f;
    // One full use of the differential, the torque split followed by the locking torques, as
    // twelve numbers: three for each wheel.
    const auto outcome = [&](std::vector<uint32_t>& out) {
        out.clear();
        d.run(800.0f);
        float locks[4];
        d.lockTorques(w, locks);
        for (int32_t i = 0; i < 4; ++i)
            for (float f : {w[i]->driveTorque, w[i]->brakingTorque, locks[i]}) out.push_back(bits(f));
    };
    std::vector<uint32_t> fresh, held;
    for (int32_t mode : {int32_t(gaDifferential::ALL_WHEELS), int32_t(gaDifferential::FRONT_WHEELS),
                         int32_t(gaDifferential::REAR_WHEELS), -1})
        for (float handbrake : {0.0f, 1.0f})
            for (bool notType2 : {true, false})
                for (const auto& spin : spins)
                    for (const auto& limit : limits) {
                        d.driveMode = mode;
                        car.controlState->handbrake = handbrake;
                        car.notPlayerType2 = notType2;
                        for (int32_t i = 0; i < 4; ++i) {
                            w[i]->angularVelocity = spin[i];
                            w[i]->frictionLimit = limit[i];
                            w[i]->slopeTorque = float(i) * 3.0f;
                            w[i]->brakeTorque = 40.0f + float(i) * 15.0f;
                            w[i]->handbrakeTorque = i < 2 ? 0.0f : 25.0f * handbrake;
                        }
                        // Nothing is held at this point, as each pass of the loop ends with a
                        // release, so this is the result worked out from the wheels as they are.
                        outcome(fresh);
                        // Evaluation 0 takes the values from the wheels, and evaluation 1 below
                        // goes on with them. Both have to give the fresh result, since the inputs
                        // have not changed in between.
                        d.holdStepValues(w, 0);
                        outcome(held);
                        d.holdStepValues(w, 1);
                        std::vector<uint32_t> again;
                        outcome(again);
                        // The next combination changes brakes and modes, which held values would
                        // hide.
                        d.releaseStepValues();
                        EXPECT_EQ(held, fresh)
                            << "mode " << mode << ", handbrake " << handbrake << ", spins " << spin[0];
                        EXPECT_EQ(again, fresh)
                            << "mode " << mode << ", handbrake " << handbrake << ", spins " << spin[0];
                    }
    // Held values last while held; a new step's first evaluation and a release take the brakes afresh.
    d.driveMode = gaDifferential::ALL_WHEELS;
    car.notPlayerType2 = true;
    d.holdStepValues(w, 0);
    // The brakes change behind the differential's back. Which torque comes out next tells whether
    // it used the held values or looked again.
    for (int32_t i = 0; i < 4; ++i) w[i]->brakeTorque = 0.0f;
    // Wheel 0 is a front wheel without handbrake torque, and the engine torque is 0, so its
    // braking torque is the brake share alone and is 0 exactly when the brakes used were 0.
    const auto braking = [&] {
        d.run(0.0f);
        return w[0]->brakingTorque;
    };
    EXPECT_NE(braking(), 0.0f) << "held through the step";
    d.holdStepValues(w, 0);
    EXPECT_EQ(braking(), 0.0f) << "a new step";
    for (int32_t i = 0; i < 4; ++i) w[i]->brakeTorque = 60.0f;
    d.releaseStepValues();
    EXPECT_NE(braking(), 0.0f) << "released";

    // A later sub-step of the frame keeps the values its first took, but only for the same wheels.
    d.holdStepValues(w, 0);
    d.holdStepValues(w, 1);
    for (int32_t i = 0; i < 4; ++i) w[i]->brakeTorque = 0.0f;
    // The third argument marks a later sub-step of the same frame: even at evaluation 0 the values
    // are kept, so the brakes of before still count.
    d.holdStepValues(w, 0, true);
    EXPECT_NE(braking(), 0.0f) << "a later sub-step";
    // The same four wheels in another order are enough to count as other wheels.
    gaVehicleWheel* const swapped[4] = {w[1], w[0], w[2], w[3]};
    d.holdStepValues(swapped, 0, true);
    // The hold for the swapped order replaced the kept values, so coming back to the usual order
    // has to gather again and finds the brakes at 0.
    d.holdStepValues(w, 0, true);
    EXPECT_EQ(braking(), 0.0f) << "other wheels took them in between";
    d.releaseStepValues();
}

// The step's lanes are gathered at a frame's first sub-step and held through the rest: after whole frames (the
// contacts solved between the sub-steps, the scrub, the sleep rules and the publication after them) a fresh
// gather from the wheels and tyre records gives the same bits, in every situation the frame can be in.
TEST(gaVehicleDriving, StepLanesHeldThroughTheFrameMatchAFreshGather) {
    struct Row {
        const char* what;
        float x, z, lift, roll;
        float throttle, brake, steer;
        bool handbrake;
    } rows[] = {
        {"pulling away and steering", P::kStraightX, P::kStraightStartZ, 0.0f, 0.0f, 1.0f, 0.0f, 0.2f, false},
        {"handbrake turn", P::kAreaX, P::kAreaZ, 0.0f, 0.0f, 0.6f, 0.0f, 0.4f, true},
        {"braking hard", P::kStraightX, P::kStraightStartZ, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, false},
        {"dropped onto its wheels", P::kAreaX, P::kAreaZ, 0.8f, 0.0f, 0.3f, 0.0f, 0.0f, false},
        {"rolled onto its side", P::kAreaX, P::kAreaZ, 0.3f, 1.5707964f, 1.0f, 0.0f, 0.3f, false},
        {"upside down", P::kAreaX, P::kAreaZ, 0.5f, 3.14159265f, 1.0f, 0.0f, 0.0f, false},
    };
    // Bytes are compared, so zeros of different sign count as different and equal NaNs as the
    // same.
    const auto same = [](const gaLanes& a, const gaLanes& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const auto same3 = [&same](const gaLanes3& a, const gaLanes3& b) {
        return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
    };
    for (const Row& r : rows) {
        gaVehicleScenario s;
        s.placeCar(r.x, r.z, 0.0f, r.lift, r.roll);
        s.controls().setHandbrake(r.handbrake ? 1.0f : 0.0f);
        int32_t checked = 0;
        for (int32_t tick = 0; tick < 90; ++tick) {
            // The steering changes side every 20 ticks, which keeps the toe and steering lanes
            // moving; lanes gathered once and never refreshed would soon be out of date.
            s.drive(r.throttle, r.brake, tick % 40 < 20 ? r.steer : -r.steer);
            s.tick();
            gaVehicle& car = s.car();
            // A frame in the other handling mode does not use these lanes, so what they hold then
            // is not compared.
            if (car.handlingMode != 0) continue;
            const gaWheelStepLanes& held = car.stepLanes;
            gaWheelStepLanes fresh;
            // The gathered copy needs both halves, the wheels' and the tyres', just as the car's
            // own lanes do.
            gaVehicleWheel::gatherStepLanes(car.wheels, fresh);
            gaTyreForces::gatherStepLanes(car, fresh);
            const std::string at = std::string(r.what) + ", tick " + std::to_string(tick);
            EXPECT_TRUE(same3(held.rest, fresh.rest)) << at;
            // A table of names and member pointers lets one loop compare the lanes and name the
            // one that differs.
            const std::pair<const char*, const gaLanes gaWheelStepLanes::*> lanes[] = {
                {"radius", &gaWheelStepLanes::radius},
                {"reach", &gaWheelStepLanes::reach},
                {"maxBounce", &gaWheelStepLanes::maxBounce},
                {"maxDroop", &gaWheelStepLanes::maxDroop},
                {"sprungShare", &gaWheelStepLanes::sprungShare},
                {"rollStiffness11", &gaWheelStepLanes::rollStiffness11},
                {"effectiveDamper", &gaWheelStepLanes::effectiveDamper},
                {"effectiveSpring", &gaWheelStepLanes::effectiveSpring},
                {"toeIn", &gaWheelStepLanes::toeIn},
                {"toeVsBounce", &gaWheelStepLanes::toeVsBounce},
                {"steeringInput", &gaWheelStepLanes::steeringInput},
                {"inverseMOI", &gaWheelStepLanes::inverseMOI},
                {"offsetLat", &gaWheelStepLanes::offsetLat},
                {"offsetLong", &gaWheelStepLanes::offsetLong},
                {"offsetVert", &gaWheelStepLanes::offsetVert},
                {"candidateNormalScale", &gaWheelStepLanes::candidateNormalScale},
                {"peakMu", &gaWheelStepLanes::peakMu},
                {"cornering", &gaWheelStepLanes::cornering},
                {"gradient", &gaWheelStepLanes::gradient},
                {"longitudinalStiffness", &gaWheelStepLanes::longitudinalStiffness},
                {"scaleFactor", &gaWheelStepLanes::scaleFactor},
                {"surfaceGrip", &gaWheelStepLanes::surfaceGrip},
                {"inflationStiffness", &gaWheelStepLanes::inflationStiffness},
                {"inflationDamping", &gaWheelStepLanes::inflationDamping},
                {"retardation", &gaWheelStepLanes::retardation},
            };
            for (const auto& [name, lane] : lanes) EXPECT_TRUE(same(held.*lane, fresh.*lane)) << at << ", " << name;
            EXPECT_TRUE(same3(held.candidateNormal, fresh.candidateNormal)) << at;
            EXPECT_TRUE(same3(held.candidatePoint, fresh.candidatePoint)) << at;
            // The contact point the next step's compression rate starts from: the candidate, once an evaluation ran.
            EXPECT_TRUE(same3(held.lastContact, fresh.lastContact)) << at;
            // These are whole-car flags and masks that the evaluations branch on; a wrong one
            // would send a wheel down another path even with all its lanes right.
            EXPECT_EQ(held.frontMask, fresh.frontMask) << at;
            EXPECT_EQ(held.fullByControls, fresh.fullByControls) << at;
            EXPECT_EQ(held.zeroStiffnessOrScale, fresh.zeroStiffnessOrScale) << at;
            EXPECT_EQ(held.body, fresh.body) << at;
            // The settled toe and its sine and cosine mean something only while the flag is set,
            // so the flag has to agree first and the values are compared under it.
            ASSERT_EQ(held.toeSettled, fresh.toeSettled) << at;
            if (held.toeSettled) {
                EXPECT_TRUE(same(held.settledToe, fresh.settledToe)) << at;
                EXPECT_TRUE(same(held.settledSine, fresh.settledSine)) << at;
                EXPECT_TRUE(same(held.settledCosine, fresh.settledCosine)) << at;
            }
            ++checked;
        }
        // A row whose frames were all skipped would pass without a single comparison; this catches
        // it.
        EXPECT_GT(checked, 0) << r.what << ": no frame ran the normal model's lanes";
    }
}

// The step's end hands each wheel lane i of every value the evaluations left in the lanes, and the friction
// limit the wheel holds back as it was; the last contact point follows the contact once a second evaluation ran.
TEST(gaVehicleDriving, StepEndHandsEachWheelItsLanes) {
    gaVehicleScenario s;
    gaVehicle& car = s.car();
    gaWheelStepLanes step;
    gaWheelEvaluationLanes& e = step.evaluation;
    // Every value a lane of its own: value k of wheel i is k + i / 8, the friction limit 100 + i.
    gaLanes* const values[] = {&e.compression,         &e.bumpPenetration,     &e.approachSpeed,
                               &e.compressionRate,     &e.suspensionForce,     &e.tyreLoad,
                               &e.worldPosition.x,     &e.worldPosition.y,     &e.worldPosition.z,
                               &e.pointVelocity.x,     &e.pointVelocity.y,     &e.pointVelocity.z,
                               &e.lateralSpeed,        &e.longitudinalSpeed,   &e.slipRatio,
                               &e.slipAngle,           &e.toeSteerAngle,       &e.lateralForce.x,
                               &e.lateralForce.y,      &e.lateralForce.z,      &e.longitudinalForce.x,
                               &e.longitudinalForce.y, &e.longitudinalForce.z};
    // The fractions are eighths, which a float holds exactly, so the check can ask for equality.
    // Value 22 of wheel 3, for example, is 22.375, and no two values are alike.
    const auto value = [](size_t k, int32_t i) { return float(k) + float(i) * 0.125f; };
    for (size_t k = 0; k < std::size(values); ++k)
        *values[k] = gaLanes(value(k, 0), value(k, 1), value(k, 2), value(k, 3));
    struct Row {
        const char* what;
        int32_t evaluations;
        bool previousFollows;
    } rows[] = {{"one evaluation", 1, false}, {"five evaluations", 5, true}};
    for (const Row& r : rows) {
        for (int32_t i = 0; i < 4; ++i) {
            gaVehicleWheel& w = *car.wheels[i];
            // The friction limit, spin and contact points are given to the wheel and not to the
            // lanes, so the test can see which of them the step's end leaves alone.
            w.frictionLimit = 100.0f + float(i);
            w.contactPoint = {1.0f, 2.0f, float(i)};
            w.previousContactPoint = {-1.0f, -2.0f, -3.0f};
            w.angularVelocity = 7.0f;
        }
        // The lanes stay the same for both rows; only the number of evaluations differs, and it
        // decides about the previous contact point.
        step.evaluations = r.evaluations;
        gaVehicleWheel::takeStepLanes(car.wheels, step);
        for (int32_t i = 0; i < 4; ++i) {
            const gaVehicleWheel& w = *car.wheels[i];
            // The order has to match the table of lanes above entry for entry, since the index
            // alone ties a wheel's value to its lane.
            const float got[] = {w.compression,         w.bumpPenetration,     w.approachSpeed,
                                 w.compressionRate,     w.suspensionForce,     w.tyreLoad,
                                 w.worldPosition.x,     w.worldPosition.y,     w.worldPosition.z,
                                 w.pointVelocity.x,     w.pointVelocity.y,     w.pointVelocity.z,
                                 w.lateralSpeed,        w.longitudinalSpeed,   w.slipRatio,
                                 w.slipAngle,           w.toeSteerAngle,       w.lateralForce.x,
                                 w.lateralForce.y,      w.lateralForce.z,      w.longitudinalForce.x,
                                 w.longitudinalForce.y, w.longitudinalForce.z};
            for (size_t k = 0; k < std::size(got); ++k)
                EXPECT_EQ(got[k], value(k, i)) << r.what << ", wheel " << i << ", value " << k;
            EXPECT_EQ(w.frictionLimit, 100.0f + float(i)) << r.what;
            EXPECT_EQ(w.angularVelocity, 7.0f) << r.what << ": the spin is no lane's";
            EXPECT_EQ(w.contactPoint.z, float(i)) << r.what;
            // After one evaluation the previous contact keeps the -3 it was given. After five it
            // equals the current contact, whose z is the wheel's number.
            EXPECT_EQ(w.previousContactPoint.z, r.previousFollows ? float(i) : -3.0f) << r.what;
        }
    }
}

// A sub-step run by the car's dynamics, whose evaluations take the values they share from lanes gathered once
// and leave the wheels' after-step values for the step's end, gives the bits of the car's system integrated
// with every evaluation reading and writing the wheels: rolling and steering, pulling away (front wheels held),
// standing with the handbrake, braking hard (wheels locking), hanging wheels, and the player types' own rules.
TEST(gaVehicleDriving, StepWithSharedLanesMatchesEvaluationsThroughTheWheels) {
    struct Row {
        const char* what;
        float speed, throttle, brake, steer;
        bool handbrake;
        int32_t playerType;
        float lift, roll;
        float toeVsBounce;  // radians a metre on the front wheels (the sample set has none)
        int32_t hole = 0;   // 1: no rear longitudinal stiffness, 2: no front scale factor, 3: an empty record
    } rows[] = {
        {"rolling and steering", 20.0f, 0.6f, 0.0f, 0.15f, false, 1, 0.0f, 0.0f, 0.0f},
        {"rolling, the toe changing with bounce", 20.0f, 0.6f, 0.0f, 0.15f, false, 1, 0.0f, 0.0f, 0.02f},
        {"straight ahead, toe changing with bounce", 20.0f, 0.6f, 0.0f, 0.0f, false, 1, 0.0f, 0.0f, -0.02f},
        {"pulling away", 0.0f, 0.8f, 0.0f, 0.2f, false, 1, 0.0f, 0.0f, 0.0f},
        {"standing, handbrake on", 0.0f, 0.0f, 0.0f, 0.0f, true, 1, 0.0f, 0.0f, 0.0f},
        {"braking hard", 25.0f, 0.0f, 1.0f, 0.05f, false, 1, 0.0f, 0.0f, 0.0f},
        {"dropped, wheels hanging", 0.0f, 0.5f, 0.0f, 0.1f, false, 1, 0.3f, 0.0f, 0.0f},
        {"upside down", 0.0f, 0.0f, 0.0f, 0.0f, false, 1, 1.0f, 3.1415927f, 0.0f},
        {"player type 2, cornering", 15.0f, 0.5f, 0.0f, -0.2f, false, 2, 0.0f, 0.0f, 0.0f},
        {"player type 5, spinning up", 5.0f, 1.0f, 0.0f, 0.1f, false, 5, 0.0f, 0.0f, 0.0f},
        {"rolling, no rear longitudinal stiffness", 20.0f, 0.6f, 0.0f, 0.15f, false, 1, 0.0f, 0.0f, 0.0f, 1},
        {"rolling, no front scale factor", 20.0f, 0.6f, 0.0f, 0.15f, false, 1, 0.0f, 0.0f, 0.0f, 2},
        {"rolling on an empty record", 20.0f, 0.6f, 0.0f, 0.15f, false, 1, 0.0f, 0.0f, 0.0f, 3},
    };
    const float dt = 1.0f / 60.0f;
    const auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    // Everything a step leaves that later stages, the next step or a reader after the tick can see.
    const auto record = [&bits](const gaVehicle& car) {
        std::vector<uint32_t> out;
        const auto add = [&](const enVector3& v) { out.insert(out.end(), {bits(v.x), bits(v.y), bits(v.z)}); };
        for (const gaVehicleWheel* w : car.wheels) {
            add(w->worldPosition), add(w->pointVelocity), add(w->contactPoint), add(w->previousContactPoint);
            add(w->contactNormal), add(w->lateralForce), add(w->longitudinalForce);
            for (float f : {w->contactNormalScale, w->compression, w->bumpPenetration, w->approachSpeed,
                            w->compressionRate, w->suspensionForce, w->tyreLoad, w->toeSteerAngle,
                            w->longitudinalSpeed, w->lateralSpeed, w->slipRatio, w->slipAngle, w->frictionLimit,
                            w->angle, w->angularVelocity, w->angularAcceleration, w->driveTorque, w->brakingTorque,
                            w->slopeTorque, w->differentialTorque})
                out.push_back(bits(f));
            out.push_back(uint32_t(w->contactSurface));
        }
        // Applied force and torque are included beside the motion, so a last evaluation that
        // differs is seen at once and not a step later.
        const enRigidBody& b = car.body();
        add(b.position), add(b.velocity), add(b.angularVelocity), add(b.appliedForce), add(b.appliedTorque);
        out.push_back(bits(car.drivetrain->angularVelocity));
        return out;
    };
    for (const Row& r : rows) {
        gaVehicleScenario s;
        // Every row starts upright on the straight; the ones with a lift or a roll are moved
        // afterwards and given a tick to find their contacts.
        s.placeCar(P::kStraightX, P::kStraightStartZ, 0.0f, 0.0f, 0.0f);
        s.run(30);
        accelerateTo(s, r.speed);
        if (r.lift != 0.0f || r.roll != 0.0f) {
            s.placeCar(P::kAreaX, P::kAreaZ, 0.0f, r.lift, r.roll);
            s.tick();
        }
        s.controls().setHandbrake(r.handbrake ? 1.0f : 0.0f);
        s.drive(r.throttle, r.brake, r.steer);
        s.tick();
        gaVehicle& car = s.car();
        car.PlayerType = r.playerType;
        // The sign is turned for one side, so the two front wheels toe in or out together and do
        // not steer the car.
        for (gaVehicleWheel* wheel : car.wheels)
            if (wheel->front) wheel->toeVsBounce = wheel->side ? -r.toeVsBounce : r.toeVsBounce;
        // The next frame's controls and probes: the wheels' candidates are not yet their contacts.
        gaVehicleDynamics::applyControls(car);
        gaVehicleDynamics::prepare(car);
        // The lanes belong to the normal model, so a car in another mode would not test them.
        ASSERT_EQ(car.handlingMode, 0) << r.what;
        gaTyreParams holed[4];
        // The records are swapped before the wheels are saved, so the saved copies point at them
        // and restoring a wheel keeps its hole. The array has to outlive both runs.
        for (int32_t i = 0; r.hole != 0 && i < 4; ++i) {
            gaVehicleWheel& wheel = *car.wheels[i];
            holed[i] = r.hole == 3 ? gaTyreParams{} : *wheel.tyre;
            if (r.hole == 1) holed[i].RearLongitudinalStiffness = 0.0f;
            if (r.hole == 2) holed[i].FrontScaleFactor = 0.0f;
            wheel.tyre = &holed[i];
        }
        // The car as the frame's preparation left it: the integrated states, the drivetrain's inertia and the wheels whole.
        gaVehicleWheel* const* w = car.wheels;
        gaDrivetrain& d = *car.drivetrain;
        const std::vector<gaVehicleWheel> saved = {*w[0], *w[1], *w[2], *w[3]};
        // The integrated states are copied through the bodies' own interface, sized by what each
        // of them reports.
        std::vector<float> bodyState(size_t(car.body().stateSize)), driveState(size_t(d.stateSize));
        car.body().getState(bodyState.data());
        d.getState(driveState.data());
        const float inertia = d.inertia, inverseInertia = d.secondValue;
        // Both runs start from the state put back (which also refreshes what the body derives from it).
        const auto restore = [&] {
            for (int32_t i = 0; i < 4; ++i) *w[i] = saved[size_t(i)];
            car.body().setState(bodyState.data());
            // The inertia and its inverse go back before the drivetrain's state, so anything
            // worked out while that state is set finds the right ones.
            d.inertia = inertia, d.secondValue = inverseInertia;
            d.setState(driveState.data());
        };
        std::vector<uint32_t> stepped[2], integrated[2];
        restore();
        // Two steps in a row: the second starts from what the first left, so a value not handed
        // back to the wheels at the step's end shows up there even if the record misses it.
        for (int32_t k = 0; k < 2; ++k) {
            gaVehicleDynamics::step(car, dt);
            stepped[k] = record(car);
        }
        restore();
        for (int32_t k = 0; k < 2; ++k) {
            // One sub-step of the same length, without the shared lanes being gathered and held
            // around it.
            car.bodySystem->integrate(0.0f, dt, 1);
            integrated[k] = record(car);
        }
        for (int32_t k = 0; k < 2; ++k) {
            // The sizes have to match before the values are compared one by one.
            ASSERT_EQ(stepped[k].size(), integrated[k].size());
            for (size_t i = 0; i < stepped[k].size(); ++i)
                EXPECT_EQ(stepped[k][i], integrated[k][i]) << r.what << ", step " << k << ", value " << i;
        }
    }
}

// The test ground's regions overlap; the first in its list that holds a point names the ground there, with a
// rectangle's low edges inside it and its high edges outside.
TEST(gaVehicleDriving, TestGroundFindsTheFirstRegionHoldingAPoint) {
    gaVehicleScenario scenario;
    const gaScenarioGround& ground = scenario.ground();
    // The expected index is looked up through a material name, the way the ground's own surfaces
    // are named, so the rows can use plain names.
    const auto surface = [](const char* name) {
        return surfaceIndexForMaterial(enName((std::string("ground$surfacetype(") + name + ")").c_str()));
    };
    // Every comparison with NaN is false, so no rectangle holds such a point and only the region
    // for everything else is left.
    const float nan = std::nanf("");
    const struct {
        float x, z;
        const char* surface;
        float height;
        const char* shows;
    } cases[] = {
        {P::kAreaX, P::kAreaZ, "tarmac", 0.0f, "the tarmac area"},
        {P::kRockX0, 0.0f, "rock", 0.0f, "a low edge belongs to its region"},
        {P::kRockX1, 0.0f, "tarmac", 0.0f, "a high edge belongs to the next region holding it"},
        {P::kGrassX0, P::kStripZ0, "grass", 0.0f, "a low corner"},
        {P::kPoolX0, P::kPoolZ0, "mud", P::kPoolBed, "the pool comes before the area it lies in"},
        {P::kSlopeX0, 10.0f, "tarmac", 10.0f * P::kSlopeGrade, "the slope rises along z"},
        {P::kSandX0 + 1.0f, P::kSandZ1 - 1.0f, "sands", 0.0f, "sand"},
        {0.0f, P::kStraightStartZ + 100.0f, "tarmac", 0.0f, "the straight"},
        {0.0f, P::kStraightEndZ, "grass", 0.0f, "past the straight's end: the grass everywhere else"},
        {500.0f, -500.0f, "grass", 0.0f, "far out"},
        {nan, 0.0f, "grass", 0.0f, "a point no rectangle holds falls to the last region"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ground.surfaceAt(c.x, c.z), surface(c.surface)) << c.shows;
        // The height allows for a few last-place units, which the slope's product needs; the
        // surface is a number that has to match exactly.
        EXPECT_FLOAT_EQ(ground.heightAt(c.x, c.z), c.height) << c.shows;
    }
}

// Probes cut where they cross a region's edge: straight down onto the ground, into a step's wall, and a miss.
TEST(gaVehicleDriving, TestGroundProbesMeetGroundAndWalls) {
    // The probes are handed straight to the ground, without a car involved, so a failure here
    // points at the test ground and not at the wheels.
    gaVehicleScenario scenario;
    gaScenarioGround& ground = scenario.ground();
    // The middle of the pool along z keeps the probes clear of its two other sides, so only the
    // wall at kPoolX0 can be met.
    const float bed = P::kPoolBed, z = 0.5f * (P::kPoolZ0 + P::kPoolZ1);
    // The third probe meets the edge halfway along, at a height of 0.5 + bed / 2, and has to clear
    // the rim there as well as the bed further on.
    const struct {
        enVector3 from, to;
        bool hit;
        enVector3 point, normal;
        const char* shows;
    } cases[] = {
        {{0, 1, 60}, {0, -1, 60}, true, {0, 0, 60}, {0, 1, 0}, "straight down onto the straight"},
        {{P::kPoolX0 + 1, bed + 0.1f, z}, {P::kPoolX0 - 1, bed + 0.1f, z}, true, {P::kPoolX0, bed + 0.1f, z},
         {1, 0, 0}, "out of the pool into its side: the wall faces back along the probe"},
        {{P::kPoolX0 - 1, 0.5f, z}, {P::kPoolX0 + 1, bed + 0.5f, z}, false, {}, {}, "over the pool's edge, above both"},
        {{0, 3, 0}, {0, 1, 0}, false, {}, {}, "above the ground all the way"},
    };
    for (const auto& c : cases) {
        std::vector<enSegmentQuery> records(1);
        records[0].set(&c.from.x, &c.to.x);
        // The record is cleared before the query, so a miss reads as no hit and not as whatever
        // the record held.
        records[0].clearHit();
        ground.firstHits(records, nullptr);
        const enSegmentQuery& q = records[0];
        ASSERT_EQ(q.hit != 0, c.hit) << c.shows;
        // A miss has no point or normal to compare.
        if (!c.hit) continue;
        EXPECT_NEAR(q.hitPoint[0], c.point.x, 1e-5f) << c.shows;
        EXPECT_NEAR(q.hitPoint[1], c.point.y, 1e-5f) << c.shows;
        EXPECT_NEAR(q.hitPoint[2], c.point.z, 1e-5f) << c.shows;
        // Ground and walls are aligned with the axes in these rows, so the normals are expected
        // exactly, while the points, found by cutting the probe, get a small tolerance.
        EXPECT_EQ(q.hitNormal[0], c.normal.x) << c.shows;
        EXPECT_EQ(q.hitNormal[1], c.normal.y) << c.shows;
        EXPECT_EQ(q.hitNormal[2], c.normal.z) << c.shows;
    }
}
