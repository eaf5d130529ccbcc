// The text scroller: the restart after the text's width, the screen and the spacing, the jump home on
// the restart's second tick, a restart on a text change and the pause taken at a reset.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enPropertyList.h"
#include "engine/core/enXmlNode.h"
#include "engine/ui/enUIScrollerAI.h"
#include "engine/ui/enUIState.h"
#include "tests/support/uiFontRig.h"

namespace {

const enName kText("Test/Scroll/Text"), kChanged("Test/Scroll/Changed"), kDisabled("Test/Scroll/Disabled");

class ScrollerTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        rig.banks.addFontId(3, 10, 20, 10);
        enBroker::instance().setString(kText, std::string(30, 'N').c_str());  // 300 wide
        egg = new enEgg();
        egg->set2d(new en2d());
        // This x is home: the restarts are expected to return here, so it is set before start is
        // called on the scroller.
        egg->part2d()->transform.m[3][0] = 700;
        egg->part2d()->transform.m[3][1] = 20;
        egg->part2d()->transform.m[3][2] = 0.5f;
        enXmlNode n(enName("enUIScrollerAI"));
        enPropertyList p(&n);
        p.writeFloat("Scroll Speed", -2);
        p.writeText("Text*", kText.text());
        p.writeInt("Font ID#", 3);
        p.writeText("Text Changed*", kChanged.text());
        p.writeInt("Extra Spacing", 20);
        p.writeText("Disabled*", kDisabled.text());
        // Properties go in before start, so the keys, font and speed are known when the first
        // restart begins.
        s.readProperties(egg, &n);
        s.start(egg);
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    float x() const { return egg->part2d()->transform.m[3][0]; }
    uint8_t flags() const { return egg->part2d()->flags2d; }
    /// Runs the five ticks of a restart.
    void restart() {
        for (int i = 0; i < 5; ++i) s.update(egg);
    }

    sfTest::UiBanksInstalled rig;
    enEgg* egg = nullptr;
    enUIScrollerAI s;
};

TEST_F(ScrollerTest, RestartsOnThe481stTickAndIsHomeOnTheRestartsSecondTick) {
    // A started scroller begins inside a restart. These five ticks measure the text and make it
    // visible before any scrolling takes place.
    restart();
    EXPECT_EQ(s.textWidth, 300);
    EXPECT_TRUE(flags() & EN2D_VISIBLE);
    int restartedAt = 0;
    // Each tick moves 2, and the limit is 20 + 300 + 640 = 960. Tick 480 lands exactly on it and
    // doesn't restart, tick 481 goes past it.
    for (int t = 1; t <= 500 && !restartedAt; ++t) {
        s.update(egg);
        if (s.restarting) restartedAt = t;
    }
    EXPECT_EQ(restartedAt, 481);  // 962 is past 20 + 300 + 640
    EXPECT_FLOAT_EQ(x(), 700 - 962);
    s.update(egg);  // first tick of the restart: the jump is not interpolated
    EXPECT_FALSE(flags() & EN2D_INTERPOLATED);
    EXPECT_FLOAT_EQ(x(), 700 - 962);
    // Interpolation was switched off one tick earlier, so the jump home isn't drawn as a sweep
    // across the screen. It comes back on when the fifth tick ends the restart.
    s.update(egg);
    EXPECT_FLOAT_EQ(x(), 700);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][2], 0.5f);
    EXPECT_FLOAT_EQ(s.scrolled, 0);
    s.update(egg);
    s.update(egg);
    EXPECT_TRUE(s.restarting);
    s.update(egg);
    EXPECT_FALSE(s.restarting);
    EXPECT_TRUE(flags() & EN2D_INTERPOLATED);
    s.update(egg);
    EXPECT_FLOAT_EQ(x(), 698);
}

TEST_F(ScrollerTest, ATextChangeRestartsWithTheNewWidth) {
    restart();
    for (int t = 0; t < 10; ++t) s.update(egg);
    enBroker::instance().setString(kText, "NNNNN");
    // The new text is stored before the flag is raised, because the scroller drops the flag in the
    // same update that starts the restart.
    enBroker::instance().setBool(kChanged, true);
    s.update(egg);
    EXPECT_FALSE(enBroker::instance().getBool(kChanged));
    EXPECT_TRUE(s.restarting);
    restart();
    // Five letters of 10, so the old 300 isn't kept. The 20 scrolled before the change is gone
    // too, and x is home again.
    EXPECT_EQ(s.textWidth, 50);
    EXPECT_FLOAT_EQ(x(), 700);
}

TEST_F(ScrollerTest, DisabledAtAResetPausesAtHomeUntilCleared) {
    enBroker::instance().setBool(kDisabled, true);
    restart();
    // The pause was taken during the restart, so these ticks leave x at 700. Clearing the key
    // takes effect in the next update, without another restart.
    for (int t = 0; t < 5; ++t) s.update(egg);
    EXPECT_FLOAT_EQ(x(), 700);
    enBroker::instance().setBool(kDisabled, false);
    s.update(egg);
    EXPECT_FLOAT_EQ(x(), 698);
    enBroker::instance().setBool(kDisabled, true);  // a pause only begins at a reset
    s.update(egg);
    EXPECT_FLOAT_EQ(x(), 696);
}

TEST_F(ScrollerTest, WithoutAFontTheWidthIsZeroAndNothingBreaks) {
    enUIScrollerAI bare;
    enXmlNode n(enName("enUIScrollerAI"));
    // Font 99 has no bank in this test. The property list is a temporary, but what it writes stays
    // in the node n.
    enPropertyList(&n).writeInt("Font ID#", 99);
    bare.readProperties(egg, &n);
    bare.start(egg);
    for (int t = 0; t < 5; ++t) bare.update(egg);
    EXPECT_EQ(bare.textWidth, 0);
    enEgg* no2d = new enEgg();
    bare.start(no2d);
    bare.update(no2d);
}

}  // namespace
