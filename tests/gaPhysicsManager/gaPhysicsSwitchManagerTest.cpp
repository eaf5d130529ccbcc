// The switch manager: who is a candidate, the order of grants, the frozen rest, the replay switch, and cars
// that die during the race.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/en3d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/physics/enRigidBody.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaPhysicsSwitchManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "tests/support/physicsScene.h"

namespace {
// One race car and the given number of traffic cars, registered and enabled, the race car at the origin.
class SwitchYard {
public:
    explicit SwitchYard(int traffic) : scene(gaPhysicsLayout{1, traffic, 0}) {
        manager = scene.switchManager();
        for (int t = 0; t < traffic; ++t) {
            gaSwitchableLODVehicle* s = scene.switchable(t);
            manager->add(entity(t), s);
            s->enabled = true;
        }
        enRigidBody& race = scene.manager()->vehicleAt(0)->body();
        race.position = {0.0f, 0.75f, 0.0f};
        place(-1, 1000, 0);  // everyone far away until a test says otherwise
    }
    enEgg* entity(int t) const { return scene.entity(("Car" + std::to_string(1 + t)).c_str()); }
    /// Traffic car t at (x, 0.75, z) facing +z; t = -1 places them all.
    void place(int t, float x, float z) {
        for (int i = 0; i < scene.layout.trafficCars; ++i) {
            if (t >= 0 && i != t) continue;
            enMatrix44& m = entity(i)->part3d()->transform;
            m = enMatrix44::identity();
            m.m[3][0] = t >= 0 ? x : x + 10.0f * float(i), m.m[3][1] = 0.75f, m.m[3][2] = z;
        }
    }
    void update() { manager->update(scene.entity("PhysicsSwitchManager")); }
    bool candidate(int t) const {
        for (const auto& c : manager->candidates)
            if (c.index == t) return true;
        return false;
    }

    sfTest::PhysicsScene scene;
    gaPhysicsSwitchManager* manager = nullptr;
};
}  // namespace

TEST(gaPhysicsSwitchManager, NearnessToARaceCarIsStrictlyInside12Point5Metres) {
    SwitchYard y(2);
    y.place(0, 12.4f, 0.0f);
    y.place(1, 0.0f, -12.5f);
    y.update();
    EXPECT_TRUE(y.candidate(0)) << "12.4 m";
    EXPECT_FALSE(y.candidate(1)) << "12.5 m";
    EXPECT_TRUE(y.scene.switchable(0)->granted);
    EXPECT_FALSE(y.scene.switchable(1)->granted);
}

TEST(gaPhysicsSwitchManager, TwoCarsInOneLaneAreCandidatesWhileEitherMoves) {
    struct Row {
        const char* what;
        float across, along, speed;
        bool candidates;
    } rows[] = {
        {"10 m ahead, 1.5 m across, one at 0.2 m/s", 1.5f, 10.0f, 0.2f, true},
        {"the same, both standing", 1.5f, 10.0f, 0.0f, false},
        {"2 m across: another lane", 2.0f, 10.0f, 0.2f, false},
        {"15 m ahead: too far", 1.5f, 15.0f, 0.2f, false},
    };
    for (const Row& r : rows) {
        SwitchYard y(2);
        y.place(0, 200.0f, 0.0f);
        y.place(1, 200.0f + r.across, r.along);
        y.scene.switchable(0)->speed = r.speed;
        y.update();
        EXPECT_EQ(y.candidate(0), r.candidates) << r.what;
        EXPECT_EQ(y.candidate(1), r.candidates) << r.what;
        EXPECT_EQ(y.scene.switchable(1)->granted, r.candidates) << r.what;
    }
}

TEST(gaPhysicsSwitchManager, SevenNearestOfNineGetFullDynamicsAndTheOthersFreeze) {
    SwitchYard y(9);
    // Nine around the race car at 2 to 10 m, numbered far to near, so that the grants follow distance only.
    for (int t = 0; t < 9; ++t) {
        const float d = 10.0f - float(t);
        y.place(t, d * 0.6f, d * 0.8f);
        for (gaVehicleWheel* w : y.scene.switchable(t)->vehicle()->wheels) w->angularVelocity = 5.0f;
    }
    y.update();
    EXPECT_EQ(y.manager->granted, 7);
    for (int t = 0; t < 9; ++t) {
        gaSwitchableLODVehicle* s = y.scene.switchable(t);
        gaVehicle* car = s->vehicle();
        const bool nearest = t >= 2;
        EXPECT_EQ(s->granted, nearest) << t;
        EXPECT_EQ(car->body().movable, nearest) << t << ": the two farthest are made immovable";
        if (!nearest) {
            EXPECT_EQ(s->speed, 0.0f);
            for (gaVehicleWheel* w : car->wheels) EXPECT_EQ(w->angularVelocity, 0.0f) << t << ": still wheels";
        }
    }
    // The next update makes them movable again, their inertia with them.
    y.place(0, 500, 0);
    y.place(1, 600, 0);
    y.update();
    gaVehicle* thawed = y.scene.switchable(0)->vehicle();
    EXPECT_TRUE(thawed->body().movable);
    EXPECT_GT(thawed->body().bodyInverseInertia.m[0], 0.0f) << "it can turn again";
}

TEST(gaPhysicsSwitchManager, WithoutTheReplaySwitchTheGrantsStayAsTheyWere) {
    SwitchYard y(2);
    y.place(0, 3.0f, 0.0f);
    y.update();
    ASSERT_TRUE(y.scene.switchable(0)->granted);
    enBroker::instance().setBool(enName("Replay/ReallyStartReplay"), false);
    y.place(0, 500.0f, 0.0f);
    y.scene.switchable(1)->granted = true;
    y.update();
    EXPECT_TRUE(y.scene.switchable(0)->granted) << "not taken away";
    EXPECT_TRUE(y.scene.switchable(1)->granted) << "not cleared";
    enBroker::instance().setBool(enName("Replay/ReallyStartReplay"), true);
}

TEST(gaPhysicsSwitchManager, CarsThatDieDuringTheRaceAreNotTouchedAgain) {
    sfTest::PhysicsScene scene;
    scene.startProps();
    scene.startTraffic();
    for (int t = 0; t < 100; ++t) {
        scene.script(t);
        if (t == 30) {
            scene.entity("Car5")->kill();  // the traffic car beside the grid, granted
            scene.entity("Car3")->kill();  // a race car: one of the reference bodies
        }
        scene.tick();
    }
    EXPECT_EQ(scene.manager()->vehicleCount(), 4);
    EXPECT_FALSE(scene.manager()->findVehicleForEntity(scene.entity("Car5")));
    EXPECT_GT(scene.switchable(0)->speed, 10.0f) << "the other traffic car drives on";
}
