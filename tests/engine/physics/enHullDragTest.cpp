// The face-wise hull drag: only faces moving outwards meet the air, each in proportion to its value and speed.
#include <gtest/gtest.h>

#include "engine/physics/enEntityCollision.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"
#include "tests/support/collisionFixtures.h"

TEST(enHullDrag, OnlyFacesMovingOutwardsDrag) {
    // A box 1 x 1 x 2 carried by a body at (1, 2, 3); every face of the second hull has the value 1.
    std::unique_ptr<enEntityCollision> collision = sfTest::boxCollision({0.5f, 0.5f, 1.0f}, 0.0f);
    ASSERT_TRUE(collision);
    std::unique_ptr<enRigidBody> body = sfTest::placedBody({1.0f, 2.0f, 3.0f});
    collision->setOwner(body.get());
    struct Row {
        const char* what;
        enVector3 velocity, spin;
        float factor;
        enVector3 force, torque;
    } rows[] = {
        {"forwards only the front face drags", {0, 0, 10}, {0, 0, 0}, 0.5f, {0, 0, -50}, {0, 0, 0}},
        {"on the slant two faces drag, each about its own centre",
         {3, 0, 4},
         {0, 0, 0},
         0.5f,
         {-10.5f, 0, -14},
         {0, -3, 0}},
        // Pitching nose down, the front face's centre moves down too: its drag has a moment about x.
        {"a turning hull drags off its centre", {0, 0, 10}, {1, 0, 0}, 0.5f, {0, 5, -50}, {-5, 0, 0}},
        {"a zero factor gives no drag", {0, 0, 10}, {0, 0, 0}, 0.0f, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        body->velocity = r.velocity;
        body->angularVelocity = r.spin;
        collision->setChanged();
        enVector3 force{1, 1, 1}, torque{1, 1, 1};
        computeHullDrag(collision.get(), force, torque, r.factor);
        EXPECT_NEAR(enLength(force - r.force), 0.0f, 1e-4f) << r.what;
        EXPECT_NEAR(enLength(torque - r.torque), 0.0f, 1e-4f) << r.what;
    }
    enVector3 force{1, 1, 1}, torque{1, 1, 1};
    computeHullDrag(nullptr, force, torque, 0.5f);
    EXPECT_EQ(enLength(force) + enLength(torque), 0.0f) << "without a collision there is no drag";
}
