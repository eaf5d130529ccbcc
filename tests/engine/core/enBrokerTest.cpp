// The broker and its values: typed defaults, counters, type switches, scopes, groups, copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/enBroker.h"
#include "engine/core/enXmlData.h"

namespace {
// Goes up in both constructors and down in the destructor, so clones count too. Tests compare it
// with a value taken at their start.
int g_liveRecords = 0;
struct TestRecord : enXmlData {
    TestRecord() : enXmlData("BrokerTestRecord") { ++g_liveRecords; }
    TestRecord(const TestRecord& o) : enXmlData("BrokerTestRecord"), value(o.value) { ++g_liveRecords; }
    ~TestRecord() override { --g_liveRecords; }
    enXmlData* create() const override { return new TestRecord; }
    enXmlData* clone() const override { return new TestRecord(*this); }
    int value = 0;
};
}  // namespace

// The first read alone grows the array, to a multiple of 1024 that includes the key's id, yet
// exists stays false. Defaults differ by type: names and strings come back as non-null pointers to
// empty values, lists and objects as null, and matrices and vectors as zeros.
TEST(enBroker, AbsentKeyReadsZeroAndCreatesSlot) {
    enBroker b;
    enName key("BrokerTest/Absent");
    EXPECT_FALSE(b.getBool(key));
    EXPECT_GE(b.length(), size_t(key.id) + 1);
    EXPECT_EQ(b.length() % 1024, 0u);
    EXPECT_FALSE(b.exists(key));
    EXPECT_EQ(b.getFloat(key), 0.0f);
    EXPECT_EQ(b.getInt(key), 0);
    EXPECT_EQ(b.getName(key)->id, 0);
    EXPECT_EQ(b.getString(key)->text(), nullptr);
    EXPECT_EQ(b.getStringList(key), nullptr);
    EXPECT_EQ(b.getObject(key, enName()), nullptr);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(b.getMatrix(key)[i], 0.0f);
    EXPECT_EQ(b.getVec3(key)[2], 0.0f);
}

// The length becomes the smallest multiple of 1024 above the id: 1023 still fits in 1024, while
// 1024 needs 2048. Each case takes a new broker, since an earlier, larger id would hide the step.
TEST(enBroker, ArrayGrowsInSteps) {
    // Make sure ids up to 2048 exist as names.
    for (int i = 0; i < 2100; ++i) enName(("BrokerTest/Pad/" + std::to_string(i)).c_str());
    struct Case {
        int32_t id;
        size_t length;
    } cases[] = {{0, 1024}, {1023, 1024}, {1024, 2048}, {2047, 2048}};
    for (const Case& c : cases) {
        enBroker b;
        b.value(enName::fromId(c.id));
        EXPECT_EQ(b.length(), c.length) << c.id;
    }
}

// Writes under a negative or huge id are dropped and reads give the default. The length of 0 shows
// that no slots were allocated, which for the largest int32 would mean about two thousand million
// of them.
TEST(enBroker, StrayKeyIdsNeverCrashOrGrow) {
    enBroker b;
    for (int32_t id : {-1, -1000000, std::numeric_limits<int32_t>::max()}) {
        enName key = enName::fromId(id);
        b.setInt(key, 5);
        EXPECT_EQ(b.getInt(key), 0);
        EXPECT_FALSE(b.exists(key));
    }
    EXPECT_EQ(b.length(), 0u);
}

TEST(enBrokerValue, ChangeCounterRules) {
    enBrokerValue v;
    // The first write only gives the value its type and leaves the counter at 0. After that only a
    // write that differs from the stored value counts.
    v.setBool(true);
    EXPECT_EQ(v.counter(), 0);
    v.setBool(true);
    EXPECT_EQ(v.counter(), 0);
    v.setBool(false);
    EXPECT_EQ(v.counter(), 1);

    enBrokerValue f;
    f.setFloat(0.0f);
    // Compared as numbers, -0 equals 0, so nothing is written and the sign bit of the first write
    // remains.
    f.setFloat(-0.0f);
    EXPECT_EQ(f.counter(), 0);
    EXPECT_FALSE(std::signbit(f.getFloat()));  // the stored bits stay
    f.setFloat(std::nanf(""));
    f.setFloat(std::nanf(""));
    EXPECT_EQ(f.counter(), 2);  // NaN differs from everything

    enBrokerValue s;
    // The first of the three writes sets the type and the other two count, giving 2. The text "a"
    // then makes 3, and repeating it adds nothing.
    s.setString(enString());
    s.setString(enString());
    s.setString(enString());
    EXPECT_EQ(s.counter(), 2);  // a missing text always counts as a change
    s.setString(enString("a"));
    s.setString(enString("a"));
    EXPECT_EQ(s.counter(), 3);

    float m[16] = {1};
    enBrokerValue mv;
    mv.setMatrix(m);
    mv.setMatrix(m);
    EXPECT_EQ(mv.counter(), 0);
    // Changes the last element alone, which shows that the comparison covers all 16.
    m[15] = 2;
    mv.setMatrix(m);
    EXPECT_EQ(mv.counter(), 1);
}

// Writing a matrix from three axes and an origin is setMatrix of the rows (axis, 0) and (origin, 1): the same
// type switch, change rule (-0 equals 0 and keeps its bits, NaN always changes) and stored bits.
TEST(enBrokerValue, AxesMatrixWritesAsSetMatrixDoes) {
    const float nan = std::nanf("");
    const float base[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
    struct Case {
        const char* shows;
        int startType;  // -1: never set; EN_BT_FLOAT: another type; EN_BT_MATRIX: the stored matrix below
        float stored[16];
        float given[16];  // columns 3 of the given rows are (0, 0, 0, 1) by construction
    };
    std::vector<Case> cases = {
        {"a value never set becomes a matrix", -1, {}, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1}},
        {"another type restarts counter, scope and group", EN_BT_FLOAT, {},
         {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1}},
        {"an equal matrix is no change", EN_BT_MATRIX, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1},
         {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1}},
        {"-0 against 0 everywhere is no change and keeps the stored -0", EN_BT_MATRIX,
         {-0.0f, -0.0f, -0.0f, -0.0f, 0, 0, 0, 0, -0.0f, 0, -0.0f, 0, 0, -0.0f, 0, 1},
         {0, 0, 0, 0, -0.0f, -0.0f, -0.0f, 0, 0, -0.0f, 0, 0, -0.0f, 0, -0.0f, 1}},
        {"NaN against NaN is a change", EN_BT_MATRIX, {nan, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1},
         {nan, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1}},
        {"a stored fourth column of other values is a change and is put right", EN_BT_MATRIX,
         {1, 2, 3, 5, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 2}, {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1}},
    };
    // Each axis and origin element in turn differs from the stored one, by a little and by its sign.
    for (int i = 0; i < 16; ++i) {
        // The fourth column cannot be passed to setAxesMatrix, so these four elements are left
        // out. The other 12, with two variants each, add 24 cases to the 6 above.
        if (i % 4 == 3) continue;
        for (float delta : {1e-6f, 0.0f}) {
            Case c{"one element differs", EN_BT_MATRIX, {}, {}};
            std::copy(base, base + 16, c.stored);
            std::copy(base, base + 16, c.given);
            // A delta of 0 stands for flipping the sign. The small step relies on the size of the
            // base values: floats near 12 are about 0.00000095 apart, so adding 0.000001 still
            // changes them, but from 32 upwards it would be rounded away.
            c.given[i] = delta != 0.0f ? base[i] + delta : -base[i];
            cases.push_back(c);
        }
    }
    // Gives a value some history before the write under test. The float branch leaves counter 1
    // and scope 0, so a restart can be seen. The matrix branch passes through base and ends on the
    // stored bits, with counter 2 where stored differs from base.
    const auto start = [&base](enBrokerValue& v, const Case& c) {
        if (c.startType == EN_BT_FLOAT) v.setFloat(2.0f), v.setFloat(3.0f), v.setScope(0);
        if (c.startType == EN_BT_MATRIX) v.setMatrix(c.stored), v.setMatrix(base), v.setMatrix(c.stored);
    };
    for (size_t n = 0; n < cases.size(); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(testing::Message() << c.shows << " (row " << n << ")");
        // Both values get the same history. One is then written with setMatrix and the other from
        // axes, so setMatrix serves as the expected result and no expected numbers are listed.
        enBrokerValue reference, rows;
        start(reference, c);
        start(rows, c);
        reference.setMatrix(c.given);
        const float* g = c.given;
        rows.setAxesMatrix({g[0], g[1], g[2]}, {g[4], g[5], g[6]}, {g[8], g[9], g[10]}, {g[12], g[13], g[14]});
        EXPECT_EQ(rows.type(), reference.type());
        EXPECT_EQ(rows.counter(), reference.counter());
        EXPECT_EQ(rows.scope(), reference.scope());
        EXPECT_EQ(rows.group(), reference.group());
        // Compares bytes, because a float comparison would take -0 for 0 and would never find NaN
        // equal to itself.
        EXPECT_EQ(std::memcmp(rows.getMatrix(), reference.getMatrix(), 16 * sizeof(float)), 0);
    }

    // Through the broker: the key's slot.
    enBroker b;
    const enName key("BrokerTest/Axes");
    // The first write sets the type and the second differs only in the origin's z, so the counter
    // is 1. The origin is the fourth row, elements 12 to 14.
    b.setAxesMatrix(key, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 6, 7});
    b.setAxesMatrix(key, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {5, 6, 8});
    EXPECT_EQ(b.getCounter(key), 1);
    EXPECT_EQ(b.getMatrix(key)[14], 8.0f);
    EXPECT_EQ(b.getMatrix(key)[15], 1.0f);
}

// Counter, scope and group are all moved off their initial values before the switch to int. They
// must return to 0, 1 and __NO_SAVE, while the key and the options flag stay with the slot.
TEST(enBrokerValue, TypeSwitchRestartsButKeepsKeyAndFlags) {
    enBroker b;
    enName key("BrokerTest/Switch");
    b.setFloat(key, 1.5f);
    b.setFloat(key, 2.5f);
    b.setScope(key, 0);
    b.setGroup(key, enName("options"));
    b.setSaveWithOptions(key, true);
    b.setInt(key, 3);
    const enBrokerValue& v = b.value(key);
    EXPECT_EQ(v.type(), EN_BT_INT);
    EXPECT_EQ(v.counter(), 0);
    EXPECT_EQ(v.scope(), 1);
    EXPECT_EQ(v.group(), enName("__NO_SAVE"));
    EXPECT_EQ(v.key(), key);
    EXPECT_TRUE(v.flags() & EN_BF_OPTIONS);
    EXPECT_EQ(b.getString(key)->text(), nullptr);  // an int read as a string: the shared empty string
}

TEST(enBrokerValue, OwnedRecordsAndLists) {
    int before = g_liveRecords;
    {
        enBrokerValue v;
        // The value takes ownership, so the test deletes none of these records. Unlike a number or
        // a bool, an object counts from its very first write.
        v.setObject(new TestRecord);
        EXPECT_EQ(v.counter(), 1);
        TestRecord* second = new TestRecord;
        v.setObject(second);
        EXPECT_EQ(v.counter(), 2);
        EXPECT_EQ(g_liveRecords, before + 1);  // the first one was destroyed
        // Storing the pointer already held must not delete it first, or the value would be left
        // with a destroyed record.
        v.setObject(second);  // the same pointer is kept and still counts
        EXPECT_EQ(v.counter(), 3);

        enBrokerValue copy;
        // The copy holds a clone of its own, so two records are alive until clear destroys the
        // clone. Sharing the pointer would destroy the original here and again at the end of the
        // block.
        copy.copyFrom(v);
        EXPECT_NE(copy.getObject(), v.getObject());
        copy.clear();
        EXPECT_EQ(g_liveRecords, before + 1);  // destroying the copy leaves the first alive
        EXPECT_NE(v.getMatrix(), nullptr);     // another type: the shared zero matrix
        EXPECT_EQ(v.getMatrix()[0], 0.0f);

        enBrokerValue list;
        list.setStringList(new enStringList{enString("a"), enString("b")});
        EXPECT_EQ(list.counter(), 1);
        EXPECT_EQ(list.getStringList()->size(), 2u);
    }
    // The block above has ended and its values are destroyed, so every record they owned must be
    // gone.
    EXPECT_EQ(g_liveRecords, before);
    EXPECT_STREQ(enBrokerValue::typeTag(12), "?");
    EXPECT_STREQ(enBrokerValue::typeTag(11), "XF");
    EXPECT_STREQ(enBrokerValue::typeTag(-1), "?");
}

// Callers may keep the pointer from getString while the array grows, so the text cannot live
// inside storage that moves.
TEST(enBroker, PayloadPointersSurviveGrowth) {
    enBroker b;
    enName key("BrokerTest/Stable");
    b.setString(key, "kept");
    const enString* text = b.getString(key);
    for (int i = 0; i < 3000; ++i) enName(("BrokerTest/Grow/" + std::to_string(i)).c_str());
    // Registering names does not grow the broker; touching the slot of the last one does.
    b.value(enName(("BrokerTest/Grow/" + std::to_string(2999)).c_str()));
    EXPECT_EQ(b.getString(key), text);
    EXPECT_STREQ(text->c_str(), "kept");
}

TEST(enBroker, ScopesAndSlotClearing) {
    enBroker b;
    enName kept("BrokerTest/Kept"), gone("BrokerTest/Gone");
    b.setInt(kept, 1);
    b.setScope(kept, 0);
    b.setInt(gone, 2);
    // Values start in scope 1, so the key never given a scope is cleared and the one moved to
    // scope 0 remains.
    b.clearScope(1);
    EXPECT_EQ(b.getInt(kept), 1);
    EXPECT_FALSE(b.exists(gone));

    // Slot 0 is protected: clearing it does nothing, just like clearing an index of -1 or one
    // equal to the length. An ordinary index, as used for the other key below, is cleared.
    b.setInt(enName::fromId(0), 9);
    size_t length = b.length();
    b.clearValueAt(0);
    b.clearValueAt(-1);
    b.clearValueAt(int32_t(length));
    EXPECT_EQ(b.getInt(enName::fromId(0)), 9);
    b.clearValueAt(kept.id);
    EXPECT_FALSE(b.exists(kept));
}

TEST(enBroker, MergeReplaceAndGroups) {
    enBroker target, source;
    enName key("BrokerTest/Merge"), other("BrokerTest/Untouched");
    target.setString(key, "text");
    target.setInt(other, 4);
    // Two writes give the source a counter of 1. The merge carries that over along with type,
    // scope, group and flag; a plain setFloat on the target's string would have restarted the
    // counter at 0. Keys absent from the source keep their values.
    source.setFloat(key, 2.0f);
    source.setFloat(key, 3.0f);
    source.setScope(key, 0);
    source.setGroup(key, enName("Game"));
    source.setPersistent(key, true);
    target.mergeFrom(source);
    const enBrokerValue& v = target.value(key);
    EXPECT_EQ(v.type(), EN_BT_FLOAT);
    EXPECT_EQ(v.getFloat(), 3.0f);
    EXPECT_EQ(v.counter(), 1);
    EXPECT_EQ(v.scope(), 0);
    EXPECT_EQ(v.group(), enName("Game"));
    EXPECT_TRUE(v.flags() & EN_BF_PERSISTENT);
    EXPECT_EQ(target.getInt(other), 4);

    enBroker empty;
    target.addGroup(enName("Game"));
    // Replacing with an empty broker drops all slots, and the next write has to allocate them
    // again.
    target.replaceFrom(empty);
    EXPECT_EQ(target.length(), 0u);
    EXPECT_EQ(target.groups().size(), 1u);  // groups survive a replace
    target.setInt(other, 1);
    EXPECT_GE(target.length(), 1024u);

    enBroker g;
    // Names compare without regard to case, so both spellings make one group, and the key put into
    // "profile" is found when "Profile" is renamed. Renaming moves the keys and lists the new name
    // beside the old one, hence 2.
    g.addGroup(enName("Profile"));
    g.addGroup(enName("PROFILE"));
    EXPECT_EQ(g.groups().size(), 1u);
    enName k("BrokerTest/Grouped");
    g.setInt(k, 1);
    g.setGroup(k, enName("profile"));
    g.renameGroup(enName("Profile"), enName("Renamed"));
    EXPECT_EQ(g.group(k), enName("Renamed"));
    EXPECT_EQ(g.groups().size(), 2u);  // the old group stays listed
}

// The default has the same type as the stored string, so this is an ordinary changed write: the
// counter goes to 1, and scope and group stay. A type switch would have reset them.
TEST(enBroker, DefaultsOverwriteValueButKeepItsSettings) {
    enBroker b;
    enName size("Display/Size");
    b.setString(size, "1024x768");
    b.setScope(size, 0);
    b.setGroup(size, enName("options"));
    b.setDefaults();
    EXPECT_STREQ(b.getString(size)->c_str(), "640x480");
    EXPECT_EQ(b.value(size).scope(), 0);
    EXPECT_EQ(b.group(size), enName("options"));
    EXPECT_EQ(b.getCounter(size), 1);
    EXPECT_TRUE(b.getBool(enName("Scene/HatchEggsOnLoad")));
    EXPECT_STREQ(b.getString(enName("Game/StartScene"))->c_str(), "NoScene");
}

// Case is ignored, and the prefix counts without anything after it. It must be complete and stand
// at the beginning: "FileInfo/Saved" is too short, and "Other/SavedGameData" begins differently.
TEST(enBroker, SavedGamePrefix) {
    EXPECT_TRUE(enBroker::keyStartsWithSavedGame(enName("fileinfo/savedgamedata/Slot1")));
    EXPECT_TRUE(enBroker::keyStartsWithSavedGame(enName("FileInfo/SavedGameData")));
    EXPECT_FALSE(enBroker::keyStartsWithSavedGame(enName("FileInfo/Saved")));
    EXPECT_FALSE(enBroker::keyStartsWithSavedGame(enName("Other/SavedGameData")));
}
