// The output record: the effect table, the frame start, the fill from a car, and the counter the fill leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/enContact.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enSurfaceTypeParser.h"
#include "gaPhysicsManager/gaSurfaceTypeIds.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/gaVehicleScenario.h"

// The rows pin g as the lateral speed times the grip ratio, cut down by forward speed: at 0.5 m/s
// a lateral 20 counts as 10, which is under tarmac's 15, and at 1 m/s nothing is left. The row at
// -3 m/s shows that the size of the forward speed counts, not its sign.
TEST(gaVehicleOutputData, EffectIntensityFollowsTheSurfaceTable) {
    ASSERT_TRUE(gaVehicleScenario::loadSurfaceTable());
    const gaSurfaceTypeIds ids(getSurfaceTypeParser());
    // A tarmac id of -1 would send the tarmac rows down the path of a wheel without ground, so the
    // test stops here if the table did not supply the name.
    ASSERT_GE(ids.tarmac, 0);
    struct Row {
        const char* what;
        int32_t surface;
        float forward, lateral, grip;
        float expected;
    } rows[] = {
        {"tarmac at g = 20: (20 - 15) x 0.02", ids.tarmac, 0.0f, 20.0f, 1.0f, 0.1f},
        {"tarmac at g = 15 exactly: nothing", ids.tarmac, 0.0f, 15.0f, 1.0f, 0.0f},
        {"tarmac: forward 0.5 m/s halves g to 10", ids.tarmac, 0.5f, 20.0f, 1.0f, 0.0f},
        {"tarmac, strong: capped at 1", ids.tarmac, 0.0f, 200.0f, 1.0f, 1.0f},
        {"harddirt at g = 12", ids.harddirt, 0.0f, 12.0f, 1.0f, 0.03f},
        {"grass past 8", ids.grass, 0.0f, 9.0f, 1.0f, 1.0f},
        {"grass at 8", ids.grass, 0.0f, 8.0f, 1.0f, 0.0f},
        {"gravel at g = 10", ids.gravel, 0.0f, 10.0f, 1.0f, 0.03f},
        {"mud at any slide", ids.mud, 0.0f, 0.1f, 1.0f, 1.0f},
        {"mud standing still", ids.mud, 0.0f, 0.0f, 1.0f, 0.0f},
        {"sands past 5", ids.sands, 0.0f, 6.0f, 1.0f, 1.0f},
        {"grip ratio scales g", ids.sands, 0.0f, 6.0f, 0.5f, 0.0f},
        {"a wheel without ground, past 10", -1, 0.0f, 11.0f, 1.0f, 1.0f},
        {"forward 1 m/s: nothing on any surface", ids.mud, 1.0f, 50.0f, 1.0f, 0.0f},
        {"forward -3 m/s: nothing either", ids.grass, -3.0f, 50.0f, 1.0f, 0.0f},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(gaVehicleOutputData::effectIntensity(r.surface, r.forward, r.lateral, r.grip, ids), r.expected, 1e-5)
            << r.what;
}

TEST(gaVehicleOutputData, ATypeTheTableLacksMatchesAWheelWithoutGround) {
    gaSurfaceTypeIds none(nullptr);  // no table: every id -1, so -1 is "tarmac", the first entry
    // The slide of 12 tells the two rules apart: a wheel without ground answers 1 past 10, while
    // tarmac is still silent below 15.
    EXPECT_FLOAT_EQ(gaVehicleOutputData::effectIntensity(-1, 0.0f, 12.0f, 1.0f, none), 0.0f) << "below tarmac's 15";
    // Past 15 the tarmac slope applies, (20 - 15) x 0.02 = 0.1, where the rule without ground
    // would give 1.
    EXPECT_NEAR(gaVehicleOutputData::effectIntensity(-1, 0.0f, 20.0f, 1.0f, none), 0.1f, 1e-5);
}

TEST(gaVehicleOutputData, FrameStartEmptiesTheContactPartsOnly) {
    gaVehicleOutputData r;
    // Everything the frame start has to clear is first given a value it would not have by default,
    // so the checks below cannot pass on a record that was left alone.
    r.block.inContact = r.block.inWater = r.block.inSand = true;
    r.block.impact.relativeSpeed = -3.0f;
    r.block.impact.partA = 4;
    r.block.strongestForce.force = {1, 2, 3};
    r.block.waterPoints.push_back({1, 1, 1});
    r.block.sandVelocities.push_back({1, 1, 1});
    // The gear and its change counter stand for the part that must carry over from frame to frame.
    r.block.gear = 4;
    r.block.gearChangeCounter = 10;
    r.beginFrame(nullptr);
    EXPECT_FALSE(r.block.inContact || r.block.inWater || r.block.inSand);
    EXPECT_EQ(r.block.impact.relativeSpeed, 0.0f);
    EXPECT_EQ(r.block.impact.partA, -1);
    EXPECT_EQ(r.block.strongestForce.force.x, 0.0f);
    EXPECT_TRUE(r.block.waterPoints.empty() && r.block.sandVelocities.empty());
    EXPECT_EQ(r.block.gear, 4);
    EXPECT_EQ(r.block.gearChangeCounter, 10);
    // clone() hands back a new record that the caller must free, hence the unique_ptr; the cast
    // holds because a clone has the type of its source.
    std::unique_ptr<enXmlData> copy(r.clone());
    EXPECT_EQ(static_cast<gaVehicleOutputData*>(copy.get())->block.gear, 4);
    EXPECT_EQ(r.writeFields(), nullptr) << "never saved";
}

TEST(gaVehicleOutputData, TheFillDescribesTheCar) {
    gaVehicleScenario s;
    s.run(60);  // settled, at rest, neutral-free first gear, engine idle
    gaVehicle& car = s.car();
    gaVehicleOutputData* out = gaVehicleOutputData::find(enName("Car0"));
    ASSERT_TRUE(out);
    // The value is planted by hand before the tick that runs the fill, so a fill that reset or
    // counted down the counter would show up as something other than 10.
    out->block.gearChangeCounter = 10;
    s.tick();
    EXPECT_EQ(out->block.gearChangeCounter, 10) << "the drivetrain's, never lowered by the fill";
    const enRigidBody& b = car.body();
    EXPECT_NEAR(enLength(out->block.velocity), 0.0f, 0.05f) << "at rest";
    EXPECT_EQ(out->block.position.y, b.position.y);
    EXPECT_EQ(out->block.transform.m[3][1], b.position.y) << "the transform's origin is the centre of mass";
    // Row 2 of the matrix holds the forward axis and row 3 the position, with 1 in the last
    // column.
    EXPECT_EQ(out->block.transform.m[2][2], b.forwardAxis.z);
    EXPECT_EQ(out->block.transform.m[3][3], 1.0f);
    EXPECT_EQ(out->block.carName, enName("Car0"));
    EXPECT_EQ(out->block.gear, car.drivetrain->gear);
    EXPECT_FALSE(out->block.inContact) << "standing on its wheels, the chassis touches nothing";
    for (int w = 0; w < 4; ++w) {
        EXPECT_EQ(out->wheels[size_t(w)].slipSpeed, 0.0f);
        EXPECT_EQ(out->wheels[size_t(w)].wheelEntityName, car.wheels[w]->wheelEntityName);
        const gaVehicleWheel& wheel = *car.wheels[w];
        // The ratio is the friction limit over the wheel's static load. With a sprung share and
        // wheel mass of 375 together the load is 375 x 9.81 = 3678.75, and a limit of the same
        // size gives 1.
        EXPECT_FLOAT_EQ(out->wheels[size_t(w)].gripRatio,
                        wheel.frictionLimit / ((wheel.sprungShare + wheel.unsprungMass) * 9.81f));
        EXPECT_GT(out->wheels[size_t(w)].gripRatio, 0.5f) << "the wheels carry the car";
    }

    // Sliding sideways: only the rear wheels slide; the fill takes the contact summary's values.
    car.body().linearMomentum = car.body().sideAxis * (5.0f * b.mass);
    // The momentum was set to 5 times the mass along the side axis, which is a sideways speed of
    // 5. The derived values have to follow it before the fill reads them.
    car.body().updateDerived();
    // All four wheels get the same slip angle, so the difference between front and rear comes from
    // the fill itself.
    for (gaVehicleWheel* w : car.wheels) w->slipAngle = 0.5f;
    enContactSummary hit;
    hit.impactNormalVelocity = -3.0f;
    hit.impactPoint = {1, 2, 3};
    hit.force = {0, 500, 0};
    hit.forcePoint = {4, 5, 6};
    car.chassis->contact = &hit;
    // The fill is called directly rather than through a tick, because a tick would step the car
    // and replace the momentum and slip angles set above.
    out->fillFromVehicle(car);
    EXPECT_FALSE(out->wheels[0].sliding || out->wheels[1].sliding) << "front wheels never slide";
    EXPECT_TRUE(out->wheels[2].sliding && out->wheels[3].sliding);
    EXPECT_TRUE(out->block.inContact);
    EXPECT_EQ(out->block.impact.relativeSpeed, -3.0f);
    EXPECT_EQ(out->block.impactPoint.z, 3.0f);
    EXPECT_EQ(out->block.strongestForce.force.y, 500.0f);
    EXPECT_EQ(out->block.forcePoint.x, 4.0f);
    EXPECT_NEAR(out->block.lateralSpeed, 5.0f, 1e-4);
    // The summary is a local declared after the scenario and is destroyed before it, so the
    // chassis must let go of the pointer first.
    car.chassis->contact = nullptr;
}
