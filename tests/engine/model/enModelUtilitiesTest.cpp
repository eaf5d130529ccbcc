// The small routines: descriptor list search, clone and clear, the vector-by-matrix product,
// quaternion normalisation, the four-int record and append-unique.
#include <gtest/gtest.h>

#include "engine/core/enMatrix44.h"
#include "engine/core/enQuat.h"
#include "engine/model/enInt4.h"
#include "engine/model/enModelUtilities.h"

TEST(enModelUtilities, DescriptorListsFindNamesInAnyCaseAndCopyInOrder) {
    enEggDescriptorList list;
    for (const char* name : {"Car0", "landscape"}) {
        // The returned pointer is only borrowed to fill in the fields; the list holds the
        // descriptor.
        enEggDescriptor* d = enEggDescriptor::constructInList(list);
        d->name = enName(name);
        d->group = 4;
    }
    EXPECT_TRUE(enEggDescriptorListContainsName(list, "CAR0"));
    EXPECT_TRUE(enEggDescriptorListContainsName(list, "Landscape"));
    EXPECT_FALSE(enEggDescriptorListContainsName(list, "Car1"));
    // A null name is a valid question and matches nothing.
    EXPECT_FALSE(enEggDescriptorListContainsName(list, nullptr));
    std::unique_ptr<enEggDescriptorList> copy = enEggDescriptorListClone(list);
    ASSERT_EQ(copy->size(), 2u);
    EXPECT_STREQ((*copy)[1]->name.text(), "landscape");
    EXPECT_EQ((*copy)[0]->group, 4);
    EXPECT_NE((*copy)[0].get(), list[0].get());
    // Clearing the source after cloning shows that the copy does not lean on the source's
    // descriptors.
    enEggDescriptorListClear(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(copy->size(), 2u) << "the copy keeps its own descriptors";
}

TEST(enModelUtilities, QuaternionNormalisationAndTheVectorProduct) {
    const struct {
        enQuat in, out;
    } rows[] = {
        {{0, 0, 0, 0.0001f}, {0, 0, 0, 0}},  // too short: all zeros
        {{0, 0, 0, 1}, {0, 0, 0, 1}},        // unit: given back
        {{0, 0, 0, 2}, {0, 0, 0, 1}},
        {{2, 0, 0, 0}, {1, 0, 0, 0}},
    };
    for (const auto& r : rows) {
        // The nines make sure the result is really written: in the too-short row, an output left
        // alone would still hold 9 and fail.
        enQuat out{9, 9, 9, 9};
        quatNormalize(r.in, out);
        EXPECT_EQ(out.w, r.out.w);
        EXPECT_EQ(out.z, r.out.z);
    }
    enMatrix44 m = enMatrix44::identity();
    m.m[3][0] = 5.0f;  // a translation reaches x only through w
    const float v[4] = {1, 2, 3, 1}, w0[4] = {1, 2, 3, 0};
    float out[4];
    // The vector is taken as a row, so x becomes 1 * 1 + w * 5: 6 with w = 1, and 1 with w = 0.
    vec4TransformByMatrix(v, m, out);
    EXPECT_EQ(out[0], 6.0f);
    EXPECT_EQ(out[3], 1.0f);
    vec4TransformByMatrix(w0, m, out);
    EXPECT_EQ(out[0], 1.0f);
}

TEST(enModelUtilities, FourIntsSetOutOfOrderAndAppendUniqueKeepsOneOfEach) {
    enInt4 r;
    // The second argument lands in the last slot, so 1, 2, 3, 4 is stored as 1, 3, 4, 2.
    r.set(1, 2, 3, 4);
    EXPECT_EQ(r.v[0], 1);
    EXPECT_EQ(r.v[1], 3);
    EXPECT_EQ(r.v[2], 4);
    EXPECT_EQ(r.v[3], 2);
    r.clear();
    EXPECT_EQ(r.v[3], 0);
    std::vector<enEgg*> list;
    // These addresses point at no real object; the test needs only two different pointer values
    // and must not dereference them.
    enEgg* a = reinterpret_cast<enEgg*>(0x10);
    enEgg* b = reinterpret_cast<enEgg*>(0x20);
    EXPECT_TRUE(appendUnique(list, a));
    EXPECT_FALSE(appendUnique(list, a));
    EXPECT_TRUE(appendUnique(list, b));
    EXPECT_EQ(list.size(), 2u);
}
