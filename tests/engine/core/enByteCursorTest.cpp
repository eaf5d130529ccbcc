// The bounds-checked byte cursor, and the pools' whole-query release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/enBlockPools.h"
#include "engine/core/enByteCursor.h"
#include "engine/core/enLineTest.h"

// The reads walk the table in order: four bytes give 0x84030201, the next four are 1.0f, and the
// length 3 takes "abc". That is 4 + 4 + 2 + 3 = 13 bytes, so one is left and the four-byte int32
// cannot fit.
TEST(enByteCursor, ReadsLittleEndianAndFailsOnceAtTheEnd) {
    const std::vector<uint8_t> bytes = {0x01, 0x02, 0x03, 0x84, 0x00, 0x00, 0x80, 0x3F, 0x03, 0x00, 'a', 'b', 'c', 0xFF};
    enByteCursor in(bytes.data(), bytes.size(), "model.dx");
    in.beginChunk(1337);
    EXPECT_EQ(in.uint32(), 0x84030201u);
    EXPECT_EQ(in.float32(), 1.0f);
    std::string s;
    EXPECT_TRUE(in.shortString(s));
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(in.remaining(), 1u);
    EXPECT_EQ(in.int32(), 0) << "a read past the end answers 0";
    EXPECT_TRUE(in.failed());
    EXPECT_EQ(in.offset(), 13u) << "and reads nothing";
    EXPECT_EQ(in.uint16(), 0) << "the failure sticks";
    // Both calls are captured together, so the exact match proves that only the first failure
    // prints. Its chunk number is the one given to beginChunk.
    testing::internal::CaptureStdout();
    in.failTruncated("enModelFileReader");
    in.fail("enModelFileReader", "a second message");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "enModelFileReader: model.dx: chunk 1337 at offset 13: the data ends inside the chunk\n");
}

TEST(enByteCursor, CountsAndStringsMustFitTheBytesLeft) {
    const struct {
        const char* shows;
        std::vector<uint8_t> bytes;
        bool ok;
    } cases[] = {
        {"a count whose elements fit", {2, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, true},
        {"a count of one element too many", {3, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, false},
        {"a negative count", {0xFF, 0xFF, 0xFF, 0xFF}, false},
    };
    for (const auto& c : cases) {
        enByteCursor in(c.bytes.data(), c.bytes.size(), "x");
        // The argument is the element size: two elements of 4 bytes use up the 8 bytes left
        // exactly, while three would need 12.
        EXPECT_EQ(in.count(4) >= 0, c.ok) << c.shows;
        EXPECT_EQ(in.failed(), !c.ok) << c.shows;
    }
    std::string s = "old";
    const std::vector<uint8_t> longShort = {0x00, 0x01, 'a'};  // 256 bytes announced
    enByteCursor a(longShort.data(), longShort.size(), "x");
    EXPECT_FALSE(a.shortString(s));
    // The two length bytes are consumed before the check fails, so the cursor stops just behind
    // them.
    EXPECT_EQ(a.offset(), 2u);
    const std::vector<uint8_t> counted = {0x05, 0, 0, 0, 'a', 'b'};
    enByteCursor b(counted.data(), counted.size(), "x");
    EXPECT_FALSE(b.countedString(s)) << "five bytes announced, two left";
    // Read as a signed number this is -2. A counted string takes that as empty, whereas count()
    // fails on a negative number.
    const std::vector<uint8_t> empty = {0xFE, 0xFF, 0xFF, 0xFF};
    enByteCursor c(empty.data(), empty.size(), "x");
    EXPECT_TRUE(c.countedString(s));
    EXPECT_TRUE(s.empty()) << "a count of 0 or less is the empty string";
}

TEST(enByteCursor, ArraysAreCopiedAsTheyLieOrFailWhole) {
    // Two uint16 values after one byte, so the values lie off their alignment, then one byte more.
    const std::vector<uint8_t> bytes = {0x07, 0x01, 0x02, 0x03, 0x04, 0x05};
    enByteCursor in(bytes.data(), bytes.size(), "x");
    in.skip(1);
    std::vector<uint16_t> values = {9, 9, 9};
    EXPECT_TRUE(in.array(values, 2));
    EXPECT_EQ(values, (std::vector<uint16_t>{0x0201, 0x0403})) << "the old values are gone";
    EXPECT_EQ(in.offset(), 5u);
    EXPECT_FALSE(in.array(values, 1)) << "two bytes asked for, one left";
    EXPECT_TRUE(in.failed());
    // The vector already has the requested size after the failed read, so callers must test the
    // return value and not the size.
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(in.offset(), 5u) << "and reads nothing";
}

TEST(enRecordPool, ReleaseAllHandsTheSameBlocksOutInOrderAgain) {
    // Both callbacks build the record in place with placement new, running no destructor on what
    // was there.
    enRecordPool pool(sizeof(enLineTest), [](void* b) { new (b) enLineTest(); }, [](void* b) { new (b) enLineTest(); });
    std::vector<void*> first;
    // Two chunks hold 256 records together, so 130 takes run over into the second one.
    for (int i = 0; i < 130; ++i) first.push_back(pool.take());
    auto* line = static_cast<enLineTest*>(first[3]);
    const float p[3] = {1, 2, 3};
    line->set(p, p);
    line->tag = 9;
    EXPECT_EQ(pool.position(), 130u);
    pool.releaseAll();
    EXPECT_EQ(pool.position(), 0u);
    EXPECT_EQ(pool.freeCount(), 256u);
    for (int i = 0; i < 130; ++i) ASSERT_EQ(pool.take(), first[size_t(i)]) << i;
    // The pointer is still usable after releaseAll because the blocks stay with the pool; the 9
    // written above has been wiped by the new construction.
    EXPECT_EQ(line->tag, 0u) << "records handed out are made again";
    EXPECT_EQ(line->owner, line);
    EXPECT_EQ(pool.chunkCount(), 2u);
}
