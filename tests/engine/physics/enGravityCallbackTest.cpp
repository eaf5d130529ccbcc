// The rigid body's force callback: the body's own gravity on its mass, replacing any earlier force.
#include <gtest/gtest.h>

#include "engine/physics/enRigidBody.h"

// Runs the callback on a body of mass 2 and reads the force it leaves. The weight of -19.62 along
// y is 2 times 9.81, the gravity a freshly initialised body has. With gravity 1 it is -2, even
// with a null second argument and zero times.
TEST(enRigidBody, GravityCallbackSetsTheWeightWhateverForceWasHeld) {
    enRigidBody body;
    body.initialise();
    body.mass = 2.0f;
    struct Case {
        const char* what;
        enVector3 before;
    } cases[] = {{"no force", {0, 0, 0}}, {"an earlier force", {5, 7, -3}}};
    for (const Case& c : cases) {
        body.appliedForce = c.before;
        enRigidBody::gravityCallback(&body, &body, 0.0f, 1.0f / 30.0f);
        EXPECT_EQ(body.appliedForce.x, 0.0f) << c.what;
        EXPECT_FLOAT_EQ(body.appliedForce.y, -19.62f) << c.what;
        EXPECT_EQ(body.appliedForce.z, 0.0f) << c.what;
    }
    body.gravity = 1.0f;
    enRigidBody::gravityCallback(&body, nullptr, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(body.appliedForce.y, -2.0f);
}
