// The mixer: which channels mix, layering by mask, sign alignment, the phase of negative times,
// the two messages, the hierarchy walk and the palette, and skeletons it refuses.
#include "engine/core/enPartObjects.h"
#include "engine/model/enAnimChannelSet.h"
#include "engine/model/enAnimationMixer.h"
#include "engine/model/enAnimationSet.h"
#include "engine/model/enModel.h"
#include "tests/support/animationScenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

/// A three-bone chain: hips, spine (its child) and arm (the spine's sibling), offsets undoing the
/// rest translations (0, 1, 0), (0, 0.5, 0) and (0.3, 0.4, 0).
std::unique_ptr<enModel> figure() {
    auto m = std::make_unique<enModel>();
    m->skeleton = std::make_unique<enModelSkeleton>();
    enModelSkeleton& s = *m->skeleton;
    s.bindPose.resize(3);
    s.bindPose[0].hasChildren = 1;
    s.bindPose[1].nextSibling = 2;
    s.offsets.resize(3);
    const float rest[3][3] = {{0, -1, 0}, {0, -1.5f, 0}, {-0.3f, -1.4f, 0}};
    for (int b = 0; b < 3; ++b)
        for (int k = 0; k < 3; ++k) s.offsets[size_t(b)].matrix.m[3][k] = rest[b][k];
    s.boneNames = {enName("hips"), enName("spine"), enName("arm")};
    return m;
}

/// A track set of `bones` bones with one key per bone at angle 2 (about x) of `units`, 4 frames.
enAnimTrackSet* track(const char* name, int32_t bones, int32_t units, int32_t drivenFrom = 0) {
    enAnimTrackSet* t = enAnimTrackSet::create();
    t->name = enName(name);
    t->frameCount = 4;
    t->boneCount = bones;
    t->looping = 1;
    for (int32_t b = 0; b < bones; ++b) {
        t->tracks.push_back({enPackedKey::pack(0, units, 0, 3, uint16_t(b < 3 ? b : 0), 0)});
        t->masks.push_back({enName("bone").id, b >= drivenFrom ? 1 : 0});
    }
    return t;
}

struct MixRig {
    MixRig() : model(figure()) {
        *set.translations = {{0, 1, 0}, {0, 0.5f, 0}, {0.3f, 0.4f, 0}};
        set.addTrack(track("walk", 3, 1000));
        set.addTrack(track("wave", 3, -3000, 2));  // drives the arm only when layered
        set.addTrack(track("flip", 3, 1000));      // walk with every key negated below
        set.addTrack(track("tail", 4, 0));
        // The same rotation as walk's stored as the opposite quaternion: half turns about the
        // other two axes and 1000 units less a half turn about x give (-sin, 0, 0, -cos).
        for (auto& keys : set.tracks[2]->tracks) keys[0] = enPackedKey::pack(-8192, 1000 - 8192, -8192, 3, keys[0].t, 0);
    }
    enAnimChannel& channel(int i, const char* anim, float weight, float time = 0.0f) {
        enAnimChannel& c = channels.channels[i];
        c.setEnabled(1);
        c.setAnimation(enName(anim));
        c.setWeight(weight);
        c.setTime(time);
        return c;
    }
    std::unique_ptr<enBoneMatrices> mix(std::string* output = nullptr) {
        testing::internal::CaptureStdout();
        std::unique_ptr<enBoneMatrices> pose(mixAnimations(channels, set, *model));
        const std::string text = testing::internal::GetCapturedStdout();
        if (output) *output = text;
        return pose;
    }
    std::unique_ptr<enModel> model;
    enAnimationSet set;
    enAnimChannelSet channels;
};

float angleOfX(const enMatrix44& m) { return std::atan2(m.m[1][2], m.m[1][1]); }

bool same(const enBoneMatrices& a, const enBoneMatrices& b, float eps = 1e-5f) {
    if (a.records.size() != b.records.size()) return false;
    for (size_t i = 0; i < a.records.size(); ++i)
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::fabs(a.records[i].matrix.m[r][c] - b.records[i].matrix.m[r][c]) > eps) return false;
    return true;
}

TEST(mixAnimations, OneEnabledChannelAtWeightZeroStillPoses) {
    MixRig r;
    r.channel(0, "walk", 0.0f);
    std::unique_ptr<enBoneMatrices> pose = r.mix();
    ASSERT_NE(pose, nullptr);
    ASSERT_EQ(pose->records.size(), 3u);
    EXPECT_EQ(pose->records[2].bone, enName("arm"));
    // Each bone turns by 1000 units about x under its parent: hips 1000, spine and arm (both
    // children of the hips) 2000.
    const float unit = 1000 * enPackedKey::kAngleUnit;
    EXPECT_NEAR(std::fabs(angleOfX(pose->records[0].matrix)), unit, 1e-4f);
    EXPECT_NEAR(std::fabs(angleOfX(pose->records[1].matrix)), 2 * unit, 1e-4f);
    EXPECT_NEAR(std::fabs(angleOfX(pose->records[2].matrix)), 2 * unit, 1e-4f);
}

TEST(mixAnimations, NoChannelNoSkeletonNoPose) {
    MixRig r;
    EXPECT_EQ(r.mix(), nullptr) << "no channel enabled";
    r.channel(1, "walk", 1.0f).setEnabled(0);
    EXPECT_EQ(r.mix(), nullptr);
    r.channel(0, "walk", 1.0f);
    r.model->skeleton.reset();
    EXPECT_EQ(r.mix(), nullptr);
}

TEST(mixAnimations, ASecondChannelAtFullWeightOverEveryBoneIsThatAnimationAlone) {
    MixRig alone;
    alone.channel(0, "wave", 1.0f);
    MixRig layered;
    layered.set.tracks[1]->masks[0].driven = layered.set.tracks[1]->masks[1].driven = 1;
    layered.channel(0, "walk", 0.3f);
    layered.channel(1, "wave", 1.0f);
    std::unique_ptr<enBoneMatrices> a = alone.mix(), b = layered.mix();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(same(*a, *b));
}

TEST(mixAnimations, LayeredChannelsDriveOnlyTheirMaskedBones) {
    MixRig walk;
    walk.channel(0, "walk", 1.0f);
    MixRig layered;
    layered.channel(0, "walk", 1.0f);
    layered.channel(1, "wave", 1.0f);  // masks bone 2 (the arm) in
    std::unique_ptr<enBoneMatrices> a = walk.mix(), b = layered.mix();
    ASSERT_TRUE(a && b);
    for (int bone = 0; bone < 2; ++bone)
        for (int k = 0; k < 16; ++k) EXPECT_FLOAT_EQ(a->records[size_t(bone)].matrix.m[k / 4][k % 4], b->records[size_t(bone)].matrix.m[k / 4][k % 4]);
    // The arm: its own -3000 units under the hips' 1000 of walk.
    const float unit = enPackedKey::kAngleUnit;
    EXPECT_NEAR(angleOfX(b->records[2].matrix), (1000 - 3000) * unit * (angleOfX(a->records[0].matrix) > 0 ? 1 : -1), 1e-4f);
}

TEST(mixAnimations, OppositeQuaternionsAreAlignedBeforeAdding) {
    MixRig alone;
    alone.channel(0, "walk", 1.0f);
    MixRig mixed;
    mixed.set.tracks[2]->masks[0].driven = mixed.set.tracks[2]->masks[1].driven = 1;  // flip drives every bone
    mixed.channel(0, "walk", 1.0f);
    mixed.channel(1, "flip", 0.5f);
    std::unique_ptr<enBoneMatrices> a = alone.mix(), b = mixed.mix();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(same(*a, *b)) << "q and -q at half weight give q, not a zero rotation";
}

TEST(mixAnimations, TheTwoMessages) {
    {
        MixRig r;
        r.channel(0, "walk", 1.0f);
        r.channel(1, "tail", 1.0f);
        std::string out;
        EXPECT_EQ(r.mix(&out), nullptr);
        EXPECT_EQ(out, "Error: Mixing animations with different number of bones!\n");
    }
    {
        MixRig r;
        r.channel(0, "limp", 1.0f);
        r.channel(1, "walk", 1.0f);
        std::string out;
        std::unique_ptr<enBoneMatrices> pose = r.mix(&out);
        EXPECT_EQ(out, "Error: Couldnt find index for animation limp\n");
        ASSERT_NE(pose, nullptr) << "the other channel still mixes";
        MixRig walk;
        walk.channel(0, "walk", 1.0f);
        EXPECT_TRUE(same(*pose, *walk.mix()));
    }
}

TEST(mixAnimations, ANegativeTimeSamplesItsPhase) {
    // Frame 3 of four holds 4000 units; time -0.25 is phase 0.75, frame position 3.
    MixRig r;
    r.set.tracks[0]->tracks[0] = {enPackedKey::pack(0, 0, 0, 2, 0, 0), enPackedKey::pack(0, 4000, 0, 0, 0, 3)};
    r.channel(0, "walk", 1.0f, -0.25f);
    std::unique_ptr<enBoneMatrices> pose = r.mix();
    ASSERT_NE(pose, nullptr);
    EXPECT_NEAR(std::fabs(angleOfX(pose->records[0].matrix)), 4000 * enPackedKey::kAngleUnit, 1e-4f);
}

TEST(computeWorldMatrices, ChildrenAndSiblingsAndThePalette) {
    MixRig r;
    for (enAnimTrackSet* t : r.set.tracks)
        for (auto& keys : t->tracks) keys[0] = enPackedKey::pack(0, 0, 0, 3, keys[0].t, 0);  // rest rotations
    r.channel(0, "walk", 1.0f);
    std::vector<enMatrix44> world;
    ASSERT_TRUE(mixBoneRecords(r.channels, r.set, *r.model, world));
    ASSERT_EQ(world.size(), 3u);
    EXPECT_FLOAT_EQ(world[0].m[3][1], 1.0f);
    EXPECT_FLOAT_EQ(world[1].m[3][1], 1.5f);  // the spine under the hips
    EXPECT_FLOAT_EQ(world[2].m[3][0], 0.3f);  // the arm is the spine's sibling: also under the hips
    EXPECT_FLOAT_EQ(world[2].m[3][1], 1.4f);
    std::unique_ptr<enBoneMatrices> pose = r.mix();
    ASSERT_NE(pose, nullptr);
    for (const enBoneMatrices::Record& rec : pose->records)
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(rec.matrix.m[k / 4][k % 4], k % 5 == 0 ? 1.0f : 0.0f, 1e-6f) << "offsets undo the rest pose";
}

TEST(computeWorldMatrices, HierarchiesPastTheAnimationOrNotATreeFail) {
    std::vector<enBone> bones(3);
    bones[0].hasChildren = 1;
    bones[1].nextSibling = 2;
    std::vector<enMatrix44> world;
    EXPECT_TRUE(computeWorldMatrices(bones, std::vector<enMatrix44>(3, enMatrix44::identity()), world));
    EXPECT_FALSE(computeWorldMatrices(bones, std::vector<enMatrix44>(2, enMatrix44::identity()), world)) << "bone 2 lies past two locals";
    // Every bone a parent and a sibling two on: each is reached many times over.
    std::vector<enBone> tangle(40);
    for (size_t i = 0; i + 2 < tangle.size(); ++i) {
        tangle[i].hasChildren = 1;
        tangle[i].nextSibling = int16_t(i + 2);
    }
    EXPECT_FALSE(computeWorldMatrices(tangle, std::vector<enMatrix44>(40, enMatrix44::identity()), world));

    MixRig r;
    r.model->skeleton->bindPose.resize(4);  // a skeleton of four bones under a three-bone animation
    r.model->skeleton->bindPose[2].nextSibling = 3;
    r.model->skeleton->offsets.resize(4);
    r.channel(0, "walk", 1.0f);
    EXPECT_EQ(r.mix(), nullptr);
}

}  // namespace

namespace {

TEST(mixAnimations, AThirtyBoneFigureOnFourChannelsPosesEveryBone) {
    std::unique_ptr<enModel> model = sfTest::branchingFigure(30);
    enAnimationSet set;
    sfTest::fillAnimations(set, 30, 40, 4);
    enAnimChannelSet channels;
    sfTest::fourChannels(channels, 0.4f);
    std::unique_ptr<enBoneMatrices> pose(mixAnimations(channels, set, *model));
    ASSERT_NE(pose, nullptr);
    ASSERT_EQ(pose->records.size(), 30u);
    for (const enBoneMatrices::Record& r : pose->records) {
        // Rotation rows stay unit length: every blended quaternion was normalised.
        for (int row = 0; row < 3; ++row) {
            const float* m = r.matrix.m[row];
            EXPECT_NEAR(m[0] * m[0] + m[1] * m[1] + m[2] * m[2], 1.0f, 1e-4f);
        }
    }
    EXPECT_EQ(pose->records[29].bone, enName("bone29"));
}

}  // namespace
