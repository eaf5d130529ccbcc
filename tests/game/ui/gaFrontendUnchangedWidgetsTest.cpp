// Widgets redraw only on change: forty front-end widgets of five kinds, none highlighted, leave their
// drawing alone tick after tick once they have settled.
#include <gtest/gtest.h>

#include "tests/support/uiWidgetRig.h"

namespace {

TEST(gaFrontendWidgets, FortyUnhighlightedWidgetsStopRedrawingOnceSettled) {
    sfTest::UiFortyWidgets widgets;
    ASSERT_EQ(widgets.eggs.size(), size_t(5 * sfTest::UiFortyWidgets::kEach));
    for (int i = 0; i < 60; ++i) widgets.tick();  // rows fade in to their row alpha, labels lay out
    for (enEgg* e : widgets.eggs) {
        size_t glyphs = 0;
        for (const en2dEntry& r : e->part2d()->records()) glyphs += r.indices.size();
        EXPECT_GT(glyphs, 0u) << e->name().text() << " draws something";
    }
    const long settled = widgets.contentRevisions();
    for (int i = 0; i < 30; ++i) widgets.tick();
    EXPECT_EQ(widgets.contentRevisions(), settled);
}

}  // namespace
