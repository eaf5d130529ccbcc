// The front-end indicator widgets: the arrow's images and flash, groups and following; the background
// pulse; the unlocker's flag logic and its target classes; the disabler's two images.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIState.h"
#include "game/ui/gaFrontendArrowAI.h"
#include "game/ui/gaFrontendMultistateAI.h"
#include "game/ui/gaFrontendStandardButtonAI.h"

namespace {

// Gives each test one entity with a 2D part and a cleared broker. The broker, UI state, frame
// counter and entity manager are shared objects, so whatever a test changes in them must be undone
// in TearDown().
class IndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        egg = new enEgg();
        egg->set2d(new en2d());
    }
    void TearDown() override {
        // Entities made with new in these tests are not deleted one by one; clearing the manager
        // is their only cleanup.
        enEggManager::instance().clear();
        enBroker::instance().clear();
        enUIState::instance().setActive(0);
        enFrameCounters::instance().engineCounter().ticks = 0;
    }
    int image() const {
        // -1 stands for "no image set", which keeps that case apart from image 0.
        int32_t i = -1;
        return egg->part2d()->lastIndex(i) ? i : -1;
    }
    bool visible() const { return egg->part2d()->flags2d & EN2D_VISIBLE; }
    enEgg* egg = nullptr;
};

const enName kStatus("Test/Arrow/Status"), kGroup("Test/Arrow/Group");

TEST_F(IndicatorTest, ArrowImagesComeInThreesAndFlashFiveTicksAfterAPress) {
    enXmlNode n(enName("gaFrontendArrowAI"));
    enPropertyList p(&n);
    // The property holds the name of a broker entry, not a status. The arrow looks the value up at
    // each update, so the rows below can change it after the properties are read.
    p.writeText("Arrow Status*", kStatus.text());
    p.writeInt("Arrow Type", 2);
    p.writeInt("Button ID", 4);
    gaFrontendArrowAI a;
    a.readProperties(egg, &n);
    enUIState::instance().setActive(4);
    // The rows run in order on one arrow and build on the flash and visibility left by the row
    // before, so they can't be reordered or run alone. The image is three times the type plus the
    // look: for type 2 that is 6 plain, 7 highlighted and 8 pressed.
    const struct {
        const char* what;
        int status, active;
        int image;
        bool visible;
    } rows[] = {
        {"shown and highlighted", 1, 4, 7, true},
        {"not highlighted", 1, 3, 6, true},
        {"pressed", 2, 3, 8, true},
        {"released: still pressed", 0, 3, 8, true},
        {"2", 0, 3, 8, true},
        {"3", 0, 3, 8, true},
        {"4", 0, 3, 8, true},
        {"five ticks after the press", 0, 3, 6, true},
        {"an unknown status hides", 7, 3, 6, false},
        {"status 0 keeps the visible bit", 0, 3, 6, false},
        {"the flash also covers status 1", 2, 4, 8, true},
        {"highlighted while flashing", 1, 4, 8, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        enBroker::instance().setInt(kStatus, r.status);
        enUIState::instance().setActive(r.active);
        // The press in the third row sets image 8, the next four updates with status 0 keep it,
        // and the fifth falls back to 6. Status 7 then clears the visible bit, and status 0 does
        // not bring it back.
        a.update(egg);
        EXPECT_EQ(image(), r.image);
        EXPECT_EQ(visible(), r.visible);
    }
    a.buttonId = 0;  // no button: always the highlighted look
    // The last row left the flash running, which would keep image 8 on show and hide the
    // highlighted look.
    a.flash = 0;
    enBroker::instance().setInt(kStatus, 1);
    a.update(egg);
    EXPECT_EQ(image(), 7);
}

TEST_F(IndicatorTest, ArrowTypesPastTheImageRangeShowNoImage) {
    enBroker::instance().setInt(kStatus, 2);
    // Three times INT32_MAX or INT32_MIN does not fit in 32 bits, while 30000 gives 90002 without
    // overflow and is still out of range. In each case the part keeps having no image, yet the
    // pressed status makes it visible.
    for (int32_t type : {INT32_MAX, INT32_MIN, 30000}) {
        SCOPED_TRACE(type);
        gaFrontendArrowAI a;
        a.statusKey = kStatus;
        a.arrowType = type;
        a.update(egg);
        EXPECT_EQ(image(), -1);
        EXPECT_TRUE(visible());
    }
}

TEST_F(IndicatorTest, ArrowOfAnotherGroupOrWithoutStatusIsHiddenAndFollowsWithAlpha) {
    // The entity's own group is compared with the number in the broker: 1 against 3 hides the
    // arrow even though its status is set, and 3 shows it.
    egg->group = 3;
    enXmlNode n(enName("gaFrontendArrowAI"));
    enPropertyList p(&n);
    p.writeText("Arrow Status*", kStatus.text());
    p.writeText("Group Visibility*", kGroup.text());
    p.writeText("Entity To Follow", "Test/Arrow/Leader");
    const float offset[3] = {10, -5, 9};
    p.writeVec3("Follow Offset", offset);
    p.writeBool("Use Follow Alpha", true);
    gaFrontendArrowAI a;
    a.readProperties(egg, &n);
    enBroker::instance().setInt(kStatus, 2);
    enBroker::instance().setInt(kGroup, 1);
    a.update(egg);
    EXPECT_FALSE(visible());
    enBroker::instance().setInt(kGroup, 3);
    a.update(egg);
    EXPECT_TRUE(visible());

    // The leader is created only after two updates, so the arrow has to cope with a missing entity
    // and find it by name later.
    auto* leader = new enEgg();
    leader->set2d(new en2d());
    leader->setName(enName("Test/Arrow/Leader"));
    leader->part2d()->transform.m[3][0] = 40;
    leader->part2d()->transform.m[3][1] = 60;
    leader->part2d()->colour[3] = 0.25f;
    // A red value unlike the leader's shows that following copies the alpha and leaves the other
    // channels alone.
    egg->part2d()->colour[0] = 0.5f;
    a.update(egg);
    const float* row = egg->part2d()->transform.m[3];
    // 40 + 10 and 60 - 5 give 50 and 55. The third offset, 9, is not applied.
    EXPECT_EQ(std::vector<float>(row, row + 3), (std::vector<float>{50, 55, 0}));
    EXPECT_FLOAT_EQ(egg->part2d()->colour[3], 0.25f);
    EXPECT_FLOAT_EQ(egg->part2d()->colour[0], 0.5f);

    gaFrontendArrowAI bare;
    // The bit is set first, so that a hidden arrow can only be the work of the update without a
    // status key.
    egg->part2d()->flags2d |= EN2D_VISIBLE;
    bare.update(egg);
    EXPECT_FALSE(visible());
}

TEST_F(IndicatorTest, FaderPulsesBetweenItsColours) {
    enXmlNode n(enName("gaFrontendBackgroundFaderAI"));
    enPropertyList p(&n);
    p.writeFloat("Fade Time", 1);
    p.writeFloat("Fade Offset", 0);
    const float start[4] = {0, 0, 0, 0.5f}, end[4] = {1, 0.5f, 0, 2};
    p.writeVec4("Colour Start", start);
    p.writeVec4("Colour End", end);
    // This entry does not exist in the broker while the loop below runs, and the fader still
    // pulses: a missing flag counts as active.
    p.writeText("Active*", "Test/Fader/Active");
    gaFrontendBackgroundFaderAI f;
    f.readProperties(egg, &n);
    // With a fade time of 1 the phase is ticks / 30 in radians, so these ticks lie close to the
    // middle, peak, middle, trough and middle of the sine.
    const int ticks[] = {0, 47, 94, 141, 188};
    for (int t : ticks) {
        SCOPED_TRACE(t);
        enFrameCounters::instance().engineCounter().ticks = t;
        const int before = egg->part2d()->settingsRevision;
        f.update(egg);
        const float w = (std::sin(float(t) / 30.0f) + 1) / 2;
        EXPECT_NEAR(egg->part2d()->colour[0], w, 1e-5);
        EXPECT_NEAR(egg->part2d()->colour[1], 0.5f * w, 1e-5);
        // The end alpha of 2 makes the blend overshoot: at tick 47 it reaches about 2 and is cut
        // to 1, while near the trough at tick 141 it is about 0.5.
        EXPECT_NEAR(egg->part2d()->colour[3], std::min(1.0f, 0.5f + 1.5f * w), 1e-5);
        EXPECT_GT(egg->part2d()->settingsRevision, before);
    }
    enBroker::instance().setBool(enName("Test/Fader/Active"), false);
    // Tick 0 would give a red of 0.5, while the colour left from tick 188 is about 0.492, so an
    // update that ignored the flag would show.
    enFrameCounters::instance().engineCounter().ticks = 0;
    f.update(egg);
    EXPECT_NEAR(egg->part2d()->colour[0], (std::sin(188.0f / 30) + 1) / 2, 1e-5);  // untouched
    enBroker::instance().setBool(enName("Test/Fader/Active"), true);
    f.fadeTime = 4, f.fadeOffset = 0.5f;
    enXmlNode* w = f.writeProperties();  // writes the time as 1 and the offset as 0, whatever they are
    f.readProperties(egg, w);
    delete w;
    EXPECT_FLOAT_EQ(f.fadeTime, 1);
    EXPECT_FLOAT_EQ(f.fadeOffset, 0);
    // The cut to 1 applies to the drawn colour only; the stored end colour keeps its 2 through a
    // write and read.
    EXPECT_FLOAT_EQ(f.colourEnd[3], 2);
    f.fadeTime = 0;  // no fade time holds the start colour
    enFrameCounters::instance().engineCounter().ticks = 33;
    f.update(egg);
    EXPECT_EQ(std::vector<float>(egg->part2d()->colour, egg->part2d()->colour + 4), (std::vector<float>{0, 0, 0, 0.5f}));
}

TEST_F(IndicatorTest, UnlockerCombinesTheFlagsIntoTheButtonsEnabledField) {
    const enName k1("Test/Unlock/1"), k2("Test/Unlock/2"), k3("Test/Unlock/3");
    // The flags combine from left to right: the first with the second, then that result with the
    // third. or12 and or3 choose OR for each step when true and AND when false.
    const struct {
        const char* what;
        int keys;  // how many of the keys exist
        bool u1, u2, u3, or12, or3;
        bool enabled;
    } rows[] = {
        {"no first key", 0, true, true, true, true, true, false},
        {"the first alone", 1, true, false, false, false, false, true},
        {"false AND true", 2, false, true, false, false, true, false},
        {"false OR true", 2, false, true, false, true, true, true},
        {"(true AND true) AND false", 3, true, true, false, false, false, false},
        {"(false OR false) OR true", 3, false, false, true, true, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Whether a key exists matters as much as its value, so keys from the row before must go.
        // In the first row all flags are true, but none is in the broker and the button stays
        // disabled.
        enBroker::instance().clear();
        const enName keys[3] = {k1, k2, k3};
        const bool values[3] = {r.u1, r.u2, r.u3};
        for (int i = 0; i < r.keys; ++i) enBroker::instance().setBool(keys[i], values[i]);
        enXmlNode n(enName("gaFrontendButtonUnlockerAI"));
        enPropertyList p(&n);
        p.writeText("Unlock 1*", k1.text());
        p.writeBool("1 OR 2", r.or12);
        p.writeText("Unlock 2*", k2.text());
        p.writeBool("1?2 OR 3", r.or3);
        p.writeText("Unlock 3*", k3.text());
        // The ID is the behaviour slot on the entity, so both targets below are placed in slot 1.
        p.writeInt("Control AI ID", 1);
        gaFrontendButtonUnlockerAI u;
        u.readProperties(egg, &n);
        // Covers both target classes and both entry points: the standard button is written by
        // start(), the multistate one by update().
        for (bool multistate : {false, true}) {
            enEgg* e = new enEgg();
            e->set2d(new en2d());
            if (multistate) {
                auto* m = new gaFrontendMultistateAI();
                // Starting from the opposite value proves that the unlocker wrote the field,
                // whatever its default is.
                m->enabled = !r.enabled;
                e->setBehaviour(1, m);
                u.update(e);
                EXPECT_EQ(m->enabled, r.enabled);
            } else {
                auto* b = new gaFrontendStandardButtonAI();
                b->enabled = !r.enabled;
                e->setBehaviour(1, b);
                u.start(e);
                EXPECT_EQ(b->enabled, r.enabled);
            }
        }
    }
    // without the second key the third is ignored
    enBroker::instance().clear();
    enBroker::instance().setBool(k1, true);
    // k2 is missing here. If k3 were still combined by AND, its false would turn the result false.
    enBroker::instance().setBool(k3, false);
    gaFrontendButtonUnlockerAI u;
    u.unlock1 = k1, u.unlock2 = k2, u.unlock3 = k3, u.or3 = false;
    EXPECT_TRUE(u.unlockValue());
}

TEST_F(IndicatorTest, UnlockerLeavesOtherClassesAndSlotsAloneAndWritesInItsOwnOrder) {
    // The flag is false, so a write to the wrong target would show up as a disabled button.
    enBroker::instance().setBool(enName("Test/Unlock/1"), false);
    gaFrontendButtonUnlockerAI u;
    u.unlock1 = enName("Test/Unlock/1");
    auto* other = new gaFrontendEnabledButtonAI();
    egg->setBehaviour(0, other);
    auto* b = new gaFrontendStandardButtonAI();
    egg->setBehaviour(2, b);
    u.slot = 0;
    u.update(egg);  // another class: nothing written
    // No behaviour was put in slot 9, so this update has to pass without finding a target.
    u.slot = 9;
    u.update(egg);
    EXPECT_TRUE(b->enabled);
    u.slot = 2;
    u.update(egg);
    EXPECT_FALSE(b->enabled);

    enXmlNode* e = u.writeProperties();
    std::vector<std::string> names;
    // The first attribute of each child node carries the property's name, so this collects the
    // names in the order written.
    for (enXmlNode* c = e->firstChildNode(); c; c = c->nextSiblingNode())
        if (const auto* a = c->attribute(0)) names.push_back(a->text.c_str());
    // The slot ID is written between the second key and the second operator. The test above writes
    // it last and it is still read, so reading goes by name and not by position.
    EXPECT_EQ(names, (std::vector<std::string>{"Unlock 1*", "1 OR 2", "Unlock 2*", "Control AI ID", "1?2 OR 3", "Unlock 3*"}));
    gaFrontendButtonUnlockerAI back;
    back.readProperties(egg, e);
    EXPECT_EQ(back.slot, 2);
    EXPECT_EQ(back.unlock1, u.unlock1);
    delete e;
}

TEST_F(IndicatorTest, DisablerShowsTheTrueImageWhileAnyExistingFlagIsSet) {
    enXmlNode n(enName("gaFrontendDisablerAI"));
    enPropertyList p(&n);
    p.writeText("Broker Value1*", "Test/Disable/A");
    p.writeText("Broker Value2*", "Test/Disable/B");
    p.writeInt("True Value", 4);
    p.writeInt("False Value", 9);
    gaFrontendDisablerAI d;
    d.readProperties(egg, &n);
    d.start(egg);
    // Neither broker entry exists yet, and missing flags count as not set, so the false image is
    // shown.
    EXPECT_EQ(image(), 9);
    // The first entry stays missing: one set flag is enough for the true image.
    enBroker::instance().setBool(enName("Test/Disable/B"), true);
    d.update(egg);
    EXPECT_EQ(image(), 4);
    // Taken after the image has changed to 4, so the next update has nothing new to show and must
    // leave the revision alone.
    const int revision = egg->part2d()->contentRevision;
    d.update(egg);  // unchanged: not redrawn
    EXPECT_EQ(egg->part2d()->contentRevision, revision);
    // The entry now exists but is false, which gives the same image as a missing one.
    enBroker::instance().setBool(enName("Test/Disable/B"), false);
    d.update(egg);
    EXPECT_EQ(image(), 9);
}

}  // namespace
