// The colour changer and the scaler: the highlight timer, colour steps, growth per tick and adopted moves.
#include <gtest/gtest.h>

#include "engine/core/en2d.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEgg.h"
#include "engine/core/enEggManager.h"
#include "engine/ui/enUIColourChanger.h"
#include "engine/ui/enUIScaler.h"
#include "engine/ui/enUIState.h"

namespace {

// Steps the highlight timer, the colour changer and the scaler one tick at a time and reads the
// result from the egg's 2D part. The timer counts up while a widget is highlighted and down when
// it is not, and the two animators follow suit through the shared UI state. Each widget has to be
// started on the egg before it is updated, as start takes its first colour or position from there.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        enBroker::instance().clear();
        egg = new enEgg();
        egg->set2d(new en2d());
    }
    void TearDown() override {
        enEggManager::instance().clear();
        enBroker::instance().clear();
    }
    enEgg* egg = nullptr;
};

TEST(enUIHighlightTimer, PulseRisesTurnsAtTopFallsAndRisesAgain) {
    enUIHighlightTimer t;
    // With a top of 3 the value climbs to 3, turns and falls to 0, then climbs again. Each end is
    // shown for a single tick.
    const int expected[] = {1, 2, 3, 2, 1, 0, 1, 2};
    for (int v : expected) {
        t.run(true, true, 3);
        EXPECT_EQ(t.value, v);
    }
    // Once the highlight is gone the value falls from 2 to 1, although it was rising.
    t.run(false, true, 3);
    EXPECT_EQ(t.value, 1);
}

TEST_F(AnimatorTest, ColourChangerNotActiveShowsFinishColourEvenWhenSelected) {
    enUIColourChanger c;
    c.uiNo = 2;
    const float start[4] = {0, 0, 0, 0}, finish[4] = {1, 0.5f, 0.25f, 1};
    for (int i = 0; i < 4; ++i) c.startColour[i] = start[i], c.finishColour[i] = finish[i];
    c.timerMax = 4;
    c.start(egg);
    EXPECT_FLOAT_EQ(egg->part2d()->colour[0], 0);
    enUIState::instance().setActive(1);
    // Widget 2 is selected while widget 1 is active. The start colour shows until the first
    // update, then the finish colour appears at once, without steps.
    enUIState::instance().setSelected(2, true);
    for (int n = 0; n < 3; ++n) {
        c.update(egg);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(egg->part2d()->colour[i], finish[i]);
    }
}

TEST_F(AnimatorTest, ColourChangerStepsOnlyStrictlyInsideTheWindow) {
    enUIColourChanger c;
    c.uiNo = 1;
    for (int i = 0; i < 4; ++i) c.startColour[i] = 0, c.finishColour[i] = 1;
    c.timerMax = 4;
    c.start(egg);  // step 0.25
    enUIState::instance().setActive(1);
    // timer 1, 2, 3 move the colour; at 4 (the top) it holds
    const float red[] = {0.25f, 0.5f, 0.75f, 0.75f, 0.75f};
    for (float r : red) {
        c.update(egg);
        EXPECT_FLOAT_EQ(egg->part2d()->colour[0], r) << "timer " << c.timer.value;
    }
}

TEST_F(AnimatorTest, ScalerGrowsByTwoTenthsATickAndShrinksBack) {
    enUIScaler s;
    s.uiNo = 1;
    egg->part2d()->transform.m[3][0] = 100;
    s.start(egg);
    enUIState::instance().setActive(1);
    // Two ticks more than the ten of growth show that the scale stops at 1 + 10 x 0.2 = 3.
    for (int n = 1; n <= 12; ++n) {
        s.update(egg);
        const float want = 1.0f + 0.2f * float(n < 10 ? n : 10);
        EXPECT_NEAR(egg->part2d()->transform.m[0][0], want, 1e-5f) << "tick " << n;
    }
    enUIState::instance().setActive(0);
    // Ten ticks are enough to shrink back, so the two extra ticks above were not counted.
    for (int n = 1; n <= 10; ++n) s.update(egg);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][0], 100);
}

TEST_F(AnimatorTest, ScalerAnchorsPlaceTheCornerAndAdoptAMoveFromElsewhere) {
    struct Row { bool bl, gxp, br, tl, tr; float x, y; const char* what; };
    // Scale From 3 at tick 0, b = 2, base (10, 20)
    const Row rows[] = {
        {true, true, false, false, false, 11, 19, "bottom-left GXP"},
        {true, false, false, false, false, 11, 21, "bottom-left"},
        {false, false, true, false, false, 9, 21, "bottom-right"},
        {false, false, false, true, false, 11, 19, "top-left"},
        {false, false, false, false, true, 9, 19, "top-right"},
    };
    for (const Row& r : rows) {
        enUIScaler s;
        s.scaleFrom = 3;
        s.tagBottomLeft = r.bl, s.isGxp = r.gxp, s.tagBottomRight = r.br, s.tagTopLeft = r.tl, s.tagTopRight = r.tr;
        // The egg is shared by all rows, so the scale and position left by the previous scaler are
        // wiped before the next one starts.
        egg->part2d()->transform = enMatrix44::identity();
        egg->part2d()->transform.m[3][0] = 10;
        egg->part2d()->transform.m[3][1] = 20;
        s.start(egg);
        enUIState::instance().setActive(5);
        s.update(egg);
        EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][0], r.x) << r.what;
        EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][1], r.y) << r.what;
        // The scaler finds an x it did not write itself and takes 50 as the new base. Its own
        // shift is added again: for bottom-left, 50 + 1 = 51.
        egg->part2d()->transform.m[3][0] = 50;  // moved by someone else
        s.update(egg);
        EXPECT_FLOAT_EQ(egg->part2d()->transform.m[3][0], r.x - 10 + 50) << r.what;
    }
}

TEST_F(AnimatorTest, ScalerWithEqualTimesStaysAtScaleFrom) {
    enUIScaler s;
    s.scaleFrom = 1.5f;
    // Equal times leave no ticks to spread the growth over, so the scale has to stay at a plain
    // 1.5 on every update.
    s.startTime = s.finishTime = 4;
    s.start(egg);
    enUIState::instance().setActive(0);
    for (int n = 0; n < 8; ++n) {
        s.update(egg);
        EXPECT_FLOAT_EQ(egg->part2d()->transform.m[1][1], 1.5f);
    }
}

}  // namespace
