// Boxes on a fixed plane run for hundreds of sub-steps through the three contact stages; the numbers repeat bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/support/enBoxScene.h"

namespace {
float speed(const enRigidBody& b) { return enLength(b.velocity); }
float spin(const enRigidBody& b) { return enLength(b.angularVelocity); }
}  // namespace

TEST(enBoxScenario, DroppedBoxSettlesAtRestWithoutGainingEnergy) {
    enBoxScene scene;
    enRigidBody& box = scene.addBox({0, 1.5f, 0}, {0.5f, 0.5f, 0.5f}, 10.0f);
    const double start = scene.energy();
    double highest = start;
    float lastSpeed = 0, lastSpin = 0, lowestY = 10, highestY = -10;
    for (int i = 0; i < 600; ++i) {
        scene.subStep();
        highest = std::max(highest, scene.energy());
        if (i >= 480) {
            lastSpeed = std::max(lastSpeed, speed(box));
            lastSpin = std::max(lastSpin, spin(box));
            lowestY = std::min(lowestY, box.position.y);
            highestY = std::max(highestY, box.position.y);
        }
    }
    // The corrections that lift the box out of the plane add a trace of height, never a bounce's worth.
    EXPECT_LE(highest, start + 0.01 * start) << "the contact stages added energy";
    EXPECT_LT(lastSpeed, 0.05f) << "the box still moves after 8 s";
    EXPECT_LT(lastSpin, 0.05f);
    EXPECT_NEAR(lowestY, 0.5f, 0.02f) << "the box rests on its face";
    EXPECT_NEAR(highestY, 0.5f, 0.02f);
    EXPECT_NEAR(box.upAxis.y, 1.0f, 1e-3f);
}

TEST(enBoxScenario, SlidingBoxStopsWithinTheFrictionDistance) {
    enBoxScene scene;
    enRigidBody& box = scene.addBox({0, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 10.0f);
    const float v0 = 3.0f;
    enBoxScene::setVelocity(box, {v0, 0, 0});
    const float x0 = box.position.x;
    int stoppedAt = -1;
    for (int i = 0; i < 600 && stoppedAt < 0; ++i) {
        scene.subStep();
        if (std::hypot(box.velocity.x, box.velocity.z) < 0.02f) stoppedAt = i;
    }
    ASSERT_GE(stoppedAt, 0) << "the box never stopped";
    for (int i = 0; i < 120; ++i) scene.subStep();
    const float distance = box.position.x - x0;
    // Friction of 0.5 (the larger of the pair) on the whole weight cannot stop it sooner than v²/(2μg).
    // Only the first contact of the pair takes friction, and its normal force is the share of the weight
    // that one corner carries (a quarter for a cube), so it slides about four times as far; a little more,
    // because the rocking box loses the ground on a few sub-steps and slides freely on those.
    const float mu = 0.5f, g = 9.81f;
    const float shortest = v0 * v0 / (2 * mu * g);
    EXPECT_GE(distance, shortest * 0.99f);
    EXPECT_LE(distance, 4 * shortest * 1.1f);
    EXPECT_LT(std::hypot(box.velocity.x, box.velocity.z), 0.02f) << "the box started to slide again";
}

TEST(enBoxScenario, TwoBoxesPushedTogetherSeparate) {
    enBoxScene scene(false);
    // The right box is the smaller, so its corners meet the left box's +x face.
    enRigidBody& left = scene.addBox({-0.45f, 0, 0}, {0.5f, 0.5f, 0.5f}, 5.0f, 0.5f, 0.5f, 0.0f);
    enRigidBody& right = scene.addBox({0.35f, 0, 0}, {0.4f, 0.3f, 0.3f}, 5.0f, 0.5f, 0.5f, 0.0f);
    enBoxScene::setVelocity(left, {1.0f, 0, 0});
    enBoxScene::setVelocity(right, {-1.0f, 0, 0});
    for (int i = 0; i < 300; ++i) scene.subStep();
    EXPECT_GE(right.position.x - left.position.x, 0.9f - 1e-3f) << "the boxes still overlap";
    EXPECT_GT(right.velocity.x - left.velocity.x, 0.0f) << "the boxes do not move apart";
}

TEST(enBoxScenario, RowOfLandingBoxesMakesFourCollidingContactsEachAndIsCaught) {
    enBoxScene scene;
    scene.addLandingRow(16);
    scene.prepareContacts();
    ASSERT_EQ(scene.list.contacts().size(), 64u);
    for (const enContact* c : scene.list.contacts()) EXPECT_EQ(c->contactClass, enContact::COLLIDING);
    enLcpMatrix A;
    std::vector<float> b;
    scene.impulseProblem(A, b);
    EXPECT_EQ(A.size(), 64u);
    scene.impulses.solve(scene.list);
    scene.penetration.solve(scene.list);
    scene.friction.run(scene.list, scene.scratch);
    for (const enBoxScene::Box& box : scene.boxes) {
        EXPECT_GT(box.body->velocity.y, -0.05f) << "a box went on falling";
        EXPECT_LT(box.body->contactForce.x, 0.0f) << "no friction force against the slide";
    }
    // A restart poses the same sub-step again.
    scene.restart();
    scene.prepareContacts();
    EXPECT_EQ(scene.list.contacts().size(), 64u);
}

namespace {
// A drop, a slide and a collision in one scene, run for 5 s.
enBoxScene& runMixedScene(enBoxScene& scene) {
    scene.addBox({0, 1.5f, 0}, {0.5f, 0.5f, 0.5f}, 10.0f);
    enRigidBody& slider = scene.addBox({4, 0.5f, 0}, {0.5f, 0.25f, 0.5f}, 20.0f, 0.1f, 0.8f);
    enBoxScene::setVelocity(slider, {2.0f, 0, 1.0f});
    enRigidBody& left = scene.addBox({-4, 1.0f, 0}, {0.5f, 0.5f, 0.5f}, 5.0f);
    enRigidBody& right = scene.addBox({-2.5f, 1.1f, 0.1f}, {0.4f, 0.3f, 0.3f}, 5.0f);
    enBoxScene::setVelocity(left, {1.5f, 0, 0});
    enBoxScene::setVelocity(right, {-1.5f, 0, 0});
    for (int i = 0; i < 300; ++i) scene.subStep();
    return scene;
}
}  // namespace

TEST(enBoxScenario, SameScenarioRepeatsBitForBit) {
    enBoxScene first, second;
    runMixedScene(first);
    runMixedScene(second);
    ASSERT_EQ(first.boxes.size(), second.boxes.size());
    for (size_t b = 0; b < first.boxes.size(); ++b) {
        float s1[enRigidBody::kStateSize], s2[enRigidBody::kStateSize];
        first.boxes[b].body->getState(s1);
        second.boxes[b].body->getState(s2);
        for (int i = 0; i < enRigidBody::kStateSize; ++i)
            EXPECT_EQ(std::memcmp(&s1[i], &s2[i], sizeof(float)), 0) << "box " << b << " state float " << i;
    }
    // Pinned: replays re-simulate races, so any change to the numbers of the integration or the contact
    // stages (order of operations, constants, sort or pool order) shows here first. If the change is meant,
    // take the new value from this message and say so in the commit.
    constexpr uint64_t kPinnedHash = 0x5dcc529776c1e33aull;
    EXPECT_EQ(first.stateHash(), kPinnedHash)
        << "the simulated numbers changed: hash is now 0x" << std::hex << first.stateHash();
}
