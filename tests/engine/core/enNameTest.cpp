// Interned names: ids, case rules, buckets, growth, resource-name normalisation, and two threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/enEngineLock.h"
#include "engine/core/enName.h"
#include "engine/core/enResourceRef.h"
#include "engine/core/enString.h"

// Checks how text is interned to an id through enName and enNamePool and how enResourceRef
// normalises paths before interning them. Equal spellings, ignoring case, share one id, and an id
// leads back to the first spelling stored. The pools are process-wide, so names interned by one
// test remain for the next; the probes therefore use distinctive texts. Callers on several threads
// take enEngineLock around each interning.
TEST(enName, NullIsIdZeroInBothPools) {
    EXPECT_STREQ(enNamePool::instance().text(0, 0), "Null");
    EXPECT_STREQ(enNamePool::instance().text(1, 0), "Null");
    EXPECT_EQ(enName(nullptr).id, 0);
    EXPECT_EQ(enName("null").id, 0);
    EXPECT_EQ(enName("NULL").id, 0);
}

TEST(enName, FirstSpellingIsKept) {
    enName a("SpeedUniqueTestName");
    enName b("SPEEDUNIQUETESTNAME");
    EXPECT_EQ(a, b);
    EXPECT_STREQ(b.text(), "SpeedUniqueTestName");
}

TEST(enName, EmptyTextAndUnknownIds) {
    enName empty("");
    EXPECT_NE(empty.id, 0);
    EXPECT_STREQ(empty.text(), "");
    EXPECT_EQ(enName::fromId(-1).text(), nullptr);
    // Ids run from 0 to size - 1, so the table's size is the first id not yet handed out.
    int32_t next = int32_t(enNamePool::instance().table(0).size());
    EXPECT_EQ(enName::fromId(next).text(), nullptr);
}

TEST(enName, HashBuckets) {
    EXPECT_EQ(nameHash(4001, "Null"), 2455u);
    EXPECT_EQ(nameHash(4001, "null"), 2455u);
    EXPECT_EQ(nameHash(4001, "Game/Quit"), 1819u);
    // With so large a bucket count the raw hash shows: 0x53A0C is 342540, and 342540 - 85 * 4001 =
    // 2455, the bucket expected above.
    EXPECT_EQ(nameHash(0xFFFFFFFFu, "Null"), 0x53A0Cu);
    // Bytes that differ only in bit 5 share a bucket but stay two names.
    EXPECT_EQ(nameHash(4001, "[a"), nameHash(4001, "{a"));
    EXPECT_NE(enName("[a").id, enName("{a").id);
}

TEST(enName, IdsAndTextsNeverMoveWhileTheTableGrows) {
    enName first("GrowthProbeFirst");
    const char* firstText = first.text();
    size_t blocksBefore = enNamePool::instance().table(0).blockCount();
    std::vector<std::pair<int32_t, const char*>> seen;
    for (int i = 0; i < 20000; ++i) {
        // Each text has 48 to 52 characters, so 20000 of them need about a million characters of
        // storage.
        std::string text = "growth/probe/" + std::to_string(i) + "/with/a/longer/tail/to/fill/blocks";
        enName n(text.c_str());
        seen.emplace_back(n.id, n.text());
    }
    EXPECT_GT(enNamePool::instance().table(0).blockCount(), blocksBefore);  // blocks made on demand
    // Compares addresses, not characters: holders may keep a text pointer while the table grows.
    EXPECT_EQ(first.text(), firstText);
    for (size_t i = 0; i < seen.size(); i += 997) {
        std::string text = "growth/probe/" + std::to_string(i) + "/with/a/longer/tail/to/fill/blocks";
        EXPECT_EQ(enName(text.c_str()).id, seen[i].first);
        EXPECT_EQ(enName::fromId(seen[i].first).text(), seen[i].second);
    }
}

TEST(enName, VeryLongNameIsStored) {
    std::string huge(40000, 'h');
    enName n(huge.c_str());
    EXPECT_NE(n.id, 0);
    EXPECT_EQ(std::string(n.text()), huge);
}

TEST(enName, TwoThreadsUnderTheEngineLockGetOneIdPerName) {
    std::vector<int32_t> ids[2];
    auto work = [&](int t) {
        for (int i = 0; i < 3000; ++i) {
            std::string text = "thread/shared/" + std::to_string(i);
            // Locked once per name, so the threads can interleave between names; each appends only
            // to its own vector.
            enEngineLock lock;
            ids[t].push_back(enName(text.c_str()).id);
        }
    };
    std::thread a(work, 0), b(work, 1);
    a.join();
    b.join();
    EXPECT_EQ(ids[0], ids[1]);
}

TEST(enResourceRef, NormalisesPaths) {
    struct Case {
        const char* path;
        const char* normal;
    } cases[] = {
        {"Data/Graphics/Cars/Car1.DX", "cars\\car1"},
        {"models\\car.dx", "models\\car"},
        {"cars.old\\wheel", "cars"},
        {"graphics\\", ""},
    };
    for (const Case& c : cases) {
        enString out;
        enResourceRef::normalizePath(c.path, out);
        EXPECT_STREQ(out.c_str(), c.normal) << c.path;
    }
    enResourceRef ref;
    // Folder and extension are stripped before the null check, leaving "null", which is id 0. An
    // empty result, as from "graphics\\" below, is a real name with its own id.
    ref.setName("graphics/null.tga");
    EXPECT_EQ(ref.id(), 0);
    ref.setName("Null");
    EXPECT_EQ(ref.id(), 0);
    ref.setName("NULL");
    EXPECT_EQ(ref.id(), 0);
    ref.setName("graphics\\");
    EXPECT_NE(ref.id(), 0);
    EXPECT_STREQ(ref.getName(), "");
    ref.setName("Data/Graphics/Cars/Car1.DX");
    EXPECT_STREQ(ref.getName(), "cars\\car1");
    // Resource names live apart from keys.
    EXPECT_EQ(enName("cars\\car1").text() == ref.getName(), false);
}
