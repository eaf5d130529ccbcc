// The renderer's small helpers: the unordered pointer removal, the ring queue's consumer, the particle
// jitter factor and the tyre-track base with its point record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/enParticleSystem.h"
#include "engine/render/enPointerArray.h"
#include "engine/render/enRenderRingQueue.h"
#include "engine/render/enTyreTracks.h"

// Removal fills the gap with the last element instead of shifting the rest, so callers must not
// rely on the order afterwards.
TEST(enPointerArray, RemoveUnorderedPutsTheLastInThePlaceOfTheFirstMatch) {
    // Only the four distinct addresses matter; the values are not read.
    int a = 0, b = 0, c = 0, d = 0;
    struct Row {
        const char* shows;
        std::vector<void*> before;
        void* removed;
        std::vector<void*> after;
        bool found;
    };
    // In the row with equal elements, the last &a moves into slot 0, leaving {&a, &b}: the pointer
    // is still present although the call reported it removed.
    const Row rows[] = {
        {"the only element empties the array", {&a}, &a, {}, true},
        {"the first of three leaves the third and the second", {&a, &b, &c}, &a, {&c, &b}, true},
        {"the last of three is simply dropped", {&a, &b, &c}, &c, {&a, &b}, true},
        {"only the first of two equal elements goes", {&a, &b, &a}, &a, {&a, &b}, true},
        {"an absent pointer leaves the array as it was", {&a, &b}, &d, {&a, &b}, false},
        {"an empty array stays empty", {}, &a, {}, false},
    };
    for (const Row& r : rows) {
        enPointerArray array;
        for (void* p : r.before) array.push(p);
        EXPECT_EQ(array.removeUnordered(r.removed), r.found) << r.shows;
        std::vector<void*> left;
        for (size_t i = 0; i < array.size(); ++i) left.push_back(array.at(i));
        EXPECT_EQ(left, r.after) << r.shows;
    }
}

namespace {
// Casts both arguments blindly, so each item pushed must point to an int and the context must be a
// vector of int.
void record(void* item, void* context) { static_cast<std::vector<int>*>(context)->push_back(*static_cast<int*>(item)); }
}  // namespace

// The queue is a single shared instance, and the first checks expect it untouched, so whatever
// uses it earlier in the same process has to leave it at zero.
TEST(enRenderRingQueue, TheConsumerWrapsItsReadIndexAndStartsOverWhenEmptied) {
    enRenderRingQueue& q = enRenderRingQueue::instance();
    EXPECT_EQ(q.capacity, 0);
    EXPECT_EQ(q.readIndex, 0);
    EXPECT_EQ(q.pendingCount, 0);
    std::vector<int> seen;
    EXPECT_FALSE(q.consumeOne(record, &seen)) << "nothing pending";
    int values[5] = {10, 11, 12, 13, 14};
    void* slots[3] = {};
    // The queue works directly in this local array, which must therefore outlive its use.
    q.setStorage(slots, 3);
    ASSERT_TRUE(q.push(&values[0]));
    ASSERT_TRUE(q.push(&values[1]));
    ASSERT_TRUE(q.consumeOne(record, &seen));
    EXPECT_EQ(q.readIndex, 1);
    ASSERT_TRUE(q.push(&values[2]));
    ASSERT_TRUE(q.push(&values[3]));  // lands in slot 0, behind the read index
    // Three are pending in three slots, so the push is refused and values[4] is not stored.
    EXPECT_FALSE(q.push(&values[4])) << "full";
    ASSERT_TRUE(q.consumeOne(record, &seen));
    ASSERT_TRUE(q.consumeOne(record, &seen));
    // The two reads took 11 from slot 1 and 12 from slot 2, bringing the index to 3, which wraps
    // to 0 while 13 still waits there.
    EXPECT_EQ(q.readIndex, 0) << "back to 0 on reaching the capacity";
    EXPECT_EQ(q.pendingCount, 1);
    ASSERT_TRUE(q.consumeOne(record, &seen));
    EXPECT_EQ(q.pendingCount, 0);
    // Reading 13 from slot 0 would by itself leave the index at 1; it is 0 because the queue
    // became empty.
    EXPECT_EQ(q.readIndex, 0);
    EXPECT_EQ(seen, (std::vector<int>{10, 11, 12, 13}));
    // A read index left at the capacity reads the slot at the index less the capacity.
    ASSERT_TRUE(q.push(&values[4]));
    // With a capacity of 3 this reads slot 3 - 3 = 0, which is filled by hand on the next line so
    // the result does not hang on where the push wrote.
    q.readIndex = 3;
    slots[0] = &values[4];
    ASSERT_TRUE(q.consumeOne(record, &seen));
    EXPECT_EQ(seen.back(), 14);
    // Detaches the local array before it goes out of scope, since the shared instance lives on.
    q.setStorage(nullptr, 0);
}

TEST(particleJitter, ZeroAnswersOneWithoutADrawAndOtherwiseStaysWithinTheFactor) {
    EXPECT_EQ(particleJitter(0.5f), 1.0f) << "no particle system: no jitter";
    // Constructing the system is enough for the free function to find it; nothing is passed to the
    // calls below.
    auto system = std::make_unique<enParticleSystem>(16);
    const int32_t cursor = system->randomCursor();
    EXPECT_EQ(particleJitter(0.0f), 1.0f);
    EXPECT_EQ(system->randomCursor(), cursor) << "the counter is left as it is";
    for (int i = 1; i <= 2048; ++i) {
        // The counter advances before the table is read, so call i uses entry cursor + i. An entry
        // of 0.25 gives 0.5 * (0.5 - 1) + 1 = 0.75.
        const float r = system->randomEntry(cursor + i);
        const float j = particleJitter(0.5f);
        EXPECT_EQ(system->randomCursor(), cursor + i);
        EXPECT_FLOAT_EQ(j, 0.5f * (2.0f * r - 1.0f) + 1.0f);
        ASSERT_GE(j, 0.5f);
        ASSERT_LE(j, 1.5f);
    }
}

TEST(enTyreTrackPoint, AWheelsPointIsATenthAcrossItsHeadingAndAQuarterOfItsSkid) {
    // The second argument is a heading, not a second point. Its height 5 is ignored, leaving (3,
    // 4) of length 5, and strength is 2 / 4.
    const enTyreTrackPoint p = enTyreTrackPoint::across({1, 2, 3}, {3, 5, 4}, 2.0f);
    EXPECT_FLOAT_EQ(p.strength, 0.5f);
    EXPECT_FLOAT_EQ(p.side.x, 0.08f);  // 0.1 along (4, 0, -3) / 5
    EXPECT_FLOAT_EQ(p.side.y, 0.0f);
    EXPECT_FLOAT_EQ(p.side.z, -0.06f);
    EXPECT_FLOAT_EQ(p.position.z, 3.0f);
    // A vertical heading would mean dividing by a length of zero; the side must come out as zero
    // instead.
    const enTyreTrackPoint upright = enTyreTrackPoint::across({0, 0, 0}, {0, 1, 0}, 1.0f);
    EXPECT_FLOAT_EQ(upright.side.x, 0.0f) << "no horizontal length: no side";
    EXPECT_FLOAT_EQ(upright.side.z, 0.0f);
}
