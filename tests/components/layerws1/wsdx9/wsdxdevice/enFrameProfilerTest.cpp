// The frame profiler keeps nothing while recording is off and times frames with the platform counter.
#include <gtest/gtest.h>

#include "components/layerws1/wsdx9/wsdxdevice/enFrameProfiler.h"
#include "platform/window/scripted/wsScriptedPlatform.h"

// A scripted platform supplies the clock, so the test moves time by exact amounts and compares the
// stored durations exactly. The profiler is a singleton, so recording is set and the history reset
// before use, and both are put back at the end.
TEST(enFrameProfiler, RecordingOffKeepsNoHistoryAndRecordingOnTimesEachFrame) {
    wsScriptedPlatform platform;
    wsPlatform::install(&platform);
    enFrameProfiler& p = enFrameProfiler::instance();
    p.setRecording(false);
    p.reset();
    for (int i = 0; i < 50; ++i) {
        p.frameStart();
        platform.advanceSeconds(0.01);
        p.frameEnd();
    }
    EXPECT_EQ(p.frameCount(), 0);
    EXPECT_TRUE(p.durations().empty());
    EXPECT_TRUE(p.endTimes().empty());

    p.setRecording(true);
    p.frameStart();
    // counter() returns a reference that the frame fills in; frameEnd stores both values with the
    // duration.
    p.counter(0) = 7;
    p.counter(1) = 3;
    platform.advanceSeconds(0.002);
    p.frameEnd();
    p.frameStart();
    EXPECT_EQ(p.counter(0), 0) << "a frame start zeroes both counters";
    platform.advanceSeconds(0.001);
    p.frameEnd();
    ASSERT_EQ(p.frameCount(), 2);
    // Durations are in counter ticks: 0.002 s gives 2000000, so the scripted counter runs at a
    // thousand million ticks a second.
    EXPECT_EQ(p.durations()[0], 2000000);
    EXPECT_EQ(p.durations()[1], 1000000);
    EXPECT_EQ(p.firstCounts()[0], 7);
    EXPECT_EQ(p.secondCounts()[0], 3);
    EXPECT_EQ(p.endTimes()[1], platform.counter());

    p.reset();
    EXPECT_EQ(p.frameCount(), 0);
    EXPECT_TRUE(p.durations().empty() && p.firstCounts().empty() && p.secondCounts().empty());
    EXPECT_EQ(p.resetTime(), platform.counter());
    p.setRecording(false);
    // The platform is a local object, so it is uninstalled before it goes out of scope.
    wsPlatform::install(nullptr);
}
