// The switchable traffic car's kinematic drive: speeds, probes, the ground it stands on, placements that hide
// it for two updates, its driver and its sound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enCollisionQuery.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/sound/enSoundObjects.h"
#include "engine/core/enAI.h"
#include "gaPhysicsManager/gaDriverShownSwitch.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"

namespace {
// A driver figure that only keeps the shown flag it is given.
struct ShownFlagDriver : enAI, gaDriverShownSwitch {
    ShownFlagDriver() : enAI("gaDriver") {}
    enAI* create() const override { return new ShownFlagDriver(); }
    void setShown(bool flag) override { shown = flag ? 1 : 0; }
    int shown = 1;
};

// Ground at y = 0 with one normal everywhere, and optionally something solid ahead of every horizontal probe.
class FlatQuery : public enSceneQuery {
public:
    // Gives one hit or none. A vertical probe finds the ground, and any other probe finds the wall
    // while wallAhead is set. Both kinds of hit carry the same normal.
    void allHits(const enVector3& first, const enVector3& last, enEgg* entity, std::vector<enSegmentQuery>& out) override {
        (void)entity;
        // The list is emptied before the early return, so a caller that reuses it sees no hit from
        // its previous probe.
        out.clear();
        // The comparison is exact, so a probe whose ends differ at all in x or z counts as
        // horizontal.
        const bool vertical = first.x == last.x && first.z == last.z;
        if (!vertical && !wallAhead) return;
        enSegmentQuery q;
        q.set(&first.x, &last.x);
        q.hit = 1;
        // The ground hit lies at y = 0 whatever heights the probe spans. The wall hit lies on the
        // probe's first point, so the obstacle is at distance zero.
        const enVector3 p = vertical ? enVector3{first.x, 0.0f, first.z} : first;
        q.hitPoint[0] = p.x, q.hitPoint[1] = p.y, q.hitPoint[2] = p.z;
        q.hitNormal[0] = normal.x, q.hitNormal[1] = normal.y, q.hitNormal[2] = normal.z;
        out.push_back(q);
    }
    enVector3 normal{0, 1, 0};
    bool wallAhead = false;
};

// Each test starts with an emptied entity manager holding one landscape and one traffic car. The
// scene query points at a member of this fixture, so TearDown must reset it before the fixture
// goes away.
struct Kinematic : ::testing::Test {
    void SetUp() override {
        enEggManager::instance().clear();
        enCollisionQuery::instance().sceneQuery = &ground;
        landscape = named("landscape");
        car = named("Car4");
        // The entity already has its name here. The driver name is derived from it and is read by
        // a test straight after attaching, with no update in between.
        car->setBehaviour(1, new gaSwitchableLODVehicle());
        traffic = dynamic_cast<gaSwitchableLODVehicle*>(car->behaviour(1));
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enCollisionQuery::instance().resetToDefaults();
    }
    static enEgg* named(const char* name) {
        enEgg* e = new enEgg();
        e->setName(enName(name));
        return e;
    }
    void update() { traffic->update(car); }
    // The up axis is the second row of the published matrix, elements 4 to 6. With nothing
    // published the result is a zero vector, which fails the comparison with a unit up vector
    // instead of reading through null.
    enVector3 publishedUp() {
        const float* m = enBroker::instance().getMatrix(traffic->transformKey);
        return m ? enVector3{m[4], m[5], m[6]} : enVector3{0, 0, 0};
    }

    FlatQuery ground;
    enEgg* landscape = nullptr;
    enEgg* car = nullptr;
    gaSwitchableLODVehicle* traffic = nullptr;
};
}  // namespace

TEST_F(Kinematic, FullThrottleReachesEighteenAtTheFortySixthTickAndFullBrakeStopsWithinTwelve) {
    for (int i = 0; i < 45; ++i) traffic->driveSimple(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(traffic->speed, 17.9998f, 1e-4f) << "12 x 0.033333 x 45";
    EXPECT_LT(traffic->speed, 18.0f);
    // Uncapped, this tick would give about 18.4 m/s (17.9998 + 0.4), so the exact 18 shows the
    // limit at work.
    traffic->driveSimple(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(traffic->speed, 18.0f);
    traffic->driveSimple(1.0f, 0.0f, 0.0f);
    EXPECT_EQ(traffic->speed, 18.0f) << "and stays there";
    int ticks = 0;
    // The bound of 100 ends the loop if braking never reaches zero. Stopping from 18 m/s within 12
    // ticks takes at least 1.5 m/s per tick on average.
    while (traffic->speed > 0.0f && ticks < 100) {
        traffic->driveSimple(0.0f, 1.0f, 0.0f);
        ++ticks;
    }
    EXPECT_LE(ticks, 12);
    traffic->setSpeed(0.09f);
    traffic->driveSimple(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(traffic->speed, 0.0f) << "below 0.1 m/s it stands";
    // Inputs out of range are clamped: throttle 3 becomes 1, brake -1 becomes 0 and steering 5
    // becomes 1.
    traffic->driveSimple(3.0f, -1.0f, 5.0f);
    EXPECT_EQ(traffic->throttle, 1.0f);
    EXPECT_EQ(traffic->brake, 0.0f);
    EXPECT_EQ(traffic->steering, 1.0f);
}

TEST_F(Kinematic, TheDriverIsTheEntityNameWithDriverForItsFirstThreeCharacters) {
    EXPECT_EQ(traffic->driverName, enName("Driver4"));
    // Two digits show that all that follows the first three characters is kept: Car12 gives
    // Driver12.
    enEgg* other = named("Car12");
    other->setBehaviour(0, new gaSwitchableLODVehicle());
    EXPECT_EQ(dynamic_cast<gaSwitchableLODVehicle*>(other->behaviour(0))->driverName, enName("Driver12"));
}

TEST_F(Kinematic, TheCarStandsOnGentleGroundAndStaysUprightOnSteepGround) {
    struct Row {
        const char* what;
        enVector3 normal;
        enVector3 up;
    } rows[] = {
        {"flat", {0, 1, 0}, {0, 1, 0}},
        {"a gentle slope tilts the car", {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0}},
        {"steeper than 0.5: upright", {0.9f, 0.43588989f, 0}, {0, 1, 0}},
    };
    // The limit applies to the normal's y: 0.8 is above 0.5, so the car takes the slope's normal
    // as its up axis, while 0.436 is below and leaves it upright. Both sloping normals have unit
    // length.
    for (const Row& r : rows) {
        ground.normal = r.normal;
        traffic->enabled = true;
        traffic->placeAt(0, 0, 0);
        traffic->driveSimple(0.5f, 0.0f, 0.0f);
        update();
        const enVector3 up = publishedUp();
        EXPECT_NEAR(up.x, r.up.x, 1e-5) << r.what;
        EXPECT_NEAR(up.y, r.up.y, 1e-5) << r.what;
    }
}

TEST_F(Kinematic, AnObstacleAheadStopsTheCarAtOnce) {
    traffic->enabled = true;
    // Thirty ticks give about 12 m/s. The update with a clear road must keep more than 5 of it, so
    // that the later stop can only come from the wall.
    for (int i = 0; i < 30; ++i) traffic->driveSimple(1.0f, 0.0f, 0.0f);
    update();
    ASSERT_GT(traffic->speed, 5.0f);
    ground.wallAhead = true;
    update();
    EXPECT_EQ(traffic->speed, 0.0f);
}

TEST_F(Kinematic, APlacedCarIsHiddenForTwoUpdatesAndShowsWithItsDriverActive) {
    // The figure is created after the car and under the car's driver name, so the car has to find
    // it by name later than its own setup.
    enEgg* driverEgg = named("Driver4");
    driverEgg->setBehaviour(0, new ShownFlagDriver());
    auto* driver = dynamic_cast<ShownFlagDriver*>(gaDriverShownSwitch::of(driverEgg));
    ASSERT_TRUE(driver);
    traffic->enabled = true;
    update();
    traffic->placeAt(5.0f, 0.0f, 7.0f);
    // The flags and the driver are checked before any update, since placeAt itself must hide them.
    // Otherwise the car could be drawn once at its new place.
    EXPECT_FALSE(car->part3d()->flags3d & EN3D_VISIBLE);
    EXPECT_FALSE(car->part3d()->flags3d & EN3D_INTERPOLATED) << "nothing drawn blended from the old place";
    EXPECT_EQ(driver->shown, 0);
    EXPECT_EQ(traffic->position().x, 5.0f);
    update();
    EXPECT_FALSE(car->part3d()->flags3d & EN3D_VISIBLE) << "first update: still hidden";
    update();
    EXPECT_TRUE(car->part3d()->flags3d & EN3D_VISIBLE) << "second update: shown";
    EXPECT_TRUE(car->part3d()->flags3d & EN3D_INTERPOLATED);
    EXPECT_EQ(driver->shown, 1);
    // Clearing enabled is only a request here; the next update hides the car and clears its
    // collision mask.
    traffic->enabled = false;
    update();
    EXPECT_FALSE(car->part3d()->flags3d & EN3D_VISIBLE) << "a disabled car is hidden";
    EXPECT_EQ(car->collisionMask, 0u) << "and meets nothing";
}

TEST_F(Kinematic, TheTrafficSoundRisesFromTheThirtiethTickAndFadesWhenTheCarStands) {
    enBroker::instance().setFloat(enName("Sound/SFX/Volume"), 0.8f);
    traffic->enabled = true;
    ASSERT_TRUE(traffic->emitter);
    EXPECT_EQ(traffic->emitter->sound, enName("vehicles/traffic"));
    EXPECT_EQ(traffic->emitter->attached.get(), car);
    // The loop covers ticks 1 to 29, all silent. The thirtieth, below, goes straight to the volume
    // setting of 0.8.
    for (int t = 1; t < 30; ++t) {
        traffic->driveSimple(1.0f, 0.0f, 0.0f);
        update();
        ASSERT_EQ(traffic->emitter->volume, 0.0f) << "tick " << t;
    }
    traffic->driveSimple(1.0f, 0.0f, 0.0f);
    update();
    EXPECT_FLOAT_EQ(traffic->emitter->volume, 0.8f);
    // The car stands at once but the sound does not stop with it: one update takes a quarter off,
    // from 0.8 to 0.6.
    traffic->setSpeed(0.0f);
    update();
    EXPECT_FLOAT_EQ(traffic->emitter->volume, 0.8f * 0.75f);
}
