// The main loop on the scripted clock and message queue: ticks, draws, lag drop, priorities.
#include <gtest/gtest.h>

#include <vector>

#include "app/enArgs.h"
#include "app/wsApp.h"
#include "engine/core/enBroker.h"
#include "engine/core/enEggManager.h"
#include "engine/core/enFrameCounters.h"
#include "engine/core/enSceneManager.h"
#include "platform/window/scripted/wsScriptedPlatform.h"

namespace {
const enName kQuit("Game/Quit");

int ticks() { return enFrameCounters::instance().engineCounter().ticks; }

// Runs the loop with a scripted platform; `step(pass)` moves the clock before each pass and the
// loop is told to quit after `passes` passes. Records ticks, frames and priority per pass.
class LoopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        wsPlatform::install(&platform);
        enBroker::instance().clear();
        enFrameCounters::instance().resetBuiltIn();
        enEggManager::instance().setFrozen(false);
        enSceneManager::instance().framesNotDrawn = 0;  // a load left by an earlier test would skip draws
        app = std::make_unique<wsApp>();
    }
    void TearDown() override {
        enEggManager::instance().setFrozen(false);
        enBroker::instance().clear();
        wsPlatform::install(nullptr);
    }

    struct Pass {
        int ticks = 0;
        int frames = 0;
        size_t priorityChanges = 0;
        float interpolation = 0;
    };

    std::vector<Pass> run(int passes, const std::function<void(int)>& step) {
        std::vector<Pass> result;
        int lastTicks = ticks(), lastFrames = 0;
        size_t lastPriority = 0;
        platform.onPump = [&](int index) {
            if (index > 0) {
                Pass p;
                p.ticks = ticks() - lastTicks;
                p.frames = app->displayWindow().framesRendered() - lastFrames;
                p.priorityChanges = platform.priorityLog.size() - lastPriority;
                p.interpolation = app->displayWindow().lastInterpolation();
                result.push_back(p);
                lastTicks = ticks();
                lastFrames = app->displayWindow().framesRendered();
                lastPriority = platform.priorityLog.size();
            }
            if (index == passes) {
                enBroker::instance().setBool(kQuit, true);
                return;
            }
            step(index);
        };
        app->run();
        return result;
    }

    wsScriptedPlatform platform;
    std::unique_ptr<wsApp> app;
};

constexpr double kFrame = 1.0 / 30.0;
}  // namespace

TEST_F(LoopFixture, MessagePassNeitherTicksNorDraws) {
    auto passes = run(6, [&](int i) {
        platform.advanceSeconds(kFrame);
        if (i == 3) platform.post(WS_NO_WINDOW, WS_MSG_USER);
    });
    ASSERT_EQ(passes.size(), 6u);
    EXPECT_EQ(passes[3].ticks, 0);
    EXPECT_EQ(passes[3].frames, 0);
    EXPECT_EQ(passes[2].frames, 1);
}

TEST_F(LoopFixture, FirstTickAfterResetRestartsTheClock) {
    platform.setSeconds(0.1);  // 0.1 s already gone: without the restart three more ticks would follow
    auto passes = run(1, [](int) {});
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].ticks, 1);
    EXPECT_NEAR(app->smoother().time(), 0.0f, 1e-6);
}

TEST_F(LoopFixture, TwoSecondHitchIsDroppedWithOneTick) {
    const int warm = 20;
    auto passes = run(warm + 6, [&](int i) { platform.advanceSeconds(i == warm ? 2.0 : kFrame); });
    ASSERT_EQ(passes.size(), size_t(warm + 6));
    EXPECT_EQ(passes[warm].ticks, 1);
    for (int i = warm + 1; i < warm + 6; ++i) EXPECT_LE(passes[i].ticks, 1) << "no burst after the hitch, pass " << i;
    int total = 0;
    for (auto& p : passes) total += p.ticks;
    EXPECT_LE(total, warm + 7);  // the 2 s were never caught up
}

TEST_F(LoopFixture, HalfSecondIntervalIsFollowedOverEightPasses) {
    const int warm = 20;
    auto passes = run(warm + 12, [&](int i) { platform.advanceSeconds(i == warm ? 0.5 : kFrame); });
    int caughtUp = 0;
    for (int i = warm; i < warm + 8; ++i) {
        EXPECT_GE(passes[i].ticks, 2) << "pass " << i;
        EXPECT_LE(passes[i].ticks, 3) << "pass " << i;
        caughtUp += passes[i].ticks;
    }
    EXPECT_NEAR(caughtUp, 22, 1);  // 8 * (7/30 + 0.5) / 8 s of ticks
    for (int i = warm + 8; i < warm + 12; ++i) EXPECT_LE(passes[i].ticks, 2);
}

TEST_F(LoopFixture, ThirdUntickedFrameDrawsAtBelowNormalPriority) {
    const int hitch = 10;
    // After the hitch the smoother holds no old intervals, so passes with a still clock do not tick.
    auto passes = run(hitch + 4, [&](int i) {
        if (i < hitch) platform.advanceSeconds(kFrame);
        else if (i == hitch) platform.advanceSeconds(2.0);  // dropped as lag
    });
    EXPECT_EQ(passes[hitch].ticks, 1);
    EXPECT_EQ(passes[hitch].frames, 1);
    EXPECT_EQ(passes[hitch].priorityChanges, 0u);
    EXPECT_EQ(passes[hitch + 1].ticks, 0);
    EXPECT_EQ(passes[hitch + 1].frames, 1);
    EXPECT_EQ(passes[hitch + 1].priorityChanges, 0u);  // drawn at the current priority
    EXPECT_EQ(passes[hitch + 2].ticks, 0);
    EXPECT_EQ(passes[hitch + 2].priorityChanges, 2u);  // lowered for the draw, then restored
    size_t n = platform.priorityLog.size();
    ASSERT_GE(n, 2u);
    EXPECT_EQ(platform.priorityLog[n - 2], WS_PRIORITY_BELOW_NORMAL);
    EXPECT_EQ(platform.priorityLog[n - 1], WS_PRIORITY_NORMAL);
}

TEST_F(LoopFixture, PausedGameDrawsWithTheSameFactor) {
    auto passes = run(12, [&](int i) {
        if (i == 5) enEggManager::instance().setFrozen(true);
        platform.advanceSeconds(i % 2 ? kFrame * 0.4 : kFrame * 1.3);
    });
    for (int i = 6; i < 12; ++i) EXPECT_EQ(passes[i].interpolation, passes[5].interpolation) << i;
}

TEST_F(LoopFixture, QuitMessageEndsTheLoop) {
    platform.onPump = [&](int index) {
        platform.advanceSeconds(kFrame);
        if (index == 3) platform.postQuit(0);
        ASSERT_LT(index, 100);
    };
    app->run();
    EXPECT_LE(platform.pumpCount(), 5);
}

TEST(wsAppInit, BuilderModeFailsWithItsMessage) {
    wsScriptedPlatform platform;
    wsPlatform::install(&platform);
    enArgs::instance().clear();
    enArgs::instance().append("/games/DxBuilder.exe");
    wsApp app;
    EXPECT_FALSE(app.init());
    EXPECT_TRUE(app.builderMode());
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, "PhysReal isn't double!");
    EXPECT_EQ(platform.messageBoxes[0].caption, "PC/Xbox Data Builder");
    EXPECT_TRUE(enBroker::instance().getBool(kQuit));
    enArgs::instance().clear();
    enBroker::instance().clear();
    wsPlatform::install(nullptr);
}

TEST(wsAppInit, OptionsAreReadFromEveryEntry) {
    wsScriptedPlatform platform;
    wsPlatform::install(&platform);
    enArgs::instance().clear();
    enArgs::instance().append("/games/sornfury");
    enArgs::instance().appendCommandLine("-loadscene demo NOSOUND -Nice");
    wsApp app;
    EXPECT_TRUE(app.init());
    EXPECT_TRUE(enBroker::instance().getBool(enName("Sound/NoSound")));
    ASSERT_FALSE(platform.priorityLog.empty());
    EXPECT_EQ(platform.priorityLog.front(), WS_PRIORITY_IDLE);
    app.shutdown();
    enArgs::instance().clear();
    enBroker::instance().clear();
    wsPlatform::install(nullptr);
}

TEST_F(LoopFixture, WindowCloseCommandPostsQuit) {
    wsWindowHandle window = platform.createWindow("main", 800, 682, app.get());
    platform.onPump = [&](int index) {
        platform.advanceSeconds(kFrame);
        if (index == 2) platform.post(window, WS_MSG_SYSCOMMAND, WS_SC_CLOSE);
        ASSERT_LT(index, 100);
    };
    app->run();
    EXPECT_LE(platform.pumpCount(), 5);  // the close, then the quit it posted
}
