// The world update: tick order, arrivals, deletions, pauses, names, groups, handles and the draw order.
#include <gtest/gtest.h>

#include "engine/core/enCollisionQuery.h"
#include "engine/core/enGraphicsHooks.h"
#include "engine/core/enResourceGroupStack.h"
#include "engine/core/enView.h"
#include "engine/data/enSceneListener.h"
#include "tests/support/enWorldScenario.h"
#include "tests/support/worldFixture.h"

namespace {
// The world, views and graphics hooks are singletons shared by all tests in the process, so they
// are put back on both sides of a test. The log is a member because behaviours still write to it
// when TearDown destroys them; a local of the test body would be gone by then.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        world().clear();
        enViewSet::instance().resetAll();
    }
    void TearDown() override {
        world().clear();
        enViewSet::instance().resetAll();
        // A test may have installed a draw hook that lives on its own stack, so the pointer must
        // be dropped before another test draws.
        enGraphicsHooks::instance().resetToDefaults();
    }
    static enEggManager& world() { return enEggManager::instance(); }
    std::vector<std::string> log;
};

// The translation sits in row 3 of the matrix. Only the 3D part is moved; a 2D part has a
// transform of its own.
void placeAt(enEgg* egg, float x, float y, float z) {
    egg->part3d()->transform.m[3][0] = x;
    egg->part3d()->transform.m[3][1] = y;
    egg->part3d()->transform.m[3][2] = z;
}

// Copies one view's list from front to back, which is the order of drawing, so that tests can
// compare it with a plain vector.
std::vector<enEgg*> drawList(int view) {
    std::vector<enEgg*> out;
    const enEggList& list = enEggManager::instance().drawOrder().list(view);
    for (enEgg* e = list.front(); e; e = list.next(e)) out.push_back(e);
    return out;
}
}  // namespace

TEST_F(WorldFixture, BehavioursTickByPriorityGreaterFirstThenArrivalAndSlotOrder) {
    makeRecordingEgg(&log, "p0", 0);
    enEgg* six = makeRecordingEgg(&log, "p6a", 6);
    six->setBehaviour(2, new RecordingAI(&log, "p6a.2"));
    makeRecordingEgg(&log, "p3", 3);
    makeRecordingEgg(&log, "p6b", 6);
    // Drops the start entries written while the behaviours were attached, leaving only ticks to
    // compare.
    log.clear();
    world().update();
    // Both entities of priority 6 come first, in order of arrival. The slot 2 behaviour of the
    // first one runs before the second entity has its turn, so slots are finished entity by
    // entity.
    EXPECT_EQ(log, (std::vector<std::string>{"p6a", "p6a.2", "p6b", "p3", "p0"}));
}

TEST_F(WorldFixture, EntitiesMadeDuringAnUpdateWaitForTheNextOne) {
    enEgg* maker = makeRecordingEgg(&log, "maker");
    static std::vector<std::string>* s_log;
    // The lambda below captures nothing and reaches the log through this static. It is assigned
    // apart from its declaration because a static initialiser runs only once, while every run of
    // the test has a new log.
    s_log = &log;
    recorder(maker)->onUpdate = [](enEgg*) { makeRecordingEgg(s_log, "child", 6); };
    world().update();
    // The count matches whole strings, so a "child:start" entry is not taken for a tick.
    EXPECT_EQ(std::count(log.begin(), log.end(), "child"), 0);
    EXPECT_EQ(world().newList().size(), 1u);
    // Without this the second update would make another child.
    recorder(maker)->onUpdate = nullptr;
    world().update();
    EXPECT_EQ(std::count(log.begin(), log.end(), "child"), 1);
    EXPECT_EQ(drawList(0).size(), 2u);
}

TEST_F(WorldFixture, KillWithDelayTwoIsDestroyedInTheThirdUpdate) {
    struct Case {
        int32_t delay;
        int destroyedInUpdate;
    };
    // An entity goes in update number delay + 1 after the kill: delay 0 in the first, delay 2 in
    // the third.
    for (Case c : {Case{0, 1}, Case{2, 3}}) {
        std::vector<std::string> events;
        enEgg* egg = makeRecordingEgg(&events, "e");
        // Brings the entity in from the new-entity list and ticks it once. This is the single "e"
        // expected below.
        world().update();
        egg->deleteDelay = c.delay;
        egg->kill();
        int update = 0;
        // The limit of 10 ends the loop if the entity is never destroyed, and the comparison of
        // update then fails.
        while (std::find(events.begin(), events.end(), "e:gone") == events.end() && update < 10) {
            world().update();
            ++update;
        }
        EXPECT_EQ(update, c.destroyedInUpdate) << "delay " << c.delay;
        EXPECT_EQ(std::count(events.begin(), events.end(), "e"), 1) << "dead entities are not updated";
        // Anything left must be destroyed while events still exists, since the recording behaviour
        // writes to it when it is destroyed.
        world().clear();
    }
}

TEST_F(WorldFixture, EntityMadeAndKilledBetweenUpdatesIsNeverUpdatedOrDrawn) {
    enEgg* egg = makeRecordingEgg(&log, "brief");
    egg->kill();
    world().update();
    // The behaviour was started when it was attached, so start and gone appear, but no plain
    // "brief" for a tick.
    EXPECT_EQ(log, (std::vector<std::string>{"brief:start", "brief:gone"}));
    EXPECT_EQ(world().count(), 0u);
}

TEST_F(WorldFixture, KilledEntityWithDelayKeepsItsKillListPlaceWhenItArrives) {
    enEgg* egg = makeRecordingEgg(&log, "late");
    egg->deleteDelay = 1;
    egg->kill();
    world().update();
    // With delay 1 the first update moves the entity off the new-entity list without destroying
    // it. It must stay queued for deletion, yet not enter the draw order.
    EXPECT_EQ(world().killList().size(), 1u);
    EXPECT_TRUE(drawList(0).empty());
    // The second update uses up the delay and destroys it, without a tick in between.
    world().update();
    EXPECT_EQ(world().count(), 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 0);
}

// The pause is decided per entity by its freezable flag, and it holds back only behaviours. The
// extension object's update still runs on the frozen entity.
TEST_F(WorldFixture, FrozenGamePausesFreezableBehavioursButNotTheirParts) {
    struct CountingObject : enEggObject {
        int* count;
        explicit CountingObject(int* c) : count(c) {}
        void update(enEgg*) override { ++*count; }
    };
    int partUpdates = 0;
    enEgg* freezable = makeRecordingEgg(&log, "freezable");
    freezable->setExtension(new CountingObject(&partUpdates));
    enEgg* always = makeRecordingEgg(&log, "always");
    // The operator ~ widens the flag to int, so the mask is cast back to the width of flags.
    always->flags &= uint8_t(~EN_EGG_FREEZABLE);
    world().setFrozen(true);
    log.clear();
    world().update();
    EXPECT_EQ(log, std::vector<std::string>{"always"});
    EXPECT_EQ(partUpdates, 1);
    // The manager outlives the test, so the pause is lifted here for those that follow.
    world().setFrozen(false);
}

TEST_F(WorldFixture, PauseAskedForDuringAnUpdateStartsWithTheNextOne) {
    enEgg* pauser = makeRecordingEgg(&log, "pauser", 6);
    // The request is written in the middle of the tick, from priority 6. The priority 0 entity
    // still ticks in that update, and frozen() is true once it returns.
    recorder(pauser)->onUpdate = [](enEgg*) { enEggManager::instance().frozenRequest = 1; };
    makeRecordingEgg(&log, "later", 0);
    log.clear();
    world().update();
    EXPECT_EQ(log, (std::vector<std::string>{"pauser", "later"}));
    EXPECT_TRUE(world().frozen());
    log.clear();
    world().update();
    EXPECT_TRUE(log.empty());
    world().setFrozen(false);
}

TEST_F(WorldFixture, PauseWrittenOutsideAnUpdateIsOverwritten) {
    world().update();
    // The same write as in the test above, but made between two updates, has no effect: the next
    // update replaces the value before using it. Code outside a tick has to call setFrozen
    // instead.
    world().frozenRequest = 1;
    world().update();
    EXPECT_FALSE(world().frozen());
}

// Two cases in one tick. An entity that kills itself in slot 0 still runs slot 1, while one killed
// by another entity before its turn does not tick at all.
TEST_F(WorldFixture, BehaviourThatKillsItsEntityStillRunsTheLaterSlots) {
    enEgg* egg = makeRecordingEgg(&log, "killer");
    recorder(egg)->onUpdate = [](enEgg* e) { e->kill(); };
    egg->setBehaviour(1, new RecordingAI(&log, "next"));
    enEgg* victim = makeRecordingEgg(&log, "victim", 0);
    static enEgg* s_victim;
    s_victim = victim;
    // Priority 6 puts this entity ahead of the victim at priority 0, so the kill lands before the
    // victim's turn.
    enEgg* assassin = makeRecordingEgg(&log, "assassin", 6);
    recorder(assassin)->onUpdate = [](enEgg*) { s_victim->kill(); };
    log.clear();
    world().update();
    EXPECT_EQ(log, (std::vector<std::string>{"assassin", "killer", "next"}));
}

TEST_F(WorldFixture, FindByNameAnswersTheFirstInsertedThenTheNext) {
    enEgg* first = new enEgg();
    first->setName(enName("Twin"));
    enEgg* second = new enEgg();
    second->setName(enName("Twin"));
    EXPECT_EQ(world().findByName(enName("Twin")), first);
    first->kill();
    EXPECT_EQ(world().findByName(enName("Twin")), first) << "dead entities stay findable until destroyed";
    world().update();
    // The update destroys the first entity, which leaves the index, and the second moves up to be
    // the answer.
    EXPECT_EQ(world().findByName(enName("Twin")), second);
}

TEST_F(WorldFixture, ClearFromInsideABehaviourDoesNothing) {
    enEgg* egg = makeRecordingEgg(&log, "clearer");
    // Destroying the world here would delete the entity whose behaviour is running, so clear()
    // must do nothing during an update.
    recorder(egg)->onUpdate = [](enEgg*) { enEggManager::instance().clear(); };
    world().update();
    EXPECT_EQ(world().count(), 1u);
    world().clear();
    EXPECT_EQ(world().count(), 0u);
    // Exactly one destruction, made by the clear() outside the update.
    EXPECT_EQ(std::count(log.begin(), log.end(), "clearer:gone"), 1);
}

TEST_F(WorldFixture, ReferenceToAKilledEntityReadsAsEmptyOnceItIsDeleted) {
    // Another entity's behaviour keeps the reference across ticks and reads it every tick.
    struct Watcher : enAI {
        // The watcher stores a handle and not a pointer, so it can go on asking after the entity
        // is deleted.
        Watcher(enEggHandle target, std::vector<bool>* seen) : enAI("Watcher"), target(target), seen(seen) {}
        enAI* create() const override { return new Watcher({}, nullptr); }
        void update(enEgg*) override { seen->push_back(target.get() != nullptr); }
        enEggHandle target;
        std::vector<bool>* seen;
    };
    std::vector<bool> seen;
    enEgg* target = new enEgg();
    enEgg* watcher = new enEgg();
    watcher->setBehaviour(0, new Watcher(target->handle(), &seen));
    world().update();
    target->deleteDelay = 1;
    target->kill();
    world().update();
    world().update();
    // The first value comes from the tick before the kill. Delay 1 lets the target survive the
    // second update, and the third deletes it. The third value is already false, so the deletion
    // came before the watcher's tick in that same update.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false})) << "seen while killed, gone once deleted";
    enEgg* reuse = new enEgg();  // may take the freed slot; the old reference must not see it
    world().update();
    EXPECT_FALSE(seen.back());
    EXPECT_EQ(reuse->handle().get(), reuse);
    EXPECT_EQ(watcher->handle().get(), watcher);
    EXPECT_TRUE(enEggHandle().isEmpty());
    enEggHandle cleared = reuse->handle();
    cleared.reset();
    EXPECT_TRUE(cleared.isEmpty());
}

TEST_F(WorldFixture, EntityRenamedByItsBehavioursDestructorLeavesNoNameBehind) {
    struct Renamer : enAI {
        explicit Renamer(enEgg* egg) : enAI("Renamer"), egg(egg) {}
        // This runs while the entity is being destroyed, so the entity must still be usable at
        // that point. Had the new name been left in the index, findByName would return a pointer
        // to a deleted entity.
        ~Renamer() override { egg->setName(enName("Renamed")); }
        enAI* create() const override { return nullptr; }
        enEgg* egg;
    };
    enEgg* egg = new enEgg();
    egg->setName(enName("Original"));
    egg->setBehaviour(0, new Renamer(egg));
    egg->kill();
    world().update();
    EXPECT_EQ(world().findByName(enName("Original")), nullptr);
    EXPECT_EQ(world().findByName(enName("Renamed")), nullptr);
}

TEST_F(WorldFixture, GroupsAreKilledAndShownTogether) {
    enEgg* a = new enEgg();
    a->group = 1;
    a->set2d(new en2d());
    enEgg* b = new enEgg();
    b->group = 2;
    enEgg* pending = new enEgg();
    pending->group = 1;
    // Moves a, b and pending into the world. The entity made next stays on the new-entity list,
    // which the group calls below treat differently.
    world().update();
    enEgg* fresh = new enEgg();
    fresh->group = 2;
    // Group 1 loses the visible bit on its 2D and 3D parts alike, while b in group 2 keeps its
    // own.
    world().setGroupVisibility(1, 0, 0);
    EXPECT_EQ(a->part2d()->flags2d & EN2D_VISIBLE, 0);
    EXPECT_EQ(a->part3d()->flags3d & EN3D_VISIBLE, 0);
    EXPECT_EQ(b->part3d()->flags3d & EN3D_VISIBLE, EN3D_VISIBLE);
    world().killGroupsExcept(1);
    EXPECT_TRUE(b->isDead());
    // A caller that wants entities of this frame gone too has to run an update before
    // killGroupsExcept.
    EXPECT_FALSE(fresh->isDead()) << "entities still on the new-entity list are not touched";
    world().killGroup(1);
    EXPECT_TRUE(a->isDead());
    EXPECT_TRUE(pending->isDead());
}

TEST_F(WorldFixture, SegmentQueryWithTheDefaultTesterReportsNoHit) {
    enEgg* egg = new enEgg();
    // All mask bits are set and the entity lies at the segment's start, so the miss is due to the
    // default tester and not to the filter.
    egg->collisionMask = 0xFFFFFFFF;
    world().update();
    enCollisionQuery::instance().resetToDefaults();
    enEntitySegmentTester* tester = world().querySegment({0, 0, 0}, {0, 0, 10}, 1);
    EXPECT_FALSE(tester->hasHit());
    // Without a hit the index is -1, but hitPoint() can still be read and gives 0 for x.
    EXPECT_EQ(tester->hitIndex(), -1);
    EXPECT_EQ(tester->hitPoint()->x, 0.0f);
}

// The manager filters by mask before it calls the tester: 0x5 & 0x4 is 0x4, so the first entity is
// offered, while 0x5 & 0x2 is 0. begin() runs once for the query, not once per entity.
TEST_F(WorldFixture, SegmentQueryOffersOnlyEntitiesSharingAMaskBit) {
    struct Counter : enEntitySegmentTester {
        std::vector<enEgg*> offered;
        int begins = 0;
        void begin() override { ++begins; }
        void testSegment(const enVector3&, const enVector3&, enEgg* e) override { offered.push_back(e); }
    } counter;
    enEgg* hit = new enEgg();
    hit->collisionMask = 0x4;
    enEgg* miss = new enEgg();
    miss->collisionMask = 0x2;
    (void)miss;
    world().update();
    enCollisionQuery::instance().segmentTester = &counter;
    world().querySegment({0, 0, 0}, {1, 0, 0}, 0x5);
    // The tester is a local object, so the shared query must let go of it before the test returns.
    enCollisionQuery::instance().resetToDefaults();
    EXPECT_EQ(counter.begins, 1);
    EXPECT_EQ(counter.offered, std::vector<enEgg*>{hit});
}

TEST_F(WorldFixture, HiddenViewOneIsDrawnInTheOtherViewsOnly) {
    struct Recorder : enGraphicsInterface {
        std::vector<std::pair<enEgg*, bool>> drawn;
        void drawEntity(enEgg* e, bool first) override { drawn.push_back({e, first}); }
    } recorderDraw;
    enEgg* egg = new enEgg();
    egg->setHiddenView(1);
    enEgg* dead = new enEgg();
    world().update();
    // The long delay keeps the entity in existence, and no update runs after the kill. Its absence
    // from the drawing therefore does not depend on deletion or on a tick.
    dead->deleteDelay = 5;
    dead->kill();
    enGraphicsHooks::instance().draw = &recorderDraw;
    std::vector<int> viewsDrawn;
    for (int v = 0; v < 4; ++v) {
        recorderDraw.drawn.clear();
        // The second argument is handed on to drawEntity as its flag, which the loop below checks
        // for each call.
        world().drawOrder().drawView(v, v == 0);
        for (auto& [e, first] : recorderDraw.drawn) {
            EXPECT_NE(e, dead);
            EXPECT_EQ(first, v == 0);
            if (e == egg) viewsDrawn.push_back(v);
        }
    }
    EXPECT_EQ(viewsDrawn, (std::vector<int>{0, 2, 3}));
}

// Follows the arrivals one at a time: low; highA, low; highA, mid, low; then highB goes behind
// highA because an equal priority does not overtake.
TEST_F(WorldFixture, ArrivalsJoinTheDrawOrderBehindEqualOrGreaterPriorities) {
    enEgg* low = new enEgg();
    low->drawPriority = 1;
    enEgg* highA = new enEgg();
    highA->drawPriority = 5;
    enEgg* mid = new enEgg();
    mid->drawPriority = 3;
    enEgg* highB = new enEgg();
    highB->drawPriority = 5;
    // Far apart and in order of distance, so the bubble pass after the arrivals changes nothing.
    placeAt(highA, 0, 0, 40);
    placeAt(highB, 0, 0, 30);
    placeAt(mid, 0, 0, 20);
    placeAt(low, 0, 0, 10);
    world().update();
    EXPECT_EQ(drawList(0), (std::vector<enEgg*>{highA, highB, mid, low}));
    // View 3 is checked too, because arrivals go into the list of every view.
    EXPECT_EQ(drawList(3), (std::vector<enEgg*>{highA, highB, mid, low})) << "every view gets the entity";
}

TEST_F(WorldFixture, DrawOrderRules) {
    // Each case builds entities in arrival order (priority, distance along z from view 0 at the origin),
    // optionally changes them after the first update, runs one more update and checks the order by index.
    struct Spec {
        int8_t priority;
        float z;
    };
    // Expected holds indices into eggs, in the order of drawing. The change callback is a plain
    // function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* rule;
        std::vector<Spec> eggs;
        void (*change)(std::vector<enEgg*>&);
        bool markDirty;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"greater priority is drawn first", {{1, 5}, {4, 5}, {2, 5}}, nullptr, false, {1, 2, 0}},
        {"equal priority: the farther one first", {{3, 5}, {3, 50}}, nullptr, false, {1, 0}},
        {"two of equal priority swap within one tick when the nearer is ahead",
         {{3, 50}, {3, 5}}, [](std::vector<enEgg*>& e) { placeAt(e[0], 0, 0, 1); }, false, {1, 0}},
        {"one bubble pass carries a near entity any number of places back",
         {{3, 40}, {3, 30}, {3, 20}, {3, 10}}, [](std::vector<enEgg*>& e) { placeAt(e[0], 0, 0, 1); }, false,
         {1, 2, 3, 0}},
        {"one bubble pass moves a far entity only one place forward",
         {{3, 40}, {3, 30}, {3, 20}, {3, 10}}, [](std::vector<enEgg*>& e) { placeAt(e[3], 0, 0, 99); }, false,
         {0, 1, 3, 2}},
        {"a full sort after markDirty puts the far entity first",
         {{3, 40}, {3, 30}, {3, 20}, {3, 10}}, [](std::vector<enEgg*>& e) { placeAt(e[3], 0, 0, 99); }, true,
         {3, 0, 1, 2}},
        {"a priority change alone moves one place a tick",
         {{5, 1}, {4, 1}, {3, 1}}, [](std::vector<enEgg*>& e) { e[2]->setDrawPriority(9); }, false, {0, 2, 1}},
        {"a priority change with markDirty is fully sorted",
         {{5, 1}, {4, 1}, {3, 1}}, [](std::vector<enEgg*>& e) { e[2]->setDrawPriority(9); }, true, {2, 0, 1}},
        {"a scene-loaded notice gives a full sort",
         {{3, 40}, {3, 30}, {3, 20}, {3, 10}}, [](std::vector<enEgg*>& e) {
             placeAt(e[3], 0, 0, 99);
             // markDirty is false for this case, so the notice alone must cause the full sort. A
             // bubble pass would have moved the far entity by one place only and given 0, 1, 3, 2.
             enSceneListeners::instance().notifyLoaded(enName("data/pc/scenes/order.xml"));
         }, false, {3, 0, 1, 2}},
        {"the bubble pass measures later entities by their 2D part when they have one",
         {{3, 50}, {3, 40}}, [](std::vector<enEgg*>& e) {
             e[1]->set2d(new en2d());
             // The 2D part at 90 counts instead of the 3D part at 40, so this entity is now
             // farther away than the one at 50 and goes first.
             e[1]->part2d()->transform.m[3][2] = 90;
         }, false, {1, 0}},
    };
    for (const Case& c : cases) {
        world().clear();
        std::vector<enEgg*> eggs;
        for (const Spec& s : c.eggs) {
            enEgg* e = new enEgg();
            e->drawPriority = s.priority;
            placeAt(e, 0, 0, s.z);
            eggs.push_back(e);
        }
        // Takes in the arrivals, so that the change below meets a list that is already in place.
        world().update();
        if (c.change) c.change(eggs);
        if (c.markDirty) world().drawOrder().markDirty();
        // Without a full sort this is one bubble pass from front to back. If the first of 40, 30,
        // 20, 10 drops to 1, it is swapped at every step and ends last. If the last one rises to
        // 99, only the final comparison sees it, so it gains a single place.
        world().update();
        std::vector<enEgg*> expected;
        for (int i : c.expected) expected.push_back(eggs[size_t(i)]);
        EXPECT_EQ(drawList(0), expected) << c.rule;
    }
}

TEST_F(WorldFixture, InactiveViewsAreNotReordered) {
    // The names describe where the two end up after the second placing; at first, near is the more
    // distant one.
    enEgg* near = new enEgg();
    enEgg* far = new enEgg();
    placeAt(near, 0, 0, 50);
    placeAt(far, 0, 0, 10);
    world().update();
    placeAt(near, 0, 0, 1);
    placeAt(far, 0, 0, 90);
    world().update();
    EXPECT_EQ(drawList(0), (std::vector<enEgg*>{far, near}));
    // View 1 received both entities in the first update but is inactive, so it keeps the order
    // from then.
    EXPECT_EQ(drawList(1), (std::vector<enEgg*>{near, far}));
}

TEST_F(WorldFixture, NaNPositionsDoNotBreakTheSort) {
    for (int i = 0; i < 64; ++i) {
        enEgg* e = new enEgg();
        // Every third position is NaN, 22 of the 64. NaN compares false with everything, which
        // breaks the consistent ordering a sort relies on, so distances cannot be compared without
        // care. The test asks only that no entity is lost, not for a particular order.
        placeAt(e, 0, 0, (i % 3 == 0) ? std::numeric_limits<float>::quiet_NaN() : float(i));
    }
    world().update();
    world().drawOrder().markDirty();
    world().update();
    EXPECT_EQ(drawList(0).size(), 64u);
}

TEST_F(WorldFixture, TickPriorityOutOfRangeTicksWithTheNearestList) {
    makeRecordingEgg(&log, "high", 42);
    makeRecordingEgg(&log, "low", -3);
    makeRecordingEgg(&log, "six", 6);
    log.clear();
    world().update();
    // Priority 42 is treated as 6, and "high" precedes "six" because it arrived first. Priority -3
    // is treated as 0.
    EXPECT_EQ(log, (std::vector<std::string>{"high", "six", "low"}));
}

TEST_F(WorldFixture, PoppedResourceGroupsAreReleasedAtTheEndOfTheUpdate) {
    struct Releaser : enResourceGroupReleaser {
        std::vector<enName> released;
        void release(enName g) override { released.push_back(g); }
    } releaser;
    enResourceGroupStack& stack = enResourceGroupStack::instance();
    // The fixture does not reset this stack, so the test clears it before and after use.
    stack.clear();
    stack.setReleaser(&releaser);
    stack.push(enName("level"), false);
    stack.pop();
    EXPECT_TRUE(releaser.released.empty()) << "nothing is released at the pop itself";
    world().update();
    EXPECT_EQ(releaser.released, std::vector<enName>{enName("level")});
    // The releaser is a local object and must be detached before it goes out of scope.
    stack.setReleaser(nullptr);
    stack.clear();
}

TEST_F(WorldFixture, BuiltWorldTicksEveryBehaviourAndKeepsTheDrawOrderByPriority) {
    std::vector<enEgg*> eggs = buildWorldScenario(300);
    for (int tick = 0; tick < 30; ++tick) world().update();
    auto counter = [](enEgg* e) { return static_cast<enScenarioCounterAI*>(e->behaviour(1)); };
    // 31 and not 30, because the counters already stand at 1 when the scenario is handed over. The
    // cast in the helper relies on slot 1 holding that behaviour type in every scenario entity.
    for (enEgg* e : eggs) ASSERT_EQ(counter(e)->updates, 31);
    // The bubble passes never put a lower priority ahead of a greater one.
    std::vector<enEgg*> order = drawList(0);
    ASSERT_EQ(order.size(), eggs.size());
    for (size_t i = 1; i < order.size(); ++i) ASSERT_GE(order[i - 1]->drawPriority, order[i]->drawPriority) << i;
    // A full sort orders each priority by distance, farther first.
    world().drawOrder().markDirty();
    world().update();
    order = drawList(0);
    auto distance = [](enEgg* e) {
        const enMatrix44& m = e->part3d()->transform;
        // The squared distance sorts in the same order as the distance itself. The translation
        // alone is enough because view 0 is at the origin.
        return m.m[3][0] * m.m[3][0] + m.m[3][1] * m.m[3][1] + m.m[3][2] * m.m[3][2];
    };
    for (size_t i = 1; i < order.size(); ++i) {
        // Distance only decides between equal priorities, so neighbours on either side of a
        // priority step are passed over.
        if (order[i - 1]->drawPriority != order[i]->drawPriority) continue;
        ASSERT_GE(distance(order[i - 1]), distance(order[i])) << i;
    }
}

// This test does not use the fixture, so it clears the world itself at both ends.
TEST(enEggManager, EntitiesByNameAnswersTheNamesListOrNone) {
    enEggManager& eggs = enEggManager::instance();
    eggs.clear();
    enEgg* first = new enEgg();
    first->setName(enName("Twin"));
    enEgg* second = new enEgg();
    second->setName(enName("Twin"));
    const std::vector<enEgg*>* twins = eggs.entitiesByName(enName("Twin"));
    ASSERT_TRUE(twins);
    ASSERT_EQ(twins->size(), 2u);
    EXPECT_EQ((*twins)[0], first);
    EXPECT_EQ((*twins)[1], second);
    EXPECT_EQ(eggs.entitiesByName(enName()), nullptr) << "name id 0, whatever the index holds";
    enName negative;
    // Ids are plain integers that anyone can set, so a negative one has to be turned away before
    // it is used as an index.
    negative.id = -3;
    EXPECT_EQ(eggs.entitiesByName(negative), nullptr);
    enName past;
    past.id = 1 << 30;
    EXPECT_EQ(eggs.entitiesByName(past), nullptr) << "an id at or past the number of pairs";
    // Also empties the list that twins points to, so the pointer must not be used from here on.
    eggs.clear();
    EXPECT_EQ(eggs.entitiesByName(enName("Twin")), nullptr) << "an index without storage";
}
