// The model-view tool's record starts empty: null, two zeros, 1.0, a reference without a name, five zeros.
#include <gtest/gtest.h>

#include "engine/physics/enViewModelRecord.h"

TEST(enViewModelRecord, StartsNullZeroZeroOneAnEmptyReferenceAndFiveZeros) {
    const enViewModelRecord pair[2];
    for (const enViewModelRecord& r : pair) {
        EXPECT_EQ(r.object, nullptr);
        EXPECT_EQ(r.first, 0);
        EXPECT_EQ(r.second, 0);
        EXPECT_EQ(r.scale, 1.0f);
        EXPECT_TRUE(r.model.isEmpty());
        for (float f : r.further) EXPECT_EQ(f, 0.0f);
    }
}
