// The display window's frame on the recording back-end: the viewports of one, two, three and four
// views, and the views drawn between the frame's begin and end.
#include "app/wsDisplayWindow.h"
#include "engine/core/enView.h"
#include "tests/support/renderFixture.h"

#include <gtest/gtest.h>

namespace {

class wsDisplayWindowTest : public RenderFixture {
protected:
    void TearDown() override {
        enViewSet::instance().activeViews = 1;
        RenderFixture::TearDown();
    }
};

TEST_F(wsDisplayWindowTest, SplitScreensLeaveTwoPixelStripsBetweenTheirViewports) {
    using Lines = std::vector<std::string>;
    struct Case {
        int32_t views;
        Lines viewports;  // as set, in order, ending with the whole frame again for the frame's end
    };
    const Case cases[] = {
        {1, {"VP 0 0 640 480 0 1"}},
        {2, {"VP 0 0 640 238 0 1", "VP 0 240 640 238 0 1", "VP 0 0 640 480 0 1"}},
        {3, {"VP 0 0 318 238 0 1", "VP 320 0 318 238 0 1", "VP 320 240 318 238 0 1", "VP 0 0 640 480 0 1"}},
        {4, {"VP 0 0 318 238 0 1", "VP 320 0 318 238 0 1", "VP 320 240 318 238 0 1", "VP 0 240 318 238 0 1", "VP 0 0 640 480 0 1"}},
    };
    for (const Case& c : cases) {
        enViewSet::instance().activeViews = c.views;
        wsDisplayWindow window;
        window.render(0.5f);  // settles the viewport the frame ends on
        log().clear();
        window.render(0.5f);
        Lines seen = log().matching("VP ");
        if (c.views == 1) EXPECT_TRUE(seen.empty() || seen == c.viewports) << "one view keeps the whole frame";
        else EXPECT_EQ(seen, c.viewports) << c.views << " views";
        EXPECT_EQ(log().matching("PRESENT").size(), 1u);
    }
}

}  // namespace
