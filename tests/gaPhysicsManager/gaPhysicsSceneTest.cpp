// The physics scene run in process: cars, traffic and crates over 600 ticks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/physics/enRigidBody.h"
#include "gaPhysicsManager/gaPhysicsManager.h"
#include "gaPhysicsManager/gaSwitchableLODVehicle.h"
#include "gaPhysicsManager/gaVehicle.h"
#include "gaPhysicsManager/gaVehicleOutputData.h"
#include "tests/support/physicsScene.h"

// Runs the whole scene for 600 ticks after checking that the manager stands and has its six cars.
// Props and traffic are started once, before the first tick. From then on the state is printed at
// intervals, to be read by eye.
TEST(gaPhysicsScene, Smoke) {
    sfTest::PhysicsScene scene;
    ASSERT_TRUE(scene.manager());
    EXPECT_EQ(scene.manager()->vehicleCount(), 6);
    scene.startProps();
    scene.startTraffic();
    for (int t = 0; t < 600; ++t) {
        // The script gets the number of the coming tick, so what it sets is in place when that
        // tick runs.
        scene.script(t);
        scene.tick();
        // Prints ten times, at t = 0, 60 and so on up to 540, each time with the state after that
        // tick.
        if (t % 60 == 0) {
            for (int i = 0; i < 6; ++i) {
                gaVehicle* v = scene.manager()->vehicleAt(i);
                const enRigidBody& b = v->body();
                // The product of forward axis and velocity is the speed along the car's nose:
                // negative in reverse, and without any sideways slide.
                printf("t%d car%d pos %.2f %.2f %.2f v %.2f asleep %d\n", t, i, b.position.x, b.position.y, b.position.z,
                       enVector3::dot(b.forwardAxis, b.velocity), int(b.inactive));
            }
            for (auto* c : scene.crates) printf("  crate %.3f %.3f %.3f in %d\n", c->position.x, c->position.y, c->position.z, int(c->inactive));
            auto* s0 = scene.switchable(0);
            auto* s1 = scene.switchable(1);
            printf("  sw0 granted %d speed %.2f  sw1 granted %d full %d\n", s0->granted, s0->speed, s1->granted, s1->fullActive);
        }
    }
}
#include "gaPhysicsManager/gaVehicleKeys.h"
#include "gaPhysicsManager/gaVehicleParams.h"
#include "game/race/gaRaceData.h"
#include "engine/core/enEggManager.h"
// Prints the race's car count, the Car0 entity and the result of applying a default-built
// parameter set to car 0.
TEST(gaPhysicsScene, Debug) {
    sfTest::PhysicsScene scene;
    printf("total %d car0 %p\n", gaRaceData::instance().getTotalNumCars(), (void*)scene.entity("Car0"));
    gaVehicleParams p;
    printf("apply %d\n", applyCarVehicleDescriptor(0, p));
}
#include "engine/core/enCollisionQuery.h"
#include "engine/physics/enSegmentQuery.h"
#include "engine/physics/enContactList.h"
// Prints what the scene query reports for the landscape: vertical segments first, then crate 0
// against the ground at several places.
TEST(gaPhysicsScene, Debug2) {
    sfTest::PhysicsScene scene;
    enSceneQuery& q = *enCollisionQuery::instance().sceneQuery;
    std::vector<enSegmentQuery> hits;
    enEgg* land = scene.entity("landscape");
    // The segment runs straight down over 60 units, from y = 30.5 to -29.5, at a fixed x and z.
    q.allHits({40, 30.5f, -100}, {40, -29.5f, -100}, land, hits);
    for (auto& h : hits) printf("hit %.3f %.3f %.3f n %.2f %.2f %.2f\n", h.hitPoint[0], h.hitPoint[1], h.hitPoint[2], h.hitNormal[0], h.hitNormal[1], h.hitNormal[2]);
    q.allHits({-30, 30.5f, 10}, {-30, -29.5f, 10}, land, hits);
    for (auto& h : hits) printf("hit %.3f %.3f %.3f n %.2f %.2f %.2f\n", h.hitPoint[0], h.hitPoint[1], h.hitPoint[2], h.hitNormal[0], h.hitNormal[1], h.hitNormal[2]);
    std::vector<enSegmentQuery> one(1);
    // The same segment as the first one above, now asked through firstHits, so the two answers can
    // be compared.
    float a[3] = {40, 30.5f, -100}, b[3] = {40, -29.5f, -100};
    one[0].set(a, b); one[0].clearHit();
    q.firstHits(one, land);
    printf("first %d %.3f\n", one[0].hit, one[0].hitPoint[1]);
    scene.startProps();
    enContactList list;
    list.reset(1.0f/60);
    enRigidBody* c = scene.crates[0];
    c->position.y = 0.4f;
    // The crate's position was written directly, so the query is told that its data is out of date
    // before the pair is tested.
    q.setStale();
    printf("pair %d count %zu\n", q.pairTest(scene.entity("Crate0"), land, &list), list.contacts().size());
    printf("pair %d count %zu\n", q.pairTest(land, scene.entity("Crate0"), &list), list.contacts().size());
    // The third and fourth places differ only in height, the third and fifth only by 2 in z.
    float pos[][3] = {{100, 0.4f, 100}, {4, 0.4f, 4}, {-30, 0.4f, 10}, {-30, -0.4f, 10}, {-30, 0.4f, 12}};
    for (auto& p : pos) { c->position = {p[0], p[1], p[2]}; c->entity=nullptr; q.setStale(); q.clearEntityCaches(); list.reset(1.0f/60);
      // The point tested lies 0.45 below the body's position: for y = 0.4 that is -0.05, for y =
      // -0.4 it is -0.85.
      printf("at %.1f %.1f %.1f pair %d count %zu inside %d\n", p[0], p[1], p[2], q.pairTest(scene.entity("Crate0"), land, &list), list.contacts().size(), q.isInside({p[0], p[1] - 0.45f, p[2]}, land)); }
}
