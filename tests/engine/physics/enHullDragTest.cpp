// The face-wise hull drag: only faces moving outwards meet the air, each in proportion to its weight and speed.
#include <gtest/gtest.h>

#include "engine/physics/enHullView.h"
#include "engine/physics/enPhysicsMath.h"
#include "engine/physics/enRigidBody.h"

namespace {
// Two faces of a hull carried by one body: the front (+z) with weight 2 and the back (-z) with weight 1, one
// metre ahead of and behind the body's position.
class TwoFaces : public enHullView {
public:
    explicit TwoFaces(enRigidBody* body) : body(body) {}
    const enRigidBody* updateSecondHull(enEntityCollision* collision) override {
        ++updates;
        return collision == handle() ? body : nullptr;
    }
    int32_t faceCount(const enEntityCollision*) const override { return 2; }
    void face(const enEntityCollision*, int32_t i, enVector3& centre, enVector3& normal, float& weight) const override {
        const float s = i == 0 ? 1.0f : -1.0f;
        normal = {0.0f, 0.0f, s};
        centre = body->position + enVector3{0.5f, 0.0f, s};
        weight = i == 0 ? 2.0f : 1.0f;
    }
    enEntityCollision* handle() { return reinterpret_cast<enEntityCollision*>(this); }
    enRigidBody* body;
    int32_t updates = 0;
};
}  // namespace

TEST(enHullDrag, OnlyFacesMovingOutwardsDrag) {
    enRigidBody body;
    body.initialise();
    body.position = {1.0f, 2.0f, 3.0f};
    TwoFaces view(&body);
    enHullView::install(&view);
    struct Row {
        const char* what;
        enVector3 velocity;
        float factor;
        enVector3 force, torque;
    } rows[] = {
        // Front face moving out at 10: -0.5 x 2 x 10 x (0, 0, 10); its arm (0.5, 0, 1) turns that about y.
        {"forwards the front face drags", {0, 0, 10}, 0.5f, {0, 0, -100}, {0, 50, 0}},
        {"backwards the back face drags", {0, 0, -10}, 0.5f, {0, 0, 50}, {0, -25, 0}},
        {"sideways no face moves outwards", {4, 0, 0}, 0.5f, {0, 0, 0}, {0, 0, 0}},
        {"a zero factor gives no drag", {0, 0, 10}, 0.0f, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Row& r : rows) {
        body.velocity = r.velocity;
        enVector3 force{1, 1, 1}, torque{1, 1, 1};
        computeHullDrag(view.handle(), force, torque, r.factor);
        EXPECT_NEAR(enLength(force - r.force), 0.0f, 1e-4f) << r.what;
        EXPECT_NEAR(enLength(torque - r.torque), 0.0f, 1e-4f) << r.what;
    }
    enHullView::install(nullptr);
    enVector3 force{1, 1, 1}, torque{1, 1, 1};
    computeHullDrag(view.handle(), force, torque, 0.5f);
    EXPECT_EQ(enLength(force) + enLength(torque), 0.0f) << "without a view there is no hull and no drag";
}
