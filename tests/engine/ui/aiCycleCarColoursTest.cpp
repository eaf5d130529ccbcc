// The behaviour array and the car colour cycler, over a draw interface whose model may or may not
// have a paint object.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/enAIRegistry.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enEngineRegistration.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enModelNamedObject.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enString.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/aiArray.h"
#include "engine/ui/aiCycleCarColours.h"
#include "engine/ui/enUIHooks.h"

namespace {

// A paint object that keeps what it was given and records each change.
struct PaintObject : enModelNamedObject {
    // The cycler reads and the tests fill this one node. Whether it holds the carpaintset and
    // carpaintset2 entries decides if a change goes ahead.
    enXmlNode properties{enName("carpaint")};
    std::vector<std::pair<std::string, std::string>> changes;
    enXmlNode* propertyNode() override { return &properties; }
    void applyProperties(const enXmlNode& node) override {
        // The property list takes a non-const node, hence the cast. The node is only read here.
        enPropertyList list(const_cast<enXmlNode*>(&node));
        enString a, b;
        list.readString("carpaintset", a);
        list.readString("carpaintset2", b);
        changes.emplace_back(a.c_str(), b.c_str());
    }
};

struct Draw : enGraphicsInterface {
    // Null stands for a model without a paint object. The pointer is borrowed, so what it points
    // to must live through the update that uses it.
    PaintObject* paint = nullptr;
    int asked = 0;
    void* findModelNamedObject(en3d* part, enName name) override {
        ++asked;
        // Answers only for a real part asked about by the exact name carpaint. A wrong name or a
        // null part looks the same to the cycler as a model with no paint object.
        return part && name == enName("carpaint") ? paint : nullptr;
    }
};

class CycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        enGraphicsHooks::instance().draw = &draw;
        egg = new enEgg();
    }
    void TearDown() override {
        // The hooks hold a plain pointer to the fixture's own draw member, so they must be put
        // back before the fixture is destroyed.
        enGraphicsHooks::instance().resetToDefaults();
        enEggManager::instance().clear();
    }
    // Writes only the sets asked for and then makes the draw interface return this paint object. A
    // test that does not call it runs with no paint object.
    void withPaint(bool set1, bool set2) {
        enPropertyList list(&paint.properties);
        if (set1) list.writeText("carpaintset", "Paint_Red");
        if (set2) list.writeText("carpaintset2", "Paint_Black");
        draw.paint = &paint;
    }
    Draw draw;
    PaintObject paint;
    enEgg* egg = nullptr;
};

// Logs starts, updates and its own destruction into a shared list.
struct Logged : enAI {
    Logged(std::vector<std::string>* log, const char* tag) : enAI("Logged"), log(log), tag(tag) {}
    // The destructor writes to the log, so the log must outlive each behaviour that points to it.
    ~Logged() override { log->push_back(std::string("destroy ") + tag); }
    // The copy shares the log and tag, so its entries could not be told from those of the object
    // it was made from.
    enAI* create() const override { return new Logged(log, tag); }
    void start(enEgg*) override { log->push_back(std::string("start ") + tag); }
    void update(enEgg*) override { log->push_back(std::string("update ") + tag); }
    std::vector<std::string>* log;
    const char* tag;
};

}  // namespace

TEST(aiArray, PassesStartAndUpdateOnInOrderAndOwnsItsBehaviours) {
    std::vector<std::string> log;
    {
        // The inner scope destroys the array before the log is compared, which is how the two
        // destroy entries get into it.
        aiArray array;
        array.add(new Logged(&log, "a"));
        // A null behaviour is dropped, not stored: three calls to add leave a size of 2, and start
        // and update never meet a null.
        array.add(nullptr);
        array.add(new Logged(&log, "b"));
        EXPECT_EQ(array.size(), 2u);
        array.start(nullptr);
        array.update(nullptr);
        EXPECT_EQ(array.writeProperties(), nullptr) << "no properties";
        // create() gives an empty array and does not copy the two behaviours. Deleting it
        // therefore adds no destroy entries to the log.
        aiArray* fresh = static_cast<aiArray*>(array.create());
        EXPECT_EQ(fresh->size(), 0u) << "one made like scene data makes it holds nothing";
        delete fresh;
    }
    // Each call goes through the whole array before the next begins, so both starts precede both
    // updates. Destruction also follows the order of adding.
    const std::vector<std::string> expected = {"start a", "start b", "update a", "update b", "destroy a", "destroy b"};
    EXPECT_EQ(log, expected);
}

// Update 1 changes the paint and sets the countdown to 250. Updates 2 to 250 only count down, and
// update 251 makes the second change.
TEST_F(CycleTest, FirstUpdateChangesAtOnceThenEvery250th) {
    withPaint(true, true);
    aiCycleCarColours cycler;
    cycler.update(egg);
    ASSERT_EQ(paint.changes.size(), 1u);
    EXPECT_EQ(paint.changes[0].first, aiCycleCarColours::paintSetName(0));
    EXPECT_EQ(paint.changes[0].second, aiCycleCarColours::paintSetName(1));
    EXPECT_EQ(cycler.countdown(), 250);
    for (int i = 0; i < 249; ++i) cycler.update(egg);
    EXPECT_EQ(paint.changes.size(), 1u);
    cycler.update(egg);
    ASSERT_EQ(paint.changes.size(), 2u);
    // Each change uses two table entries, one for each set, so the second change begins at entry
    // 2.
    EXPECT_EQ(paint.changes[1].first, aiCycleCarColours::paintSetName(2));
}

// The table has 183 entries, an odd number, while a change takes two. After 91 changes the
// position is 182, the last entry, so change 92 pairs entry 182 with entry 0 and leaves the
// position at 1.
TEST_F(CycleTest, NinetySecondChangeWrapsTheTable) {
    withPaint(true, true);
    aiCycleCarColours cycler;
    for (int change = 0; change < 91; ++change) {
        cycler.update(egg);
        // With the update above this makes 250 for each pass: one that changes the paint and 249
        // that only count down.
        for (int i = 1; i < 250; ++i) cycler.update(egg);
    }
    EXPECT_EQ(cycler.tablePosition(), 182);
    cycler.update(egg);
    ASSERT_EQ(paint.changes.size(), 92u);
    EXPECT_EQ(paint.changes[91].first, aiCycleCarColours::paintSetName(182));
    EXPECT_EQ(paint.changes[91].second, aiCycleCarColours::paintSetName(0));
    EXPECT_EQ(cycler.tablePosition(), 1);
}

TEST_F(CycleTest, NothingChangesWithoutBothPaintSets) {
    struct Case {
        bool object, set1, set2;
        const char* why;
    };
    const Case cases[] = {
        {false, false, false, "the model has no paint object"},
        {true, true, false, "the paint object lacks the second set"},
        {true, false, true, "the paint object lacks the first set"},
    };
    for (const Case& c : cases) {
        PaintObject fresh;
        enPropertyList list(&fresh.properties);
        if (c.set1) list.writeText("carpaintset", "Paint_Red");
        if (c.set2) list.writeText("carpaintset2", "Paint_Black");
        draw.paint = c.object ? &fresh : nullptr;
        aiCycleCarColours cycler;
        cycler.update(egg);
        // A failed attempt still costs a full wait: the next try comes 250 updates later. The
        // table position stays put, so no colours are skipped.
        EXPECT_EQ(cycler.countdown(), 250) << c.why << ": the countdown restarts";
        EXPECT_EQ(cycler.tablePosition(), 0) << c.why;
        EXPECT_TRUE(fresh.changes.empty()) << c.why;
    }
}

TEST(aiCycleCarColours, PaintTableIsAlphabeticalAndDistinct) {
    std::set<std::string> seen;
    std::string last;
    for (int i = 0; i < aiCycleCarColours::kPaintSetCount; ++i) {
        const char* name = aiCycleCarColours::paintSetName(i);
        // This has to be an ASSERT, because a null name would go on to be compared with and
        // assigned to a std::string.
        ASSERT_NE(name, nullptr) << i;
        // The comparison is by character code and strict, so a repeated name fails here as well as
        // in the set below.
        EXPECT_LT(last, name) << i;
        EXPECT_TRUE(seen.insert(name).second) << name;
        last = name;
    }
    EXPECT_EQ(aiCycleCarColours::paintSetName(183), nullptr);
    EXPECT_EQ(aiCycleCarColours::paintSetName(-1), nullptr);
}

TEST(enUIHooks, CyclerTakesEnginePlace45AndTheArrayNone) {
    enUIHooks::install();
    // The second call must add nothing: installing twice still has to leave exactly one row at
    // position 45.
    enUIHooks::install();
    int rows45 = 0;
    for (const auto& row : engineBehaviourTable()) {
        if (row.position == 45) {
            ++rows45;
            EXPECT_STREQ(row.className, "aiCycleCarColours");
        }
        EXPECT_STRNE(row.className, "aiArray");
    }
    EXPECT_EQ(rows45, 1);
    // Emptying the registry first means that whatever is found below was put there by
    // registerEngineBehaviours(). The clear at the end keeps those prototypes out of later tests.
    enAIRegistry::instance().clear();
    registerEngineBehaviours();
    EXPECT_NE(enAIRegistry::instance().findPrototype(enName("aiCycleCarColours")), nullptr);
    EXPECT_EQ(enAIRegistry::instance().findPrototype(enName("aiArray")), nullptr);
    enAIRegistry::instance().clear();
}
