// Resource groups: the current group, cuts back to a group already on the stack, and deferred release.
#include <gtest/gtest.h>

#include "engine/core/enResourceGroupStack.h"

namespace {
// Checks a stack of named resource groups in which leaving a group does not release it at once.
// Popped groups go to a pending list, and releasePending() later passes them to the installed
// releaser. The releaser also gets a history record for each push. The stack is a singleton, so
// the fixture empties it around each test.
struct RecordingReleaser : enResourceGroupReleaser {
    std::vector<enName> released;
    std::vector<std::pair<enName, bool>> history;
    void release(enName g) override { released.push_back(g); }
    void record(enName g, bool popped) override { history.push_back({g, popped}); }
};

class GroupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        stack.clear();
        stack.setReleaser(&releaser);
    }
    void TearDown() override {
        // The singleton outlives the fixture, so it must let go of the releaser before that member
        // is destroyed.
        stack.setReleaser(nullptr);
        stack.clear();
    }
    enResourceGroupStack& stack = enResourceGroupStack::instance();
    RecordingReleaser releaser;
    const enName g1{"g1"}, g2{"g2"}, g3{"g3"};
};
}  // namespace

TEST_F(GroupFixture, EmptyStackAnswersDefault) { EXPECT_EQ(stack.current(), enName("default")); }

TEST_F(GroupFixture, PushingAGroupAgainCutsBackToIt) {
    stack.push(g1, false);
    stack.push(g2, false);
    stack.push(g3, false);
    stack.push(g1, false);
    EXPECT_EQ(stack.groups(), std::vector<enName>{g1});
    // Groups are popped from the top, so g3 comes before g2; g1 itself stays and is not queued.
    EXPECT_EQ(stack.pendingRelease(), (std::vector<enName>{g3, g2}));
    stack.releasePending();
    EXPECT_EQ(releaser.released, (std::vector<enName>{g3, g2}));
    using H = std::pair<enName, bool>;
    // The flag is true only for the push that cut back to a group already present.
    EXPECT_EQ(releaser.history, (std::vector<H>{{g1, false}, {g2, false}, {g3, false}, {g1, true}}));
    EXPECT_TRUE(stack.pendingRelease().empty());
}

TEST_F(GroupFixture, ReplaceAllPopsEveryGroup) {
    stack.push(g1, false);
    stack.push(g2, false);
    // With true the old groups are popped first, top down, and g3 is then the only one.
    stack.push(g3, true);
    EXPECT_EQ(stack.groups(), std::vector<enName>{g3});
    EXPECT_EQ(stack.current(), g3);
    EXPECT_EQ(stack.pendingRelease(), (std::vector<enName>{g2, g1}));
}

TEST_F(GroupFixture, PopOnAnEmptyStackRecordsNothing) {
    stack.pop();
    stack.releasePending();
    EXPECT_TRUE(releaser.history.empty());
    EXPECT_TRUE(releaser.released.empty());
}

TEST_F(GroupFixture, GroupPoppedAndPushedAgainIsStillReleased) {
    stack.push(g1, false);
    stack.pop();
    // Pushing a group again does not take it off the pending list, so g1 is released while it is
    // the current group.
    stack.push(g1, false);
    stack.releasePending();
    EXPECT_EQ(releaser.released, std::vector<enName>{g1});
    EXPECT_EQ(stack.current(), g1);
}

TEST_F(GroupFixture, PopCountStopsAtTheBottom) {
    stack.push(g1, false);
    stack.push(g2, false);
    // Asking for more than the two groups present empties the stack and stops there.
    stack.popCount(5);
    EXPECT_TRUE(stack.groups().empty());
    EXPECT_EQ(stack.pendingRelease(), (std::vector<enName>{g2, g1}));
}
