// The bump allocator never hands out a block's last byte, and counts every block it makes.
#include <gtest/gtest.h>

#include "engine/core/enBumpAllocator.h"

TEST(enBumpAllocator, A32KBlockRefuses32768BytesAndGives32767) {
    const int before = enBumpAllocator::blocksMade();
    enBumpAllocator block(32768);
    EXPECT_EQ(enBumpAllocator::blocksMade(), before + 1);
    EXPECT_EQ(block.allocate(32768), nullptr) << "a request that would fill the block exactly fails";
    char* first = static_cast<char*>(block.allocate(32767));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(block.used(), 32767u);
    EXPECT_EQ(block.allocate(1), nullptr);
    enBumpAllocator small(16);
    char* a = static_cast<char*>(small.allocate(4));
    char* b = static_cast<char*>(small.allocate(4));
    EXPECT_EQ(b, a + 4) << "front to back";
    EXPECT_EQ(enBumpAllocator::blocksMade(), before + 2);
}
