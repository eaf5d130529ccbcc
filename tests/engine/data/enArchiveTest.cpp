// Tests of the archive reader on archives written in memory: both forms, mixed, offsets, descriptors.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/enArchive.h"
#include "engine/data/enArchiveIndex.h"
#include "tests/support/archiveWriter.h"

using sfTest::ArchiveMember;
using sfTest::ArchiveWriter;

namespace {

// Opens archives held in memory and checks which members are found, what they contain and how
// damage is reported. ArchiveWriter builds the bytes, enArchive reads them, and
// enArchiveIndex::locate makes a named member the current one; without an index, the tests use the
// member that is current right after opening. readWhole then opens that member, appends chunks
// until a read returns 0 or less, passes that last value out through result, and closes the
// member.
std::string readWhole(enArchive& a, int* result = nullptr) {
    std::string out;
    if (a.openMember() != enArchive::OK) {
        if (result) *result = enArchive::BAD_ARCHIVE;
        return out;
    }
    char chunk[1000];  // smaller than members, so reads cross the 16 KB buffer and inflate calls
    int n;
    while ((n = a.readMember(chunk, sizeof chunk)) > 0) out.append(chunk, size_t(n));
    if (result) *result = n;
    // The result of the close is dropped here, which is why the CRC test reads and closes its
    // member by hand.
    a.closeMember();
    return out;
}

// The iterator constructor keeps all n bytes, even if there are zeros among them.
std::string bigText(size_t n, uint32_t seed) {
    auto b = sfTest::sampleBytes(n, seed);
    return std::string(b.begin(), b.end());
}

}  // namespace

TEST(enArchive, ReadsEveryFormThroughTheIndex) {
    struct Case {
        const char* what;
        size_t prefix;
        bool deflate, altered, alteredEnd, mixed, descriptor;
    } cases[] = {
        {"standard stored", 0, false, false, false, false, false},
        {"standard deflated", 0, true, false, false, false, false},
        {"300 bytes before the archive", 300, true, false, false, false, false},
        {"altered form", 0, true, true, true, false, false},
        {"altered stored, standard end", 0, false, true, false, false, false},
        {"mixed altered and standard", 300, true, false, true, true, false},
        {"bit 3 with a data descriptor", 0, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        ArchiveWriter w;
        w.prefix(c.prefix);
        w.alteredEnd = c.alteredEnd;
        // 40000 bytes need at least three fills of a 16 KB buffer when stored. The empty text
        // checks that a member without data ends cleanly on its first read.
        const std::string texts[3] = {"first member", bigText(40000, 7), ""};
        const char* names[3] = {"data/pc/scenes/a.xml", "pc/graphics/big.dds", "all/config/empty.xml"};
        for (int i = 0; i < 3; ++i) {
            ArchiveMember m;
            m.name = names[i];
            m.data.assign(texts[i].begin(), texts[i].end());
            m.deflate = c.deflate;
            // A mixed case ignores the altered column: members 0 and 2 are altered and member 1 is
            // standard.
            m.altered = c.mixed ? (i % 2 == 0) : c.altered;
            m.dataDescriptor = c.descriptor;
            w.add(m);
        }
        // Kept in a variable declared before the archive, so the memory stays valid for as long as
        // the archive may read from it.
        const auto bytes = w.finish();
        std::unique_ptr<enArchive> a(enArchive::openMemory(bytes.data(), bytes.size()));
        ASSERT_TRUE(a) << c.what;
        // Nothing tells openMemory about the prefix; the archive has to work out the 300 bytes
        // from its own records and shift its offsets to match.
        EXPECT_EQ(a->bytesBefore(), c.prefix) << c.what;
        enArchiveIndex index(a.get());
        EXPECT_EQ(index.size(), 3u) << c.what;
        for (int i = 0; i < 3; ++i) {
            // locate selects the member that readWhole opens next, so the two calls must stay in
            // this order.
            ASSERT_TRUE(index.locate(names[i])) << c.what << " " << names[i];
            int result = 0;
            EXPECT_EQ(readWhole(*a, &result), texts[i]) << c.what << " " << names[i];
            EXPECT_EQ(result, 0) << c.what;
        }
    }
}

TEST(enArchive, UpperCaseNamesAreFoundLowerCasedAndTheFirstDuplicateWins) {
    ArchiveWriter w;
    w.add("Data/PC/Config/Options.XML", "first");
    w.add("data/pc/config/options.xml", "second");
    const auto bytes = w.finish();
    std::unique_ptr<enArchive> a(enArchive::openMemory(bytes.data(), bytes.size()));
    ASSERT_TRUE(a);
    enArchiveIndex index(a.get());
    // Both names become the same text in lower case, so the second member gets no entry of its
    // own.
    EXPECT_EQ(index.size(), 1u);
    ASSERT_TRUE(index.locate("data/pc/config/options.xml"));
    EXPECT_EQ(readWhole(*a), "first");
    EXPECT_FALSE(index.locate("Data/PC/Config/Options.XML"));  // lookups are exact: callers lower-case
}

TEST(enArchive, CrcMismatchFailsTheLastReadAndTheClose) {
    for (bool deflate : {false, true}) {
        ArchiveWriter w;
        ArchiveMember m;
        m.name = "pc/x.bin";
        m.data = sfTest::sampleBytes(5000, 3);
        m.deflate = deflate;
        m.badCrc = true;
        w.add(m);
        const auto bytes = w.finish();
        std::unique_ptr<enArchive> a(enArchive::openMemory(bytes.data(), bytes.size()));
        ASSERT_TRUE(a);
        ASSERT_EQ(a->openMember(), enArchive::OK);
        std::vector<char> out(5000);
        // The buffer is exactly as long as the member, so this one read reaches the end, where the
        // checksum is compared. The error code takes the place of the byte count.
        EXPECT_EQ(a->readMember(out.data(), 5000), enArchive::CRC_ERROR);
        EXPECT_EQ(a->closeMember(), enArchive::CRC_ERROR);
    }
}

TEST(enArchive, EntryInfoDecodesTheDirectory) {
    ArchiveWriter w;
    w.add("pc/a.txt", "abc", false, true);
    const auto bytes = w.finish();
    std::unique_ptr<enArchive> a(enArchive::openMemory(bytes.data(), bytes.size()));
    ASSERT_TRUE(a);
    enArchive::EntryInfo info;
    char name[260], comment[8];
    ASSERT_EQ(a->entryInfo(&info, name, sizeof name, nullptr, 0, comment, sizeof comment), enArchive::OK);
    EXPECT_STREQ(name, "pc/a.txt");
    EXPECT_STREQ(comment, "cmt");
    EXPECT_TRUE(info.altered);
    EXPECT_EQ(info.compressedSize, 3u);  // the mask is removed
    EXPECT_EQ(info.localHeaderOffset, 0u);
    EXPECT_EQ(info.time.year, 2025);
    // Months count from 0, so this is January, while days count from 1.
    EXPECT_EQ(info.time.month, 0);
    EXPECT_EQ(info.time.day, 1);
    EXPECT_EQ(a->nextEntry(), enArchive::END_OF_LIST);
}

TEST(enArchive, DamagedDirectoriesFailCleanly) {
    ArchiveWriter w;
    ArchiveMember m;
    m.name = "pc/a.txt";
    m.data = {'h', 'e', 'l', 'l', 'o'};
    m.deflate = true;
    m.dataDescriptor = true;  // the local header holds no sizes, so only the caps stand in the way
    w.add(m);
    const auto good = w.finish();
    // The end record is 22 bytes when it carries no comment, so this is where it starts and also
    // where the directory stops.
    const size_t end = good.size() - 22;
    // Overwrites four bytes in little-endian order: 0x40000000 is stored as 00 00 00 40.
    auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    // The only directory entry has 46 fixed bytes, an 8-byte name and a 3-byte comment, so it
    // starts 57 bytes before the end record. The fields hit there are the compressed size at 20,
    // the uncompressed size at 24 and the local-header offset at 42. The value written at end + 8
    // covers two 16-bit entry counts and sets both to 255.
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
        // Damage to the end record already stops the opening. A bad entry is noticed only when its
        // member is opened.
        bool opens;
    } cases[] = {
        {"central offset past the end record", end + 16, 0x7fffffff, false},
        {"central size past the end record", end + 12, 0x7fffffff, false},
        {"entry count larger than the directory holds", end + 8, 0x00ff00ff, false},
        {"local-header offset past the data", end - (46 + 8 + 3) + 42, 0x40000000, true},
        {"compressed size past the data", end - (46 + 8 + 3) + 20, 0x40000000, true},
        {"uncompressed size beyond any ratio", end - (46 + 8 + 3) + 24, 0x3fffffff, true},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so that one fault at a time is tested.
        auto bytes = good;
        put32(bytes, c.at, c.value);
        std::unique_ptr<enArchive> a(enArchive::openMemory(bytes.data(), bytes.size()));
        EXPECT_EQ(bool(a), c.opens) << c.what;
        if (a) {
            EXPECT_NE(a->openMember(), enArchive::OK) << c.what;
        }
    }
}

TEST(enArchive, NoEndRecordOrARecordAtOffsetZeroFails) {
    const std::vector<uint8_t> junk(5000, 0x11);
    EXPECT_EQ(enArchive::openMemory(junk.data(), junk.size()), nullptr);
    ArchiveWriter w;  // an empty archive is just its end record, at offset 0
    const auto empty = w.finish();
    EXPECT_EQ(enArchive::openMemory(empty.data(), empty.size()), nullptr);
}
