// Marker list registry: lookups, replacement, removal and clearing by name id.
#include <gtest/gtest.h>

#include "engine/core/enMarkerList.h"

namespace {
// The registry is one process-wide instance, so whatever a test stores would leak into the next;
// clearing on both sides keeps the slot counts exact.
class MarkerListTest : public ::testing::Test {
protected:
    void SetUp() override { enMarkerListRegistry::instance().clear(); }
    void TearDown() override { enMarkerListRegistry::instance().clear(); }
    enMarkerListRegistry& registry = enMarkerListRegistry::instance();

    // Removal leaves a slot in place with a null list, so the walk counts non-null lists; the
    // number of slots would include emptied ones.
    size_t liveSlots() const {
        size_t n = 0;
        for (const auto& slot : registry.slots())
            if (slot.list) ++n;
        return n;
    }
};
}  // namespace

TEST_F(MarkerListTest, FindOfUnknownNameAnswersNullAlsoBeyondEveryStoredId) {
    EXPECT_EQ(registry.find(enName("MarkerTest/NeverStored")), nullptr);
    registry.create(enName("MarkerTest/Small"));
    enName later("MarkerTest/InternedAfterwards");  // a larger id than every slot
    EXPECT_EQ(registry.find(later), nullptr);
    EXPECT_EQ(registry.find(enName::fromId(-4)), nullptr);
    EXPECT_EQ(registry.find(enName()), nullptr);
}

TEST_F(MarkerListTest, SetOverAnExistingListReplacesIt) {
    enName name("MarkerTest/StartArea");
    enMarkerList* first = registry.create(name);
    first->append({1, 2, 3, 0, 0, 1});
    // After set() the test neither deletes second nor touches first again; the registry holds this
    // very pointer, as the comparison below shows.
    auto* second = new enMarkerList();
    second->append({4, 5, 6, 1, 0, 0});
    second->append({7, 8, 9, 1, 0, 0});
    registry.set(name, second);
    ASSERT_EQ(registry.find(name), second);
    EXPECT_EQ(registry.find(name)->size(), 2u);
    EXPECT_EQ(registry.find(name)->at(1)->x, 7.0f);
    // Two markers fill indexes 0 and 1, so index 2 is one past the end and answers null.
    EXPECT_EQ(registry.find(name)->at(2), nullptr);
    EXPECT_EQ(liveSlots(), 1u);
}

TEST_F(MarkerListTest, RemoveAndClearEmptyTheSlotsThatWalksSee) {
    enName a("MarkerTest/A"), b("MarkerTest/B");
    registry.create(a);
    registry.create(b);
    registry.remove(a);
    EXPECT_EQ(registry.find(a), nullptr);
    EXPECT_NE(registry.find(b), nullptr);
    EXPECT_EQ(liveSlots(), 1u);
    // Slots are indexed by name id, and removal also resets the slot's name to the default one.
    EXPECT_EQ(registry.slots()[a.id].name, enName());
    registry.remove(enName("MarkerTest/NotThere"));  // beyond the slots: nothing
    registry.clear();
    EXPECT_EQ(liveSlots(), 0u);
    EXPECT_EQ(registry.find(b), nullptr);
}
