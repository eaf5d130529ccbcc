// Entities and their parts: slot ownership, kill, hidden view, and the 2D part's record rules.
#include <gtest/gtest.h>

#include "engine/core/enEggDescriptor.h"
#include "engine/core/enResourceGroupStack.h"
#include "tests/support/worldFixture.h"

namespace {
// Clearing in TearDown destroys the entities while log still exists, since fixture members outlive
// TearDown. Recording behaviours write a last entry at that moment.
class EggFixture : public ::testing::Test {
protected:
    void SetUp() override { enEggManager::instance().clear(); }
    void TearDown() override { enEggManager::instance().clear(); }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(EggFixture, NewEntityHasTheConstructionDefaults) {
    enEgg* egg = new enEgg();
    EXPECT_EQ(egg->flags, EN_EGG_FREEZABLE);
    EXPECT_EQ(egg->drawPriority, 3);
    EXPECT_EQ(egg->tickPriority, 3);
    EXPECT_EQ(egg->getHiddenView(), -1);
    EXPECT_EQ(egg->collisionMask, 0u);
    EXPECT_EQ(egg->part2d(), nullptr);
    ASSERT_NE(egg->part3d(), nullptr);
    // 0x2F is bits 0 to 3 and bit 5.
    EXPECT_EQ(egg->part3d()->flags3d, 0x2F);
    // Constructing an entity is enough to register it; no separate call adds it to the manager.
    EXPECT_EQ(enEggManager::instance().newList().back(), egg);
}

// setBehaviour takes ownership even when it refuses the slot, so the caller must not use or delete
// the object afterwards. The log shows "stray:gone" without a start, which means the behaviour was
// destroyed without having been started.
TEST_F(EggFixture, BehaviourForASlotOutsideZeroToThreeIsDestroyedAndNothingElseChanges) {
    enEgg* egg = makeRecordingEgg(&log, "kept");
    for (int slot : {4, -1}) {
        log.clear();
        egg->setBehaviour(slot, new RecordingAI(&log, "stray"));
        EXPECT_EQ(log, std::vector<std::string>{"stray:gone"}) << "slot " << slot;
        EXPECT_EQ(recorder(egg)->tag, "kept");
        for (int s = 1; s < 4; ++s) EXPECT_EQ(egg->behaviour(s), nullptr);
    }
}

TEST_F(EggFixture, SettingASlotDestroysTheOldBehaviourThenStartsTheNewOne) {
    enEgg* egg = makeRecordingEgg(&log, "a");
    egg->setBehaviour(0, new RecordingAI(&log, "b"));
    egg->setBehaviour(0, nullptr);
    // "a:gone" comes before "b:start", so a new behaviour cannot count on its predecessor still
    // being there when it starts. Setting null only empties the slot.
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:gone", "b:start", "b:gone"}));
    EXPECT_EQ(egg->behaviour(0), nullptr);
}

TEST_F(EggFixture, KillingTwiceQueuesOnce) {
    enEgg* egg = new enEgg();
    egg->kill();
    egg->kill();
    EXPECT_TRUE(egg->isDead());
    // A second entry would queue the same object for deletion twice.
    EXPECT_EQ(enEggManager::instance().killList().size(), 1u);
}

TEST_F(EggFixture, Set3dWithNoPartLeavesAFreshOne) {
    enEgg* egg = new enEgg();
    egg->part3d()->transform.m[3][0] = 5;
    egg->part3d()->flags3d = 0;
    // Null asks for a default part and does not remove it. The position and flags were changed
    // first, so the defaults below show that nothing was carried over.
    egg->set3d(nullptr);
    ASSERT_NE(egg->part3d(), nullptr);
    EXPECT_EQ(egg->part3d()->flags3d, 0x2F);
    EXPECT_EQ(egg->part3d()->transform.m[3][0], 0.0f);
    EXPECT_EQ(egg->part3d()->transform.m[0][0], 1.0f);
}

// An index outside the range is ignored and not clamped: after 4 and -2 the value is still 2. -1
// is accepted and restores the construction default.
TEST_F(EggFixture, HiddenViewKeepsOnlyMinusOneToThree) {
    enEgg* egg = new enEgg();
    egg->setHiddenView(2);
    egg->setHiddenView(4);
    EXPECT_EQ(egg->getHiddenView(), 2);
    egg->setHiddenView(-2);
    EXPECT_EQ(egg->getHiddenView(), 2);
    egg->setHiddenView(-1);
    EXPECT_EQ(egg->getHiddenView(), -1);
}

TEST_F(EggFixture, VisibleFlagLeavesTheOtherBits) {
    enEgg* egg = new enEgg();
    // Visibility is bit 0: clearing it turns 0x2F into 0x2E, and the other bits stay.
    EXPECT_EQ(egg->set3dPartFlag(false)->flags3d, 0x2E);
    EXPECT_EQ(egg->set3dPartFlag(true)->flags3d, 0x2F);
}

TEST_F(EggFixture, RenamingMovesTheEntityInTheNameIndex) {
    enEgg* egg = new enEgg();
    egg->setName(enName("Alpha"));
    EXPECT_EQ(enEggManager::instance().findByName(enName("alpha")), egg);  // names ignore case
    egg->setName(enName("Beta"));
    EXPECT_EQ(enEggManager::instance().findByName(enName("Alpha")), nullptr);
    EXPECT_EQ(enEggManager::instance().findByName(enName("Beta")), egg);
    EXPECT_EQ(enEggManager::instance().findByName(enName()), nullptr);
    // An id far beyond the index must give null and not read past its end.
    EXPECT_EQ(enEggManager::instance().findByName(enName::fromId(1 << 30)), nullptr);
}

TEST_F(EggFixture, EveryChangeOfTheNameIndexRaisesItsChangeCount) {
    enEggManager& eggs = enEggManager::instance();
    enEgg* kept = new enEgg();
    kept->setName(enName("Kept"));
    // The rows run in order and build on each other. The last one kills the "Other" entity made by
    // the first, and the third gives kept its name back before a second "Kept" arrives, so the
    // look-up after the loop still finds kept first.
    struct Row {
        const char* what;
        void (*change)(enEgg* kept);
    } rows[] = {
        {"a new entity under a name", [](enEgg*) { (new enEgg())->setName(enName("Other")); }},
        {"a rename", [](enEgg* e) { e->setName(enName("Renamed")); }},
        {"a rename back", [](enEgg* e) { e->setName(enName("Kept")); }},
        {"a second entity under the same name", [](enEgg*) { (new enEgg())->setName(enName("Kept")); }},
        {"a killed entity's destruction",
         [](enEgg*) {
             enEggManager::instance().findByName(enName("Other"))->kill();
             enEggManager::instance().update();
         }},
    };
    for (const Row& r : rows) {
        const uint64_t before = eggs.nameChanges();
        r.change(kept);
        // Only a difference is checked, so users of the count should compare for inequality and
        // not rely on its step.
        EXPECT_NE(eggs.nameChanges(), before) << r.what;
    }
    const uint64_t before = eggs.nameChanges();
    EXPECT_EQ(eggs.findByName(enName("Kept")), kept);
    EXPECT_EQ(eggs.nameChanges(), before) << "a look-up changes nothing";
    eggs.clear();
    EXPECT_NE(eggs.nameChanges(), before) << "clear";
}

TEST(en3d, AnimationSetChangeClearsPoseValidOnlyForANewName) {
    en3d part;
    part.flags3d |= EN3D_POSE_VALID;
    // Setting the same animation set again must leave a valid pose alone; only a different one
    // makes it stale.
    part.setAnimationSet(part.animationSet());
    EXPECT_TRUE(part.flags3d & EN3D_POSE_VALID);
    part.setAnimationSet(enResourceRef::fromPath("cars/anim"));
    EXPECT_FALSE(part.flags3d & EN3D_POSE_VALID);
}

TEST(en3d, TrackSettingsAreGivenTheirOwner) {
    en3d part;
    enTrackSettings* s = part.setTrackSettings(new enTrackSettings());
    EXPECT_EQ(s->owner, &part);
    EXPECT_EQ(part.trackSettings(), s);
}

TEST(en3d, FindSwitchOnAPartWithoutAModelAnswersNull) {
    en3d part;
    EXPECT_EQ(part.findSwitch(enName("Lights")), nullptr);
    EXPECT_EQ(part.findSwitch(enName("Brake")), nullptr);
}

TEST(en3d, ResetKeepsTheModelAndDropsOwnedObjects) {
    en3d part;
    part.setModel(enResourceRef::fromPath("cars/truck.dx"));
    part.setShadow(new enPartObject());
    part.transform.m[3][1] = 7;
    part.reset();
    // The path has been normalised: the slash became a backslash and the extension was cut off.
    EXPECT_STREQ(part.model().getName(), "cars\\truck");
    EXPECT_EQ(part.shadow(), nullptr);
    EXPECT_EQ(part.transform.m[3][1], 0.0f);
}

TEST(enResourceRef, NullAndEmptyTextsNameNoResourceAndTheCurrentGroupIsKept) {
    enResourceGroupStack::instance().clear();
    for (const char* text : {"Null", "", static_cast<const char*>(nullptr)}) {
        enResourceRef r = enResourceRef::fromPath(text);
        EXPECT_TRUE(r.isEmpty()) << (text ? text : "(null)");
        // With nothing on the stack the group is "default", and even an empty reference carries a
        // group.
        EXPECT_EQ(r.group(), enName("default"));
    }
    enResourceGroupStack::instance().push(enName("hud"), false);
    EXPECT_EQ(enResourceRef::fromPath("fonts/a").group(), enName("hud"));
    enResourceGroupStack::instance().clear();
}

TEST(en2d, SettingChangesSplitRecordsOnlyAfterText) {
    en2d part;
    part.setPosition(10, 20, 0);
    // Characters are stored as image indices by their code, so "AB" becomes 65 and 66.
    part.addText("AB");
    // Text already added must keep its look. The colour change therefore opens a second record and
    // leaves the first one white.
    part.setRecordColour(0.5f, 0.25f, 0, 1);
    ASSERT_EQ(part.records().size(), 2u);
    const en2dEntry& first = part.records()[0];
    EXPECT_EQ(first.indices, (std::vector<uint16_t>{65, 66}));
    EXPECT_EQ(first.position[0], 10.0f);
    EXPECT_EQ(first.colour[0], 1.0f);
    const en2dEntry& second = part.records()[1];
    EXPECT_TRUE(second.indices.empty());
    EXPECT_EQ(second.colour[0], 0.5f);
    EXPECT_EQ(second.position[1], 20.0f);  // settings copied from the record it continues
    EXPECT_EQ(second.continues, 1);
}

TEST(en2d, RecordSettersFollowTheContinueRules) {
    // A fresh part has one record without text. A setter may change that record in place, but once
    // it holds text an accepted change opens a new one. The continues mark depends on the setter:
    // position leaves it at 0, while UV sets it even in place.
    struct Case {
        const char* what;
        void (*change)(en2d&);
        size_t records;
        uint8_t continues;
    };
    const Case cases[] = {
        {"colour before text changes the record in place", [](en2d& p) { p.setRecordColour(0, 0, 0, 1); }, 1, 0},
        {"position before text never continues", [](en2d& p) { p.setPosition(1, 1, 0); }, 1, 0},
        {"UV before text continues in place", [](en2d& p) { p.setUVRect(0, 1, 0, 1); }, 1, 1},
        {"position after text starts a record that does not continue",
         [](en2d& p) { p.addText("x"), p.setPosition(1, 1, 0); }, 2, 0},
        {"scale after text starts a continuing record", [](en2d& p) { p.addText("x"), p.setScale(2, 2, 2); }, 2, 1},
        {"frame after text starts a continuing record", [](en2d& p) { p.addText("x"), p.setFrame(3); }, 2, 1},
        {"UV after text starts a continuing record", [](en2d& p) { p.addText("x"), p.setUVRect(0, 1, 0, 1); }, 2, 1},
        {"an ignored UV change starts nothing", [](en2d& p) { p.addText("x"), p.setUVRect(0, 1.5f, 0, 1); }, 1, 0},
    };
    for (const Case& c : cases) {
        en2d part;
        c.change(part);
        EXPECT_EQ(part.records().size(), c.records) << c.what;
        // The last record is the one a setter works on: the new one after a split, otherwise the
        // original.
        EXPECT_EQ(part.records().back().continues, c.continues) << c.what;
    }
}

TEST(en2d, UVRectIsStoredAscendingAndOutOfRangeIsIgnored) {
    en2d part;
    part.setUVRect(0.8f, 0.2f, 0, 1);
    // This pointer stays valid over the later calls because no text is added, so no record is
    // appended and the vector does not move its storage.
    const float* uv = part.records().back().uvRect;
    EXPECT_FLOAT_EQ(uv[0], 0.2f);
    EXPECT_FLOAT_EQ(uv[1], 0.8f);
    // Each of these three calls has a single bad value: above 1, below 0, or NaN. The whole call
    // is then dropped, so the good values beside it are not stored either, and the rectangle stays
    // 0.2, 0.8, 0, 1.
    part.setUVRect(1.5f, 0.2f, 0.3f, 0.4f);
    part.setUVRect(0.1f, 0.2f, 0.3f, -0.1f);
    part.setUVRect(0.1f, 0.2f, 0.3f, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(uv[0], 0.2f);
    EXPECT_FLOAT_EQ(uv[2], 0.0f);
    EXPECT_FLOAT_EQ(uv[3], 1.0f);
}

TEST(en2d, HighBytesOfTextAreUnsignedIndices) {
    en2d part;
    int32_t before = part.contentRevision;
    // Where char is signed, 0x80 is -128 and would widen to 0xFF80, so the bytes must be taken as
    // unsigned to give 128 and 255. addText also returns the new content revision, one higher than
    // before.
    EXPECT_EQ(part.addText("\x80\xff"), before + 1);
    EXPECT_EQ(part.records().back().indices, (std::vector<uint16_t>{128, 255}));
    int32_t last = 0;
    EXPECT_TRUE(part.lastIndex(last));
    EXPECT_EQ(last, 255);
}

TEST(en2d, LastIndexOfAnEmptyRecordIsMinusOne) {
    en2d part;
    // Starts at 7 to show that the output is written even when the answer is false.
    int32_t last = 7;
    EXPECT_FALSE(part.lastIndex(last));
    EXPECT_EQ(last, -1);
    part.appendIndex(0xFFFF);
    EXPECT_TRUE(part.lastIndex(last));
    // A stored 0xFFFF reads as -1 too, so only the return value tells it from an empty record.
    EXPECT_EQ(last, -1);  // sign-extended
}

TEST(en2d, ClearIndicesKeepsOneRecordWithTheFirstSettings) {
    en2d part;
    part.setPosition(4, 5, 0);
    part.addText("a");
    part.setRecordColour(0, 1, 0, 1);
    part.addText("b");
    part.setScale(3, 3, 3);
    part.addText("c");
    // Each setting made after text opened a record, giving one each for "a", "b" and "c".
    ASSERT_EQ(part.records().size(), 3u);
    part.clearIndices();
    ASSERT_EQ(part.records().size(), 1u);
    EXPECT_TRUE(part.records()[0].indices.empty());
    // The first record's settings survive, so the colour and scale given to the later records are
    // gone: red is back at 1 and the scale at 1.
    EXPECT_EQ(part.records()[0].position[0], 4.0f);
    EXPECT_EQ(part.records()[0].colour[0], 1.0f);
    EXPECT_EQ(part.records()[0].scale[0], 1.0f);
}

TEST(en2d, ConstructionAndResetGiveTheDefaults) {
    en2d part;
    EXPECT_EQ(part.flags2d, 0x85);
    EXPECT_EQ(part.drawMode, 1);
    EXPECT_EQ(part.contentRevision, -1);  // -2, raised by the constructor's reset
    // The two revisions are counted apart: the constructor's reset raises the content revision
    // only, and setColour raises this one.
    EXPECT_EQ(part.settingsRevision, -2);
    // This is the colour of the whole part, not of a record, and the reset below brings it back to
    // 1.
    part.setColour(0, 0, 0, 0);
    EXPECT_EQ(part.settingsRevision, -1);
    part.addText("xyz");
    part.flags2d = 0;
    part.reset();
    EXPECT_EQ(part.records().size(), 1u);
    EXPECT_TRUE(part.records()[0].indices.empty());
    EXPECT_EQ(part.flags2d, 0x85);
    EXPECT_EQ(part.colour[0], 1.0f);
}

// The 2D part remembers the owning entity and not its interpolator, and asks again at each call.
// Replacing or removing the interpolator on the owner therefore shows at once, with nothing to
// update on the label.
TEST_F(EggFixture, A2dPartFollowsTheInterpolatorOfAnOwnerOnlyWhileTheOwnerExists) {
    struct Blend : enInterpolator {
        void interpolate(const void*, float, const enMatrix44&, enMatrix44&) override {}
    };
    enEgg* owner = new enEgg();
    auto* blend = new Blend();
    owner->part3d()->setInterpolator(blend);
    enEgg* label = new enEgg();
    label->set2d(new en2d());
    en2d& part = *label->part2d();
    EXPECT_EQ(part.interpolator(), nullptr) << "none set";
    part.setInterpolatorOwner(owner);
    enEggManager::instance().update();
    EXPECT_EQ(part.interpolator(), blend) << "looked up through the owner at each draw";
    owner->part3d()->setInterpolator(nullptr);
    EXPECT_EQ(part.interpolator(), nullptr) << "the owner dropped it: nothing stale is kept";
    owner->part3d()->setInterpolator(new Blend());
    owner->kill();
    EXPECT_NE(part.interpolator(), nullptr) << "a dead owner draws until it is deleted";
    enEggManager::instance().update();
    enEggManager::instance().update();
    EXPECT_EQ(part.interpolator(), nullptr) << "a deleted owner reads as none";
    enEgg* other = new enEgg();  // may take the freed slot
    other->part3d()->setInterpolator(new Blend());
    // The new entity has an interpolator of its own, so a reference by slot alone would wrongly
    // return that one.
    EXPECT_EQ(part.interpolator(), nullptr) << "a new entity in the slot is not the owner";
    part.setInterpolatorOwner(other);
    part.reset();
    EXPECT_EQ(part.interpolator(), nullptr) << "reset forgets the owner";
}

TEST_F(EggFixture, AnImageBankIndexOutsideSixteenBitsIsRefusedAtHatching) {
    // Both ends of the 16-bit range and the values just outside. Cut to 16 bits, 65536 would
    // become image 0 and -1 would become 65535, each a valid index of the wrong image.
    const struct {
        int32_t index;
        bool kept;
    } rows[] = {{0, true}, {65535, true}, {-1, false}, {65536, false}, {INT32_MIN, false}};
    for (const auto& row : rows) {
        enEggDescriptor d;
        d.name = enName("Sign");
        d.use2d = 1;
        d.imageBankIndex = row.index;
        // Capturing is restarted for every row, so an accepted index can be shown to print
        // nothing.
        testing::internal::CaptureStdout();
        enEgg* egg = createEggFromDescriptor(d);
        const std::string out = testing::internal::GetCapturedStdout();
        // A refused index does not stop the hatching: the entity is made and still gets its 2D
        // part, only without an image.
        ASSERT_NE(egg->part2d(), nullptr);
        const std::vector<uint16_t>& indices = egg->part2d()->records().back().indices;
        if (row.kept) {
            ASSERT_EQ(indices.size(), 1u) << row.index;
            EXPECT_EQ(indices[0], uint16_t(row.index));
            EXPECT_EQ(out, "");
        } else {
            EXPECT_TRUE(indices.empty()) << row.index << " must not be cut into another image";
            EXPECT_EQ(out, "enEggDescriptor: EGG Sign has the image bank index " + std::to_string(row.index) +
                               ", outside 0 to 65535; its 2D part shows no image\n");
        }
    }
}
